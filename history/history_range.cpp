#include "history/history_range.h"

#include "history/chart_ticks.h"

#include <QCoreApplication>
#include <QDateTime>
#include <algorithm>

namespace {

constexpr qint64 MinuteMs = 60 * 1000;
constexpr qint64 DayMs = 24 * 60 * MinuteMs;

}  // namespace

qint64 presetSpan(RangePreset preset)
{
    switch (preset) {
    case RangePreset::Day: return DayMs;
    case RangePreset::Week: return 7 * DayMs;
    case RangePreset::Month: return 31 * DayMs;
    case RangePreset::Year: return 366 * DayMs;
    default: return 0;
    }
}

QString presetName(RangePreset preset)
{
    switch (preset) {
    case RangePreset::Day: return QCoreApplication::translate("HistoryRange", "Tag");
    case RangePreset::Week: return QCoreApplication::translate("HistoryRange", "Woche");
    case RangePreset::Month: return QCoreApplication::translate("HistoryRange", "Monat");
    case RangePreset::Year: return QCoreApplication::translate("HistoryRange", "Jahr");
    case RangePreset::All: return QCoreApplication::translate("HistoryRange", "Alles");
    default: return QString();
    }
}

HistoryRange HistoryRange::withPreset(RangePreset p, qint64 dataFirst, qint64 dataLast, qint64 now) const
{
    HistoryRange r = *this;
    r.preset = p;
    if (p == RangePreset::All) {
        r.from = dataFirst;
        r.to = std::max(dataLast, dataFirst + MinuteMs);
        r.followLatest = true;
        return r;
    }
    const bool empty = dataFirst == 0 && dataLast == 0;
    qint64 end = to > from && !followLatest ? to : dataLast;
    if (empty)
        end = now;
    r.to = end;
    r.from = end - presetSpan(p);
    r.followLatest = end >= dataLast;
    return r;
}

HistoryRange HistoryRange::stepped(int direction, qint64 dataLast) const
{
    HistoryRange r = *this;
    if (span() <= 0)
        return r;
    r.from += direction * span();
    r.to += direction * span();
    r.followLatest = r.to >= dataLast;
    if (r.preset == RangePreset::All)
        r.preset = RangePreset::None;
    return r;
}

HistoryRange HistoryRange::zoomed(qint64 centre, double factor, qint64 dataLast) const
{
    HistoryRange r = *this;
    if (span() <= 0)
        return r;
    centre = std::clamp(centre, from, to);
    const double newSpan = std::max(double(span()) * factor, double(MinimumSpan));
    const double left = double(centre - from) / double(span());
    r.from = centre - qint64(newSpan * left);
    r.to = r.from + qint64(newSpan);
    r.followLatest = r.to >= dataLast;
    r.preset = RangePreset::None;
    return r;
}

HistoryRange HistoryRange::chosen(qint64 newFrom, qint64 newTo, qint64 dataLast) const
{
    HistoryRange r = *this;
    r.from = newFrom;
    r.to = std::max(newTo, newFrom + MinuteMs);
    r.followLatest = r.to >= dataLast;
    r.preset = RangePreset::None;
    return r;
}

HistoryRange HistoryRange::following(qint64 lastBefore, qint64 dataFirst, qint64 dataLast) const
{
    HistoryRange r = *this;
    if (!followLatest || to < lastBefore || dataLast <= to)
        return r;
    if (preset == RangePreset::All) {
        r.from = dataFirst;
        r.to = dataLast;
    } else {
        r.from = dataLast - span();
        r.to = dataLast;
    }
    return r;
}

QString rangeText(const HistoryRange& range, const RegionalFormats& regional)
{
    auto when = [&](qint64 msecs) {
        const QDateTime t = QDateTime::fromMSecsSinceEpoch(msecs);
        return regional.shortDate(t.date()) + QLatin1Char(' ') +
               regional.locale.toString(t.time(), hourMinutePattern(regional));
    };
    const QString name = range.preset == RangePreset::None ? QCoreApplication::translate("HistoryRange", "Ausschnitt")
                                                           : presetName(range.preset);
    return QCoreApplication::translate("HistoryRange", "%1: %2 bis %3").arg(name, when(range.from), when(range.to));
}
