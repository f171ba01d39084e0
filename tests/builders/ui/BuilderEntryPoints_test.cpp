/*
 * Drives the running main window to check that menu items and toolbar buttons open the right
 * builder, style and script windows. Each table-driven test finds a QAction through opener,
 * triggers it, finds the resulting dialog by object name through openWindow, and closes it before
 * the next case. One test follows the table editor through to the text and caret of the active
 * document, and the last checks window flags, fixed sizes and the answer to being minimised.
 */
#include "support/UiTestSupport.h"

#include "app/Toolbars.h"
#include "app/ToolsCommands.h"
#include "builders/ui/frmTable.h"
#include "core/ToolbarTables.h"
#include "platform/ui/RichTextBox.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>

using namespace quirnel;
using namespace quirnel::test;

namespace {

// Adds the two lookups that the tests share. Call start() first, as the tests do, because opener
// reaches through the main window w.
class BuilderEntryPointsTest : public UiFixture {
protected:
    // Returns the visible top-level dialog with this object name, or null if there is none. The
    // visibility test matters because a closed window may still exist until its deletion is
    // carried out, and a hidden leftover must not count as opened.
    QDialog* openWindow(const QString& name)
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == name && top->isVisible())
                return qobject_cast<QDialog*>(top);
        return nullptr;
    }
    // A Tools menu item (menuItem >= 0) or the button `key` of a toolbar page.
    QAction* opener(int menuItem, int toolbar, const char* key)
    {
        // Item numbers may start at 0, so -1 is what marks a toolbar case. The toolbar and key are
        // then ignored for menu cases.
        if (menuItem >= 0)
            return w->menuItem(ToolsItem::Item(menuItem));
        // The key is looked up in the toolbar table first, and the position found there selects
        // the action. An unknown key gives null, which the callers catch with ASSERT_TRUE.
        const ToolbarButtonSpec* b = findToolbarButton(toolbar, QString::fromLatin1(key));
        return b ? w->toolbars()->button(toolbar, b->position) : nullptr;
    }
};

}  // namespace

TEST_F(BuilderEntryPointsTest, MenuItemsAndToolbarButtonsOpenTheBuilders)
{
    start();
    struct Case { const char* name; int menuItem; int toolbar; const char* key; const char* window; };
    const std::vector<Case> cases = {
        {"Tools item 7", ToolsItem::TableEditor, 0, "", "frmTable"},
        {"Tools item 8", ToolsItem::FrameEditor, 0, "", "frmFrame"},
        {"Tools item 12", ToolsItem::ListEditor, 0, "", "frmList"},
        {"TabWizard", -1, 4, "TabWizard", "frmTable"},
        {"Quick Table", -1, 4, "Quick Table", "frmQTable"},
        {"FraWizard", -1, 5, "FraWizard", "frmFrame"},
        {"List", -1, 6, "List", "frmList"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QAction* a = opener(c.menuItem, c.toolbar, c.key);
        ASSERT_TRUE(a);
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
        // The name must match the window's objectName, not its title.
        QDialog* d = openWindow(c.window);
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->isModal());
        // Several cases open a window of the same name, such as frmTable from the menu and from
        // TabWizard. Closing it and running the event loop keeps openWindow from returning the
        // previous case's window.
        d->close();
        pump();
    }
}

TEST_F(BuilderEntryPointsTest, TableEditorInsertsIntoTheActiveDocument)
{
    start();
    editor().setText("before after");
    // "before " is 7 characters long, so the caret stands just before "after" with nothing
    // selected.
    editor().setSelStart(7);
    editor().setSelLength(0);
    w->menuItem(ToolsItem::TableEditor)->trigger();
    auto* t = qobject_cast<frmTable*>(openWindow("frmTable"));
    ASSERT_TRUE(t);
    t->TWCmdOK->click();
    pump();
    const QString table = "<TABLE>\r\n<TR> \r\n\t<TD></TD>\r\n</TR>\r\n</TABLE>\r\n";
    // The document holds CR LF throughout, although the generator ends the inner lines in LF
    // alone. The table is 45 characters long in this form, so the caret below is expected at 7 +
    // 45 = 52.
    EXPECT_EQ(editor().Text(), "before " + table + "after");
    EXPECT_EQ(editor().SelStart(), 7 + table.size());
    EXPECT_FALSE(openWindow("frmTable"));
}

// The frames of the builder, style and script windows: the title-bar buttons they ask for, whether
// they can be resized, and that a modal one cannot be minimised out of reach (a window manager may
// offer that whatever the window asks for).
TEST_F(BuilderEntryPointsTest, WindowFramesHaveNoMinimiseOrMaximiseAndModalWindowsStayUp)
{
    start();
    struct Case {
        const char* opener;
        int menuItem;     // Tools item, or -1 for a toolbar button
        int toolbar;
        const char* key;
        const char* window;
        // True demands equal minimum and maximum sizes; false just skips that check.
        bool fixedSize;
        Qt::WindowType type;
    };
    const std::vector<Case> cases = {
        {"Table Editor", ToolsItem::TableEditor, 0, "", "frmTable", true, Qt::Dialog},
        {"Frame Editor", ToolsItem::FrameEditor, 0, "", "frmFrame", true, Qt::Dialog},
        {"List Editor", ToolsItem::ListEditor, 0, "", "frmList", true, Qt::Dialog},
        {"Quick Table", -1, 4, "Quick Table", "frmQTable", true, Qt::Tool},
        {"Style Editor", ToolsItem::StyleEditor, 0, "", "frmStyles", true, Qt::Dialog},
        {"Style Editor, modeless", -1, 8, "editor", "frmStyles", true, Qt::Dialog},
        {"New Class", -1, 8, "class", "frmStyClass", true, Qt::Dialog},
        {"New ID", -1, 8, "id", "frmStyClass", true, Qt::Dialog},
        {"Link Element Editor", -1, 8, "link", "frmStyLink", false, Qt::Dialog},
        {"Script Editor", ToolsItem::ScriptEditor, 0, "", "frmScript", false, Qt::Dialog},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        QAction* a = opener(c.menuItem, c.toolbar, c.key);
        ASSERT_TRUE(a);
        a->trigger();
        pump();
        QDialog* d = openWindow(c.window);
        ASSERT_TRUE(d);
        const Qt::WindowFlags f = d->windowFlags();
        // windowType() strips the hint bits from the flags, so it can be compared with the plain
        // type. The hints are tested one by one below.
        EXPECT_EQ(d->windowType(), c.type);
        // The frame asks for exactly its buttons; the platform adds none of its own.
        EXPECT_TRUE(f & Qt::CustomizeWindowHint);
        EXPECT_TRUE(f & Qt::WindowTitleHint);
        EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
        if (c.fixedSize)
            EXPECT_EQ(d->minimumSize(), d->maximumSize());

        // Minimised by the window manager: a modal window comes straight back.
        const bool modal = d->isModal();
        // Adding the minimised bit to the present state stands in for the window manager's action.
        d->setWindowState(d->windowState() | Qt::WindowMinimized);
        pump();
        pump();
        // A modeless window is expected to stay minimised, a modal one to be restored, because it
        // blocks the main window and the user could not go on without it.
        EXPECT_EQ(d->isMinimized(), !modal);
        // Qt counts a minimised window as visible, so this holds for both kinds and fails only if
        // the window was hidden or closed.
        EXPECT_TRUE(d->isVisible());
        d->close();
        pump();
    }
}
