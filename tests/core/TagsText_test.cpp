/*
 * Checks what tagsMenuInsertion returns for menu items, one table row per item number, selection
 * and letter-case choice. The loop compares the text and the back count; item numbers without an
 * insertion must give an empty optional.
 */
#include "core/TagsText.h"

#include <gtest/gtest.h>

using namespace quirnel;

TEST(TagsText, InsertionTable)
{
    // The first flag puts generated element names in upper case, the second keeps attribute names
    // in lower case: {true, true} gives FONT size, {true, false} gives FONT SIZE.
    const TagCaseOptions upper{true, true}, lowerElements{false, true}, upperAttributes{true, false};
    struct Case { const char* name; int item; QString sel; TagCaseOptions o; QString text; int back; };
    // back is the length of what follows the selection: 4 for the end tag of B, 13 for that of
    // BLOCKQUOTE, 1 for a lone closing bracket.
    const std::vector<Case> cases = {
        {"bold empty", 0, "", upper, "<B></B>", 4},
        {"bold lower case", 0, "x", lowerElements, "<b>x</b>", 4},
        {"start tag keeps the typed case", 4, "table", upper, "<table>", 1},
        {"start tag empty", 4, "", lowerElements, "<>", 1},
        {"end tag", 5, "TD", lowerElements, "</TD>", 1},
        {"font -1 with upper-case attributes", 8, "s", upperAttributes, "<FONT SIZE=\"-1\">s</FONT>", 7},
        {"font +1", 7, "", upper, "<FONT size=\"+1\"></FONT>", 7},
        {"center", 10, "c", upper, "<CENTER>c</CENTER>", 9},
        {"paragraph: a lone LF, no end tag", 11, "text", upper, "<P>\ntext", 0},
        {"break replaces the selection", 12, "gone", upper, "<BR>\r\n", 0},
        {"nbsp replaces the selection", 13, "gone", upper, "&nbsp;", 0},
        {"blockquote", 14, "", upper, "<BLOCKQUOTE></BLOCKQUOTE>", 13},
        {"H6 lower", 21, "h", lowerElements, "<h6>h</h6>", 5},
    };
    for (const Case& c : cases) {
        const auto ins = tagsMenuInsertion(c.item, c.sel, c.o);
        ASSERT_TRUE(ins.has_value()) << c.name;
        EXPECT_EQ(ins->text, c.text) << c.name;
        EXPECT_EQ(ins->back, c.back) << c.name;
    }
    for (int separatorOrSubmenu : {3, 6, 9, 15, 22, 23})
        EXPECT_FALSE(tagsMenuInsertion(separatorOrSubmenu, "", upper).has_value());
}
