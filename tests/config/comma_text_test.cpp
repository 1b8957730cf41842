/*
 * Pins the comma text format, which packs a list of lines into one text. One table runs pairs
 * through encoder and decoder, a second feeds the decoder alone, and two single tests cover a last
 * empty line and a NUL.
 */
#include "config/comma_text.h"

#include <gtest/gtest.h>

namespace {

struct RoundTripCase {
    const char* name;
    QStringList lines;
    QString text;
};

class CommaTextRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Each direction is compared with the written-out text or list, so two errors that cancel each
// other still fail.
TEST_P(CommaTextRoundTrip, EncodesAndDecodesBack)
{
    const auto& c = GetParam();
    EXPECT_EQ(linesToCommaText(c.lines), c.text);
    EXPECT_EQ(commaTextToLines(c.text), c.lines);
}

// A lone empty line needs its quotes, because the empty text already stands for the empty list.
// Between other items an empty line needs none: the two commas in "Hallo,,73" show it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommaTextRoundTrip,
    ::testing::Values(
        RoundTripCase{"EmptyList", {}, ""},
        RoundTripCase{"SingleEmptyLine", {""}, "\"\""},
        RoundTripCase{"PlainWords", {"Hallo", "73"}, "Hallo,73"},
        RoundTripCase{"EmptyMiddleLine", {"Hallo", "", "73"}, "Hallo,,73"},
        RoundTripCase{"BlanksQuoteTheLine", {"Wetter am Mittag"}, "\"Wetter am Mittag\""},
        RoundTripCase{"QuotesAreDoubled", {"er sagt \"hi\""}, "\"er sagt \"\"hi\"\"\""},
        RoundTripCase{"CommaQuotesTheLine", {"a,b", "c"}, "\"a,b\",c"},
        RoundTripCase{"TabQuotesTheLine", {"a\tb"}, "\"a\tb\""},
        RoundTripCase{"QuoteOnly", {"\""}, "\"\"\"\""},
        RoundTripCase{"UmlautsAsTheyAre", {"Grüße", "Köln"}, "Grüße,Köln"},
        RoundTripCase{"EmptyFirstLine", {"", "x"}, ",x"}),
    [](const auto& info) { return std::string(info.param.name); });

// Texts that differ from what the encoder makes of their lines: "a b" decodes to a and b, which
// encode as "a,b".
struct DecodeCase {
    const char* name;
    QString text;
    QStringList lines;
};

class CommaTextDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(CommaTextDecode, Lines)
{
    EXPECT_EQ(commaTextToLines(GetParam().text), GetParam().lines);
}

// A comma ends the item before it and does not begin another, so "," holds one empty line and "a,"
// just a.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommaTextDecode,
    ::testing::Values(
        DecodeCase{"BlankOutsideQuotesSplits", "a b", {"a", "b"}},
        DecodeCase{"TrailingCommaAddsNothing", "a,", {"a"}},
        DecodeCase{"LoneComma", ",", {""}},
        DecodeCase{"BlanksAroundItemsSkipped", "  a ,  b  ", {"a", "b"}},
        DecodeCase{"ControlCharactersSkipped", "\r\na,\tb\r\n", {"a", "b"}},
        DecodeCase{"UnclosedQuoteRunsToEnd", "x,\"ab c", {"x", "ab c"}},
        DecodeCase{"TextAfterClosingQuoteIsNextItem", "\"ab\"cd,e", {"ab", "cd", "e"}},
        DecodeCase{"QuotedEmptyAmongOthers", "a,\"\",b", {"a", "", "b"}},
        DecodeCase{"OnlyBlanks", "   ", {}},
        DecodeCase{"NulEndsTheText", QString("a,b") + QChar(0) + QString(",c"), {"a", "b"}},
        DecodeCase{"NulInsideQuotes", QString("\"a") + QChar(0) + QString("b\""), {"a"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The format cannot hold a last empty line among several: its comma is the
// trailing comma that adds nothing.
TEST(CommaText, LastEmptyLineIsLost)
{
    EXPECT_EQ(linesToCommaText({"x", ""}), QString("x,"));
    EXPECT_EQ(commaTextToLines("x,"), QStringList{"x"});
}

// A line holding a NUL is quoted, so it stays one item up to the NUL.
TEST(CommaText, NulQuotesTheLine)
{
    EXPECT_EQ(linesToCommaText({QString("a") + QChar(0)}), QString("\"a") + QChar(0) + "\"");
}

}  // namespace
