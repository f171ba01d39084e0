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
    frmBody* dlg = openBodyEditor();
    ASSERT_TRUE(dlg);
    dlg->bdyTextClr->setText("red");
    dlg->cmdOk->click();
    const QString after = QStringLiteral("<html>\r\n<body text=\"red\">\r\n<p>x</p>\r\n</BODY>\r\n</html>");
    ASSERT_EQ(e.Text(), after);
    const qint64 caret = after.indexOf("</html>");
    EXPECT_EQ(e.SelStart(), caret) << "after the added </BODY> line";
    EXPECT_EQ(workspace().documents.view.LastCaret, caret) << "recorded";
    UndoCommand();
    EXPECT_EQ(e.Text(), before);
    EXPECT_EQ(e.SelStart(), 3) << "Undo brings the caret back with the old text";
}
