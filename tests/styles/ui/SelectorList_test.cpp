#include "support/UiTestSupport.h"

#include "app/Toolbars.h"
#include "app/frmEditor.h"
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
    static QStringList items(const QComboBox& box)
    {
        QStringList out;
        for (int i = 0; i < box.count(); ++i)
            out << box.itemText(i);
        return out;
    }
    QStringList items() const { return items(combo); }
    QComboBox combo;
};

TEST_F(SelectorListTest, RefillAfterACaseChangeHasNoDuplicates)
{
    start();
    const QComboBox& box = *w->toolbars()->cboStySelect;
    ASSERT_EQ(box.count(), 91);
    EXPECT_EQ(box.itemText(0), "A");
    // The tag-case menu refills the window's selector list in the new case.
    w->menuItem(OptionsTagItem::ElementsLowerCase)->trigger();
    QStringList now = items(box);
    ASSERT_EQ(now.size(), 91);
    EXPECT_EQ(now[1], "a:active");
    EXPECT_EQ(now[90], "var");
    w->menuItem(OptionsTagItem::ElementsUpperCase)->trigger();
    now = items(box);
    EXPECT_EQ(QSet<QString>(now.begin(), now.end()).size(), 91);
    EXPECT_EQ(now[36], "H1");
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
