#include "ui/display_texts.h"

#include "tests/ui/ui_fixtures.h"

#include <gtest/gtest.h>

#include <map>

using namespace DisplayTexts;

namespace {

const RegionalFormats German = RegionalFormats::german();
const RegionalFormats English = RegionalFormats::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates));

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

TEST(StampText, ShownOnlyForPresentValidStamps)
{
    const struct {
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
        if (c.expected)
            EXPECT_EQ(text, QString::fromUtf8(c.expected));
        else
            EXPECT_FALSE(text.has_value()) << text.value_or(QString()).toStdString();
    }
}

TEST(AlarmTexts, UnitRules)
{
    EXPECT_EQ(alarmText(true, 2, "inches/h"), "Alarm bei 2inches/h");
    EXPECT_EQ(alarmText(true, 3, " mb"), "Alarm bei 3 mb");
    EXPECT_EQ(alarmText(true, 80, "%"), "Alarm bei 80%");
    EXPECT_EQ(alarmText(true, -10, WindChillAlarmUnit), "Alarm bei -10 °C");
    EXPECT_EQ(alarmText(true, 15, WindAlarmUnit), "Alarm bei 15 m/s");
    EXPECT_EQ(alarmText(false, 80, "%"), "Alarm: n/a");

    StationReadings r;
    r.TimeAlarmHour = 7;
    r.TimeAlarmMinute = 5;
    EXPECT_EQ(alarmClockText(r), "Alarm: n/a");
    r.TimeAlarmOn = true;
    EXPECT_EQ(alarmClockText(r), "Alarm um 7:5");
}

TEST(Bars, TemperatureTruncatesWindRoundsHalfToEven)
{
    EXPECT_EQ(temperatureBar(79, false), -7);
    EXPECT_EQ(temperatureBar(256, true), 25);
    EXPECT_EQ(temperatureBar(30, false), -3);
    EXPECT_EQ(temperatureBar(5, false), 0);
    const struct {
        unsigned speed;
        int bar;
    } wind[] = {{25, 2}, {35, 4}, {26, 3}, {24, 2}, {15, 2}, {5, 0}, {0, 0}, {999, 100}};
    for (const auto& w : wind)
        EXPECT_EQ(windBar(w.speed), w.bar) << w.speed;
    EXPECT_EQ(clampToRange(-3, 0, 50), 0);
    EXPECT_EQ(clampToRange(-45, -40, 60), -40);
    EXPECT_EQ(clampToRange(100, 0, 60), 60);
    EXPECT_EQ(clampToRange(17, 0, 60), 17);
}

std::map<int, std::optional<QString>> textsOf(const std::vector<Step>& steps)
{
    std::map<int, std::optional<QString>> texts;
    for (const Step& s : steps)
        if (s.kind == Step::Text)
            texts[s.id] = s.text;
    return texts;
}

TEST(HeaderClock, StationClockOrComputerClock)
{
    const QDateTime now(QDate(2026, 3, 5), QTime(14, 30, 15));
    StationReadings r;
    auto texts = textsOf(refreshSteps(r, German, now));
    EXPECT_EQ(texts[1], QString("14:30:15"));
    EXPECT_EQ(texts[2], QString("05.03.2026"));

    r.Clock = stampAt(6, 6, 12, 30);
    texts = textsOf(refreshSteps(r, German, now));
    EXPECT_EQ(texts[1], QString("12:30:00"));
    EXPECT_EQ(texts[2], QString("06.06.2001"));

    r.Clock = stampAt(29, 2, 12, 30);  // valid time, no such date
    texts = textsOf(refreshSteps(r, German, now));
    EXPECT_EQ(texts[1], QString("12:30:00"));
    EXPECT_FALSE(texts[2].has_value());

    r.Clock = stampAt(6, 6, 25, 30);  // invalid time: both stay
    texts = textsOf(refreshSteps(r, German, now));
    EXPECT_FALSE(texts[1].has_value());
    EXPECT_FALSE(texts[2].has_value());
}

TEST(RefreshSteps, FollowThePanelOrder)
{
    // The order matters where fields share a state: the trend field and the
    // picture, and the wind rose right after the current wind value.
    std::vector<int> order;
    for (const Step& s : refreshSteps(typicalDay(), German, QDateTime()))
        order.push_back(s.kind == Step::Bar ? 1000 + s.id : s.kind == Step::WindRose ? 2000 : s.id);
    const std::vector<int> expected = {
        1,  2,  6,  8,  1001, 9,  7,  10, 13, 11, 12, 5,  1002, 14, 18, 15, 19, 16, 17,
        22, 1004, 23, 27, 24, 28, 25, 26, 29, 1003, 30, 34, 31, 35, 32, 33, 37, 38, 39, 40, 41,
        42, 43, 47, 44, 48, 45, 46, 49, 52, 50, 53, 51, 55, 56, 57, 58, 64,
        1005, 66, 2000, 67, 68, 78, 71, 69, 72, 73, 74, 75};
    EXPECT_EQ(order, expected);
}

TEST(TrendPictureFiles, FollowTheThreeCodes)
{
    EXPECT_EQ(trendPictureFile(1), "image3.bmp");
    EXPECT_EQ(trendPictureFile(2), "image1.bmp");
    EXPECT_EQ(trendPictureFile(4), "image2.bmp");
    for (uint8_t code : {0, 3, 5, 6, 7})
        EXPECT_TRUE(trendPictureFile(code).isEmpty()) << int(code);
}

}  // namespace
