/*
 * Carries out the File and Edit commands on the active document and looks up the command behind a
 * menu key. The commands find their document through the shared workspace's active index, change
 * text or files, and then bring the undo history, buttons and status panel into line. Text edits
 * that are to be undone record a step before the text changes. Saving makes the saved text the new
 * base of the history.
 */
#include "app/MenuCommands.h"

#include "app/DocumentCommands.h"
#include "app/Printing.h"
#include "app/frmEditor.h"
#include "core/ToolbarTables.h"
#include "core/Document.h"
#include "core/Workspace.h"
#include "core/ui/Editing.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RichTextBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>

namespace quirnel {

namespace {

// Looked up afresh on each call, so the result follows changes of the active index. It can be
// null, and callers test for that.
Document* activeDocument(frmEditor& w)
{
    return w.document(workspace().documents.ActiveDocIndex);
}

// Empties levels above the base and makes the editor's text the base.
void rebaseHistory(frmEditor& w)
{
    if (Document* d = activeDocument(w)) {
        d->history.clear();
        d->history.setBase(w.activeEditor()->textBytes(), 0);
    }
}

void setPasteEnabled(frmEditor& w, bool on)
{
    if (QAction* a = w.menuItem(EditItem::Paste))
        a->setEnabled(on);
    if (QAction* a = w.toolbarButton(MainToolbarButton::Paste))
        a->setEnabled(on);
}

bool wordWrapOn(frmEditor& w)
{
    QAction* a = w.menuItem(OptionsItem::WordWrap);
    return a && a->isChecked();
}

// The lines Indent and Unindent work on: from the line of the selection's start to the line of
// its last character. With nothing selected that is the character before the caret, so a caret
// inside a line takes that line and a caret at a line's start none (last before first).
struct IndentLines {
    qint64 start = 0, end = 0;  // the selection's start and its last character (start - 1 when empty)
    qint64 first = 0, last = 0;
};

IndentLines indentLines(const RichTextBox& e)
{
    IndentLines r;
    r.start = e.SelStart();
    r.end = r.start + e.SelLength() - 1;
    r.first = e.lineFromChar(r.start);
    // A caret at position 0 gives end -1, which is no character to look up, so last is set just
    // before first and the line loops do not run.
    r.last = r.end < 0 ? r.first - 1 : e.lineFromChar(r.end);
    return r;
}

}  // namespace

void fileOpen(frmEditor& w)
{
    OpenFilesFromDialog(w);
    w.setPanelText(2, w.tag(workspace().documents.ActiveDocIndex));
}

void fileNew(frmEditor& w)
{
    if (!w.NewDocument())
        return;
    Workspace& ws = workspace();
    w.setPanelText(2, w.tag(ws.documents.ActiveDocIndex));
    RichTextBox* e = w.activeEditor();
    // The replacement comes before the rebase, so that the base is the text as it finally stands
    // and no earlier level remains.
    ReplaceDocumentText(e->Text());
    rebaseHistory(w);
}

void fileSave(frmEditor& w)
{
    if (SaveDocument(w) != SaveStatus::Saved)
        return;  // history stays for a document that was not saved
    rebaseHistory(w);
    w.setUndoEnabled(false);
}

void fileSaveAs(frmEditor& w)
{
    Workspace& ws = workspace();
    // Set before the dialog opens, so a 0 found afterwards comes from this dialog and not from an
    // earlier one.
    ws.handovers.ProceedFlag = -1;
    Document* d = activeDocument(w);
    if (!d)
        return;
    QString path = ShowSaveDialog(w, d->untitled() ? QStringLiteral("untitled.html") : d->path);
    if (ws.handovers.ProceedFlag == 0 || path.isEmpty())
        return;
    // Saving under the document's own path skips the search. An untitled document or a different
    // path is compared with the tags of the other open documents.
    if (!(!d->untitled() && d->path == path)) {
        for (int i : w.documentIndexes()) {
            if (i != ws.documents.ActiveDocIndex && w.tag(i) == path) {
                MsgBox(QStringLiteral("The file name and path you have chosen is\r\ncurrently open in Quirnel. The file "
                                      "must be\r\nclosed before it can be overwritten."),
                       vbExclamation | vbOKOnly, QStringLiteral("Save As Error"), &w);
                return;
            }
        }
    }
    if (WriteDocumentAs(w, path) != SaveStatus::Saved)
        return;
    rebaseHistory(w);
    w.setUndoEnabled(false);
    w.setPanelText(2, d->path);
}

void fileSaveAll(frmEditor& w)
{
    Workspace& ws = workspace();
    bool allSaved = true;
    for (int i : w.documentIndexes()) {
        Document* d = w.document(i);
        if (!d || !d->changed)
            continue;
        // SaveDocument takes no index, so the active index is pointed at document i for the call
        // and the former document is activated again before the next round.
        const int keep = ws.documents.ActiveDocIndex;
        ws.documents.ActiveDocIndex = i;
        if (SaveDocument(w) == SaveStatus::Saved) {
            d->history.clear();
            d->history.setBase(w.txtEdit(i)->textBytes(), 0);
        } else {
            allSaved = false;
        }
        w.ActivateDocument(keep);
    }
    // The store starts afresh only when nothing unsaved keeps a history worth having.
    if (allSaved)
        ResetUndoStore(&w);
    w.setUndoEnabled(false);
}

void fileClose(frmEditor& w)
{
    CloseActiveDocument(w);
    // Fetched after the close, because the document active before may be gone. With no document
    // left, Undo is disabled.
    Document* d = activeDocument(w);
    w.setUndoEnabled(d && !d->history.isEmpty(1));
}

void fileCloseAll(frmEditor& w)
{
    CloseAllOrActiveDocument(w);
    // Closed documents took their histories with them; the ones left keep theirs.
    Document* d = activeDocument(w);
    w.setUndoEnabled(d && !d->history.isEmpty(1));
}

void filePrint(frmEditor& w)
{
    CommonDialog& dlg = w.CMDialog1();
    dlg.Flags = 1048604;
    dlg.CancelError = true;
    dlg.PrinterDefault = true;
    dlg.Copies = 1;
    if (dlg.ShowPrinter() != DialogResult::Accepted)
        return;
    PrintActiveDocument(w, dlg.Copies);
}

void editCut(frmEditor& w)
{
    Workspace& ws = workspace();
    RichTextBox* e = w.activeEditor();
    Document* d = activeDocument(w);
    if (!e || !d || e->SelLength() == 0)
        return;
    QApplication::clipboard()->setText(e->SelText());
    // The undo step takes its caret from the shared view, so the caret is recorded before each
    // push: once with the selection still there, once after its removal.
    RecordCaretAndLine();
    PushUndoStepBeforeEdit(ws.documents.view.SavedCaret);
    e->setSelText(QString());
    RecordCaretAndLine();
    PushUndoStep(ws.documents.view.SavedCaret);
    w.setUndoEnabled(true);
    w.setCutCopyEnabled(false);
    setPasteEnabled(w, true);
}

void editCopy(frmEditor& w)
{
    RichTextBox* e = w.activeEditor();
    if (!e || e->SelLength() == 0)
        return;
    QApplication::clipboard()->setText(e->SelText());
    w.setCutCopyEnabled(true);
    setPasteEnabled(w, true);
}

void editPaste(frmEditor& w)
{
    Workspace& ws = workspace();
    RichTextBox* e = w.activeEditor();
    Document* d = activeDocument(w);
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    // Nothing happens unless the clipboard holds text.
    if (!e || !d || !mime || !mime->hasText() || mime->text().isEmpty())
        return;
    e->setRedraw(false);
    PushUndoStep();  // the text before the paste
    e->setSelText(mime->text());
    // Read after the insertion, so the caret belongs to the pasted text, and before the full
    // replacement below, which can move it.
    const qint64 v = e->firstVisibleLine() + 1;
    const qint64 c = e->SelStart();
    ReplaceDocumentText(e->Text());
    e->lineScroll(0, v - 1);
    e->setSelStart(c);
    RecordCaretAndLine();
    e->setRedraw(true);
    d->history.setCaret(ws.documents.undo.UndoLevel, c);
    w.setChanged(ws.documents.ActiveDocIndex, true);
    if (ws.documents.undo.UndoLevel >= 1)
        w.setUndoEnabled(true);
}

void editSelectAll(frmEditor& w)
{
    if (RichTextBox* e = w.activeEditor()) {
        e->setSelStart(0);
        e->setSelLength(e->textLength());
        w.setCutCopyEnabled(e->textLength() > 0);
    }
}

void editIndent(frmEditor& w)
{
    RichTextBox* e = w.activeEditor();
    if (!e)
        return;
    const auto [start0, end, first, last] = indentLines(*e);
    qint64 newEnd = end;  // the last selected character, moved by the TABs put in front of it
    // With word wrap on, exactly one line is handled, even for a caret at a line's start, where
    // the range would otherwise be empty.
    const qint64 lastLine = wordWrapOn(w) ? first : last;
    for (qint64 line = first; line <= lastLine; ++line) {
        // Asked for on each pass, since every TAB inserted above shifts the starts of the lines
        // below.
        const qint64 at = e->lineIndex(line);
        e->setSelStart(at);
        e->setSelText(QStringLiteral("\t"));
        // With "ab\ncd" fully selected, the end goes from 4 to 5 for the TAB at 0 and to 6 for the
        // TAB at 4, so the final selection covers all 7 characters.
        if (at <= newEnd)
            ++newEnd;
    }
    const qint64 start = e->lineIndex(first);
    e->setSelStart(start);
    e->setSelLength(std::max<qint64>(0, newEnd - start + 1));
}

void editUnindent(frmEditor& w)
{
    RichTextBox* e = w.activeEditor();
    if (!e)
        return;
    e->setRedraw(false);
    const auto [s, end, first, last] = indentLines(*e);
    const qint64 lastLine = wordWrapOn(w) ? first : last;
    qint64 removedBeforeEnd = 0;
    for (qint64 line = first; line <= lastLine; ++line) {
        const qint64 at = e->lineIndex(line);
        e->setSelStart(at);
        e->setSelLength(1);
        if (e->SelText() == QLatin1String("\t")) {
            e->setSelText(QString());
            // Line starts are read from the already shortened text, so the old end is shortened
            // equally before comparing. For "\tab\n\tcd" with end 6, the TABs at 0 and then 3 both
            // count, and the end becomes 4.
            if (at <= end - removedBeforeEnd)
                ++removedBeforeEnd;
        }
    }
    if (removedBeforeEnd > 0 && workspace().preferences.colorMode != ColorMode::None)
        workspace().documents.RecolorPending = true;
    const qint64 start = e->lineIndex(first);
    // The lines stay selected only if one of them still begins with a TAB, so that the command can
    // be repeated on them.
    bool tabLeft = false;
    for (qint64 line = first; line <= lastLine && !tabLeft; ++line) {
        e->setSelStart(e->lineIndex(line));
        e->setSelLength(1);
        tabLeft = e->SelText() == QLatin1String("\t");
    }
    if (wordWrapOn(w)) {
        e->setSelStart(start);
    } else if (tabLeft) {
        // The old end moved left by the TABs actually removed before it.
        e->setSelStart(start);
        e->setSelLength(std::max<qint64>(0, end - removedBeforeEnd - start + 1));
    } else {
        // With no leading TAB left, the caret goes to the start of the last line handled, or back
        // to the old selection start when the range was empty.
        e->setSelStart(lastLine >= first ? e->lineIndex(lastLine) : s);
    }
    e->setRedraw(true);
}

QList<MenuCommand>& menuCommands()
{
    // Created on the first call, so filling it does not depend on the order in which static
    // objects are initialised.
    static QList<MenuCommand> table;
    return table;
}

namespace {

// The first matching row wins. The pointer refers into the table and must not be kept across
// changes to it.
const MenuCommand* findMenuCommand(const MenuKey& item)
{
    for (const MenuCommand& c : menuCommands())
        if (c.item == item)
            return &c;
    return nullptr;
}

}  // namespace

bool menuItemLive(const MenuKey& item)
{
    const MenuCommand* c = findMenuCommand(item);
    return c && c->run && (!c->live || c->live());
}

void runMenuItem(frmEditor& w, const MenuKey& item)
{
    // Only the presence of a command is tested here. Whether it is ready to run is answered by
    // menuItemLive alone.
    if (const MenuCommand* c = findMenuCommand(item); c && c->run)
        c->run(w);
}

}  // namespace quirnel
