#pragma once

#include "platform/regional_formats.h"

#include <QString>
#include <QTimeZone>
#include <limits>
#include <vector>

// Axis ticks of the history charts. Time ticks fall on calendar boundaries
// (whole hours, midnights, Mondays, firsts of the month, New Year) in the
// computer's time zone, so a day of 23 or 25 hours still has its ticks at
// midnight; value ticks on round numbers.

enum class TickStep {
    Minutes10,
    Minutes30,
    Hour,
    Hours3,
    Hours6,
    Hours12,
    Day,
    Week,
    Month,
    Months3,
    Months6,
    Year,
    Years2,
    Years5,
    Years10,
};

struct TimeTick {
    qint64 msecs = 0;
    QString label;
    bool major = false;  // a midnight among hours, a first of the month among days, a January among months
};

struct TimeTicks {
    TickStep step = TickStep::Day;
    std::vector<TimeTick> ticks;
};

// The ticks from `from` to `to` (both included) with the finest step whose
// ticks stand at least `minSpacing` milliseconds apart, labelled in the
// regional formats: times for steps under a day (a midnight shows its
// date), dates without the year for days and weeks, month names (with the
// year in January and at the first tick) and years.
TimeTicks timeTicks(qint64 from, qint64 to, qint64 minSpacing, const QTimeZone& zone,
                    const RegionalFormats& regional);

// A regional short date without its year ("dd.MM." for "dd.MM.yyyy",
// "M/d" for "M/d/yyyy") and a long time without its seconds.
QString dayMonthPattern(const RegionalFormats& regional);
QString hourMinutePattern(const RegionalFormats& regional);

// Round values (1, 2 or 5 times a power of ten apart) covering `low` to
// `high` with at most `maxTicks` ticks, but at least `minTicks` (a finer
// step then, though it gives more than `maxTicks`); the first and last tick
// enclose both.
std::vector<double> valueTicks(double low, double high, int maxTicks, int minTicks = 2);

// A chart's value axis: its ends and its ticks with their labels; an axis
// without ticks is not shown.
struct ValueScale {
    double min = 0;
    double max = 1;
    std::vector<std::pair<double, QString>> ticks;
};
struct ValueRoom {
    bool fromZero = false;  // amounts: from 0 to at least minHigh
    double minHigh = 1;
    double minPad = 0.5;    // otherwise this much (or 5 %) of room above and below
    bool whole = false;     // whole numbers only (Beaufort forces)
    int minTicks = 2;       // at least this many labels
    // What the quantity can be at all (a humidity 0 to 100 %): the axis
    // never reaches beyond.
    double floor = -std::numeric_limits<double>::infinity();
    double ceiling = std::numeric_limits<double>::infinity();
};
// The axis for values from `low` to `high` (none drawn: low > high) with at
// most `maxTicks` ticks, labelled with as many decimals as their step needs
// and the regional decimal separator.
ValueScale valueScale(double low, double high, int maxTicks, const ValueRoom& room, const RegionalFormats& regional);
