/*
 * Checks the texts, bar lengths, scale marks and picture names by which station readings are
 * shown. The first tests call the small formatting functions directly, with values at the edges of
 * rounding, sign and date rules. The later ones run whole readings through refreshSteps, which
 * gives an ordered list of steps, and look at the texts, the bars or the order found there.
 * Expected strings are UTF-8 literals, so those with umlauts or degree signs go through
 * QString::fromUtf8 before they are compared.
 */
#include "reports/display_texts.h"

#include "tests/support/typical_day.h"

#include <gtest/gtest.h>

#include <map>

using namespace DisplayTexts;

namespace {

// The two formats differ in the decimal separator, comma here and point below, so a separator
// fixed in the formatting code would fail against one of them.
const RegionalFormats German = RegionalFormats::german();
const RegionalFormats English = RegionalFormats::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates));

// The values are whole numbers of tenths: 215 stands for 21.5. The decimal is dropped when it is
// zero, so 210 gives "21" and not "21,0", while 5 keeps its leading zero as "0,5". 65535 is the
// largest 16-bit value and must come out whole as 6553,5.
TEST(NumberForms, TenthsAreShortestWithTheRegionalSeparator)
{
    const struct {
        unsigned value;
        const char* german;
        const char* english;
    } cases[] = {
        {215, "21,5", "21.5"}, {210, "21", "21"}, {5, "0,5", "0.5"},   {0, "0", "0"},
        {10132, "1013,2", "1013.2"}, {65535, "6553,5", "6553.5"}, {100, "10", "10"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tenths(c.value, German), QString::fromUtf8(c.german)) << c.value;
        EXPECT_EQ(tenths(c.value, English), QString::fromUtf8(c.english)) << c.value;
    }
}

// The sign comes as a flag beside the magnitude, true for plus. A signed integer could not tell +0
// from -0, yet both are expected here. wholeNumber takes an ordinary signed int and puts no plus
// before zero.
TEST(NumberForms, SignedTenthsKeepTheSignOfZero)
{
    EXPECT_EQ(signedTenths(0, true, German), "+0");
    EXPECT_EQ(signedTenths(0, false, German), "-0");
    EXPECT_EQ(signedTenths(5, false, German), "-0,5");
    EXPECT_EQ(signedTenths(215, true, German), "+21,5");
    EXPECT_EQ(signedTenths(123, false, German), "-12,3");
    EXPECT_EQ(wholeNumber(-12), "-12");
    EXPECT_EQ(wholeNumber(0), "0");
}

// A stamp that is absent or impossible gives no value instead of an empty string, so the caller
// can tell "leave the field alone" from "show nothing". The bad cases each break one limit: the
// day of the month, month 13, hour 24, minute 60, second 60, or a day or month of 0.
TEST(StampText, ShownOnlyForPresentValidStamps)
{
    const struct {
        // stampAt takes day, month, hour, minute and, if given, second; the 2001 in the expected
        // texts is not among the arguments.
        StationTimestamp stamp;
        const char* expected;  // nullptr: field keeps its text
    } cases[] = {
        {stampAt(6, 6, 12, 30), "12:30:00  06.06.2001"},
        {stampAt(31, 12, 23, 59, 59), "23:59:59  31.12.2001"},
        {stampAt(28, 2, 0, 0), "00:00:00  28.02.2001"},
        {stampAt(29, 2, 12, 0), nullptr},  // 2001 has no 29 February
        {stampAt(31, 4, 12, 0), nullptr},
        {stampAt(1, 13, 12, 0), nullptr},
        {stampAt(1, 1, 24, 0), nullptr},
        {stampAt(1, 1, 12, 60), nullptr},
        {stampAt(1, 1, 12, 0, 60), nullptr},
        {stampAt(0, 6, 12, 30), nullptr},  // absent: day 0
        {stampAt(6, 0, 12, 30), nullptr},  // absent: month 0
    };
    for (const auto& c : cases) {
        const auto text = stampText(c.stamp, German);
        // A null expectation must not reach fromUtf8, which would turn it into an empty string and
        // hide the difference between no text and an empty one.
        if (c.expected)
            EXPECT_EQ(text, QString::fromUtf8(c.expected));
        else
            EXPECT_FALSE(text.has_value()) << text.value_or(QString()).toStdString();
    }
}

// The unit is appended exactly as passed, so a space before it has to be part of the unit:
// "inches/h" gives "2inches/h", " mb" gives "3 mb". The WindChillAlarmUnit and WindAlarmUnit
// constants bring their own space. An alarm that is off shows n/a and drops its value.
TEST(AlarmTexts, UnitRules)
{
    EXPECT_EQ(alarmText(true, 2, "inches/h"), "Alarm bei 2inches/h");
    EXPECT_EQ(alarmText(true, 3, " mb"), "Alarm bei 3 mb");
    EXPECT_EQ(alarmText(true, 80, "%"), "Alarm bei 80%");
    EXPECT_EQ(alarmText(true, -10, WindChillAlarmUnit), "Alarm bei -10 °C");
    EXPECT_EQ(alarmText(true, 15, WindAlarmUnit), "Alarm bei 15 m/s");
    EXPECT_EQ(alarmText(false, 80, "%"), "Alarm: n/a");

    // The time is set before the alarm is switched on, to show that the flag alone decides between
    // n/a and a time. Hour and minute are not padded, so five past seven reads "7:5".
    StationReadings r;
    r.TimeAlarmHour = 7;
    r.TimeAlarmMinute = 5;
    EXPECT_EQ(alarmClockText(r), "Alarm: n/a");
    r.TimeAlarmOn = true;
    EXPECT_EQ(alarmClockText(r), "Alarm um 7:5");
}

// Both bars turn tenths into whole units, but by different rules. Temperature cuts toward zero on
// either side: 79 tenths below zero gives -7, not -8. Wind rounds, and an exact half goes to the
// even neighbour: 25 is 2.5 and gives 2, 35 is 3.5 and gives 4.
TEST(Bars, TemperatureTruncatesWindRoundsHalfToEven)
{
    EXPECT_EQ(temperatureBar(79, false), -7);
    EXPECT_EQ(temperatureBar(256, true), 25);
    EXPECT_EQ(temperatureBar(30, false), -3);
    EXPECT_EQ(temperatureBar(5, false), 0);
    // 15 and 25 both give 2, which neither always rounding halves up nor always rounding them down
    // would do. 999 gives 100, so windBar itself does not stop at the 60 that tops the wind scale.
    const struct {
        unsigned speed;
        int bar;
    } wind[] = {{25, 2}, {35, 4}, {26, 3}, {24, 2}, {15, 2}, {5, 0}, {0, 0}, {999, 100}};
    for (const auto& w : wind)
        EXPECT_EQ(windBar(w.speed), w.bar) << w.speed;
    // The arguments are value, lower limit, upper limit. The cases cover a value below, above and
    // inside the range, also with a negative lower limit.
    EXPECT_EQ(clampToRange(-3, 0, 50), 0);
    EXPECT_EQ(clampToRange(-45, -40, 60), -40);
    EXPECT_EQ(clampToRange(100, 0, 60), 60);
    EXPECT_EQ(clampToRange(17, 0, 60), 17);
}

// Collects the text steps by field; if a field comes twice, the later step wins, as it would on
// the panel. Bars, the wind rose and the trend are skipped. Reading a field with [] that had no
// text step also gives an empty optional, so "no value" in the tests below covers both cases.
std::map<ShownField, std::optional<QString>> textsOf(const std::vector<Step>& steps)
{
    std::map<ShownField, std::optional<QString>> texts;
    for (const Step& s : steps)
        if (s.kind == Step::Text)
            texts[s.field] = s.text;
    return texts;
}

// Time and date are settled separately. Without a station stamp both come from the computer's
// clock, passed in as a fixed value so the result does not depend on when the test runs. A stamp
// that is present but wrong does not fall back to the computer: the part concerned is left without
// a text.
TEST(HeaderClock, StationClockOrComputerClock)
{
    const QDateTime now(QDate(2026, 3, 5), QTime(14, 30, 15));
    StationReadings r;
    auto texts = textsOf(refreshSteps(r, German, now));
    EXPECT_EQ(texts[ShownField::Time], QString("14:30:15"));
    EXPECT_EQ(texts[ShownField::Date], QString("05.03.2026"));

    r.Clock = stampAt(6, 6, 12, 30);
    texts = textsOf(refreshSteps(r, German, now));
    EXPECT_EQ(texts[ShownField::Time], QString("12:30:00"));
    EXPECT_EQ(texts[ShownField::Date], QString("06.06.2001"));

    r.Clock = stampAt(29, 2, 12, 30);  // valid time, no such date
    texts = textsOf(refreshSteps(r, German, now));
    EXPECT_EQ(texts[ShownField::Time], QString("12:30:00"));
    EXPECT_FALSE(texts[ShownField::Date].has_value());

    r.Clock = stampAt(6, 6, 25, 30);  // invalid time: both stay
    texts = textsOf(refreshSteps(r, German, now));
    EXPECT_FALSE(texts[ShownField::Time].has_value());
    EXPECT_FALSE(texts[ShownField::Date].has_value());
}

TEST(RefreshSteps, FollowThePanelOrder)
{
    // The order matters where fields share a state: the trend field and the
    // picture, and the wind rose right after the current wind value.
    using F = ShownField;
    // Step holds more than the order needs, so this keeps just the kind and whichever of field or
    // bar applies. The other member gets a fixed filler, Time or IndoorHumidity, on both sides, or
    // the defaulted comparison would look at members that mean nothing for that kind.
    struct Seen {
        Step::Kind kind;
        ShownField field;
        ShownBar bar;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> order;
    for (const Step& s : refreshSteps(typicalDay(), German, QDateTime()))
        order.push_back({s.kind, s.kind == Step::Bar || s.kind == Step::WindRose ? F::Time : s.field,
                         s.kind == Step::Bar ? s.bar : ShownBar::IndoorHumidity});
    // The trend field is the one field with a step kind of its own; choosing the kind here lets
    // the list below name it like the others.
    auto t = [](ShownField f) { return Seen{f == F::PressureTrend ? Step::Trend : Step::Text, f, ShownBar::IndoorHumidity}; };
    auto b = [](ShownBar bar) { return Seen{Step::Bar, F::Time, bar}; };
    const Seen rose{Step::WindRose, F::Time, ShownBar::IndoorHumidity};
    const std::vector<Seen> expected = {
        t(F::Time), t(F::Date), t(F::AlarmClock),
        t(F::IndoorHumidity), b(ShownBar::IndoorHumidity), t(F::IndoorHumidityHi), t(F::IndoorHumidityHiTime),
        t(F::IndoorHumidityLo), t(F::IndoorHumidityLoTime), t(F::IndoorHumidityAlarmHi), t(F::IndoorHumidityAlarmLo),
        t(F::OutdoorHumidity), b(ShownBar::OutdoorHumidity), t(F::OutdoorHumidityHi), t(F::OutdoorHumidityHiTime),
        t(F::OutdoorHumidityLo), t(F::OutdoorHumidityLoTime), t(F::OutdoorHumidityAlarmHi), t(F::OutdoorHumidityAlarmLo),
        t(F::IndoorTemp), b(ShownBar::IndoorTemp), t(F::IndoorTempHi), t(F::IndoorTempHiTime), t(F::IndoorTempLo),
        t(F::IndoorTempLoTime), t(F::IndoorTempAlarmHi), t(F::IndoorTempAlarmLo),
        t(F::OutdoorTemp), b(ShownBar::OutdoorTemp), t(F::OutdoorTempHi), t(F::OutdoorTempHiTime), t(F::OutdoorTempLo),
        t(F::OutdoorTempLoTime), t(F::OutdoorTempAlarmHi), t(F::OutdoorTempAlarmLo),
        t(F::PressureLocal), t(F::PressureSeaLevel), t(F::PressureTrend), t(F::Forecast), t(F::PressureAlarm),
        t(F::IndoorDewPoint), t(F::IndoorDewPointHi), t(F::IndoorDewPointHiTime), t(F::IndoorDewPointLo),
        t(F::IndoorDewPointLoTime), t(F::IndoorDewPointAlarm),
        t(F::OutdoorDewPoint), t(F::OutdoorDewPointHi), t(F::OutdoorDewPointHiTime), t(F::OutdoorDewPointLo),
        t(F::OutdoorDewPointLoTime), t(F::OutdoorDewPointAlarm),
        t(F::RainRate), t(F::RainYesterday), t(F::RainTotal), t(F::RainTotalSince), t(F::RainAlarm),
        b(ShownBar::Wind), t(F::Wind), rose, t(F::WindAverage), t(F::WindGust), t(F::WindMaxLastFiveMinutes),
        t(F::WindGustTime), t(F::WindAlarm),
        t(F::WindChill), t(F::WindChillLo), t(F::WindChillLoTime), t(F::WindChillAlarm)};
    // Compares the whole sequence, so a step that is missing, added or moved fails. A new field
    // has to be entered above at its place on the panel. The wind bar is the one that comes before
    // its text; the other bars follow theirs.
    EXPECT_EQ(order, expected);
}

// The known codes are the single bits 1, 2 and 4. Zero and the combinations of bits, such as 3 or
// 7, give an empty name and no default picture.
TEST(TrendPictureFiles, FollowTheThreeCodes)
{
    EXPECT_EQ(trendPictureFile(1), "image3.bmp");
    EXPECT_EQ(trendPictureFile(2), "image1.bmp");
    EXPECT_EQ(trendPictureFile(4), "image2.bmp");
    for (uint8_t code : {0, 3, 5, 6, 7})
        EXPECT_TRUE(trendPictureFile(code).isEmpty()) << int(code);
}

}  // namespace

// The texts in the units a reader chooses; the station's own units are the
// texts above.
TEST(DisplayTextsInUnits, EachFieldShowsTheChosenUnit)
{
    // Starts from the typical day and switches on the alarms whose units are to be seen, since an
    // alarm that is off would show n/a whatever the unit.
    StationReadings r = typicalDay();
    r.OutdoorTempLo = 3;  // -0,3 °C is 31,5 °F: no minus before a positive °F
    r.OutdoorTempLoPositive = false;
    r.WindAlarmOn = true;
    r.WindAlarm = 15;
    r.PressureAlarmOn = true;
    r.PressureAlarm = 3;
    r.OutdoorDewPointAlarmOn = true;
    r.OutdoorDewPointAlarm = 5;
    r.WindChillAlarmOn = true;
    r.WindChillAlarm = -10;
    r.IndoorTempAlarmHiOn = true;
    // This value is already in °F and the rain alarm below is in inches, so the expected texts
    // show 80 and 2 unchanged. Converting them like the other readings would give wrong limits.
    r.IndoorTempAlarmHi = 80;
    r.RainAlarmOn = true;
    r.RainAlarm = 2;

    // The language here is English, yet the expected words stay German and the comma comes from
    // the German formats passed to refreshSteps: these settings change the units alone in these
    // texts.
    const DisplaySettings us{Language::English, TemperatureUnit::Fahrenheit, PressureUnit::InchesOfMercury,
                             WindUnit::MilesPerHour, RainUnit::Inches};
    const DisplaySettings metric{Language::German, TemperatureUnit::Celsius, PressureUnit::MillimetresOfMercury,
                                 WindUnit::KilometresPerHour, RainUnit::Millimetres};
    const DisplaySettings sailor{Language::German, TemperatureUnit::Celsius, PressureUnit::Hectopascal,
                                 WindUnit::Knots, RainUnit::Millimetres};
    const DisplaySettings beaufort{Language::German, TemperatureUnit::Celsius, PressureUnit::Hectopascal,
                                   WindUnit::Beaufort, RainUnit::Millimetres};
    using F = ShownField;
    const struct {
        // Must stay a reference: the check below uses the address of this member to find the
        // texts, and a copy would have an address of its own that matches no entry.
        const DisplaySettings& units;
        ShownField field;
        // Readings take the full conversion, differences take the factor alone. The dew point of
        // 12 °C becomes 12 * 1.8 + 32 = 53.6, shown as 54, but the alarm spread of 5 K becomes 5 *
        // 1.8 = 9, without the 32.
        const char* expected;
    } cases[] = {
        {us, F::IndoorTemp, "Aktuell +71 °F"},                  // 21,5 °C
        {us, F::IndoorTempHi, "Hi +74°F"},                        // 23,6 °C
        {us, F::OutdoorTemp, "Aktuell +62°F"},                   // 16,8 °C
        {us, F::OutdoorTempLo, "Lo +31 °F"},                       // -0,3 °C
        {us, F::IndoorTempAlarmHi, "Alarm bei 80°F"},                  // the station's own °F
        {us, F::PressureLocal, "Local: 29,77 inHg"},               // 1008 mb
        {us, F::PressureSeaLevel, "Sealevel: 29,92 inHg"},            // 1013,2 mb
        {us, F::PressureAlarm, "Alarm bei 0,09 inHg"},             // a change of 3 mb
        {us, F::IndoorDewPoint, "Aktuell 54°F"},                    // dew point 12 °C
        {us, F::OutdoorDewPointAlarm, "Alarm bei 9°F"},                   // a spread of 5 K
        {us, F::RainRate, "Rate: 0,08 in/h"},                 // 2 mm/h
        {us, F::RainTotal, "Total: 13,58 in"},                 // 345 mm
        {us, F::RainAlarm, "Alarm bei 2inches/h"},             // as the station reports it
        {us, F::Wind, "Aktuell: 10 mph - 225°"},          // 4,6 m/s
        {us, F::WindGust, "Böe: 29 mph - 250°"},              // 12,8 m/s
        {us, F::WindMaxLastFiveMinutes, "Max seit 5min: 14 mph"},           // 6,1 m/s
        {us, F::WindAlarm, "Alarm bei 34 mph"},                // 15 m/s
        {us, F::WindChill, "Aktuell: 61°F"},                   // wind chill 16 °C
        {us, F::WindChillAlarm, "Alarm bei 14 °F"},                 // -10 °C
        {metric, F::PressureLocal, "Local: 756,1 mmHg"},
        {metric, F::Wind, "Aktuell: 17 km/h - 225°"},
        {metric, F::IndoorTemp, "Aktuell +21,5 °C"},
        {metric, F::RainTotal, "Total: 345 mm"},
        {sailor, F::WindGust, "Böe: 25 kn - 250°"},
        {sailor, F::PressureLocal, "Local: 1008 mb"},
        {beaufort, F::Wind, "Aktuell: 3 Bft - 225°"},
        {beaufort, F::WindGust, "Böe: 6 Bft - 250°"},
    };
    // Keyed by the address of the settings, so each set of units runs refreshSteps once and its
    // cases share the result. Settings used in a case must also stand in the loop below, or the
    // lookup finds an empty map.
    std::map<const DisplaySettings*, std::map<ShownField, std::optional<QString>>> texts;
    for (const auto* units : {&us, &metric, &sailor, &beaufort})
        texts[units] = textsOf(refreshSteps(r, German, QDateTime(), *units));
    for (const auto& c : cases)
        EXPECT_EQ(texts[&c.units][c.field], QString::fromUtf8(c.expected)) << int(c.field);
}

TEST(DisplayTextsInUnits, TheStationsUnitsGiveTheTextsAndBarsAsEver)
{
    // Bars stay in the station's units whatever is shown; only the marks
    // beside them name the chosen unit.
    const DisplaySettings us{Language::English, TemperatureUnit::Fahrenheit, PressureUnit::InchesOfMercury,
                             WindUnit::MilesPerHour, RainUnit::Inches};
    // Collected in step order, so the comparison covers the number of bars and their sequence as
    // well as their values.
    std::vector<int> stationBars, usBars;
    for (const Step& s : refreshSteps(typicalDay(), German, QDateTime()))
        if (s.kind == Step::Bar)
            stationBars.push_back(s.value);
    for (const Step& s : refreshSteps(typicalDay(), German, QDateTime(), us))
        if (s.kind == Step::Bar)
            usBars.push_back(s.value);
    EXPECT_EQ(stationBars, usBars);

    const struct {
        ShownBar bar;
        // Held by value, unlike in the test above, because the entries are built in place; {}
        // means the station's own units.
        DisplaySettings units;
        // From the top mark to the bottom one. They are the station's marks converted: 60, 0 and
        // -40 °C become 140, 32 and -40 °F, and 60 and 30 m/s become 134 and 67 mph. In Beaufort
        // the same wind marks give 12 and 11, as that scale is not linear.
        std::array<const char*, 3> marks;
    } scales[] = {
        {ShownBar::OutdoorTemp, {}, {"60-", "0-", "-40-"}},
        {ShownBar::IndoorTemp, {}, {"50-", "25-", "0-"}},
        {ShownBar::Wind, {}, {"60-", "30-", "0-"}},
        {ShownBar::IndoorHumidity, us, {"100-", "50-", "0-"}},
        {ShownBar::OutdoorTemp, us, {"140-", "32-", "-40-"}},
        {ShownBar::IndoorTemp, us, {"122-", "77-", "32-"}},
        {ShownBar::Wind, us, {"134-", "67-", "0-"}},
        {ShownBar::Wind, {Language::German, TemperatureUnit::Celsius, PressureUnit::Hectopascal, WindUnit::Beaufort, RainUnit::Millimetres},
         {"12-", "11-", "0-"}},
    };
    for (const auto& s : scales) {
        const auto marks = barScale(s.bar, s.units);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(marks[size_t(i)], QString::fromUtf8(s.marks[size_t(i)])) << int(s.bar) << " " << i;
    }
}
