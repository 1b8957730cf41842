#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

// A periodic timer with its own on/off state and period, kept apart from
// QTimer's: an interval of 0 never fires (QTimer would fire continuously),
// and setting the period it already has leaves the running count alone.
class PeriodicTimer : public QObject {
    Q_OBJECT
public:
    explicit PeriodicTimer(int intervalMs = 1000, bool enabled = true, QObject* parent = nullptr);
    // A timer that counts only the time handed to it by advanceMs (a clock
    // moved by hand, in the tests), never the time that passes.
    static std::unique_ptr<PeriodicTimer> movedByHand(int intervalMs, bool enabled);
    // A timer moved by hand: `ms` pass, at most up to its next timeout,
    // which fires then (the caller steps from timeout to timeout).
    void advanceMs(int ms);

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    int interval() const { return interval_; }
    // A changed period restarts the count while the timer runs.
    void setInterval(int ms);
    // Whether the underlying timer is counting (enabled with a period above 0).
    bool isCounting() const { return byHand_ ? enabled_ && interval_ > 0 : timer_.isActive(); }
    // Milliseconds until the next timeout; -1 while not counting.
    int remainingTime() const
    {
        if (!byHand_)
            return timer_.remainingTime();
        return isCounting() ? interval_ - elapsedMs_ : -1;
    }

signals:
    void timeout();

private:
    void apply();

    QTimer timer_;
    int interval_;
    bool enabled_;
    bool byHand_ = false;
    int elapsedMs_ = 0;  // by hand: since the count began
};

// Makes the program's timers, each under the name of its handler
// ("readtimer"); the tests make timers that move with their clock.
class TimerFactory {
public:
    virtual ~TimerFactory() = default;
    virtual std::unique_ptr<PeriodicTimer> make(const QString& name, int intervalMs, bool enabled) = 0;
};

// The real timers, counting the time that passes.
class QtTimerFactory : public TimerFactory {
public:
    std::unique_ptr<PeriodicTimer> make(const QString& name, int intervalMs, bool enabled) override;
};
