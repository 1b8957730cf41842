#include "tools/scenario.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

namespace {

TEST(Scenario, GoodFileFixesItsValues)
{
    const char* text = "# a frosty March morning\n"
                       "OutdoorTemp=40\n"
                       "OutdoorTempPositive=0\n"
                       "\n"
                       "  Clock.Day = 5\r\n"
                       "Clock.Month=3\n"
                       "WindChill=-12\n"
                       "RainAlarmOn=true\n"
                       "RainTotalSince.Month=+4\n";
    Scenario s;
    std::string error;
    ASSERT_TRUE(parseScenario(text, "frost.txt", s, error)) << error;
    EXPECT_TRUE(s.fixes("Clock.Day"));
    EXPECT_FALSE(s.fixes("Clock.Hour"));

    StationReadings r;
    r.OutdoorTempPositive = true;
    r.Clock.Hour = 17;
    s.apply(r);
    EXPECT_EQ(r.OutdoorTemp, 40);
    EXPECT_FALSE(r.OutdoorTempPositive);
    EXPECT_EQ(r.Clock.Day, 5);
    EXPECT_EQ(r.Clock.Month, 3);
    EXPECT_EQ(r.Clock.Hour, 17);  // not named: left as simulated
    EXPECT_EQ(r.WindChill, -12);
    EXPECT_TRUE(r.RainAlarmOn);
    EXPECT_EQ(r.RainTotalSince.Month, 4);
}

TEST(Scenario, BadLinesAreNamed)
{
    struct Case {
        const char* text;
        const char* expected;  // part of the message
    };
    const Case cases[] = {
        {"OutdoorTemp=40\nOutdoorTemperature=3\n", "calm.txt:2: unknown field \"OutdoorTemperature\" in \"OutdoorTemperature=3\""},
        {"\n\nWindMaxThisMinute=30\n", "calm.txt:3: \"WindMaxThisMinute\""},
        {"IndoorTempLoTime.Second=4\n", "calm.txt:1: unknown field \"IndoorTempLoTime.Second\""},
        {"OutdoorTemp=800\n", "calm.txt:1: value out of range 0..799"},
        {"PressureAlarm=0\n", "calm.txt:1: value out of range 1..16"},
        {"OutdoorTemp=4,0\n", "calm.txt:1: \"4,0\" is not a number"},
        {"OutdoorTemp\n", "calm.txt:1: expected Field=value"},
        {"TimeAlarmOn=yes\n", "calm.txt:1: \"yes\" is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Scenario s;
        std::string error;
        EXPECT_FALSE(parseScenario(c.text, "calm.txt", s, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(Scenario, FileIsReadOrNamedAsMissing)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("hot.txt").toStdString();
    std::ofstream(path) << "IndoorTemp=355\n";
    Scenario s;
    std::string error;
    ASSERT_TRUE(loadScenario(path, s, error)) << error;
    ASSERT_EQ(s.values.size(), 1u);
    EXPECT_EQ(s.values[0].value, 355);

    EXPECT_FALSE(loadScenario(path + ".gone", s, error));
    EXPECT_NE(error.find("hot.txt.gone"), std::string::npos) << error;
    EXPECT_EQ(s.values.size(), 1u);  // a failed load leaves the old values
}

} // namespace
