/*
 * Checks the display units in two parts. The first calls the conversions, the number format, the
 * ini values and the language choice directly. The second sends whole display settings through the
 * text of an ini file and back, using readDisplay and writeDisplay, and also looks at the bytes
 * written. The defaults matter in both parts, since an unknown value must fall back to them.
 */
#include "config/display_units.h"
#include "tests/config/settings_text.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// The tolerance follows the expected number: tight where that is exact, as at -40, where both
// scales meet, and wider where it is itself rounded, as 29.9213 is.
TEST(DisplayUnits, ConversionsAgreeWithKnownPairs)
{
    const struct {
        const char* what;
        double got;
        double expected;
        double tolerance;
    } cases[] = {
        {"0 °C", Units::fahrenheit(0), 32, 1e-9},
        {"100 °C", Units::fahrenheit(100), 212, 1e-9},
        {"-40 °C", Units::fahrenheit(-40), -40, 1e-9},
        {"37 °C", Units::fahrenheit(37), 98.6, 1e-9},
        {"1013.25 hPa in inHg", Units::inchesOfMercury(1013.25), 29.9213, 1e-4},
        {"1013.25 hPa in mmHg", Units::millimetresOfMercury(1013.25), 760.0, 1e-3},
        {"10 m/s in km/h", Units::kilometresPerHour(10), 36, 1e-9},
        {"1 m/s in mph", Units::milesPerHour(1), 2.236936, 1e-6},
        {"44.704 m/s in mph", Units::milesPerHour(44.704), 100, 1e-9},
        {"1852 m/h in kn", Units::knots(1852.0 / 3600.0), 1, 1e-9},
        {"25.4 mm in in", Units::inches(25.4), 1, 1e-12},
        {"back from 212 °F", Units::celsiusFrom(212, TemperatureUnit::Fahrenheit), 100, 1e-9},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.got, c.expected, c.tolerance) << c.what;
}

// Values on both sides of a limit fix where the force steps up: 13.8 is still 6 and 13.9 is 7. The
// pair 0.249 and 0.251 places the first step between them, finer than one decimal shows. Above
// 32.7 the force stays at 12.
TEST(DisplayUnits, BeaufortBandsEndAtTheTablesLimits)
{
    const struct {
        double speed;
        int force;
    } cases[] = {{0, 0},    {0.2, 0},  {0.3, 1},   {1.5, 1},   {1.6, 2},   {3.4, 3},   {5.5, 4},  {8.0, 5},
                 {10.8, 6}, {13.8, 6}, {13.9, 7},  {17.2, 8},  {20.8, 9},  {24.5, 10}, {28.5, 11}, {32.6, 11},
                 {32.7, 12}, {60, 12}, {0.249, 0}, {0.251, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(Units::beaufort(c.speed), c.force) << c.speed;
}

// 2.675 has no exact binary form and is stored slightly below that value, yet must give 2,68, so
// plain rounding of the stored number is not enough. -0.4 rounds to zero and must lose its sign,
// while -0.5 goes away from zero to -1.
TEST(DisplayUnits, NumbersRoundHalfAwayFromZeroWithoutMinusZero)
{
    const struct {
        double value;
        int decimals;
        const char* expected;
    } cases[] = {{70.7, 0, "71"},   {70.5, 0, "71"},     {-0.4, 0, "0"},        {-0.5, 0, "-1"},
                 {29.9213, 2, "29,92"}, {2.675, 2, "2,68"}, {-17.25, 1, "-17,3"}, {0.0, 2, "0,00"},
                 {759.95, 1, "760,0"}};
    for (const auto& c : cases)
        EXPECT_EQ(Units::number(c.value, c.decimals, QLatin1Char(',')), QString::fromUtf8(c.expected))
            << c.value << " " << c.decimals;
    EXPECT_EQ(Units::number(29.9213, 2, QLatin1Char('.')), "29.92");
}

// For the language, empty and unknown are different cases: an empty value means the desktop's
// language, an unknown one such as fr means German.
TEST(DisplayUnits, IniValuesReadBackAndUnknownOnesAreTheDefault)
{
    EXPECT_EQ(languageFromIni("en"), Language::English);
    EXPECT_EQ(languageFromIni(""), Language::Desktop);
    EXPECT_EQ(languageFromIni("fr"), Language::German);
    EXPECT_EQ(temperatureUnitFromIni("F"), TemperatureUnit::Fahrenheit);
    EXPECT_EQ(temperatureUnitFromIni("K"), TemperatureUnit::Celsius);
    EXPECT_EQ(temperatureUnitFromIni("f"), TemperatureUnit::Celsius);  // values are exact
    EXPECT_EQ(pressureUnitFromIni("mmHg"), PressureUnit::MillimetresOfMercury);
    EXPECT_EQ(pressureUnitFromIni("mb"), PressureUnit::Hectopascal);
    EXPECT_EQ(windUnitFromIni("bft"), WindUnit::Beaufort);
    EXPECT_EQ(windUnitFromIni("knots"), WindUnit::MetresPerSecond);
    EXPECT_EQ(rainUnitFromIni("in"), RainUnit::Inches);
    // Writing a unit and reading it back must give the same unit; two units sharing one ini value
    // would fail here.
    for (auto u : {WindUnit::MetresPerSecond, WindUnit::KilometresPerHour, WindUnit::MilesPerHour, WindUnit::Knots,
                   WindUnit::Beaufort})
        EXPECT_EQ(windUnitFromIni(iniValue(u)), u);
    for (auto u : {PressureUnit::Hectopascal, PressureUnit::InchesOfMercury, PressureUnit::MillimetresOfMercury})
        EXPECT_EQ(pressureUnitFromIni(iniValue(u)), u);
}

// The first entry that is German or English decides, and others are passed over: fr-FR before
// de-DE still gives de. With neither in the list, or an empty list, the result is en.
TEST(DisplayUnits, TheDesktopsLanguageIsGermanOnlyWhenItComesFirst)
{
    const struct {
        QStringList desktop;
        const char* code;
    } cases[] = {{{"de-DE", "en-US"}, "de"}, {{"de_AT"}, "de"},     {{"en-US", "de-DE"}, "en"},
                 {{"fr-FR", "de-DE"}, "de"}, {{"fr-FR", "it"}, "en"}, {{}, "en"}};
    for (const auto& c : cases)
        EXPECT_EQ(languageCode(Language::Desktop, c.desktop), c.code) << c.desktop.join(',').toStdString();
    // A language chosen outright wins over the desktop's list.
    EXPECT_EQ(languageCode(Language::German, {"en-US"}), "de");
    EXPECT_EQ(languageCode(Language::English, {"de-DE"}), "en");
}

}  // namespace

// The five keys in "Alles" of wolke.ini.
namespace {

DisplaySettings readDisplay(const QByteArray& text) { return settingsFromText(text).Display; }

// Replaces the display settings as a whole, so a field left out of d is written with its default,
// not with the value found in old.
QByteArray writeDisplay(const QByteArray& old, const DisplaySettings& d)
{
    return textWrittenOver(old, [&](Settings& s) { s.Display = d; });
}

TEST(DisplaySettingsFile, KeysAndValuesAsWrittenReadBack)
{
    const DisplaySettings us{Language::English, TemperatureUnit::Fahrenheit, PressureUnit::InchesOfMercury,
                             WindUnit::MilesPerHour, RainUnit::Inches};
    const QByteArray text = writeDisplay("[Alles]\r\nComport=COM1\r\n", us);
    // The line end belongs to the searched text, so a value with something extra behind it does
    // not match.
    for (const char* line : {"Sprache=en\r\n", "TempEinheit=F\r\n", "DruckEinheit=inHg\r\n", "WindEinheit=mph\r\n",
                             "RegenEinheit=in\r\n"})
        EXPECT_TRUE(text.contains(line)) << line << "\n" << text.toStdString();
    EXPECT_EQ(readDisplay(text), us);

    // The desktop's language is an empty value, kept as such.
    const QByteArray desktop = writeDisplay(text, DisplaySettings{Language::Desktop});
    EXPECT_TRUE(desktop.contains("Sprache=\r\n")) << desktop.toStdString();
    EXPECT_EQ(readDisplay(desktop).language, Language::Desktop);
}

// A missing Sprache key gives the default, German, whereas an empty one would give the desktop's
// language; the reader has to tell the two apart. An empty WindEinheit has no such meaning and
// counts as unknown.
TEST(DisplaySettingsFile, MissingOrUnknownValuesAreTheDefaults)
{
    EXPECT_EQ(readDisplay("[Alles]\r\nComport=COM1\r\n"), DisplaySettings{});
    EXPECT_EQ(readDisplay("[Alles]\r\nSprache=fr\r\nTempEinheit=K\r\nDruckEinheit=atm\r\nWindEinheit=\r\n"
                          "RegenEinheit=cm\r\n"),
              DisplaySettings{});
}

TEST(DisplaySettingsFile, AFileThatNeverHadTheKeysKeepsItsBytesWithTheDefaults)
{
    const QByteArray untouched = textWrittenOver("[Alles]\r\nComport=COM1\r\n", [](Settings&) {});
    EXPECT_FALSE(untouched.contains("Sprache")) << untouched.toStdString();

    // Once there, they stay, also when set back to the defaults.
    const QByteArray chosen = writeDisplay("[Alles]\r\n", DisplaySettings{Language::English});
    // The first write changed the language alone, yet after this one the wind unit is expected in
    // the file too, with its default ms.
    const QByteArray back = writeDisplay(chosen, DisplaySettings{});
    EXPECT_TRUE(back.contains("Sprache=de\r\n")) << back.toStdString();
    EXPECT_TRUE(back.contains("WindEinheit=ms\r\n"));
}

}  // namespace
