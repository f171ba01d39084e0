/*
 * Checks a table of line starts, counted in UTF-16 units over UTF-8 bytes, both built from a whole
 * text and carried through edits. Fixed cases pin down what Utf16LineStarts::of and utf16Units
 * answer; the random test then uses a table built afresh as its reference after each step. There
 * the std::string is changed first and the edit reported to the table afterwards, with line
 * numbers worked out by lineOfByte. The last test holds that a refused edit leaves the table as it
 * was.
 */
#include "platform/Utf16Lines.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

using namespace quirnel;

namespace {

// The loop includes lineCount() itself, as the entry after the last line is the length of the
// text: "abc" gives {0, 3}.
std::vector<qint64> startsOf(const Utf16LineStarts& lines)
{
    std::vector<qint64> out;
    for (qsizetype i = 0; i <= lines.lineCount(); ++i)
        out.push_back(lines.start(i));
    return out;
}

// The line holding the byte, counting line breaks as the editor does.
qsizetype lineOfByte(const std::string& t, qint64 byte)
{
    qsizetype line = 0;
    for (qint64 i = 0; i < byte && i < qint64(t.size()); ++i)
        if (t[i] == '\n' || (t[i] == '\r' && (i + 1 >= qint64(t.size()) || t[i + 1] != '\n')))
            ++line;
    return line;
}

}  // namespace

TEST(Utf16Lines, StartsOfAWholeText)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<qint64> starts;  // then the length
    };
    const Case cases[] = {
        {"empty", "", {0, 0}},
        {"one line", "abc", {0, 3}},
        {"every kind of break", "a\r\nb\rc\nd", {0, 3, 5, 7, 8}},
        {"break at the end", "ab\r\n", {0, 4, 4}},
        {"CR LF, then a lone LF and a lone CR", "\r\n\n\r", {0, 2, 3, 4, 4}},
        {"two and three byte characters", "\xc3\xa9\r\n\xe6\x97\xa5x", {0, 3, 5}},
        {"four-byte character is two units", "\xf0\x9f\x98\x80\n", {0, 3, 3}},
        {"line break in a truncated sequence", "\xe6\x97\r\nz", {0, 4, 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(startsOf(Utf16LineStarts::of(QByteArrayView(c.text.data(), qsizetype(c.text.size())))), c.starts)
            << c.name;
}

TEST(Utf16Lines, InvalidBytesCountOneUnitEach)
{
    struct Case {
        const char* name;
        std::string bytes;
        qint64 units;
    };
    // F4 8F BF BF is U+10FFFF, a surrogate pair and so two units; F4 90 80 80 lies one past it,
    // and its four bytes count one each.
    const Case cases[] = {
        {"lone continuation byte", "a\x80z", 3},
        {"truncated sequence", "\xe6\x97", 2},
        {"overlong form", "\xc0\x80", 2},
        {"overlong three-byte form", "\xe0\x80\x80", 3},
        {"surrogate", "\xed\xa0\x80", 3},
        {"past U+10FFFF", "\xf4\x90\x80\x80", 4},
        {"lead byte F5", "\xf5\x80\x80\x80", 4},
        {"valid after invalid", "\xff\xf0\x9f\x98\x80", 3},
        {"largest character", "\xf4\x8f\xbf\xbf", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf16Units(c.bytes.data(), c.bytes.data() + c.bytes.size()), c.units) << c.name;
}

// Random edits, reported as the editor reports them (the line before the edit's start, the line
// after its end, the change in line count), keep the starts equal to those of the new text.
TEST(Utf16Lines, EditsKeepTheStartsOfTheNewText)
{
    const char* const fragments[] = {"x", "\r\n", "\r", "\n", "\xc3\xa9", "\xe6\x97\xa5\r\n\xf0\x9f\x98\x80",
                                     "a\nb\rc\r\nd", "\r\n\r\n\r\n"};
    std::mt19937 rng(5);
    const auto below = [&](qint64 n) { return n > 0 ? qint64(rng() % quint64(n)) : 0; };
    std::string text = "first\r\nsecond \xc3\xa9\r\n\r\nthird\rfourth\n";
    Utf16LineStarts lines = Utf16LineStarts::of(QByteArrayView(text.data(), qsizetype(text.size())));
    for (int step = 0; step < 3000; ++step) {
        // Byte offsets on character boundaries (they may split a CR LF).
        const auto boundary = [&](qint64 at) {
            // Steps back over continuation bytes to the start of a character, which keeps the text
            // valid UTF-8 throughout. An offset at the end of the text is a boundary already.
            while (at > 0 && at < qint64(text.size()) && (uchar(text[size_t(at)]) & 0xc0) == 0x80)
                --at;
            return at;
        };
        const qsizetype before = lineOfByte(text, qint64(text.size()));
        const qint64 pos = boundary(below(qint64(text.size()) + 1));
        qint64 inserted = 0;
        if (below(2) || text.size() > 400) {
            const qint64 end = boundary(std::min<qint64>(qint64(text.size()), pos + below(30)));
            text.erase(size_t(pos), size_t(end - pos));
        } else {
            const std::string f = fragments[below(qint64(std::size(fragments)))];
            text.insert(size_t(pos), f);
            inserted = qint64(f.size());
        }
        const qsizetype first = lineOfByte(text, std::max<qint64>(0, pos - 1));
        // Numbered in the new text, and one past its last line when the edit ends on that line.
        const qsizetype unchanged = lineOfByte(text, pos + inserted) + 1;
        const qsizetype added = lineOfByte(text, qint64(text.size())) - before;
        // Line starts in bytes, to count the units of a line of the new text.
        std::vector<qint64> byteStarts{0};
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
                byteStarts.push_back(qint64(i) + 1);
        byteStarts.push_back(qint64(text.size()));
        // The callback is asked for lines of the new text; the length that closes byteStarts gives
        // the last line its end.
        ASSERT_TRUE(lines.edited(first, unchanged, added, [&](qsizetype line) {
            return utf16Units(text.data() + byteStarts[size_t(line)], text.data() + byteStarts[size_t(line) + 1]);
        })) << "step " << step;
        const Utf16LineStarts want = Utf16LineStarts::of(QByteArrayView(text.data(), qsizetype(text.size())));
        ASSERT_EQ(startsOf(lines), startsOf(want)) << "step " << step;
        const qint64 length = want.start(want.lineCount());
        for (qint64 p : {qint64(0), below(length + 1), length, length + 5})
        {
            qsizetype line = 0;
            // Finds the last line that starts at or before p, so a position past the end belongs
            // to the last line.
            while (line + 1 < want.lineCount() && want.start(line + 1) <= p)
                ++line;
            ASSERT_EQ(lines.lineAt(p), line) << "step " << step << ", position " << p;
        }
    }
}

TEST(Utf16Lines, AnEditThatCannotFitChangesNothing)
{
    Utf16LineStarts lines = Utf16LineStarts::of("a\r\nb\r\nc");
    const Utf16LineStarts before = lines;
    // One unit differs from the 3 of each of the first two lines, so a recount of them would show
    // in the comparison.
    const auto units = [](qsizetype) { return qint64(1); };
    struct Case {
        const char* name;
        qsizetype first, unchanged, added;
    };
    const Case cases[] = {
        {"first after the unchanged lines", 2, 2, 0},
        {"more lines removed than there were", 0, 1, -5},
        {"unchanged line past the end", 1, 9, 0},
        {"negative line", -1, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(lines.edited(c.first, c.unchanged, c.added, units)) << c.name;
        EXPECT_TRUE(lines == before) << c.name;
    }
}
