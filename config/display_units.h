#pragma once

#include <QChar>
#include <QString>

// The language of the windows and the units the screen shows values in,
// section "Alles" of wolke.ini. Only what the user reads changes: every file
// the program writes keeps its German words and the station's units.

enum class Language { German, English, Desktop };
enum class TemperatureUnit { Celsius, Fahrenheit };
enum class PressureUnit { Hectopascal, InchesOfMercury, MillimetresOfMercury };
enum class WindUnit { MetresPerSecond, KilometresPerHour, MilesPerHour, Knots, Beaufort };
enum class RainUnit { Millimetres, Inches };

struct DisplaySettings {
    Language language = Language::German;                    // "Sprache": de | en | empty
    TemperatureUnit temperature = TemperatureUnit::Celsius;  // "TempEinheit": C | F
    PressureUnit pressure = PressureUnit::Hectopascal;       // "DruckEinheit": hPa | inHg | mmHg
    WindUnit wind = WindUnit::MetresPerSecond;               // "WindEinheit": ms | kmh | mph | kn | bft
    RainUnit rain = RainUnit::Millimetres;                   // "RegenEinheit": mm | in

    bool operator==(const DisplaySettings&) const = default;
};

// The values of the keys in wolke.ini; an unknown value reads as the default.
QString iniValue(Language);
QString iniValue(TemperatureUnit);
QString iniValue(PressureUnit);
QString iniValue(WindUnit);
QString iniValue(RainUnit);
Language languageFromIni(const QString&);
TemperatureUnit temperatureUnitFromIni(const QString&);
PressureUnit pressureUnitFromIni(const QString&);
WindUnit windUnitFromIni(const QString&);
RainUnit rainUnitFromIni(const QString&);

// "de" or "en": the desktop's choice is English unless the desktop's
// languages name German before English. `uiLanguages` as QLocale gives them
// ("de-DE", "en-US", ...).
QString languageCode(Language, const QStringList& uiLanguages);

// The conversions, in one place. Inputs in the station's units: °C, hPa
// (= mb), m/s, mm.
namespace Units {

double fahrenheit(double celsius);
double inchesOfMercury(double hectopascal);
double millimetresOfMercury(double hectopascal);
double kilometresPerHour(double metresPerSecond);
double milesPerHour(double metresPerSecond);
double knots(double metresPerSecond);
// Beaufort number 0–12 by the upper limits of the WMO table (m/s).
int beaufort(double metresPerSecond);
double inches(double millimetres);

// A value in the chosen unit.
double temperature(double celsius, TemperatureUnit);
double pressure(double hectopascal, PressureUnit);
double windSpeed(double metresPerSecond, WindUnit);
double rain(double millimetres, RainUnit);

// And back: a value in the chosen unit in the station's unit (Beaufort as
// the middle of its band), for scales drawn in the station's unit.
double celsiusFrom(double value, TemperatureUnit);

// The unit as written beside a value: "°C", "°F", "hPa", "inHg", "mmHg",
// "m/s", "km/h", "mph", "kn", "Bft", "mm", "in".
QString symbol(TemperatureUnit);
QString symbol(PressureUnit);
QString symbol(WindUnit);
QString symbol(RainUnit);

// Decimals a reader of the unit expects: °F, mph, km/h, kn and Bft whole;
// inHg two; mmHg one; inches two. The station's own units keep what the
// program has always shown and are not asked here.
int decimals(TemperatureUnit);
int decimals(PressureUnit);
int decimals(WindUnit);
int decimals(RainUnit);

// `value` rounded half away from zero to `decimals` places, with `separator`;
// never "-0".
QString number(double value, int decimals, QChar separator);

}  // namespace Units
