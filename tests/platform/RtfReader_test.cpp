/*
 * Feeds RTF fragments to ReadRtf and checks the text bytes, the colour slot kept for each byte,
 * the font name, the colour table and the size. Most cases append a body to kHeader, which leaves
 * its outer group open, so the body supplies the closing brace. Random and deeply nested input
 * then checks the rules that must hold for malformed RTF as well.
 */
#include "platform/RtfReader.h"

#include <gtest/gtest.h>

#include <random>

using namespace quirnel;

namespace {

// A header with five colours whose red component is the slot number.
const QByteArray kHeader = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}{\\colortbl\\red0\\green0\\blue0;"
                           "\\red1\\green0\\blue0;\\red2\\green0\\blue0;\\red3\\green0\\blue0;\\red4\\green0\\blue0;}"
                           "\\pard \\plain\\f0\\fs20\\cf0 ";

// Turns readable digits into the numbers slotBytes holds: "0140" becomes the bytes 0, 1, 4, 0. One
// character per slot limits it to slots 0 to 9.
QByteArray slotDigits(const char* digits)
{
    QByteArray s(digits);
    for (char& c : s)
        c = static_cast<char>(c - '0');
    return s;
}

}  // namespace

TEST(RtfReader, ReadsTextAndSlots)
{
    // expectedSlots needs one digit per byte of text, not per character: a par counts twice for
    // its CR LF, and the three-byte character in the last case needs "222".
    struct Case { const char* name; QByteArray rtf; bool dropFinalPar; QByteArray text; const char* expectedSlots; };
    const Case cases[] = {
        {"empty input", "", true, "", ""},
        {"bytes without any header", "ab", true, "ab", "00"},
        {"colour changes and plain", kHeader + "a\\cf1 b\\cf4 c\\plain d}", true, "abcd", "0140"},
        {"reset sequence", kHeader + "a\\plain\\f0\\fs20\\cf3 b\\plain\\f0\\fs20\\cf9 c}", true, "abc", "030"},
        {"escapes", kHeader + "\\\\\\{\\}}", true, "\\{}", "000"},
        {"hex escape", kHeader + "\\'41\\'e9}", true, "A\xe9", "00"},
        {"delimiting blank consumed, a second one is text", kHeader + "\\cf1  x}", true, " x", "11"},
        {"control word ends at a non-letter", kHeader + "\\cf2x}", true, "x", "2"},
        {"literal line ends are not text", kHeader + "a\r\nb\nc\rd}", true, "abcd", "0000"},
        {"par is CR LF in the colour in force", kHeader + "\\cf3 a\\par b}", true, "a\r\nb", "3333"},
        {"document drops its final par", kHeader + "a\r\n\\par }", true, "a", "0"},
        {"snippet keeps its final par", kHeader + "a\r\n\\par }", false, "a\r\n", "000"},
        {"only the last par is dropped", kHeader + "a\\par \\par }", true, "a\r\n", "000"},
        {"a par followed by text stays", kHeader + "a\\par b}", true, "a\r\nb", "0000"},
        {"cf out of range", kHeader + "\\cf5 a\\cf-1 b\\cf99999999999 c\\cf d}", true, "abcd", "0000"},
        {"cf without a colour table", "{\\cf1 a}", true, "a", "0"},
        {"unknown control words and symbols", kHeader + "\\foo123 a\\b0 b\\~c\\*d\\u-5 e}", true, "abcde", "00000"},
        {"groups restore the colour", kHeader + "\\cf1 a{\\cf2 b}c}", true, "abc", "121"},
        {"stray closing braces", "}}ab", true, "ab", "00"},
        {"unclosed groups", "{{a\\par ", true, "a\r\n", "000"},
        {"text after the document", "{a}b", true, "a", "0"},
        {"truncated control word", "{a\\c", true, "a", "0"},
        {"truncated escape", "{a\\", true, "a", "0"},
        {"truncated hex escape", "{a\\'4", true, "a4", "00"},
        {"non-ASCII bytes pass through", kHeader + "\\cf2 \xe6\x97\xa5}", true, "\xe6\x97\xa5", "222"},
    };
    for (const Case& c : cases) {
        // With the flag set, a par just before the closing brace is left out, so "a\par }" gives
        // "a" instead of "a" and CR LF. In an unclosed group the par stays even then.
        const RichText rt = ReadRtf(c.rtf, c.dropFinalPar);
        EXPECT_EQ(rt.text, c.text) << c.name;
        EXPECT_EQ(rt.slotBytes, slotDigits(c.expectedSlots)) << c.name;
    }
}

TEST(RtfReader, ReadsFontColourTableAndSize)
{
    const RichText rt = ReadRtf(kHeader + "x\\fs30 y}", true);
    EXPECT_EQ(rt.fontName, QStringLiteral("Arial"));
    EXPECT_EQ(rt.colours, (QList<qint64>{0, 1, 2, 3, 4}));
    EXPECT_EQ(rt.sizeField, 20);  // the first size counts

    const RichText odd = ReadRtf("{\\rtf1{\\fonttbl{\\f0\\fnil A\\\\B\\{C\\}\\'3bD;}{\\f1 Other;}}"
                                 "{\\colortbl\\red300\\green1\\blue2;\\blue255;}x}",
                                 true);
    // A bare semicolon ends the font name, while the escaped \'3b becomes a semicolon within it.
    // The second font is ignored.
    EXPECT_EQ(odd.fontName, QStringLiteral("A\\B{C};D"));
    // Red is the low byte, green the next and blue the third. Red 300 is held to 255, so the first
    // colour is 255 + 256 + 131072 = 131583; components not given count as 0.
    EXPECT_EQ(odd.colours, (QList<qint64>{255 + (1 << 8) + (2 << 16), 255 << 16}));
    EXPECT_EQ(odd.sizeField, 16);  // no size given
    EXPECT_EQ(odd.text, QByteArray("x"));
}

// Any input gives a result with one slot per text byte, each slot a valid colour index.
TEST(RtfReader, AcceptsAnyInput)
{
    const char* const tokens[] = {"{", "}", "\\", "\\par ", "\\cf", "\\'", "9", "-", "a", "\r", "\n", ";", " ",
                                  "\\fonttbl", "\\colortbl", "\\red300", "\\fs", "\\plain", "\xff", "\\\\"};
    // The fixed seed repeats the same inputs on every run, so a failure can be reproduced.
    std::mt19937 random(7);
    for (int i = 0; i < 5000; ++i) {
        QByteArray rtf;
        for (int n = int(random() % 60); n > 0; --n) {
            // Odd rounds use raw bytes. Even rounds join RTF tokens, which reach the control word
            // handling far more often than random bytes would.
            if (i % 2)
                rtf += char(random() % 256);
            else
                rtf += tokens[random() % std::size(tokens)];
        }
        // Both settings are tried because dropping the final par must shorten text and slots
        // together.
        for (bool drop : {false, true}) {
            const RichText rt = ReadRtf(rtf, drop);
            ASSERT_EQ(rt.slotBytes.size(), rt.text.size()) << rtf.toPercentEncoding().constData();
            // The lower bound matters where char is signed: a slot of 128 or more would show as
            // negative.
            for (char s : rt.slotBytes)
                ASSERT_TRUE(s >= 0 && s < 5) << rtf.toPercentEncoding().constData();
        }
    }
    // Deep nesting.
    const RichText deep = ReadRtf(QByteArray(100000, '{') + "a" + QByteArray(100000, '}') + "b", true);
    // A reader that recursed once per brace could exhaust the stack here. The "b" follows the
    // close of the outermost group, so it is not text.
    EXPECT_EQ(deep.text, QByteArray("a"));
}
