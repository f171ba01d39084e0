#include "support/UiTestSupport.h"

#include "core/MenuTables.h"

#include <QAction>

using namespace quirnel;
using namespace quirnel::test;

namespace {
class BrowserOnlyItemsTest : public UiFixture {};
}  // namespace

// The items of the browse view are shown only by the window with the browser pane; the window
// without it neither shows nor enables them.
TEST_F(BrowserOnlyItemsTest, ShownOnlyInTheWindowWithTheBrowserPane)
{
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");  // Chromium runs as root only without its sandbox
    for (const bool withBrowser : {false, true}) {
        SCOPED_TRACE(withBrowser ? "frmEditor" : "frmEditor_nb");
        start(QString(), withBrowser);
        int browserOnly = 0;
        QList<const MenuSpec*> menus;
        for (const QList<MenuSpec>* list : {&mainMenus(), &subMenus()})
            for (const MenuSpec& m : *list)
                menus << &m;
        for (const MenuSpec* menu : menus) {
            for (const MenuItemSpec& item : menu->items) {
                if (!item.browserWindowOnly)
                    continue;
                ++browserOnly;
                QAction* a = w->menuItem(menu->itemArray, item.index);
                ASSERT_NE(a, nullptr) << menu->itemArray.toStdString() << item.index;
                EXPECT_EQ(a->isVisible(), withBrowser && item.visible) << item.caption.toStdString();
                if (!withBrowser)
                    EXPECT_FALSE(a->isEnabled()) << item.caption.toStdString();
            }
        }
        EXPECT_GT(browserOnly, 0);
        TearDown();
        SetUp();
    }
}
