#pragma once

#include <QDateTime>
#include <cstdint>
#include <deque>
#include <optional>

// The rain of the last hour, of the last 24 hours and since local midnight,
// from the station's rain total as it grows. The station keeps only the
// total (and yesterday's rain), so these come from what the program has seen
// itself: fed each rain group's total with the computer's time, it answers
// in the station's figures (the gauge setting makes millimetres of them).
//
// - A total that drops is a reset of the gauge: it counts from zero again,
//   so the new total is rain since the reset.
// - An amount is unknown until the history reaches back to its start: after
//   a start the last hour is known an hour later, since midnight the next
//   midnight.
// - Where the start of a span falls into a gap (no rain group for more than
//   MaxGapMs) over which the total grew, nobody knows how much of that rain
//   came before the start: unknown. A gap the total stayed the same over, or
//   one that lies inside the span, changes nothing (the gauge counts on).
// - Without a rain group for MaxGapMs before `now`, the amounts up to now are
//   unknown.
// - A computer clock set back begins the history anew.
class RainHistory {
public:
    static constexpr qint64 MaxGapMs = 5 * 60 * 1000;

    void add(const QDateTime& at, uint16_t total);

    struct Amounts {
        std::optional<int> lastHour;
        std::optional<int> last24Hours;
        std::optional<int> sinceMidnight;  // midnight in the time zone of `now`
        bool operator==(const Amounts&) const = default;
    };
    Amounts amounts(const QDateTime& now) const;

    // The rain between two times, or unknown as above.
    std::optional<int> between(qint64 fromMs, qint64 toMs) const;

private:
    // The rain counted since the history began stayed `counted` from
    // `firstMs` to `lastMs` (rain groups no more than MaxGapMs apart).
    struct Run {
        qint64 firstMs;
        qint64 lastMs;
        int64_t counted;
    };
    std::optional<int64_t> countedAt(qint64 ms) const;

    std::deque<Run> runs_;
    std::optional<uint16_t> lastTotal_;
    int64_t counted_ = 0;
};
