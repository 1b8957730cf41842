#include "platform/text_file.h"
#include "tests/reports/report_fixtures.h"

TEST(TextFile, LinesAreWindows1252WithCrLf)
{
    OutputFolders folders;
    const QString path = folders.read() + QStringLiteral("/a.txt");
    ASSERT_TRUE(TextFile::replaceWith(path, {QString::fromUtf8("Grüße €"), QString(), QStringLiteral("x")}));
    EXPECT_EQ(readBytes(path), QByteArray("Gr\xFC\xDF" "e \x80\r\n\r\nx\r\n"));

    // Replacing drops everything that was there.
    ASSERT_TRUE(TextFile::replaceWith(path, {QStringLiteral("neu")}));
    EXPECT_EQ(readBytes(path), "neu\r\n");
}

TEST(TextFile, AppendKeepsWhatIsThereAndCreatesWhatIsNot)
{
    OutputFolders folders;
    const QString path = folders.log() + QStringLiteral("/log.txt");
    {
        TextFile f;
        ASSERT_TRUE(f.append(path));
        ASSERT_TRUE(f.writeLine(QStringLiteral("eins")));
        ASSERT_TRUE(f.close());
    }
    {
        TextFile f;
        ASSERT_TRUE(f.append(path));
        ASSERT_TRUE(f.writeLines({QStringLiteral("zwei"), QStringLiteral("drei")}));
    }  // closed on the way out
    EXPECT_EQ(readBytes(path), "eins\r\nzwei\r\ndrei\r\n");
}

TEST(TextFile, FailedOpenMakesEveryWriteFail)
{
    OutputFolders folders;
    for (const QString& path : {folders.missing() + QStringLiteral("/a.txt"),
                                folders.notAFolder() + QStringLiteral("/a.txt"), folders.read(), QString(),
                                folders.read() + QStringLiteral("/a") + QChar(0) + QStringLiteral("b.txt")}) {
        TextFile f;
        EXPECT_FALSE(f.create(path)) << path.toStdString();
        EXPECT_FALSE(f.append(path)) << path.toStdString();
        EXPECT_FALSE(f.writeLine(QStringLiteral("x")));
        EXPECT_FALSE(f.writeLines({QStringLiteral("x")}));
        EXPECT_FALSE(f.writeLines({}));
        EXPECT_FALSE(TextFile::replaceWith(path, {QStringLiteral("x")}));
    }
    EXPECT_EQ(readBytes(folders.notAFolder()), "plain file");
    EXPECT_TRUE(QDir(folders.read()).isEmpty());
}

TEST(TextFile, PresenceTellsAbsentFromUnexaminable)
{
    OutputFolders folders;
    EXPECT_EQ(TextFile::presence(folders.notAFolder()), TextFile::Presence::Present);
    EXPECT_EQ(TextFile::presence(folders.read()), TextFile::Presence::Present);
    EXPECT_EQ(TextFile::presence(folders.read() + QStringLiteral("/none.txt")), TextFile::Presence::Absent);
    EXPECT_EQ(TextFile::presence(folders.notAFolder() + QStringLiteral("/x")), TextFile::Presence::Absent);
    EXPECT_EQ(TextFile::presence(QString()), TextFile::Presence::Absent);
    EXPECT_EQ(TextFile::presence(folders.read() + QLatin1Char('/') + QString(300, QLatin1Char('x'))),
              TextFile::Presence::Unknown);
}

TEST(TextFile, JoinPathAddsOneSeparator)
{
    EXPECT_EQ(joinPath(QStringLiteral("/tmp/wx"), QStringLiteral("a.txt")), "/tmp/wx/a.txt");
    EXPECT_EQ(joinPath(QStringLiteral("/tmp/wx/"), QStringLiteral("a.txt")), "/tmp/wx/a.txt");
    EXPECT_EQ(joinPath(QStringLiteral("/"), QStringLiteral("a.txt")), "/a.txt");
    EXPECT_EQ(joinPath(QString(), QStringLiteral("a.txt")), QString());
}
