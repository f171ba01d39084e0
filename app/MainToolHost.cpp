#include "app/MainToolHost.h"

#include "app/FilePanel.h"
#include "app/FilePanelLists.h"
#include "app/frmEditor.h"
#include "core/Document.h"
#include "core/TextFile.h"
#include "core/Workspace.h"
#include "core/ui/Editing.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RichTextBox.h"
#include "styles/Selectors.h"

#include <QFileInfo>

#include <algorithm>

namespace quirnel {

namespace {

// Lines kept visible above and below a found range.
constexpr int kFoundContextLines = 3;

// Scrolls the selection into view with a few lines around it, not on the window's edge.
void showWithContext(RichTextBox& editor)
{
    const long rows = editor.SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
    const long context = std::clamp<long>((rows - 1) / 2, 0, kFoundContextLines);
    editor.SendScintilla(QsciScintillaBase::SCI_SETYCARETPOLICY,
                         static_cast<unsigned long>(QsciScintillaBase::CARET_SLOP | QsciScintillaBase::CARET_STRICT),
                         context);
    editor.SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
    editor.SendScintilla(QsciScintillaBase::SCI_SETYCARETPOLICY,
                         static_cast<unsigned long>(QsciScintillaBase::CARET_EVEN), 0L);
}

}  // namespace

QWidget* MainToolHost::hostWindow()
{
    return &w_;
}

void MainToolHost::InsertSnippet(const QString& TextBuffer, int CaretBackOffset)
{
    if (TextBuffer.isEmpty() || !w_.activeEditor())
        return;
    Workspace& ws = workspace();
    quirnel::InsertSnippet(TextBuffer, CaretBackOffset);
    w_.setChanged(ws.documents.ActiveDocIndex, true);
}

void MainToolHost::ReplaceDocumentText(const QString& TextBuffer, std::optional<qint64> newCaret)
{
    Workspace& ws = workspace();
    RichTextBox* e = w_.activeEditor();
    Document* d = w_.document(ws.documents.ActiveDocIndex);
    if (!e || !d)
        return;
    RecordCaretAndLine();
    const qint64 firstLine = ws.documents.view.FirstVisibleLine;
    const qint64 caret = ws.documents.view.SavedCaret;
    e->setRedraw(false);
    quirnel::ReplaceDocumentText(TextBuffer);  // snapshots the text before, then shows the new text coloured
    d->history.setCaret(ws.documents.undo.UndoLevel, caret);  // Undo brings the caret back with the old text
    const qint64 after = std::clamp<qint64>(newCaret.value_or(caret), 0, e->textLength());
    PushUndoStep(after);  // the new text on top: one Undo returns to the text before
    w_.setChanged(ws.documents.ActiveDocIndex, true);
    e->lineScroll(0, firstLine - 1 - e->firstVisibleLine());
    e->setSelStart(after);
    RecordCaretAndLine();
    e->setRedraw(true);
    w_.setUndoEnabled(true);
}

bool MainToolHost::NewDocument(const QString& text)
{
    if (!w_.NewDocument())
        return false;
    w_.setPanelText(2, w_.tag(workspace().documents.ActiveDocIndex));  // the new document's name
    InsertSnippet(text, 0);
    return true;
}

QString MainToolHost::selectedText()
{
    RichTextBox* e = w_.activeEditor();
    return e ? e->SelText() : QString();
}

QString MainToolHost::documentText()
{
    RichTextBox* e = w_.activeEditor();
    return e ? e->Text() : QString();
}

QString MainToolHost::documentText(int index)
{
    RichTextBox* e = w_.editor(index);
    return e ? e->Text() : QString();
}

QString MainToolHost::documentPath()
{
    const Document* d = w_.document(workspace().documents.ActiveDocIndex);
    return d && !d->untitled() ? d->path : QString();
}

QString MainToolHost::documentFolder()
{
    const QString path = documentPath();
    return path.isEmpty() ? panelFolder() : QFileInfo(path).absolutePath();
}

QList<ToolHost::OpenFile> MainToolHost::openFiles()
{
    QList<OpenFile> files;
    for (int i : w_.documentIndexes())
        if (const Document* d = w_.document(i); i != 0 && d && !d->untitled())
            files.append({i, d->path});
    return files;
}

int MainToolHost::activeDocument()
{
    return workspace().documents.ActiveDocIndex;
}

void MainToolHost::activateDocument(int index)
{
    if (w_.editor(index))
        w_.picTabBox_Click(index);
}

bool MainToolHost::reloadDocument(int index)
{
    Document* d = w_.document(index);
    if (index == 0 || !d || d->untitled() || !w_.editor(index))
        return false;
    const LoadResult file = loadTextFile(d->path);
    if (!file.ok())
        return false;
    const DecodedText decoded = decodeText(file.bytes);
    // The replacement works on the active document: the slot is made active for it, and the
    // document the user had in front comes back afterwards.
    const int active = workspace().documents.ActiveDocIndex;
    if (index != active)
        w_.ActivateDocument(index);
    ReplaceDocumentText(QString::fromUtf8(decoded.editorText));
    d->encoding = decoded.encoding;
    d->lineEnds = decoded.lineEnds;
    d->originalBreaks = decoded.originalBreaks;
    d->noteFileText(w_.txtEdit(index)->textBytes());
    w_.setChanged(index, false);  // it holds what its file holds
    if (index != active)
        w_.ActivateDocument(active);
    return true;
}

qint64 MainToolHost::caret()
{
    RichTextBox* e = w_.activeEditor();
    return e ? e->SelStart() : 0;
}

void MainToolHost::setCaret(qint64 position)
{
    if (RichTextBox* e = w_.activeEditor())
        e->setSelStart(std::clamp<qint64>(position, 0, e->textLength()));
}

qint64 MainToolHost::recordedCaret()
{
    return workspace().documents.view.LastCaret;
}

void MainToolHost::recordCaret()
{
    if (RichTextBox* e = w_.activeEditor())
        workspace().documents.view.LastCaret = e->SelStart();
}

void MainToolHost::focusDocument()
{
    if (RichTextBox* e = w_.activeEditor()) {
        // From a modeless tool window the keys go to the main window only once it is active.
        w_.activateWindow();
        e->setFocus();
    }
}

void MainToolHost::InsertPlainText(const QString& text, int CaretBackOffset, std::optional<qint64> colour)
{
    Workspace& ws = workspace();
    RichTextBox* e = w_.activeEditor();
    Document* d = w_.document(ws.documents.ActiveDocIndex);
    if (!e || !d)
        return;
    const qint64 start = e->SelStart();
    e->setSelText(text);
    if (colour) {
        e->setSelStart(start);
        e->setSelLength(text.size());
        e->setSelColor(*colour);
    }
    e->setSelStart(start + text.size() - CaretBackOffset);
    // A write of its own: the document is changed, and its own undo step keeps Undo from
    // taking the text away together with the edit before it.
    w_.setChanged(ws.documents.ActiveDocIndex, true);
    w_.setUndoEnabled(true);
    PushUndoStep();
    RecordCaretAndLine();
    focusDocument();  // also from a modeless tool window, so the next keys reach the document
}

void MainToolHost::writeSelection(const QString& text)
{
    if (RichTextBox* e = w_.activeEditor())
        e->setSelText(text);  // the editor's change notice marks the document changed
}

void MainToolHost::selectFound(qint64 start, qint64 length)
{
    RichTextBox* e = w_.activeEditor();
    if (!e)
        return;
    e->setSelStart(start);
    e->setSelLength(length);
    showWithContext(*e);
    RecordCaretAndLine();  // the status bar follows the caret as after a move by the user
}

void MainToolHost::replaceSelection(const QString& text)
{
    Workspace& ws = workspace();
    RichTextBox* e = w_.activeEditor();
    Document* d = w_.document(ws.documents.ActiveDocIndex);
    if (!e || !d)
        return;
    const qint64 noted = e->SelStart();
    PushUndoStep(noted);  // the text with the selection, unless that is the snapshot on top already
    e->setSelText(text);
    w_.setChanged(ws.documents.ActiveDocIndex, true);
    PushUndoStep(noted);
    w_.setUndoEnabled(true);
}

QString MainToolHost::panelFolder()
{
    if (FilePanel* p = w_.filePanel())
        return p->dirList->path();
    return workspace().preferences.PanelFolder;
}

void MainToolHost::refreshFilePanel()
{
    if (FilePanel* p = w_.filePanel())
        p->refreshLists();
}

TagCaseOptions MainToolHost::tagCase()
{
    return workspace().preferences.tagCase;
}

ColorMode MainToolHost::colorMode()
{
    return workspace().preferences.colorMode;
}

ColorScheme MainToolHost::colors()
{
    return workspace().preferences.colors;
}

QStringList MainToolHost::selectorList()
{
    QStringList list;
    FillSelectorList(list, tagCase());
    return list;
}

CommonDialog& MainToolHost::commonDialog()
{
    return w_.CMDialog1();
}

int MainToolHost::MsgBox(const QString& text, int style, const QString& title)
{
    return quirnel::MsgBox(text, style, title, &w_);
}

ToolHost& mainToolHost()
{
    static MainToolHost* host = nullptr;
    static frmEditor* owner = nullptr;
    if (owner != MainWindow()) {
        delete host;
        owner = MainWindow();
        host = new MainToolHost(*owner);
    }
    return *host;
}

}  // namespace quirnel
