#include "reports/rain_history.h"

#include <QTimeZone>

#include <algorithm>

namespace {

constexpr qint64 HourMs = 60 * 60 * 1000;
constexpr qint64 DayMs = 24 * HourMs;

}  // namespace

void RainHistory::add(const QDateTime& at, uint16_t total)
{
    const qint64 ms = at.toMSecsSinceEpoch();
    if (!runs_.empty() && ms < runs_.back().lastMs) {
        // The computer's clock went back: what was seen no longer fits it.
        runs_.clear();
        lastTotal_.reset();
    }
    if (lastTotal_)
        counted_ += total >= *lastTotal_ ? total - *lastTotal_ : total;
    lastTotal_ = total;

    if (!runs_.empty() && runs_.back().counted == counted_ && ms - runs_.back().lastMs <= MaxGapMs)
        runs_.back().lastMs = ms;
    else
        runs_.push_back({ms, ms, counted_});

    // Keep the run that holds (or precedes) the start of the last 24 hours.
    while (runs_.size() >= 2 && runs_[1].firstMs <= ms - DayMs)
        runs_.pop_front();
}

std::optional<int64_t> RainHistory::countedAt(qint64 ms) const
{
    if (runs_.empty() || ms < runs_.front().firstMs)
        return std::nullopt;
    // The last run that began at or before `ms`.
    const auto next = std::upper_bound(runs_.begin(), runs_.end(), ms,
                                       [](qint64 t, const Run& run) { return t < run.firstMs; });
    const Run& run = *(next - 1);
    if (ms <= run.lastMs)
        return run.counted;
    if (next == runs_.end())
        return ms - run.lastMs <= MaxGapMs ? std::optional<int64_t>(run.counted) : std::nullopt;
    if (next->firstMs - run.lastMs <= MaxGapMs || next->counted == run.counted)
        return run.counted;
    return std::nullopt;
}

std::optional<int> RainHistory::between(qint64 fromMs, qint64 toMs) const
{
    const auto from = countedAt(fromMs);
    const auto to = countedAt(toMs);
    if (!from || !to)
        return std::nullopt;
    return int(*to - *from);
}

RainHistory::Amounts RainHistory::amounts(const QDateTime& now) const
{
    const qint64 ms = now.toMSecsSinceEpoch();
    const qint64 midnight = now.date().startOfDay(now.timeZone()).toMSecsSinceEpoch();
    return {between(ms - HourMs, ms), between(ms - DayMs, ms), between(midnight, ms)};
}
