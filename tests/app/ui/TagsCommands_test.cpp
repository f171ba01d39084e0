#include "support/UiTestSupport.h"

#include "app/TagsCommands.h"
#include "core/Document.h"
#include "core/Workspace.h"
#include "platform/ui/RichTextBox.h"

#include <QAction>

using namespace quirnel;
using namespace quirnel::test;

namespace {
class TagsCommandsTest : public UiFixture {};
}  // namespace

TEST_F(TagsCommandsTest, BoldWrapsTheSelectionWithTheCaretBetween)
{
    start();
    editor().setText("say hi");
    editor().setSelStart(4);
    editor().setSelLength(2);
    w->menuItem("mnuTagsItem", 0)->trigger();
    EXPECT_EQ(editor().Text(), "say <B>hi</B>");
    EXPECT_EQ(editor().SelStart(), 9);
    EXPECT_TRUE(w->mnuEditItem(0)->isEnabled());
}

TEST_F(TagsCommandsTest, DateGoesInBehindTheCaretAndKeepsTheView)
{
    start();
    editor().setText("a\r\nb");
    editor().setSelStart(3);
    const QString caption = w->menuItem("mnuTagsDatetimeItem", 0)->text();
    ASSERT_NE(caption, "date");  // set when the window was loaded
    mnuTagsDatetimeItem_Click(*w, 0);
    EXPECT_EQ(editor().Text(), "a\r\n" + caption + "b");
    EXPECT_EQ(editor().SelStart(), 3 + caption.size());
    EXPECT_TRUE(doc().changed);
    EXPECT_EQ(doc().history.caret(workspace().undo.UndoLevel), 3 + caption.size());
}
