// The service's messages as journal lines.
#include "platform/journal_prompter.h"

#include "tests/support/fakes.h"
#include "tests/support/memory_journal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

using Journal = MemoryJournal;

TEST(JournalPrompter, EachMessageIsOneLineWithItsPriority)
{
    FixedClock clock;
    Journal journal;
    JournalPrompter p(clock, journal.file());
    p.message("COM2 kann nich geöffnet werden.", "Comport belegt");
    p.say(JournalPrompter::Priority::Warning, "Sperrdatei fehlt");
    p.say(JournalPrompter::Priority::Info, "Einstellungen neu gelesen.", "Wolkenbote");
    p.message("erste Zeile\r\nzweite Zeile", "APRS");
    EXPECT_FALSE(p.confirm("Profil löschen?", "Profile")) << "nobody there to say OK";

    EXPECT_EQ(journal.lines(), (QStringList{"<3>Comport belegt: COM2 kann nich geöffnet werden.",
                                            "<4>Sperrdatei fehlt",
                                            "<6>Wolkenbote: Einstellungen neu gelesen.",
                                            "<3>APRS: erste Zeile  zweite Zeile",
                                            "<4>Profile: Profil löschen? (ohne Antwort: Abbrechen)"}));
    EXPECT_EQ(p.lastError(), "APRS: erste Zeile  zweite Zeile");
}

TEST(JournalPrompter, ARepeatedFaultIsWrittenOnceThenEveryTenMinutesWithItsCount)
{
    FixedClock clock;
    Journal journal;
    JournalPrompter p(clock, journal.file());
    const QString text = "Fehler beim Erstellen der Read-Datei";
    // The read file every 3 s into a folder that is gone, for 25 minutes.
    for (int i = 0; i < 500; ++i) {
        p.message(text, "Read");
        if (i % 100 == 0)
            p.message("Fehler beim Erstellen der APRS-Datei", "APRS");
        clock.advanceMs(3000);
    }
    EXPECT_EQ(journal.lines(),
              (QStringList{"<3>Read: Fehler beim Erstellen der Read-Datei",
                           "<3>APRS: Fehler beim Erstellen der APRS-Datei",
                           "<3>Read: Fehler beim Erstellen der Read-Datei (seit der letzten Meldung 200-mal wiederholt)",
                           "<3>APRS: Fehler beim Erstellen der APRS-Datei (seit der letzten Meldung 2-mal wiederholt)",
                           "<3>Read: Fehler beim Erstellen der Read-Datei (seit der letzten Meldung 200-mal wiederholt)",
                           "<3>APRS: Fehler beim Erstellen der APRS-Datei (seit der letzten Meldung 2-mal wiederholt)"}));
}

TEST(JournalPrompter, ATextThatCameOnceIsWrittenAgainAfterTheQuietTime)
{
    FixedClock clock;
    Journal journal;
    JournalPrompter p(clock, journal.file());
    p.message("Fehler", "Wetterlog");
    clock.advanceMs(JournalPrompter::RepeatAfterMs);
    p.message("Fehler", "Wetterlog");
    EXPECT_EQ(journal.lines(), (QStringList{"<3>Wetterlog: Fehler", "<3>Wetterlog: Fehler"}));
}

// A port that comes and goes: its fault is held back while it repeats, but
// once the port was said to be back, the next loss is news and is written.
TEST(JournalPrompter, AFaultAboutAPortAfterItWasBackIsWrittenAtOnce)
{
    FixedClock clock;
    Journal journal;
    JournalPrompter p(clock, journal.file());
    const auto lost = [&] {
        const Prompter::AboutScope about(p, "COM2");
        p.message("COM2 kann nich geöffnet werden.", "Comport belegt");
    };
    lost();
    clock.advanceMs(1000);
    lost();  // the same fault again: held back
    clock.advanceMs(60000);
    {
        const Prompter::AboutScope about(p, "COM2");
        p.information("COM2 ist wieder da (05.03.2026 14:31:16), die Verbindung war 1 min 1 s unterbrochen.", "Comport");
    }
    p.message("Fehler beim Erstellen der APRS-Datei", "APRS");
    clock.advanceMs(120000);
    lost();
    p.message("Fehler beim Erstellen der APRS-Datei", "APRS");  // about nothing: held back as before
    EXPECT_EQ(journal.lines(),
              (QStringList{"<3>Comport belegt: COM2 kann nich geöffnet werden.",
                           "<6>Comport: COM2 ist wieder da (05.03.2026 14:31:16), die Verbindung war 1 min 1 s unterbrochen.",
                           "<3>APRS: Fehler beim Erstellen der APRS-Datei",
                           "<3>Comport belegt: COM2 kann nich geöffnet werden."}));
}

TEST(JournalPrompter, EndlesslyNewTextsKeepItsMemoryBounded)
{
    FixedClock clock;
    Journal journal;
    JournalPrompter p(clock, journal.file());
    for (int i = 0; i < 5000; ++i) {
        p.message(QString("Fehler beim  Erstellen der Datei für Profil P%1").arg(i), "Import");
        EXPECT_LE(p.remembered(), JournalPrompter::MaxRemembered);
        clock.advanceMs(10);
    }
    EXPECT_EQ(journal.lines().size(), 5000);
    // The newest texts are still known and held back.
    p.message("Fehler beim  Erstellen der Datei für Profil P4999", "Import");
    EXPECT_EQ(journal.lines().size(), 5000);
}

}  // namespace
