#pragma once

#include <QString>

// Messages to the user. Real: message boxes (platform/message_box_prompter.h),
// or the journal in the service (platform/journal_prompter.h). Tests:
// tests/support RecordingPrompter.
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
    // Good news worth one line (the station's line is back): a message like
    // the others unless the prompter keeps a lighter form of it.
    virtual void information(const QString& text, const QString& caption) { message(text, caption); }
    // A routine line for a record of what happened (the service's journal:
    // "connected to the broker"); no box shows it.
    virtual void note(const QString& text, const QString& caption)
    {
        (void)text;
        (void)caption;
    }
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

    // Marks the messages said meanwhile as being about one thing whose state
    // changes (a port: lost, silent, back), named by `about`. The newest word
    // about a thing stands in place of the earlier one instead of beside it.
    class AboutScope {
    public:
        AboutScope(Prompter& p, const QString& about) : p_(p), before_(p.about_) { p_.about_ = about; }
        ~AboutScope() { p_.about_ = before_; }
        AboutScope(const AboutScope&) = delete;
        AboutScope& operator=(const AboutScope&) = delete;

    private:
        Prompter& p_;
        QString before_;
    };
    // What the message being said is about; empty for most.
    const QString& about() const { return about_; }

private:
    int timerHandlerDepth_ = 0;
    QString about_;
};
