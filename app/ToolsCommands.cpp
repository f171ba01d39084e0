#include "app/ToolsCommands.h"

#include "app/FilePanel.h"
#include "app/MainToolHost.h"
#include "app/MenuCommands.h"
#include "app/SpellCheck.h"
#include "app/frmEditor.h"
#include "core/ToolsText.h"
#include "core/Workspace.h"
#include "core/ui/Editing.h"
#include "core/ui/ToolWindows.h"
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

// The windows the Tools menu opens, by item; modeless ones open without waiting.
const QList<ToolsMenuWindow>& toolsMenuWindows()
{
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

namespace {

const ToolsMenuWindow* toolsItemWindow(int index)
{
    for (const ToolsMenuWindow& item : toolsMenuWindows())
        if (item.index == index)
            return &item;
    return nullptr;
}

bool toolsItemLive(int index)
{
    if (const ToolsMenuWindow* item = toolsItemWindow(index))
        return toolWindowRegistered(item->window);
    return index == ToolsItem::TagEditor || index == ToolsItem::QuickStart || index == ToolsItem::ColorEditor
           || index == ToolsItem::SpellChecker;
}

}  // namespace

void mnuToolsItem_Click(frmEditor& w, int index)
{
    if (const ToolsMenuWindow* item = toolsItemWindow(index)) {
        ToolOpenRequest request;
        request.modal = item->modal;
        openToolWindow(item->window, mainToolHost(), request);
        return;
    }
    switch (index) {
    case ToolsItem::TagEditor: showElementEditor(); break;
    case ToolsItem::QuickStart: startPage(w); break;
    case ToolsItem::ColorEditor: colourPicker(w); break;
    case ToolsItem::SpellChecker: SpellCheckActiveDocument(); break;
    default: break;
    }
}

void installToolsCommands()
{
    registerMenuHandler(QStringLiteral("mnuToolsItem"), mnuToolsItem_Click, std::function<bool(int)>(toolsItemLive));
    // Pictures double-clicked in the file panel open in the image dialog.
    FilePanel::onOpenPicture = [](frmEditor&, const QString& path) {
        ToolOpenRequest request;
        request.file = path;
        openToolWindow(QStringLiteral("frmQImage"), mainToolHost(), request);
    };
}

}  // namespace quirnel
