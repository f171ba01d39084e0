// Text dragged with the mouse, each window opened as the user opens it: a drag out of a
// multi-line box ends when the button is released (selecting past its edge still scrolls while the
// button is down), a drop that a one-line box cuts to its first line leaves the text it came
// from whole, and a drop onto the page keeps every byte of its text.

#include "support/OpenWindowSupport.h"
#include "support/RealDragSupport.h"
#include "support/UiTestSupport.h"

#include "app/frmUserDef.h"
#include "core/Document.h"
#include "core/MenuTables.h"
#include "core/Workspace.h"
#include "core/ui/Editing.h"
#include "platform/ui/PlainTextBox.h"
#include "platform/ui/RichTextBox.h"
#include "styles/ui/frmStyles.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>

using namespace quirnel;
using namespace quirnel::test;

namespace {

using MouseDragsTest = UiFixture;

// The window's button that closes it without its work: Cancel, or Close.
QPushButton* closeButton(QWidget* window)
{
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->isVisible() && (b->text().remove(u'&') == "Cancel" || b->text().remove(u'&') == "Close"))
            return b;
    return nullptr;
}

}  // namespace

// The text of a multi-line box selected and dragged out past its top edge, released there: no
// drag starts again by itself afterwards (Qt's box went on starting one every 100 ms, each ended
// only by a click, so that no button of the window worked), and a click on Cancel closes it.
TEST_F(MouseDragsTest, DragOutOfAMultiLineBoxEndsWithTheRelease)
{
    start();
    w->show();
    const struct {
        const char* name;
        std::function<void()> open;
        const char* window;
    } cases[] = {
        {"User Defined Toolbar", menu(OptionsItem::UserToolbar), "quirnel::frmUserDef"},
        {"Advanced Find", menu(EditItem::AdvancedFind), "quirnel::frmExtFind"},
        {"Element Editor", menu(ToolsItem::TagEditor), "quirnel::frmTag"},
        {"Quick Link", menu(ToolsItem::QuickLink), "quirnel::frmAnchor"},
        {"Meta Editor", menu(ToolsItem::MetaEditor), "quirnel::frmMeta"},
        {"Comment Editor", menu(ToolsItem::CommentEditor), "quirnel::frmComment"},
        {"Email Editor", menu(ToolsItem::EmailEditor), "quirnel::frmEmail"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool closed = false;
        whileOpen(c.open, c.window, nullptr, [&](QWidget* window) {
            auto* box = window->findChild<PlainTextBox*>();
            ASSERT_TRUE(box && box->isVisible());
            QPushButton* cancel = closeButton(window);
            ASSERT_TRUE(cancel);
            ASSERT_TRUE(activate(window));
            box->setPlainText(QStringLiteral("line one\nline two"));
            box->selectAll();
            // Pressed on the selection just inside the top edge, released 20 pixels above it.
            const QPoint above = box->viewport()->mapTo(window, QPoint(10, -20));
            ASSERT_TRUE(dragWithMouse(box->viewport(), QPoint(10, 2), window, above));
            const DragWatch watch(window);
            QTest::qWait(500);
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, inWindow(cancel, cancel->rect().center()));
            closed = QTest::qWaitFor([window] { return !window->isVisible(); }, 2000);
            EXPECT_EQ(watch.started(), 0) << "drags that started by themselves";
        });
        EXPECT_TRUE(closed) << "Cancel closed the window";
        pump();
    }
}

// Selecting with the button held past the bottom edge goes on scrolling and selecting while the
// button stays down, and stops with its release.
TEST_F(MouseDragsTest, SelectingPastTheEdgeScrollsWhileTheButtonIsDown)
{
    QWidget window;
    auto* box = new PlainTextBox(&window);
    QStringList lines;
    for (int i = 1; i <= 60; ++i)
        lines << QStringLiteral("line %1").arg(i);
    box->setPlainText(lines.join(u'\n'));
    box->setGeometry(10, 10, 200, 80);
    window.resize(220, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWindow* handle = window.windowHandle();
    const QPoint top = box->viewport()->mapTo(&window, QPoint(5, 3));
    const QPoint below = box->mapTo(&window, QPoint(20, box->height() + 40));
    QTest::mousePress(handle, Qt::LeftButton, {}, top);
    QTest::mouseMove(handle, top + QPoint(0, 5));
    QTest::mouseMove(handle, below);
    QTest::qWait(400);
    const int scrolled = box->verticalScrollBar()->value();
    EXPECT_GT(scrolled, 0) << "it scrolls while the button is down";
    EXPECT_GT(box->textCursor().selectedText().size(), 20);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, below);
    const int released = box->verticalScrollBar()->value();
    QTest::qWait(300);
    EXPECT_EQ(box->verticalScrollBar()->value(), released) << "and stops with the release";
}

// Two lines dragged onto a one-line box: the box takes the first and the source keeps both, from
// the document onto a modeless window's box and from a multi-line box onto a line box beside it;
// the box answers the drag as a copy while it moves over it too (on X11 a source in another
// program acts on that answer). One line dragged goes as the user made it: moved.
TEST_F(MouseDragsTest, DropOntoALineBoxLeavesTheSourceWhole)
{
    start();
    w->show();

    // From the document onto the Style Sheet Editor's 1st Choice font box.
    const struct {
        const char* name;
        QString text;
        int selectedLines;  // from the start: whole lines, or "line one" alone when 0
        QString box;
        QString documentAfter;
        Qt::DropAction answered;  // as the drag moved over the box
    } fromDocument[] = {
        {"two lines: copied", QStringLiteral("line one\r\nline two\r\nrest"), 2, QStringLiteral("line one"),
         QStringLiteral("line one\r\nline two\r\nrest"), Qt::CopyAction},
        {"one line: moved", QStringLiteral("line one rest"), 0, QStringLiteral("line one"), QStringLiteral(" rest"),
         Qt::MoveAction},
    };
    whileOpen(toolbarButton(8, "editor"), "quirnel::frmStyles", nullptr, [&](QWidget* window) {
        auto* styles = static_cast<frmStyles*>(window);
        // Beside the main window, as a user places it to drag from one to the other.
        styles->move(w->frameGeometry().right() + 20, w->y());
        ASSERT_TRUE(activate(styles));
        styles->fontFamily.tick->click();
        styles->chkFontFirst->click();
        ASSERT_TRUE(styles->txtFontFirst->isVisible() && styles->txtFontFirst->isEnabled());
        for (const auto& c : fromDocument) {
            SCOPED_TRACE(c.name);
            styles->txtFontFirst->clear();
            editor().setText(c.text);
            editor().setSelection(0, 0, c.selectedLines, c.selectedLines ? 0 : 8);
            ASSERT_TRUE(activate(w));
            const QPoint onSelection(editor().viewport()->width() / 8, 4);
            DragAnswers answers;
            ASSERT_TRUE(dragWithMouse(editor().viewport(), onSelection, styles->txtFontFirst,
                                      styles->txtFontFirst->rect().center(), answers.watch(styles)));
            pump();
            EXPECT_EQ(answers.last(), c.answered) << "answered while moving over the box";
            EXPECT_EQ(styles->txtFontFirst->text(), c.box);
            EXPECT_EQ(editor().Text(), c.documentAfter);
        }
    });

    // In User Defined Toolbar, from the button's text onto its Tool Tip.
    whileOpen(menu(OptionsItem::UserToolbar), "quirnel::frmUserDef", nullptr, [&](QWidget* window) {
        auto* userDef = static_cast<frmUserDef*>(window);
        ASSERT_TRUE(activate(userDef));
        userDef->txtUDB->setPlainText(QStringLiteral("line one\nline two"));
        userDef->txtUDB->selectAll();
        userDef->txtTip->clear();
        DragAnswers answers;
        ASSERT_TRUE(dragWithMouse(userDef->txtUDB->viewport(), QPoint(10, 4), userDef->txtTip,
                                  userDef->txtTip->rect().center(), answers.watch(userDef)));
        pump();
        EXPECT_EQ(answers.last(), Qt::CopyAction) << "answered while moving over the box";
        EXPECT_EQ(userDef->txtTip->text(), "line one");
        EXPECT_EQ(userDef->txtUDB->toPlainText(), "line one\nline two");
    });
}

namespace {

// A point on the document's text just after the position, on its line.
QPoint pointAt(RichTextBox& e, qint64 pos)
{
    const long byte = long(e.byteFromPos(pos));
    const int x = int(e.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, byte));
    const int y = int(e.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, byte));
    return QPoint(x + 1, y + int(e.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL)) / 2);
}

}  // namespace

// Text dragged from the Element Editor's Insertable text onto the page goes in whole, NULs and
// all, as a paste puts it (the editor's own drop ended it at the NUL); the drop is a move, so the
// box loses exactly what was dragged from it. The page is marked changed and shows the text dropped
// selected.
TEST_F(MouseDragsTest, DropOntoThePageKeepsEveryByte)
{
    start(writeFile("page.html", "<p>ab"));
    w->show();
    const QChar nul(0);
    const struct {
        const char* name;
        QString box;
        int selected;  // from the start of the box
        QByteArray page;
        QString boxAfter;
    } cases[] = {
        {"a NUL and a line break", QStringLiteral("x") + nul + QStringLiteral("y\nz rest"), 5,
         QByteArray("<p>abx\0y\r\nz", 11), QStringLiteral(" rest")},
        {"a NUL at the end", QStringLiteral("x") + nul + QStringLiteral(" rest"), 2, QByteArray("<p>abx\0", 7),
         QStringLiteral(" rest")},
        {"no NUL, as before", QStringLiteral("x\ny rest"), 3, QByteArray("<p>abx\r\ny"), QStringLiteral(" rest")},
        {"markup, as before", QStringLiteral("<b>x</b> rest"), 8, QByteArray("<p>ab<b>x</b>"), QStringLiteral(" rest")},
    };
    whileOpen(menu(ToolsItem::TagEditor), "quirnel::frmTag", nullptr, [&](QWidget* window) {
        window->move(w->frameGeometry().right() + 20, w->y());
        auto* box = window->findChild<PlainTextBox*>();
        ASSERT_TRUE(box && box->isVisible());
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            ReplaceDocumentText(QStringLiteral("<p>ab"));
            w->setChanged(workspace().documents.ActiveDocIndex, false);
            const bool undoBefore = w->menuItem(EditItem::Undo)->isEnabled();
            ASSERT_TRUE(activate(window));
            box->setPlainText(c.box);
            QTextCursor selection = box->textCursor();
            selection.setPosition(0);
            selection.setPosition(c.selected, QTextCursor::KeepAnchor);
            box->setTextCursor(selection);
            DragAnswers answers;
            // From the selection's first character onto the page after "<p>ab".
            const QRect first = box->cursorRect(QTextCursor(box->document()));
            ASSERT_TRUE(dragWithMouse(box->viewport(), QPoint(first.x() + 3, first.center().y()), editor().viewport(),
                                      pointAt(editor(), 5) + QPoint(40, 0), answers.watch(w)));
            pump();
            EXPECT_EQ(answers.last(), Qt::MoveAction);
            EXPECT_EQ(editor().textBytes(), c.page);
            EXPECT_EQ(box->toPlainText(), c.boxAfter);
            EXPECT_TRUE(doc().changed);
            EXPECT_EQ(editor().SelStart(), 5);
            EXPECT_EQ(editor().SelLength(), editor().textLength() - 5);
            // In the text colour until the page is coloured again, as a drop was; "<p>" keeps its colour.
            EXPECT_EQ(editor().styleBytes(), QByteArray("\1\1\1") + QByteArray(c.page.size() - 3, '\0'));
            EXPECT_EQ(w->menuItem(EditItem::Undo)->isEnabled(), undoBefore) << "no undo step of its own, as before";
        }
    });
}

// A drag inside the page moves the selection, NULs and all (the editor handed them out as spaces);
// dropped onto itself it changes nothing but the caret. The changed mark and Undo see it as before.
TEST_F(MouseDragsTest, DragInsideThePageMovesTheSelection)
{
    start();
    w->show();
    const struct {
        const char* name;
        QByteArray text;
        qint64 selStart, selLength, dropAt;
        QByteArray after;
        qint64 afterStart, afterLength;
        bool changed;
    } cases[] = {
        {"forward", "one two three", 0, 4, 13, "two threeone ", 9, 4, true},
        {"backward", "one two three", 8, 5, 0, "threeone two ", 0, 5, true},
        {"a NUL and a line break, forward", QByteArray("o\0e\r\ntwo", 8), 0, 3, 8, QByteArray("\r\ntwoo\0e", 8), 5, 3, true},
        {"onto itself", "one two three", 0, 7, 5, "one two three", 5, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editor().setText(QString::fromUtf8(c.text));
        w->setChanged(workspace().documents.ActiveDocIndex, false);
        const bool undoBefore = w->menuItem(EditItem::Undo)->isEnabled();
        ASSERT_TRUE(activate(w));
        editor().setSelStart(c.selStart);
        editor().setSelLength(c.selLength);
        ASSERT_TRUE(dragWithMouse(editor().viewport(), pointAt(editor(), c.selStart), editor().viewport(),
                                  pointAt(editor(), c.dropAt)));
        pump();
        EXPECT_EQ(editor().textBytes(), c.after);
        EXPECT_EQ(editor().SelStart(), c.afterStart);
        EXPECT_EQ(editor().SelLength(), c.afterLength);
        EXPECT_EQ(doc().changed, c.changed);
        EXPECT_EQ(w->menuItem(EditItem::Undo)->isEnabled(), undoBefore) << "no undo step of its own, as before";
    }
}
