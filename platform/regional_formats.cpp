#include "platform/regional_formats.h"

#include <QRegularExpression>

namespace {

QString widenYear(QString pattern)
{
    // Qt's short formats use a two-digit year; the desktop's short date has four.
    if (!pattern.contains(QLatin1String("yyyy")))
        pattern.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return pattern;
}

// Qt's long time formats end in the zone ("HH:mm:ss t"), which Qt fills
// with the computer's zone of today, whatever the time shown: the station
// clock's time (set by hand, in no known zone), a time of another season.
// Left out, a time says no more than it knows.
QString dropTimeZone(QString pattern)
{
    pattern.remove(QRegularExpression(QStringLiteral("\\s*t+\\s*")));
    return pattern.trimmed();
}

QString dropTrailingDot(QString s)
{
    while (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

}  // namespace

QString RegionalFormats::shortDate(const QDate& d) const
{
    return locale.toString(d, shortDatePattern);
}

QString RegionalFormats::longTime(const QTime& t) const
{
    return locale.toString(t, longTimePattern);
}

QString RegionalFormats::withDecimalSeparator(QString number) const
{
    number.replace(QLatin1Char('.'), decimalSeparator);
    return number;
}

RegionalFormats RegionalFormats::fromLocale(const QLocale& locale)
{
    RegionalFormats f;
    f.shortDatePattern = widenYear(locale.dateFormat(QLocale::ShortFormat));
    f.longTimePattern = dropTimeZone(locale.timeFormat(QLocale::LongFormat));
    f.decimalSeparator = locale.decimalPoint().isEmpty() ? QChar('.') : locale.decimalPoint().at(0);
    for (int m = 1; m <= 12; ++m) {
        f.monthNames << locale.standaloneMonthName(m, QLocale::LongFormat);
        f.shortMonthNames << dropTrailingDot(locale.standaloneMonthName(m, QLocale::ShortFormat));
    }
    f.locale = locale;
    return f;
}

RegionalFormats RegionalFormats::german()
{
    return fromLocale(QLocale(QLocale::German, QLocale::Germany));
}

const RegionalFormats& RegionalFormats::system()
{
    static const RegionalFormats formats = fromLocale(QLocale::system());
    return formats;
}
