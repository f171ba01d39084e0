#include "app/TagCaseCommands.h"

#include "app/MenuCommands.h"
#include "app/frmEditor.h"
#include "core/TagCase.h"
#include "core/Workspace.h"
#include "core/ui/Editing.h"
#include "platform/ui/RichTextBox.h"

#include <QAction>

namespace quirnel {

namespace {

void check(frmEditor& w, int item, bool on)
{
    if (QAction* a = w.menuItem(QStringLiteral("mnuOptionsTagItem"), item)) {
        a->setCheckable(true);
        a->setChecked(on);
    }
}

void caseChanged(frmEditor& w)
{
    const TagCaseOptions& o = workspace().tagCase;
    check(w, 1, o.ElementsUpperCase);
    check(w, 2, !o.ElementsUpperCase);
    check(w, 4, !o.AttributesLowerCase);
    check(w, 5, o.AttributesLowerCase);
    if (tagCaseServices().closeElementWindows)
        tagCaseServices().closeElementWindows();
}

void convert(frmEditor& w, TagCaseConversion which)
{
    Workspace& ws = workspace();
    RichTextBox* e = w.txtEdit(ws.ActiveDocIndex);
    if (!e)
        return;
    QByteArray text = e->textBytes();
    if (!ConvertTagCase(text, which, ws.tagCase))
        return;
    e->setRedraw(false);
    ReplaceDocumentTextKeepingView(QString::fromUtf8(text));
    PushUndoStep();  // the converted text on top: one Undo returns to the text before
    // The names changed: this is an edit.
    w.setChanged(ws.ActiveDocIndex, true);
    w.setUndoEnabled(true);
    e->setRedraw(true);
}

}  // namespace

TagCaseServices& tagCaseServices()
{
    static TagCaseServices s;
    return s;
}

void mnuOptionsTagItem_Click(frmEditor& w, int index)
{
    Workspace& ws = workspace();
    switch (index) {
    case 1:
    case 2:
        ws.tagCase.ElementsUpperCase = index == 1;
        caseChanged(w);
        if (tagCaseServices().refillSelectors)
            tagCaseServices().refillSelectors(w);
        break;
    case 4:
    case 5:
        ws.tagCase.AttributesLowerCase = index == 5;
        caseChanged(w);
        break;
    case 7: convert(w, TagCaseConversion::Elements); break;
    case 8: convert(w, TagCaseConversion::Attributes); break;
    case 10: convert(w, TagCaseConversion::Both); break;
    default: return;
    }
    saveTagCaseOptions(ws.tagCase);
}

void installTagCaseCommands()
{
    registerMenuHandler(QStringLiteral("mnuOptionsTagItem"), mnuOptionsTagItem_Click, {1, 2, 4, 5, 7, 8, 10});
}

}  // namespace quirnel
