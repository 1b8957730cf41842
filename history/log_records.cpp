/*
 * Finds record values in one pass over day summaries and turns them into text rows. logRecords()
 * skips days without lines or outside the scope, lets higher() and lower() replace entries, and
 * keeps two running states beside them: the rain per month and the current dry spell, both settled
 * after the loop. recordScopes() lists the scopes that can be passed to it, and recordRows()
 * formats its array by position. The days must be in date order, for ties, spells and the list of
 * years.
 */
#include "history/log_records.h"

#include "history/chart_ticks.h"
#include "history/log_display.h"
#include "history/log_statistics.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cmath>
#include <map>

// A month scope ignores the year: number 1 takes in the January of each year. For the whole log,
// number is not read.
bool RecordScope::holds(const QDate& d) const
{
    switch (kind) {
    case Year: return d.year() == number;
    case Month: return d.month() == number;
    case All: break;
    }
    return true;
}

namespace {

// The comparison is strict, so of two equal values the earlier day keeps the record. The direction
// starts as NaN because only the wind record fills it in afterwards.
void higher(LogRecordEntry& e, double v, qint64 at, const QDate& day)
{
    if (!e.known || v > e.value) {
        e = {true, v, at, day, day, std::numeric_limits<float>::quiet_NaN()};
    }
}

void lower(LogRecordEntry& e, double v, qint64 at, const QDate& day)
{
    if (!e.known || v < e.value)
        e = {true, v, at, day, day, std::numeric_limits<float>::quiet_NaN()};
}

// In local time; startOfDay() gives the first moment that exists on a day whose midnight is
// skipped by a clock change.
qint64 midnight(const QDate& d)
{
    return d.startOfDay().toMSecsSinceEpoch();
}

}  // namespace

std::array<LogRecordEntry, RecordKindCount> logRecords(const std::vector<LogSummary>& days, const RecordScope& scope)
{
    std::array<LogRecordEntry, RecordKindCount> r{};
    auto of = [&](RecordKind k) -> LogRecordEntry& { return r[size_t(k)]; };
    std::map<std::pair<int, int>, double> monthRain;
    QDate spellStart, previous;
    int spell = 0;
    // Does nothing when no spell is open, so it may be called after each wet day. Of two spells of
    // equal length the first stays.
    auto endSpell = [&] {
        LogRecordEntry& dry = of(RecordKind::LongestDrySpell);
        if (spell > 0 && (!dry.known || spell > dry.value))
            dry = {true, double(spell), midnight(spellStart), spellStart, previous, 0};
        spell = 0;
    };
    for (const LogSummary& d : days) {
        // A skipped day leaves the open spell as it is; the gap shows in the date check at the
        // next dry day.
        if (d.lines == 0 || !scope.holds(d.date))
            continue;
        const ColumnStats& t = d.column(LogColumn::OutdoorTemp);
        if (!t.empty()) {
            higher(of(RecordKind::HighestTemperature), t.max, t.maxAt, d.date);
            lower(of(RecordKind::LowestTemperature), t.min, t.minAt, d.date);
            higher(of(RecordKind::HighestDailyMean), t.mean(), midnight(d.date), d.date);
            lower(of(RecordKind::LowestDailyMean), t.mean(), midnight(d.date), d.date);
        }
        const ColumnStats& p = d.column(LogColumn::PressureSeaLevel);
        if (!p.empty()) {
            higher(of(RecordKind::HighestPressure), p.max, p.maxAt, d.date);
            lower(of(RecordKind::LowestPressure), p.min, p.minAt, d.date);
        }
        const ColumnStats& w = d.column(LogColumn::WindSpeed);
        if (!w.empty()) {
            LogRecordEntry& e = of(RecordKind::StrongestWind);
            // Both are read before higher() runs, because e refers to the entry it overwrites. The
            // direction is then set exactly when the entry was replaced, so speed and direction
            // come from the same day.
            const bool before = e.known;
            const double was = e.value;
            higher(e, w.max, w.maxAt, d.date);
            if (!before || w.max > was)
                e.direction = d.gustDirection;
        }
        // Rain has no empty check: a scope without rain still has a wettest day, its first one,
        // with 0 mm.
        higher(of(RecordKind::WettestDay), d.rain, midnight(d.date), d.date);
        monthRain[{d.date.year(), d.date.month()}] += d.rain;
        // A dry day goes on a spell only straight after the one before.
        if (d.rain < 0.1) {
            // With dry days on 3 and 5 May and none logged for the 4th, the first spell ends with
            // length 1 and a new one starts on the 5th. In a month scope this also parts 31
            // January from 1 January of the next year.
            if (spell > 0 && previous.addDays(1) != d.date)
                endSpell();
            if (spell == 0)
                spellStart = d.date;
            ++spell;
            previous = d.date;
        } else {
            endSpell();
        }
    }
    // A spell that reaches the last day has met no wet day to end it.
    endSpell();
    for (const auto& [month, rain] : monthRain) {
        // The map is ordered by year and month, so equal months keep the earliest. The last day is
        // the next month's first less one day: for February 2024, 1 March gives the 29th.
        const QDate first(month.first, month.second, 1);
        LogRecordEntry& e = of(RecordKind::WettestMonth);
        if (!e.known || rain > e.value)
            e = {true, rain, midnight(first), first, first.addMonths(1).addDays(-1), 0};
    }
    return r;
}

std::vector<RecordScope> recordScopes(const std::vector<LogSummary>& days)
{
    std::vector<RecordScope> out{{RecordScope::All, 0}};
    std::array<bool, 13> months{};
    int lastYear = 0;
    for (const LogSummary& d : days) {
        if (d.lines == 0)
            continue;
        // Comparing with the last year alone is enough as the days are sorted; unsorted days would
        // list a year twice.
        if (d.date.year() != lastYear)
            out.push_back({RecordScope::Year, lastYear = d.date.year()});
        // Indexed by 1 to 12, so slot 0 stays out of the list.
        months[size_t(d.date.month())] = true;
    }
    for (int m = 1; m <= 12; ++m)
        if (months[size_t(m)])
            out.push_back({RecordScope::Month, m});
    return out;
}

QString recordScopeName(const RecordScope& scope, const RegionalFormats& regional)
{
    switch (scope.kind) {
    case RecordScope::Year: return QString::number(scope.number);
    case RecordScope::Month:
        return QCoreApplication::translate("LogRecords", "jeder %1").arg(regional.monthNames.value(scope.number - 1));
    case RecordScope::All: break;
    }
    return QCoreApplication::translate("LogRecords", "Alle Jahre");
}

std::vector<QStringList> recordRows(const std::array<LogRecordEntry, RecordKindCount>& records,
                                    const RegionalFormats& regional, const DisplaySettings& units)
{
    // Read by position, so the order must be that of RecordKind. The macro only marks the texts;
    // they are translated when the rows are made.
    static const char* const names[RecordKindCount] = {
        QT_TRANSLATE_NOOP("LogRecords", "Höchste Temperatur"),   QT_TRANSLATE_NOOP("LogRecords", "Tiefste Temperatur"),
        QT_TRANSLATE_NOOP("LogRecords", "Wärmster Tag (Mittel)"), QT_TRANSLATE_NOOP("LogRecords", "Kältester Tag (Mittel)"),
        QT_TRANSLATE_NOOP("LogRecords", "Höchster Luftdruck NN"), QT_TRANSLATE_NOOP("LogRecords", "Tiefster Luftdruck NN"),
        QT_TRANSLATE_NOOP("LogRecords", "Stärkster Wind (Spitze im Log)"),
        QT_TRANSLATE_NOOP("LogRecords", "Nassester Tag"),         QT_TRANSLATE_NOOP("LogRecords", "Nassester Monat"),
        QT_TRANSLATE_NOOP("LogRecords", "Längste Trockenzeit"),
    };
    auto time = [&](qint64 msecs) {
        const QDateTime t = QDateTime::fromMSecsSinceEpoch(msecs);
        return regional.shortDate(t.date()) + QLatin1Char(' ') +
               regional.locale.toString(t.time(), hourMinutePattern(regional));
    };
    auto valueOf = [&](LogQuantity q, double v, int decimals) {
        return shownNumber(q, v, decimals, units, regional) + QLatin1Char(' ') + shownUnit(q, units);
    };
    std::vector<QStringList> rows;
    for (int k = 0; k < RecordKindCount; ++k) {
        const LogRecordEntry& e = records[size_t(k)];
        QStringList row{QCoreApplication::translate("LogRecords", names[k])};
        if (!e.known) {
            // An unknown record still gets its three cells.
            row << QString::fromUtf8("–") << QString();
            rows.push_back(row);
            continue;
        }
        switch (RecordKind(k)) {
        case RecordKind::HighestTemperature:
        case RecordKind::LowestTemperature:
            row << valueOf(LogQuantity::Temperature, e.value, 1) << time(e.at);
            break;
        case RecordKind::HighestDailyMean:
        case RecordKind::LowestDailyMean:
            row << valueOf(LogQuantity::Temperature, e.value, 1) << regional.shortDate(e.first);
            break;
        case RecordKind::HighestPressure:
        case RecordKind::LowestPressure: row << valueOf(LogQuantity::Pressure, e.value, 1) << time(e.at); break;
        case RecordKind::StrongestWind:
            // The direction follows the speed in the same cell and is left out when it is NaN.
            row << valueOf(LogQuantity::WindSpeed, e.value, 1) +
                       (std::isnan(e.direction) ? QString()
                                                : QCoreApplication::translate("LogRecords", " aus %1")
                                                      .arg(shownCompassPoint(e.direction)))
                << time(e.at);
            break;
        case RecordKind::WettestDay: row << valueOf(LogQuantity::Rain, e.value, 1) << regional.shortDate(e.first); break;
        case RecordKind::WettestMonth:
            row << valueOf(LogQuantity::Rain, e.value, 1)
                << regional.monthNames.value(e.first.month() - 1) + QLatin1Char(' ') + QString::number(e.first.year());
            break;
        case RecordKind::LongestDrySpell:
            // The value is a whole count held in a double, so comparing it with 1 is exact.
            row << (e.value == 1 ? QCoreApplication::translate("LogRecords", "1 Tag")
                                 : QCoreApplication::translate("LogRecords", "%1 Tage").arg(int(e.value)))
                << QCoreApplication::translate("LogRecords", "%1 bis %2")
                       .arg(regional.shortDate(e.first), regional.shortDate(e.last));
            break;
        }
        rows.push_back(row);
    }
    return rows;
}
