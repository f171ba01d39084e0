// The main window: the load sequence (stored options, the first document, the file panel).
#include "app/frmEditor.h"
#include "app/frmEditorParts.h"

#include "app/DocumentCommands.h"
#include "app/EditorEvents.h"
#include "app/BrowserPreview.h"
#include "app/FilePanel.h"
#include "app/MenuCommands.h"
#include "app/FilePanelLists.h"
#include "app/TabPicture.h"
#include "app/TagsCommands.h"
#include "app/Toolbars.h"
#include "core/MenuTables.h"
#include "core/ToolbarTables.h"
#include "core/RtfColor.h"
#include "core/ui/Editing.h"
#include "platform/SettingsStore.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screen.h"
#include "styles/ui/SelectorList.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QMenu>
#include <QScrollBar>

namespace quirnel {

using namespace mainwindow;

// ---------------------------------------------------------------- load

void frmEditor::Form_Load(const QString& commandLine)
{
    Workspace& ws = workspace();
    setDocumentHost(this);

    // Caption.
    setWindowTitle(QStringLiteral("Quirnel %1.%2%3")
                       .arg(QUIRNEL_VERSION_MAJOR)
                       .arg(QUIRNEL_VERSION_MINOR)
                       .arg(withBrowser_ ? QString() : QStringLiteral("nb")));

    // Tab geometry and colours for this screen.
    if (Screen::IsSmallFontsScreen()) {
        TabWidth = 2255;
        TabCaptionMaxWidth = 1950;
    } else {
        TabWidth = 1804;
        TabCaptionMaxWidth = 1560;
    }
    if (Screen::GetScreenColorCount() > 256) {
        InactiveTabColor = QStringLiteral("7195111");
        ActiveTabColor = QStringLiteral("10612985");
    } else {
        InactiveTabColor = QStringLiteral("32896");
        ActiveTabColor = QStringLiteral("65535");
    }
    QPalette cp = picTabContainer0->palette();
    cp.setColor(QPalette::Window, colourOf(ActiveTabColor));
    picTabContainer0->setPalette(cp);

    // Stored options.
    options_ = readMainWindowOptions(readConfig, Screen::widthTwips(), Screen::heightTwips());
    const MainWindowOptions& o = options_;
    ws.preferences.colors = o.colors;
    BuildColorTable(ws.preferences.colors);
    template_->setBackColor(ws.preferences.colors.BackgroundColor.toLongLong());
    template_->setSlotColours(slotColours(ws.preferences.colors));
    ws.preferences.tagCase = o.tagCase;
    for (OptionsTagItem::Item i : {OptionsTagItem::ElementsUpperCase, OptionsTagItem::ElementsLowerCase,
                                   OptionsTagItem::AttributesUpperCase, OptionsTagItem::AttributesLowerCase})
        if (QAction* a = menuItem(i)) {
            a->setCheckable(true);
            a->setChecked(o.tagItemChecked[i]);
        }
    if (QAction* a = menuItem(OptionsItem::WordWrap)) {
        a->setCheckable(true);
        a->setChecked(o.wordWrap);
    }
    template_->setRightMargin(o.wordWrap ? 0 : RichTextBox::kNoWrapMargin);
    ws.preferences.EditorFontName = o.EditorFontName;
    ws.preferences.EditorFontSize = o.EditorFontSize;
    template_->setEditorFont(o.setTemplateFontName ? o.EditorFontName : QString(),
                             o.setTemplateFontSize ? o.EditorFontSize.toDouble() : 0);
    if (QAction* a = menuItem(OptionsFontItem::UserFont)) {
        a->setCheckable(true);
        a->setChecked(o.userFontChecked);
    }
    if (QAction* a = menuItem(OptionsFontItem::SystemFont)) {
        a->setCheckable(true);
        a->setChecked(!o.userFontChecked);
    }
    ws.preferences.ExternalBrowserPath0 = o.browserPath[0];
    ws.preferences.ExternalBrowserPath1 = o.browserPath[1];
    ws.preferences.ExternalBrowserPath2 = o.browserPath[2];
    if (o.storeWinState)
        saveConfig(QStringLiteral("frmEditorWinState"), QStringLiteral("2"));
    placeWindow();

    // Undo store, splitter and layout.
    ResetUndoStore(this);
    double x = 2000;
    SizeControls(x);

    // Shortcut texts shown in the Edit menu (the editor handles the keys).
    const struct { EditItem::Item item; const char* text; } shown[] = {
        {EditItem::Undo, "Ctrl+Z"}, {EditItem::SelectAll, "Ctrl+A"}, {EditItem::Paste, "Ctrl+V"}, {EditItem::Cut, "Ctrl+X"}};
    for (const auto& s : shown)
        if (QAction* a = menuItem(s.item); a && !a->text().contains(u'\t'))
            a->setText(a->text() + u'\t' + QString::fromLatin1(s.text));

    // Date menu captions, brought up to date whenever the submenu opens.
    refreshDateCaptions(*this);
    if (QAction* dates = menuItem(TagsItem::DateAndTime); dates && dates->menu())
        connect(dates->menu(), &QMenu::aboutToShow, this, [this] { refreshDateCaptions(*this); });

    // Show the window, then the toolbar pictures.
    if (o.winState == 2)
        showMaximized();
    else
        show();
    toolbars_->LoadToolbarImages(QStringLiteral("InitialLoad"));

    // The first document.
    CreateDocumentSlot(1);
    setTag(1, QStringLiteral("Untitled"));
    setCaption(1, QStringLiteral("Untitled"));
    HScroll1->setSingleStep(std::max(1, int(std::lround(TabWidth / 10))));
    HScroll1->setPageStep(std::max(1, int(std::lround(tw(picTabContainer0->width()) / 10))));

    // CSS selectors.
    FillSelectorList(toolbars_->cboStySelect, workspace().preferences.tagCase);

    fitPageTabs();

    // Clock and status bar.
    Timer1->start(1000);
    Timer1_Timer();
    setPanelText(2, tag(ws.documents.ActiveDocIndex));

    // Groups.
    filePanel_->LoadGroups();

    // Colour mode.
    ws.preferences.colorMode = o.colorMode;
    for (int i = OptionsColorItem::None; i <= OptionsColorItem::Full; ++i)
        if (QAction* a = menuItem(OptionsColorItem::Item(i))) {
            a->setCheckable(true);
            a->setChecked(o.colorItemChecked[i]);
        }

    // Focus, undo store afresh with the first document's base.
    ActivateDocument(ws.documents.ActiveDocIndex);
    ResetUndoStore(this);

    // Paste is enabled.
    if (QAction* a = menuItem(EditItem::Paste))
        a->setEnabled(true);
    if (QAction* a = toolbarButton(MainToolbarButton::Paste))
        a->setEnabled(true);

    // File panel. A stored folder that no longer exists falls back to the user's home folder
    // (the program's own folder is seldom writable, and the preview copy goes into it).
    ws.preferences.PanelDrive = o.panelDrive;
    ws.preferences.PanelFolder = o.panelFolder;
    if (!pointFilePanel(ws.preferences.PanelDrive, ws.preferences.PanelFolder)) {
        ws.preferences.PanelDrive = QStringLiteral("/");
        ws.preferences.PanelFolder = QDir::homePath();
        pointFilePanel(ws.preferences.PanelDrive, ws.preferences.PanelFolder);
    }

    // Menu items whose command is not part of the program yet stay disabled.
    for (auto arr = menuItems_.cbegin(); arr != menuItems_.cend(); ++arr)
        for (auto it = arr->cbegin(); it != arr->cend(); ++it)
            if (!it.value()->menu() && !it.value()->isSeparator() && !menuItemLive({arr.key(), it.key()}))
                it.value()->setEnabled(false);

    // The document named on the command line.
    OpenCommandLineFile(*this, commandLine);
}

void frmEditor::placeWindow()
{
    const MainWindowOptions& o = options_;
    const QRect avail = Screen::availablePixels();
    if (o.winState == 0)
        setGeometry(avail.left() + px(o.left), avail.top() + px(o.top), std::max(px(o.width), minimumWidth()),
                    std::max(px(o.height), minimumHeight()));
    else
        resize(avail.width() - px(500), avail.height() - px(500));
}

bool frmEditor::pointFilePanel(const QString& drive, const QString& folder)
{
    return filePanel_->pointAt(drive, folder);
}

}  // namespace quirnel
