#include "platform/windows1252.h"

#include <gtest/gtest.h>

TEST(Windows1252, OneBytePerCharacterBothWays)
{
    const QString text = QString::fromUtf8("Empfänger Böe € ß\r\n");
    const QByteArray bytes = toWindows1252(text);
    EXPECT_EQ(bytes, QByteArray("Empf\xE4nger B\xF6" "e \x80 \xDF\r\n"));
    EXPECT_EQ(fromWindows1252(bytes), text);
}

TEST(Windows1252, UnmappableCharacterBecomesQuestionMark)
{
    EXPECT_EQ(toWindows1252(QString::fromUtf8("a\u263Ab")), QByteArray("a?b"));
}

TEST(Windows1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    EXPECT_EQ(toWindows1252(fromWindows1252(all)), all);
}
