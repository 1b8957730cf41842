#include "reports/wingt_file.h"

#include "config/comma_text.h"
#include "platform/program_version.h"
#include "reports/report_format.h"
#include "station/weather_words.h"

namespace {

const QString kRule(78, QLatin1Char('-'));
const QString kBanner = QStringLiteral("[Wolkenbote " WOLKENBOTE_SHOWN_VERSION " - Wetterdaten direkt von der Station]");

// One blank, the label, blanks up to the common column, ": " (29 characters).
QString label(const char* utf8Text)
{
    return QLatin1Char(' ') + QString::fromUtf8(utf8Text).leftJustified(26, QLatin1Char(' ')) +
           QStringLiteral(": ");
}

QString temperature(uint16_t magnitude, bool positive)
{
    return tenthsText(signedTenths(magnitude, positive), 3);
}

QString stamp(const StationTimestamp& t, const QDateTime& now, const RegionalFormats& regional)
{
    const DateAndTime dt = StationDateTime(t, now);
    return regional.shortDate(dt.date) + QStringLiteral(" um ") + regional.longTime(dt.time);
}

void appendRainLines(QStringList& out, const StationReadings& r, bool normalRainGauge)
{
    struct Rain {
        const char* label;
        uint16_t raw;
        const char* unit;
        const char* perHour;
    };
    const Rain rains[] = {
        {"Regenrate", r.RainRate, " mm/h", " per hour"},
        {"Regenmenge seit 0 Uhr", r.RainYesterday, " mm", ""},
        {"Regenmenge TOTAL", r.RainTotal, " mm", ""},
    };
    for (const Rain& rain : rains) {
        if (normalRainGauge) {
            out << label(rain.label) + intText(rain.raw) + QLatin1String(rain.unit);
        } else {
            // The text writes the divisor with a decimal comma, as WinGT readers know it.
            out << label(rain.label) + fixed1(gaugeMillimetres(rain.raw, false), 3) +
                       QLatin1String(rain.unit) + QStringLiteral(" (") + intText(rain.raw) +
                       QStringLiteral(" mm /5,5225") + QLatin1String(rain.perHour) + QLatin1Char(')');
        }
    }
}

void appendTextBlock(QStringList& out, const QString& commaText)
{
    out << commaTextToLines(commaText);
    out << QString();
}

}  // namespace

QString winGtHeaderLine(const MailProfile& profile, const QDateTime& now, const RegionalFormats& regional)
{
    return profile.Recipient.leftJustified(17, QLatin1Char(' ')) + QStringLiteral("de:") + profile.Sender +
           QLatin1Char(' ') + regional.shortDate(now.date()) + QLatin1Char(' ') + regional.longTime(now.time()) +
           QStringLiteral("   10") + QStringLiteral("        0 Bytes");
}

QStringList winGtReportLines(const StationReadings& r, bool normalRainGauge, const QDateTime& now,
                             const RegionalFormats& regional)
{
    const QString gradC = QStringLiteral(" Grad  C");
    const QString gradCAm = QStringLiteral(" Grad C am ");
    QStringList out;
    out << label("Aussentemperatur") + temperature(r.OutdoorTemp, r.OutdoorTempPositive) + gradC;
    out << label("Aussentemperatur Minimum") + temperature(r.OutdoorTempLo, r.OutdoorTempLoPositive) + gradCAm +
               stamp(r.OutdoorTempLoTime, now, regional);
    out << label("Aussentemperatur Maximum") + temperature(r.OutdoorTempHi, r.OutdoorTempHiPositive) + gradCAm +
               stamp(r.OutdoorTempHiTime, now, regional);
    out << label("Innentemperatur") + temperature(r.IndoorTemp, r.IndoorTempPositive) + gradC;
    out << label("Innentemperatur Minimum") + temperature(r.IndoorTempLo, r.IndoorTempLoPositive) + gradCAm +
               stamp(r.IndoorTempLoTime, now, regional);
    out << label("Innentemperatur Maximum") + temperature(r.IndoorTempHi, r.IndoorTempHiPositive) + gradCAm +
               stamp(r.IndoorTempHiTime, now, regional);
    out << label("Fuehlbare Temperatur") + intText(r.WindChill) + gradC;
    out << label("Aussenfeuchte") + intText(r.OutdoorHumidity) + QLatin1Char('%');
    out << label("Innenfeuchte") + intText(r.IndoorHumidity) + QLatin1Char('%');
    out << label("Aussentaupunkt-Temperatur") + intText(r.OutdoorDewPoint) + gradC;
    out << label("Innentaupunkt-Temperatur") + intText(r.IndoorDewPoint) + gradC;
    out << label("Luftdruck QNH") + tenthsText(r.PressureSeaLevel, 4) + QStringLiteral(" mb (sealevel)");
    out << label("Luftdruck QFE") + intText(r.PressureLocal) + QStringLiteral(" mb (local)");
    out << label("Luftdruck-Tendenz") + TrendWords(r.PressureTrend);
    appendRainLines(out, r, normalRainGauge);
    out << label("Windgeschwindigkeit") + tenthsText(r.WindSpeed, 2) + QStringLiteral(" m/s");
    out << label("Windrichtung") + intText(r.WindDirection) + QStringLiteral(" Grad  ");
    out << label("Windböe") + tenthsText(r.WindGustHi, 2) + QStringLiteral(" m/s aus ") +
               intText(r.WindGustHiDirection) + QStringLiteral(" Grad am ") + stamp(r.WindGustHiTime, now, regional);
    out << label("Windgeschwindigkeit (avg)") + tenthsText(r.WindAverageSpeed, 2) +
               QStringLiteral(" m/s (gemittelt)");
    out << label("Windrichtung (avg)") + intText(r.WindAverageDirection) + QStringLiteral(" Grad   (gemittelt)");
    out << label("Vorhersage") + ForecastWords(r.Forecast);
    return out;
}

QStringList buildWinGtLines(const StationReadings& r, const MailProfile& profile, bool withHeader,
                            bool normalRainGauge, const QDateTime& now, const RegionalFormats& regional)
{
    QStringList out;
    if (withHeader)
        out << winGtHeaderLine(profile, now, regional);
    out << profile.Subject;  // placeholders such as %time% are WinGT's business
    out << QString();
    appendTextBlock(out, profile.TextBefore);
    out << QString();
    const DateAndTime clock = StationDateTime(r.Clock, now);
    // The station clock is written as it is, with no zone after it. The
    // station keeps the time its owner set on the console, in no zone the
    // program can know (and with no summer time of its own): the "UTC" the
    // line once carried was wrong on every desktop in Germany, and the
    // computer's zone name would be a guess too, wrong on a board whose
    // clock runs in UTC beside a station set to local time.
    out << QStringLiteral("Aktuelle Wetterwerte vom ") + regional.shortDate(clock.date) + QStringLiteral(" um ") +
               regional.longTime(clock.time);
    out << kRule;
    out << winGtReportLines(r, normalRainGauge, now, regional);
    out << kRule;
    out << QStringLiteral("Huger WM918/WX200");
    out << QString();
    appendTextBlock(out, profile.TextAfter);
    out << kBanner;
    return out;
}

bool isUsableProfileFileName(const QString& name)
{
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && name != QLatin1String(".") &&
           name != QLatin1String("..");
}
