/*
 * Checks the colouring of HTML as RTF from the smallest pieces up to a full round trip. Colours
 * become table entries, text is escaped, and each mode inserts resets that select one of five
 * slots: 0 text, 1 element, 2 attribute, 3 value, 4 comment. Expected strings pin the exact bytes.
 * The corpus test then feeds the finished RTF to ReadRtf and compares the text and slots with what
 * colourSlots computes straight from the HTML, so the two routes check each other. A throughput
 * measurement is disabled by default.
 */
#include "support/HtmlSample.h"
#include "core/RtfColor.h"
#include "platform/RtfReader.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <random>

using namespace quirnel;

namespace {

// The reset sequence that starts every colour change.
QByteArray cf(int slot, int size = 16)
{
    // The blank at the end delimits the last control word. An RTF reader swallows it, so it adds
    // nothing to the visible text.
    return "\\plain\\f0\\fs" + QByteArray::number(size) + "\\cf" + QByteArray::number(slot) + ' ';
}

// "0123" digits to slot bytes.
QByteArray slotDigits(const char* digits)
{
    QByteArray s(digits);
    for (char& c : s)
        c = static_cast<char>(c - '0');
    // Slots are stored as small numbers, not characters: the digit '3' becomes the byte 3.
    return s;
}

ColorScheme defaultScheme()
{
    ColorScheme scheme;
    BuildColorTable(scheme);
    return scheme;
}

// The entries stand in slot order, so their position is what \cf refers to: slot 1 is the blue of
// elements, slot 4 the grey of comments. An entry out of place would recolour the text without
// changing any reset.
const QByteArray kDefaultColorTable = "{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue255;"
                                      "\\red183\\green13\\blue34;\\red0\\green128\\blue0;"
                                      "\\red128\\green128\\blue128;}";

// Takes text that is already RTF-escaped, unlike buildDocumentRtf and buildSnippetRtf, which
// escape for themselves.
QByteArray transform(ColorMode mode, QByteArrayView escaped, int size)
{
    switch (mode) {
    case ColorMode::None: return BuildRtfNone(escaped, size);
    case ColorMode::Minimal: return BuildRtfMinimal(escaped, size);
    case ColorMode::Full: return BuildRtfFull(escaped, size);
    }
    return {};
}

const ColorMode kModes[] = {ColorMode::None, ColorMode::Minimal, ColorMode::Full};

}  // namespace

TEST(RtfColor, ColourComponentsAndTableEntries)
{
    struct Case { qint64 colour; int red, green, blue; };
    // Red sits in the lowest byte and blue in the third. 2231735 is hex 220DB7, which gives red B7
    // = 183, green 0D = 13 and blue 22 = 34.
    const Case cases[] = {
        {8421504, 128, 128, 128},
        {2231735, 183, 13, 34},
        {16711680, 0, 0, 255},
        {16777215, 255, 255, 255},
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        EXPECT_EQ(Red(c.colour), c.red);
        EXPECT_EQ(Green(c.colour), c.green);
        EXPECT_EQ(Blue(c.colour), c.blue);
    }
    EXPECT_EQ(colorTableEntry(QStringLiteral("8421504")), QStringLiteral("\\red128\\green128\\blue128;"));
    // A text that is no number gives black instead of an invalid entry.
    EXPECT_EQ(colorTableEntry(QStringLiteral("junk")), QStringLiteral("\\red0\\green0\\blue0;"));

    // Each colour lands in its own entry.
    ColorScheme scheme;
    // Values 1 to 5 fit in the red byte, so the red number in each entry tells which colour it
    // came from.
    scheme.TextColor = QStringLiteral("1");
    scheme.ElementColor = QStringLiteral("2");
    scheme.AttributeColor = QStringLiteral("3");
    scheme.ValueColor = QStringLiteral("4");
    scheme.CommentColor = QStringLiteral("5");
    BuildColorTable(scheme);
    EXPECT_EQ(scheme.TextColorEntry, QStringLiteral("\\red1\\green0\\blue0;"));
    EXPECT_EQ(scheme.ElementColorEntry, QStringLiteral("\\red2\\green0\\blue0;"));
    EXPECT_EQ(scheme.AttributeColorEntry, QStringLiteral("\\red3\\green0\\blue0;"));
    EXPECT_EQ(scheme.ValueColorEntry, QStringLiteral("\\red4\\green0\\blue0;"));
    EXPECT_EQ(scheme.CommentColorEntry, QStringLiteral("\\red5\\green0\\blue0;"));
}

TEST(RtfColor, SizeFieldIsTwiceTheFontSize)
{
    struct Case { const char* size; int field; };
    // The field counts half points: 10.25 doubles to 20.5 and rounds to 21, while 10.2 gives 20.4
    // and rounds to 20. Text that is no positive, finite number falls back to 16, as for size 8.
    // 1e308 does too, since doubling it overflows to infinity. Usable sizes are held within
    // limits: 5000 ends at 800, and 0.1, which would round to 0, ends at 2.
    const Case cases[] = {
        {"10", 20}, {"8", 16}, {" 12 ", 24}, {"10.3", 21}, {"10.25", 21}, {"10.2", 20},
        {"", 16}, {"big", 16}, {"0", 16}, {"-4", 16}, {"nan", 16},
        {"inf", 16}, {"1e308", 16}, {"5000", 800}, {"0.1", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rtfSizeField(QString::fromLatin1(c.size)), c.field) << '"' << c.size << '"';
}

TEST(RtfColor, HeaderCarriesFontColourTableAndSize)
{
    const QByteArray expected = "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fnil Arial;}}" + kDefaultColorTable
        + "\\deflang1030\\pard \\plain\\f0\\fs20\\cf0 ";
    EXPECT_EQ(rtfHeader(QStringLiteral("Arial"), defaultScheme(), 20), expected);
    // Entries not yet built are computed from the colours.
    EXPECT_EQ(rtfHeader(QStringLiteral("Arial"), ColorScheme(), 20), expected);

    // In a font table the semicolon ends the font name, so one inside the name has to be written
    // as the hex escape \'3b. The tab becomes \'09, and the backslash and braces are escaped as in
    // ordinary text.
    const QByteArray escaped = rtfHeader(QStringLiteral("A\\B{C};D\t"), defaultScheme(), 16);
    EXPECT_TRUE(escaped.startsWith("{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fnil A\\\\B\\{C\\}\\'3bD\\'09;}}"))
        << escaped.constData();
}

TEST(RtfColor, EscapeRtf)
{
    EXPECT_EQ(EscapeRtf("a\\b{c}"), QByteArray("a\\\\b\\{c\\}"));
    EXPECT_EQ(EscapeRtf(""), QByteArray());
    // Bytes above 127 pass through unchanged, so UTF-8 sequences stay whole for the later steps.
    EXPECT_EQ(EscapeRtf("\xc3\xa9<p>"), QByteArray("\xc3\xa9<p>"));
}

TEST(RtfColor, LineBreaksAreTheSameInEveryMode)
{
    struct Case { const char* input; const char* expected; };
    // A lone CR gains an LF, while a lone LF stays as it is; both are followed by \par. The last
    // row splits into a lone CR, a CR LF pair and a lone LF, and so gives three paragraph breaks,
    // not four.
    const Case cases[] = {
        {"", ""},
        {"a\nb", "a\n\\par b"},
        {"a\r\nb", "a\r\n\\par b"},
        {"a\rb", "a\r\n\\par b"},
        {"\r\r\n\n", "\r\n\\par \r\n\\par \n\\par "},
    };
    for (ColorMode mode : kModes)
        for (const Case& c : cases)
            EXPECT_EQ(transform(mode, c.input, 16), QByteArray(c.expected))
                << "mode " << int(mode) << " input " << QByteArray(c.input).toPercentEncoding().constData();
}

TEST(RtfColor, Transforms)
{
    struct Case { const char* name; ColorMode mode; QByteArray input; QByteArray expected; int size = 16; };
    // These resets use the default size field of 16. Rows that set another size have to build
    // their own with cf(slot, size).
    const QByteArray c0 = cf(0), c1 = cf(1), c2 = cf(2), c3 = cf(3), c4 = cf(4);
    // The inputs are already escaped, so the "escapes" row holds an escaped brace and an escaped
    // backslash. In "<A HREF="x y">" the blank after A starts slot 2, = starts slot 3, the blank
    // inside the quotes changes nothing, and > gets its own reset to slot 1 before slot 0 follows.
    // A > right after two dashes gets slot 4 instead, even in "<p-->". In nested comments the
    // first "-->" closes just the inner one, so slot 4 lasts until the second.
    const Case cases[] = {
        {"none: reset before each tag", ColorMode::None, "a<b>c</b>", "a" + c0 + "<b>" + c0 + "c" + c0 + "</b>" + c0},
        {"none: adjacent tags", ColorMode::None, "<b><i>x", c0 + "<b><i>" + c0 + "x"},
        {"minimal: whole tag in element colour", ColorMode::Minimal, "a<b>c</b>",
         "a" + c1 + "<b>" + c0 + "c" + c1 + "</b>" + c0},
        {"minimal: adjacent tags stay one run", ColorMode::Minimal, "<b><i>x", c1 + "<b><i>" + c0 + "x"},
        {"minimal: comments get no treatment", ColorMode::Minimal, "<!-- a=1 -->", c1 + "<!-- a=1 -->" + c0},
        {"minimal: size field", ColorMode::Minimal, "<p>", cf(1, 20) + "<p>" + cf(0, 20), 20},
        {"full: quoted value keeps its blank", ColorMode::Full, "<A HREF=\"x y\">t",
         c1 + "<A " + c2 + "HREF=" + c3 + "\"x y\"" + c1 + ">" + c0 + "t"},
        {"full: blank after comma stays in the value", ColorMode::Full, "<FONT FACE=Arial, Helvetica>",
         c1 + "<FONT " + c2 + "FACE=" + c3 + "Arial, Helvetica" + c1 + ">" + c0},
        {"full: blank after a closing quote starts an attribute", ColorMode::Full, "<a b=\"1 2\" c=3>",
         c1 + "<a " + c2 + "b=" + c3 + "\"1 2\" " + c2 + "c=" + c3 + "3" + c1 + ">" + c0},
        {"full: nested comments", ColorMode::Full, "<!-- a <!-- b --> c -->x",
         c4 + "<!-- a <!-- b --> c --" + c4 + ">" + c0 + "x"},
        {"full: one dash opens a comment", ColorMode::Full, "<!-x=1 <b> -->",
         c4 + "<!-x=1 <b> --" + c4 + ">" + c0},
        {"full: declaration has no attributes", ColorMode::Full,
         "<!DOCTYPE html public \"-//W3C//DTD HTML 4.01//EN\">",
         c1 + "<!DOCTYPE html public \"-//W3C//DTD HTML 4.01//EN\"" + c1 + ">" + c0},
        {"full: comparison in a script", ColorMode::Full, "<script>if (a >= b) x = 1;</script>",
         c1 + "<script" + c1 + ">" + c0 + "if (a >= b) x = 1;" + c1 + "</script" + c1 + ">" + c0},
        {"full: > ends the tag inside a quoted value", ColorMode::Full, "<a t=\"x>y\">",
         c1 + "<a " + c2 + "t=" + c3 + "\"x" + c1 + ">" + c0 + "y\"" + c1 + ">" + c0},
        {"full: tab and line break start no attribute", ColorMode::Full, "<a\tb=1\r\nc=2>",
         c1 + "<a\tb=" + c3 + "1\r\n\\par c=" + c3 + "2" + c1 + ">" + c0},
        {"full: escapes are ordinary bytes", ColorMode::Full, "<a b=\\{\\\\>",
         c1 + "<a " + c2 + "b=" + c3 + "\\{\\\\" + c1 + ">" + c0},
        {"full: dashes before > outside a comment", ColorMode::Full, "<p-->", c1 + "<p--" + c4 + ">" + c0},
        {"full: size field", ColorMode::Full, "<a b=1>",
         cf(1, 20) + "<a " + cf(2, 20) + "b=" + cf(3, 20) + "1" + cf(1, 20) + ">" + cf(0, 20), 20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(transform(c.mode, c.input, c.size), c.expected) << c.name;
    // With no tag open, > and = are plain text and bring no reset in any mode.
    for (ColorMode mode : kModes)
        EXPECT_EQ(transform(mode, "x >= y", 16), QByteArray("x >= y")) << "mode " << int(mode);
}

TEST(RtfColor, DocumentAndSnippetWrappers)
{
    const ColorScheme scheme = defaultScheme();
    const QByteArray header = rtfHeader(QStringLiteral("Arial"), scheme, 20);
    for (ColorMode mode : kModes) {
        // For empty text the document form still ends in a paragraph break before the closing
        // brace; the snippet form closes at once.
        EXPECT_EQ(buildDocumentRtf("", mode, QStringLiteral("Arial"), QStringLiteral("10"), scheme),
                  header + "\r\n\\par }");
        EXPECT_EQ(buildSnippetRtf("", mode, QStringLiteral("Arial"), QStringLiteral("10"), scheme), header + "}");
    }
    // The raw brace comes out as \{, which shows that the builder escapes its input. A caller that
    // escaped first would get doubled backslashes.
    EXPECT_EQ(buildSnippetRtf("a{<b>", ColorMode::None, QStringLiteral("Arial"), QStringLiteral("10"), scheme),
              header + "a\\{" + cf(0, 20) + "<b>" + cf(0, 20) + "}");
}

TEST(RtfColor, SlotsOfEachByte)
{
    struct Case { ColorMode mode; const char* text; const char* expectedSlots; };
    // One digit for each byte of the raw, unescaped text. In the first row "<A " gives 111,
    // "HREF=" gives 22222, the quoted value with its quotes gives 33333, > gives 1 and t gives 0.
    // The braces in the second row count as one byte each, because slots follow the HTML and not
    // the RTF.
    const Case cases[] = {
        {ColorMode::Full, "<A HREF=\"x y\">t", "111222223333310"},
        {ColorMode::Full, "<a b={}>", "11122331"},
        {ColorMode::Full, "<a\r\nb>\nc", "11111100"},
        {ColorMode::Full, "a<!-- <b> -->c", "04444444444440"},
        {ColorMode::Minimal, "a<b>c", "01110"},
        {ColorMode::None, "a<b>c", "00000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(colourSlots(c.text, c.mode), slotDigits(c.expectedSlots)) << c.text;
}

namespace {

// What the editor holds: every line break CR LF, a lone CR or LF showing twice in its slot.
void widenLineBreaks(QByteArray& text, QByteArray& slotBytes)
{
    QByteArray t, s;
    t.reserve(text.size() + 64);
    s.reserve(text.size() + 64);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // The bound is tested before the next byte is read, so a CR at the very end counts as
            // a lone one.
            const bool pair = c == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
            t += "\r\n";
            s += slotBytes[i];
            // A CR LF pair keeps the slots of its two bytes. A lone break uses its single slot
            // twice: "a\rb" with slots x, y, z becomes "a\r\nb" with x, y, y, z. Text and slots
            // therefore stay equally long.
            s += pair ? slotBytes[i + 1] : slotBytes[i];
            if (pair)
                ++i;
        } else {
            t += c;
            s += slotBytes[i];
        }
    }
    text = t;
    slotBytes = s;
}

qsizetype firstDifference(const QByteArray& a, const QByteArray& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i])
            return i;
    // Equal arrays give -1. If one is the beginning of the other, the answer is the shorter
    // length: "ab" against "abc" gives 2. A failed comparison thus prints a position, not a
    // megabyte of text.
    return a.size() == b.size() ? -1 : n;
}

QList<QByteArray> corpus()
{
    // Several texts look like RTF themselves, such as "\par x" or "}", and must come back as plain
    // characters. The array built with length 9 keeps its embedded zero bytes, and the literal's
    // closing zero as well; a plain literal would stop at the first one. The split after \x9f is
    // needed because the e that follows would otherwise be read as another hex digit.
    QList<QByteArray> texts = {
        "", "\\", "{", "}", "\\{}", "<", ">", "=", " ", "<a", "<a ", "a>", "<!", "<!-", "-->", "<!---->",
        "<!-->x", "<a b=\"", "\r", "\n", "\r\r", "\n\r", "\r\n\r", "a\rb", "a\r\n", "a\r\n\r\n", "<a\r>",
        "<a b=\"1\r\n2\" c>", "x >= y <= z", "<p>=1</p>", "<!-- <!-- -->=x", ">\\par }", "\\par x",
        "\\cf3 x", "text\\", "<a href=x>\\</a>", "\t<b>\t</b>", "<p title=\"Gr\xc3\xbc\xc3\x9f" "e\">\xe6\x97\xa5</p>",
        QByteArray("a\0<b\0=c>", 9), "}\r\n\\par }", "<a b=1, c>", "<a b=\"x\"=y z>", "<!DOCTYPE a=b c>d",
        "<script>if (a < b && c >= d) e();</script>", "<!-- a --><b>", "><><", "<<>>", "a<b><c>d",
    };
    // The twelve samples ask for sizes from 997 to 11964, each from its own seed.
    for (quint32 seed = 1; seed <= 12; ++seed)
        texts.append(generateSampleHtml(qsizetype(seed) * 997, seed));
    texts.append(generateSampleHtml(1100 * 1024, 7));  // holds the long minified line

    // Short random mixes of the bytes the colouring reacts to.
    std::mt19937 random(42);
    // A fixed seed makes mt19937 deliver the same numbers on every run, so a text that fails once
    // can be produced again.
    const QByteArray alphabet = "<>=!- \",\\{}\r\n\tab";
    for (int i = 0; i < 3000; ++i) {
        QByteArray t;
        // Lengths run from 0 to 39, so empty texts can occur here too.
        for (int n = int(random() % 40); n > 0; --n)
            t += alphabet[qsizetype(random() % quint32(alphabet.size()))];
        texts.append(t);
    }
    return texts;
}

}  // namespace

// The rich text read back shows every text exactly, each byte in the slot colourSlots gives.
TEST(RtfColor, RichTextReadsBackAsTextAndSlots)
{
    ColorScheme scheme = defaultScheme();
    // 65793 is hex 010101, so the value slot has red, green and blue of 1. The table has to be
    // built again, because defaultScheme() has already filled the entry from the former value
    // colour.
    scheme.ValueColor = QStringLiteral("65793");
    BuildColorTable(scheme);
    const QList<qint64> colours = {0, 16711680, 2231735, 65793, 8421504};
    // The name mixes non-ASCII letters with braces, a semicolon and a backslash, so it survives
    // only if header and reader agree on the escapes.
    const QString font = QStringLiteral("Gr\u00fc\u00dfe {Sans}; \\x");

    for (const QByteArray& text : corpus()) {
        for (ColorMode mode : kModes) {
            SCOPED_TRACE(::testing::Message() << "mode " << int(mode) << " text "
                                              << text.left(60).toPercentEncoding().constData());
            const QByteArray document = buildDocumentRtf(text, mode, font, QStringLiteral("10"), scheme);
            // Escaping while colouring equals escaping first.
            ASSERT_EQ(firstDifference(document, rtfHeader(font, scheme, 20) + transform(mode, EscapeRtf(text), 20)
                                                     + "\r\n\\par }"),
                      -1);

            QByteArray expectedText = text;
            QByteArray expectedSlots = colourSlots(text, mode);
            // Must hold before widening, which walks the text and uses the same index into the
            // slots.
            ASSERT_EQ(expectedSlots.size(), text.size());
            widenLineBreaks(expectedText, expectedSlots);

            // With true, the paragraph break that buildDocumentRtf puts before the closing brace
            // must not show up in the text. Snippets have no such break and are read with false,
            // yet both have to give the same text and slots.
            const RichText whole = ReadRtf(document, true);
            ASSERT_EQ(firstDifference(whole.text, expectedText), -1);
            ASSERT_EQ(firstDifference(whole.slotBytes, expectedSlots), -1);
            EXPECT_EQ(whole.colours, colours);
            EXPECT_EQ(whole.fontName, font);
            EXPECT_EQ(whole.sizeField, 20);

            const RichText snippet =
                ReadRtf(buildSnippetRtf(text, mode, font, QStringLiteral("10"), scheme), false);
            ASSERT_EQ(firstDifference(snippet.text, expectedText), -1);
            ASSERT_EQ(firstDifference(snippet.slotBytes, expectedSlots), -1);
        }
    }
}

// Throughput on 10 MB of HTML; run with --gtest_also_run_disabled_tests.
TEST(RtfColor, DISABLED_Throughput)
{
    const QByteArray html = generateSampleHtml(10 * 1024 * 1024);
    const QByteArray escaped = EscapeRtf(html);
    const ColorScheme scheme = defaultScheme();
    const auto measure = [&](const char* name, auto&& run) {
        // Keeps the fastest of seven runs, which is the one least disturbed by other load.
        qint64 best = std::numeric_limits<qint64>::max();
        for (int i = 0; i < 7; ++i) {
            QElapsedTimer timer;
            timer.start();
            run();
            best = std::min(best, timer.nsecsElapsed());
        }
        // The rate is always based on the size of the plain HTML, also for steps whose input is
        // the longer escaped text or the RTF, so the figures can be compared with each other.
        std::printf("%-18s %8.1f MB/s\n", name, double(html.size()) / (1024.0 * 1024.0) / (double(best) / 1e9));
    };
    // Adding up the result sizes keeps each result in use, so the measured work cannot be dropped
    // as dead code.
    qsizetype sink = 0;
    measure("EscapeRtf", [&] { sink += EscapeRtf(html).size(); });
    measure("BuildRtfFull", [&] { sink += BuildRtfFull(escaped, 16).size(); });
    measure("buildDocumentRtf", [&] {
        sink += buildDocumentRtf(html, ColorMode::Full, QStringLiteral("Arial"), QStringLiteral("8"), scheme).size();
    });
    measure("colourSlots", [&] { sink += colourSlots(html, ColorMode::Full).size(); });
    const QByteArray rtf = buildDocumentRtf(html, ColorMode::Full, QStringLiteral("Arial"), QStringLiteral("8"), scheme);
    measure("ReadRtf", [&] { sink += ReadRtf(rtf, true).text.size(); });
    std::printf("RTF/text size ratio %.2f\n", double(rtf.size()) / double(html.size()));
    EXPECT_GT(sink, 0);
}
