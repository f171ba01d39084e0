/*
 * Compares the output of the two table generators with complete expected strings. tableMarkup
 * takes a TableSpec with caption, attributes, counts and cell texts; quickTableMarkup takes just a
 * row and a column count and writes empty cells. Their layouts differ on purpose in these strings:
 * the first writes a space after the TR tag and ends in CR LF, the second has no such space and
 * ends in a plain LF. Each generator is also run at its largest size.
 */
#include "builders/TableMarkup.h"

#include "support/TagCaseSupport.h"

#include <gtest/gtest.h>

using namespace quirnel;
using quirnel::test::caseOptions;

namespace {

// Upper-case elements with lower-case attributes, the setting used wherever a case is not about
// letter case.
const TagCaseOptions kDefault = caseOptions(true, true);

}  // namespace

TEST(TableMarkup, ExactTables)
{
    // The expected strings also fix what an empty spec means: {} is one row and one column, and a
    // cell without a text still gets its TD pair. An empty caption or attribute is left out,
    // whereas a single blank is written.
    struct Case { const char* name; TableSpec table; TagCaseOptions options; QString expected; };
    const std::vector<Case> cases = {
        {"one empty cell", {}, kDefault,
         "<TABLE>\n<TR> \n\t<TD></TD>\n</TR>\n</TABLE>\r\n"},
        {"two by two with border and caption",
         {"Table", "1", "", "", 2, 2, {{"a", "b"}, {"c", "d"}}}, kDefault,
         "<TABLE border=\"1\">\n<CAPTION>Table</CAPTION>\n"
         "<TR> \n\t<TD>a</TD>\n\t<TD>b</TD>\n</TR>\n"
         "<TR> \n\t<TD>c</TD>\n\t<TD>d</TD>\n</TR>\n</TABLE>\r\n"},
        {"all three attributes in their order",
         {"", "0", "2", "3", 1, 1, {}}, kDefault,
         "<TABLE border=\"0\" cellpadding=\"2\" cellspacing=\"3\">\n<TR> \n\t<TD></TD>\n</TR>\n</TABLE>\r\n"},
        {"only cellspacing", {"", "", "", "4", 1, 1, {}}, kDefault,
         "<TABLE cellspacing=\"4\">\n<TR> \n\t<TD></TD>\n</TR>\n</TABLE>\r\n"},
        {"a blank caption and blank attribute are written", {" ", " ", "", "", 1, 1, {{" x "}}}, kDefault,
         "<TABLE border=\" \">\n<CAPTION> </CAPTION>\n<TR> \n\t<TD> x </TD>\n</TR>\n</TABLE>\r\n"},
        {"markup characters go in as typed", {"<b>&\"", "\"1\"", "", "", 1, 1, {{"a<b>&amp;\""}}}, kDefault,
         "<TABLE border=\"\"1\"\">\n<CAPTION><b>&\"</CAPTION>\n<TR> \n\t<TD>a<b>&amp;\"</TD>\n</TR>\n</TABLE>\r\n"},
        {"lower-case elements, upper-case attributes; values and text keep their case",
         {"Cap", "Ab", "Cd", "Ef", 1, 1, {{"Cell"}}}, caseOptions(false, false),
         "<table BORDER=\"Ab\" CELLPADDING=\"Cd\" CELLSPACING=\"Ef\">\n<caption>Cap</caption>\n"
         "<tr> \n\t<td>Cell</td>\n</tr>\n</table>\r\n"},
        {"cells beyond the counts are not read", {"", "", "", "", 1, 1, {{"a", "b"}, {"c", "d"}}}, kDefault,
         "<TABLE>\n<TR> \n\t<TD>a</TD>\n</TR>\n</TABLE>\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tableMarkup(c.table, c.options), c.expected);
    }
}

TEST(TableMarkup, LargestTableTakesEveryCellRowByRow)
{
    TableSpec t;
    t.columns = kTableMaxColumns;
    t.rows = kTableMaxRows;
    // Every text carries its row and column, such as r4c2, so a transposed or shifted cell can't
    // pass unnoticed.
    for (int r = 0; r < t.rows; ++r)
        t.cells.append({QString("r%1c0").arg(r), QString("r%1c1").arg(r), QString("r%1c2").arg(r)});
    // Splitting at LF leaves the CR of the final CR LF on the closing tag's piece. The size is
    // asserted before the indexing below, which would otherwise run past the end of a shorter
    // list.
    const QStringList lines = tableMarkup(t, kDefault).split('\n');
    // <TABLE>, 10 x (<TR>, 3 cells, </TR>), </TABLE> CR, and the empty piece after the last LF.
    ASSERT_EQ(lines.size(), 1 + 10 * 5 + 1 + 1);
    EXPECT_EQ(lines[0], "<TABLE>");
    for (int r = 0; r < 10; ++r) {
        // A row takes five pieces after the opening tag, so row r starts at 1 + 5r. For r = 9 that
        // is 46, with its cells at 47 to 49 and its closing tag at 50, right before the table's
        // closing tag at 51.
        EXPECT_EQ(lines[1 + 5 * r], "<TR> ");
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(lines[2 + 5 * r + c], QString("\t<TD>r%1c%2</TD>").arg(r).arg(c));
        EXPECT_EQ(lines[5 + 5 * r], "</TR>");
    }
    EXPECT_EQ(lines[51], "</TABLE>\r");
    EXPECT_EQ(lines[52], "");
}

TEST(QuickTableMarkup, ExactTables)
{
    // Rows come before columns, both here and in the call; the 2 by 3 case would fail if they were
    // swapped.
    struct Case { int rows, columns; TagCaseOptions options; QString expected; };
    const std::vector<Case> cases = {
        {1, 1, kDefault, "<TABLE>\n<TR>\n\t<TD></TD>\n</TR>\n</TABLE>\n"},
        {2, 3, kDefault,
         "<TABLE>\n<TR>\n\t<TD></TD>\n\t<TD></TD>\n\t<TD></TD>\n</TR>\n"
         "<TR>\n\t<TD></TD>\n\t<TD></TD>\n\t<TD></TD>\n</TR>\n</TABLE>\n"},
        {1, 2, caseOptions(false, true), "<table>\n<tr>\n\t<td></td>\n\t<td></td>\n</tr>\n</table>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << "x" << c.columns);
        EXPECT_EQ(quickTableMarkup(c.rows, c.columns, c.options), c.expected);
    }
    // The largest: 1 + 10 x (5 + 2) + 1 lines, each ending in LF.
    const QString big = quickTableMarkup(kQuickTableRows, kQuickTableColumns, kDefault);
    EXPECT_EQ(big.count('\n'), 72);
    // 10 rows of 5 cells. Together with the line count this shows that no cell is missing or
    // written with a text.
    EXPECT_EQ(big.count("\t<TD></TD>\n"), 50);
    EXPECT_TRUE(big.endsWith("</TR>\n</TABLE>\n"));
}
