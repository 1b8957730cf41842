#pragma once

#include <QList>
#include <QPointer>
#include <QString>

class QMessageBox;
class QWidget;

// Message boxes. Real: QMessageBox. Tests: tests/support RecordingPrompter.
//
// A box must never hold up a timer handler: while one runs (see
// TimerHandlerScope) a message is shown and the handler goes on at once, so
// the station is still read while the box waits for someone to answer it.
// Outside timer handlers (menu commands, dialogs) a message waits for OK.
class Prompter {
public:
    virtual ~Prompter() = default;
    // A message with OK and Cancel whose answer is not used.
    virtual void message(const QString& text, const QString& caption) = 0;
    // A question answered with "OK" or "Abbrechen"; true for "OK".
    virtual bool confirm(const QString& text, const QString& caption) = 0;

    // Marks the run of a timer handler; scopes may nest.
    class TimerHandlerScope {
    public:
        explicit TimerHandlerScope(Prompter* p) : p_(p)
        {
            if (p_)
                ++p_->timerHandlerDepth_;
        }
        ~TimerHandlerScope()
        {
            if (p_)
                --p_->timerHandlerDepth_;
        }
        TimerHandlerScope(const TimerHandlerScope&) = delete;
        TimerHandlerScope& operator=(const TimerHandlerScope&) = delete;

    private:
        Prompter* p_;
    };
    bool inTimerHandler() const { return timerHandlerDepth_ > 0; }

private:
    int timerHandlerDepth_ = 0;
};

class MessageBoxPrompter : public Prompter {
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
