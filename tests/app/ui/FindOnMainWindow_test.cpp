// The Find & Replace window on the main window: the main window's host shows a hit with lines
// around it and names its line, and Undo takes back a replacement.

#include "support/UiTestSupport.h"

#include "app/MenuCommands.h"
#include "core/Document.h"
#include "core/FindReplace.h"
#include "core/ui/Editing.h"
#include "core/ui/frmFind.h"
#include "platform/ui/RichTextBox.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace quirnel;
using namespace quirnel::test;

namespace {

class FindOnMainWindowTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        searchState() = SearchState();
    }
    void TearDown() override
    {
        if (frmFind* f = findWindow())
            delete f;
        UiFixture::TearDown();
    }

    // A started main window showing a saved document with this text, and the Find window open
    // from the Edit menu.
    frmFind& open(const QByteArray& text)
    {
        start(writeFile("page.html", text));
        w->menuItem(EditItem::Find)->trigger();
        return *findWindow();
    }
    bool undoEnabled() { return w->menuItem(EditItem::Undo)->isEnabled(); }
};

}  // namespace

// A hit far down is shown with lines of context around it, not on the last visible row, and the
// status bar names its line, as a caret move by the user does.
TEST_F(FindOnMainWindowTest, HitIsShownWithContextAndItsLineInTheStatusBar)
{
    QByteArray text;
    for (int i = 1; i <= 200; ++i)
        text += (i == 60 || i == 120 ? QByteArray("needle") : "line " + QByteArray::number(i)) + "\r\n";
    frmFind& f = open(text);
    EXPECT_EQ(f.parentWidget(), w);
    f.txtFind->setText("needle");
    for (const qint64 line : {59, 119}) {
        SCOPED_TRACE(line);
        f.cmdFind->click();
        ASSERT_EQ(editor().lineFromChar(editor().SelStart()), line);
        EXPECT_EQ(editor().SelLength(), 6);
        const qint64 first = editor().firstVisibleLine();
        const qint64 rows = editor().SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
        ASSERT_GT(rows, 8);
        EXPECT_GE(line, first + 3);
        EXPECT_LE(line, first + rows - 1 - 3);
        EXPECT_EQ(w->panelText(3), QStringLiteral("Line %1").arg(line + 1));
    }
    EXPECT_FALSE(doc().changed);
}

TEST_F(FindOnMainWindowTest, UndoTakesBackOneReplacementAtATime)
{
    frmFind& f = open("aaaa");
    f.txtFind->setText("a");
    f.txtReplace->setText("b");
    f.cmdFind->click();
    for (int i = 0; i < 4; ++i)
        f.cmdReplace->click();
    EXPECT_EQ(editor().Text(), "bbbb");
    EXPECT_TRUE(doc().changed);
    EXPECT_TRUE(undoEnabled());
    UndoCommand();
    EXPECT_EQ(editor().Text(), "bbba");
}

// Replace writes over any selection (here one that is no hit while Match Case is on) as one
// undo step; with nothing selected it changes nothing.
TEST_F(FindOnMainWindowTest, ReplacingASelectionIsOneUndoStep)
{
    frmFind& f = open("ABC abc");
    f.txtFind->setText("abc");
    f.txtReplace->setText("x");
    f.chkCase->setChecked(true);
    editor().setSelStart(2);
    editor().setSelLength(0);
    f.cmdReplace->click();
    EXPECT_EQ(editor().Text(), "ABC abc");
    EXPECT_EQ(editor().SelStart(), 2);
    EXPECT_FALSE(doc().changed);
    EXPECT_FALSE(undoEnabled());

    editor().setSelStart(0);
    editor().setSelLength(3);
    f.cmdReplace->click();
    EXPECT_EQ(editor().Text(), "x abc");
    EXPECT_EQ(editor().SelStart(), 2);  // the next hit is selected
    EXPECT_EQ(editor().SelLength(), 3);
    EXPECT_TRUE(doc().changed);
    UndoCommand();
    EXPECT_EQ(editor().Text(), "ABC abc");
}

TEST_F(FindOnMainWindowTest, ReplaceAllKeepsTheCaretAndIsOneUndoStep)
{
    frmFind& f = open("Ab ab AB\r\nab");
    f.txtFind->setText("ab");
    f.txtReplace->setText("x");
    editor().setSelStart(editor().textLength());  // every hit lies before the caret
    f.cmdReplaceAll->click();
    EXPECT_EQ(editor().Text(), "Ab x AB\r\nx");  // the letter case always counts
    EXPECT_EQ(editor().SelStart(), 0) << "on the first hit of the first search";
    EXPECT_TRUE(doc().changed);
    EXPECT_TRUE(undoEnabled());
    UndoCommand();
    EXPECT_EQ(editor().Text(), "Ab ab AB\r\nab");
}

TEST_F(FindOnMainWindowTest, ReplaceAllWithNothingToReplaceLeavesUndoOff)
{
    frmFind& f = open("abc");
    f.txtFind->setText("ABC");
    f.txtReplace->setText("x");
    f.chkCase->setChecked(true);
    f.cmdReplaceAll->click();
    EXPECT_EQ(editor().Text(), "abc");
    EXPECT_FALSE(doc().changed);
    EXPECT_FALSE(undoEnabled());
}
