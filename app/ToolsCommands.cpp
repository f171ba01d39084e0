#include "app/ToolsCommands.h"

#include "app/MenuCommands.h"
#include "app/SpellCheck.h"
#include "app/frmEditor.h"
#include "core/ToolsText.h"
#include "core/Workspace.h"
#include "core/ui/Editing.h"
#include "elements/ui/ElementWindows.h"
#include "platform/ui/RichTextBox.h"

namespace quirnel {

namespace {

void startPage(frmEditor& w)
{
    Workspace& ws = workspace();
    ws.snippet.TextBuffer = startPageText(ws.tagCase);
    ws.snippet.CaretBackOffset = kStartPageCaretBack;
    InsertSnippet();
    w.setChanged(ws.ActiveDocIndex, true);
}

void colourPicker(frmEditor& w)
{
    CommonDialog& dlg = w.CMDialog1();
    dlg.Color = 255;
    dlg.Flags = 1;
    dlg.CancelError = true;
    if (dlg.ShowColor() != DialogResult::Accepted)
        return;
    if (RichTextBox* e = w.txtEdit(workspace().ActiveDocIndex))
        e->setSelText(htmlColourValue(dlg.Color));
}

}  // namespace

void mnuToolsItem_Click(frmEditor& w, int index)
{
    switch (index) {
    case 0: showElementEditor(); break;
    case 2: startPage(w); break;
    case 15: colourPicker(w); break;
    case 19: SpellCheckActiveDocument(); break;
    default: break;
    }
}

void installToolsCommands()
{
    registerMenuHandler(QStringLiteral("mnuToolsItem"), mnuToolsItem_Click, {0, 2, 15, 19});
}

}  // namespace quirnel
