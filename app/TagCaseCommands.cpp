/*
 * Carries out the tag items of the Options menu on the shared workspace preferences and the active
 * editor. A case choice writes the preference first, then caseChanged brings the check marks into
 * line with it and closes the element windows. A conversion reads the preferences but leaves them
 * as they are, rewriting the document as one undoable edit. Both paths end by saving the options.
 */
#include "app/TagCaseCommands.h"

#include "app/Toolbars.h"
#include "app/frmEditor.h"
#include "core/TagCase.h"
#include "core/Workspace.h"
#include "core/ui/Editing.h"
#include "elements/ui/ElementWindows.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/frmMsgBox2.h"
#include "styles/ui/SelectorList.h"

#include <QAction>

namespace quirnel {

namespace {

void check(frmEditor& w, OptionsTagItem::Item item, bool on)
{
    if (QAction* a = w.menuItem(item)) {
        a->setCheckable(true);
        a->setChecked(on);
    }
}

void caseChanged(frmEditor& w)
{
    const TagCaseOptions& o = workspace().preferences.tagCase;
    // The two flags run in opposite senses: one is true for upper case, the other for lower case.
    // Each pair of items gets a value and its negation, so exactly one of the pair is checked.
    check(w, OptionsTagItem::ElementsUpperCase, o.ElementsUpperCase);
    check(w, OptionsTagItem::ElementsLowerCase, !o.ElementsUpperCase);
    check(w, OptionsTagItem::AttributesUpperCase, !o.AttributesLowerCase);
    check(w, OptionsTagItem::AttributesLowerCase, o.AttributesLowerCase);
    closeElementWindows();
}

void convert(frmEditor& w, TagCaseConversion which)
{
    Workspace& ws = workspace();
    RichTextBox* e = w.activeEditor();
    if (!e)
        return;
    BusyCursor busy;
    frmMsgBox2 wait(&w);
    wait.showAndPaint();
    QByteArray text = e->textBytes();
    // On false the function leaves before redraw is switched off, with text, history and changed
    // mark untouched.
    if (!ConvertTagCase(text, which, ws.preferences.tagCase))
        return;
    // Every path from here must reach the setRedraw(true) below, or the editor stays frozen.
    e->setRedraw(false);
    ReplaceDocumentTextKeepingView(QString::fromUtf8(text));
    PushUndoStep();  // the converted text on top: one Undo returns to the text before
    // The names changed: this is an edit.
    w.setChanged(ws.documents.ActiveDocIndex, true);
    w.setUndoEnabled(true);
    e->setRedraw(true);
}

}  // namespace

void applyTagSetting(frmEditor& w, int item)
{
    Workspace& ws = workspace();
    switch (item) {
    case OptionsTagItem::ElementsUpperCase:
    case OptionsTagItem::ElementsLowerCase:
        ws.preferences.tagCase.ElementsUpperCase = item == OptionsTagItem::ElementsUpperCase;
        caseChanged(w);
        if (Toolbars* t = w.toolbars())
            RefillSelectorList(t->cboStySelect, ws.preferences.tagCase);
        break;
    case OptionsTagItem::AttributesUpperCase:
    case OptionsTagItem::AttributesLowerCase:
        ws.preferences.tagCase.AttributesLowerCase = item == OptionsTagItem::AttributesLowerCase;
        caseChanged(w);
        break;
    case OptionsTagItem::ConvertElements: convert(w, TagCaseConversion::Elements); break;
    case OptionsTagItem::ConvertAttributes: convert(w, TagCaseConversion::Attributes); break;
    case OptionsTagItem::ConvertBoth: convert(w, TagCaseConversion::Both); break;
    // An unknown item returns here, past the save below.
    default: return;
    }
    saveTagCaseOptions(ws.preferences.tagCase);
}

}  // namespace quirnel
