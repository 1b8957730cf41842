#pragma once

#include <QChar>
#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTime>

// The computer's regional formats, read once from the system locale. The
// window and the output files take dates, times, month names and (the window
// only) the decimal separator from here.
struct RegionalFormats {
    QString shortDatePattern;  // Qt pattern, four-digit year ("dd.MM.yyyy")
    // Qt pattern without the time zone ("HH:mm:ss"), as the Windows long
    // time format has none. The times shown are mostly the station's, whose
    // zone nobody knows (see dropTimeZone).
    QString longTimePattern;
    QChar decimalSeparator;
    QStringList monthNames;       // 12 full names ("März")
    QStringList shortMonthNames;  // 12 short names, no trailing dot ("Mär")
    QLocale locale = QLocale::c();  // for names inside the patterns

    QString shortDate(const QDate& d) const;
    QString longTime(const QTime& t) const;
    // Replaces the '.' of a number written with QString::number.
    QString withDecimalSeparator(QString number) const;

    static RegionalFormats fromLocale(const QLocale& locale);
    // German formats, as a German desktop has them; tests use these.
    static RegionalFormats german();
    // The system locale's formats, read on first use.
    static const RegionalFormats& system();
};
