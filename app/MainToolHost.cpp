#include "app/MainToolHost.h"

#include "app/FilePanel.h"
#include "app/PanelLists.h"
#include "app/frmEditor.h"
#include "core/Document.h"
#include "core/Workspace.h"
#include "core/ui/Editing.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RichTextBox.h"
#include "styles/Selectors.h"

#include <QFileInfo>

#include <algorithm>

namespace quirnel {

namespace {

RichTextBox* activeEditor(frmEditor& w)
{
    return w.txtEdit(workspace().ActiveDocIndex);
}

}  // namespace

QWidget* MainToolHost::hostWindow()
{
    return &w_;
}

void MainToolHost::InsertSnippet(const QString& TextBuffer, int CaretBackOffset)
{
    if (TextBuffer.isEmpty() || !activeEditor(w_))
        return;
    Workspace& ws = workspace();
    ws.snippet.TextBuffer = TextBuffer;
    ws.snippet.CaretBackOffset = CaretBackOffset;
    quirnel::InsertSnippet();
    w_.setChanged(ws.ActiveDocIndex, true);
}

void MainToolHost::ReplaceDocumentText(const QString& TextBuffer)
{
    if (!activeEditor(w_))
        return;
    ReplaceDocumentTextKeepingView(TextBuffer);
    PushUndoStep();  // the new text on top: one Undo returns to the text before
    w_.setChanged(workspace().ActiveDocIndex, true);
}

bool MainToolHost::NewDocument(const QString& text)
{
    if (!w_.NewDocument())
        return false;
    InsertSnippet(text, 0);
    return true;
}

QString MainToolHost::selectedText()
{
    RichTextBox* e = activeEditor(w_);
    return e ? e->SelText() : QString();
}

QString MainToolHost::documentText()
{
    RichTextBox* e = activeEditor(w_);
    return e ? e->Text() : QString();
}

QString MainToolHost::documentPath()
{
    const Document* d = w_.document(workspace().ActiveDocIndex);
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
    return workspace().ActiveDocIndex;
}

void MainToolHost::activateDocument(int index)
{
    if (w_.editor(index))
        w_.picTabBox_Click(index);
}

qint64 MainToolHost::caret()
{
    RichTextBox* e = activeEditor(w_);
    return e ? e->SelStart() : 0;
}

void MainToolHost::setCaret(qint64 position)
{
    if (RichTextBox* e = activeEditor(w_))
        e->setSelStart(std::clamp<qint64>(position, 0, e->textLength()));
}

QString MainToolHost::panelFolder()
{
    if (FilePanel* p = w_.filePanel())
        return p->dirList->path();
    return workspace().PanelFolder;
}

void MainToolHost::refreshFilePanel()
{
    if (FilePanel* p = w_.filePanel()) {
        p->dirList->refresh();
        p->filList->refresh();
    }
}

TagCaseOptions MainToolHost::tagCase()
{
    return workspace().tagCase;
}

QStringList MainToolHost::selectorList()
{
    QStringList list;
    const TagCaseOptions options = tagCase();
    for (const QString& s : cssSelectors())
        list.append(ApplyElementCase(s, options));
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
