#include "platform/periodic_timer.h"

PeriodicTimer::PeriodicTimer(int intervalMs, bool enabled, QObject* parent)
    : QObject(parent), interval_(intervalMs < 0 ? 0 : intervalMs), enabled_(enabled)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &PeriodicTimer::timeout);
    apply();
}

void PeriodicTimer::setEnabled(bool on)
{
    if (on == enabled_)
        return;
    enabled_ = on;
    apply();
}

void PeriodicTimer::setInterval(int ms)
{
    if (ms < 0)
        ms = 0;
    if (ms == interval_)
        return;
    interval_ = ms;
    apply();
}

void PeriodicTimer::apply()
{
    if (enabled_ && interval_ > 0)
        timer_.start(interval_);  // (re)starts the count
    else
        timer_.stop();
}
