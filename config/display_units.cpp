/*
 * Maps the language and unit choices to and from their words in the ini file, and converts, labels
 * and rounds readings for display. Inputs come in °C, hPa, m/s and mm; the chosen enum value picks
 * the conversion, the symbol and the number of decimals, and number() turns a value into text.
 * Nothing here keeps state, so the functions can be called in any order.
 */
#include "config/display_units.h"

#include <QStringList>
#include <array>
#include <cmath>

namespace {

// A name's index in the list becomes the enum's numeric value: "kmh" stands at index 1 and gives
// WindUnit::KilometresPerHour. The value is trimmed but compared with its case, so "KMH" matches
// nothing and falls back to the first member.
template <typename Enum, size_t N>
Enum fromIni(const QString& value, const std::array<const char*, N>& names)
{
    for (size_t i = 0; i < N; ++i)
        if (value.trimmed() == QLatin1String(names[i]))
            return Enum(i);
    return Enum(0);
}

// Each list must keep the order of its enum's members, because both directions go by index.
// Swapping two entries in one place only would make stored settings read as a different unit.
constexpr std::array<const char*, 3> LanguageNames{"de", "en", ""};
constexpr std::array<const char*, 2> TemperatureNames{"C", "F"};
constexpr std::array<const char*, 3> PressureNames{"hPa", "inHg", "mmHg"};
constexpr std::array<const char*, 5> WindNames{"ms", "kmh", "mph", "kn", "bft"};
constexpr std::array<const char*, 2> RainNames{"mm", "in"};

}  // namespace

QString iniValue(Language v) { return QLatin1String(LanguageNames[size_t(v)]); }
QString iniValue(TemperatureUnit v) { return QLatin1String(TemperatureNames[size_t(v)]); }
QString iniValue(PressureUnit v) { return QLatin1String(PressureNames[size_t(v)]); }
QString iniValue(WindUnit v) { return QLatin1String(WindNames[size_t(v)]); }
QString iniValue(RainUnit v) { return QLatin1String(RainNames[size_t(v)]); }

Language languageFromIni(const QString& v)
{
    // Only a key that is there and empty means the desktop's language; the
    // caller reads a missing key as "de".
    return fromIni<Language>(v, LanguageNames);
}
TemperatureUnit temperatureUnitFromIni(const QString& v) { return fromIni<TemperatureUnit>(v, TemperatureNames); }
PressureUnit pressureUnitFromIni(const QString& v) { return fromIni<PressureUnit>(v, PressureNames); }
WindUnit windUnitFromIni(const QString& v) { return fromIni<WindUnit>(v, WindNames); }
RainUnit rainUnitFromIni(const QString& v) { return fromIni<RainUnit>(v, RainNames); }

QString languageCode(Language language, const QStringList& uiLanguages)
{
    switch (language) {
    case Language::German: return QStringLiteral("de");
    case Language::English: return QStringLiteral("en");
    case Language::Desktop: break;
    }
    // The first entry that is German or English decides and other languages are passed over:
    // "fr-FR", "de_AT", "en-US" gives "de". Both separators are cut, so "de-DE" and "de_AT" each
    // reduce to "de".
    for (const QString& name : uiLanguages) {
        const QString code = name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        if (code == QLatin1String("de") || code == QLatin1String("en"))
            return code;
    }
    return QStringLiteral("en");
}

namespace Units {

double fahrenheit(double celsius) { return celsius * 9.0 / 5.0 + 32.0; }
double inchesOfMercury(double hectopascal) { return hectopascal / 33.8638866667; }
double millimetresOfMercury(double hectopascal) { return hectopascal / 1.33322387415; }
double kilometresPerHour(double metresPerSecond) { return metresPerSecond * 3.6; }
double milesPerHour(double metresPerSecond) { return metresPerSecond / 0.44704; }
// Multiplies before dividing: 10 m/s gives 36000 / 1852, about 19.4 knots.
double knots(double metresPerSecond) { return metresPerSecond * 3600.0 / 1852.0; }
double inches(double millimetres) { return millimetres / 25.4; }

int beaufort(double metresPerSecond)
{
    // Upper limits of force 0–11 in m/s, as the WMO table rounds them.
    static constexpr double Limits[] = {0.2, 1.5, 3.3, 5.4, 7.9, 10.7, 13.8, 17.1, 20.7, 24.4, 28.4, 32.6};
    // The limits have one decimal, so the speed is rounded to one as well; otherwise a value
    // between two bands would land one force too high. 3.34 becomes 3.3 and is force 2, while 3.36
    // becomes 3.4 and is force 3. The sign is dropped.
    const double speed = std::round(std::abs(metresPerSecond) * 10.0) / 10.0;
    int force = 0;
    // The limits must stay ascending, since the first one not exceeded gives the force as its
    // index. A speed above 32.6 passes them all and is force 12.
    for (double limit : Limits) {
        if (speed <= limit)
            return force;
        ++force;
    }
    return 12;
}

double temperature(double celsius, TemperatureUnit unit)
{
    return unit == TemperatureUnit::Fahrenheit ? fahrenheit(celsius) : celsius;
}

double pressure(double hectopascal, PressureUnit unit)
{
    switch (unit) {
    case PressureUnit::InchesOfMercury: return inchesOfMercury(hectopascal);
    case PressureUnit::MillimetresOfMercury: return millimetresOfMercury(hectopascal);
    case PressureUnit::Hectopascal: break;
    }
    return hectopascal;
}

// Beaufort comes back as a whole number in a double; the other units keep their fraction until
// number() rounds it.
double windSpeed(double metresPerSecond, WindUnit unit)
{
    switch (unit) {
    case WindUnit::KilometresPerHour: return kilometresPerHour(metresPerSecond);
    case WindUnit::MilesPerHour: return milesPerHour(metresPerSecond);
    case WindUnit::Knots: return knots(metresPerSecond);
    case WindUnit::Beaufort: return beaufort(metresPerSecond);
    case WindUnit::MetresPerSecond: break;
    }
    return metresPerSecond;
}

double rain(double millimetres, RainUnit unit) { return unit == RainUnit::Inches ? inches(millimetres) : millimetres; }

// The inverse of temperature(): 50 °F gives 18 * 5 / 9 = 10 °C.
double celsiusFrom(double value, TemperatureUnit unit)
{
    return unit == TemperatureUnit::Fahrenheit ? (value - 32.0) * 5.0 / 9.0 : value;
}

QString symbol(TemperatureUnit unit)
{
    return unit == TemperatureUnit::Fahrenheit ? QStringLiteral("°F") : QStringLiteral("°C");
}

QString symbol(PressureUnit unit)
{
    switch (unit) {
    case PressureUnit::InchesOfMercury: return QStringLiteral("inHg");
    case PressureUnit::MillimetresOfMercury: return QStringLiteral("mmHg");
    case PressureUnit::Hectopascal: break;
    }
    return QStringLiteral("hPa");
}

QString symbol(WindUnit unit)
{
    switch (unit) {
    case WindUnit::KilometresPerHour: return QStringLiteral("km/h");
    case WindUnit::MilesPerHour: return QStringLiteral("mph");
    case WindUnit::Knots: return QStringLiteral("kn");
    case WindUnit::Beaufort: return QStringLiteral("Bft");
    case WindUnit::MetresPerSecond: break;
    }
    return QStringLiteral("m/s");
}

QString symbol(RainUnit unit) { return unit == RainUnit::Inches ? QStringLiteral("in") : QStringLiteral("mm"); }

int decimals(TemperatureUnit unit) { return unit == TemperatureUnit::Fahrenheit ? 0 : 1; }

// Inches of mercury need the second decimal because one inch spans almost 34 hPa; 1013.25 hPa is
// about 29.92 inHg.
int decimals(PressureUnit unit)
{
    switch (unit) {
    case PressureUnit::InchesOfMercury: return 2;
    case PressureUnit::MillimetresOfMercury: return 1;
    case PressureUnit::Hectopascal: break;
    }
    return 1;
}

int decimals(WindUnit unit) { return unit == WindUnit::MetresPerSecond ? 1 : 0; }

int decimals(RainUnit unit) { return unit == RainUnit::Inches ? 2 : 0; }

// Works on the value scaled to whole units of the last decimal, rounds there and scales back. The
// nudge carries the value's sign, so negative numbers round as the mirror image of positive ones.
QString number(double value, int decimals, QChar separator)
{
    const double scale = std::pow(10.0, decimals);
    // A tiny nudge so that 2.675 (stored as 2.67499...) rounds as written.
    double scaled = std::round(value * scale + (value >= 0 ? 1e-9 : -1e-9));
    // -0.04 with one decimal rounds to negative zero, which compares equal to 0 but would print
    // with its sign.
    if (scaled == 0)
        scaled = 0;  // no "-0"
    QString text = QString::number(scaled / scale, 'f', decimals);
    // QString::number writes a point whatever the locale, so it is swapped here; without decimals
    // there is none to swap.
    if (decimals > 0)
        text.replace(QLatin1Char('.'), separator);
    return text;
}

}  // namespace Units
