// Pasting into every multi-line text box of the program, each window opened as the user opens it:
// Ctrl+V, Shift+Insert and the context menu's Paste insert the clipboard's text, and insert nothing
// (the program staying up) when the clipboard holds nothing or data without any format.

#include "support/OpenWindowSupport.h"
#include "support/PasteTestSupport.h"
#include "support/UiTestSupport.h"

#include "core/MenuTables.h"
#include "core/ui/frmExtFind.h"
#include "core/ui/frmLog.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace quirnel;
using namespace quirnel::test;

namespace {

class PasteIntoTextBoxesTest : public UiFixture {
protected:
    void TearDown() override
    {
        delete advancedFindWindow();
        delete logWindow();
        UiFixture::TearDown();
    }

    void trigger(MenuKey item)
    {
        QAction* a = w->menuItem(item);
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
    }
};

}  // namespace

TEST_F(PasteIntoTextBoxesTest, EveryMultiLineBoxPastesOnlyText)
{
    start('"' + writeFile("page.html", "old text") + '"');
    w->show();
    const auto menu = [this](MenuKey item) { return [this, item] { trigger(item); }; };
    const struct {
        const char* name;
        std::function<void()> open;
        const char* window;
        qsizetype boxes;
        const char* closeFirst = nullptr;
    } cases[] = {
        {"Advanced Find", menu(EditItem::AdvancedFind), "quirnel::frmExtFind", 2},
        {"the log, shown by a replace run", [&] {
             trigger(EditItem::AdvancedFind);
             frmExtFind* find = advancedFindWindow();
             ASSERT_TRUE(find);
             find->txtFind->setPlainText("old");
             find->txtReplace->setPlainText("new");
             find->cmdOK->click();
         }, "quirnel::frmLog", 1},
        {"Comment Editor", menu(ToolsItem::CommentEditor), "quirnel::frmComment", 1},
        {"Email Editor", menu(ToolsItem::EmailEditor), "quirnel::frmEmail", 1},
        {"Quick Link", menu(ToolsItem::QuickLink), "quirnel::frmAnchor", 1},
        {"Meta Editor", menu(ToolsItem::MetaEditor), "quirnel::frmMeta", 2},
        {"Element Editor", menu(ToolsItem::TagEditor), "quirnel::frmTag", 1},
        {"User Defined Toolbar", menu(OptionsItem::UserToolbar), "quirnel::frmUserDef", 1},
        {"FTP window, its host setup closed first", menu(ToolsItem::Ftp), "quirnel::frmFtpMain", 1,
         "quirnel::frmFtpSetup"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        whileOpen(c.open, c.window, c.closeFirst, [&](QWidget* window) {
            const QList<QPlainTextEdit*> boxes = window->findChildren<QPlainTextEdit*>();
            EXPECT_EQ(boxes.size(), c.boxes);
            for (QPlainTextEdit* box : boxes) {
                SCOPED_TRACE(box->objectName().toStdString());
                pasteEveryWay(box);
            }
        });
        pump();
    }
}
