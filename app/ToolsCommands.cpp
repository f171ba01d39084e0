/*
 * Writes the start page or a picked colour into the active document, and lists the tool windows
 * that the other Tools items open. The insert commands act directly on the editor, while the
 * window table is data for a caller to look up by item.
 */
#include "app/ToolsCommands.h"

#include "app/frmEditor.h"
#include "core/ToolsText.h"
#include "core/Workspace.h"
#include "core/ui/Editing.h"
#include "platform/ui/RichTextBox.h"

namespace quirnel {

void insertStartPage(frmEditor& w)
{
    Workspace& ws = workspace();
    InsertSnippet(startPageText(ws.preferences.tagCase), kStartPageCaretBack);
    w.setChanged(ws.documents.ActiveDocIndex, true);
}

void insertPickedColour(frmEditor& w)
{
    // This is the one dialog object the main window owns, and setEditorFont uses it too, so the
    // fields are set afresh before it is shown. A cancelled dialog leaves the text untouched.
    CommonDialog& dlg = w.CMDialog1();
    dlg.Color = 255;
    dlg.Flags = 1;
    dlg.CancelError = true;
    if (dlg.ShowColor() != DialogResult::Accepted)
        return;
    if (RichTextBox* e = w.activeEditor())
        e->setSelText(htmlColourValue(dlg.Color));
}

// The windows the Tools menu opens, by item; modeless ones open without waiting.
const QList<ToolsMenuWindow>& toolsMenuWindows()
{
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference.
    static const QList<ToolsMenuWindow> items = {
        {ToolsItem::QuickLink, QStringLiteral("frmAnchor"), true},
        {ToolsItem::QuickImage, QStringLiteral("frmQImage"), true},
        {ToolsItem::QuickFont, QStringLiteral("frmFont"), true},
        {ToolsItem::TableEditor, QStringLiteral("frmTable"), true},
        {ToolsItem::FrameEditor, QStringLiteral("frmFrame"), true},
        {ToolsItem::FormEditor, QStringLiteral("frmForms"), false},
        {ToolsItem::StyleEditor, QStringLiteral("frmStyles"), true},
        {ToolsItem::ScriptEditor, QStringLiteral("frmScript"), true},
        {ToolsItem::ListEditor, QStringLiteral("frmList"), true},
        {ToolsItem::CommentEditor, QStringLiteral("frmComment"), true},
        {ToolsItem::EmailEditor, QStringLiteral("frmEmail"), true},
        {ToolsItem::MetaEditor, QStringLiteral("frmMeta"), true},
        {ToolsItem::Ftp, QStringLiteral("frmFtpMain"), false},
    };
    return items;
}

}  // namespace quirnel
