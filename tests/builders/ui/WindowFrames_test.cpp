// The frames of the builder, style and script windows, opened from the main window as a user
// opens them: which title-bar buttons they ask for, whether they can be resized, and that a
// modal one cannot be minimised out of reach (the window manager may offer it all the same).

#include "support/UiTestSupport.h"

#include "app/Toolbars.h"
#include "core/MenuTables.h"
#include "core/ToolbarTables.h"

#include <QAction>
#include <QApplication>
#include <QDialog>

using namespace quirnel;
using namespace quirnel::test;

namespace {

class WindowFramesTest : public UiFixture {
protected:
    QWidget* openWindow(const QString& name)
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == name && top->isVisible())
                return top;
        return nullptr;
    }
    QAction* toolbarButton(int toolbar, const char* key)
    {
        const ToolbarButtonSpec* b = findToolbarButton(toolbar, QString::fromLatin1(key));
        return b ? w->toolbars()->button(toolbar, b->position) : nullptr;
    }
};

}  // namespace

TEST_F(WindowFramesTest, NoMinimiseOrMaximiseAndModalWindowsStayUp)
{
    start();
    struct Case {
        const char* opener;
        int menuItem;     // Tools item, or -1 for a toolbar button
        int toolbar;
        const char* key;
        const char* window;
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
        QAction* a = c.menuItem >= 0 ? w->menuItem(ToolsItem::Item(c.menuItem)) : toolbarButton(c.toolbar, c.key);
        ASSERT_TRUE(a);
        a->trigger();
        pump();
        QWidget* d = openWindow(c.window);
        ASSERT_TRUE(d);
        const Qt::WindowFlags f = d->windowFlags();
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
        d->setWindowState(d->windowState() | Qt::WindowMinimized);
        pump();
        pump();
        EXPECT_EQ(d->isMinimized(), !modal);
        EXPECT_TRUE(d->isVisible());
        d->close();
        pump();
    }
}
