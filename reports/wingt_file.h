#pragma once

#include "config/settings.h"
#include "platform/regional_formats.h"
#include "station/station_readings.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The WinGT files: the read file "Wetter.txt" and one mailbox import file per
// profile from the second on. Pure: everything comes in as arguments.

inline const QString ReadFileName = QStringLiteral("Wetter.txt");

// The mailbox header line of an import file.
QString winGtHeaderLine(const MailProfile& profile, const QDateTime& now, const RegionalFormats& regional);

// The weather report proper: the report lines between the two hyphen rules.
QStringList winGtReportLines(const StationReadings& r, bool normalRainGauge, const QDateTime& now,
                             const RegionalFormats& regional);

// Every line of one file. withHeader: an import file (the read file has no
// header line). The profile's texts are comma text.
QStringList buildWinGtLines(const StationReadings& r, const MailProfile& profile, bool withHeader,
                            bool normalRainGauge, const QDateTime& now, const RegionalFormats& regional);

// Whether a profile name can name an import file inside the import folder:
// no path separators and not "." or "..".
bool isUsableProfileFileName(const QString& name);
