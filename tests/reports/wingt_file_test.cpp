#include "reports/report_format.h"
#include "reports/report_writer.h"
#include "reports/wingt_file.h"
#include "tests/reports/report_fixtures.h"
#include "tests/support/time_zone.h"

#include <QDirIterator>

namespace {

MailProfile readProfile()
{
    MailProfile p;
    p.Name = QStringLiteral("Lokal");
    p.Subject = QStringLiteral("Aktuelles Wetter");
    return p;
}

MailProfile importProfile()
{
    MailProfile p;
    p.Name = QStringLiteral("Funkruf");
    p.Recipient = QStringLiteral("WETTER@DB0XYZ");
    p.Sender = QStringLiteral("DL1ABC");
    p.Subject = QStringLiteral("Wetter %time%");
    p.TextBefore = QString::fromUtf8("Hallo,,\"Grüße aus dem Tal\"");
    p.TextAfter = QStringLiteral("73");
    return p;
}

class WinGtFileTest : public ::testing::Test {
protected:
    WinGtFileTest()
    {
        t.records.readings = fullReadings();
        folders.applyTo(*t.records.settings.edit());
        {
            const SettingsStore::Edit s = t.records.settings.edit();
            s->ProfileCount = 2;
            s->Profiles[0] = readProfile();
            s->Profiles[1] = importProfile();
            s->NormalRainGauge = true;
        }
    }

    QString readFile() const { return folders.read() + QStringLiteral("/Wetter.txt"); }

    // Every file in the scratch tree, so a test can see nothing was written elsewhere.
    QStringList allFiles() const
    {
        QStringList files;
        QDirIterator it(folders.dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        files.sort();
        return files;
    }

    TestContext t;
    OutputFolders folders;
    const std::unique_ptr<ReportWriter> writer = t.makeReportWriter();
};

// What the lines of one file are, built from plain data.
QStringList lines(const MailProfile& p, bool withHeader, const StationReadings& r = fullReadings())
{
    TestContext t;
    return buildWinGtLines(r, p, withHeader, true, t.clock.now(), t.regional);
}

QString reportLine(const StationReadings& r, const char* labelStart, bool normalRainGauge = true)
{
    TestContext t;
    for (const QString& line : winGtReportLines(r, normalRainGauge, t.clock.now(), t.regional))
        if (line.startsWith(QLatin1Char(' ') + QString::fromUtf8(labelStart) + QLatin1Char(' ')))
            return line;
    return QStringLiteral("<no line>");
}

}  // namespace

TEST_F(WinGtFileTest, ReadAndImportFilesMatchTheHandWrittenFilesByteForByte)
{
    EXPECT_TRUE(writer->WriteWinGtFile(1));
    EXPECT_EQ(readBytes(readFile()), golden("read_file_normal_gauge.txt"));

    t.records.settings.edit()->NormalRainGauge = false;
    EXPECT_TRUE(writer->WriteWinGtFile(2));
    EXPECT_EQ(readBytes(folders.import() + QStringLiteral("/Funkruf.txt")), golden("import_file_modified_gauge.txt"));

    EXPECT_TRUE(t.prompter.messages.empty());
}

TEST(WinGtLines, RecipientIsFilledToSeventeenAndNeverCut)
{
    const struct {
        const char* recipient;
        const char* lineStart;
    } cases[] = {
        {"", "                 de:DL1ABC 05.03.2026 14:30:15   10        0 Bytes"},
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP de:"},
        {"ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOPQde:DL1ABC "},
        {"ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOPQRSde:DL1ABC "},
    };
    for (const auto& c : cases) {
        MailProfile p = importProfile();
        p.Recipient = QLatin1String(c.recipient);
        const QString header = lines(p, true).first();
        EXPECT_TRUE(header.startsWith(QLatin1String(c.lineStart))) << header.toStdString();
        EXPECT_TRUE(header.endsWith(QLatin1String("   10        0 Bytes"))) << header.toStdString();
    }
}

TEST(WinGtLines, TextBlocksFrameTheReportWithTheirEmptyLines)
{
    MailProfile p;
    p.Subject = QStringLiteral("Betreff");
    p.TextBefore = QStringLiteral("Erste,Zweite");
    QStringList l = lines(p, false);
    ASSERT_GE(l.size(), 7);
    EXPECT_EQ(l.mid(0, 6), (QStringList{"Betreff", "", "Erste", "Zweite", "", ""}));
    EXPECT_TRUE(l[6].startsWith(QLatin1String("Aktuelle Wetterwerte vom "))) << l[6].toStdString();

    p.TextBefore.clear();
    l = lines(p, false);
    EXPECT_EQ(l.mid(0, 4), (QStringList{"Betreff", "", "", ""}));
    EXPECT_TRUE(l[4].startsWith(QLatin1String("Aktuelle Wetterwerte vom ")));

    // No text after: "Huger", two empty lines, the banner.
    EXPECT_EQ(l.mid(l.size() - 4, 3), (QStringList{"Huger WM918/WX200", "", ""}));
    EXPECT_TRUE(l.last().startsWith(QLatin1String("[Wolkenbote b0.94 ")) && l.last().endsWith(QLatin1Char(']')))
        << l.last().toStdString();

    // The subject goes out as stored; a placeholder stays as it is.
    p.Subject = QStringLiteral("WX %time% %date%");
    EXPECT_EQ(lines(p, false).first(), "WX %time% %date%");
}

// The line names no time zone: the station's clock runs in none the program
// knows, and "UTC" was wrong on every German desktop. Checked in a zone east
// of UTC and in UTC itself.
TEST(WinGtLines, StationClockLineFallsBackToTheComputerClockAndNamesNoZone)
{
    const struct {
        StationTimestamp clock;
        const char* expected;
    } cases[] = {
        {stampAt(5, 3, 14, 30, 59), "Aktuelle Wetterwerte vom 05.03.2001 um 14:30:00"},  // seconds unused
        {stampAt(31, 12, 23, 59), "Aktuelle Wetterwerte vom 31.12.2001 um 23:59:00"},
        {stampAt(0, 3, 14, 30), "Aktuelle Wetterwerte vom 05.03.2026 um 14:30:15"},   // no day yet
        {stampAt(5, 0, 14, 30), "Aktuelle Wetterwerte vom 05.03.2026 um 14:30:15"},   // no month yet
        {stampAt(29, 2, 8, 0), "Aktuelle Wetterwerte vom 05.03.2026 um 14:30:15"},    // no 29 Feb in 2001
        {stampAt(31, 4, 8, 0), "Aktuelle Wetterwerte vom 05.03.2026 um 14:30:15"},
        {stampAt(5, 13, 8, 0), "Aktuelle Wetterwerte vom 05.03.2026 um 14:30:15"},
        {stampAt(5, 3, 24, 0), "Aktuelle Wetterwerte vom 05.03.2026 um 14:30:15"},    // impossible time
        {stampAt(5, 3, 12, 60), "Aktuelle Wetterwerte vom 05.03.2026 um 14:30:15"},
    };
    for (const char* zone : {"Europe/Berlin", "UTC"}) {
        const TimeZoneForTest tz(zone);
        for (const auto& c : cases) {
            StationReadings r = fullReadings();
            r.Clock = c.clock;
            const QStringList l = lines(MailProfile{}, false, r);
            EXPECT_TRUE(l.contains(QLatin1String(c.expected)))
                << zone << ": " << c.expected << " (clock " << int(c.clock.Day) << '.' << int(c.clock.Month) << ')';
        }
        // The import file's header line carries the computer's time, also without a zone.
        MailProfile p;
        p.Recipient = QStringLiteral("WX");
        EXPECT_TRUE(lines(p, true).first().contains(QLatin1String(" 05.03.2026 14:30:15   10"))) << zone;
    }
}

TEST(WinGtLines, ValuesTakeTheirSignsDecimalsAndWords)
{
    struct Case {
        const char* label;
        std::function<void(StationReadings&)> set;
        const char* expected;
    };
    const Case cases[] = {
        {"Aussentemperatur", [](StationReadings& r) { r.OutdoorTemp = 75; r.OutdoorTempPositive = false; },
         " Aussentemperatur          : -7.5 Grad  C"},
        {"Aussentemperatur", [](StationReadings& r) { r.OutdoorTemp = 5; r.OutdoorTempPositive = false; },
         " Aussentemperatur          : -0.5 Grad  C"},
        {"Aussentemperatur", [](StationReadings& r) { r.OutdoorTemp = 0; r.OutdoorTempPositive = false; },
         " Aussentemperatur          : 0.0 Grad  C"},
        {"Aussentemperatur", [](StationReadings& r) { r.OutdoorTemp = 400; r.OutdoorTempPositive = false; },
         " Aussentemperatur          : -40.0 Grad  C"},
        {"Innentemperatur", [](StationReadings& r) { r.IndoorTemp = 215; r.IndoorTempPositive = false; },
         " Innentemperatur           : -21.5 Grad  C"},
        {"Fuehlbare", [](StationReadings& r) { r.WindChill = -23; }, " Fuehlbare Temperatur      : -23 Grad  C"},
        {"Luftdruck QNH", [](StationReadings& r) { r.PressureSeaLevel = 9985; },
         " Luftdruck QNH             : 998.5 mb (sealevel)"},
        {"Luftdruck QNH", [](StationReadings& r) { r.PressureSeaLevel = 10132; },
         " Luftdruck QNH             : 1013.2 mb (sealevel)"},
        {"Luftdruck QNH", [](StationReadings& r) { r.PressureSeaLevel = 0; },
         " Luftdruck QNH             :  0.0 mb (sealevel)"},
        {"Luftdruck-Tendenz", [](StationReadings& r) { r.PressureTrend = 2; },
         " Luftdruck-Tendenz         : gleichbleibend"},
        {"Luftdruck-Tendenz", [](StationReadings& r) { r.PressureTrend = 0; }, " Luftdruck-Tendenz         : "},
        {"Luftdruck-Tendenz", [](StationReadings& r) { r.PressureTrend = 3; }, " Luftdruck-Tendenz         : "},
        {"Luftdruck-Tendenz", [](StationReadings& r) { r.PressureTrend = 7; }, " Luftdruck-Tendenz         : "},
        {"Vorhersage", [](StationReadings& r) { r.Forecast = 3; }, " Vorhersage                : "},
        {"Vorhersage", [](StationReadings& r) { r.Forecast = 8; }, " Vorhersage                : regnerisch"},
        {"Windgeschwindigkeit", [](StationReadings& r) { r.WindSpeed = 5; },
         " Windgeschwindigkeit       : 0.5 m/s"},
        {"Windgeschwindigkeit", [](StationReadings& r) { r.WindSpeed = 1234; },
         " Windgeschwindigkeit       : 123.4 m/s"},
        {"Windböe", [](StationReadings& r) { r.WindGustHi = 0; r.WindGustHiTime = {}; },
         " Windböe                   : 0.0 m/s aus 225 Grad am 05.03.2026 um 14:30:15"},
    };
    for (const Case& c : cases) {
        StationReadings r = fullReadings();
        c.set(r);
        EXPECT_EQ(reportLine(r, c.label).toStdString(), c.expected);
    }
}

TEST(WinGtLines, ModifiedGaugeDividesAndKeepsTheRawValue)
{
    StationReadings r = fullReadings();
    r.RainRate = 0;
    r.RainYesterday = 1;
    r.RainTotal = 9999;
    EXPECT_EQ(reportLine(r, "Regenrate", false).toStdString(),
              " Regenrate                 : 0.0 mm/h (0 mm /5,5225 per hour)");
    EXPECT_EQ(reportLine(r, "Regenmenge seit", false).toStdString(),
              " Regenmenge seit 0 Uhr     : 0.2 mm (1 mm /5,5225)");
    EXPECT_EQ(reportLine(r, "Regenmenge TOTAL", false).toStdString(),
              " Regenmenge TOTAL          : 1810.6 mm (9999 mm /5,5225)");
    EXPECT_EQ(reportLine(r, "Regenmenge TOTAL", true).toStdString(), " Regenmenge TOTAL          : 9999 mm");
}

TEST(WinGtLines, ProfileNamesThatWouldLeaveTheFolderAreRefused)
{
    for (const char* bad : {"..", ".", "../Wetter", "a/b", "a\\b", "/etc/x"})
        EXPECT_FALSE(isUsableProfileFileName(QLatin1String(bad))) << bad;
    for (const char* good : {"Funkruf", "DB0XYZ Wetter", "...", "a.b", ""})
        EXPECT_TRUE(isUsableProfileFileName(QLatin1String(good))) << good;
}

TEST(StationDateTimeTest, ValidStampsAreDatesOf2001)
{
    const QDateTime now(QDate(2026, 7, 1), QTime(9, 8, 7));
    DateAndTime dt = StationDateTime(28, 2, 23, 59, now);
    EXPECT_EQ(dt.date, QDate(2001, 2, 28));
    EXPECT_EQ(dt.time, QTime(23, 59, 0));
    // One impossible half replaces both halves.
    dt = StationDateTime(28, 2, 25, 0, now);
    EXPECT_EQ(dt.date, now.date());
    EXPECT_EQ(dt.time, now.time());
    dt = StationDateTime(0, 0, 12, 0, now);
    EXPECT_EQ(dt.date, now.date());
    EXPECT_EQ(dt.time, now.time());
}

TEST_F(WinGtFileTest, ReadFileWithoutAnyProfileHasEmptySubjectAndTexts)
{
    {
        const SettingsStore::Edit s = t.records.settings.edit();
        s->ProfileCount = 0;
        s->Profiles[0] = MailProfile{};
        s->Profiles[1] = MailProfile{};
    }
    ASSERT_TRUE(writer->WriteWinGtFile(1));
    const QByteArray bytes = readBytes(readFile());
    EXPECT_TRUE(bytes.startsWith("\r\n\r\n\r\n\r\nAktuelle Wetterwerte vom ")) << bytes.left(60).toStdString();
    EXPECT_TRUE(bytes.contains("Huger WM918/WX200\r\n\r\n\r\n[Wolkenbote b0.94 "));
    EXPECT_TRUE(t.prompter.messages.empty());
}

TEST_F(WinGtFileTest, SecondReadFileReplacesTheFirst)
{
    writer->WriteWinGtFile(1);
    t.records.readings.OutdoorTemp = 123;
    t.records.readings.OutdoorTempPositive = true;
    writer->WriteWinGtFile(1);
    const QByteArray bytes = readBytes(readFile());
    EXPECT_TRUE(bytes.contains(" Aussentemperatur          : 12.3 Grad  C\r\n"));
    EXPECT_FALSE(bytes.contains("-4.0 Grad  C"));
    EXPECT_EQ(bytes.count("Aktuelle Wetterwerte vom"), 1);
    EXPECT_EQ(QDir(folders.read()).entryList(QDir::Files), QStringList{"Wetter.txt"});
    EXPECT_TRUE(t.prompter.messages.empty());
}

TEST_F(WinGtFileTest, ReadFileOfAnEarlierFolderIsRemoved)
{
    writer->WriteWinGtFile(1);
    const QString first = writer->LastReadFileName;
    ASSERT_TRUE(QFile::exists(first));
    t.records.settings.edit()->ReadFolder = folders.log();
    writer->WriteWinGtFile(1);
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_TRUE(QFile::exists(folders.log() + QStringLiteral("/Wetter.txt")));
}

TEST_F(WinGtFileTest, ImportFilesAreNeverRemoved)
{
    writer->WriteWinGtFile(2);
    {
        const SettingsStore::Edit s = t.records.settings.edit();
        s->ProfileCount = 1;
        s->Profiles[1] = MailProfile{};
    }
    writer->WriteWinGtFile(1);
    EXPECT_TRUE(QFile::exists(folders.import() + QStringLiteral("/Funkruf.txt")));
}

TEST_F(WinGtFileTest, ReadFileThatCannotBeCreatedGivesBothMessages)
{
    for (const QString& folder : {folders.missing(), folders.notAFolder(), QString()}) {
        t.prompter.messages.clear();
        t.records.settings.edit()->ReadFolder = folder;
        EXPECT_FALSE(writer->WriteWinGtFile(1));
        EXPECT_EQ(messagesOf(t.prompter),
                  (std::vector<std::string>{msg("Read", "Fehler beim Erstellen der Read-Datei"),
                                            msg("Import", "Fehler beim Einfügen von Daten in die Datei für Profil Lokal")}))
            << folder.toStdString();
    }
    EXPECT_EQ(readBytes(folders.notAFolder()), "plain file");
}

// The program's own default folders under the home are made on first use; a
// missing folder the user chose is reported, never made.
TEST_F(WinGtFileTest, MissingDefaultFoldersAreMadeButNoFolderTheUserChose)
{
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", folders.path("home").toLocal8Bit());
    const SettingsStore::Edit s = t.records.settings.edit();
    s->ReadFolder = defaultReadFolder();
    s->ImportFolder = defaultImportFolder();
    EXPECT_TRUE(writer->WriteWinGtFile(1));
    EXPECT_TRUE(writer->WriteWinGtFile(2));
    EXPECT_TRUE(QFile::exists(folders.path("home") + QStringLiteral("/wingt/read/Wetter.txt")));
    EXPECT_TRUE(QFile::exists(folders.path("home") + QStringLiteral("/wingt/mail/import/Funkruf.txt")));
    EXPECT_TRUE(t.prompter.messages.empty());

    s->ReadFolder = folders.missing() + QStringLiteral("/wingt/read/");
    EXPECT_FALSE(writer->WriteWinGtFile(1));
    EXPECT_FALSE(QFileInfo::exists(folders.missing()));
    EXPECT_EQ(t.prompter.messages.size(), 2u);
    qputenv("HOME", oldHome);
}

TEST_F(WinGtFileTest, ImportFileThatCannotBeCreatedGivesBothMessages)
{
    t.records.settings.edit()->ImportFolder = folders.missing();
    EXPECT_FALSE(writer->WriteWinGtFile(2));
    EXPECT_EQ(messagesOf(t.prompter),
              (std::vector<std::string>{
                  msg("Import", "Fehler beim  Erstellen der Datei für Profil Funkruf"),
                  msg("Import", "Fehler beim Einfügen von Daten in die Datei für Profil Funkruf")}));
}

TEST_F(WinGtFileTest, ProfileNameWithAPathIsRefusedAndNothingIsWrittenElsewhere)
{
    QDir(folders.import()).mkdir(QStringLiteral("sub"));
    const QStringList before = allFiles();
    for (const char* name : {"../read/Wetter", "../escaped", "sub/inner", "sub\\inner", "..", "."}) {
        t.prompter.messages.clear();
        t.records.settings.edit()->Profiles[1].Name = QLatin1String(name);
        EXPECT_FALSE(writer->WriteWinGtFile(2)) << name;
        EXPECT_EQ(messagesOf(t.prompter),
                  (std::vector<std::string>{
                      msg("Import", QString::fromUtf8("Fehler beim  Erstellen der Datei für Profil ") + QLatin1String(name)),
                      msg("Import", QString::fromUtf8("Fehler beim Einfügen von Daten in die Datei für Profil ") +
                                        QLatin1String(name))}))
            << name;
    }
    EXPECT_EQ(allFiles(), before);
}

TEST_F(WinGtFileTest, UnexaminablePreviousReadFileIsReportedAndWritingGoesOn)
{
    // A folder name longer than the system takes: the previous read file can
    // be neither looked for nor created.
    t.records.settings.edit()->ReadFolder = folders.read() + QLatin1Char('/') + QString(300, QLatin1Char('x'));
    writer->WriteWinGtFile(1);
    EXPECT_EQ(t.prompter.messages.size(), 2u);  // creation and writing; nothing to delete yet
    t.prompter.messages.clear();

    writer->WriteWinGtFile(1);
    EXPECT_EQ(messagesOf(t.prompter),
              (std::vector<std::string>{msg("Read", "Fehler beim Löschen der (veralteten) Read-Datei."),
                                        msg("Read", "Fehler beim Erstellen der Read-Datei"),
                                        msg("Import", "Fehler beim Einfügen von Daten in die Datei für Profil Lokal")}));

    // Back to a good folder: the bad name is looked at once more, then all is well.
    t.prompter.messages.clear();
    t.records.settings.edit()->ReadFolder = folders.read();
    EXPECT_TRUE(writer->WriteWinGtFile(1));
    EXPECT_EQ(t.prompter.messages.size(), 1u);
    EXPECT_TRUE(writer->WriteWinGtFile(1));
    EXPECT_EQ(t.prompter.messages.size(), 1u);
}
