/*
 * Checks what is put into the text when an element or attribute is picked from a list, and where
 * the caret ends up. An insertion is a text plus the number of characters to step back from its
 * end, so the tests need no editor. Further tests cover the backward scan that tells whether the
 * caret is in a tag, the colour chosen from that answer, and the placing of a window on the
 * screen.
 */
#include "elements/ElementInsert.h"
#include "elements/Vocabulary.h"
#include "core/WindowPlace.h"

#include <gtest/gtest.h>

using namespace quirnel;

namespace {

// Sets the element case only; the other options keep their defaults.
TagCaseOptions caseOptions(bool elementsUpper)
{
    TagCaseOptions o;
    o.ElementsUpperCase = elementsUpper;
    return o;
}

const InsertionTarget kDoc = InsertionTarget::Document;
const InsertionTarget kBox = InsertionTarget::EditorBox;

}  // namespace

TEST(ElementInsert, InsertionTable)
{
    const struct {
        const char* name;
        // The list row also selects the rule: containers wrap the selection, P and COL go before
        // it, HR and BR after it. In the comment row "_" marks where the selection goes.
        const char* row;
        const char* pending;
        bool upper;
        // Only the BR rows differ by target, with two line breaks for the document and one for the
        // box.
        InsertionTarget target;
        const char* text;
        // Counted from the end of the inserted text. "<B>word</B>" with 4 puts the caret before
        // "</B>"; "<IMG>pic" with 4 steps over "pic" and ">", so that attributes can be typed
        // inside the tag.
        int caretBack;
    } cases[] = {
        {"comment around nothing", "<!--_-->", "", true, kDoc, "<!---->", 3},
        {"comment around a selection, lower case", "<!--_-->", "Note", false, kDoc, "<!--Note-->", 3},
        {"container wraps the selection", "<B>", "word", true, kDoc, "<B>word</B>", 4},
        {"container in lower case", "<B>", "word", false, kDoc, "<b>word</b>", 4},
        {"container from a lower-case row in upper case", "<table>", "", true, kDoc, "<TABLE></TABLE>", 8},
        {"long container name", "<BLOCKQUOTE>", "", true, kDoc, "<BLOCKQUOTE></BLOCKQUOTE>", 13},
        {"start tag only", "<P>", "x", true, kDoc, "<P>x", 0},
        {"start tag only, COL", "<COL>", "x", true, kDoc, "<COL>x", 0},
        {"image, nothing selected", "<IMG>", "", true, kDoc, "<IMG>", 1},
        {"image keeps the caret in the tag", "<IMG>", "pic", true, kDoc, "<IMG>pic", 4},
        {"rule after the selection", "<HR>", "x", true, kDoc, "x<HR>", 0},
        {"line break into the document", "<BR>", "x", true, kDoc, "x<BR>\r\n\r\n", 0},
        {"line break into the box", "<BR>", "x", true, kBox, "x<BR>\r\n", 0},
        {"line break in lower case", "<br>", "", false, kBox, "<br>\r\n", 0},
        {"meta, nothing selected", "<META>", "", true, kDoc, "<META>", 1},
        {"meta keeps the selection as it was", "<META>", " Name=\"A\"", false, kDoc, "<meta Name=\"A\">", 1},
        {"box target changes only BR", "<TD>", "c", true, kBox, "<TD>c</TD>", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Insertion> ins = elementInsertion(c.row, c.pending, caseOptions(c.upper), c.target);
        ASSERT_TRUE(ins.has_value());
        EXPECT_EQ(ins->text, c.text);
        EXPECT_EQ(ins->caretBack, c.caretBack);
    }
}

TEST(ElementInsert, EveryRowHasARuleAndOnlyRowsDo)
{
    for (bool upper : {true, false})
        for (const QString& row : elementListRows(caseOptions(upper)))
            EXPECT_TRUE(elementInsertion(row, "x", caseOptions(true)).has_value()) << qPrintable(row);
    // Near misses have no rule: "<Td>" is in mixed case and "TD" lacks its brackets.
    for (const char* text : {"", "<", "<Td>", "<XYZ>", "TD"})
        EXPECT_FALSE(elementInsertion(text, "x", caseOptions(true)).has_value()) << text;
}

// A name ending in "=" gets a pair of quotes with the caret between them; a bare name is inserted
// as it is.
TEST(ElementInsert, AttributeEntryWithItsQuotes)
{
    EXPECT_EQ(attributeInsertion("href="), (Insertion{"href=\"\"", 1}));
    EXPECT_EQ(attributeInsertion("HTTP-EQUIV="), (Insertion{"HTTP-EQUIV=\"\"", 1}));
    EXPECT_EQ(attributeInsertion("nowrap"), (Insertion{"nowrap", 0}));
}

// Going back from the caret, the nearest bracket decides: "<" means inside, while ">" or the start
// of the text means outside.
TEST(ElementInsert, InsideATagScanningBackwards)
{
    const struct {
        const char* text;
        qint64 caret;
        bool inside;
    } cases[] = {
        {"<A ", 3, true},
        {"<A href=\"x\">", 12, false},
        {"<A>text", 7, false},
        {"", 0, false},
        {"<A ", 0, false},
        {"ab<", 2, false},         // what follows the caret plays no part
        {"<p>\r\n<td ", 9, true},  // line breaks count two
        {"<td ", 99, true},        // a caret past the end scans from the end
        {"x<td", 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(caretInsideTag(c.text, c.caret), c.inside) << c.text << " @" << c.caret;
}

TEST(ElementInsert, AttributeColourByPlaceAndMode)
{
    ColorScheme colors;
    // Three different numbers, so the result shows which of the colours was taken.
    colors.TextColor = "1";
    colors.ElementColor = "2";
    colors.AttributeColor = "3";
    const struct {
        bool inside;
        ColorMode mode;
        qint64 colour;
    } cases[] = {
        {true, ColorMode::None, 1},  {true, ColorMode::Minimal, 2},  {true, ColorMode::Full, 3},
        {false, ColorMode::None, 1}, {false, ColorMode::Minimal, 1}, {false, ColorMode::Full, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(attributeColor(c.inside, c.mode, colors), c.colour) << c.inside << int(c.mode);
}

// Places are top, then left. With a height of 5850 on a screen 10000 high, a top of 9000 moves to
// 4150. A height of 12000 would give -2000, so the limit at 0 has to be applied last.
TEST(WindowPlace, KeptOnTheScreen)
{
    const struct {
        const char* name;
        WindowPlace in;
        WindowPlace out;
    } cases[] = {
        {"inside stays", {100, 200}, {100, 200}},
        {"below the bottom moves up", {9000, 200}, {10000 - 5850, 200}},
        {"right of the edge moves left", {100, 20000}, {100, 15000 - 2000}},
        {"negative top and left become 0", {-10, -10}, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keepOnScreen(c.in, 2000, 5850, 15000, 10000), c.out) << c.name;
    // A window taller than the screen keeps its title bar on it.
    EXPECT_EQ(keepOnScreen({500, 0}, 2000, 12000, 15000, 10000).top, 0);
}
