// The selector combo on the fake host: filled in the element case it is given, and a chosen
// selector's empty rule handed to the host as plain text.

#include "support/FakeToolHost.h"
#include "support/WindowTestSupport.h"

#include "styles/ui/SelectorList.h"

#include <QComboBox>
#include <QSet>

using namespace quirnel;
using namespace quirnel::test;

namespace {

// Gives each test its own empty combo and fake host, so entries and recorded insertions do not
// carry over from one test to the next.
class SelectorListTest : public WindowFixture {
protected:
    // Copies the entries out in display order, so that a test can check positions and, through a
    // set, duplicates.
    QStringList items() const
    {
        QStringList out;
        for (int i = 0; i < combo.count(); ++i)
            out << combo.itemText(i);
        return out;
    }
    QComboBox combo;
    FakeToolHost host;
};

}  // namespace

TEST_F(SelectorListTest, RefillInAnotherCaseHasNoDuplicates)
{
    FillSelectorList(&combo, TagCaseOptions{true, true});
    ASSERT_EQ(combo.count(), 91);
    EXPECT_EQ(combo.itemText(0), "A");
    // Refilling has to replace the old entries: appending would leave 182, with both a and A among
    // them.
    RefillSelectorList(&combo, TagCaseOptions{false, true});
    QStringList now = items();
    ASSERT_EQ(now.size(), 91);
    EXPECT_EQ(now[1], "a:active");
    EXPECT_EQ(now[90], "var");
    RefillSelectorList(&combo, TagCaseOptions{true, true});
    now = items();
    // A set drops repeated strings, so 91 here means that the 91 entries all differ.
    EXPECT_EQ(QSet<QString>(now.begin(), now.end()).size(), 91);
    EXPECT_EQ(now[36], "H1");
}

TEST_F(SelectorListTest, ChoosingASelectorInsertsItsEmptyRule)
{
    combo.setEditable(true);
    FillSelectorList(&combo, host.tagCase());
    host.text = "ab\r\ncd";
    host.selStart = 1;
    host.selLength = 1;  // "b" is replaced
    // Choosing by index only sets the combo up; the handler is called directly on the next line.
    combo.setCurrentIndex(combo.findText("P:FIRST-LINE"));
    cboStySelect_Click(&combo, host);
    ASSERT_EQ(host.plainInserts.size(), 1);  // as typed text, one undo step
    EXPECT_EQ(host.plainInserts[0].colour, std::nullopt);
    // The rule replaces the selected "b". Its first line is 16 characters long with the CRLF, so
    // from position 1 the caret lands at 17.
    EXPECT_EQ(host.text, "aP:FIRST-LINE {\r\n\r\n}\r\n\r\ncd");
    // On the empty line between the braces.
    EXPECT_EQ(host.selStart, 1 + QString("P:FIRST-LINE {\r\n").size());
    EXPECT_TRUE(host.changed);
    EXPECT_EQ(combo.currentText(), "");
}

TEST_F(SelectorListTest, RuleTakesTheHostsElementCase)
{
    combo.setEditable(true);
    host.options.ElementsUpperCase = false;
    // The selector is typed in capitals while the host asks for small element names, so the rule
    // shows that the host's option decides.
    combo.setEditText("TD");
    cboStySelect_Click(&combo, host);
    EXPECT_EQ(host.text, "td {\r\n\r\n}\r\n");
}

TEST_F(SelectorListTest, TextThatIsNoSelectorInsertsNothing)
{
    combo.setEditable(true);
    host.text = "x";
    // One row each for mixed case, an unlisted name and empty text. The box is emptied even though
    // nothing is inserted, so rejected text does not linger.
    for (const char* typed : {"A:hover", "blink", ""}) {
        combo.setEditText(typed);
        cboStySelect_Click(&combo, host);
        EXPECT_EQ(host.text, "x") << typed;
        EXPECT_FALSE(host.changed) << typed;
        EXPECT_TRUE(host.plainInserts.isEmpty()) << typed;
        EXPECT_EQ(combo.currentText(), "") << typed;
    }
}
