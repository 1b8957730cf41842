#include "platform/regional_formats.h"
#include "tests/support/time_zone.h"

#include <QDateTime>

#include <gtest/gtest.h>

TEST(RegionalFormats, GermanFormatsAsTheDesktopHasThem)
{
    const RegionalFormats f = RegionalFormats::german();
    EXPECT_EQ(f.shortDate(QDate(2001, 3, 5)), "05.03.2001");
    EXPECT_EQ(f.longTime(QTime(14, 30, 0)), "14:30:00");
    EXPECT_EQ(f.decimalSeparator, QChar(','));
    EXPECT_EQ(f.monthNames.at(2), QString::fromUtf8("März"));
    EXPECT_EQ(f.shortMonthNames.at(2), QString::fromUtf8("Mär"));
    for (const QString& m : f.shortMonthNames)
        EXPECT_FALSE(m.endsWith('.')) << m.toStdString();
    EXPECT_EQ(f.withDecimalSeparator("21.5"), "21,5");
}

TEST(RegionalFormats, EnglishLocaleKeepsItsOwnOrder)
{
    const RegionalFormats f = RegionalFormats::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(f.shortDate(QDate(2001, 3, 5)), "3/5/2001");
    EXPECT_FALSE(f.longTimePattern.contains('t'));
    EXPECT_EQ(f.decimalSeparator, QChar('.'));
}

// The long time carries no zone name under any computer zone: the times the
// files write are mostly the station's, whose zone is unknown (see
// dropTimeZone). Qt's own long format would name the computer's zone.
TEST(RegionalFormats, LongTimeNamesNoZoneWhateverTheComputersZone)
{
    const struct {
        const char* zone;
        QLocale locale;
        QTime time;
        const char* expected;
    } cases[] = {
        {"Europe/Berlin", QLocale(QLocale::German, QLocale::Germany), QTime(9, 33), "09:33:00"},
        {"UTC", QLocale(QLocale::German, QLocale::Germany), QTime(9, 33), "09:33:00"},
        {"Europe/Berlin", QLocale(QLocale::English, QLocale::UnitedStates), QTime(21, 5, 7), "9:05:07 PM"},
        {"UTC", QLocale(QLocale::English, QLocale::UnitedStates), QTime(21, 5, 7), "9:05:07 PM"},
    };
    for (const auto& c : cases) {
        const TimeZoneForTest tz(c.zone);
        const RegionalFormats f = RegionalFormats::fromLocale(c.locale);
        EXPECT_EQ(f.longTime(c.time), c.expected) << c.zone << ' ' << c.locale.name().toStdString();
        // What would have been written after it: the zone Qt names for the computer.
        const QString qtLong = c.locale.toString(QDateTime(QDate(2001, 1, 3), c.time), QLocale::LongFormat);
        const QString zoneName = QDateTime(QDate(2001, 1, 3), c.time).timeZoneAbbreviation();
        ASSERT_FALSE(zoneName.isEmpty()) << c.zone;
        EXPECT_TRUE(qtLong.contains(zoneName)) << qtLong.toStdString();
        EXPECT_FALSE(f.longTime(c.time).contains(zoneName)) << c.zone;
    }
}
