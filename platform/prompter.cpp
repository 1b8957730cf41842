#include "platform/prompter.h"

#include <QMessageBox>

void MessageBoxPrompter::message(const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok | QMessageBox::Cancel, parent_);
    box.exec();
}

bool MessageBoxPrompter::confirm(const QString& text, const QString& caption)
{
    return QMessageBox::question(parent_, caption, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}
