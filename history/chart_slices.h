#pragma once

#include "history/log_display.h"
#include "history/log_summary.h"

#include <array>
#include <vector>

// What the charts draw: the log cut into as many time slices as the chart
// has room for, each summed up. Minute lines feed short ranges, day
// summaries long ones; either way every extreme of the range survives,
// however short, and a gap in the log stays a gap.

struct ChartPoint {
    qint64 msecs;
    float value;
    bool breakBefore = false;  // no line from the point before to this one
};

struct ChartSlice {
    qint64 from = 0;  // the slice's time, or the one line's (day's) time at the edges
    qint64 to = 0;
    LogSummary summary;
    // A gap in the log, or a missing value, since the column's last value in
    // an earlier slice.
    std::array<bool, LogColumnCount> breakBefore{};
};

// Time-sorted records from `from` to `to` in `slices` equal slices (empty
// ones left out), plus a slice before and one after with the nearest line
// outside each end, so lines run to the edges.
std::vector<ChartSlice> sliceRecords(const std::vector<LogRecord>& records, qint64 from, qint64 to, int slices);
// Sorted days from the one holding `from` to the one holding `to`, one
// slice a day or several days to a slice when there are more days than
// slices, plus the day next to each end.
std::vector<ChartSlice> sliceDays(const std::vector<LogSummary>& days, qint64 from, qint64 to, int slices);

// Each slice's smallest and largest value at their times, in time order.
std::vector<ChartPoint> minMaxPoints(const std::vector<ChartSlice>& slices, LogColumn column);
// Each slice's mean at the middle of its lines.
std::vector<ChartPoint> meanPoints(const std::vector<ChartSlice>& slices, LogColumn column);
// Each slice's largest value at its time.
std::vector<ChartPoint> maxPoints(const std::vector<ChartSlice>& slices, LogColumn column);
// Each slice's mean wind direction at the middle of its lines.
std::vector<ChartPoint> directionPoints(const std::vector<ChartSlice>& slices);
// Each slice's range from smallest to largest value at the middle of its lines.
struct BandPoint {
    qint64 msecs;
    float low;
    float high;
    bool breakBefore = false;
};
std::vector<BandPoint> bandPoints(const std::vector<ChartSlice>& slices, LogColumn column);

// Min/max decimation of one column or all: the smallest and largest point
// of each of `pixelColumns` equal time slices, plus the nearest point
// outside each end.
std::vector<ChartPoint> decimateMinMax(const std::vector<LogRecord>& records, LogColumn column, qint64 from,
                                       qint64 to, int pixelColumns);
std::array<std::vector<ChartPoint>, LogColumnCount> decimateMinMaxAll(const std::vector<LogRecord>& records,
                                                                      qint64 from, qint64 to, int pixelColumns);

// The rain summed from the start of the range: a point at the start (0)
// and at the end of each bar that reaches into the range.
std::vector<ChartPoint> runningRain(const std::vector<RainBar>& bars, qint64 from, qint64 to);

// Points and bars in the units chosen for the screen: the charts draw and
// scale what they are given. Nothing changes in the station's own unit.
void toShownUnit(std::vector<ChartPoint>& points, LogQuantity quantity, const DisplaySettings& units);
void toShownUnit(std::vector<BandPoint>& points, LogQuantity quantity, const DisplaySettings& units);
// Rain amounts: `mm` then holds the amount in the chosen unit.
void toShownUnit(std::vector<RainBar>& bars, const DisplaySettings& units);
