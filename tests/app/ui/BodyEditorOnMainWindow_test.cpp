// The Body Editor opened from its toolbar button on the main window: where OK leaves the caret in
// the editor, and Undo after it.

#include "support/UiTestSupport.h"

#include "app/Toolbars.h"
#include "core/ToolbarTables.h"
#include "core/Workspace.h"
#include "core/ui/Editing.h"
#include "elements/ui/frmBody.h"
#include "platform/ui/RichTextBox.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace quirnel;
using namespace quirnel::test;

namespace {

class BodyEditorOnMainWindowTest : public UiFixture {
protected:
    frmBody* openBodyEditor()
    {
        const ToolbarButtonSpec* b = findToolbarButton(3, QStringLiteral("Body"));
        EXPECT_TRUE(b);
        if (!b)
            return nullptr;
        w->toolbars()->button(3, b->position)->trigger();
        return w->findChild<frmBody*>();
    }
    // Opens the Body Editor, types a text colour and presses OK.
    void writeTextColour(const QString& colour)
    {
        frmBody* dlg = openBodyEditor();
        ASSERT_TRUE(dlg);
        dlg->bdyTextClr->setText(colour);
        dlg->cmdOk->click();
    }
};

}  // namespace

TEST_F(BodyEditorOnMainWindowTest, OkLeavesTheCaretAfterTheLastTextWritten)
{
    start();
    RichTextBox& e = editor();
    const QString before = QStringLiteral("<html>\r\n<body>\r\n<p>x</p>\r\n</html>");
    e.setText(before);
    e.setSelStart(3);
    ResetUndoStore(w);
    writeTextColour("red");
    const QString after = QStringLiteral("<html>\r\n<body text=\"red\">\r\n<p>x</p>\r\n</BODY>\r\n</html>");
    ASSERT_EQ(e.Text(), after);
    const qint64 caret = after.indexOf("</html>");
    EXPECT_EQ(e.SelStart(), caret) << "after the added </BODY> line";
    EXPECT_EQ(workspace().documents.view.LastCaret, caret) << "recorded";
    UndoCommand();
    EXPECT_EQ(e.Text(), before);
    EXPECT_EQ(e.SelStart(), 3) << "Undo brings the caret back with the old text";
}

// A page without a BODY start tag gets one on a line of its own where the user left the caret.
TEST_F(BodyEditorOnMainWindowTest, MissingStartTagGoesOnALineOfItsOwnAtTheCaret)
{
    start();
    RichTextBox& e = editor();
    e.setText("hello world");
    e.setSelStart(11);
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(&e, Qt::Key_Left);
    ASSERT_EQ(e.SelStart(), 5);
    writeTextColour("red");
    const QString after = QStringLiteral("hello\r\n<BODY text=\"red\">\r\n world</BODY>\r\n");
    EXPECT_EQ(e.Text(), after);
    EXPECT_EQ(e.SelStart(), after.size()) << "after the added </BODY> line";
}

// A frame set page keeps its BODY inside NOFRAMES: the dialog shows that tag's values and OK
// rewrites it in place, wherever the caret was, adding no second BODY.
TEST_F(BodyEditorOnMainWindowTest, FrameSetPageKeepsItsOneBodyInsideNoframes)
{
    start();
    RichTextBox& e = editor();
    const QString page = QStringLiteral(
        "<HTML>\r\n<FRAMESET COLS=\"30%,*\">\r\n<FRAME SRC=\"a.htm\">\r\n<FRAME SRC=\"b.htm\">\r\n<NOFRAMES>\r\n"
        "<BODY BGCOLOR=\"#FFFF00\" TEXT=\"#000080\">\r\n<P>Your browser shows no frames.</P>\r\n</BODY>\r\n"
        "</NOFRAMES>\r\n</FRAMESET>\r\n</HTML>\r\n");
    e.setText(page);
    e.setSelStart(0);
    frmBody* dlg = openBodyEditor();
    ASSERT_TRUE(dlg);
    EXPECT_EQ(dlg->bdyTextBkgrndClr->text().toStdString(), "#FFFF00");
    EXPECT_EQ(dlg->bdyTextClr->text().toStdString(), "#000080");
    dlg->bdyTextBkgrndClr->setText("#FFFFFF");
    dlg->cmdOk->click();
    QString expected = page;
    expected.replace("BGCOLOR=\"#FFFF00\"", "BGCOLOR=\"#FFFFFF\"");
    EXPECT_EQ(e.Text().toStdString(), expected.toStdString());
    EXPECT_EQ(e.Text().count("<BODY", Qt::CaseInsensitive), 1);
    EXPECT_EQ(e.Text().count("</BODY>", Qt::CaseInsensitive), 1);
}
