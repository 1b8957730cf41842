#include "platform/periodic_timer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

TEST(PeriodicTimer, IntervalZeroNeverFiresEvenWhenEnabled)
{
    PeriodicTimer t(0, true);
    QSignalSpy spy(&t, &PeriodicTimer::timeout);
    EXPECT_FALSE(t.isCounting());
    QTest::qWait(60);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(t.enabled());
}

TEST(PeriodicTimer, UnchangedIntervalKeepsTheCount)
{
    PeriodicTimer t(300, true);
    QSignalSpy spy(&t, &PeriodicTimer::timeout);
    QTest::qWait(200);
    t.setInterval(300);  // same period: still fires at 300, not at 500
    QTest::qWait(150);
    EXPECT_EQ(spy.count(), 1);
}

TEST(PeriodicTimer, ChangedIntervalCountsFromTheChange)
{
    PeriodicTimer t(300, true);
    QSignalSpy spy(&t, &PeriodicTimer::timeout);
    QTest::qWait(200);
    t.setInterval(301);  // fires at about 500, not at 300
    QTest::qWait(150);
    EXPECT_EQ(spy.count(), 0);
}

TEST(PeriodicTimer, EnabledStateIsKeptApartFromThePeriod)
{
    PeriodicTimer t(0, false);
    t.setEnabled(true);
    EXPECT_FALSE(t.isCounting());
    t.setInterval(20);
    EXPECT_TRUE(t.isCounting());
    t.setEnabled(false);
    EXPECT_FALSE(t.isCounting());
    EXPECT_EQ(t.interval(), 20);
}
