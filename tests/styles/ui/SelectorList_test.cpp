#include "support/UiTestSupport.h"

#include "app/TagCaseCommands.h"
#include "core/Document.h"
#include "core/Workspace.h"
#include "core/ui/Editing.h"
#include "platform/ui/RichTextBox.h"
#include "styles/ui/SelectorList.h"

#include <QComboBox>
#include <QSet>

using namespace quirnel;
using namespace quirnel::test;

namespace {

class SelectorListTest : public UiFixture {
protected:
    QStringList items() const
    {
        QStringList out;
        for (int i = 0; i < combo.count(); ++i)
            out << combo.itemText(i);
        return out;
    }
    QComboBox combo;
};

TEST_F(SelectorListTest, RefillAfterACaseChangeHasNoDuplicates)
{
    start();
    combo.setEditable(true);
    FillSelectorList(&combo);
    ASSERT_EQ(combo.count(), 91);
    EXPECT_EQ(combo.itemText(0), "A");
    // The tag-case menu refills through its hook, in the new case.
    tagCaseServices().refillSelectors = [this](frmEditor&) { RefillSelectorList(&combo); };
    w->menuItem("mnuOptionsTagItem", 2)->trigger();
    QStringList now = items();
    ASSERT_EQ(now.size(), 91);
    EXPECT_EQ(now[1], "a:active");
    EXPECT_EQ(now[90], "var");
    w->menuItem("mnuOptionsTagItem", 1)->trigger();
    now = items();
    EXPECT_EQ(QSet<QString>(now.begin(), now.end()).size(), 91);
    EXPECT_EQ(now[36], "H1");
    tagCaseServices().refillSelectors = nullptr;
}

TEST_F(SelectorListTest, ChoosingASelectorInsertsItsEmptyRule)
{
    start();
    combo.setEditable(true);
    FillSelectorList(&combo);
    editor().setText("ab\r\ncd");
    editor().setSelStart(1);
    editor().setSelLength(1);  // "b" is replaced
    w->setChanged(workspace().ActiveDocIndex, false);
    ResetUndoStore(w);
    combo.setCurrentIndex(combo.findText("P:FIRST-LINE"));
    cboStySelect_Click(&combo);
    EXPECT_EQ(editor().Text(), "aP:FIRST-LINE {\r\n\r\n}\r\n\r\ncd");
    // On the empty line between the braces.
    EXPECT_EQ(editor().SelStart(), 1 + QString("P:FIRST-LINE {\r\n").size());
    EXPECT_TRUE(doc().changed);
    EXPECT_EQ(combo.currentText(), "");
    UndoCommand();
    EXPECT_EQ(editor().Text(), "ab\r\ncd") << "one Undo takes the rule away";
}

TEST_F(SelectorListTest, TextThatIsNoSelectorInsertsNothing)
{
    start();
    combo.setEditable(true);
    editor().setText("x");
    w->setChanged(workspace().ActiveDocIndex, false);
    for (const char* typed : {"A:hover", "blink", ""}) {
        combo.setEditText(typed);
        cboStySelect_Click(&combo);
        EXPECT_EQ(editor().Text(), "x") << typed;
        EXPECT_FALSE(doc().changed) << typed;
        EXPECT_EQ(combo.currentText(), "") << typed;
    }
}

}  // namespace
