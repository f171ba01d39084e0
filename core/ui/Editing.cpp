/*
 * Carries out edits, colouring and undo on the active slot, looking up host, editor and document
 * anew for each call and doing nothing to the text when one it needs is missing. InsertSnippet and
 * ReplaceDocumentText store the old text in the undo store before they touch the editor. While
 * Recoloring is true, the change handler leaves the recorded caret and view alone but still marks
 * the document changed, so colorDocument and ReplaceDocumentText save that mark and put it back.
 */
#include "core/ui/Editing.h"

#include "core/Document.h"
#include "core/RtfColor.h"
#include "core/Workspace.h"
#include "core/ui/DocumentHost.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/RichTextBox.h"

#include <QApplication>

namespace quirnel {

namespace {

RichTextBox* activeEditor()
{
    DocumentHost* h = documentHost();
    return h ? h->editor(workspace().documents.ActiveDocIndex) : nullptr;
}

Document* activeDocument()
{
    DocumentHost* h = documentHost();
    return h ? h->document(workspace().documents.ActiveDocIndex) : nullptr;
}

// The active slot's host, editor and document; false when any is missing.
struct ActiveSlot {
    DocumentHost* host = documentHost();
    RichTextBox* e = activeEditor();
    Document* d = activeDocument();
    explicit operator bool() const { return host && e && d; }
};

// Sets the editor's whole text coloured in the mode. The styles are computed straight from the
// text; they equal what reading the document's rich text gives.
void setColouredText(RichTextBox& editor, const QByteArray& text, ColorMode mode)
{
    // Font and colours go in before the text, so the text is set with the current preferences.
    applyEditorAppearance(editor);
    editor.setColouredText(text, lineColouring(mode));
}

void colorDocument(const QByteArray& text, ColorMode mode)
{
    Workspace& ws = workspace();
    const ActiveSlot slot;
    if (!slot)
        return;
    DocumentHost* host = slot.host;
    RichTextBox* editor = slot.e;
    Document* doc = slot.d;
    BusyCursor busy;
    // Read before the text is set, because the change handler marks the document changed even
    // while Recoloring is true.
    const bool changed = doc->changed;
    // The earlier value is put back afterwards, so a call made while Recoloring was already true
    // does not end that state early.
    const bool wasRecoloring = ws.documents.Recoloring;
    ws.documents.Recoloring = true;
    setColouredText(*editor, text, mode);
    ws.documents.Recoloring = wasRecoloring;
    ws.documents.RecolorPending = false;
    // The recorded line counts from 1, so 11 scrolls by 10, and 1 needs no scrolling. It still
    // holds the old view here because the change handler does not record while Recoloring is true.
    if (ws.documents.view.FirstVisibleLine > 1)
        editor->lineScroll(0, ws.documents.view.FirstVisibleLine - 1);
    editor->setSelColor(ws.preferences.colors.TextColor.toLongLong());
    host->setChanged(ws.documents.ActiveDocIndex, changed);
}

}  // namespace

void applyEditorAppearance(RichTextBox& editor)
{
    const Workspace& ws = workspace();
    editor.setSlotColours(slotColours(ws.preferences.colors));
    editor.setBackColor(ws.preferences.colors.BackgroundColor.toLongLong());
    // RTF sizes count half points: a field of 21 gives 10.5 points, and dividing by 2.0 keeps the
    // half.
    editor.setEditorFont(ws.preferences.EditorFontName, rtfSizeField(ws.preferences.EditorFontSize) / 2.0);
}

// Without an active editor the recorded view stays as it was. Both line numbers come from the
// editor counting from 0 and are raised by 1, so the top line is recorded as 1. LastCaret and
// SavedCaret end up equal.
void RecordCaretAndLine()
{
    Workspace& ws = workspace();
    RichTextBox* e = activeEditor();
    if (!e)
        return;
    ws.documents.view.LastCaret = e->SelStart();
    if (DocumentHost* h = documentHost())
        h->setLinePanel(QStringLiteral("Line ") + QString::number(e->lineFromChar(-1) + 1));
    ws.documents.view.FirstVisibleLine = e->firstVisibleLine() + 1;
    ws.documents.view.SavedCaret = ws.documents.view.LastCaret;
}

namespace {

void pushActiveText(bool beforeEdit)
{
    Workspace& ws = workspace();
    RichTextBox* e = activeEditor();
    Document* d = activeDocument();
    if (!e || !d)
        return;
    // The store gets the slot index along with the history and the full text as bytes; beforeEdit
    // is true only for the first step of an edit.
    quirnel::PushUndoSnapshot(ws.documents.undo, ws.documents.ActiveDocIndex, d->history, e->textBytes(), beforeEdit);
}

}  // namespace

void PushUndoSnapshot() { pushActiveText(false); }

void ResetUndoStore(DocumentHost* host)
{
    // Pairs each history with a copy of its editor's text. The histories are pointers into the
    // documents, so those must stay alive until the call below returns. A null host gives an empty
    // list, and a slot lacking its editor or document is left out.
    QList<std::pair<UndoHistory*, QByteArray>> docs;
    if (host) {
        for (int i : host->documentIndexes()) {
            Document* d = host->document(i);
            RichTextBox* e = host->editor(i);
            if (d && e)
                docs.append({&d->history, e->textBytes()});
        }
    }
    quirnel::ResetUndoStore(workspace().documents.undo, docs);
}

void UndoCommand()
{
    Workspace& ws = workspace();
    const ActiveSlot slot;
    if (!slot)
        return;
    auto [host, e, d] = slot;
    // When the step holds nothing to show, only the focus and repaint at the end take place.
    const UndoStep step = beginUndo(ws.documents.undo, d->history);
    if (step.any) {
        RecordCaretAndLine();
        // Kept in a local, since the view is recorded again further down. The step's own caret is
        // used, but the scroll position is the one from before the Undo.
        const qint64 F = ws.documents.view.FirstVisibleLine;
        if (step.disableUndo)
            host->setUndoEnabled(false);
        // Drawing stays off while text, scroll position and caret change, so the steps in between
        // are not painted.
        e->setRedraw(false);
        // With nothing to take back the text is not set again: inside Ctrl+Z's key handling the
        // editor would report that as an edit after the changed mark was put back.
        if (step.text == e->textBytes())
            RecolorInPlace();
        else
            ReplaceDocumentText(QString::fromUtf8(step.text));
        e->lineScroll(0, F - 1);
        e->setSelStart(step.caret);
        RecordCaretAndLine();
        e->setRedraw(true);
        // Both branches above call PushUndoSnapshot themselves, so finishUndo has to come after
        // them. It is given the text read back from the editor, not step.text.
        finishUndo(ws.documents.undo, d->history, step, e->textBytes());
        // Back past a reload (a download over the file), the text is no longer what the file holds.
        if (d->differsFromFile(e->textBytes()))
            host->setChanged(ws.documents.ActiveDocIndex, true);
    }
    e->setFocus();
    e->update();
}

void ColorDocumentNone(const QString& TextBuffer) { colorDocument(TextBuffer.toUtf8(), ColorMode::None); }
void ColorDocumentMinimal(const QString& TextBuffer) { colorDocument(TextBuffer.toUtf8(), ColorMode::Minimal); }
void ColorDocumentFull(const QString& TextBuffer) { colorDocument(TextBuffer.toUtf8(), ColorMode::Full); }
void ColorDocument(const QString& TextBuffer) { colorDocument(TextBuffer.toUtf8(), workspace().preferences.colorMode); }
void ColorDocumentText(const QByteArray& utf8) { colorDocument(utf8, workspace().preferences.colorMode); }

void PushUndoStep(qint64 caret)
{
    const ActiveSlot slot;
    if (!slot)
        return;
    PushUndoSnapshot();
    // UndoLevel is read only after the push, which may have moved it, so the caret goes to the
    // level that is current now.
    slot.d->history.setCaret(workspace().documents.undo.UndoLevel, caret);
}

void PushUndoStepBeforeEdit(qint64 caret)
{
    const ActiveSlot slot;
    if (!slot)
        return;
    pushActiveText(true);
    slot.d->history.setCaret(workspace().documents.undo.UndoLevel, caret);
}

void PushUndoStep()
{
    if (RichTextBox* e = activeEditor())
        PushUndoStep(e->SelStart());
}

void InsertSnippet(const QString& TextBuffer, int CaretBackOffset)
{
    Workspace& ws = workspace();
    const ActiveSlot slot;
    if (!slot)
        return;
    auto [host, e, d] = slot;
    // The text as it stood, typing included, is a step of its own: one Undo takes back only the
    // insertion. When that is the last snapshot already, its caret stays.
    const int top = d->history.highestNonEmpty();
    PushUndoSnapshot();
    // If top was 3 and UndoLevel is still 3 after the push, the caret stored there is left alone.
    // At a different level the caret from before the insertion is stored, and it must be read
    // before setSelRTF moves it.
    if (ws.documents.undo.UndoLevel != top)
        d->history.setCaret(ws.documents.undo.UndoLevel, e->SelStart());
    applyEditorAppearance(*e);
    const QByteArray rtf = buildSnippetRtf(TextBuffer.toUtf8(), ws.preferences.colorMode, ws.preferences.EditorFontName,
                                           ws.preferences.EditorFontSize, ws.preferences.colors);
    e->setSelRTF(rtf);
    const qint64 after = e->SelStart();
    // With the caret at 20 after the insertion, an offset of 5 puts it at 15. An offset of -3 asks
    // for 23, which becomes 22 in a text of length 22. A target below 0 leaves the caret after the
    // inserted text.
    const qint64 target = after - CaretBackOffset;
    if (target > e->textLength())
        e->setSelStart(e->textLength());
    else if (target >= 0)
        e->setSelStart(target);
    e->setSelColor(ws.preferences.colors.TextColor.toLongLong());
    host->setUndoEnabled(true);
    // Stores the text with the insertion as a second step, with the caret where the offset left
    // it.
    PushUndoStep(e->SelStart());
    host->setChanged(ws.documents.ActiveDocIndex, true);
}

void ReplaceDocumentText(const QString& TextBuffer)
{
    Workspace& ws = workspace();
    const ActiveSlot slot;
    if (!slot)
        return;
    auto [host, e, d] = slot;
    // Set before the text changes, so that the change handler does not record a caret and view
    // from the middle of the replacement.
    ws.documents.Recoloring = true;
    {
        BusyCursor busy;
        const bool changed = d->changed;
        // Must run before setColouredText, which overwrites the old text. The new text gets no
        // snapshot here; a caller that wants one pushes it afterwards.
        PushUndoSnapshot();
        const QByteArray text = TextBuffer.toUtf8();
        setColouredText(*e, text, ws.preferences.colorMode);
        e->setSelColor(ws.preferences.colors.TextColor.toLongLong());
        host->setChanged(ws.documents.ActiveDocIndex, changed);
    }
    ws.documents.Recoloring = false;
    ws.documents.RecolorPending = false;  // the whole text is coloured now
}

void RecolorInPlace()
{
    Workspace& ws = workspace();
    RichTextBox* e = activeEditor();
    if (!e || !activeDocument())
        return;
    ws.documents.Recoloring = true;
    PushUndoSnapshot();
    // Only the colouring is handed over, not a text, so there is no caret or scroll position to
    // put back.
    e->recolour(lineColouring(ws.preferences.colorMode));
    ws.documents.Recoloring = false;
    ws.documents.RecolorPending = false;
}

void EditorCreated(RichTextBox& editor, int index)
{
    applyEditorAppearance(editor);
    editor.setProperty("slotIndex", index);
    // The editor is also the connection's context object, so the connection ends with it and the
    // captured pointer cannot outlive it.
    QObject::connect(&editor, &RichTextBox::Change, &editor, [e = &editor] {
        DocumentHost* h = documentHost();
        if (!h)
            return;
        // Read from the property at each change instead of captured, so a new slotIndex takes
        // effect without connecting again.
        const int index = e->property("slotIndex").toInt();
        // RecordCaretAndLine reads the active editor, so a change in another slot must not trigger
        // it. The changed mark below is set for whichever slot the change came from.
        if (!workspace().documents.Recoloring && index == workspace().documents.ActiveDocIndex)
            RecordCaretAndLine();
        h->setChanged(index, true);
    });
}

qint64 ReplaceDocumentTextKeepingView(const QString& text)
{
    Workspace& ws = workspace();
    RichTextBox* e = activeEditor();
    if (!e)
        return 0;
    RecordCaretAndLine();
    // Caret and first line are copied before the replacement, so a later recording cannot alter
    // them. With no editor the function has already returned 0.
    const qint64 caret = ws.documents.view.SavedCaret;
    const qint64 first = ws.documents.view.FirstVisibleLine;
    ReplaceDocumentText(text);
    e->lineScroll(0, first - 1);
    e->setSelStart(caret);
    // Read back from the editor, because a shorter new text may not reach the old caret.
    return e->SelStart();
}

}  // namespace quirnel
