#include "ui/display_texts.h"

#include "station/weather_words.h"

namespace DisplayTexts {

namespace {

const QString Percent = QStringLiteral("%");
const QString Celsius = QStringLiteral("°C");
const QString BlankCelsius = QStringLiteral(" °C");
const QString Fahrenheit = QStringLiteral("°F");

Step text(int label, std::optional<QString> t) { return Step{Step::Text, label, std::move(t), 0}; }
Step text(int label, const QString& t) { return Step{Step::Text, label, t, 0}; }

Step bar(int number, int value)
{
    const BarRange range = barRange(number);
    return Step{Step::Bar, number, std::nullopt, clampToRange(value, range.minimum, range.maximum)};
}

}  // namespace

QString wholeNumber(qint64 value) { return QString::number(value); }

QString tenths(unsigned value, const RegionalFormats& formats)
{
    QString s = QString::number(value / 10);
    if (value % 10 != 0)
        s += formats.decimalSeparator + QString::number(value % 10);
    return s;
}

QString signedTenths(unsigned magnitude, bool positive, const RegionalFormats& formats)
{
    return (positive ? QStringLiteral("+") : QStringLiteral("-")) + tenths(magnitude, formats);
}

std::optional<QTime> stampTime(const StationTimestamp& stamp)
{
    if (stamp.Hour > 23 || stamp.Minute > 59 || stamp.Second > 59)
        return std::nullopt;
    return QTime(stamp.Hour, stamp.Minute, stamp.Second);
}

std::optional<QDate> stampDate(const StationTimestamp& stamp)
{
    // The station sends no year; every stamp is a day of 2001.
    if (!QDate::isValid(2001, stamp.Month, stamp.Day))
        return std::nullopt;
    return QDate(2001, stamp.Month, stamp.Day);
}

std::optional<QString> stampText(const StationTimestamp& stamp, const RegionalFormats& formats)
{
    if (!stamp.isPresent())
        return std::nullopt;
    const auto time = stampTime(stamp);
    const auto date = stampDate(stamp);
    if (!time || !date)
        return std::nullopt;
    return joinedStamp(formats.longTime(*time), formats.shortDate(*date));
}

QString joinedStamp(const QString& time, const QString& date) { return time + QStringLiteral("  ") + date; }

StampSamples stampSamples(const RegionalFormats& formats)
{
    StampSamples samples;
    for (int hour = 0; hour < 24; ++hour)
        for (int minute = 0; minute < 60; ++minute)
            samples.times << formats.longTime(QTime(hour, minute, minute));
    for (QDate day(2001, 1, 1); day.year() == 2001; day = day.addDays(1))
        samples.dates << formats.shortDate(day);
    return samples;
}

QString alarmText(bool on, qint64 threshold, const QString& unit)
{
    if (!on)
        return QStringLiteral("Alarm: n/a");
    return QStringLiteral("Alarm bei ") + wholeNumber(threshold) + unit;
}

QString alarmClockText(const StationReadings& r)
{
    if (!r.TimeAlarmOn)
        return QStringLiteral("Alarm: n/a");
    return QStringLiteral("Alarm um ") + wholeNumber(r.TimeAlarmHour) + QStringLiteral(":") +
           wholeNumber(r.TimeAlarmMinute);
}

int temperatureBar(unsigned magnitude, bool positive)
{
    const int whole = int(magnitude / 10);
    return positive ? whole : -whole;
}

int windBar(unsigned speedTenths)
{
    unsigned whole = speedTenths / 10;
    const unsigned rest = speedTenths % 10;
    if (rest > 5 || (rest == 5 && whole % 2 == 1))
        ++whole;
    return int(whole);
}

int clampToRange(int value, int minimum, int maximum)
{
    return value < minimum ? minimum : value > maximum ? maximum : value;
}

BarRange barRange(int bar)
{
    switch (bar) {
    case 3: return {-40, 60};
    case 4: return {0, 50};
    case 5: return {0, 60};
    default: return {0, 100};
    }
}

QString trendPictureFile(uint8_t code)
{
    switch (code) {
    case 1: return QStringLiteral("image3.bmp");  // rising
    case 2: return QStringLiteral("image1.bmp");  // steady
    case 4: return QStringLiteral("image2.bmp");  // falling
    default: return {};
    }
}

std::vector<Step> refreshSteps(const StationReadings& r, const RegionalFormats& f, const QDateTime& now)
{
    std::vector<Step> steps;
    steps.reserve(80);
    auto stamp = [&](const StationTimestamp& s) { return stampText(s, f); };

    // Header: the station clock as of its last time group, else the computer's.
    if (r.Clock.isPresent()) {
        const auto time = stampTime(r.Clock);
        const auto date = stampDate(r.Clock);
        steps.push_back(text(1, time ? std::optional(f.longTime(*time)) : std::nullopt));
        steps.push_back(text(2, time && date ? std::optional(f.shortDate(*date)) : std::nullopt));
    } else {
        steps.push_back(text(1, f.longTime(now.time())));
        steps.push_back(text(2, f.shortDate(now.date())));
    }
    steps.push_back(text(6, alarmClockText(r)));

    // Indoor humidity.
    steps.push_back(text(8, QStringLiteral("Aktuell ") + wholeNumber(r.IndoorHumidity) + Percent));
    steps.push_back(bar(1, r.IndoorHumidity));
    steps.push_back(text(9, QStringLiteral("Hi ") + wholeNumber(r.IndoorHumidityHi) + Percent));
    steps.push_back(text(7, stamp(r.IndoorHumidityHiTime)));
    steps.push_back(text(10, QStringLiteral("Lo ") + wholeNumber(r.IndoorHumidityLo) + Percent));
    steps.push_back(text(13, stamp(r.IndoorHumidityLoTime)));
    steps.push_back(text(11, alarmText(r.IndoorHumidityAlarmHiOn, r.IndoorHumidityAlarmHi, Percent)));
    steps.push_back(text(12, alarmText(r.IndoorHumidityAlarmLoOn, r.IndoorHumidityAlarmLo, Percent)));

    // Outdoor humidity.
    steps.push_back(text(5, QStringLiteral("Aktuell ") + wholeNumber(r.OutdoorHumidity) + Percent));
    steps.push_back(bar(2, r.OutdoorHumidity));
    steps.push_back(text(14, QStringLiteral("Hi ") + wholeNumber(r.OutdoorHumidityHi) + Percent));
    steps.push_back(text(18, stamp(r.OutdoorHumidityHiTime)));
    steps.push_back(text(15, QStringLiteral("Lo ") + wholeNumber(r.OutdoorHumidityLo) + Percent));
    steps.push_back(text(19, stamp(r.OutdoorHumidityLoTime)));
    steps.push_back(text(16, alarmText(r.OutdoorHumidityAlarmHiOn, r.OutdoorHumidityAlarmHi, Percent)));
    steps.push_back(text(17, alarmText(r.OutdoorHumidityAlarmLoOn, r.OutdoorHumidityAlarmLo, Percent)));

    // Indoor temperature: blank before the unit only in the current value.
    steps.push_back(text(22, QStringLiteral("Aktuell ") + signedTenths(r.IndoorTemp, r.IndoorTempPositive, f) +
                                 BlankCelsius));
    steps.push_back(bar(4, temperatureBar(r.IndoorTemp, r.IndoorTempPositive)));
    steps.push_back(
        text(23, QStringLiteral("Hi ") + signedTenths(r.IndoorTempHi, r.IndoorTempHiPositive, f) + Celsius));
    steps.push_back(text(27, stamp(r.IndoorTempHiTime)));
    steps.push_back(
        text(24, QStringLiteral("Lo ") + signedTenths(r.IndoorTempLo, r.IndoorTempLoPositive, f) + Celsius));
    steps.push_back(text(28, stamp(r.IndoorTempLoTime)));
    steps.push_back(text(25, alarmText(r.IndoorTempAlarmHiOn, r.IndoorTempAlarmHi, Fahrenheit)));
    steps.push_back(text(26, alarmText(r.IndoorTempAlarmLoOn, r.IndoorTempAlarmLo, Fahrenheit)));

    // Outdoor temperature: blank before the unit only in high and low.
    steps.push_back(text(29, QStringLiteral("Aktuell ") + signedTenths(r.OutdoorTemp, r.OutdoorTempPositive, f) +
                                 Celsius));
    steps.push_back(bar(3, temperatureBar(r.OutdoorTemp, r.OutdoorTempPositive)));
    steps.push_back(text(30, QStringLiteral("Hi ") + signedTenths(r.OutdoorTempHi, r.OutdoorTempHiPositive, f) +
                                 BlankCelsius));
    steps.push_back(text(34, stamp(r.OutdoorTempHiTime)));
    steps.push_back(text(31, QStringLiteral("Lo ") + signedTenths(r.OutdoorTempLo, r.OutdoorTempLoPositive, f) +
                                 BlankCelsius));
    steps.push_back(text(35, stamp(r.OutdoorTempLoTime)));
    steps.push_back(text(32, alarmText(r.OutdoorTempAlarmHiOn, r.OutdoorTempAlarmHi, Fahrenheit)));
    steps.push_back(text(33, alarmText(r.OutdoorTempAlarmLoOn, r.OutdoorTempAlarmLo, Fahrenheit)));

    // Barometer.
    steps.push_back(text(37, QStringLiteral("Local: ") + wholeNumber(r.PressureLocal) + QStringLiteral(" mb")));
    steps.push_back(text(38, QStringLiteral("Sealevel: ") + tenths(r.PressureSeaLevel, f) + QStringLiteral(" mb")));
    steps.push_back(Step{Step::Trend, 39, TrendWords(r.PressureTrend), r.PressureTrend});
    steps.push_back(text(40, QStringLiteral("Vorhersage: ") + ForecastWords(r.Forecast)));
    steps.push_back(text(41, alarmText(r.PressureAlarmOn, r.PressureAlarm, QStringLiteral(" mb"))));

    // Indoor dew point.
    steps.push_back(text(42, QStringLiteral("Aktuell ") + wholeNumber(r.IndoorDewPoint) + Celsius));
    steps.push_back(text(43, QStringLiteral("Hi ") + wholeNumber(r.IndoorDewPointHi) + BlankCelsius));
    steps.push_back(text(47, stamp(r.IndoorDewPointHiTime)));
    steps.push_back(text(44, QStringLiteral("Lo ") + wholeNumber(r.IndoorDewPointLo) + BlankCelsius));
    steps.push_back(text(48, stamp(r.IndoorDewPointLoTime)));
    steps.push_back(text(45, alarmText(r.IndoorDewPointAlarmOn, r.IndoorDewPointAlarm, Celsius)));

    // Outdoor dew point.
    steps.push_back(text(46, QStringLiteral("Aktuell ") + wholeNumber(r.OutdoorDewPoint) + Celsius));
    steps.push_back(text(49, QStringLiteral("Hi ") + wholeNumber(r.OutdoorDewPointHi) + BlankCelsius));
    steps.push_back(text(52, stamp(r.OutdoorDewPointHiTime)));
    steps.push_back(text(50, QStringLiteral("Lo ") + wholeNumber(r.OutdoorDewPointLo) + BlankCelsius));
    steps.push_back(text(53, stamp(r.OutdoorDewPointLoTime)));
    steps.push_back(text(51, alarmText(r.OutdoorDewPointAlarmOn, r.OutdoorDewPointAlarm, Celsius)));

    // Rain, always in the station's raw units.
    steps.push_back(text(55, QStringLiteral("Rate: ") + wholeNumber(r.RainRate) + QStringLiteral(" mm/h")));
    steps.push_back(text(56, QStringLiteral("Gestern: ") + wholeNumber(r.RainYesterday) + QStringLiteral(" mm")));
    steps.push_back(text(57, QStringLiteral("Total: ") + wholeNumber(r.RainTotal) + QStringLiteral(" mm")));
    steps.push_back(text(58, stamp(r.RainTotalSince)));
    steps.push_back(text(64, alarmText(r.RainAlarmOn, r.RainAlarm, QStringLiteral("inches/h"))));

    // Wind.
    const QString ms = QStringLiteral(" m/s - ");
    const QString deg = QStringLiteral("°");
    steps.push_back(bar(5, windBar(r.WindSpeed)));
    steps.push_back(text(66, QStringLiteral("Aktuell: ") + tenths(r.WindSpeed, f) + ms + wholeNumber(r.WindDirection) + deg));
    steps.push_back(Step{Step::WindRose, 0, std::nullopt, r.WindDirection});
    steps.push_back(text(67, QStringLiteral("Durchschnitt: ") + tenths(r.WindAverageSpeed, f) + ms +
                                 wholeNumber(r.WindAverageDirection) + deg));
    steps.push_back(
        text(68, QStringLiteral("Böe: ") + tenths(r.WindGustHi, f) + ms + wholeNumber(r.WindGustHiDirection) + deg));
    steps.push_back(text(78, QStringLiteral("Max seit 5min: ") + tenths(r.windMaxLastFiveMinutes(), f) +
                                 QStringLiteral(" m/s")));
    steps.push_back(text(71, stamp(r.WindGustHiTime)));
    steps.push_back(text(69, alarmText(r.WindAlarmOn, r.WindAlarm, WindAlarmUnit)));

    // Wind chill, signed whole degrees.
    steps.push_back(text(72, QStringLiteral("Aktuell: ") + wholeNumber(r.WindChill) + Celsius));
    steps.push_back(text(73, QStringLiteral("Lo: ") + wholeNumber(r.WindChillLo) + Celsius));
    steps.push_back(text(74, stamp(r.WindChillLoTime)));
    steps.push_back(text(75, alarmText(r.WindChillAlarmOn, r.WindChillAlarm, WindChillAlarmUnit)));

    return steps;
}

}  // namespace DisplayTexts
