// Pasting into every multi-line text box of the program, each window opened as the user opens it:
// Ctrl+V, Shift+Insert and the context menu's Paste insert the clipboard's text, and insert nothing
// (the program staying up) when the clipboard holds nothing or data without any format. A paste
// into a one-line box or an editable list takes the text up to its first line break or NUL.

#include "support/OpenWindowSupport.h"
#include "support/PasteTestSupport.h"
#include "support/UiTestSupport.h"

#include "core/MenuTables.h"
#include "core/ui/frmExtFind.h"
#include "core/ui/frmLog.h"
#include "elements/ui/frmAnchor.h"
#include "platform/ui/RichTextBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace quirnel;
using namespace quirnel::test;

namespace {

// Each test starts the main window, opens a window through its menu item or key, puts text on the
// clipboard, pastes and compares what the box holds. The cases sit in tables, and SCOPED_TRACE
// names the running row so that a failure can be traced to it. Two tests share kCopiedLines, which
// pairs each copied text with the part a one-line box keeps. The keys go to the window and not to
// a box, so focus has to be right before a key is sent.
class PasteIntoTextBoxesTest : public UiFixture {
protected:
    void TearDown() override
    {
        // These two windows are reached through their own accessor functions, so they are deleted
        // here, before the base fixture takes down the rest. Deleting a null pointer does nothing.
        delete advancedFindWindow();
        delete logWindow();
        UiFixture::TearDown();
    }

    void trigger(MenuKey item)
    {
        QAction* a = w->menuItem(item);
        // A disabled QAction ignores trigger(), so the check makes that a plain failure here.
        // ASSERT leaves only this function; the caller goes on.
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
    }
};

}  // namespace

TEST_F(PasteIntoTextBoxesTest, EveryMultiLineBoxPastesOnlyText)
{
    start('"' + writeFile("page.html", "old text") + '"');
    w->show();
    // Captures the item by value, because the returned function runs later, after this call has
    // ended.
    const auto menu = [this](MenuKey item) { return [this, item] { trigger(item); }; };
    const struct {
        const char* name;
        std::function<void()> open;
        const char* window;
        // How many multi-line boxes the window must hold, so that one added or lost is noticed.
        qsizetype boxes;
        const char* closeFirst = nullptr;
    } cases[] = {
        {"Advanced Find", menu(EditItem::AdvancedFind), "quirnel::frmExtFind", 2},
        {"the log, shown by a replace run", [&] {
             // The log needs a replace run with something to replace: the page holds "old text",
             // so "old" is found once and becomes "new".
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
            // Finds nested boxes and subclasses of QPlainTextEdit too. A wrong count is reported,
            // but the boxes found are still tried.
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

namespace {

// A string of length one. A NUL inside a plain literal would end the text there. It must stay
// above kCopiedLines, whose rows use it while they are being initialised.
const QString kNul(QChar(0));

// Texts copied with more than one line, and what a one-line box takes of them.
const struct {
    const char* name;
    QString copied;
    // The text before the first line break or NUL, whichever comes first; empty when the break
    // leads.
    QString taken;
} kCopiedLines[] = {
    {"CR LF, then a NUL", "first.htm\r\nsecond" + kNul + "third", QStringLiteral("first.htm")},
    {"a bare LF", QStringLiteral("first.htm\nsecond"), QStringLiteral("first.htm")},
    {"a NUL before the break", "first.htm" + kNul + "second\r\nthird", QStringLiteral("first.htm")},
    {"a break first", QStringLiteral("\nfirst.htm"), QString()},
    {"one line", QStringLiteral("first.htm"), QStringLiteral("first.htm")},
};

}  // namespace

TEST_F(PasteIntoTextBoxesTest, QuickLinkAddressTakesTheFirstLineOfAPaste)
{
    start();
    w->show();
    for (const auto& c : kCopiedLines) {
        if (c.taken.isEmpty())
            continue;  // no address, no link
        SCOPED_TRACE(c.name);
        editor().setText(QString());
        ASSERT_EQ(focusEditor(), &editor());
        // The test goes on after this key while the dialog is up, so Quick Link has to be modal
        // without blocking the caller.
        QTest::keyClick(&editor(), Qt::Key_F3);
        pump();
        auto* dlg = qobject_cast<frmAnchor*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dlg) << "Quick Link is open";
        ASSERT_TRUE(activate(dlg));
        ASSERT_EQ(QApplication::focusWidget(), dlg->txtHREF) << "the address box has the focus";
        QGuiApplication::clipboard()->setText(c.copied);
        // Sent to the window, so the key reaches whichever widget has the focus; hence the check
        // above. Return then accepts the dialog, which writes the link into the emptied page.
        QTest::keyClick(dlg->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(dlg->windowHandle(), Qt::Key_Return);
        pump();
        ASSERT_FALSE(QApplication::activeModalWidget()) << "Quick Link is closed";
        EXPECT_EQ(editor().Text(), "<A href=\"" + c.taken + "\"></A>");
    }
}

TEST_F(PasteIntoTextBoxesTest, OneLineBoxesTakeTheFirstLineOfAPaste)
{
    start();
    w->show();
    whileOpen([this] { trigger(ToolsItem::QuickLink); }, "quirnel::frmAnchor", nullptr, [](QWidget* window) {
        auto* dlg = qobject_cast<frmAnchor*>(window);
        ASSERT_TRUE(dlg);
        // For the list, the paste goes to the combo box, but the text is set and read in its inner
        // line edit.
        const struct {
            const char* name;
            QWidget* box;
            QLineEdit* line;
        } boxes[] = {
            {"a one-line box", dlg->txtHREF, dlg->txtHREF},
            {"an editable list", dlg->cboTarget, dlg->cboTarget->lineEdit()},
        };
        for (const auto& b : boxes)
            for (const auto& way : kPasteWays)
                for (const auto& c : kCopiedLines) {
                    SCOPED_TRACE(std::string(b.name) + ", " + way.name + ", " + c.name);
                    b.line->setText(QStringLiteral("aXb"));
                    // Selects the "X", so the paste must replace it and leave both neighbours:
                    // "first.htm" gives "afirst.htmb", and a copy that begins with a break gives
                    // "ab". The selection has to survive focusBox.
                    b.line->setSelection(1, 1);
                    ASSERT_TRUE(focusBox(b.box)) << "the box takes the focus";
                    QGuiApplication::clipboard()->setText(c.copied);
                    EXPECT_TRUE(pasteInto(b.box, way.way)) << "Paste is offered";
                    EXPECT_EQ(b.line->text(), "a" + c.taken + "b");
                }
    });
}

// A paste that the box cuts to its first line is an undo step of its own, as any paste is: the
// box's Ctrl+Z takes it back and leaves what was typed before it, and typing after it is a step
// apart again.
TEST_F(PasteIntoTextBoxesTest, CutPasteIsItsOwnUndoStepInTheBox)
{
    start();
    w->show();
    whileOpen([this] { trigger(ToolsItem::QuickLink); }, "quirnel::frmAnchor", nullptr, [](QWidget* window) {
        auto* dlg = qobject_cast<frmAnchor*>(window);
        ASSERT_TRUE(dlg);
        QLineEdit* box = dlg->txtHREF;
        const struct {
            const char* name;
            QString copied;
        } copies[] = {
            {"cut at a line break", QStringLiteral("a\r\nb")},
            {"cut at a NUL", "a" + kNul + "b"},
            {"one line, as Qt pastes it", QStringLiteral("a")},
        };
        const auto type = [dlg](const char* text) {
            for (const char* c = text; *c; ++c)
                QTest::keyClick(dlg->windowHandle(), *c);
        };
        const auto undo = [dlg] { QTest::keyClick(dlg->windowHandle(), Qt::Key_Z, Qt::ControlModifier); };
        for (const auto& way : kPasteWays)
            for (const auto& c : copies)
                for (const bool overSelection : {false, true}) {
                    SCOPED_TRACE(std::string(way.name) + ", " + c.name + (overSelection ? ", over a selection" : ""));
                    box->clear();
                    ASSERT_TRUE(focusBox(box));
                    type("pre");
                    // Selects the "e" just typed, so the paste replaces it: "pre" becomes "pra"
                    // instead of "prea".
                    if (overSelection)
                        QTest::keyClick(dlg->windowHandle(), Qt::Key_Left, Qt::ShiftModifier);
                    const QString before = overSelection ? QStringLiteral("pr") : QStringLiteral("pre");
                    QGuiApplication::clipboard()->setText(c.copied);
                    ASSERT_TRUE(pasteInto(box, way.way));
                    // The keys below go to the focused widget, so the box must have the focus
                    // again whichever way the paste was made.
                    ASSERT_TRUE(focusBox(box));
                    type("x");
                    // The undo steps mean nothing from a wrong start, so this one stops the test.
                    ASSERT_EQ(box->text(), before + "ax");
                    // Over a selection the text goes "prax", "pra", "pre", then empty. Removing
                    // the "e" and inserting the "a" must be undone together, with the "e" selected
                    // again, and the three typed letters go in one step.
                    undo();
                    EXPECT_EQ(box->text(), before + "a") << "the typing after the paste";
                    undo();
                    EXPECT_EQ(box->text(), "pre") << "the paste";
                    EXPECT_EQ(box->selectedText(), overSelection ? "e" : "") << "the selection it replaced";
                    undo();
                    EXPECT_EQ(box->text(), "") << "the typing before it";
                }
    });
}
