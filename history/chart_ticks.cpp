#include "history/chart_ticks.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 MinuteMs = 60 * 1000;
constexpr qint64 HourMs = 60 * MinuteMs;
constexpr qint64 DayMs = 24 * HourMs;

struct StepInfo {
    TickStep step;
    qint64 nominal;  // a typical distance between ticks, to choose the step by
};
constexpr StepInfo Steps[] = {
    {TickStep::Minutes10, 10 * MinuteMs}, {TickStep::Minutes30, 30 * MinuteMs}, {TickStep::Hour, HourMs},
    {TickStep::Hours3, 3 * HourMs},       {TickStep::Hours6, 6 * HourMs},       {TickStep::Hours12, 12 * HourMs},
    {TickStep::Day, DayMs},               {TickStep::Week, 7 * DayMs},          {TickStep::Month, 31 * DayMs},
    {TickStep::Months3, 92 * DayMs},      {TickStep::Months6, 184 * DayMs},     {TickStep::Year, 366 * DayMs},
    {TickStep::Years2, 731 * DayMs},      {TickStep::Years5, 1827 * DayMs},     {TickStep::Years10, 3653 * DayMs},
};

int minutesOf(TickStep step)
{
    switch (step) {
    case TickStep::Minutes10: return 10;
    case TickStep::Minutes30: return 30;
    case TickStep::Hour: return 60;
    case TickStep::Hours3: return 180;
    case TickStep::Hours6: return 360;
    case TickStep::Hours12: return 720;
    default: return 0;
    }
}

int monthsOf(TickStep step)
{
    switch (step) {
    case TickStep::Month: return 1;
    case TickStep::Months3: return 3;
    case TickStep::Months6: return 6;
    case TickStep::Year: return 12;
    case TickStep::Years2: return 24;
    case TickStep::Years5: return 60;
    case TickStep::Years10: return 120;
    default: return 0;
    }
}

}  // namespace

QString dayMonthPattern(const RegionalFormats& regional)
{
    QString p = regional.shortDatePattern;
    const qsizetype at = p.indexOf(QLatin1Char('y'));
    if (at < 0)
        return p;
    qsizetype end = at;
    while (end < p.size() && p[end] == QLatin1Char('y'))
        ++end;
    if (end == p.size()) {
        // A year at the end: its separator goes too, but the German date
        // keeps the dot after the month ("05.03.").
        qsizetype cut = at;
        while (cut > 0 && !p[cut - 1].isLetter() && p[cut - 1] != QLatin1Char('.'))
            --cut;
        p.truncate(cut);
    } else if (at == 0) {
        while (end < p.size() && !p[end].isLetter())
            ++end;
        p.remove(0, end);
    } else {
        // In the middle: one separator stays.
        qsizetype stop = end;
        while (stop < p.size() && !p[stop].isLetter())
            ++stop;
        p.remove(at, stop - at);
    }
    return p;
}

QString hourMinutePattern(const RegionalFormats& regional)
{
    QString p = regional.longTimePattern;
    static const QRegularExpression seconds(QStringLiteral("[^A-Za-z\\s]?s+"));
    p.remove(seconds);
    return p.trimmed();
}

TimeTicks timeTicks(qint64 from, qint64 to, qint64 minSpacing, const QTimeZone& zone,
                    const RegionalFormats& regional)
{
    TimeTicks result;
    if (to < from)
        return result;
    result.step = std::end(Steps)[-1].step;
    for (const StepInfo& s : Steps)
        if (s.nominal >= minSpacing) {
            result.step = s.step;
            break;
        }
    const QString dayPattern = dayMonthPattern(regional);
    const QString timePattern = hourMinutePattern(regional);
    auto dateLabel = [&](const QDate& d) { return regional.locale.toString(d, dayPattern); };

    if (const int minutes = minutesOf(result.step)) {
        // Every local time that is a multiple of the step: walk the UTC
        // clock in steps that every zone's offset is a multiple of (whole
        // quarters of an hour), so a doubled or missing hour is no trouble.
        const qint64 walk = minutes < 60 ? 5 * MinuteMs : 15 * MinuteMs;
        qint64 t = from - ((from % walk) + walk) % walk;
        if (t < from)
            t += walk;
        for (; t <= to; t += walk) {
            const QDateTime local = QDateTime::fromMSecsSinceEpoch(t, zone);
            const QTime time = local.time();
            const int minuteOfDay = time.hour() * 60 + time.minute();
            if (time.second() != 0 || minuteOfDay % minutes != 0)
                continue;
            const bool midnight = minuteOfDay == 0;
            result.ticks.push_back({t, midnight ? dateLabel(local.date()) : regional.locale.toString(time, timePattern),
                                    midnight});
        }
        return result;
    }

    const QDate firstDate = QDateTime::fromMSecsSinceEpoch(from, zone).date();
    const QDate lastDate = QDateTime::fromMSecsSinceEpoch(to, zone).date();
    auto add = [&](const QDate& d, const QString& label, bool major) {
        const qint64 t = d.startOfDay(zone).toMSecsSinceEpoch();
        if (t >= from && t <= to)
            result.ticks.push_back({t, label, major});
    };
    if (result.step == TickStep::Day || result.step == TickStep::Week) {
        QDate d = firstDate;
        if (result.step == TickStep::Week)
            d = d.addDays(1 - d.dayOfWeek());  // Mondays
        for (; d <= lastDate; d = d.addDays(result.step == TickStep::Day ? 1 : 7))
            add(d, dateLabel(d), d.day() <= (result.step == TickStep::Day ? 1 : 7));
        return result;
    }

    const int months = monthsOf(result.step);
    const int firstIndex = firstDate.year() * 12 + firstDate.month() - 1;
    int index = firstIndex - (firstIndex % months);
    for (;; index += months) {
        const QDate d(index / 12, index % 12 + 1, 1);
        if (d > lastDate)
            break;
        QString label;
        if (months >= 12) {
            label = QString::number(d.year());
        } else {
            label = regional.shortMonthNames.value(d.month() - 1);
            if (d.month() == 1 || result.ticks.empty())
                label += QLatin1Char(' ') + QString::number(d.year());
        }
        add(d, label, months >= 12 || d.month() == 1);
    }
    return result;
}

std::vector<double> valueTicks(double low, double high, int maxTicks, int minTicks)
{
    std::vector<double> ticks;
    if (!std::isfinite(low) || !std::isfinite(high) || maxTicks < 2)
        return ticks;
    if (high < low)
        std::swap(low, high);
    if (high - low < 1e-9) {
        low -= 0.5;
        high += 0.5;
    }
    const double rough = (high - low) / (maxTicks - 1);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power * 10;
    for (double f : {1.0, 2.0, 5.0, 10.0})
        if (power * f >= rough) {
            step = power * f;
            // The enclosing ticks may need one more than the rough count.
            const double first = std::floor(low / step + 1e-9) * step;
            const double last = std::ceil(high / step - 1e-9) * step;
            if (std::lround((last - first) / step) + 1 <= maxTicks)
                break;
        }
    // Too few labels for a reader: the next finer round step (5 -> 2 -> 1 -> 0.5).
    for (int finer = 0; finer < 6; ++finer) {
        const double first = std::floor(low / step + 1e-9) * step;
        const double last = std::ceil(high / step - 1e-9) * step;
        if (std::lround((last - first) / step) + 1 >= minTicks)
            break;
        const double p = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
        const double mantissa = std::round(step / p);
        step = mantissa >= 5 ? 2 * p : mantissa >= 2 ? p : p / 2;
    }
    const double first = std::floor(low / step + 1e-9) * step;
    const double last = std::ceil(high / step - 1e-9) * step;
    for (long i = 0, n = std::lround((last - first) / step); i <= n; ++i) {
        const double v = first + double(i) * step;
        ticks.push_back(std::abs(v) < step * 1e-9 ? 0.0 : v);
    }
    return ticks;
}

ValueScale valueScale(double low, double high, int maxTicks, const ValueRoom& room, const RegionalFormats& regional)
{
    if (!(low <= high)) {
        low = 0;
        high = 1;
    }
    if (room.fromZero) {
        low = 0;
        high = std::max(high, room.minHigh);
    } else {
        const double pad = std::max(room.minPad, (high - low) * 0.05);
        low -= pad;
        high += pad;
    }
    low = std::max(low, room.floor);
    high = std::min(high, room.ceiling);
    if (!(low < high)) {
        low = std::min(low, room.ceiling - 1);
        high = low + 1;
    }
    std::vector<double> ticks = valueTicks(low, high, maxTicks, room.minTicks);
    // Round steps of a bounded quantity end on its bounds (0 and 100 %).
    std::erase_if(ticks, [&](double t) { return t < room.floor - 1e-9 || t > room.ceiling + 1e-9; });
    ValueScale scale;
    if (ticks.size() < 2)
        return scale;
    if (room.whole && ticks[1] - ticks[0] < 0.999) {
        ticks.clear();
        for (double v = std::floor(low + 1e-9); v < std::ceil(high - 1e-9) + 0.5; v += 1)
            ticks.push_back(v);
        // Few forces: the axis still gets its labels.
        for (double v = ticks.empty() ? 0 : ticks.back() + 1; qsizetype(ticks.size()) < room.minTicks; v += 1)
            ticks.push_back(v);
        if (ticks.size() < 2)
            return scale;
    }
    scale.min = ticks.front();
    scale.max = ticks.back();
    const double step = ticks[1] - ticks[0];
    const int decimals = step < 0.0999 ? 2 : step < 0.999 ? 1 : 0;
    for (double t : ticks)
        scale.ticks.emplace_back(t, regional.withDecimalSeparator(QString::number(t, 'f', decimals)));
    return scale;
}
