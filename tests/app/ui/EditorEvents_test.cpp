/*
 * Drives the editor with keys and mouse signals and checks what its event handling does to the
 * text, the colouring, the undo store and the menus. Typing sets RecolorPending, and a line change
 * or a plain click then recolours, so several tests look at a character's colour slot before and
 * after that moment. History is measured as a difference from a count taken earlier in the same
 * test, which makes the order of those reads matter. The last test needs no window and asks
 * keyEditsText directly about single key events.
 */
#include "support/UiTestSupport.h"

#include "app/EditorEvents.h"
#include "core/Document.h"
#include "core/RtfColor.h"
#include "core/Workspace.h"
#include "platform/ui/RichTextBox.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>

using namespace quirnel;
using namespace quirnel::test;

namespace {
class EditorEventsTest : public UiFixture {
protected:
    // The highest filled index serves as a count: tests compare it before and after an action, and
    // the entries just above the old value are the new snapshots.
    int snapshots() { return doc().history.highestNonEmpty(); }
};
}  // namespace

TEST_F(EditorEventsTest, TypingRecoloursOnceAtTheLineChange)
{
    start();
    QTest::keyClicks(&editor(), "<b>");
    EXPECT_EQ(editor().slotAt(0), TextSlot);  // not recoloured while typing on the line
    EXPECT_TRUE(workspace().documents.RecolorPending);
    // Read after the typing and before Enter, so the differences below count line changes alone.
    const int levels = workspace().documents.undo.UndoLevelCount;
    QTest::keyClick(&editor(), Qt::Key_Return);
    // Enter is stored as CR LF, so one key adds two characters to the text.
    EXPECT_EQ(editor().Text(), "<b>\r\n");
    EXPECT_EQ(editor().slotAt(0), ElementSlot);
    EXPECT_FALSE(workspace().documents.RecolorPending);
    EXPECT_EQ(workspace().documents.undo.UndoLevelCount, levels + 1);
    const int pushed = snapshots();
    EXPECT_TRUE(w->menuItem(EditItem::Undo)->isEnabled());

    // Enter again at once: nothing typed since, so nothing is recoloured or stored, but the
    // store still grows.
    QTest::keyClick(&editor(), Qt::Key_Return);
    EXPECT_EQ(snapshots(), pushed);
    // Still measured from before the first Enter: one level for each of the two, though the second
    // stored no snapshot.
    EXPECT_EQ(workspace().documents.undo.UndoLevelCount, levels + 2);
    EXPECT_EQ(w->panelText(3), "Line 3");
}

TEST_F(EditorEventsTest, KeysThatOnlyMoveDoNotArmRecolouring)
{
    start();
    editor().setText("abc");
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Shift, Qt::Key_Control}) {
        // Cleared in every round, so a flag left by setText or by the previous key cannot be
        // mistaken for this key's doing.
        workspace().documents.RecolorPending = false;
        QTest::keyClick(&editor(), key);
        EXPECT_FALSE(workspace().documents.RecolorPending) << key;
    }
    QTest::keyClick(&editor(), Qt::Key_X);
    EXPECT_TRUE(workspace().documents.RecolorPending);
    // The flag is still set from the X, so finding it false after the Y shows that typing in this
    // mode clears it, not merely that it leaves it alone.
    workspace().preferences.colorMode = ColorMode::None;
    QTest::keyClick(&editor(), Qt::Key_Y);
    EXPECT_FALSE(workspace().documents.RecolorPending);
}

// The TAB key inserts a TAB whatever modifier is held with it (Shift+Tab arrives as Backtab).
TEST_F(EditorEventsTest, TabInsertsATabBeforeTheSelection)
{
    start();
    const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys = {
        {Qt::Key_Tab, Qt::NoModifier},
        {Qt::Key_Backtab, Qt::ShiftModifier},
        {Qt::Key_Tab, Qt::ShiftModifier},
        {Qt::Key_Tab, Qt::ControlModifier},
    };
    for (const auto& [key, modifiers] : keys) {
        SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
        editor().setText("a xyz");
        // Start 2 and length 3 select "xyz". Ordinary typing would replace the selection and leave
        // "a " plus the TAB; here the TAB goes in at position 2 and "xyz" survives.
        editor().setSelStart(2);
        editor().setSelLength(3);
        QTest::keyClick(&editor(), key, modifiers);
        EXPECT_EQ(editor().Text(), "a \txyz");
        EXPECT_TRUE(workspace().documents.RecolorPending);
    }
}

TEST_F(EditorEventsTest, ProgramKeysRunTheProgramsCommands)
{
    start();
    QTest::keyClicks(&editor(), "one");
    QTest::keyClick(&editor(), Qt::Key_Return);
    QTest::keyClicks(&editor(), "two");
    QTest::keyClick(&editor(), Qt::Key_Return);
    // Ctrl+Z goes to the program's Undo: one line change back.
    QTest::keyClick(&editor(), Qt::Key_Z, Qt::ControlModifier);
    // Two line changes were made, after "one" and after "two"; undoing the later one takes away
    // "two" together with its line break.
    EXPECT_EQ(editor().Text(), "one\r\n");
    // Ctrl+A selects everything.
    QTest::keyClick(&editor(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(editor().SelText(), "one\r\n");
    EXPECT_TRUE(w->menuItem(EditItem::Cut)->isEnabled());
}

// A chord with Alt that no menu takes types nothing and leaves the document unchanged, though
// its key event carries the letter. AltGr, which types characters such as @, arrives without
// Alt and still types.
TEST_F(EditorEventsTest, AltChordsTypeNothingAndAltGrTypes)
{
    start();
    w->show();
    w->activateWindow();
    // The focus check in the loop depends on this window being the active one.
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == w; }));
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // typed is the text carried by the key event, expected the whole editor text afterwards.
        const char* typed;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {Qt::Key_G, Qt::AltModifier, "g", ""},
        {Qt::Key_Q, Qt::AltModifier, "q", ""},
        {Qt::Key_K, Qt::AltModifier | Qt::ShiftModifier, "K", ""},
        {Qt::Key_At, Qt::GroupSwitchModifier, "@", "@"},
        {Qt::Key_BraceLeft, Qt::GroupSwitchModifier | Qt::ShiftModifier, "{", "{"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        editor().setText("");
        // Must follow setText, so that the changed flag read at the end reflects the key and not
        // the clearing of the editor.
        w->setChanged(workspace().documents.ActiveDocIndex, false);
        editor().setFocus();
        ASSERT_EQ(QApplication::focusWidget(), &editor());
        // sendKeyEvent takes the text separately from the key, so an Alt chord can be sent with
        // its letter attached.
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), c.key, QString::fromLatin1(c.typed), c.modifiers);
        EXPECT_EQ(editor().Text(), c.expected);
        // An empty expected string starts with its terminating zero, giving false; "@" gives true.
        EXPECT_EQ(doc().changed, *c.expected != 0);
    }
}

TEST_F(EditorEventsTest, DeleteStoresTheTextBeforeAndAfter)
{
    start();
    editor().setText("abc");
    editor().setSelStart(1);
    const int before = snapshots();
    QTest::keyClick(&editor(), Qt::Key_Delete);
    EXPECT_EQ(editor().Text(), "ac");
    // One Delete adds two snapshots: the text with the b still in it, then the text without it.
    EXPECT_EQ(snapshots(), before + 2);
    EXPECT_EQ(doc().history.text(before + 1), "abc");
    EXPECT_EQ(doc().history.text(before + 2), "ac");
}

TEST_F(EditorEventsTest, ClickRecoloursAndSelectingDoesNot)
{
    start();
    QTest::keyClicks(&editor(), "<i>x");
    // No line change has happened yet, so the tag is still in the plain text slot.
    ASSERT_EQ(editor().slotAt(0), TextSlot);
    // Selecting enables Cut and Copy and recolours nothing.
    editor().setSelStart(0);
    editor().setSelLength(2);
    // The event is handed to the MouseUp signal directly, so the widget itself sees no click and
    // the selection set above stays as it is. The same event is used again below.
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    emit editor().MouseUp(&up);
    EXPECT_TRUE(w->menuItem(EditItem::Copy)->isEnabled());
    EXPECT_EQ(editor().slotAt(0), TextSlot);
    // A click without selection recolours.
    editor().setSelStart(1);
    // With the caret at 1 and nothing selected, the same release now recolours and turns Copy off
    // again.
    emit editor().MouseUp(&up);
    EXPECT_EQ(editor().slotAt(0), ElementSlot);
    EXPECT_FALSE(w->menuItem(EditItem::Copy)->isEnabled());
}

TEST_F(EditorEventsTest, ModeNoneClickStoresASnapshot)
{
    // Set before start(), so the window comes up with this setting already in place.
    setConfig("ColorInfo", "0");
    start();
    editor().setText("abc");
    const int before = snapshots();
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    editor().setSelStart(1);
    emit editor().MouseUp(&up);
    // No typing came before the click, yet one snapshot is added.
    EXPECT_EQ(snapshots(), before + 1);
}

TEST_F(EditorEventsTest, RightClickShowsTheEditMenu)
{
    start();
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton,
                     Qt::NoModifier);
    emit editor().MouseDown(&down);
    QMenu* edit = w->findChild<QMenu*>("mnuEdit");
    ASSERT_NE(edit, nullptr);
    // The handler has returned and the menu is still open, which lets the test look at it and then
    // hide it.
    EXPECT_TRUE(edit->isVisible());
    edit->hide();
}

TEST(EditorKeys, WhichKeysEditTheText)
{
    // Text alone does not decide: Ctrl+C carries a control character and edits nothing, while
    // Delete and Backspace carry no text and do edit.
    struct Case { Qt::Key key; Qt::KeyboardModifiers mods; QString text; bool edits; };
    const std::vector<Case> cases = {
        {Qt::Key_A, Qt::NoModifier, "a", true},       {Qt::Key_Return, Qt::NoModifier, "\r", true},
        {Qt::Key_Backspace, Qt::NoModifier, "", true}, {Qt::Key_Delete, Qt::NoModifier, "", true},
        {Qt::Key_Left, Qt::NoModifier, "", false},     {Qt::Key_Shift, Qt::ShiftModifier, "", false},
        {Qt::Key_C, Qt::ControlModifier, "\x03", false}, {Qt::Key_V, Qt::ControlModifier, "\x16", true},
        {Qt::Key_F5, Qt::NoModifier, "", false},
    };
    for (const Case& c : cases) {
        QKeyEvent e(QEvent::KeyPress, c.key, c.mods, c.text);
        EXPECT_EQ(keyEditsText(e), c.edits) << c.key;
    }
}
