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

TEST(PeriodicTimer, UnchangedIntervalKeepsTheCountAndChangedOneRestarts)
{
    PeriodicTimer t(80, true);
    QSignalSpy spy(&t, &PeriodicTimer::timeout);
    QTest::qWait(50);
    t.setInterval(80);  // same period: the count goes on, fires about 30 ms later
    QTest::qWait(50);
    EXPECT_EQ(spy.count(), 1);

    spy.clear();
    QTest::qWait(50);
    t.setInterval(81);  // new period: counts from now
    QTest::qWait(50);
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
