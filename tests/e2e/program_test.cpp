// The real program, started as a user would start it, headless.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A copy of the program in a folder of its own, as a user installs it.
class ProgramFolder {
public:
    ProgramFolder()
    {
        program_ = dir_.filePath("wolkenbote");
        QFile::copy(WOLKENBOTE_BIN, program_);
        for (const char* picture : {"image1.bmp", "image2.bmp", "image3.bmp"})
            QFile::copy(QString(BIN_DIR) + "/" + picture, dir_.filePath(picture));
    }
    QString path(const QString& name) const { return dir_.filePath(name); }
    QString program() const { return program_; }

private:
    QTemporaryDir dir_;
    QString program_;
};

QProcessEnvironment headless()
{
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("LANG", "de_DE.UTF-8");
    return env;
}

TEST(Program, StartsAndEndsInAnOrderlyWayOnSigterm)
{
    ProgramFolder folder;
    QProcess p;
    p.setProcessEnvironment(headless());
    p.start(folder.program(), {});
    ASSERT_TRUE(p.waitForStarted(5000));
    QTest::qWait(1500);
    ASSERT_EQ(p.state(), QProcess::Running) << p.readAllStandardError().toStdString();

    p.terminate();  // SIGTERM
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
}

}  // namespace
