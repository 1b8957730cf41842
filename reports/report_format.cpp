#include "reports/report_format.h"

QString tenthsText(int tenths, int width)
{
    const int magnitude = tenths < 0 ? -tenths : tenths;
    QString text = QString::number(magnitude / 10) + QLatin1Char('.') + QString::number(magnitude % 10);
    if (tenths < 0)
        text.prepend(QLatin1Char('-'));
    return text.rightJustified(width, QLatin1Char(' '));
}

QString fixed1(double x, int width)
{
    QString text = QString::number(x, 'f', 1);
    if (text == QLatin1String("-0.0"))
        text = QStringLiteral("0.0");
    return text.rightJustified(width, QLatin1Char(' '));
}

QString intText(long long x, int width)
{
    return QString::number(x).rightJustified(width, QLatin1Char(' '));
}

DateAndTime StationDateTime(int day, int month, int hour, int minute, const QDateTime& now)
{
    // The station sends no year; its dates are dates of 2001.
    const QDate date(2001, month, day);
    const QTime time(hour, minute, 0);
    if (!date.isValid() || !time.isValid())
        return {now.date(), now.time()};
    return {date, time};
}
