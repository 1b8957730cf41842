// The real program, started as a user would start it, headless.
#include "tests/e2e/program_folder.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

TEST(Program, StartsAndEndsInAnOrderlyWayOnSigterm)
{
    ProgramFolder folder;
    QProcess p;
    ASSERT_TRUE(folder.start(p));
    ASSERT_TRUE(waitForSigtermHandler(p, 30000)) << p.readAllStandardError().toStdString();

    p.terminate();  // SIGTERM
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    // No settings file before: the orderly way out creates one.
    EXPECT_TRUE(QFile::exists(folder.path("wolke.ini")));
}

// The program copied with only its pictures beside it speaks English when
// told to: its catalogue is inside it.
TEST(Program, ACopyWithOnlyItsPicturesSpeaksEnglish)
{
    ProgramFolder folder;
    const QStringList beside = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    ASSERT_EQ(beside, (QStringList{"image1.bmp", "image2.bmp", "image3.bmp", "wolkenbote"}));
    const QString port = folder.path("no-station");
    folder.writeStationSettings(port, "Sprache=en\r\n");
    QProcess p;
    ASSERT_TRUE(folder.start(p));
    ProgramWords words(p);
    EXPECT_TRUE(words.waitForBox("COM port busy: Cannot open " + port + ".", 30000)) << words.all().toStdString();
    p.terminate();
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_FALSE(words.all().contains("wolkenbote_en.qm")) << words.all().toStdString();
    EXPECT_FALSE(words.all().contains("kann nich")) << words.all().toStdString();
}

}  // namespace
