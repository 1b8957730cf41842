#include "config/ini_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

struct IntegerCase {
    const char* text;
    std::optional<int32_t> value;
};

class IniInteger : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IniInteger, Parses)
{
    EXPECT_EQ(parseIniInteger(QString::fromUtf8(GetParam().text)), GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniInteger,
    ::testing::Values(IntegerCase{"1000", 1000}, IntegerCase{"-5", -5}, IntegerCase{"+7", 7},
                      IntegerCase{"007", 7}, IntegerCase{"0", 0}, IntegerCase{"0x3E8", 1000},
                      IntegerCase{"0X3e8", 1000}, IntegerCase{"0x8000000F", int32_t(0x8000000F)},
                      IntegerCase{"0xFFFFFFFF", -1}, IntegerCase{"0x00000000FF", 255},
                      IntegerCase{"0x100000000", std::nullopt}, IntegerCase{"0x", std::nullopt},
                      IntegerCase{"0xG1", std::nullopt}, IntegerCase{"-0x5", std::nullopt},
                      IntegerCase{"abc", std::nullopt}, IntegerCase{"", std::nullopt},
                      IntegerCase{"12a", std::nullopt}, IntegerCase{"1.5", std::nullopt},
                      IntegerCase{"+", std::nullopt}, IntegerCase{"-", std::nullopt},
                      IntegerCase{"2147483647", 2147483647}, IntegerCase{"2147483648", std::nullopt},
                      IntegerCase{"-2147483648", INT32_MIN}, IntegerCase{"-2147483649", std::nullopt},
                      IntegerCase{"-2147483633", int32_t(0x8000000F)},
                      IntegerCase{"99999999999999999999", std::nullopt}));

IniDocument doc(const char* text) { return IniDocument::fromBytes(QByteArray(text)); }

TEST(IniRead, NamesIgnoreCaseAndBlanks)
{
    const auto ini = doc("[ ALLES ]\r\n  MaxProfil  =  3  \r\n");
    EXPECT_EQ(ini.readInteger("Alles", "maxprofil", 0), 3);
    EXPECT_EQ(ini.readInteger("alles", "MAXPROFIL", 0), 3);
    EXPECT_EQ(ini.value("Alles", "MaxProfil"), QString("3"));
}

TEST(IniRead, Windows1252NamesAndValuesCompareWithoutCase)
{
    const auto ini = IniDocument::fromBytes(QByteArray("[DK0XY]\r\nEMPF\xc4NGER=J\xf6rg\r\n"));
    EXPECT_EQ(ini.readString("dk0xy", "Empfänger", "-"), QString("Jörg"));
}

TEST(IniRead, MissingPresentEmptyAndUnreadable)
{
    const auto ini = doc("[S]\r\nempty=\r\nbad=abc\r\nflag=2\r\nzero=0\r\nnoflag=\r\n");
    EXPECT_EQ(ini.readString("S", "empty", "nix"), QString(""));
    EXPECT_EQ(ini.readString("S", "missing", "nix"), QString("nix"));
    EXPECT_EQ(ini.readString("T", "empty", "nix"), QString("nix"));
    EXPECT_EQ(ini.readInteger("S", "bad", 3000), 3000);
    EXPECT_EQ(ini.readInteger("S", "empty", 16), 16);
    EXPECT_TRUE(ini.readBool("S", "flag", false));
    EXPECT_FALSE(ini.readBool("S", "zero", true));
    EXPECT_TRUE(ini.readBool("S", "noflag", true));
    EXPECT_FALSE(ini.readBool("S", "noflag", false));
}

TEST(IniRead, LineRules)
{
    const auto ini = doc("top=before any section\n"
                         "[A]\n"
                         "; key=comment\n"
                         "just text\n"
                         "k=first\n"
                         "K=second\n"
                         "eq=a=b\n"
                         "[a]\n"
                         "other=in a second [A]\n"
                         "[x]y]\n"
                         "z=1\n"
                         "[]\n"
                         "e=empty name\n"
                         "[broken\n"
                         "w=still in []");
    EXPECT_FALSE(ini.value("", "top"));
    EXPECT_FALSE(ini.value("A", "; key"));
    EXPECT_EQ(ini.value("A", "k"), QString("first"));
    EXPECT_EQ(ini.value("A", "eq"), QString("a=b"));
    EXPECT_FALSE(ini.value("A", "other"));  // the first section of a name is the one read
    EXPECT_EQ(ini.value("x]y", "z"), QString("1"));
    EXPECT_EQ(ini.value("", "e"), QString("empty name"));
    EXPECT_EQ(ini.value("", "w"), QString("still in []"));
    EXPECT_TRUE(ini.sectionHasKeys("A"));
    EXPECT_FALSE(ini.sectionHasKeys("B"));
}

TEST(IniRead, ValuesAreCutAt2047Characters)
{
    const QByteArray longValue(3000, 'x');
    const auto ini = IniDocument::fromBytes("[S]\r\nk=" + longValue + "  \r\n");
    EXPECT_EQ(ini.value("S", "k")->size(), 2047);
    EXPECT_EQ(*ini.value("S", "k"), QString(2047, u'x'));
}

struct WriteCase {
    const char* name;
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

class IniWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(IniWrite, UpdatesInPlace)
{
    const auto& c = GetParam();
    auto ini = doc(c.before);
    ASSERT_TRUE(ini.writeString(c.section, c.key, c.value));
    EXPECT_EQ(ini.toBytes(), QByteArray(c.after));
    // What was written reads back.
    EXPECT_EQ(IniDocument::fromBytes(ini.toBytes()).value(c.section, c.key), QString(c.value));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniWrite,
    ::testing::Values(
        WriteCase{"EmptyFile", "", "Alles", "Comport", "COM1", "[Alles]\r\nComport=COM1\r\n"},
        WriteCase{"ReplaceKeepsOtherBytes", "; mine\n[alles]\n  comport = COM2 ; old\nx=1\n", "Alles", "Comport",
                  "COM1", "; mine\n[alles]\nComport=COM1\r\nx=1\n"},
        WriteCase{"AppendBeforeBlankLines", "[A]\r\nx=1\r\n\r\n[B]\r\n", "a", "y", "2",
                  "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\n"},
        WriteCase{"AppendAfterComment", "[A]\r\nx=1\r\n; end of A\r\n[B]\r\n", "A", "y", "2",
                  "[A]\r\nx=1\r\n; end of A\r\ny=2\r\n[B]\r\n"},
        WriteCase{"NewSectionAtEnd", "[A]\r\nx=1\r\n", "B", "y", "2", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n"},
        WriteCase{"NoLineEndAtEndOfFile", "[A]\r\nx=1", "B", "y", "2", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n"},
        WriteCase{"NoLineEndAfterHeader", "[A]", "A", "y", "2", "[A]\r\ny=2\r\n"},
        WriteCase{"FirstOfDuplicateKeys", "[A]\r\nx=1\r\nx=2\r\n", "A", "X", "3", "[A]\r\nX=3\r\nx=2\r\n"},
        WriteCase{"SectionNameWithBracket", "", "Ost]West", "Absender", "DL1AB",
                  "[Ost]West]\r\nAbsender=DL1AB\r\n"},
        WriteCase{"EmptySectionName", "[A]\r\n", "", "VOR", "nix", "[A]\r\n[]\r\nVOR=nix\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Write {
    const char* section;
    const char* key;
    const char* value;
};

struct WritesCase {
    const char* name;
    const char* before;
    std::vector<Write> writes;
    const char* after;
};

class IniWrites : public ::testing::TestWithParam<WritesCase> {};

TEST_P(IniWrites, ComeOutInOrder)
{
    const auto& c = GetParam();
    auto ini = doc(c.before);
    for (const Write& w : c.writes) {
        const QString section = QString::fromUtf8(w.section);
        const QString key = QString::fromUtf8(w.key);
        ASSERT_TRUE(ini.writeString(section, key, w.value));
        EXPECT_EQ(ini.value(section, key), QString(w.value)) << w.section << " " << w.key;
    }
    EXPECT_EQ(ini.toBytes(), QByteArray(c.after));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniWrites,
    ::testing::Values(
        WritesCase{"AddedSectionThenLastWithoutLineEnd", "[A]\r\nx=1", {{"B", "y", "2"}, {"A", "z", "3"}},
                   "[A]\r\nx=1\r\nz=3\r\n[B]\r\ny=2\r\n"},
        WritesCase{"LastWithoutLineEndThenAddedSection", "[A]\r\nx=1", {{"A", "z", "3"}, {"B", "y", "2"}},
                   "[A]\r\nx=1\r\nz=3\r\n[B]\r\ny=2\r\n"},
        WritesCase{"NoSectionAndNoLineEnd", "top=1", {{"A", "k", "v"}}, "top=1\r\n[A]\r\nk=v\r\n"},
        WritesCase{"SameKeyTwice", "[A]\r\nx=1\n", {{"A", "x", "2"}, {"a", "X", "3"}}, "[A]\r\nX=3\r\n"},
        WritesCase{"NewKeyTwice", "[A]\n", {{"A", "y", "1"}, {"A", "Y", "2"}}, "[A]\nY=2\r\n"},
        WritesCase{"AddedSectionTwice", "", {{"B", "y", "1"}, {"b", "z", "2"}}, "[B]\r\ny=1\r\nz=2\r\n"},
        WritesCase{"FirstOfDuplicateSections",
                   "[A]\r\nx=1\r\n[B]\r\n[a]\r\nx=2\r\n",
                   {{"A", "y", "3"}, {"a", "x", "4"}},
                   "[A]\r\nx=4\r\ny=3\r\n[B]\r\n[a]\r\nx=2\r\n"},
        WritesCase{"MiddleSectionKeepsItsNeighbours",
                   "[A]\nx=1\n[B]\nx=2\n\n[C]\nx=3",
                   {{"B", "y", "1"}, {"B", "x", "9"}},
                   "[A]\nx=1\n[B]\nx=9\r\ny=1\r\n\n[C]\nx=3"},
        // Until the file is read again, a name Windows-1252 cannot hold is
        // found under the name it was written with, not under '?'.
        WritesCase{"KeyOutsideTheCodePage", "[A]\r\n", {{"A", "Ā", "1"}, {"A", "Ā", "2"}}, "[A]\r\n?=2\r\n"},
        WritesCase{"SectionOutsideTheCodePage", "", {{"Ā", "k", "1"}, {"ā", "k", "2"}}, "[?]\r\nk=2\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Many sections, with names of plain ASCII and others with umlauts, and one
// name again at the end of the file.
TEST(IniLarge, FindsWritesAndKeepsEveryOtherByte)
{
    const int count = 5000;
    const auto name = [](int i) { return QStringLiteral("Station %1%2").arg(i).arg(i % 3 == 0 ? u"Ä" : u""); };
    QByteArray before;
    for (int i = 0; i < count; ++i)
        before += "[" + name(i).toLatin1() + "]\r\nWert=" + QByteArray::number(i) + "\r\n";
    before += "[" + name(9).toUpper().toLatin1() + "]\r\nWert=again\r\n";
    auto ini = IniDocument::fromBytes(before);

    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(ini.readInteger(name(i).toLower(), "WERT", -1), i) << i;
        ASSERT_FALSE(ini.value(name(i), "wer")) << i;
    }
    EXPECT_EQ(ini.readInteger(name(9), "Wert", -1), 9);
    EXPECT_FALSE(ini.sectionHasKeys(name(count)));

    const int middle = count / 2 + 1;
    ASSERT_TRUE(ini.writeString(name(middle), "Wert", "neu"));
    ASSERT_TRUE(ini.writeString(name(middle), "Zweiter", "2"));
    ASSERT_TRUE(ini.writeString(name(count), "Wert", "am Ende"));
    EXPECT_EQ(ini.readString(name(middle), "wert", ""), QString("neu"));
    EXPECT_EQ(ini.readString(name(middle - 1), "wert", ""), QString::number(middle - 1));
    EXPECT_EQ(ini.readString(name(middle + 1), "wert", ""), QString::number(middle + 1));

    QByteArray expected = before;
    const QByteArray old = "[" + name(middle).toLatin1() + "]\r\nWert=" + QByteArray::number(middle) + "\r\n";
    ASSERT_EQ(expected.count(old), 1);
    expected.replace(old, "[" + name(middle).toLatin1() + "]\r\nWert=neu\r\nZweiter=2\r\n");
    expected += "[" + name(count).toLatin1() + "]\r\nWert=am Ende\r\n";
    EXPECT_EQ(ini.toBytes(), expected);
    const auto reread = IniDocument::fromBytes(ini.toBytes());
    EXPECT_EQ(reread.readString(name(count), "Wert", ""), QString("am Ende"));
    EXPECT_EQ(reread.readString(name(middle), "Zweiter", ""), QString("2"));
}

TEST(IniWrite, WritesWindows1252)
{
    IniDocument ini;
    ASSERT_TRUE(ini.writeString("Wetter", "Empfänger", "Jörg"));
    EXPECT_EQ(ini.toBytes(), QByteArray("[Wetter]\r\nEmpf\xe4nger=J\xf6rg\r\n"));
}

TEST(IniWrite, RefusesLineBreaksAndBadKeys)
{
    const QByteArray before("[A]\r\nx=1\r\n");
    auto ini = IniDocument::fromBytes(before);
    EXPECT_FALSE(ini.writeString("A", "x", "1\r\n[Alles]\r\nComport=evil"));
    EXPECT_FALSE(ini.writeString("A", "x", "line\nbreak"));
    EXPECT_FALSE(ini.writeString("A\r\nx=2", "x", "1"));
    EXPECT_FALSE(ini.writeString("A", "x\ny", "1"));
    EXPECT_FALSE(ini.writeString("A", "a=b", "1"));
    EXPECT_FALSE(ini.writeString("A", "", "1"));
    EXPECT_FALSE(ini.writeString("A", "[B]", "1"));
    EXPECT_EQ(ini.toBytes(), before);
    // The document goes on taking other writes.
    EXPECT_TRUE(ini.writeString("A", "y", "2"));
    EXPECT_EQ(ini.toBytes(), QByteArray("[A]\r\nx=1\r\ny=2\r\n"));
}

TEST(IniWrite, KeepsEveryByteItDoesNotWrite)
{
    QByteArray odd;
    for (int i = 0; i < 256; ++i)
        odd.append(char(i));
    const QByteArray before = "[A]\r\nx=1\r\n" + odd + "\r\n[B]\n\n";
    auto ini = IniDocument::fromBytes(before);
    EXPECT_EQ(ini.toBytes(), before);
    ASSERT_TRUE(ini.writeString("A", "x", "2"));
    QByteArray expected = before;
    expected.replace("x=1", "x=2");
    EXPECT_EQ(ini.toBytes(), expected);
}

}  // namespace

// A file an editor saved in UTF-8 (nano over SSH) is read as what it says and
// kept as Windows-1252, line by line: a file the program wrote holds
// Windows-1252 ("Empfänger") beside what the owner typed in since.
struct EncodingCase {
    const char* what;
    QByteArray file;
    QString subject;    // "Betreff" of [P] as read
    QByteArray saved;   // the file after "Absender=X" is written to [P]
};

class IniEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(IniEncoding, ReadsUtf8AndKeepsWindows1252)
{
    const EncodingCase& c = GetParam();
    IniDocument ini = IniDocument::fromBytes(c.file);
    EXPECT_EQ(ini.readString("P", "Betreff", "-"), c.subject);
    EXPECT_EQ(ini.readString("P", "Empfänger", "-"), QString("Jörg"));
    ASSERT_TRUE(ini.writeString("P", "Absender", "X"));
    EXPECT_EQ(ini.toBytes(), c.saved);
    // What was saved reads the same again, and is not taken for UTF-8 twice.
    const IniDocument again = IniDocument::fromBytes(ini.toBytes());
    EXPECT_EQ(again.readString("P", "Betreff", "-"), c.subject);
    EXPECT_EQ(again.toBytes(), c.saved);
}

INSTANTIATE_TEST_SUITE_P(
    Files, IniEncoding,
    ::testing::Values(
        EncodingCase{"AllUtf8", "[P]\nEmpf\xc3\xa4nger=J\xc3\xb6rg\nBetreff=Gr\xc3\xbc\xc3\x9f" "e aus K\xc3\xb6ln\n",
                     QString("Grüße aus Köln"),
                     "[P]\nEmpf\xe4nger=J\xf6rg\nBetreff=Gr\xfc\xdf" "e aus K\xf6ln\nAbsender=X\r\n"},
        EncodingCase{"Utf8TypedIntoAWindows1252File",
                     "[P]\r\nEmpf\xe4nger=J\xf6rg\r\nBetreff=Gr\xc3\xbc\xc3\x9f" "e\r\n", QString("Grüße"),
                     "[P]\r\nEmpf\xe4nger=J\xf6rg\r\nBetreff=Gr\xfc\xdf" "e\r\nAbsender=X\r\n"},
        EncodingCase{"Windows1252Only", "[P]\r\nEmpf\xe4nger=J\xf6rg\r\nBetreff=\xc4rger\r\n", QString("Ärger"),
                     "[P]\r\nEmpf\xe4nger=J\xf6rg\r\nBetreff=\xc4rger\r\nAbsender=X\r\n"},
        // Windows-1252 bytes that happen to be UTF-8 ("Ã¼" is C3 BC) stay
        // what they were: the UTF-8 for "Ã¼" is kept, not turned into "ü".
        EncodingCase{"Utf8OfWhatLooksLikeUtf8", "[P]\r\nEmpf\xe4nger=J\xf6rg\r\nBetreff=\xc3\x83\xc2\xbc\r\n",
                     QString::fromUtf8("\xc3\x83\xc6\x92\xc3\x82\xc2\xbc"),
                     "[P]\r\nEmpf\xe4nger=J\xf6rg\r\nBetreff=\xc3\x83\xc2\xbc\r\nAbsender=X\r\n"},
        // A sequence cut off at the line's end is no UTF-8: the line is Windows-1252.
        EncodingCase{"CutOffAtTheLineEnd", "[P]\r\nEmpf\xe4nger=J\xf6rg\r\nBetreff=\xc3\xbd\xf0\r\n",
                     QString::fromUtf8("\xc3\x83\xc2\xbd\xc3\xb0"),
                     "[P]\r\nEmpf\xe4nger=J\xf6rg\r\nBetreff=\xc3\xbd\xf0\r\nAbsender=X\r\n"},
        // What Windows-1252 cannot hold keeps its UTF-8 bytes, and a line of
        // no letters beyond ASCII is no sign of UTF-8.
        EncodingCase{"Utf8BeyondWindows1252", "[P]\r\nEmpf\xe4nger=J\xf6rg\r\n; \xe2\x98\x80 sonnig\r\nBetreff=a\r\n",
                     QString("a"), "[P]\r\nEmpf\xe4nger=J\xf6rg\r\n; \xe2\x98\x80 sonnig\r\nBetreff=a\r\nAbsender=X\r\n"},
        // Notepad's UTF-8 starts with a byte-order mark: not part of the
        // first section's name, and gone once the file is Windows-1252.
        EncodingCase{"Utf8WithByteOrderMark", "\xef\xbb\xbf[P]\r\nEmpf\xc3\xa4nger=J\xc3\xb6rg\r\nBetreff=K\xc3\xb6ln\r\n",
                     QString("Köln"), "[P]\r\nEmpf\xe4nger=J\xf6rg\r\nBetreff=K\xf6ln\r\nAbsender=X\r\n"}),
    [](const auto& info) { return std::string(info.param.what); });

// The private-profile rules take blanks and tabs off names, not a no-break
// space: "[Farben\xA0]" is a section of its own, which a write to "Farben"
// leaves alone.
TEST(IniRead, ANoBreakSpaceIsPartOfAName)
{
    IniDocument ini = IniDocument::fromBytes("[Farben\xa0]\r\nGroup2=1\r\n[ Alles\t]\r\nKey\xa0=2\r\n");
    EXPECT_FALSE(ini.value("Farben", "Group2"));
    EXPECT_EQ(ini.readInteger("Farben\u00a0", "Group2", 0), 1);
    EXPECT_EQ(ini.readInteger("Alles", "Key\u00a0", 0), 2);
    EXPECT_FALSE(ini.value("Alles", "Key"));
    ASSERT_TRUE(ini.writeInteger("Farben", "Group2", 5));
    EXPECT_EQ(ini.toBytes(), QByteArray("[Farben\xa0]\r\nGroup2=1\r\n[ Alles\t]\r\nKey\xa0=2\r\n[Farben]\r\nGroup2=5\r\n"));
}
