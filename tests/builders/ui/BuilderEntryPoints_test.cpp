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

class BuilderEntryPointsTest : public UiFixture {
protected:
    QDialog* openWindow(const QString& name)
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == name && top->isVisible())
                return qobject_cast<QDialog*>(top);
        return nullptr;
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
        QAction* a = nullptr;
        if (c.menuItem >= 0) {
            a = w->menuItem(ToolsItem::Item(c.menuItem));
        } else {
            const ToolbarButtonSpec* b = findToolbarButton(c.toolbar, c.key);
            ASSERT_TRUE(b);
            a = w->toolbars()->button(c.toolbar, b->position);
        }
        ASSERT_TRUE(a);
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
        QDialog* d = openWindow(c.window);
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->isModal());
        d->close();
        pump();
    }
}

TEST_F(BuilderEntryPointsTest, TableEditorInsertsIntoTheActiveDocument)
{
    start();
    editor().setText("before after");
    editor().setSelStart(7);
    editor().setSelLength(0);
    w->menuItem(ToolsItem::TableEditor)->trigger();
    auto* t = qobject_cast<frmTable*>(openWindow("frmTable"));
    ASSERT_TRUE(t);
    t->TWCmdOK->click();
    pump();
    const QString table = "<TABLE>\r\n<TR> \r\n\t<TD></TD>\r\n</TR>\r\n</TABLE>\r\n";
    EXPECT_EQ(editor().Text(), "before " + table + "after");
    EXPECT_EQ(editor().SelStart(), 7 + table.size());
    EXPECT_FALSE(openWindow("frmTable"));
}
