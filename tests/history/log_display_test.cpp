#include "history/chart_ticks.h"
#include "history/log_display.h"
#include "station/weather_words.h"
#include "history/log_export.h"
#include "history/log_statistics.h"
#include "tests/history/history_fixture.h"
#include "tests/support/pseudo_translator.h"

#include <limits>

using namespace history_fixture;

namespace {

DisplaySettings imperial()
{
    DisplaySettings units;
    units.temperature = TemperatureUnit::Fahrenheit;
    units.pressure = PressureUnit::InchesOfMercury;
    units.wind = WindUnit::MilesPerHour;
    units.rain = RainUnit::Inches;
    return units;
}

DisplaySettings with(TemperatureUnit t, PressureUnit p, WindUnit w, RainUnit r)
{
    DisplaySettings units;
    units.temperature = t;
    units.pressure = p;
    units.wind = w;
    units.rain = r;
    return units;
}

}  // namespace

TEST(LogDisplay, EveryColumnInEveryUnitHasItsSymbolValueAndDecimals)
{
    using C = LogColumn;
    using T = TemperatureUnit;
    using P = PressureUnit;
    using W = WindUnit;
    using R = RainUnit;
    const DisplaySettings station;
    const DisplaySettings mmHgKnots = with(T::Celsius, P::MillimetresOfMercury, W::Knots, R::Millimetres);
    const DisplaySettings kmh = with(T::Celsius, P::Hectopascal, W::KilometresPerHour, R::Millimetres);
    const DisplaySettings beaufort = with(T::Celsius, P::Hectopascal, W::Beaufort, R::Millimetres);
    const struct {
        LogColumn column;
        DisplaySettings units;
        float value;
        const char* symbol;
        const char* text;
        int decimals;
    } cases[] = {
        // The station's units: the log's names and decimals, as always.
        {C::OutdoorTemp, station, 20.0f, "°C", "20,0", 1},
        {C::OutdoorTemp, station, -0.04f, "°C", "-0,0", 1},
        {C::OutdoorDewPoint, station, 3, "°C", "3", 0},
        {C::PressureSeaLevel, station, 1013.2f, "mb", "1013,2", 1},
        {C::PressureLocal, station, 1013, "mb", "1013", 0},
        {C::RainRate, station, 2, "mm/h", "2", 0},
        {C::WindSpeed, station, 3.4f, "m/s", "3,4", 1},
        // Converted and rounded as a reader of the unit expects.
        {C::OutdoorTemp, imperial(), 20.0f, "°F", "68", 0},
        {C::IndoorTemp, imperial(), -1.6f, "°F", "29", 0},
        {C::OutdoorTemp, imperial(), -17.8f, "°F", "0", 0},  // -0.04 °F: no "-0"
        {C::WindChill, imperial(), -5, "°F", "23", 0},
        {C::OutdoorDewPoint, imperial(), 3, "°F", "37", 0},
        {C::PressureSeaLevel, imperial(), 1013.25f, "inHg", "29,92", 2},
        {C::PressureLocal, mmHgKnots, 1013, "mmHg", "759,8", 1},
        {C::RainRate, imperial(), 2, "in/h", "0,08", 2},
        {C::WindSpeed, imperial(), 3.4f, "mph", "8", 0},
        {C::WindSpeed, kmh, 10.0f, "km/h", "36", 0},
        {C::WindSpeed, mmHgKnots, 10.0f, "kn", "19", 0},
        {C::WindSpeed, beaufort, 10.0f, "Bft", "5", 0},
        {C::WindSpeed, beaufort, 0.1f, "Bft", "0", 0},
        // Humidity and direction never change.
        {C::OutdoorHumidity, imperial(), 85, "%", "85", 0},
        {C::WindDirection, imperial(), 270, "°", "270", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(logColumnName(c.column).toStdString() + " " + c.symbol);
        EXPECT_EQ(shownUnit(c.column, c.units), QString::fromUtf8(c.symbol));
        EXPECT_EQ(shownValueText(c.column, c.value, c.units, RegionalFormats::german()), QString::fromUtf8(c.text));
        EXPECT_EQ(shownDecimals(c.column, c.units), c.decimals);
    }
    // A value the station had not sent stays empty in every unit.
    EXPECT_EQ(shownValueText(C::OutdoorTemp, std::numeric_limits<float>::quiet_NaN(), imperial(),
                             RegionalFormats::german()),
              QString());
    // Amounts of rain, and the spans the charts keep as room around their values.
    EXPECT_EQ(shownUnit(LogQuantity::Rain, imperial()), QStringLiteral("in"));
    EXPECT_EQ(shownNumber(LogQuantity::Rain, 7.0, 1, imperial(), RegionalFormats::german()), QStringLiteral("0,28"));
    EXPECT_EQ(shownNumber(LogQuantity::Rain, 7.0, 1, station, RegionalFormats::german()), QStringLiteral("7,0"));
    EXPECT_NEAR(shownSpan(LogQuantity::Temperature, 0.5, imperial()), 0.9, 1e-9);
    EXPECT_DOUBLE_EQ(shownSpan(LogQuantity::Pressure, 1.0, station), 1.0);
}

TEST(LogDisplay, TheCsvOfTheHistoryNamesTheUnitsItsValuesAreIn)
{
    LogRecord r;
    r.msecs = QDateTime(QDate(2001, 3, 5), QTime(14, 20)).toMSecsSinceEpoch();
    // In the order of LogColumn: humidity out/in, temperature in/out, dew
    // point in/out, pressure local/sea level, rain rate, wind, direction, chill.
    r.values = {85, 45, 21.5f, -5.0f, 12, 3, 1013, 1020.5f, 2, 3.4f, 270, -5};
    r.trend = 1;
    r.forecast = 2;
    const QStringList words{QString(), QStringLiteral("steigend"), QString::fromUtf8("bewölkt")};
    const RegionalFormats de = RegionalFormats::german();

    EXPECT_EQ(logCsvHeading(imperial()),
              QString::fromUtf8("Datum;Uhrzeit;Feuchte aussen (%);Feuchte innen (%);Temp. innen (°F);Temp. aussen "
                                "(°F);Taupunkt innen (°F);Taupunkt aussen (°F);Luftdruck lokal (inHg);Luftdruck NN "
                                "(inHg);Regen (in/h);Wind (mph);Windrichtung (°);Windchill (°F);Trend;Vorhersage"));
    EXPECT_EQ(logCsvLine(r, words, de, imperial()),
              QString::fromUtf8("05.03.2001;14:20:00;85;45;71;23;54;37;29,91;30,14;0,08;8;270;23;steigend;bewölkt"));

    // The station's units: the table as it has always been.
    EXPECT_EQ(logCsvHeading(),
              QString::fromUtf8("Datum;Uhrzeit;Feuchte aussen (%);Feuchte innen (%);Temp. innen (°C);Temp. aussen "
                                "(°C);Taupunkt innen (°C);Taupunkt aussen (°C);Luftdruck lokal (mb);Luftdruck NN "
                                "(mb);Regen (mm/h);Wind (m/s);Windrichtung (°);Windchill (°C);Trend;Vorhersage"));
    EXPECT_EQ(logCsvLine(r, words, de),
              QString::fromUtf8("05.03.2001;14:20:00;85;45;21,5;-5,0;12;3;1013;1020,5;2;3,4;270;-5;steigend;bewölkt"));

    // A file keeps its German words whatever language the windows speak.
    PseudoTranslator pseudo;
    EXPECT_FALSE(logCsvHeading(imperial()).contains(QLatin1Char('[')));
    EXPECT_FALSE(logCsvLine(r, words, de, imperial()).contains(QLatin1Char('[')));
}

TEST(LogDisplay, TheStatisticsTableConvertsItsValuesAndSpeaksTheWindowsLanguageOnlyOnScreen)
{
    QTemporaryDir dir;
    const std::vector<LogSummary> days = readFixture(dir).state.days;
    const std::vector<LogSummary> rows = summariesIn(days, at(3, 12, 0), at(3, 13, 0), SummaryPeriod::Day);
    ASSERT_EQ(rows.size(), 1u);
    const StatisticsTable file = statisticsTable(rows, SummaryPeriod::Day, RegionalFormats::german(), imperial());
    const QStringList csv = statisticsCsvLines(file);
    ASSERT_EQ(csv.size(), 2);
    EXPECT_EQ(csv[0], QString::fromUtf8("Tag;Temp. min (°F);um;Temp. max (°F);um;Temp. Mittel (°F);Feuchte min (%);"
                                        "Feuchte max (%);Feuchte Mittel (%);Luftdruck NN min (inHg);Luftdruck NN max "
                                        "(inHg);Luftdruck NN Mittel (inHg);Regen (in);Wind Mittel (mph);Spitze im Log (mph);aus;"
                                        "um"));
    // -7.3 °C, 4.1 °C, mean -2.0 °C; 1013.0 mb; 7 mm; 3.1 and 12.5 m/s.
    EXPECT_EQ(csv[1], QStringLiteral("03.02.2026;19;05:40;39;14:20;28;80;80;80;29,91;29,91;29,91;0,28;7;28;WSW;15:00"));
    EXPECT_EQ(file.shortHeading[1], QString::fromUtf8("Temp.\nmin °F"));
    EXPECT_EQ(file.shortHeading[9], QStringLiteral("Druck NN\nmin inHg"));

    PseudoTranslator pseudo;
    const StatisticsTable screen = statisticsTable(rows, SummaryPeriod::Day, RegionalFormats::german(), imperial(),
                                                   TableWords::Screen);
    EXPECT_EQ(screen.heading[1], QString::fromUtf8("[Temp. min (°F)]"));
    EXPECT_EQ(screen.shortHeading[14], QString::fromUtf8("[Spitze im\nLog mph]"));
    EXPECT_EQ(screen.rows[0][15], QStringLiteral("[WSW]"));
    EXPECT_EQ(screen.rows[0][1], QStringLiteral("19"));
    // The file's table stays German while the windows speak another language.
    EXPECT_EQ(statisticsCsvLines(statisticsTable(rows, SummaryPeriod::Day, RegionalFormats::german(), imperial())),
              csv);
}

TEST(LogDisplay, TheLogsWordsAndDirectionsFollowTheLanguageOnScreenOnly)
{
    PseudoTranslator pseudo;
    EXPECT_EQ(ShownWeatherWord(QStringLiteral("gleichbleibend")), QStringLiteral("[gleichbleibend]"));
    EXPECT_EQ(ShownWeatherWord(QString::fromUtf8("bewölkt")), QString::fromUtf8("[bewölkt]"));
    // A word of another program's log is shown as it is.
    EXPECT_EQ(ShownWeatherWord(QStringLiteral("stormy")), QStringLiteral("stormy"));
    EXPECT_EQ(shownCompassPoint(90), QStringLiteral("[O]"));
    EXPECT_EQ(compassPoint(90), QStringLiteral("O"));
    EXPECT_EQ(logColumnTitle(LogColumn::OutdoorDewPoint), QStringLiteral("[Taupunkt aussen]"));
    EXPECT_EQ(logColumnName(LogColumn::OutdoorDewPoint), QStringLiteral("Taupunkt aussen"));
}

TEST(LogDisplay, AChartsScaleHasTheDecimalsItsStepNeedsAndBeaufortIsWhole)
{
    ValueRoom around;  // the station's units: half a unit of room
    ValueRoom inHg;
    inHg.minPad = shownSpan(LogQuantity::Pressure, 0.5, imperial());
    ValueRoom bft;
    bft.fromZero = true;
    bft.whole = true;
    ValueRoom amount;
    amount.fromZero = true;
    const struct {
        double low, high;
        int maxTicks;
        ValueRoom room;
        std::vector<const char*> labels;
    } cases[] = {
        {1010, 1016, 5, around, {"1005", "1010", "1015", "1020"}},
        {-1.2, 0.3, 8, around, {"-2,0", "-1,5", "-1,0", "-0,5", "0,0", "0,5", "1,0"}},
        {29.80, 29.95, 8, inHg, {"29,75", "29,80", "29,85", "29,90", "29,95", "30,00"}},
        {0, 2, 9, bft, {"0", "1", "2"}},
        // Nothing to show: an empty amount from 0 to 1.
        {1, 0, 3, amount, {"0,0", "0,5", "1,0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.low);
        const ValueScale scale = valueScale(c.low, c.high, c.maxTicks, c.room, RegionalFormats::german());
        QStringList labels;
        for (const auto& [value, label] : scale.ticks)
            labels << label;
        QStringList expected;
        for (const char* l : c.labels)
            expected << QString::fromUtf8(l);
        EXPECT_EQ(labels, expected);
        EXPECT_LE(scale.min, c.room.fromZero ? 0.0 : std::min(c.low, c.high));
        EXPECT_GE(scale.max, std::max(c.low, c.high));
    }
}
