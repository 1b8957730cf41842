// The real program, started as a user would start it, headless.
#include "tests/e2e/program_folder.h"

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

}  // namespace
