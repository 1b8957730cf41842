#include "platform/regional_formats.h"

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
