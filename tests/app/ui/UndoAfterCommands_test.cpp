#include "support/UiTestSupport.h"

#include "app/MainToolHost.h"
#include "app/MenuCommands.h"
#include "core/RtfColor.h"
#include "core/Workspace.h"
#include "core/ui/Editing.h"
#include "core/ui/frmFind.h"
#include "platform/ui/RichTextBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace quirnel;
using namespace quirnel::test;

namespace {

class UndoAfterCommandsTest : public UiFixture {
protected:
    void insert(const QString& text)
    {
        InsertSnippet(text);
    }
    void typeAtEnd(const QString& text)
    {
        editor().setSelStart(editor().textLength());
        editor().setSelText(text);  // typing stores no snapshot until the caret changes line
    }
    // A whole-document colouring of the editor's text in the mode, as a fresh editor gives it.
    static QByteArray colouredAsWhole(const QByteArray& text, ColorMode mode)
    {
        RichTextBox fresh;
        applyEditorAppearance(fresh);
        fresh.setColouredText(text, lineColouring(mode));
        return fresh.styleBytes();
    }
};

}  // namespace

// Every command that changes the text is one Undo step: one Undo returns exactly the text from
// before the command, also when it follows an insertion whose snapshot equals that text, and
// when typing since the last snapshot was not stored yet.
TEST_F(UndoAfterCommandsTest, OneUndoReturnsTheTextBeforeTheCommand)
{
    struct Case {
        const char* name;
        std::function<void(frmEditor&)> command;
        const char* after;
    };
    const Case cases[] = {
        {"convert elements to lower case",
         [](frmEditor& w) {
             runMenuItem(w, OptionsTagItem::ElementsLowerCase);
             runMenuItem(w, OptionsTagItem::ConvertElements);
         },
         "<b>x</b>"},
        {"replace all",
         [](frmEditor&) {
             showFindWindow(mainToolHost());
             findWindow()->txtFind->setText("x");
             findWindow()->txtReplace->setText("y");
             findWindow()->cmdReplaceAll->click();
             delete findWindow();
         },
         "<B>y</B>"},
        {"whole text from a tool window", [](frmEditor& w) { MainToolHost(w).ReplaceDocumentText("<p>new</p>"); },
         "<p>new</p>"},
        {"paste",
         [](frmEditor& w) {
             QApplication::clipboard()->setText("pasted");
             runMenuItem(w, EditItem::Paste);
         },
         nullptr},
        {"date", [](frmEditor& w) { runMenuItem(w, TagsDatetimeItem::Date); }, nullptr},
    };
    for (const bool typed : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (typed ? ", after typing" : ""));
            start();
            workspace().preferences.tagCase.ElementsUpperCase = true;
            insert("<B>x</B>");
            if (typed)
                typeAtEnd(" ");
            const QString before = editor().Text();
            editor().setSelStart(before.size());
            c.command(*w);
            if (c.after && !typed)
                EXPECT_EQ(editor().Text(), QString::fromLatin1(c.after));
            ASSERT_NE(editor().Text(), before);
            UndoCommand();
            EXPECT_EQ(editor().Text(), before);
            EXPECT_TRUE(w->menuItem(EditItem::Undo)->isEnabled());
            UndoCommand();  // the next Undo takes back the typing, else the insertion
            EXPECT_EQ(editor().Text(), typed ? "<B>x</B>" : "");
            TearDown();
            SetUp();
        }
    }
}

// The text Undo restores is coloured in the current mode, as a whole-document colouring gives it,
// also when Undo comes from Ctrl+Z in the editor and follows Replace All.
TEST_F(UndoAfterCommandsTest, UndoneTextIsColouredInTheCurrentMode)
{
    const QByteArray page = "<HTML>\r\n<!-- note -->\r\n<A HREF=\"x.html\">link</A>\r\n</HTML>";
    const std::pair<const char*, std::function<void()>> edits[] = {
        {"typing, Enter, a line down",
         [this] {
             editor().setSelStart(6);
             QTest::keyClicks(&editor(), " <B>bold</B>");
             QTest::keyClick(&editor(), Qt::Key_Return);
             QTest::keyClick(&editor(), Qt::Key_Down);
         }},
        {"replace all",
         [] {
             showFindWindow(mainToolHost());
             findWindow()->txtFind->setText("link");
             findWindow()->txtReplace->setText("<B>a</B>");
             findWindow()->cmdReplaceAll->click();
             delete findWindow();
         }},
    };
    for (const auto& [name, edit] : edits) {
        for (const int mode : {0, 1, 2}) {
            SCOPED_TRACE(std::string(name) + ", mode " + std::to_string(mode));
            start(writeFile("page.html", page));
            runMenuItem(*w, OptionsColorItem::Item(mode));
            const ColorMode colorMode = workspace().preferences.colorMode;
            edit();
            ASSERT_NE(editor().textBytes(), page);
            QTest::keyClick(&editor(), Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(editor().textBytes(), page);
            EXPECT_EQ(editor().styleBytes(), colouredAsWhole(page, colorMode));
            TearDown();
            SetUp();
        }
    }
}
