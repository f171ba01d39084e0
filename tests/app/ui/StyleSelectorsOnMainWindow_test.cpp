// The Style toolbar's selector combo on the main window: the tag-case menu refills it, and a
// chosen selector's rule goes into the active document as one undo step.

#include "support/UiTestSupport.h"

#include "app/Toolbars.h"
#include "app/frmEditor.h"
#include "core/Document.h"
#include "core/MenuTables.h"
#include "core/Workspace.h"
#include "core/ui/Editing.h"
#include "platform/ui/RichTextBox.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QSet>
#include <QTest>

using namespace quirnel;
using namespace quirnel::test;

namespace {

QStringList items(const QComboBox& box)
{
    QStringList out;
    for (int i = 0; i < box.count(); ++i)
        out << box.itemText(i);
    return out;
}

using StyleSelectorsOnMainWindowTest = UiFixture;

}  // namespace

TEST_F(StyleSelectorsOnMainWindowTest, TagCaseMenuRefillsTheSelectorListWithoutDuplicates)
{
    start();
    const QComboBox& box = *w->toolbars()->cboStySelect;
    ASSERT_EQ(box.count(), 91);
    EXPECT_EQ(box.itemText(0), "A");
    EXPECT_EQ(box.currentText(), "") << "filling the list leaves the box empty";
    // The tag-case menu refills the window's selector list in the new case.
    w->menuItem(OptionsTagItem::ElementsLowerCase)->trigger();
    EXPECT_EQ(box.currentText(), "");
    QStringList now = items(box);
    ASSERT_EQ(now.size(), 91);
    EXPECT_EQ(now[1], "a:active");
    EXPECT_EQ(now[90], "var");
    w->menuItem(OptionsTagItem::ElementsUpperCase)->trigger();
    now = items(box);
    EXPECT_EQ(QSet<QString>(now.begin(), now.end()).size(), 91);
    EXPECT_EQ(now[36], "H1");
}

TEST_F(StyleSelectorsOnMainWindowTest, ChosenSelectorGoesIntoTheDocumentAsOneUndoStep)
{
    start();
    QComboBox& box = *w->toolbars()->cboStySelect;
    editor().setText("ab\r\ncd");
    editor().setSelStart(1);
    editor().setSelLength(1);  // "b" is replaced
    w->setChanged(workspace().documents.ActiveDocIndex, false);
    ResetUndoStore(w);
    const int row = box.findText("P:FIRST-LINE");
    box.setCurrentIndex(row);
    emit box.activated(row);
    EXPECT_EQ(editor().Text(), "aP:FIRST-LINE {\r\n\r\n}\r\n\r\ncd");
    EXPECT_EQ(editor().SelStart(), 1 + QString("P:FIRST-LINE {\r\n").size());
    EXPECT_TRUE(doc().changed);
    EXPECT_EQ(box.currentText(), "");
    UndoCommand();
    EXPECT_EQ(editor().Text(), "ab\r\ncd") << "one Undo takes the rule away";
}

// A selector typed into the box and confirmed with Enter is taken as typed: only the vocabulary's
// upper- or lower-case form builds a rule; any other text inserts nothing. The box empties either
// way.
TEST_F(StyleSelectorsOnMainWindowTest, TypedSelectorIsTakenAsTyped)
{
    start();
    w->show();
    Toolbars& bars = *w->toolbars();
    bars.TabStrip1->setCurrentIndex(6);  // the Style page
    QComboBox& box = *bars.cboStySelect;
    struct Case { const char* typed; QString inserted; };
    const std::vector<Case> cases = {
        {"A:hover", ""},
        {"Td", ""},
        {"nothing", ""},
        {"A:HOVER", "A:HOVER {\r\n\r\n}\r\n"},
        {"td", "TD {\r\n\r\n}\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        editor().setText("");
        box.setFocus();
        pump();
        QTest::keyClick(box.lineEdit(), Qt::Key_A, Qt::ControlModifier);  // typing replaces what it shows
        QTest::keyClicks(box.lineEdit(), QString::fromLatin1(c.typed));
        QTest::keyClick(box.lineEdit(), Qt::Key_Return);
        pump();
        EXPECT_EQ(editor().Text(), c.inserted);
        EXPECT_EQ(box.currentText(), "");
    }
}
