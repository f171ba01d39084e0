/*
 * Checks the text search, the choice of its start position, the replacement of all hits and the
 * closing message. Positions count from zero, and -1 means no hit. The functions are called on
 * plain strings, without an editor, so the caret is just a number here.
 */
#include "core/FindReplace.h"

#include <gtest/gtest.h>

using namespace quirnel;

TEST(FindReplace, FindInText)
{
    const struct {
        const char* name;
        QString text;
        QString needle;
        qint64 from;
        bool matchCase;
        qint64 expected;
    } cases[] = {
        {"case off finds other letter case", "Hello HELLO", "hello", 1, false, 6},
        {"case on finds only exact case", "hello Hello", "Hello", 0, true, 6},
        {"case on misses other case", "ABC", "abc", 0, true, -1},
        {"case off folds non-ASCII letters", QString::fromUtf8("x \xc3\x84pfel"), QString::fromUtf8("\xc3\xa4pfel"), 0, false, 2},
        {"hit at the start position", "abc abc", "abc", 4, true, 4},
        {"no wrap round after the last hit", "abc abc", "abc", 5, true, -1},
        {"match across a line break", "one\r\ntwo", "e\r\nt", 0, true, 2},
        {"tail holding only the needle's start", "xxab", "abc", 0, true, -1},
        {"empty needle", "abc", "", 0, true, -1},
        {"empty text", "", "a", 0, false, -1},
        {"start beyond the end", "abc", "c", 4, true, -1},
    };
    // The search begins at the start position itself and runs to the end without wrapping. With
    // "abc abc" a start of 4 finds the hit at 4, while a start of 5 gives -1. An empty needle is
    // never found.
    for (const auto& c : cases)
        EXPECT_EQ(findInText(c.text, c.needle, c.from, c.matchCase), c.expected) << c.name;
}

TEST(FindReplace, SearchStartsPastTheLastHitOnlyWhenTheCaretStayedOnIt)
{
    // With the caret still at the last hit, 5, the next search begins at 6, or it would find the
    // same hit again. A new search, or a caret moved away from the hit, begins at the caret.
    const struct { qint64 caret, lastCaret; bool newSearch; qint64 expected; } cases[] = {
        {5, 5, false, 6},
        {5, 5, true, 5},
        {5, 3, false, 5},
        {0, 0, true, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(searchStart(c.caret, c.lastCaret, c.newSearch), c.expected)
            << c.caret << " " << c.lastCaret << " " << c.newSearch;
}

TEST(FindReplace, ReplaceAllInText)
{
    const struct {
        const char* name;
        QString text, find, replacement;
        QString expected;
        qint64 count;
    } cases[] = {
        {"empty text", "", "a", "b", "", 0},
        {"empty search text", "abc", "", "x", "abc", 0},
        {"occurrences do not overlap", "aaa", "aa", "b", "ba", 1},
        {"adjacent occurrences", "abab", "ab", "x", "xx", 2},
        {"incomplete tail is no match", "xyab", "abc", "z", "xyab", 0},
        {"empty replacement deletes everything", "aaaa", "a", "", "", 4},
        {"other letter cases stay", "Ab ab AB", "ab", "x", "Ab x AB", 1},
        {"across line breaks", "a\r\nb a\r\nb", "a\r\nb", "c", "c c", 2},
        {"replacement holding the search text", "aa", "a", "aa", "aaaa", 2},
        {"longer replacement than text", "q", "q", "0123456789", "0123456789", 1},
    };
    for (const auto& c : cases) {
        // ReplaceAllInText changes the string it is given and returns the number of replacements,
        // so each case works on a copy. Scanning goes on behind the inserted text: "aa" with "a"
        // replaced by "aa" ends as "aaaa" after two replacements instead of growing forever.
        QString text = c.text;
        EXPECT_EQ(ReplaceAllInText(text, c.find, c.replacement), c.count) << c.name;
        EXPECT_EQ(text, c.expected) << c.name;
    }
}

TEST(FindReplace, EndOfSearchMessage)
{
    // A count of zero selects the "not found" wording, and a count of one the singular "item".
    EXPECT_EQ(searchEndMessage("td", 0), "Search for \"td\" not found !");
    EXPECT_EQ(searchEndMessage("td", 1), "Search for \"td\" completed :\r\r       1 item replaced.");
    EXPECT_EQ(searchEndMessage("td", 12), "Search for \"td\" completed :\r\r       12 items replaced.");
}
