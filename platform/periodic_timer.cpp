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

std::unique_ptr<PeriodicTimer> PeriodicTimer::movedByHand(int intervalMs, bool enabled)
{
    auto timer = std::make_unique<PeriodicTimer>(intervalMs, false);
    timer->byHand_ = true;
    timer->setEnabled(enabled);
    return timer;
}

void PeriodicTimer::advanceMs(int ms)
{
    if (!byHand_ || !isCounting() || ms <= 0)
        return;
    elapsedMs_ += ms;
    if (elapsedMs_ < interval_)
        return;
    elapsedMs_ = 0;
    emit timeout();
}

std::unique_ptr<PeriodicTimer> QtTimerFactory::make(const QString&, int intervalMs, bool enabled)
{
    return std::make_unique<PeriodicTimer>(intervalMs, enabled);
}

void PeriodicTimer::apply()
{
    if (byHand_) {
        elapsedMs_ = 0;  // (re)starts the count
        return;
    }
    if (enabled_ && interval_ > 0)
        timer_.start(interval_);  // (re)starts the count
    else
        timer_.stop();
}
