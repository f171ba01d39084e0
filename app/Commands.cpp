/*
 * Ties the menu items to the functions that carry them out and hooks the program's tool windows
 * into the main window. installCommands registers the windows and then fills the shared menu table
 * from commandTable, where a row pairs an item with a function taking the window and, for some
 * Tools items, a test of whether it can run. Rows that open a tool window hold its name and look
 * it up when chosen, so the table does not depend on the window classes.
 */
#include "app/Commands.h"

#include "app/BrowserPreview.h"
#include "app/DocumentCommands.h"
#include "app/FilePanel.h"
#include "app/MainToolHost.h"
#include "app/MenuCommands.h"
#include "app/SpellCheckCommand.h"
#include "app/TagCaseCommands.h"
#include "app/TagsCommands.h"
#include "app/Toolbars.h"
#include "app/ToolsCommands.h"
#include "app/ViewOptionsCommands.h"
#include "app/frmAbout.h"
#include "app/frmEditor.h"
#include "app/frmSettings.h"
#include "app/frmUserDef.h"
#include "core/ui/Editing.h"
#include "core/ui/ToolWindows.h"
#include "core/ui/frmExtFind.h"
#include "core/ui/frmFind.h"
#include "builders/ui/BuilderWindows.h"
#include "elements/ui/ElementTools.h"
#include "elements/ui/ElementWindows.h"
#include "ftp/ui/FtpWindows.h"
#include "scripts/ui/ScriptWindows.h"
#include "styles/ui/StyleWindows.h"

namespace quirnel {

namespace {

using Run = std::function<void(frmEditor&)>;

// A command that takes the item it runs for (the tag, the date format, the colour mode ...).
template <typename Item>
QList<MenuCommand> eachItem(std::initializer_list<Item> items, void (*run)(frmEditor&, int))
{
    // Turns a list of items into rows that share one handler. Each lambda keeps its own copy of i,
    // so the row for Bold calls insertTagsItem(w, Bold) and the row for Italic passes Italic. The
    // item converts to int without a cast, which a scoped enum would not allow. The third field
    // stays empty, as these commands have no availability test.
    QList<MenuCommand> rows;
    for (Item i : items)
        rows.append({i, [run, i](frmEditor& w) { run(w, i); }, {}});
    return rows;
}

Run openWindow(const QString& name, bool modal)
{
    // The name and the modal flag are captured by value because the function outlives this call.
    // The window handed in is ignored; the host is fetched anew at each run.
    return [name, modal](frmEditor&) {
        ToolOpenRequest request;
        request.modal = modal;
        openToolWindow(name, mainToolHost(), request);
    };
}

// Every menu item that has a command.
QList<MenuCommand> commandTable()
{
    // Functions that already take a frmEditor& stand in a row directly; the others are wrapped in
    // a lambda that drops or adapts the argument. The view items pass 0 for Edit and 1 for Browse,
    // the same numbers that BrowserPreview::TabStrip_Click receives.
    QList<MenuCommand> t = {
        {FileItem::New, fileNew, {}},
        {FileItem::Open, fileOpen, {}},
        {FileItem::Save, fileSave, {}},
        {FileItem::SaveAs, fileSaveAs, {}},
        {FileItem::SaveAll, fileSaveAll, {}},
        {FileItem::Close, fileClose, {}},
        {FileItem::CloseAll, fileCloseAll, {}},
        {FileItem::Print, filePrint, {}},
        {FileItem::Exit, [](frmEditor& w) { w.close(); }, {}},

        {EditItem::Undo, [](frmEditor&) { UndoCommand(); }, {}},
        {EditItem::Cut, editCut, {}},
        {EditItem::Copy, editCopy, {}},
        {EditItem::Paste, editPaste, {}},
        {EditItem::Find, [](frmEditor&) { showFindWindow(mainToolHost()); }, {}},
        {EditItem::AdvancedFind, [](frmEditor&) { showAdvancedFindWindow(mainToolHost()); }, {}},
        {EditItem::SelectAll, editSelectAll, {}},
        {EditItem::Indent, editIndent, {}},
        {EditItem::Unindent, editUnindent, {}},

        {ViewItem::FileList, [](frmEditor& w) { w.toggleFilePanel(); }, {}},
        {ViewItem::NextDocument, [](frmEditor& w) { w.ActivateNextDocument(); }, {}},
        {ViewItem::PreviousDocument, [](frmEditor& w) { w.ActivatePreviousDocument(); }, {}},
        {ViewItem::SpecialCharacters, openWindow(QStringLiteral("frmSpecChar"), false), {}},
        {ViewItem::ElementList, [](frmEditor&) { showElementList(mainToolHost()); }, {}},
        {ViewItem::ExternalBrowser, [](frmEditor& w) { w.preview()->ViewInExternalBrowser(); }, {}},
        {ViewItem::EditView, [](frmEditor& w) { w.showView(0); }, {}},
        {ViewItem::BrowseView, [](frmEditor& w) { w.showView(1); }, {}},

        {ToolsItem::TagEditor, [](frmEditor&) { showElementEditor(mainToolHost()); }, {}},
        {ToolsItem::QuickStart, insertStartPage, {}},
        {ToolsItem::ColorEditor, insertPickedColour, {}},
        {ToolsItem::SpellChecker, [](frmEditor&) { SpellCheckActiveDocument(); }, {}},

        {OptionsItem::WordWrap, toggleWordWrap, {}},
        {OptionsItem::Settings, showSettings, {}},
        {OptionsItem::UserToolbar, showUserDef, {}},

        {HelpItem::About, [](frmEditor& w) { showAbout(&w); }, {}},
    };
    // The Tools items that open a tool window can run once the window is registered.
    for (const ToolsMenuWindow& item : toolsMenuWindows())
        t.append({item.index, openWindow(item.window, item.modal), [name = item.window] { return toolWindowRegistered(name); }});
    using namespace TagsItem;
    // The using directives let these lists name their items bare, and each stays in force to the
    // end of the function. A name found in two of the namespaces would be ambiguous where it is
    // used, so a new item may have to be written in full, as the colour and font items are.
    t += eachItem({Bold, Italic, Underline, StartTag, EndTag, FontSizeUp, FontSizeDown, Center, Paragraph, Break,
                   NonBreakingSpace, Blockquote, H1, H2, H3, H4, H5, H6},
                  insertTagsItem);
    using namespace TagsDatetimeItem;
    t += eachItem({Date, DateTime, FullDate, FullDateTime}, insertDateItem);
    t += eachItem({OptionsColorItem::None, OptionsColorItem::Minimal, OptionsColorItem::Full}, setColorMode);
    t += eachItem({OptionsFontItem::UserFont, OptionsFontItem::SystemFont}, setEditorFont);
    using namespace OptionsTagItem;
    t += eachItem({ElementsUpperCase, ElementsLowerCase, AttributesUpperCase, AttributesLowerCase, ConvertElements,
                   ConvertAttributes, ConvertBoth},
                  applyTagSetting);
    using namespace HelpItem;
    // Five topics share showHelpItem, which tells them apart by the number it is given. About has
    // its own row above because it opens a window instead.
    t += eachItem({HelpCenter, ProgramHelp, HtmlHelp, StyleSheetHelp, Tutorial}, showHelpItem);
    return t;
}

}  // namespace

// Meant for program start, before a menu command is used. The window registrations add names to
// the registry that the Tools rows ask about by name.
void installCommands()
{
    registerElementTools();
    registerBuilderWindows();
    registerStyleWindows();
    registerScriptWindows();
    registerFtpWindows();
    // Assigning replaces the whole table, so rows are not doubled if this runs again.
    menuCommands() = commandTable();
    // Pictures double-clicked in the file panel open in the image dialog.
    FilePanel::onOpenPicture = [](frmEditor&, const QString& path) { OpenPictureFile(path); };
    installToolbarCommands();
    // Registers frmBrowse after the table has been built, which is fine because a window's name is
    // resolved when a command runs.
    installBrowseCommands();
}

}  // namespace quirnel
