/*
 * Pins down the selector vocabulary and the empty rules built from it. The vocabulary is held in
 * capitals; FillSelectorList appends it to a string list in the element case of the options, and
 * styleRuleText joins a selector, a suffix and an empty body. The two option sets differ in the
 * element flag alone, so a change between them shows what that flag does.
 */
#include "styles/Selectors.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace quirnel;

namespace {

const TagCaseOptions kUpper{true, true};
const TagCaseOptions kLower{false, true};

TEST(Selectors, VocabularyIsTheNinetyOneInListOrder)
{
    const QStringList& s = cssSelectors();
    ASSERT_EQ(s.size(), 91);
    EXPECT_EQ(s.first(), "A");
    EXPECT_EQ(s.last(), "VAR");
    EXPECT_EQ(QSet<QString>(s.begin(), s.end()).size(), 91) << "duplicates";
    // Neighbours that are easy to lose.
    const QList<QStringList> runs = {
        {"A", "A:ACTIVE", "A:HOVER", "A:LINK", "A:VISITED", "ABBR"},
        {"H4", "H5", "H6", "HR"},
        {"OPTGROUP", "OPTION", "P", "P:AFTER", "P:BEFORE", "P:FIRST-LETTER", "P:FIRST-LINE", "PRE"},
        {"TT", "U", "UL", "VAR"},
    };
    // A replaced or moved entry would still pass the size check, so whole runs are compared in
    // order.
    for (const QStringList& run : runs) {
        const qsizetype at = s.indexOf(run.first());
        ASSERT_GE(at, 0) << run.first().toStdString();
        EXPECT_EQ(s.mid(at, run.size()), run) << run.join(' ').toStdString();
    }
    int pseudo = 0;
    for (const QString& x : s) {
        EXPECT_EQ(x, x.toUpper());
        pseudo += x.contains(u':');
    }
    // Four belong to A and four to P.
    EXPECT_EQ(pseudo, 8);
}

TEST(Selectors, FillAppendsInTheElementCaseOfTheOptions)
{
    QStringList list{"kept"};
    FillSelectorList(list, kLower);
    ASSERT_EQ(list.size(), 92);
    EXPECT_EQ(list[0], "kept");
    EXPECT_EQ(list[1], "a");
    EXPECT_EQ(list[2], "a:active");
    EXPECT_EQ(list[91], "var");
    // A second fill adds without clearing: 1 + 91 + 91 = 183, with its first entry at index 92.
    FillSelectorList(list, kUpper);
    ASSERT_EQ(list.size(), 183);
    EXPECT_EQ(list[92], "A");
}

TEST(Selectors, RuleText)
{
    const QString body = QStringLiteral(" {\r\n\r\n}\r\n");
    struct Case {
        const char* name;
        QString selector, suffix;
        TagCaseOptions options;
        QString expected;
    };
    // The suffix goes in before the colon, so A:HOVER with .note in lower case gives a.note:hover.
    // The selector takes the case of the options while the suffix keeps its own. A selector
    // matches in all capitals or all small letters; other text gives an empty string. Empty text
    // is the exception and returns the bare suffix, without braces.
    const Case cases[] = {
        {"plain element", "H1", "", kUpper, "H1" + body},
        {"lower form, upper options", "h1", "", kUpper, "H1" + body},
        {"upper form, lower options", "BLOCKQUOTE", "", kLower, "blockquote" + body},
        {"class part before the pseudo part", "A:HOVER", ".note", kLower, "a.note:hover" + body},
        {"id part, upper", "p:first-line", "#top", kUpper, "P#top:FIRST-LINE" + body},
        {"suffix kept as typed", "DIV", ".Wide", kLower, "div.Wide" + body},
        {"H5 like any element", "H5", "", kUpper, "H5" + body},
        {"OPTION like any element", "option", ".x", kUpper, "OPTION.x" + body},
        {"empty text gives the suffix", "", ".note", kUpper, ".note"},
        {"empty text, empty suffix", "", "", kUpper, ""},
        {"mixed case matches nothing", "A:hover", "", kUpper, ""},
        {"mixed case element", "Div", ".x", kLower, ""},
        {"not in the vocabulary", "BLINK", ".x", kUpper, ""},
        {"pseudo part alone", ":HOVER", "", kUpper, ""},
        {"blanks around", " H1", "", kUpper, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(styleRuleText(c.selector, c.suffix, c.options), c.expected) << c.name;
}

}  // namespace
