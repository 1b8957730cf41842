#include "reports/aprs_file.h"
#include "reports/aprs_output.h"
#include "tests/reports/report_fixtures.h"

#include <functional>

namespace {

// The readings of the example weather line.
StationReadings exampleReadings()
{
    StationReadings r;
    r.Clock = stampAt(5, 3, 14, 30, 15);
    r.WindAverageDirection = 270;
    r.WindAverageSpeed = 34;
    r.WindMaxLastMinutes = {12, 56, 0, 41, 33};
    r.OutdoorTemp = 40;
    r.OutdoorTempPositive = false;
    r.OutdoorHumidity = 85;
    r.PressureSeaLevel = 10205;
    r.RainRate = 0;
    r.RainYesterday = 10;
    return r;
}

class AprsFileTest : public ::testing::Test {
protected:
    AprsFileTest()
    {
        t.records.readings = exampleReadings();
        folders.applyTo(*t.records.settings.edit());
        {
            const SettingsStore::Edit s = t.records.settings.edit();
            s->NormalRainGauge = true;
            s->AprsUsePcTime = false;
        }
    }
    QString aprsFile() const { return folders.aprs() + QStringLiteral("/wxaprs.txt"); }

    TestContext t;
    OutputFolders folders;
    const std::unique_ptr<AprsFileOutput> writer = std::make_unique<AprsFileOutput>(t.outputContext());
};

}  // namespace

TEST_F(AprsFileTest, ExampleFileByteForByte)
{
    writer->WriteAprsFile();
    EXPECT_EQ(readBytes(aprsFile()), golden("aprs_example.txt"));
    EXPECT_TRUE(t.prompter.messages.empty());
}

TEST_F(AprsFileTest, EachWriteReplacesTheWholeFile)
{
    writeBytes(aprsFile(), QByteArray(500, 'x'));
    writer->WriteAprsFile();
    EXPECT_EQ(readBytes(aprsFile()), golden("aprs_example.txt"));
}

TEST(AprsWeatherLine, FieldRules)
{
    struct Case {
        const char* what;
        bool normalGauge;
        std::function<void(StationReadings&)> set;
        const char* expected;
    };
    const Case cases[] = {
        {"example", true, [](StationReadings&) {}, "270/008g013t025h85b10205r000P040/"},
        {"-20.0 C", true, [](StationReadings& r) { r.OutdoorTemp = 200; }, "270/008g013t-04h85b10205r000P040/"},
        {"0.0 C", true, [](StationReadings& r) { r.OutdoorTemp = 0; }, "270/008g013t032h85b10205r000P040/"},
        {"0.0 C, sign flag set", true, [](StationReadings& r) { r.OutdoorTemp = 0; r.OutdoorTempPositive = true; },
         "270/008g013t032h85b10205r000P040/"},
        {"-40.0 C", true, [](StationReadings& r) { r.OutdoorTemp = 400; }, "270/008g013t-40h85b10205r000P040/"},
        {"-45.0 C, three digits", true, [](StationReadings& r) { r.OutdoorTemp = 450; },
         "270/008g013t-49h85b10205r000P040/"},
        {"-17.8 C rounds to 0 F", true, [](StationReadings& r) { r.OutdoorTemp = 178; },
         "270/008g013t000h85b10205r000P040/"},
        {"-18.3 C", true, [](StationReadings& r) { r.OutdoorTemp = 183; }, "270/008g013t-01h85b10205r000P040/"},
        // 2.5 C is 36.5 F and -2.5 C is 27.5 F exactly: halves go to the even neighbour.
        {"36.5 F", true, [](StationReadings& r) { r.OutdoorTemp = 25; r.OutdoorTempPositive = true; },
         "270/008g013t036h85b10205r000P040/"},
        {"27.5 F", true, [](StationReadings& r) { r.OutdoorTemp = 25; }, "270/008g013t028h85b10205r000P040/"},
        {"60 C", true, [](StationReadings& r) { r.OutdoorTemp = 600; r.OutdoorTempPositive = true; },
         "270/008g013t140h85b10205r000P040/"},
        {"pressure below 1000 mb", true, [](StationReadings& r) { r.PressureSeaLevel = 9985; },
         "270/008g013t025h85b09985r000P040/"},
        {"no gust in five minutes", true, [](StationReadings& r) { r.WindMaxLastMinutes = {}; },
         "270/008g000t025h85b10205r000P040/"},
        {"gust in the oldest minute", true, [](StationReadings& r) { r.WindMaxLastMinutes = {500, 0, 0, 0, 1}; },
         "270/008g112t025h85b10205r000P040/"},
        {"calm, north, low humidity", true,
         [](StationReadings& r) { r.WindAverageDirection = 0; r.WindAverageSpeed = 0; r.OutdoorHumidity = 5; },
         "000/000g013t025h05b10205r000P040/"},
        {"humidity 100", true, [](StationReadings& r) { r.OutdoorHumidity = 100; },
         "270/008g013t025h100b10205r000P040/"},
        {"storm", true, [](StationReadings& r) { r.WindAverageSpeed = 500; }, "270/112g013t025h85b10205r000P040/"},
        {"rain rate", true, [](StationReadings& r) { r.RainRate = 7; }, "270/008g013t025h85b10205r028P040/"},
        {"rain above 249 mm", true, [](StationReadings& r) { r.RainRate = 250; r.RainYesterday = 1234; },
         "270/008g013t025h85b10205r1000P4936/"},
        {"modified gauge", false, [](StationReadings& r) { r.RainYesterday = 100; r.RainRate = 3; },
         "270/008g013t025h85b10205r002P072/"},
    };
    for (const Case& c : cases) {
        StationReadings r = exampleReadings();
        c.set(r);
        EXPECT_EQ(aprsWeatherLine(r, c.normalGauge).toStdString(), c.expected) << c.what;
    }
}

TEST(AprsRounding, HalvesGoToTheEvenNeighbour)
{
    const struct {
        float x;
        long long expected;
    } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {2.4999998f, 2}, {2.5000002f, 3}, {-0.5f, 0},
                 {-1.5f, -2}, {-2.5f, -2}, {-2.6f, -3}, {7.6056f, 8}, {0.0f, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfEven(c.x), c.expected) << c.x;
}

TEST(AprsTimeLine, RegionalShortMonthWithoutDot)
{
    const RegionalFormats german = RegionalFormats::german();
    EXPECT_EQ(aprsTimeLine(QDateTime(QDate(2001, 3, 5), QTime(14, 30, 59)), german), QString::fromUtf8("Mär 05 2001 14:30"));
    EXPECT_EQ(aprsTimeLine(QDateTime(QDate(2026, 1, 9), QTime(8, 5)), german), "Jan 09 2026 08:05");
    EXPECT_EQ(aprsTimeLine(QDateTime(QDate(2026, 12, 31), QTime(0, 0)), german), "Dez 31 2026 00:00");
}

TEST_F(AprsFileTest, TimeStampFromTheComputerOrTheStation)
{
    // FixedClock: 5 March 2026 14:30:15.
    t.records.settings.edit()->AprsUsePcTime = true;
    t.records.readings.Clock = stampAt(1, 6, 7, 8);
    writer->WriteAprsFile();
    EXPECT_TRUE(readBytes(aprsFile()).startsWith("M\xE4r 05 2026 14:30\r\n"));

    t.records.settings.edit()->AprsUsePcTime = false;
    writer->WriteAprsFile();
    EXPECT_TRUE(readBytes(aprsFile()).startsWith("Jun 01 2001 07:08\r\n"));

    // No station clock yet: the computer's.
    t.records.readings.Clock = StationTimestamp{};
    writer->WriteAprsFile();
    EXPECT_TRUE(readBytes(aprsFile()).startsWith("M\xE4r 05 2026 14:30\r\n"));
}

TEST_F(AprsFileTest, FolderThatCannotTakeTheFileGivesOneMessage)
{
    for (const QString& folder : {folders.missing(), folders.notAFolder(), QString()}) {
        t.prompter.messages.clear();
        t.records.settings.edit()->AprsFolder = folder;
        writer->WriteAprsFile();
        EXPECT_EQ(messagesOf(t.prompter), std::vector<std::string>{msg("APRS", "Fehler beim Erstellen der APRS-Datei")})
            << folder.toStdString();
    }
    EXPECT_EQ(readBytes(folders.notAFolder()), "plain file");
}
