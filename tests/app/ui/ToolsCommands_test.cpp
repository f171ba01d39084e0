/*
 * Runs items of the Tools menu through runMenuItem on a freshly started window and checks what
 * reaches the editor and which items are enabled. Each test calls start() first, because the
 * window w and editor() are used right after it. The colour picker takes its reply from
 * dialogs->answers, which must be filled before the command runs, and leaves what it was asked in
 * dialogs->requests.
 */
#include "support/UiTestSupport.h"

#include "app/MenuCommands.h"
#include "app/ToolsCommands.h"
#include "core/Document.h"
#include "core/Workspace.h"
#include "core/ui/ToolWindows.h"
#include "platform/ui/RichTextBox.h"

#include <QAction>

using namespace quirnel;
using namespace quirnel::test;

namespace {
class ToolsCommandsTest : public UiFixture {};
}  // namespace

TEST_F(ToolsCommandsTest, StartPageReplacesTheSelectionAndPutsTheCaretInBody)
{
    start();
    editor().setText("old");
    editor().setSelStart(0);
    editor().setSelLength(3);
    runMenuItem(*w, ToolsItem::QuickStart);
    const QString text = editor().Text();
    EXPECT_TRUE(text.startsWith("<!-- This document was created using Quirnel-->"));
    EXPECT_FALSE(text.contains("old"));
    EXPECT_TRUE(w->document(1)->changed);
    // 19 back lands between CR and LF, so the caret stands on the first empty line inside BODY.
    EXPECT_EQ(text.mid(editor().SelStart()), "\r\n\r\n</BODY>\r\n</HTML>");
    EXPECT_TRUE(w->menuItem(EditItem::Undo)->isEnabled());
}

TEST_F(ToolsCommandsTest, ColourPickerInsertsHexadecimal)
{
    start();
    // 65280 is 255 * 256, so only the middle byte, green, is set and the text must read #00FF00.
    dialogs->answers.append(PickerAnswer{true, {}, 65280});
    runMenuItem(*w, ToolsItem::ColorEditor);
    EXPECT_EQ(editor().Text(), "#00FF00");
    ASSERT_EQ(dialogs->requests.size(), 1);
    EXPECT_EQ(dialogs->requests[0].color, 255);
    // The one queued answer is used up, so this run inserts no second colour.
    runMenuItem(*w, ToolsItem::ColorEditor);  // cancelled
    EXPECT_EQ(editor().Text(), "#00FF00");
}

TEST_F(ToolsCommandsTest, ItemsWithoutTheirWindowAreDisabled)
{
    start();
    // Items of their own are always live; a window's item is live once its window is registered.
    using namespace ToolsItem;
    const QList<int> live = {TagEditor, QuickStart, ColorEditor, SpellChecker};
    for (Item i : {TagEditor, QuickStart, QuickLink, QuickImage, QuickFont, TableEditor, FrameEditor, FormEditor,
                   StyleEditor, ScriptEditor, ListEditor, CommentEditor, EmailEditor, ColorEditor, MetaEditor, Ftp,
                   SpellChecker}) {
        QAction* a = w->menuItem(i);
        ASSERT_NE(a, nullptr) << i;
        // Starting value for items without a row in toolsMenuWindows(); a matching row overrides
        // it with the registration state.
        bool expected = live.contains(i);
        for (const ToolsMenuWindow& item : toolsMenuWindows())
            if (item.index == i)
                expected = toolWindowRegistered(item.window);
        EXPECT_EQ(a->isEnabled(), expected) << i;
    }
}
