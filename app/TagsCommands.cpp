/*
 * Inserts markup or a date into the active editor and keeps the date captions current. Markup goes
 * through InsertSnippet alone, while a date is placed straight into the selection and the undo
 * history is then updated by hand.
 */
#include "app/TagsCommands.h"

#include "app/frmEditor.h"
#include "core/Document.h"
#include "core/MainOptions.h"
#include "core/TagsText.h"
#include "core/Workspace.h"
#include "core/ui/Editing.h"
#include "platform/Clock.h"
#include "platform/ui/RichTextBox.h"

#include <QAction>

namespace quirnel {

void insertTagsItem(frmEditor& w, int item)
{
    Workspace& ws = workspace();
    RichTextBox* e = w.activeEditor();
    if (!e)
        return;
    const std::optional<TagsInsertion> ins = tagsMenuInsertion(item, e->SelText(), ws.preferences.tagCase);
    if (!ins)
        return;
    InsertSnippet(ins->text, ins->back);
}

void insertDateItem(frmEditor& w, int item)
{
    Workspace& ws = workspace();
    RichTextBox* e = w.activeEditor();
    Document* d = w.document(ws.documents.ActiveDocIndex);
    // Checked before the undo step is pushed, so a refused call leaves no stray step.
    if (!e || !d || item < TagsDatetimeItem::Date || item > TagsDatetimeItem::FullDateTime)
        return;
    PushUndoStep();  // the text before the date
    // The time of the click, not the caption, which may be hours old.
    e->setSelText(formatDateCaption(item, Clock::now(), QLocale()));
    e->setRedraw(false);
    const qint64 caret = ReplaceDocumentTextKeepingView(e->Text());
    // The level is read after the replacement, so the caret is stored with the step current at
    // that point.
    d->history.setCaret(ws.documents.undo.UndoLevel, caret);
    w.setUndoEnabled(true);
    RecordCaretAndLine();
    e->setRedraw(true);
}

void refreshDateCaptions(frmEditor& w)
{
    // One reading of the clock serves all captions, so they cannot disagree across a second or
    // midnight.
    const QDateTime now = Clock::now();
    for (int i = TagsDatetimeItem::Date; i <= TagsDatetimeItem::FullDateTime; ++i)
        if (QAction* a = w.menuItem(TagsDatetimeItem::Item(i)))
            a->setText(formatDateCaption(i, now, QLocale()));
}

}  // namespace quirnel
