#include "support/UiTestSupport.h"

#include "app/MenuCommands.h"
#include "app/ToolsCommands.h"
#include "core/Document.h"
#include "core/Workspace.h"
#include "core/ui/Editing.h"
#include "platform/ui/RichTextBox.h"
#include "styles/ui/frmStyles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

using namespace quirnel;
using namespace quirnel::test;

namespace {

class StyleEditorInMainWindowTest : public UiFixture {};

}  // namespace

TEST_F(StyleEditorInMainWindowTest, ToolsItemOpensItModalAndOneUndoTakesTheWritesAway)
{
    setConfig("optStyInline", "1");
    setConfig("chkStyIndent", "0");
    start();
    editor().setText("P {\r\n}");
    editor().setSelStart(5);
    ResetUndoStore(w);  // the text above is the base Undo returns to
    runMenuItem(*w, ToolsItem::StyleEditor);
    auto* styles = qobject_cast<frmStyles*>(QApplication::activeModalWidget());
    ASSERT_TRUE(styles);
    styles->fontStyle.tick->click();
    qobject_cast<QComboBox*>(styles->fontStyle.inputs[0])->setEditText("italic");
    styles->fontVariant.tick->click();
    qobject_cast<QComboBox*>(styles->fontVariant.inputs[0])->setEditText("small-caps");
    styles->cmdAddClose->click();
    pump();
    EXPECT_EQ(editor().Text(), "P {\r\nfont-style: italic;\r\nfont-variant: small-caps;\r\n}");
    EXPECT_EQ(editor().SelStart(), 5 + 21 + 27) << "the caret after the declarations";
    EXPECT_TRUE(doc().changed);
    runMenuItem(*w, EditItem::Undo);
    EXPECT_EQ(editor().Text(), "P {\r\n}") << "one Undo takes every declaration away";
}
