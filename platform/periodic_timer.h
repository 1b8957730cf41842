#pragma once

#include <QObject>
#include <QTimer>

// A periodic timer with its own on/off state and period, kept apart from
// QTimer's: an interval of 0 never fires (QTimer would fire continuously),
// and setting the period it already has leaves the running count alone.
class PeriodicTimer : public QObject {
    Q_OBJECT
public:
    explicit PeriodicTimer(int intervalMs = 1000, bool enabled = true, QObject* parent = nullptr);

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    int interval() const { return interval_; }
    // A changed period restarts the count while the timer runs.
    void setInterval(int ms);
    // Whether the underlying timer is counting (enabled with a period above 0).
    bool isCounting() const { return timer_.isActive(); }
    // Milliseconds until the next timeout; -1 while not counting.
    int remainingTime() const { return timer_.remainingTime(); }

signals:
    void timeout();

private:
    void apply();

    QTimer timer_;
    int interval_;
    bool enabled_;
};
