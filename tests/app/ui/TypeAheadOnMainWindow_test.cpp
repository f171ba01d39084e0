// Keys typed on after a window of the program closes, read in one batch with the key that closed
// it: they are the user's next words and land in the page, after what the window inserted.

#include "support/BatchInputSupport.h"
#include "support/OpenWindowSupport.h"
#include "support/UiTestSupport.h"

#include "core/Document.h"
#include "elements/ui/frmAnchor.h"
#include "elements/ui/frmSmallDialogs.h"
#include "platform/ui/RichTextBox.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace quirnel;
using namespace quirnel::test;

namespace {

class TypeAheadOnMainWindowTest : public UiFixture {};

}  // namespace

// The window opened from the page by its key or menu item and filled in; then, in one batch, Enter
// (which presses its OK) and a word: the window inserts its text, and the word follows it.
TEST_F(TypeAheadOnMainWindowTest, WordTypedOnAfterEnterClosedTheWindowLandsInThePage)
{
    const struct {
        const char* name;
        std::function<void()> open;
        const char* window;
        std::function<void(QWidget*)> fill;  // what its OK needs, the focus left where Enter presses OK
        std::string page;
    } rows[] = {
        {"Quick Link, opened by F3", [this] { QTest::keyClick(&editor(), Qt::Key_F3); }, "quirnel::frmAnchor",
         [](QWidget* x) { QTest::keyClicks(static_cast<frmAnchor*>(x)->txtHREF, "x.html"); },
         "<A href=\"x.html\"></A>hello"},
        {"Comment Editor, its OK reached with Tab", menu(ToolsItem::CommentEditor), "quirnel::frmComment",
         [](QWidget* x) {
             auto* comment = static_cast<frmComment*>(x);
             QTest::keyClicks(comment->txtComment, "note");
             comment->ComCmdOK->setFocus();
         },
         "<!-- note -->hello"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        start();
        w->show();
        ASSERT_EQ(focusEditor(), &editor());
        bool closed = false;
        whileOpen(r.open, r.window, nullptr, [&](QWidget* shown) {
            QPointer<QWidget> window(shown);
            ASSERT_TRUE(activate(shown));
            r.fill(shown);
            postTyping(shown, "\rhello");
            QTest::qWait(50);
            closed = !window || window->isHidden();
        });
        pump();
        EXPECT_TRUE(closed);
        EXPECT_EQ(editor().Text().toStdString(), r.page);
        TearDown();
        SetUp();
    }
}
