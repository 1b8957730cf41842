#include "history/history_range.h"

#include "history/chart_ticks.h"

#include <QCoreApplication>
#include <QDateTime>
#include <algorithm>

namespace {

constexpr qint64 MinuteMs = 60 * 1000;
constexpr qint64 DayMs = 24 * 60 * MinuteMs;

}  // namespace

bool isCalendarPeriod(RangePreset preset)
{
    return preset == RangePreset::Day || preset == RangePreset::Week || preset == RangePreset::Month ||
           preset == RangePreset::Year;
}

qint64 presetSpan(RangePreset preset)
{
    switch (preset) {
    case RangePreset::Last24Hours: return DayMs;
    case RangePreset::Last7Days: return 7 * DayMs;
    case RangePreset::Last31Days: return 31 * DayMs;
    case RangePreset::Last366Days: return 366 * DayMs;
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
    case RangePreset::Last24Hours: return QCoreApplication::translate("HistoryRange", "Letzte 24 Stunden");
    case RangePreset::Last7Days: return QCoreApplication::translate("HistoryRange", "Letzte 7 Tage");
    case RangePreset::Last31Days: return QCoreApplication::translate("HistoryRange", "Letzte 31 Tage");
    case RangePreset::Last366Days: return QCoreApplication::translate("HistoryRange", "Letzte 366 Tage");
    case RangePreset::All: return QCoreApplication::translate("HistoryRange", "Alles");
    default: return QString();
    }
}

namespace {

QDate periodStart(RangePreset preset, const QDate& d)
{
    switch (preset) {
    case RangePreset::Week: return d.addDays(1 - d.dayOfWeek());
    case RangePreset::Month: return QDate(d.year(), d.month(), 1);
    case RangePreset::Year: return QDate(d.year(), 1, 1);
    default: return d;
    }
}

QDate nextPeriod(RangePreset preset, const QDate& start, int count = 1)
{
    switch (preset) {
    case RangePreset::Week: return start.addDays(7 * count);
    case RangePreset::Month: return start.addMonths(count);
    case RangePreset::Year: return start.addYears(count);
    default: return start.addDays(count);
    }
}

qint64 midnight(const QDate& d)
{
    // startOfDay: a day whose midnight the clocks skip still starts.
    return d.startOfDay().toMSecsSinceEpoch();
}

}  // namespace

std::pair<qint64, qint64> calendarPeriod(RangePreset preset, qint64 msecs)
{
    const QDate start = periodStart(preset, QDateTime::fromMSecsSinceEpoch(msecs).date());
    return {midnight(start), midnight(nextPeriod(preset, start)) - 1};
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
    if (isCalendarPeriod(p)) {
        // The end of a calendar period shown stands at its last millisecond:
        // another kind of period takes the one holding that moment.
        std::tie(r.from, r.to) = calendarPeriod(p, end);
        r.followLatest = r.to >= (empty ? now : dataLast);
        return r;
    }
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
    if (isCalendarPeriod(preset)) {
        const QDate start = periodStart(preset, QDateTime::fromMSecsSinceEpoch(from).date());
        std::tie(r.from, r.to) = calendarPeriod(preset, midnight(nextPeriod(preset, start, direction)));
        r.followLatest = r.to >= dataLast;
        return r;
    }
    r.from += direction * span();
    r.to += direction * span();
    r.followLatest = r.to >= dataLast;
    if (r.preset == RangePreset::All)
        r.preset = RangePreset::None;
    return r;
}

HistoryRange HistoryRange::goneTo(qint64 msecs, qint64 dataLast) const
{
    HistoryRange r = *this;
    r.preset = isCalendarPeriod(preset) ? preset : RangePreset::Day;
    std::tie(r.from, r.to) = calendarPeriod(r.preset, msecs);
    r.followLatest = r.to >= dataLast;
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
    } else if (isCalendarPeriod(preset)) {
        std::tie(r.from, r.to) = calendarPeriod(preset, dataLast);  // a new day begins a new period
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
    const QDate first = QDateTime::fromMSecsSinceEpoch(range.from).date();
    const QDate last = QDateTime::fromMSecsSinceEpoch(range.to).date();
    const QString name = range.preset == RangePreset::None ? QCoreApplication::translate("HistoryRange", "Ausschnitt")
                                                           : presetName(range.preset);
    auto named = [&](const QString& what) {
        return QCoreApplication::translate("HistoryRange", "%1: %2").arg(name, what);
    };
    switch (range.preset) {
    case RangePreset::Day: return named(regional.shortDate(first));
    case RangePreset::Week:
        return QCoreApplication::translate("HistoryRange", "%1: %2 bis %3")
            .arg(name, regional.shortDate(first), regional.shortDate(last));
    case RangePreset::Month:
        return named(regional.monthNames.value(first.month() - 1) + QLatin1Char(' ') + QString::number(first.year()));
    case RangePreset::Year: return named(QString::number(first.year()));
    default: break;
    }
    return QCoreApplication::translate("HistoryRange", "%1: %2 bis %3").arg(name, when(range.from), when(range.to));
}
