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
    EXPECT_EQ(t.remainingTime(), -1);
    QTest::qWait(60);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(t.enabled());
}

// Whether setting a period restarts the running count is read from the time
// left to the next timeout, not from timeouts within a fixed wait, so a slow
// or busy machine cannot change the outcome. The count runs down by a margin
// first, so a restart shows as time left going back up.
TEST(PeriodicTimer, OnlyAChangedPeriodRestartsTheCount)
{
    const int period = 600000;
    const int margin = 100;  // ms the count runs down before the period is set
    const struct {
        const char* what;
        int newPeriod;
        bool restarts;
    } cases[] = {
        {"same period", period, false},
        {"one ms longer", period + 1, true},
        {"half as long", period / 2, true},
    };
    for (const auto& c : cases) {
        PeriodicTimer t(period, true);
        ASSERT_TRUE(t.isCounting()) << c.what;
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.remainingTime() <= period - margin; }, 60000)) << c.what;
        const int before = t.remainingTime();
        QElapsedTimer sinceChange;
        sinceChange.start();
        t.setInterval(c.newPeriod);
        const int after = t.remainingTime();
        const qint64 took = sinceChange.elapsed();
        EXPECT_EQ(t.interval(), c.newPeriod) << c.what;
        if (c.restarts) {
            // Counting from the change (1 ms for rounding).
            EXPECT_LE(after, c.newPeriod) << c.what;
            EXPECT_GE(after, c.newPeriod - took - 1) << c.what << ", " << after << " ms left";
        } else {
            EXPECT_LE(after, before) << c.what << ", restarted: " << after << " ms left";
        }
    }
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

// The tests' timers count only the time handed to them, and keep the rules
// of the real ones: a changed period restarts the count, an unchanged one
// keeps it, a period of 0 or a stopped timer never fires.
TEST(PeriodicTimer, MovedByHandCountsOnlyTheTimeItIsGiven)
{
    const auto t = PeriodicTimer::movedByHand(1000, true);
    int fired = 0;
    QObject::connect(t.get(), &PeriodicTimer::timeout, [&fired] { ++fired; });
    EXPECT_TRUE(t->isCounting());
    t->advanceMs(400);
    EXPECT_EQ(t->remainingTime(), 600);
    t->setInterval(1000);  // the same period: the count goes on
    t->advanceMs(600);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(t->remainingTime(), 1000);
    t->advanceMs(300);
    t->setInterval(500);  // another period: counted anew
    EXPECT_EQ(t->remainingTime(), 500);
    t->setEnabled(false);
    t->advanceMs(5000);
    t->setEnabled(true);
    t->setInterval(0);
    t->advanceMs(5000);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(t->isCounting());
}
