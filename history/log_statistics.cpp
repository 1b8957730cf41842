/*
 * Turns day summaries into two kinds of output: tables for the screen or CSV, and fixed-width
 * climate summaries in German. For a table, the range decides between day and month rows,
 * summariesIn() picks and groups the days, statisticsTable() formats them, and
 * statisticsTableOfRange() adds marks for cut months and a total. The climate summaries build a
 * head, one line per day or month and a foot, with the columns of summaryColumns() and the fields
 * of summaryFields() matched by position. Times are stored in milliseconds and read as local time.
 */
#include "history/log_statistics.h"

#include "history/chart_ticks.h"
#include "history/log_display.h"

#include <QCoreApplication>
#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace {

// A fixed 24 hours, though a local day is shorter or longer when the clocks change; use it for
// lengths of a range, not to step from day to day.
constexpr qint64 DayMs = 24 * 60 * 60 * 1000;

// NaN and infinity become "-" here, so callers can pass a mean without testing it. The text is
// made with a point first, which is then replaced by the regional separator.
QString number(const RegionalFormats& regional, double v, int decimals)
{
    if (std::isnan(v) || std::isinf(v))
        return QStringLiteral("-");
    return regional.withDecimalSeparator(QString::number(v, 'f', decimals));
}

QString timeText(const RegionalFormats& regional, qint64 msecs)
{
    return regional.locale.toString(QDateTime::fromMSecsSinceEpoch(msecs).time(), hourMinutePattern(regional));
}

QString dayText(const RegionalFormats& regional, qint64 msecs)
{
    return regional.locale.toString(QDateTime::fromMSecsSinceEpoch(msecs).date(), dayMonthPattern(regional));
}

// Day of the month with a dot, as "am 12." says it.
QString dayOfMonth(qint64 msecs)
{
    return QString::number(QDateTime::fromMSecsSinceEpoch(msecs).date().day()) + QLatin1Char('.');
}

QString monthTitle(const RegionalFormats& regional, const QDate& d)
{
    return regional.monthNames.value(d.month() - 1) + QLatin1Char(' ') + QString::number(d.year());
}

// The German name of the point of the 16-point rose; none for NaN.
const char* compassPointName(float degrees)
{
    // Clockwise from north in steps of 22.5 degrees, so the index times 22.5 is the direction: SO
    // is at index 6, which is 135 degrees.
    static const char* const points[] = {
        QT_TRANSLATE_NOOP("LogStatistics", "N"),   QT_TRANSLATE_NOOP("LogStatistics", "NNO"),
        QT_TRANSLATE_NOOP("LogStatistics", "NO"),  QT_TRANSLATE_NOOP("LogStatistics", "ONO"),
        QT_TRANSLATE_NOOP("LogStatistics", "O"),   QT_TRANSLATE_NOOP("LogStatistics", "OSO"),
        QT_TRANSLATE_NOOP("LogStatistics", "SO"),  QT_TRANSLATE_NOOP("LogStatistics", "SSO"),
        QT_TRANSLATE_NOOP("LogStatistics", "S"),   QT_TRANSLATE_NOOP("LogStatistics", "SSW"),
        QT_TRANSLATE_NOOP("LogStatistics", "SW"),  QT_TRANSLATE_NOOP("LogStatistics", "WSW"),
        QT_TRANSLATE_NOOP("LogStatistics", "W"),   QT_TRANSLATE_NOOP("LogStatistics", "WNW"),
        QT_TRANSLATE_NOOP("LogStatistics", "NW"),  QT_TRANSLATE_NOOP("LogStatistics", "NNW")};
    if (std::isnan(degrees))
        return nullptr;
    // fmod keeps the sign, so -10 stays -10 and needs the 360 added to become 350.
    double d = std::fmod(double(degrees), 360.0);
    if (d < 0)
        d += 360;
    // Adding 0.5 centres each sector on its point. 350 degrees gives 15.56 + 0.5, floored to 16,
    // and the remainder brings that back to 0, north; without it the index would leave the table.
    return points[int(std::floor(d / 22.5 + 0.5)) % 16];
}

const ColumnStats& temp(const LogSummary& s)
{
    return s.column(LogColumn::OutdoorTemp);
}
const ColumnStats& wind(const LogSummary& s)
{
    return s.column(LogColumn::WindSpeed);
}

// An empty column is tested first, as its min and max stand for no measured value.
QString extremeValue(const RegionalFormats& regional, const ColumnStats& c, bool maximum, int decimals)
{
    return c.empty() ? QStringLiteral("-") : number(regional, maximum ? c.max : c.min, decimals);
}

// The plain-text layout: columns of fixed width, right-aligned.
struct TextColumn {
    // Characters for the whole column, the gap to its left neighbour included. A longer text is
    // not cut; it pushes the rest of its line to the right.
    int width;
    QString heading;
};

int ruleWidth(const std::vector<TextColumn>& columns)
{
    int width = 0;
    for (const TextColumn& c : columns)
        width += c.width;
    return width;
}

// Fields that are missing at the end count as empty, and the blanks this leaves are cut off. A
// line may therefore hold fewer fields than there are columns, as one for a day without data does.
QString textLine(const std::vector<TextColumn>& columns, const QStringList& fields)
{
    QString line;
    for (size_t i = 0; i < columns.size(); ++i)
        line += fields.value(qsizetype(i)).rightJustified(columns[i].width);
    while (line.endsWith(QLatin1Char(' ')))
        line.chop(1);
    return line;
}

// One line of the summary: a day (times as HH:mm) or a month (days as "12.").
QStringList summaryFields(const QString& label, const LogSummary& s, bool monthLine, const RegionalFormats& regional)
{
    // Only the label and one dash; textLine() pads the rest. Callers that index into the result
    // must check for this short form.
    if (s.lines == 0)
        return {label, QStringLiteral("-")};
    // A day's line needs the time of the extreme, a month's line the day it fell on: the same
    // moment shows as "14:30" or as "12.".
    auto when = [&](const ColumnStats& c, bool maximum) {
        if (c.empty())
            return QStringLiteral("-");
        const qint64 at = maximum ? c.maxAt : c.minAt;
        return monthLine ? dayOfMonth(at) : timeText(regional, at);
    };
    const ColumnStats& t = temp(s);
    const ColumnStats& w = wind(s);
    // The order is that of summaryColumns(), and summaryFoot() replaces the fields 3, 5 and 11 by
    // index. A column added or moved here has to be changed in all three places.
    return {label,
            number(regional, t.mean(), 1),
            extremeValue(regional, t, true, 1),
            when(t, true),
            extremeValue(regional, t, false, 1),
            when(t, false),
            number(regional, s.column(LogColumn::OutdoorHumidity).mean(), 0),
            number(regional, s.column(LogColumn::PressureSeaLevel).mean(), 1),
            number(regional, s.rain, 1),
            number(regional, w.mean(), 1),
            extremeValue(regional, w, true, 1),
            when(w, true),
            w.empty() ? QStringLiteral("-") : compassPoint(s.gustDirection)};
}

// Thirteen columns, 95 characters together, which is also the length of the ruled lines.
std::vector<TextColumn> summaryColumns(const QString& first)
{
    return {{5, first},
            {8, QStringLiteral("Mittel")},
            {7, QStringLiteral("Max")},
            {7, QStringLiteral("um")},
            {7, QStringLiteral("Min")},
            {7, QStringLiteral("um")},
            {9, QStringLiteral("Feuchte")},
            {9, QStringLiteral("Druck")},
            {8, QStringLiteral("Regen")},
            {8, QStringLiteral("Wind")},
            {7, QStringLiteral("Spitze")},
            {7, QStringLiteral("um")},
            {6, QStringLiteral("aus")}};
}

// The foot: the whole stretch's line, then its extremes and the days that
// climatologists count.
QStringList summaryFoot(const std::vector<TextColumn>& columns, const std::vector<LogSummary>& days,
                        const LogSummary& whole, bool yearly, const RegionalFormats& regional)
{
    QStringList out;
    // The extremes of a year are named by day and month, of a month by day.
    auto on = [&](qint64 msecs) { return yearly ? dayText(regional, msecs) : dayOfMonth(msecs); };
    // Taken as a month's line, so its extremes first carry just the day of the month; in a year
    // that would not say which month, hence the replacement below.
    QStringList total = summaryFields(QString(), whole, true, regional);
    // Without lines the list has two fields, and index 3 would be past its end.
    if (whole.lines > 0) {
        const ColumnStats& t = temp(whole);
        const ColumnStats& w = wind(whole);
        if (!t.empty()) {
            total[3] = on(t.maxAt);
            total[5] = on(t.minAt);
        }
        if (!w.empty())
            total[11] = on(w.maxAt);
    }
    out << QString(ruleWidth(columns), QLatin1Char('-')) << textLine(columns, total) << QString();

    const ColumnStats& t = temp(whole);
    const ColumnStats& w = wind(whole);
    // Gives "am 12. um 14:30" in a month's foot; in a year's foot the month stands with the day.
    auto at = [&](qint64 msecs) { return QStringLiteral("am %1 um %2").arg(on(msecs), timeText(regional, msecs)); };
    if (!t.empty()) {
        out << QString::fromUtf8("Höchste Temperatur:  %1 °C %2").arg(number(regional, t.max, 1), at(t.maxAt));
        out << QString::fromUtf8("Tiefste Temperatur:  %1 °C %2").arg(number(regional, t.min, 1), at(t.minAt));
    }
    // Points into days, which must not change while it is in use. The strict comparison below
    // keeps the first of equally wet days.
    const LogSummary* wettest = nullptr;
    int rain01 = 0, rain1 = 0, rain10 = 0, ice = 0, frost = 0, summer = 0, hot = 0, withData = 0;
    for (const LogSummary& d : days) {
        if (d.lines == 0)
            continue;
        ++withData;
        if (!wettest || d.rain > wettest->rain)
            wettest = &d;
        // Each comparison adds 1 or 0. The classes overlap on purpose of their wording "ab": a day
        // with 12 mm counts in all three, one with 0.4 mm only in the first.
        rain01 += d.rain >= 0.1;
        rain1 += d.rain >= 1.0;
        rain10 += d.rain >= 10.0;
        const ColumnStats& dt = temp(d);
        if (!dt.empty()) {
            // These overlap too: a maximum of -1 with a minimum of -6 is an ice day and a frost
            // day, and a maximum of 31 is a summer day and a hot day.
            ice += dt.max < 0;
            frost += dt.min < 0;
            summer += dt.max >= 25;
            hot += dt.max >= 30;
        }
    }
    if (withData == 0) {
        // No line in the whole stretch: nothing was measured, not zero.
        const QString none = QString::fromUtf8("–");
        // One arg() call fills each place marked %1, so the lines with two counts need the dash
        // only once.
        out << QStringLiteral("Regen gesamt:        %1").arg(none)
            << QStringLiteral("Tage mit Regen:      %1").arg(none)
            << QString::fromUtf8("Eistage (Max unter 0 °C): %1, Frosttage (Min unter 0 °C): %1").arg(none)
            << QString::fromUtf8("Sommertage (Max ab 25 °C): %1, heiße Tage (Max ab 30 °C): %1").arg(none)
            << QStringLiteral("Tage mit Daten:      0");
        return out;
    }
    out << QStringLiteral("Regen gesamt:        %1 mm").arg(number(regional, whole.rain, 1));
    // In a stretch without rain the line is left out, since the first day would otherwise be named
    // with 0 mm.
    if (wettest && wettest->rain > 0)
        out << QString::fromUtf8("Größte Tagesmenge:   %1 mm am %2")
                   .arg(number(regional, wettest->rain, 1),
                        yearly ? regional.locale.toString(wettest->date, dayMonthPattern(regional))
                               : QString::number(wettest->date.day()) + QLatin1Char('.'));
    // Each arg() fills the lowest marker left, so the calls must keep the order of the numbers.
    // The 0.1 goes through number() to get the regional separator.
    out << QStringLiteral("Tage mit Regen:      ab %1 mm: %2, ab 1 mm: %3, ab 10 mm: %4")
               .arg(number(regional, 0.1, 1))
               .arg(rain01)
               .arg(rain1)
               .arg(rain10);
    out << QString::fromUtf8("Eistage (Max unter 0 °C): %1, Frosttage (Min unter 0 °C): %2").arg(ice).arg(frost);
    out << QString::fromUtf8("Sommertage (Max ab 25 °C): %1, heiße Tage (Max ab 30 °C): %2").arg(summer).arg(hot);
    if (!w.empty())
        out << QStringLiteral("Spitze im Log:       %1 m/s aus %2 %3")
                   .arg(number(regional, w.max, 1), compassPoint(whole.gustDirection), at(w.maxAt));
    out << QStringLiteral("Tage mit Daten:      %1").arg(withData);
    return out;
}

// Six lines: title, blank, units, blank, column headings, rule. The units are fixed in the text
// because these summaries are not converted to display units.
QStringList summaryHead(const QString& title, const std::vector<TextColumn>& columns)
{
    QStringList heading;
    for (const TextColumn& c : columns)
        heading << c.heading;
    return {title, QString(),
            QString::fromUtf8("Temperatur in °C (draussen), Feuchte in % (draussen), Luftdruck NN in mb, Regen in "
                              "mm, Wind und seine Spitze im Log in m/s"),
            QString(), textLine(columns, heading), QString(ruleWidth(columns), QLatin1Char('-'))};
}

}  // namespace

// The limit is inclusive: exactly 31 times 24 hours still gives day rows, one millisecond more
// gives month rows.
SummaryPeriod statisticsPeriod(qint64 from, qint64 to)
{
    return to - from <= 31 * DayMs ? SummaryPeriod::Day : SummaryPeriod::Month;
}

std::vector<LogSummary> summariesIn(const std::vector<LogSummary>& days, qint64 from, qint64 to,
                                    SummaryPeriod period)
{
    // Whole local days are compared and both ends belong to the range, so one starting at 15:00
    // takes in the full summary of that day.
    const QDate first = QDateTime::fromMSecsSinceEpoch(from).date();
    const QDate last = QDateTime::fromMSecsSinceEpoch(to).date();
    std::vector<LogSummary> in;
    for (const LogSummary& d : days)
        if (d.date >= first && d.date <= last)
            in.push_back(d);
    // The months are built from the days kept above, so a month cut by the range holds just its
    // part inside it.
    return period == SummaryPeriod::Day ? in : summariseMonths(in);
}

// Makes one row per summary, without a total. The period only chooses the label and the form of
// the times; the summaries must already be grouped to match it.
StatisticsTable statisticsTable(const std::vector<LogSummary>& summaries, SummaryPeriod period,
                                const RegionalFormats& regional, const DisplaySettings& units, TableWords words)
{
    // Screen texts follow the language of the windows, the others stay German. The macro around
    // each literal is needed because the translation tools cannot see a text passed in through a
    // variable.
    auto word = [&](const char* german) {
        return words == TableWords::Screen ? QCoreApplication::translate("LogStatistics", german)
                                           : QString::fromUtf8(german);
    };
    const QString temperature = shownUnit(LogQuantity::Temperature, units);
    const QString pressure = shownUnit(LogQuantity::Pressure, units);
    const QString rain = shownUnit(LogQuantity::Rain, units);
    const QString speed = shownUnit(LogQuantity::WindSpeed, units);
    StatisticsTable table;
    // Seventeen columns. The short headings below and the cells of each row follow the same order,
    // with nothing but the position linking them.
    table.heading = QStringList{period == SummaryPeriod::Day ? word(QT_TRANSLATE_NOOP("LogStatistics", "Tag"))
                                                             : word(QT_TRANSLATE_NOOP("LogStatistics", "Monat")),
                                word(QT_TRANSLATE_NOOP("LogStatistics", "Temp. min (%1)")).arg(temperature),
                                word(QT_TRANSLATE_NOOP("LogStatistics", "um")),
                                word(QT_TRANSLATE_NOOP("LogStatistics", "Temp. max (%1)")).arg(temperature),
                                word(QT_TRANSLATE_NOOP("LogStatistics", "um")),
                                word(QT_TRANSLATE_NOOP("LogStatistics", "Temp. Mittel (%1)")).arg(temperature),
                                word(QT_TRANSLATE_NOOP("LogStatistics", "Feuchte min (%)")),
                                word(QT_TRANSLATE_NOOP("LogStatistics", "Feuchte max (%)")),
                                word(QT_TRANSLATE_NOOP("LogStatistics", "Feuchte Mittel (%)")),
                                word(QT_TRANSLATE_NOOP("LogStatistics", "Luftdruck NN min (%1)")).arg(pressure),
                                word(QT_TRANSLATE_NOOP("LogStatistics", "Luftdruck NN max (%1)")).arg(pressure),
                                word(QT_TRANSLATE_NOOP("LogStatistics", "Luftdruck NN Mittel (%1)")).arg(pressure),
                                word(QT_TRANSLATE_NOOP("LogStatistics", "Regen (%1)")).arg(rain),
                                word(QT_TRANSLATE_NOOP("LogStatistics", "Wind Mittel (%1)")).arg(speed),
                                word(QT_TRANSLATE_NOOP("LogStatistics", "Spitze im Log (%1)")).arg(speed),
                                word(QT_TRANSLATE_NOOP("LogStatistics", "aus")),
                                word(QT_TRANSLATE_NOOP("LogStatistics", "um"))};
    // Headings in two lines for narrow columns. Those that begin with a line break leave the upper
    // line empty, so that the word stands level with the lower line of its neighbours.
    table.shortHeading = QStringList{table.heading[0],
                                     word(QT_TRANSLATE_NOOP("LogStatistics", "Temp.\nmin %1")).arg(temperature),
                                     word(QT_TRANSLATE_NOOP("LogStatistics", "\num")),
                                     word(QT_TRANSLATE_NOOP("LogStatistics", "Temp.\nmax %1")).arg(temperature),
                                     word(QT_TRANSLATE_NOOP("LogStatistics", "\num")),
                                     word(QT_TRANSLATE_NOOP("LogStatistics", "Temp.\nMittel %1")).arg(temperature),
                                     word(QT_TRANSLATE_NOOP("LogStatistics", "Feuchte\nmin %")),
                                     word(QT_TRANSLATE_NOOP("LogStatistics", "Feuchte\nmax %")),
                                     word(QT_TRANSLATE_NOOP("LogStatistics", "Feuchte\nMittel %")),
                                     word(QT_TRANSLATE_NOOP("LogStatistics", "Druck NN\nmin %1")).arg(pressure),
                                     word(QT_TRANSLATE_NOOP("LogStatistics", "Druck NN\nmax %1")).arg(pressure),
                                     word(QT_TRANSLATE_NOOP("LogStatistics", "Druck NN\nMittel %1")).arg(pressure),
                                     word(QT_TRANSLATE_NOOP("LogStatistics", "Regen\n%1")).arg(rain),
                                     word(QT_TRANSLATE_NOOP("LogStatistics", "Wind\nMittel %1")).arg(speed),
                                     word(QT_TRANSLATE_NOOP("LogStatistics", "Spitze im\nLog %1")).arg(speed),
                                     word(QT_TRANSLATE_NOOP("LogStatistics", "\naus")),
                                     word(QT_TRANSLATE_NOOP("LogStatistics", "\num"))};
    // A time alone is enough beside a date; in a month's row the day has to be given as well.
    auto when = [&](qint64 msecs) {
        return period == SummaryPeriod::Day ? timeText(regional, msecs)
                                            : dayText(regional, msecs) + QLatin1Char(' ') + timeText(regional, msecs);
    };
    // A value of the log in the chosen unit; `decimals` in the station's.
    auto value = [&](LogQuantity quantity, double v, int decimals) {
        // Values already in the station's unit go straight to number(), without conversion.
        if (inStationUnit(quantity, units))
            return number(regional, v, decimals);
        // Tested before the conversion so that a value without a number shows the same "-" in
        // either unit.
        return std::isnan(v) || std::isinf(v) ? QStringLiteral("-")
                                              : shownNumber(quantity, v, decimals, units, regional);
    };
    // Appends five cells with times and three without, also for an empty column, where they are
    // blank. Leaving them out would move the later values under wrong headings.
    auto minMax = [&](const ColumnStats& c, LogQuantity quantity, int decimals, QStringList& row, bool withTimes) {
        const QString none;
        row << (c.empty() ? none : value(quantity, c.min, decimals));
        if (withTimes)
            row << (c.empty() ? none : when(c.minAt));
        row << (c.empty() ? none : value(quantity, c.max, decimals));
        if (withTimes)
            row << (c.empty() ? none : when(c.maxAt));
        row << (c.empty() ? none : value(quantity, c.mean(), decimals));
    };
    for (const LogSummary& s : summaries) {
        QStringList row{period == SummaryPeriod::Day ? regional.shortDate(s.date) : monthTitle(regional, s.date)};
        minMax(s.column(LogColumn::OutdoorTemp), LogQuantity::Temperature, 1, row, true);
        minMax(s.column(LogColumn::OutdoorHumidity), LogQuantity::Humidity, 0, row, false);
        minMax(s.column(LogColumn::PressureSeaLevel), LogQuantity::Pressure, 1, row, false);
        // Rain is a plain sum with no empty state, so unlike the other quantities it is written in
        // each row.
        row << value(LogQuantity::Rain, s.rain, 1);
        const ColumnStats& w = wind(s);
        row << (w.empty() ? QString() : value(LogQuantity::WindSpeed, w.mean(), 1));
        row << (w.empty() ? QString() : value(LogQuantity::WindSpeed, w.max, 1));
        // Here the direction comes before the time of the peak; in the text summaries it comes
        // after.
        row << (w.empty() ? QString()
                          : words == TableWords::Screen ? shownCompassPoint(s.gustDirection)
                                                        : compassPoint(s.gustDirection));
        row << (w.empty() ? QString() : when(w.maxAt));
        table.rows.push_back(row);
    }
    return table;
}

// The total is added after the month marks, so it stays the last row and the rows before it match
// the summaries by index.
StatisticsTable statisticsTableOfRange(const std::vector<LogSummary>& days, qint64 from, qint64 to,
                                       const RegionalFormats& regional, const DisplaySettings& units, TableWords words)
{
    const SummaryPeriod period = statisticsPeriod(from, to);
    const std::vector<LogSummary> rows = summariesIn(days, from, to, period);
    StatisticsTable table = statisticsTable(rows, period, regional, units, words);
    auto word = [&](const char* german) {
        return words == TableWords::Screen ? QCoreApplication::translate("LogStatistics", german)
                                           : QString::fromUtf8(german);
    };
    // The foot: the whole range in one row (extremes with their day, means
    // over every line, the rain summed), when it has more than one row.
    auto addTotal = [&] {
        // With a single row the total would only repeat it.
        if (rows.size() < 2)
            return;
        // A copy, as merge() changes the summary it is called on and the rows are still needed.
        LogSummary whole = rows.front();
        for (size_t i = 1; i < rows.size(); ++i)
            whole.merge(rows[i]);
        // Formatted as a month even under day rows, because an extreme of the whole range needs
        // its day beside the time. The label this produces names just the first row's month and is
        // replaced.
        QStringList total = statisticsTable({whole}, SummaryPeriod::Month, regional, units, words).rows.front();
        total[0] = word(QT_TRANSLATE_NOOP("LogStatistics", "Gesamt"));
        table.rows.push_back(total);
    };
    if (period != SummaryPeriod::Month) {
        addTotal();
        return table;
    }
    const QDate first = QDateTime::fromMSecsSinceEpoch(from).date();
    const QDate last = QDateTime::fromMSecsSinceEpoch(to).date();
    auto day = [&](const QDate& d) { return regional.locale.toString(d, dayMonthPattern(regional)); };
    // For a range from 10 March to 20 May, March is marked as starting on the 10th and May as
    // ending on the 20th, while April, inside the range, gets no mark.
    for (size_t i = 0; i < rows.size() && i < table.rows.size(); ++i) {
        const QDate start(rows[i].date.year(), rows[i].date.month(), 1);
        // One month on and one day back finds the last day for any month length, leap years
        // included.
        const QDate end = start.addMonths(1).addDays(-1);
        const bool cutStart = first > start, cutEnd = last < end;
        QString mark;
        // Month rows are for ranges over 31 days: no month is cut at both ends.
        if (cutStart)
            mark = word(QT_TRANSLATE_NOOP("LogStatistics", "(ab %1)")).arg(day(first));
        else if (cutEnd)
            mark = word(QT_TRANSLATE_NOOP("LogStatistics", "(bis %1)")).arg(day(last));
        if (!mark.isEmpty())
            table.rows[i][0] += QLatin1Char(' ') + mark;
    }
    addTotal();
    return table;
}

// The long headings are used, as a line break from the short ones would split the CSV line. An
// empty cell leaves two separators side by side, which keeps the columns in place.
QStringList statisticsCsvLines(const StatisticsTable& table)
{
    QStringList lines{table.heading.join(QLatin1Char(';'))};
    for (const QStringList& row : table.rows)
        lines << row.join(QLatin1Char(';'));
    return lines;
}

// The untranslated name, for text that stays German whatever the language of the windows; "-" for
// NaN.
QString compassPoint(float degrees)
{
    const char* point = compassPointName(degrees);
    return point ? QString::fromLatin1(point) : QStringLiteral("-");
}

// Looks up the same name in the translations, so the point can read differently on the screen than
// in a file.
QString shownCompassPoint(float degrees)
{
    const char* point = compassPointName(degrees);
    return point ? QCoreApplication::translate("LogStatistics", point) : QStringLiteral("-");
}

// The days must be sorted by date, since each one is looked up by binary search. The month is
// walked by calendar, so a day absent from the log still has its line.
QStringList monthlyClimateSummary(const std::vector<LogSummary>& days, int year, int month,
                                  const RegionalFormats& regional)
{
    const QDate first(year, month, 1);
    const std::vector<TextColumn> columns = summaryColumns(QStringLiteral("Tag"));
    QStringList out = summaryHead(QString::fromUtf8("Klimaübersicht ") + monthTitle(regional, first), columns);
    std::vector<LogSummary> inMonth;
    LogSummary whole;
    for (int day = 1; day <= first.daysInMonth(); ++day) {
        const QDate date(year, month, day);
        auto it = std::lower_bound(days.begin(), days.end(), date,
                                   [](const LogSummary& d, const QDate& x) { return d.date < x; });
        // Starts with nothing but the date and is replaced when the log has that day. Only days
        // found enter the list and the sum for the foot.
        LogSummary s;
        s.date = date;
        if (it != days.end() && it->date == date) {
            s = *it;
            inMonth.push_back(s);
            whole.merge(s);
        }
        out << textLine(columns, summaryFields(QString::number(day), s, false, regional));
    }
    // false makes the foot name extremes by the day alone, which is enough within one month.
    out << summaryFoot(columns, inMonth, whole, false, regional);
    return out;
}

// Days are filtered by year, summed up by month and then merged into the whole year. All twelve
// months get a line, with or without data.
QStringList yearlyClimateSummary(const std::vector<LogSummary>& days, int year, const RegionalFormats& regional)
{
    const std::vector<TextColumn> columns = summaryColumns(QStringLiteral("Monat"));
    QStringList out = summaryHead(QString::fromUtf8("Klimaübersicht ") + QString::number(year), columns);
    std::vector<LogSummary> inYear;
    for (const LogSummary& d : days)
        if (d.date.year() == year)
            inYear.push_back(d);
    const std::vector<LogSummary> months = summariseMonths(inYear);
    LogSummary whole;
    for (int month = 1; month <= 12; ++month) {
        LogSummary s;
        s.date = QDate(year, month, 1);
        // Comparing the month alone is enough because the days were limited to one year. A month
        // not found keeps the summary that has just its date.
        for (const LogSummary& m : months)
            if (m.date.month() == month)
                s = m;
        whole.merge(s);
        out << textLine(columns, summaryFields(regional.shortMonthNames.value(month - 1), s, true, regional));
    }
    // The foot gets the days, not the months: it counts frost days, rain days and the wettest day
    // one by one.
    out << summaryFoot(columns, inYear, whole, true, regional);
    return out;
}
