#include "platform/message_box_prompter.h"

#include <QLoggingCategory>
#include <QAbstractButton>
#include <QMessageBox>

#include <cstdio>

namespace {
// Every box opened is also logged, off unless asked for
// (QT_LOGGING_RULES="wolkenbote.messages.info=true"): a run nobody watches can
// be followed afterwards, and a test of the real program sees when a box is up.
Q_LOGGING_CATEGORY(lcMessages, "wolkenbote.messages", QtWarningMsg)
// The property of a box that names what it is about (Prompter::about()).
constexpr const char* kAbout = "wolkenbote.about";
}  // namespace

QList<QMessageBox*> MessageBoxPrompter::openBoxes() const
{
    QList<QMessageBox*> boxes;
    for (const auto& box : open_)
        if (box && box->isVisible())
            boxes << box.data();
    return boxes;
}

namespace {

void toStandardError(const QString& text, const QString& caption)
{
    std::fputs(qPrintable(caption + QStringLiteral(": ") + text + QLatin1Char('\n')), stderr);
    std::fflush(stderr);
}

}  // namespace

void MessageBoxPrompter::setToStandardError(bool on)
{
    if (on && !toStandardError_)
        for (QMessageBox* box : openBoxes())
            toStandardError(box->text(), box->windowTitle());
    toStandardError_ = on;
}

void MessageBoxPrompter::message(const QString& text, const QString& caption)
{
    if (toStandardError_) {
        toStandardError(text, caption);
        return;
    }

    // A text already on screen is not shown twice: a step that fails every
    // minute all night would otherwise pile up hundreds of boxes.
    const QList<QMessageBox*> onScreen = openBoxes();
    for (QMessageBox* box : onScreen)
        if (box->text() == text && box->windowTitle() == caption)
            return;
    // A line that comes and goes would otherwise stack a box per change of
    // its state; the open box about it says what is true now.
    if (!about().isEmpty())
        for (QMessageBox* box : onScreen)
            if (box->property(kAbout).toString() == about()) {
                box->setText(text);
                box->setWindowTitle(caption);
                box->raise();
                qCInfo(lcMessages).noquote() << caption + QStringLiteral(": ") + text;
                return;
            }
    open_.removeIf([](const QPointer<QMessageBox>& box) { return !box || !box->isVisible(); });

    auto* box = new QMessageBox(QMessageBox::NoIcon, caption, text, QMessageBox::Ok | QMessageBox::Cancel, parent_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (!about().isEmpty())
        box->setProperty(kAbout, about());
    open_ << box;
    qCInfo(lcMessages).noquote() << caption + QStringLiteral(": ") + text;

    if (!inTimerHandler()) {
        box->exec();
        return;
    }
    box->setWindowModality(Qt::NonModal);
    box->show();
    // Each further box a little lower and to the right, so every text stays
    // readable and the first one is not hidden.
    if (!onScreen.isEmpty())
        box->move(onScreen.last()->pos() + QPoint(24, 24));
}

bool MessageBoxPrompter::confirm(const QString& text, const QString& caption)
{
    // The buttons are named here, not by Qt's catalogue: the question must
    // read "OK" / "Abbrechen" even where Qt's German catalogue is missing,
    // and follow the program's language where it is not German.
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Ok | QMessageBox::Cancel, parent_);
    box.button(QMessageBox::Ok)->setText(tr("OK"));
    box.button(QMessageBox::Cancel)->setText(tr("Abbrechen"));
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}
