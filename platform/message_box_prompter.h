#pragma once

#include "platform/prompter.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>

class QMessageBox;
class QWidget;

class MessageBoxPrompter : public Prompter {
    Q_DECLARE_TR_FUNCTIONS(MessageBoxPrompter)

public:
    explicit MessageBoxPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    void message(const QString& text, const QString& caption) override;
    bool confirm(const QString& text, const QString& caption) override;

    // Nobody may be at the screen (the program is ending on a signal): every
    // message goes to standard error instead of a box. The boxes still open
    // are about to be closed unread, so their texts go there too.
    void setToStandardError(bool on);

    // The message boxes on screen, oldest first.
    QList<QMessageBox*> openBoxes() const;

private:
    QWidget* parent_;
    bool toStandardError_ = false;
    QList<QPointer<QMessageBox>> open_;
};
