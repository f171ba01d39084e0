/*
 * Builds the toolbars from tables, lends them pictures and turns clicks into actions. Each table
 * entry becomes one action on its bar, so positions in the table and on the bar agree, and the key
 * stored in the action links it to its entry and its picture. A page change empties the shared
 * image list, fills it for the new page and brings that page forward. Clicks look up the entry
 * again and run it by its action kind. Enabling and disabling work by position ranges and never
 * enable a keyed button that has no command.
 */
#include "app/Toolbars.h"

#include "app/BrowserPreview.h"
#include "app/FilePanel.h"
#include "app/MainToolHost.h"
#include "app/MenuCommands.h"
#include "app/FilePanelLists.h"
#include "app/ViewOptionsCommands.h"
#include "app/frmEditor.h"
#include "app/frmSettings.h"
#include "app/frmUserDef.h"
#include "core/Document.h"
#include "core/ToolsText.h"
#include "core/UndoStore.h"
#include "core/Workspace.h"
#include "core/ui/Editing.h"
#include "core/ui/EditableList.h"
#include "core/ui/ToolWindows.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/Screen.h"
#include "styles/ui/SelectorList.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>

namespace quirnel {

namespace {

// The caret goes to the start of its line as displayed and the selection is dropped.
void homeStep(RichTextBox& e)
{
    e.SendScintilla(QsciScintillaBase::SCI_HOMEDISPLAY);
}

// The same text is the request LoadToolbarImages accepts and the object name it searches for.
const QString& toolBrowseName()
{
    static const QString n = QStringLiteral("toolBrowse");
    return n;
}

}  // namespace

// Separators and gaps carry no data and give an empty key, which the picture code uses to skip
// them.
QString buttonKey(const QAction* button)
{
    return button ? button->data().toString() : QString();
}

void setButtonKey(QAction* button, const QString& key)
{
    if (button)
        button->setData(key);
}

namespace {
// The pixel ratio is set before painting starts, so all coordinates stay in a 16 by 16 space: at
// scale 2 the pixmap has 32 by 32 pixels but the drawing code is unchanged. Longer glyph texts get
// smaller type to fit: 12 pixels for one character, 9 for two, 7 and condensed from three on.
QPixmap drawnGlyph(const ToolbarPicture& p, int scale)
{
    QPixmap pm(16 * scale, 16 * scale);
    pm.setDevicePixelRatio(scale);
    pm.fill(Qt::transparent);
    QPainter g(&pm);
    g.setRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::TextAntialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(QRgb(p.colour)));
    g.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont f;
    const int n = int(p.glyph.size());
    f.setPixelSize(n <= 1 ? 12 : n == 2 ? 9 : 7);
    f.setBold(true);
    f.setHintingPreference(QFont::PreferFullHinting);
    if (n >= 3)
        f.setStretch(QFont::Condensed);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, p.glyph);
    return pm;
}
}  // namespace

void useStandardIconTheme()
{
    // The desktop's own theme wins; where it names none, or lacks a picture, the installed
    // freedesktop theme gives the standard ones.
    // Without a desktop platform theme Qt looks only in its resources; the themes live in the
    // data folders.
    QStringList paths = QIcon::themeSearchPaths();
    // New folders go to the end, so the paths Qt already had are searched first, and none is
    // listed twice.
    for (const QString& folder :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory))
        if (!paths.contains(folder))
            paths.append(folder);
    QIcon::setThemeSearchPaths(paths);
    QIcon::setFallbackThemeName(QStringLiteral("breeze"));
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(QStringLiteral("breeze"));
}

QIcon toolbarPicture(const QString& resource)
{
    // Kept for the whole run; never destroyed after the application object.
    static auto* cache = new QHash<QString, QIcon>;
    // The static initialiser runs the theme set-up once, before the first icon is looked up; the
    // comma expression only gives it a value to store.
    static const bool themed = (useStandardIconTheme(), true);
    Q_UNUSED(themed);
    if (auto it = cache->constFind(resource); it != cache->constEnd())
        return *it;
    // An unknown name is not cached, so it is looked up again on each call.
    const ToolbarPicture* p = findToolbarPicture(resource);
    if (!p)
        return QIcon();
    QIcon icon;
    // A theme picture is preferred; a missing or null one falls through to the drawn glyph below.
    if (!p->themeIcon.isEmpty() && QIcon::hasThemeIcon(p->themeIcon))
        icon = QIcon::fromTheme(p->themeIcon);
    if (icon.isNull()) {
        // Drawn at 16 pixels and again at twice the pixels for high-density screens, so that
        // neither size is a scaled copy of the other.
        for (const int scale : {1, 2})
            icon.addPixmap(drawnGlyph(*p, scale));
    }
    cache->insert(resource, icon);
    return icon;
}

// Only actions that depend on a menu item or a registered window can be dead; the other kinds
// count as live.
bool toolbarButtonLive(const ToolbarButtonSpec& button)
{
    switch (button.action) {
    case ButtonAction::MenuItem: return menuItemLive(button.menuItem);
    case ButtonAction::Window:
    case ButtonAction::Browse: return toolWindowRegistered(button.window);
    default: return true;
    }
}

// ---------------------------------------------------------------- building

Toolbars::Toolbars(frmEditor& owner, QWidget* parent)
    : QObject(&owner)
    , owner_(owner)
{
    // The tables must come in number order from 1, because toolbar() finds a bar by its place in
    // the list while clicks carry spec.number.
    for (const ToolbarSpec& spec : toolbarTables()) {
        auto* bar = new QToolBar(spec.name, parent);
        bar->setObjectName(spec.name);
        bar->setIconSize(QSize(16, 16));
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        bar->setMovable(false);
        bar->setFloatable(false);
        for (const ToolbarButtonSpec& b : spec.buttons) {
            if (b.style == ButtonStyle::Separator) {
                bar->addSeparator();
            } else if (b.style == ButtonStyle::Placeholder) {
                // The gap is added as a widget action, so it takes up a position just as its table
                // entry does. Leaving it out would shift every later button against the table.
                auto* gap = new QWidget(bar);
                gap->setFixedSize(8, 16);
                bar->addWidget(gap);
            } else {
                QAction* a = bar->addAction(b.key);
                a->setToolTip(b.tooltip);
                setButtonKey(a, b.key);
                a->setEnabled(toolbarButtonLive(b));
            }
        }
        const int number = spec.number;
        connect(bar, &QToolBar::actionTriggered, this,
                [this, number](QAction* a) { Toolbar_ButtonClick(number, buttonKey(a)); });
        toolbars_.append(bar);
    }
    Toolbar1 = toolbars_.first();
    // Undo, Cut, Copy and Paste follow the document and the clipboard from the start.
    for (int i : {MainToolbarButton::Undo, MainToolbarButton::Cut, MainToolbarButton::Copy, MainToolbarButton::Paste})
        button(1, i)->setEnabled(false);

    TabStrip1 = new QTabBar(parent);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->setExpanding(false);  // the tabs keep the width they are given
    btnTabContainer = new QStackedWidget(parent);
    btnTabContainer->setObjectName(QStringLiteral("btnTabContainer"));
    // Adding the first tab makes it current, but the tab signals are connected only after this
    // loop, so no page is loaded while the pages are half built. Placing a bar in the layout also
    // moves it from the common parent into its page's box.
    for (int page = 0; page < 10; ++page) {
        TabStrip1->addTab(toolbarPageNames().at(page));
        auto* box = new QWidget(btnTabContainer);
        box->setObjectName(QStringLiteral("btnTabContainer%1").arg(page));
        auto* lay = new QHBoxLayout(box);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->addWidget(toolbar(pageToolbar(page)));
        if (page == 6) {
            lblStySelect = new QLabel(QStringLiteral("Selectors"), box);
            lblStySelect->setObjectName(QStringLiteral("lblStySelect"));
            cboStySelect = editableList({}, box);
            cboStySelect->setObjectName(QStringLiteral("cboStySelect"));
            cboStySelect->setMinimumContentsLength(16);
            lay->addSpacing(12);
            lay->addWidget(lblStySelect);
            lay->addWidget(cboStySelect);
            // Enter builds the rule from the typed text whether or not it names an entry.
            connect(cboStySelect, &QComboBox::activated, this, [this] { cboStySelect_Click(cboStySelect, mainToolHost()); });
            connect(cboStySelect->lineEdit(), &QLineEdit::returnPressed, this,
                    [this] { cboStySelect_Click(cboStySelect, mainToolHost()); });
        }
        lay->addStretch(1);
        btnTabContainer->addWidget(box);
    }
    // A click on the tab in front loads its pictures again, as any page change does.
    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
    connect(TabStrip1, &QTabBar::tabBarClicked, this, [this](int i) {
        // When another tab is clicked it is not yet the current one here, so its page loads once,
        // through currentChanged.
        if (i == TabStrip1->currentIndex())
            TabStrip1_Click();
    });
}

QToolBar* Toolbars::toolbar(int number) const
{
    // Number 1 is index 0 and number 11 is index 10; anything outside the list gives nullptr.
    return number >= 1 && number <= toolbars_.size() ? toolbars_[number - 1] : nullptr;
}

QAction* Toolbars::button(int toolbarNumber, int position) const
{
    QToolBar* bar = toolbar(toolbarNumber);
    if (!bar || position < 1 || position > bar->actions().size())
        return nullptr;
    return bar->actions().at(position - 1);
}

void Toolbars::setTabWidths(double twips)
{
    // At least one pixel, so a tiny or zero width still gives a valid style. The comparison is in
    // pixels, so two twip values that round to the same width cause no second layout.
    const int width = std::max(1, Screen::toPixels(twips));
    if (width == tabWidth_)
        return;  // restyling lays the strip out again
    tabWidth_ = width;
    TabStrip1->setStyleSheet(QStringLiteral("QTabBar::tab { width: %1px; }").arg(width));
}

// ---------------------------------------------------------------- pictures

QStringList Toolbars::imageListKeys(int list) const
{
    return list >= 1 && list <= 3 ? lists_[list].keys : QStringList();
}

// The old content goes first: a list describes one toolbar at a time. The bar must not be null.
void Toolbars::fillImageList(int list, QToolBar* bar, int toolbarNumber)
{
    ImageList& l = lists_[list];
    l.keys.clear();
    l.pictures.clear();
    for (QAction* a : bar->actions()) {
        const QString key = buttonKey(a);
        if (key.isEmpty())
            continue;
        l.keys.append(key);
        l.pictures.insert(key, toolbarPicture(toolbarResourceName(toolbarNumber, key)));
    }
    bindImageList(bar, list);
}

// List 0 means no list: the keyed buttons get an empty icon. A key the list lacks also ends up
// with an empty icon.
void Toolbars::bindImageList(QToolBar* bar, int list)
{
    for (QAction* a : bar->actions()) {
        const QString key = buttonKey(a);
        if (!key.isEmpty())
            a->setIcon(list ? lists_[list].pictures.value(key) : QIcon());
    }
}

// Nothing records which page was filled last, so all ten are unbound. Toolbar1 is left out because
// it draws on list 1. The icons themselves survive in the cache of toolbarPicture, so a later
// refill needs no new drawing.
void Toolbars::ReleaseToolbarImages()
{
    for (int n = 2; n <= 11; ++n)
        bindImageList(toolbar(n), 0);
    lists_[2] = ImageList();
}

void Toolbars::LoadToolbarImages(const QString& which)
{
    // Fills the main toolbar's own list and the shared page list without releasing anything first.
    if (which == QLatin1String("InitialLoad")) {
        fillImageList(1, Toolbar1, 1);
        fillImageList(2, toolbar(3), 3);
        return;
    }
    if (which == toolBrowseName()) {
        QToolBar* bar = owner_.findChild<QToolBar*>(toolBrowseName());
        if (!bar)
            return;
        fillImageList(3, bar, kBrowseToolbar);
        bar->setProperty("tag", QStringLiteral("full"));
        return;
    }
    bool ok = false;
    const int page = which.toInt(&ok);
    // The length test is needed because toInt also accepts forms such as "05" or "+5", which are
    // not page names.
    if (!ok || which.size() != 1 || page < 0 || page > 9)
        return;
    // Must come before the fill: both use list 2, so releasing afterwards would wipe the new
    // pictures, and not releasing would leave the previous page's icons bound.
    ReleaseToolbarImages();
    fillImageList(2, toolbar(pageToolbar(page)), pageToolbar(page));
}

void Toolbars::TabStrip1_Click()
{
    // With no current tab the index is -1, which gives 0 here and ends the call.
    const int i = TabStrip1->currentIndex() + 1;
    if (i < 1)
        return;
    // The pictures are bound before the page comes to the front, so it does not appear bare.
    LoadToolbarImages(QString::number(i - 1));
    btnTabContainer->setCurrentIndex(i - 1);
    if (RichTextBox* e = owner_.activeEditor())
        e->setFocus();
    RefreshUserButtonTips();
}

void Toolbars::RefreshUserButtonTips()
{
    for (int n = 1; n <= kUserButtonCount; ++n)
        if (QAction* a = button(11, userButtonPosition(n)))
            a->setToolTip(userButtonTip(n));
}

// ---------------------------------------------------------------- browse view

void Toolbars::setButtonsLive(int toolbarNumber, bool on, int from, int to)
{
    const ToolbarSpec* spec = findToolbar(toolbarNumber);
    for (int p = from; p <= to; ++p) {
        QAction* a = button(toolbarNumber, p);
        if (!a)
            continue;
        // Position p matches entry p - 1 because the constructor adds one action for every entry.
        const ToolbarButtonSpec& b = spec->buttons.at(p - 1);
        // Entries without a key simply follow the switch. A keyed button must also have its
        // command, so switching on leaves unfinished ones disabled.
        a->setEnabled(on && (b.key.isEmpty() || toolbarButtonLive(b)));
    }
}

namespace {

void setEditorUi(frmEditor& w, bool on)
{
    if (FilePanel* fp = w.filePanel()) {
        fp->cboPat->setEnabled(on);
        fp->dirList->setEnabled(on);
        fp->drvList->setEnabled(on);
        fp->filList->setEnabled(on);
    }
}

void setMenuItems(frmEditor& w, bool on)
{
    using namespace FileItem;
    using namespace ViewItem;
    const QList<MenuKey> items{New, Open, Save, SaveAs, SaveAll, Close, CloseAll, Print,
                               NextDocument, PreviousDocument, SpecialCharacters, ElementList};
    // Switching on still asks menuItemLive, so an item without a command stays disabled.
    for (const MenuKey& item : items)
        if (QAction* a = w.menuItem(item))
            a->setEnabled(on && menuItemLive(item));
    // These menus are switched as a whole through their menu action; the items inside keep their
    // own enabled state for when the menu returns.
    for (const char* name : {"mnuEdit", "mnuTools", "mnuTags", "mnuOptions", "mnuHelp"})
        if (QMenu* m = w.findChild<QMenu*>(QString::fromLatin1(name)))
            m->menuAction()->setEnabled(on);
}

}  // namespace

void Toolbars::DisableEditorUi()
{
    setEditorUi(owner_, false);
    // All of Toolbar1 but the file list toggle and the help button.
    setButtonsLive(1, false, 1, MainToolbarButton::TagAction);
    for (int n : {2, 3, 4, 5, 6, 7, 8})
        setButtonsLive(n, false, 1, int(toolbar(n)->actions().size()));
    cboStySelect->setEnabled(false);
    lblStySelect->setEnabled(false);
    for (int n : {9, 10, 11})
        setButtonsLive(n, false, 1, int(toolbar(n)->actions().size()));
    setMenuItems(owner_, false);
}

void Toolbars::EnableEditorUi()
{
    Workspace& ws = workspace();
    setEditorUi(owner_, true);
    // Cut, Copy, Paste and Undo follow the selection, the clipboard and the history.
    setButtonsLive(1, true, 1, MainToolbarButton::Spell);
    setButtonsLive(1, true, MainToolbarButton::Indent, MainToolbarButton::TagAction);
    RichTextBox* e = owner_.activeEditor();
    // Without an editor, or with an empty selection, both are switched off.
    owner_.setCutCopyEnabled(e && e->SelLength() > 0);
    // Undo comes back only when there is a step to undo (the base text alone is none).
    if (Document* d = owner_.document(ws.documents.undo.UndoDocIndex); d && undoAvailable(d->history))
        owner_.setUndoEnabled(true);
    for (int n : {2, 3, 4, 5, 6, 7, 8})
        setButtonsLive(n, true, 1, int(toolbar(n)->actions().size()));
    cboStySelect->setEnabled(true);
    lblStySelect->setEnabled(true);
    for (int n : {9, 10, 11})
        setButtonsLive(n, true, 1, int(toolbar(n)->actions().size()));
    setMenuItems(owner_, true);
}

// ---------------------------------------------------------------- clicks

void Toolbars::Toolbar_ButtonClick(int toolbarNumber, const QString& key)
{
    // May be null for an unknown key; the main toolbar still records the caret then, but nothing
    // runs. Recording comes first because the action may move the caret.
    const ToolbarButtonSpec* b = findToolbarButton(toolbarNumber, key);
    if (toolbarNumber == 1)
        MainToolHost(owner_).recordCaret();
    if (b)
        runButton(*b);
}

void Toolbars::runButton(const ToolbarButtonSpec& b)
{
    Workspace& ws = workspace();
    switch (b.action) {
    case ButtonAction::None: break;
    case ButtonAction::MenuItem: runMenuItem(owner_, b.menuItem); break;
    case ButtonAction::Window:
        openToolWindow(b.window, mainToolHost(), ToolOpenRequest{b.modal, QString(), b.styleRuleKind});
        break;
    // Both kinds share insertText, which tests the action itself for the line-start case.
    case ButtonAction::Snippet:
    case ButtonAction::LineStart: insertText(b); break;
    // The snippet is built from an empty selection, so selected text is replaced rather than
    // wrapped.
    case ButtonAction::DirectText:
        if (RichTextBox* e = owner_.activeEditor())
            e->setSelText(toolbarSnippet(b, QString(), ws.preferences.tagCase).text);
        break;
    case ButtonAction::Browse: browse(); break;
    case ButtonAction::ColorEditor: colorEditor(); break;
    // A user button with no text does nothing.
    case ButtonAction::UserText:
        if (const QString text = userButtonText(b.userButton); !text.isEmpty())
            InsertSnippet(text);
        break;
    }
}

void Toolbars::insertText(const ToolbarButtonSpec& b)
{
    Workspace& ws = workspace();
    RichTextBox* e = owner_.activeEditor();
    if (!e)
        return;
    // This drops the selection before the snippet below reads it, so such a button never wraps
    // selected text.
    if (b.homeStep)
        homeStep(*e);
    bool atLineStart = false;
    if (b.action == ButtonAction::LineStart) {
        const qint64 end = e->SelStart() + e->SelLength();
        // True only for a bare caret at the first character of its line. If the line begins at
        // index 120, a caret at 120 counts and one at 125 does not; a selection never does.
        if (e->SelLength() == 0 && end == e->lineIndex(e->lineFromChar(end))) {
            homeStep(*e);
            atLineStart = true;
        }
    }
    const ToolbarSnippet s = toolbarSnippet(b, e->SelText(), ws.preferences.tagCase, atLineStart);
    InsertSnippet(s.text, s.back);
}

void Toolbars::browse()
{
    if (BrowserPreview* p = owner_.preview())
        p->ViewInExternalBrowser();
}

void Toolbars::colorEditor()
{
    Workspace& ws = workspace();
    CommonDialog& dlg = owner_.CMDialog1();
    dlg.Color = 255;
    dlg.Flags = 1;
    dlg.CancelError = true;
    // Cancelling leaves here, before the document or the history is touched.
    if (dlg.ShowColor() != DialogResult::Accepted)
        return;
    // Fetched after the dialog has closed, so they reflect the document active at that moment.
    RichTextBox* e = owner_.activeEditor();
    Document* d = owner_.document(ws.documents.ActiveDocIndex);
    if (!e || !d)
        return;
    // The colour is set before the insertion so that the new value takes it.
    e->setSelColor(ws.preferences.colors.TextColor.toLongLong());
    e->setSelText(htmlColourValue(dlg.Color));
    // The document is recoloured where it stands: view and caret (behind the value) stay.
    e->setRedraw(false);
    RecordCaretAndLine();
    RecolorInPlace();
    // The caret now stands behind the inserted value, and the history keeps that place for the
    // current undo level.
    d->history.setCaret(ws.documents.undo.UndoLevel, e->SelStart());
    if (ws.documents.undo.UndoLevel > 0)
        owner_.setUndoEnabled(true);
    RecordCaretAndLine();
    e->setRedraw(true);
}

// ---------------------------------------------------------------- the main window

void LoadToolbarImages(frmEditor& w, const QString& which)
{
    // These wrappers do nothing while the window has no toolbars, so callers need not check.
    if (Toolbars* t = w.toolbars())
        t->LoadToolbarImages(which);
}

void DisableEditorUi(frmEditor& w)
{
    if (Toolbars* t = w.toolbars())
        t->DisableEditorUi();
}

void EnableEditorUi(frmEditor& w)
{
    if (Toolbars* t = w.toolbars())
        t->EnableEditorUi();
}

void installToolbarCommands()
{
    // The settings dialog reaches the toolbars through this function slot; the free function
    // stored here takes the window and finds its toolbars at each call.
    settingsServices().EnableEditorUi = EnableEditorUi;
}

}  // namespace quirnel
