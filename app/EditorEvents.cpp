/*
 * Ties an editor's key and mouse signals to the undo store, the recolouring and the window's menu
 * state. A key press is handled in two halves: keyDown notes the line the panel shows and marks
 * recolouring as pending, and keyUp compares that line with the one shown by then. A difference
 * adds an undo level and goes through recolourHere, which a left click without a selection reaches
 * through mouseUp. The halves share RecolorPending, KeyDownLine and SavedCaret in the workspace,
 * so their order matters. Apart from the typing colour and the right-click menu, signals from an
 * editor that is not the active document are ignored.
 */
#include "app/EditorEvents.h"

#include "app/MenuCommands.h"
#include "core/ToolbarTables.h"
#include "app/frmEditor.h"
#include "core/Document.h"
#include "core/Workspace.h"
#include "core/ui/Editing.h"
#include "platform/ui/RichTextBox.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

namespace quirnel {

namespace {

// The line number the status bar shows: the text after "Line ".
qint64 shownLine(frmEditor& w)
{
    return w.panelText(3).mid(5).toLongLong();
}

bool isActive(RichTextBox* e)
{
    return MainWindow() && MainWindow()->txtEdit(workspace().documents.ActiveDocIndex) == e;
}

void enableCutCopy(frmEditor& w, RichTextBox& e)
{
    w.setCutCopyEnabled(e.SelLength() > 0);
}

// The undo snapshot the Delete key stores before (key down) and after (key up) the deletion.
void deleteSnapshot(frmEditor& w, bool before)
{
    Workspace& ws = workspace();
    // Recorded first, because both pushes below take the caret from SavedCaret.
    RecordCaretAndLine();
    if (before)
        PushUndoStepBeforeEdit(ws.documents.view.SavedCaret);
    else
        PushUndoStep(ws.documents.view.SavedCaret);
    w.setUndoEnabled(true);
}

// After an edit that left the caret on another line, or a click: recolour when something was
// typed since the last recolouring, and store the caret with the snapshot.
void recolourHere(frmEditor& w, RichTextBox& e, qint64 caret)
{
    Workspace& ws = workspace();
    if (ws.preferences.colorMode == ColorMode::None) {
        PushUndoSnapshot();
    } else if (ws.documents.RecolorPending) {
        RecolorInPlace();
        ws.documents.RecolorPending = false;
    } else {
        // With colouring on and nothing pending, the current undo level keeps its caret and the
        // Undo state is left alone.
        return;
    }
    // A push refused as the base's own text stored nothing: the base keeps its caret, which only
    // a click while nothing can be undone sets.
    if (ws.documents.undo.UndoLevel == 0)
        return;
    if (Document* d = w.document(ws.documents.ActiveDocIndex))
        d->history.setCaret(ws.documents.undo.UndoLevel, caret);
    w.setUndoEnabled(true);
    Q_UNUSED(e);
}

void keyDown(frmEditor& w, RichTextBox& e, QKeyEvent* event, bool* handled)
{
    Workspace& ws = workspace();
    const qint64 before = shownLine(w);
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // KeyDownLine still holds the line of the previous key down here. If that was 7 and the panel
    // now shows 6, a Backspace counts as a line-break key; like Enter, it then leaves
    // RecolorPending as it was instead of setting it.
    const bool lineBreakKey = enter || (key == Qt::Key_Backspace && before != ws.documents.KeyDownLine);
    if (ws.preferences.colorMode == ColorMode::None)
        ws.documents.RecolorPending = false;
    else if (!lineBreakKey && keyEditsText(*event))
        ws.documents.RecolorPending = true;
    RecordCaretAndLine();
    ws.documents.KeyDownLine = shownLine(w);

    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // The TAB key with any modifiers (Shift+Tab arrives as Backtab).
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        // Put in by hand and marked handled: with "abc" selected the new text is a tab followed by
        // "abc", with no selection just the tab.
        e.setSelText(QStringLiteral("\t") + e.SelText());
        *handled = true;
        return;
    }
    if (ctrl && !(event->modifiers() & (Qt::AltModifier | Qt::ShiftModifier))) {
        switch (key) {
        case Qt::Key_V: runMenuItem(w, EditItem::Paste); *handled = true; return;
        case Qt::Key_A: runMenuItem(w, EditItem::SelectAll); *handled = true; return;
        case Qt::Key_Z: runMenuItem(w, EditItem::Undo); *handled = true; return;
        default: break;
        }
    }
    if (key == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        runMenuItem(w, HelpItem::HelpCenter);
        *handled = true;
        return;
    }
    if (key == Qt::Key_Delete)
        deleteSnapshot(w, true);
}

void keyUp(frmEditor& w, RichTextBox& e, QKeyEvent* event)
{
    Workspace& ws = workspace();
    // While a key is held down, repeated releases are skipped, except for the four keys that can
    // join or split lines.
    if (event->isAutoRepeat() && event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter
        && event->key() != Qt::Key_Backspace && event->key() != Qt::Key_Delete)
        return;
    if (ws.documents.KeyDownLine != shownLine(w)) {
        ws.documents.undo.addLevel();
        RecordCaretAndLine();
        recolourHere(w, e, e.SelStart());
        // Lets the window catch up after the recolouring, while further keys and clicks stay
        // queued until this handler is done.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    enableCutCopy(w, e);
    if (event->key() == Qt::Key_Delete)
        deleteSnapshot(w, false);
    RecordCaretAndLine();
}

void mouseUp(frmEditor& w, RichTextBox& e)
{
    Workspace& ws = workspace();
    enableCutCopy(w, e);
    if (e.SelLength() > 0)
        return;
    RecordCaretAndLine();
    recolourHere(w, e, ws.documents.view.SavedCaret);
    Document* d = w.document(ws.documents.ActiveDocIndex);
    // Read after recolourHere, which may just have enabled Undo. If the button is still disabled,
    // the click moves the caret kept for level 0, the base text.
    if (d && w.toolbarButton(MainToolbarButton::Undo) && !w.toolbarButton(MainToolbarButton::Undo)->isEnabled()) {
        RecordCaretAndLine();
        d->history.setCaret(0, ws.documents.view.SavedCaret);
    }
}

}  // namespace

bool keyEditsText(const QKeyEvent& event)
{
    // These keys are tested before the modifiers, so Ctrl+Backspace counts as an edit too.
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        break;
    }
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return event.key() == Qt::Key_V || event.key() == Qt::Key_X;
    // Arrow keys carry no text and Escape carries an unprintable character, so neither counts as
    // an edit.
    const QString text = event.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

void connectEditorEvents(frmEditor& w, RichTextBox& e)
{
    // The editor is also the context object, so the connections end with it; the window is held by
    // reference and must outlive them.
    QObject::connect(&e, &RichTextBox::KeyDown, &e, [&w, &e](QKeyEvent* ev, bool* handled) {
        if (isActive(&e))
            keyDown(w, e, ev, handled);
    });
    QObject::connect(&e, &RichTextBox::KeyPress, &e, [&e](QKeyEvent*, bool*) {
        // Typed characters are always in the text colour.
        e.setSelColor(workspace().preferences.colors.TextColor.toLongLong());
    });
    QObject::connect(&e, &RichTextBox::KeyUp, &e, [&w, &e](QKeyEvent* ev) {
        if (isActive(&e))
            keyUp(w, e, ev);
    });
    QObject::connect(&e, &RichTextBox::MouseDown, &e, [&w, &e](QMouseEvent* ev) {
        if (ev->button() != Qt::RightButton)
            return;
        e.setFocus();
        if (QMenu* edit = w.findChild<QMenu*>(QStringLiteral("mnuEdit")))
            edit->popup(ev->globalPosition().toPoint());
    });
    QObject::connect(&e, &RichTextBox::MouseUp, &e, [&w, &e](QMouseEvent* ev) {
        if (ev->button() == Qt::LeftButton && isActive(&e))
            mouseUp(w, e);
    });
}

}  // namespace quirnel
