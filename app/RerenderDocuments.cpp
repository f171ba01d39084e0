/*
 * Makes each open document active in turn, recolours it and restores its view and changed mark,
 * then returns to the document active at the start.
 */
#include "app/RerenderDocuments.h"

#include "app/frmEditor.h"
#include "core/Document.h"
#include "core/Workspace.h"
#include "core/ui/Editing.h"
#include "platform/ui/RichTextBox.h"

#include <QCoreApplication>

namespace quirnel {

void RerenderAllDocuments(frmEditor& w)
{
    Workspace& ws = workspace();
    const int keep = ws.documents.ActiveDocIndex;
    for (int i : w.documentIndexes()) {
        w.picTabBox_Click(i);
        Document* d = w.document(i);
        RichTextBox* e = w.txtEdit(i);
        const bool changed = d->changed;
        RecordCaretAndLine();
        const qint64 caret = ws.documents.view.SavedCaret;
        const qint64 first = ws.documents.view.FirstVisibleLine;
        e->setRedraw(false);
        ColorDocumentText(e->textBytes());
        ws.documents.view.FirstVisibleLine = first;
        e->lineScroll(0, first - 1 - e->firstVisibleLine());
        e->setSelStart(caret);
        e->setRedraw(true);
        w.setChanged(i, changed);
        RecordCaretAndLine();
        // Lets pending repaints through while holding back user input during the loop.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    w.ActivateDocument(keep);
}

}  // namespace quirnel
