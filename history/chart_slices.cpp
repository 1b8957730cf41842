#include "history/chart_slices.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace {

// Carries "a gap since the column's last value" from record to record and
// hands it to the slice that gets the column's next value.
struct BreakTracker {
    std::array<bool, LogColumnCount> pending{};

    void gap() { pending.fill(true); }
    void take(ChartSlice& slice, const LogRecord& r)
    {
        for (size_t c = 0; c < size_t(LogColumnCount); ++c) {
            if (isMissing(r.values[c])) {
                pending[c] = true;
            } else if (pending[c]) {
                slice.breakBefore[c] = true;
                pending[c] = false;
            }
        }
    }
};

qint64 middle(const ChartSlice& s)
{
    return s.summary.first + (s.summary.last - s.summary.first) / 2;
}

}  // namespace

std::vector<ChartSlice> sliceRecords(const std::vector<LogRecord>& records, qint64 from, qint64 to, int slices)
{
    std::vector<ChartSlice> out;
    if (records.empty() || to <= from || slices <= 0)
        return out;
    auto byTime = [](const LogRecord& r, qint64 t) { return r.msecs < t; };
    const auto first = std::lower_bound(records.begin(), records.end(), from, byTime);
    const auto last = std::lower_bound(first, records.end(), to + 1, byTime);
    const auto begin = first == records.begin() ? first : std::prev(first);
    const auto end = last == records.end() ? last : std::next(last);

    BreakTracker breaks;
    auto addOne = [&](const LogRecord& r, bool leading) {
        ChartSlice s;
        s.from = s.to = r.msecs;
        if (!leading && r.gapBefore)
            breaks.gap();
        breaks.take(s, r);
        s.summary.add(r);
        out.push_back(s);
    };
    if (begin != first)
        addOne(*begin, true);
    const double span = double(to - from) + 1;
    auto it = first;
    for (int slice = 0; slice < slices && it != last; ++slice) {
        const qint64 sliceFrom = from + qint64(std::ceil(span * slice / slices));
        const qint64 sliceEnd = from + qint64(std::ceil(span * (slice + 1) / slices));
        const auto stop = slice + 1 == slices ? last : std::lower_bound(it, last, sliceEnd, byTime);
        if (stop == it)
            continue;
        ChartSlice s;
        s.from = sliceFrom;
        s.to = sliceEnd;
        for (; it != stop; ++it) {
            if (it != begin && it->gapBefore)
                breaks.gap();
            breaks.take(s, *it);
            s.summary.add(*it);
        }
        out.push_back(s);
    }
    if (end != last)
        addOne(*last, false);
    return out;
}

std::vector<ChartSlice> sliceDays(const std::vector<LogSummary>& days, qint64 from, qint64 to, int slices)
{
    std::vector<ChartSlice> out;
    if (days.empty() || to <= from || slices <= 0)
        return out;
    auto byDate = [](const LogSummary& d, const QDate& date) { return d.date < date; };
    const QDate firstDate = QDateTime::fromMSecsSinceEpoch(from).date();
    const QDate lastDate = QDateTime::fromMSecsSinceEpoch(to).date();
    const auto first = std::lower_bound(days.begin(), days.end(), firstDate, byDate);
    const auto last = std::lower_bound(first, days.end(), lastDate.addDays(1), byDate);
    const auto begin = first == days.begin() ? first : std::prev(first);
    const auto end = last == days.end() ? last : std::next(last);

    std::array<bool, LogColumnCount> pending{};
    QDate previous;
    const qint64 inRange = qint64(std::distance(first, last));
    const double span = double(to - from) + 1;
    int currentSlice = -2;
    for (auto it = begin; it != end; ++it) {
        const qint64 start = it->date.startOfDay().toMSecsSinceEpoch();
        const qint64 stop = it->date.addDays(1).startOfDay().toMSecsSinceEpoch();
        // Days before and after the range, and every day while they fit,
        // are slices of their own.
        int slice = -1;
        if (it >= first && it < last && inRange > slices)
            slice = int(std::clamp((double(std::max(start, from)) - double(from)) * slices / span, 0.0,
                                   double(slices - 1)));
        if (previous.isValid() && previous.daysTo(it->date) > 1)
            pending.fill(true);
        if (slice < 0 || slice != currentSlice) {
            out.emplace_back();
            out.back().from = start;
            currentSlice = slice;
        }
        ChartSlice& s = out.back();
        s.to = stop;
        for (size_t c = 0; c < size_t(LogColumnCount); ++c) {
            if (it->columns[c].empty()) {
                pending[c] = true;
            } else if (pending[c]) {
                s.breakBefore[c] = true;
                pending[c] = false;
            }
        }
        s.summary.merge(*it);
        previous = it->date;
    }
    return out;
}

std::vector<ChartPoint> minMaxPoints(const std::vector<ChartSlice>& slices, LogColumn column)
{
    std::vector<ChartPoint> out;
    out.reserve(slices.size() * 2);
    for (const ChartSlice& s : slices) {
        const ColumnStats& c = s.summary.column(column);
        if (c.empty())
            continue;
        const bool brk = s.breakBefore[size_t(column)];
        if (c.minAt == c.maxAt) {
            out.push_back({c.minAt, c.min, brk});
        } else if (c.minAt < c.maxAt) {
            out.push_back({c.minAt, c.min, brk});
            out.push_back({c.maxAt, c.max, false});
        } else {
            out.push_back({c.maxAt, c.max, brk});
            out.push_back({c.minAt, c.min, false});
        }
    }
    return out;
}

namespace {

// One point for every slice that has the column, placed and valued by `pick`.
template <class Pick>
std::vector<ChartPoint> onePointPerSlice(const std::vector<ChartSlice>& slices, LogColumn column, Pick pick)
{
    std::vector<ChartPoint> out;
    out.reserve(slices.size());
    for (const ChartSlice& s : slices) {
        const ColumnStats& c = s.summary.column(column);
        if (!c.empty()) {
            const auto [at, value] = pick(s, c);
            out.push_back({at, value, s.breakBefore[size_t(column)]});
        }
    }
    return out;
}

}  // namespace

std::vector<ChartPoint> meanPoints(const std::vector<ChartSlice>& slices, LogColumn column)
{
    return onePointPerSlice(slices, column,
                            [](const ChartSlice& s, const ColumnStats& c) { return std::pair{middle(s), c.mean()}; });
}

std::vector<ChartPoint> maxPoints(const std::vector<ChartSlice>& slices, LogColumn column)
{
    return onePointPerSlice(slices, column,
                            [](const ChartSlice&, const ColumnStats& c) { return std::pair{c.maxAt, c.max}; });
}

std::vector<ChartPoint> directionPoints(const std::vector<ChartSlice>& slices)
{
    std::vector<ChartPoint> out;
    out.reserve(slices.size());
    for (const ChartSlice& s : slices) {
        const float d = s.summary.windDirection();
        if (!isMissing(d))
            out.push_back({middle(s), d, s.breakBefore[size_t(LogColumn::WindDirection)]});
    }
    return out;
}

std::vector<BandPoint> bandPoints(const std::vector<ChartSlice>& slices, LogColumn column)
{
    std::vector<BandPoint> out;
    out.reserve(slices.size());
    for (const ChartSlice& s : slices) {
        const ColumnStats& c = s.summary.column(column);
        if (!c.empty())
            out.push_back({middle(s), c.min, c.max, s.breakBefore[size_t(column)]});
    }
    return out;
}

std::vector<ChartPoint> decimateMinMax(const std::vector<LogRecord>& records, LogColumn column, qint64 from,
                                       qint64 to, int pixelColumns)
{
    return minMaxPoints(sliceRecords(records, from, to, pixelColumns), column);
}

std::array<std::vector<ChartPoint>, LogColumnCount> decimateMinMaxAll(const std::vector<LogRecord>& records,
                                                                      qint64 from, qint64 to, int pixelColumns)
{
    const std::vector<ChartSlice> slices = sliceRecords(records, from, to, pixelColumns);
    std::array<std::vector<ChartPoint>, LogColumnCount> out;
    for (int c = 0; c < LogColumnCount; ++c)
        out[size_t(c)] = minMaxPoints(slices, LogColumn(c));
    return out;
}

void toShownUnit(std::vector<ChartPoint>& points, LogQuantity quantity, const DisplaySettings& units)
{
    if (inStationUnit(quantity, units))
        return;
    for (ChartPoint& p : points)
        p.value = float(shownValue(quantity, double(p.value), units));
}

void toShownUnit(std::vector<BandPoint>& points, LogQuantity quantity, const DisplaySettings& units)
{
    if (inStationUnit(quantity, units))
        return;
    for (BandPoint& p : points) {
        p.low = float(shownValue(quantity, double(p.low), units));
        p.high = float(shownValue(quantity, double(p.high), units));
    }
}

void toShownUnit(std::vector<RainBar>& bars, const DisplaySettings& units)
{
    if (inStationUnit(LogQuantity::Rain, units))
        return;
    for (RainBar& b : bars)
        b.mm = shownValue(LogQuantity::Rain, b.mm, units);
}

std::vector<ChartPoint> runningRain(const std::vector<RainBar>& bars, qint64 from, qint64 to)
{
    std::vector<ChartPoint> out{{from, 0.0f}};
    double sum = 0;
    for (const RainBar& b : bars) {
        if (b.to <= from || b.from > to)
            continue;
        sum += b.mm;
        out.push_back({std::min(b.to, to), float(sum)});
    }
    return out;
}
