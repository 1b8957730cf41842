#include "history/log_display.h"

#include <QCoreApplication>
#include <cmath>

LogQuantity logQuantity(LogColumn column)
{
    switch (column) {
    case LogColumn::OutdoorHumidity:
    case LogColumn::IndoorHumidity: return LogQuantity::Humidity;
    case LogColumn::IndoorTemp:
    case LogColumn::OutdoorTemp:
    case LogColumn::IndoorDewPoint:
    case LogColumn::OutdoorDewPoint:
    case LogColumn::WindChill: return LogQuantity::Temperature;
    case LogColumn::PressureLocal:
    case LogColumn::PressureSeaLevel: return LogQuantity::Pressure;
    case LogColumn::RainRate: return LogQuantity::RainRate;
    case LogColumn::WindSpeed: return LogQuantity::WindSpeed;
    case LogColumn::WindDirection: return LogQuantity::Direction;
    }
    return LogQuantity::Humidity;
}

bool inStationUnit(LogQuantity quantity, const DisplaySettings& units)
{
    switch (quantity) {
    case LogQuantity::Temperature: return units.temperature == TemperatureUnit::Celsius;
    case LogQuantity::Pressure: return units.pressure == PressureUnit::Hectopascal;
    case LogQuantity::RainRate:
    case LogQuantity::Rain: return units.rain == RainUnit::Millimetres;
    case LogQuantity::WindSpeed: return units.wind == WindUnit::MetresPerSecond;
    case LogQuantity::Humidity:
    case LogQuantity::Direction: break;
    }
    return true;
}

QString shownUnit(LogQuantity quantity, const DisplaySettings& units)
{
    const bool station = inStationUnit(quantity, units);
    switch (quantity) {
    case LogQuantity::Humidity: return QStringLiteral("%");
    case LogQuantity::Direction: return QString::fromUtf8("°");
    case LogQuantity::Temperature: return Units::symbol(units.temperature);
    // The log's own name for the station's hectopascals.
    case LogQuantity::Pressure: return station ? QStringLiteral("mb") : Units::symbol(units.pressure);
    case LogQuantity::RainRate: return Units::symbol(units.rain) + QStringLiteral("/h");
    case LogQuantity::Rain: return Units::symbol(units.rain);
    case LogQuantity::WindSpeed: return Units::symbol(units.wind);
    }
    return QString();
}

QString shownUnit(LogColumn column, const DisplaySettings& units)
{
    return inStationUnit(logQuantity(column), units) ? logColumnUnit(column)
                                                     : shownUnit(logQuantity(column), units);
}

double shownValue(LogQuantity quantity, double value, const DisplaySettings& units)
{
    switch (quantity) {
    case LogQuantity::Temperature: return Units::temperature(value, units.temperature);
    case LogQuantity::Pressure: return Units::pressure(value, units.pressure);
    case LogQuantity::RainRate:
    case LogQuantity::Rain: return Units::rain(value, units.rain);
    case LogQuantity::WindSpeed: return Units::windSpeed(value, units.wind);
    case LogQuantity::Humidity:
    case LogQuantity::Direction: break;
    }
    return value;
}

double shownSpan(LogQuantity quantity, double stationSpan, const DisplaySettings& units)
{
    return shownValue(quantity, stationSpan, units) - shownValue(quantity, 0, units);
}

int shownDecimals(LogQuantity quantity, int stationDecimals, const DisplaySettings& units)
{
    if (inStationUnit(quantity, units))
        return stationDecimals;
    switch (quantity) {
    case LogQuantity::Temperature: return Units::decimals(units.temperature);
    case LogQuantity::Pressure: return Units::decimals(units.pressure);
    case LogQuantity::RainRate:
    case LogQuantity::Rain: return Units::decimals(units.rain);
    case LogQuantity::WindSpeed: return Units::decimals(units.wind);
    case LogQuantity::Humidity:
    case LogQuantity::Direction: break;
    }
    return stationDecimals;
}

int shownDecimals(LogColumn column, const DisplaySettings& units)
{
    return shownDecimals(logQuantity(column), logColumnHasTenths(column) ? 1 : 0, units);
}

QString shownNumber(LogQuantity quantity, double value, int stationDecimals, const DisplaySettings& units,
                    const RegionalFormats& regional)
{
    if (std::isnan(value))
        return QString();
    // The station's units as the program has always written them, "-0,0"
    // included; converted values round half away from zero.
    if (inStationUnit(quantity, units))
        return regional.withDecimalSeparator(QString::number(value, 'f', stationDecimals));
    return Units::number(shownValue(quantity, value, units), shownDecimals(quantity, stationDecimals, units),
                         regional.decimalSeparator);
}

QString shownValueText(LogColumn column, float value, const DisplaySettings& units, const RegionalFormats& regional)
{
    if (inStationUnit(logQuantity(column), units))
        return logValueText(column, value, regional);
    if (isMissing(value))
        return QString();
    return shownNumber(logQuantity(column), double(value), logColumnHasTenths(column) ? 1 : 0, units, regional);
}

