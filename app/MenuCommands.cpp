#include "app/MenuCommands.h"

#include "app/DocumentCommands.h"
#include "app/frmEditor.h"
#include "core/Document.h"
#include "core/Workspace.h"
#include "core/ui/Editing.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RichTextBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QMimeData>

namespace quirnel {

namespace {

QHash<QString, std::function<void(frmEditor&, int)>>& handlers()
{
    static QHash<QString, std::function<void(frmEditor&, int)>> h;
    return h;
}

QHash<QString, std::function<bool(int)>>& liveItems()
{
    static QHash<QString, std::function<bool(int)>> l;
    return l;
}

RichTextBox* activeEditor(frmEditor& w)
{
    return w.txtEdit(workspace().ActiveDocIndex);
}

Document* activeDocument(frmEditor& w)
{
    return w.document(workspace().ActiveDocIndex);
}

// Empties levels above the base and makes the editor's text the base.
void rebaseHistory(frmEditor& w)
{
    if (Document* d = activeDocument(w)) {
        d->history.clear();
        d->history.setBase(activeEditor(w)->textBytes(), 0);
    }
}

void setPasteEnabled(frmEditor& w, bool on)
{
    if (QAction* a = w.mnuEditItem(4))
        a->setEnabled(on);
    if (QAction* a = w.toolbarButton(15))
        a->setEnabled(on);
}

void fileNew(frmEditor& w)
{
    if (!w.NewDocument())
        return;
    Workspace& ws = workspace();
    w.setPanelText(2, w.tag(ws.ActiveDocIndex));
    RichTextBox* e = activeEditor(w);
    ws.snippet.TextBuffer = e->Text();
    ReplaceDocumentText();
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
    ws.ProceedFlag = -1;
    Document* d = activeDocument(w);
    if (!d)
        return;
    QString path = ShowSaveDialog(w, d->untitled() ? QStringLiteral("untitled.html") : d->path);
    if (ws.ProceedFlag == 0 || path.isEmpty())
        return;
    if (!(!d->untitled() && d->path == path)) {
        for (int i : w.documentIndexes()) {
            if (i != ws.ActiveDocIndex && w.tag(i) == path) {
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
        const int keep = ws.ActiveDocIndex;
        ws.ActiveDocIndex = i;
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
    Document* d = activeDocument(w);
    w.setUndoEnabled(d && !d->history.isEmpty(1));
}

void fileCloseAll(frmEditor& w)
{
    if (w.tabPictureCount() > 2)
        CloseAllDocuments(w);
    else
        CloseActiveDocument(w);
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
    if (menuServices().print)
        menuServices().print(w, dlg.Copies);
}

void editCut(frmEditor& w)
{
    Workspace& ws = workspace();
    RichTextBox* e = activeEditor(w);
    Document* d = activeDocument(w);
    if (!e || !d || e->SelLength() == 0)
        return;
    QApplication::clipboard()->setText(e->SelText());
    RecordCaretAndLine();
    PushUndoSnapshot();
    d->history.setCaret(ws.undo.UndoLevel, ws.view.SavedCaret);
    e->setSelText(QString());
    RecordCaretAndLine();
    PushUndoSnapshot();
    d->history.setCaret(ws.undo.UndoLevel, ws.view.SavedCaret);
    w.setUndoEnabled(true);
    w.setCutCopyEnabled(false);
    setPasteEnabled(w, true);
}

void editCopy(frmEditor& w)
{
    RichTextBox* e = activeEditor(w);
    if (!e || e->SelLength() == 0)
        return;
    QApplication::clipboard()->setText(e->SelText());
    w.setCutCopyEnabled(true);
    setPasteEnabled(w, true);
}

void editPaste(frmEditor& w)
{
    Workspace& ws = workspace();
    RichTextBox* e = activeEditor(w);
    Document* d = activeDocument(w);
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    // Nothing happens unless the clipboard holds text.
    if (!e || !d || !mime || !mime->hasText() || mime->text().isEmpty())
        return;
    e->setRedraw(false);
    PushUndoStep();  // the text before the paste
    e->setSelText(mime->text());
    const qint64 v = e->firstVisibleLine() + 1;
    const qint64 c = e->SelStart();
    ws.snippet.TextBuffer = e->Text();
    ReplaceDocumentText();
    e->lineScroll(0, v - 1);
    e->setSelStart(c);
    RecordCaretAndLine();
    e->setRedraw(true);
    d->history.setCaret(ws.undo.UndoLevel, c);
    w.setChanged(ws.ActiveDocIndex, true);
    if (ws.undo.UndoLevel >= 1)
        w.setUndoEnabled(true);
}

void editSelectAll(frmEditor& w)
{
    if (RichTextBox* e = activeEditor(w)) {
        e->setSelStart(0);
        e->setSelLength(e->textLength());
        w.setCutCopyEnabled(e->textLength() > 0);
    }
}

bool wordWrapOn(frmEditor& w)
{
    QAction* a = w.menuItem(QStringLiteral("mnuOptionsItem"), 4);
    return a && a->isChecked();
}

void editIndent(frmEditor& w)
{
    RichTextBox* e = activeEditor(w);
    if (!e)
        return;
    const qint64 s = e->SelStart();
    const qint64 end = s + e->SelLength() - 1;
    const qint64 first = e->lineFromChar(s);
    const qint64 last = end < s ? first - 1 : e->lineFromChar(std::max<qint64>(0, end));
    qint64 inserted = 0;
    const qint64 lastLine = wordWrapOn(w) ? first : last;
    for (qint64 line = first; line <= lastLine; ++line) {
        e->setSelStart(e->lineIndex(line));
        e->setSelText(QStringLiteral("\t"));
        ++inserted;
    }
    const qint64 start = e->lineIndex(first);
    e->setSelStart(start);
    const qint64 newEnd = end + inserted;
    e->setSelLength(std::max<qint64>(0, newEnd - start + 1));
}

void editUnindent(frmEditor& w)
{
    RichTextBox* e = activeEditor(w);
    if (!e)
        return;
    e->setRedraw(false);
    const qint64 s = e->SelStart();
    const qint64 end = s + e->SelLength() - 1;
    const qint64 first = e->lineFromChar(s);
    const qint64 last = end < s ? first - 1 : e->lineFromChar(std::max<qint64>(0, end));
    const qint64 lastLine = wordWrapOn(w) ? first : last;
    qint64 removedBeforeEnd = 0;
    for (qint64 line = first; line <= lastLine; ++line) {
        const qint64 at = e->lineIndex(line);
        e->setSelStart(at);
        e->setSelLength(1);
        if (e->SelText() == QLatin1String("\t")) {
            e->setSelText(QString());
            if (at <= end - removedBeforeEnd)
                ++removedBeforeEnd;
        }
    }
    if (removedBeforeEnd > 0 && workspace().colorMode != ColorMode::None)
        workspace().RecolorPending = true;
    const qint64 start = e->lineIndex(first);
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
        e->setSelStart(lastLine >= first ? e->lineIndex(lastLine) : s);
    }
    e->setRedraw(true);
}

}  // namespace

MenuServices& menuServices()
{
    static MenuServices s;
    return s;
}

void registerMenuHandler(const QString& itemArray, std::function<void(frmEditor&, int)> handler,
                         const QList<int>& live)
{
    registerMenuHandler(itemArray, std::move(handler), [live](int index) { return live.contains(index); });
}

void registerMenuHandler(const QString& itemArray, std::function<void(frmEditor&, int)> handler,
                         std::function<bool(int)> live)
{
    handlers()[itemArray] = std::move(handler);
    liveItems()[itemArray] = std::move(live);
}

bool menuItemLive(const QString& itemArray, int index)
{
    if (itemArray == QLatin1String("mnuFileItem"))
        return index != 14 || bool(menuServices().print);
    if (itemArray == QLatin1String("mnuEditItem"))
        return index != 7 || bool(menuServices().showAdvancedFind);
    const auto live = liveItems().value(itemArray);
    return live && live(index);
}

void dispatchMenuItem(frmEditor& w, const QString& itemArray, int index)
{
    if (itemArray == QLatin1String("mnuFileItem"))
        mnuFileItem_Click(w, index);
    else if (itemArray == QLatin1String("mnuEditItem"))
        mnuEditItem_Click(w, index);
    else if (itemArray == QLatin1String("mnuHelpItem"))
        mnuHelpItem_Click(w, index);
    else if (auto it = handlers().find(itemArray); it != handlers().end())
        (*it)(w, index);
}

void mnuFileItem_Click(frmEditor& w, int index)
{
    switch (index) {
    case 0: fileNew(w); break;
    case 1:
        OpenFilesFromDialog(w);
        w.setPanelText(2, w.tag(workspace().ActiveDocIndex));
        break;
    case 5: fileSave(w); break;
    case 6: fileSaveAs(w); break;
    case 7: fileSaveAll(w); break;
    case 9: fileClose(w); break;
    case 10: fileCloseAll(w); break;
    case 14: filePrint(w); break;
    case 16: w.close(); break;
    default: break;
    }
}

void mnuEditItem_Click(frmEditor& w, int index)
{
    Workspace& ws = workspace();
    switch (index) {
    case 0: UndoCommand(); break;
    case 2: editCut(w); break;
    case 3: editCopy(w); break;
    case 4: editPaste(w); break;
    case 6:
        if (menuServices().showFind)
            menuServices().showFind(w);
        break;
    case 7:
        if (menuServices().showAdvancedFind)
            menuServices().showAdvancedFind(w);
        break;
    case 9: editSelectAll(w); break;
    case 11: editIndent(w); break;
    case 12: editUnindent(w); break;
    default: break;
    }
    Q_UNUSED(ws);
}

void mnuHelpItem_Click(frmEditor& w, int index)
{
    if (auto it = handlers().find(QStringLiteral("mnuHelpItem")); it != handlers().end())
        (*it)(w, index);
}

}  // namespace quirnel
