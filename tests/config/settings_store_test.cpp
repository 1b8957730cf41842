// The settings store: a change is announced once, when it is complete, and
// whoever reads the settings meanwhile sees it as far as it has come.
#include "config/settings_store.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(SettingsStore, AnEditIsAnnouncedOnceWhenItEnds)
{
    SettingsStore store;
    QSignalSpy changed(&store, &SettingsStore::changed);
    QString seenWhenAnnounced;
    QObject::connect(&store, &SettingsStore::changed, [&] { seenWhenAnnounced = store.values().LogFolder; });
    {
        const SettingsStore::Edit s = store.edit();
        s->LogFolder = QStringLiteral("/log/");
        s->AutoLog = true;
        EXPECT_EQ(store.values().LogFolder, "/log/") << "readers see the change so far";
        EXPECT_EQ(changed.count(), 0) << "not announced half-way";
    }
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(seenWhenAnnounced, "/log/");
    EXPECT_TRUE(store.values().AutoLog);

    store.edit()->AutoLog = false;  // one statement, one announcement
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(store.values().AutoLog);
}

// A load holds its edit while the link and the timers follow; a dialog that
// changes a profile inside it is part of the same change.
TEST(SettingsStore, EditsInsideAnEditAreAnnouncedWithIt)
{
    SettingsStore store;
    QSignalSpy changed(&store, &SettingsStore::changed);
    {
        const SettingsStore::Edit outer = store.edit();
        outer->ProfileCount = 1;
        {
            const SettingsStore::Edit inner = store.edit();
            inner->Profiles[0].Name = QStringLiteral("Wetter");
        }
        EXPECT_EQ(changed.count(), 0);
    }
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(store.values().Profiles[0].Name, "Wetter");

    // A listener that changes the settings again is announced anew, not lost.
    int rounds = 0;
    QObject::connect(&store, &SettingsStore::changed, [&] {
        if (++rounds == 1)
            store.edit()->NormalRainGauge = true;
    });
    store.edit()->AutoRead = true;
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_TRUE(store.values().NormalRainGauge);
}
