#include "app/TagsCommands.h"

#include "app/MenuCommands.h"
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

void mnuTagsItem_Click(frmEditor& w, int index)
{
    Workspace& ws = workspace();
    RichTextBox* e = w.txtEdit(ws.ActiveDocIndex);
    if (!e)
        return;
    const std::optional<TagsInsertion> ins = tagsMenuInsertion(index, e->SelText(), ws.tagCase);
    if (!ins)
        return;
    ws.snippet.TextBuffer = ins->text;
    ws.snippet.CaretBackOffset = ins->back;
    InsertSnippet();
}

void mnuTagsDatetimeItem_Click(frmEditor& w, int index)
{
    Workspace& ws = workspace();
    RichTextBox* e = w.txtEdit(ws.ActiveDocIndex);
    Document* d = w.document(ws.ActiveDocIndex);
    if (!e || !d || index < 0 || index > 3)
        return;
    PushUndoStep();  // the text before the date
    // The time of the click, not the caption, which may be hours old.
    e->setSelText(formatDateCaption(index, Clock::now(), QLocale()));
    e->setRedraw(false);
    const qint64 caret = ReplaceDocumentTextKeepingView(e->Text());
    d->history.setCaret(ws.undo.UndoLevel, caret);
    w.setUndoEnabled(true);
    RecordCaretAndLine();
    e->setRedraw(true);
}

void refreshDateCaptions(frmEditor& w)
{
    const QDateTime now = Clock::now();
    for (int i = 0; i < 4; ++i)
        if (QAction* a = w.menuItem(QStringLiteral("mnuTagsDatetimeItem"), i))
            a->setText(formatDateCaption(i, now, QLocale()));
}

void installTagsCommands()
{
    registerMenuHandler(QStringLiteral("mnuTagsItem"), mnuTagsItem_Click,
                        {0, 1, 2, 4, 5, 7, 8, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 21});
    registerMenuHandler(QStringLiteral("mnuTagsDatetimeItem"), mnuTagsDatetimeItem_Click, {0, 1, 2, 3});
}

}  // namespace quirnel
