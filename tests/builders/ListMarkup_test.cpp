/*
 * Pins the exact text that listMarkup writes and the table of list types that listTypes offers.
 * The expected strings cover white space as well as tags: each item line starts with a tab, lines
 * inside the list end in LF, and a lone CR LF makes the empty line after the list. The second test
 * ties each type entry to its index, label and written value.
 */
#include "builders/ListMarkup.h"

#include "support/TagCaseSupport.h"

#include <gtest/gtest.h>

using namespace quirnel;
using quirnel::test::caseOptions;

TEST(ListMarkup, ExactLists)
{
    // First flag true gives upper-case element names, second flag true gives lower-case attribute
    // names.
    const TagCaseOptions def = caseOptions(true, true);
    struct Case { const char* name; ListKind kind; QString type; QStringList items; TagCaseOptions options; QString expected; };
    const std::vector<Case> cases = {
        {"ordered, no type, one empty item", ListKind::Ordered, "", {""}, def, "<OL>\n\t<LI>\n</OL>\n\r\n"},
        {"unordered square, two items", ListKind::Unordered, "square", {"Home", "Help"}, def,
         "<UL type=\"square\">\n\t<LI>Home\n\t<LI>Help\n</UL>\n\r\n"},
        {"unordered, no type", ListKind::Unordered, "", {"x"}, def, "<UL>\n\t<LI>x\n</UL>\n\r\n"},
        {"ordered roman, empty items kept", ListKind::Ordered, "i", {"a", "", "c"}, def,
         "<OL type=\"i\">\n\t<LI>a\n\t<LI>\n\t<LI>c\n</OL>\n\r\n"},
        {"upper-case attribute keeps its value", ListKind::Ordered, "i", {"A"}, caseOptions(true, false),
         "<OL TYPE=\"i\">\n\t<LI>A\n</OL>\n\r\n"},
        {"lower-case elements", ListKind::Ordered, "I", {"Item"}, caseOptions(false, true),
         "<ol type=\"I\">\n\t<li>Item\n</ol>\n\r\n"},
        {"lower-case elements, upper-case attributes, unordered", ListKind::Unordered, "disc", {"a", "b"},
         caseOptions(false, false), "<ul TYPE=\"disc\">\n\t<li>a\n\t<li>b\n</ul>\n\r\n"},
        {"item text as typed", ListKind::Unordered, "", {" <a href=\"x\">&amp; "}, def,
         "<UL>\n\t<LI> <a href=\"x\">&amp; \n</UL>\n\r\n"},
    };
    for (const Case& c : cases) {
        // EXPECT_EQ lets the loop go on after a mismatch, so the trace is what tells which case
        // failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listMarkup(c.kind, c.type, c.items, c.options), c.expected);
    }
    // Twenty items: opening, 20 items, closing, empty line.
    QStringList twenty;
    // Counting from 1 makes each item's text its own position, so a dropped or swapped item shows
    // up in the text checks below.
    for (int i = 1; i <= kListMaxItems; ++i)
        twenty.append(QString::number(i));
    const QString big = listMarkup(ListKind::Ordered, "1", twenty, def);
    EXPECT_EQ(big.count('\n'), 23);
    EXPECT_TRUE(big.contains("\t<LI>1\n\t<LI>2\n") && big.endsWith("\t<LI>20\n</OL>\n\r\n"));
}

TEST(ListMarkup, TypeEntriesWriteTheirValues)
{
    struct Case { ListKind kind; int index; const char* shown; const char* value; };
    const std::vector<Case> cases = {
        {ListKind::Ordered, 0, "None", ""},
        {ListKind::Ordered, 1, " 1  -  1,2,3...", "1"},
        {ListKind::Ordered, 2, " a  -  a,b,c...", "a"},
        {ListKind::Ordered, 3, "A  -  A,B,C...", "A"},
        {ListKind::Ordered, 4, " i   -   i,ii,iii...", "i"},
        {ListKind::Ordered, 5, " I  -   I,II,III...", "I"},
        {ListKind::Unordered, 0, "none", ""},
        {ListKind::Unordered, 1, "disc", "disc"},
        {ListKind::Unordered, 2, "square", "square"},
        {ListKind::Unordered, 3, "circle", "circle"},
    };
    EXPECT_EQ(listTypes(ListKind::Ordered).size(), 6);
    EXPECT_EQ(listTypes(ListKind::Unordered).size(), 4);
    for (const Case& c : cases) {
        // The index matters as much as the value: the list editor's tests choose combo row 4 for
        // an ordered list and expect type="i", the value at index 4 here.
        const ListTypeEntry& e = listTypes(c.kind).at(c.index);
        EXPECT_EQ(e.shown, c.shown);
        EXPECT_EQ(e.value, c.value);
    }
}
