#include "app/frmEditor.h"

#include "app/EditorEvents.h"
#include "app/BrowserPreview.h"
#include "app/FilePanel.h"
#include "app/MenuCommands.h"
#include "app/PanelLists.h"
#include "app/TabPicture.h"
#include "app/Toolbars.h"
#include "core/MenuTables.h"
#include "core/RtfColor.h"
#include "core/ui/Editing.h"
#include "platform/SettingsStore.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screen.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWindow>

namespace quirnel {

namespace {
frmEditor* g_main = nullptr;

QColor colourOf(const QString& number)
{
    const qint64 c = number.toLongLong();
    return QColor(frmEditor::Red(c), frmEditor::Green(c), frmEditor::Blue(c));
}

std::optional<QString> readConfig(const QString& key)
{
    if (!SettingsStore::HasSetting(settingsApp(), QStringLiteral("Config"), key))
        return std::nullopt;
    return SettingsStore::GetSetting(settingsApp(), QStringLiteral("Config"), key);
}

void saveConfig(const QString& key, const QString& value)
{
    SettingsStore::SaveSetting(settingsApp(), QStringLiteral("Config"), key, value);
}

int px(double twips) { return Screen::toPixels(twips); }
double tw(int pixels) { return Screen::toTwips(pixels); }
}  // namespace

std::function<void(frmEditor&)> frmEditor::onLoadToolbars;
std::function<void(frmEditor&)> frmEditor::onFillSelectors;
std::function<void(frmEditor&, const QString&)> frmEditor::onOpenCommandLine;
std::function<bool(frmEditor&)> frmEditor::onCloseDocuments;

frmEditor* MainWindow() { return g_main; }
void setMainWindow(frmEditor* window) { g_main = window; }

int frmEditor::Red(qint64 colour) { return quirnel::Red(colour); }
int frmEditor::Green(qint64 colour) { return quirnel::Green(colour); }
int frmEditor::Blue(qint64 colour) { return quirnel::Blue(colour); }

frmEditor::frmEditor(bool withBrowser, QWidget* parent)
    : QMainWindow(parent)
    , withBrowser_(withBrowser)
    , dialog_(std::make_unique<CommonDialog>(this))
{
    setObjectName(withBrowser ? QStringLiteral("frmEditor") : QStringLiteral("frmEditor_nb"));
    preview_ = new BrowserPreview(*this);
    buildWindow();
}

frmEditor::~frmEditor()
{
    if (documentHost() == this)
        setDocumentHost(nullptr);
    if (g_main == this)
        g_main = nullptr;
}

// ---------------------------------------------------------------- building the window

void frmEditor::buildWindow()
{
    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(2, 2, 2, 0);
    outer->setSpacing(2);

    // The main toolbar and the HTML toolbar pages with their tab strip.
    toolbars_ = new Toolbars(*this, central);
    Toolbar1 = toolbars_->Toolbar1;
    TabStrip1 = toolbars_->TabStrip1;
    btnTabContainer = toolbars_->btnTabContainer;
    outer->addWidget(Toolbar1);
    outer->addWidget(TabStrip1);
    outer->addWidget(btnTabContainer);

    splitter_ = new QSplitter(Qt::Horizontal, central);
    splitter_->setObjectName(QStringLiteral("imgSplitter"));
    splitter_->setChildrenCollapsible(false);
    // A drag shows a bar; the panes follow when the mouse is released.
    splitter_->setOpaqueResize(false);
    buildFilePanel();
    buildDocumentArea();
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    connect(splitter_, &QSplitter::splitterMoved, this, [this](int pos, int) {
        // On release the panes snap into the layout's range, then the active tab shows again.
        double x = tw(pos);
        SizeControls(x);
        ActivateDocument();
    });
    outer->addWidget(splitter_, 1);
    setCentralWidget(central);

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    const int widths[] = {0, 90, 0, 90, 160};
    for (int i = 1; i <= 4; ++i) {
        panels_[i] = new QLabel(bar);
        panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
        panels_[i]->setFrameShape(QFrame::Panel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
        if (widths[i])
            panels_[i]->setMinimumWidth(widths[i]);
        bar->addWidget(panels_[i], i == 2 ? 1 : 0);
    }
    panels_[1]->setText(QStringLiteral("Active File:"));
    setStatusBar(bar);
    bar->installEventFilter(this);

    buildMenus();

    Timer1 = new QTimer(this);
    connect(Timer1, &QTimer::timeout, this, &frmEditor::Timer1_Timer);

    setMinimumSize(px(7600), px(5460));
}

void frmEditor::buildMenus()
{
    QMap<QString, QMenu*> submenus;
    auto fill = [&](QMenu* menu, const MenuSpec& spec, auto& self) -> void {
        for (const MenuItemSpec& item : spec.items) {
            QAction* a = nullptr;
            if (!item.submenu.isEmpty()) {
                const MenuSpec* sub = findMenu(item.submenu);
                QMenu* m = menu->addMenu(item.caption);
                if (sub)
                    self(m, *sub, self);
                a = m->menuAction();
            } else if (item.separator) {
                a = menu->addSeparator();
            } else {
                a = menu->addAction(item.caption);
                if (!item.shortcut.isEmpty()) {
                    a->setShortcut(QKeySequence(item.shortcut));
                    programKeys_.append(QKeySequence(item.shortcut));
                }
                const QString array = spec.itemArray;
                const int index = item.index;
                connect(a, &QAction::triggered, this, [this, array, index] { dispatchMenuItem(*this, array, index); });
            }
            a->setVisible(item.visible);
            a->setEnabled(item.enabled);
            if (item.checked) {
                a->setCheckable(true);
                a->setChecked(true);
            }
            menuItems_[spec.itemArray][item.index] = a;
        }
    };
    for (const MenuSpec& spec : mainMenus()) {
        QMenu* m = menuBar()->addMenu(spec.caption);
        m->setObjectName(spec.name);
        fill(m, spec, fill);
    }
}

void frmEditor::buildFilePanel()
{
    filePanel_ = new FilePanel(*this, splitter_);
}

void frmEditor::buildDocumentArea()
{
    auto* right = new QWidget(splitter_);
    auto* lay = new QVBoxLayout(right);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    if (withBrowser_) {
        TabStrip = new QTabBar(right);
        TabStrip->setObjectName(QStringLiteral("TabStrip"));
        TabStrip->addTab(QStringLiteral("Edit"));
        TabStrip->addTab(QStringLiteral("Browse"));
        lay->addWidget(TabStrip);
    }
    viewStack_ = new QStackedWidget(right);
    lay->addWidget(viewStack_, 1);

    picTabContainer0 = new QWidget(viewStack_);
    picTabContainer0->setObjectName(QStringLiteral("picTabContainer0"));
    picTabContainer0->setAutoFillBackground(true);
    picTabContainer0->installEventFilter(this);
    auto* cl = new QVBoxLayout(picTabContainer0);
    cl->setContentsMargins(2, 2, 2, 2);
    cl->setSpacing(0);
    tabRow_ = new QWidget(picTabContainer0);
    tabRow_->setFixedHeight(22);
    fraTab = new QWidget(tabRow_);
    fraTab->setObjectName(QStringLiteral("fraTab"));
    fraTab->setAutoFillBackground(true);
    QPalette fp = fraTab->palette();
    fp.setColor(QPalette::Window, colourOf(QStringLiteral("8421504")));
    fraTab->setPalette(fp);
    fraTab->installEventFilter(this);
    HScroll1 = new QScrollBar(Qt::Horizontal, picTabContainer0);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->hide();
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int v) {
        strip_.hscrollValue = v;
        strip_.fraTabLeft = -10.0 * v;
        fraTab->move(px(strip_.fraTabLeft), 0);
    });
    editorStack_ = new QStackedWidget(picTabContainer0);
    cl->addWidget(tabRow_);
    cl->addWidget(HScroll1);
    cl->addWidget(editorStack_, 1);

    template_ = new RichTextBox(editorStack_);
    template_->setObjectName(QStringLiteral("txtEdit0"));
    editorStack_->addWidget(template_);
    viewStack_->addWidget(picTabContainer0);

    if (withBrowser_) {
        picTabContainer1 = new QWidget(viewStack_);
        preview_->buildPane(picTabContainer1);
        cboAddress = preview_->cboAddress;
        WebBrowser = preview_->WebBrowser;
        viewStack_->addWidget(picTabContainer1);
        connect(TabStrip, &QTabBar::currentChanged, this, [this](int tab) {
            viewStack_->setCurrentIndex(tab);
            preview_->TabStrip_Click(tab);
        });
    }
}

// ---------------------------------------------------------------- load

void frmEditor::Form_Load(const QString& commandLine)
{
    Workspace& ws = workspace();
    setDocumentHost(this);

    // 1. Caption.
    setWindowTitle(QStringLiteral("Quirnel %1.%2%3")
                       .arg(QUIRNEL_VERSION_MAJOR)
                       .arg(QUIRNEL_VERSION_MINOR)
                       .arg(withBrowser_ ? QString() : QStringLiteral("nb")));

    // 2-3. Tab geometry and colours for this screen.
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

    // 4-13. Stored options.
    options_ = readMainWindowOptions(readConfig, Screen::widthTwips(), Screen::heightTwips());
    const MainWindowOptions& o = options_;
    ws.colors = o.colors;
    BuildColorTable(ws.colors);
    template_->setBackColor(ws.colors.BackgroundColor.toLongLong());
    template_->setSlotColours({ws.colors.TextColor.toLongLong(), ws.colors.ElementColor.toLongLong(),
                               ws.colors.AttributeColor.toLongLong(), ws.colors.ValueColor.toLongLong(),
                               ws.colors.CommentColor.toLongLong()});
    ws.tagCase = o.tagCase;
    for (int i = 0; i < 6; ++i)
        if (QAction* a = menuItem(QStringLiteral("mnuOptionsTagItem"), i); a && (i == 1 || i == 2 || i == 4 || i == 5)) {
            a->setCheckable(true);
            a->setChecked(o.tagItemChecked[i]);
        }
    if (QAction* a = menuItem(QStringLiteral("mnuOptionsItem"), 4)) {
        a->setCheckable(true);
        a->setChecked(o.wordWrap);
    }
    template_->setRightMargin(o.wordWrap ? 0 : RichTextBox::kNoWrapMargin);
    ws.EditorFontName = o.EditorFontName;
    ws.EditorFontSize = o.EditorFontSize;
    template_->setEditorFont(o.setTemplateFontName ? o.EditorFontName : QString(),
                             o.setTemplateFontSize ? o.EditorFontSize.toDouble() : 0);
    if (QAction* a = menuItem(QStringLiteral("mnuOptionsFontItem"), 1)) {
        a->setCheckable(true);
        a->setChecked(o.userFontChecked);
    }
    if (QAction* a = menuItem(QStringLiteral("mnuOptionsFontItem"), 2)) {
        a->setCheckable(true);
        a->setChecked(!o.userFontChecked);
    }
    ws.ExternalBrowserPath0 = o.browserPath[0];
    ws.ExternalBrowserPath1 = o.browserPath[1];
    ws.ExternalBrowserPath2 = o.browserPath[2];
    if (o.storeWinState)
        saveConfig(QStringLiteral("frmEditorWinState"), QStringLiteral("2"));
    placeWindow();

    // 15-21. Undo store, splitter and layout.
    ResetUndoStore(this);
    double x = 2000;
    SizeControls(x);

    // 22. Shortcut texts shown in the Edit menu (the editor handles the keys).
    const struct { int item; const char* text; } shown[] = {{0, "Ctrl+Z"}, {9, "Ctrl+A"}, {4, "Ctrl+V"}, {2, "Ctrl+X"}};
    for (const auto& s : shown)
        if (QAction* a = mnuEditItem(s.item); a && !a->text().contains(u'\t'))
            a->setText(a->text() + u'\t' + QString::fromLatin1(s.text));

    // 23. Date menu captions.
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < 4; ++i)
        if (QAction* a = menuItem(QStringLiteral("mnuTagsDatetimeItem"), i))
            a->setText(formatDateCaption(i, now, QLocale()));

    // 24-25. Show the window, then the toolbar pictures.
    if (o.winState == 2)
        showMaximized();
    else
        show();
    if (onLoadToolbars)
        onLoadToolbars(*this);

    // 27-28. The first document.
    ws.ActiveDocIndex = 1;
    CreateDocumentSlot();
    setTag(1, QStringLiteral("Untitled"));
    setCaption(1, QStringLiteral("Untitled"));
    HScroll1->setSingleStep(std::max(1, int(std::lround(TabWidth / 10))));
    HScroll1->setPageStep(std::max(1, int(std::lround(tw(picTabContainer0->width()) / 10))));

    // 30. CSS selectors.
    if (onFillSelectors)
        onFillSelectors(*this);

    // 31. The page tabs share the window's width.
    toolbars_->setTabWidths(std::round(tw(width()) / 10 - 23));

    // 32-33. Clock and status bar.
    Timer1->start(1000);
    Timer1_Timer();
    setPanelText(2, tag(ws.ActiveDocIndex));

    // 34. Groups.
    filePanel_->LoadGroups();

    // 35. Colour mode.
    ws.colorMode = o.colorMode;
    for (int i = 0; i < 3; ++i)
        if (QAction* a = menuItem(QStringLiteral("mnuOptionsColorItem"), i)) {
            a->setCheckable(true);
            a->setChecked(o.colorItemChecked[i]);
        }

    // 36-37. Focus, undo store afresh with the first document's base.
    ActivateDocument();
    ResetUndoStore(this);

    // 38. Paste is enabled.
    if (QAction* a = mnuEditItem(4))
        a->setEnabled(true);
    if (QAction* a = toolbarButton(15))
        a->setEnabled(true);

    // 39. File panel. A stored folder that no longer exists falls back to the program's folder.
    ws.PanelDrive = o.panelDrive;
    ws.PanelFolder = o.panelFolder;
    if (!pointFilePanel(ws.PanelDrive, ws.PanelFolder)) {
        const QString programFolder = QCoreApplication::applicationDirPath();
        ws.PanelDrive = QStringLiteral("/");
        ws.PanelFolder = programFolder;
        pointFilePanel(ws.PanelDrive, ws.PanelFolder);
    }

    // Menu items whose command is not part of the program yet stay disabled.
    for (auto arr = menuItems_.cbegin(); arr != menuItems_.cend(); ++arr) {
        if (arr.key() == QLatin1String("mnuFileItem") || arr.key() == QLatin1String("mnuEditItem")) {
            for (int i : {14, 7})
                if (QAction* a = arr->value(i); a && !menuItemLive(arr.key(), i))
                    a->setEnabled(false);
            continue;
        }
        for (auto it = arr->cbegin(); it != arr->cend(); ++it)
            if (!it.value()->menu() && !it.value()->isSeparator() && !menuItemLive(arr.key(), it.key()))
                it.value()->setEnabled(false);
    }

    // 40. The document named on the command line.
    if (onOpenCommandLine)
        onOpenCommandLine(*this, commandLine);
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

// ---------------------------------------------------------------- slots and tabs

RichTextBox* frmEditor::txtEdit(int index) const
{
    if (index == 0)
        return template_;
    auto it = slotMap_.find(index);
    return it == slotMap_.end() ? nullptr : it->txtEdit;
}

QLabel* frmEditor::tabCaption(int index) const
{
    auto it = slotMap_.find(index);
    return it == slotMap_.end() ? nullptr : it->tabCaption;
}

TabPicture* frmEditor::picTabBox(int index) const
{
    auto it = slotMap_.find(index);
    return it == slotMap_.end() ? nullptr : it->picTabBox;
}

QList<int> frmEditor::documentIndexes() const
{
    return slots_.documents();
}

Document* frmEditor::document(int index)
{
    auto it = slotMap_.find(index);
    return it == slotMap_.end() ? nullptr : it->doc.get();
}

QString frmEditor::tag(int index) const
{
    auto it = slotMap_.find(index);
    return it == slotMap_.end() ? QString() : it->doc->path;
}

void frmEditor::setTag(int index, const QString& tag)
{
    if (Document* d = document(index))
        d->path = tag;
}

void frmEditor::setCaption(int index, const QString& caption)
{
    if (QLabel* l = tabCaption(index)) {
        l->setText(caption);
        l->setToolTip(tag(index));
    }
}

void frmEditor::setChanged(int index, bool changed)
{
    Document* d = document(index);
    QLabel* l = tabCaption(index);
    if (!d || !l)
        return;
    d->changed = changed;
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, changed ? QColor(255, 0, 0) : QColor(0, 0, 0));
    l->setPalette(p);
}

void frmEditor::CreateDocumentSlot()
{
    Workspace& ws = workspace();
    if (slots_.needsRenumbering() && ws.ActiveDocIndex > kMaxSlotIndex) {
        // Keep every index within the undo store's range: renumber the slots in tab order.
        QMap<int, DocumentSlot> renumbered;
        int next = 1;
        for (int i : slots_.documents()) {
            DocumentSlot s = std::move(slotMap_[i]);
            s.picTabBox->disconnect(this);
            renumbered.insert(next, std::move(s));
            ++next;
        }
        slotMap_.clear();
        slots_ = SlotIndexSet();
        for (auto it = renumbered.begin(); it != renumbered.end(); ++it) {
            slots_.add(it.key());
            auto* pic = new TabPicture(it.key(), fraTab);
            pic->caption()->setText(it->tabCaption->text());
            pic->caption()->setPalette(it->tabCaption->palette());
            pic->caption()->setToolTip(it->tabCaption->toolTip());
            it->picTabBox->deleteLater();
            it->picTabBox = pic;
            it->tabCaption = pic->caption();
            it->txtEdit->setProperty("slotIndex", it.key());
            connect(pic, &TabPicture::clicked, this, &frmEditor::picTabBox_Click);
            connect(pic, &TabPicture::hovered, this, &frmEditor::showTabInfo);
            pic->show();
            slotMap_.insert(it.key(), std::move(*it));
        }
        ws.ActiveDocIndex = next;
    }
    const int A = ws.ActiveDocIndex;
    DocumentSlot slot;
    slot.doc = std::make_shared<Document>();
    slot.picTabBox = new TabPicture(A, fraTab);
    slot.picTabBox->setObjectName(QStringLiteral("picTabBox%1").arg(A));
    slot.tabCaption = slot.picTabBox->caption();
    QFont f = slot.tabCaption->font();
    f.setBold(true);
    slot.tabCaption->setFont(f);
    slot.txtEdit = new RichTextBox(editorStack_);
    slot.txtEdit->setObjectName(QStringLiteral("txtEdit%1").arg(A));
    slot.txtEdit->copySettingsFrom(*template_);
    slot.txtEdit->installEventFilter(this);
    editorStack_->addWidget(slot.txtEdit);
    connect(slot.picTabBox, &TabPicture::clicked, this, &frmEditor::picTabBox_Click);
    connect(slot.picTabBox, &TabPicture::hovered, this, &frmEditor::showTabInfo);
    connect(slot.txtEdit, &RichTextBox::selectionChanged, this, [this, e = slot.txtEdit] {
        if (e == txtEdit(workspace().ActiveDocIndex))
            setCutCopyEnabled(e->hasSelectedText());
    });
    RichTextBox* editorPtr = slot.txtEdit;
    editorPtr->releaseKeys(programKeys_);
    connectEditorEvents(*this, *editorPtr);
    slotMap_.insert(A, std::move(slot));
    slots_.add(A);
    EditorCreated(*editorPtr, A);

    layoutTabs();
    picTabBox(A)->show();
    editorStack_->setCurrentWidget(editorPtr);
    TabStrip::afterCreate(strip_, TabWidth, slots_.documentCount(), tw(picTabContainer0->width()));
    applyStrip();

    // Undo, Cut and Copy follow the new editor.
    workspace().undo.UndoDocIndex = A;
    Document* d = document(A);
    setUndoEnabled(d && !d->history.isEmpty(workspace().undo.UndoLevel));
    setCutCopyEnabled(false);
}

void frmEditor::layoutTabs()
{
    int n = 0;
    for (int i : slots_.documents()) {
        if (TabPicture* p = picTabBox(i))
            p->setGeometry(px(n * TabWidth), 0, px(TabWidth), tabRow_->height());
        ++n;
    }
}

void frmEditor::applyStrip()
{
    const int V = std::max(0, tabRow_->width());
    fraTab->setGeometry(px(strip_.fraTabLeft), 0, std::max(V, px(strip_.fraTabWidth)), tabRow_->height());
    HScroll1->blockSignals(true);
    HScroll1->setMaximum(std::max(0, strip_.hscrollMax));
    HScroll1->setValue(strip_.hscrollValue);
    HScroll1->blockSignals(false);
    HScroll1->setVisible(strip_.hscrollVisible);
}

void frmEditor::RemoveDocumentSlot()
{
    Workspace& ws = workspace();
    const int k = ws.ActiveDocIndex;
    if (Document* d = document(k))
        d->history.clear();
    int J = slots_.below(k);
    if (k > 0 && slotMap_.contains(k)) {
        DocumentSlot s = slotMap_.take(k);
        slots_.remove(k);
        s.picTabBox->hide();
        s.picTabBox->deleteLater();
        editorStack_->removeWidget(s.txtEdit);
        s.txtEdit->hide();
        s.txtEdit->deleteLater();
    }
    layoutTabs();
    if (J > 0) {
        picTabBox_Click(J);
    } else if (slots_.documentCount() > 0) {
        J = slots_.lowestDocument();
        strip_.fraTabLeft = 0;
        ws.ActiveDocIndex = J;
        ActivateDocument();
    }
    TabStrip::afterRemove(strip_, TabWidth, slots_.documentCount(), tw(picTabContainer0->width()));
    applyStrip();
    if (slots_.documentCount() == 0 && !shuttingDown_) {
        ws.ActiveDocIndex = 1;
        CreateDocumentSlot();
        setTag(1, QStringLiteral("Untitled"));
        setCaption(1, QStringLiteral("Untitled"));
    }
    if (!shuttingDown_)
        ActivateDocument();
}

bool frmEditor::NewDocument()
{
    Workspace& ws = workspace();
    if (slots_.full()) {
        ws.PromptText = maximumFilesMessage();
        MsgBox(ws.PromptText, vbExclamation | vbOKOnly, QString(), this);
        return false;
    }
    for (int i : slots_.documents()) {
        const Document* d = document(i);
        if (tabCaption(i)->text() == QLatin1String("Untitled") && !d->changed && txtEdit(i)->textLength() == 0) {
            ws.ActiveDocIndex = i;
            ActivateDocument();
            return true;
        }
    }
    ws.ActiveDocIndex = slots_.nextIndex();
    CreateDocumentSlot();
    setTag(ws.ActiveDocIndex, QStringLiteral("Untitled"));
    setCaption(ws.ActiveDocIndex, QStringLiteral("Untitled"));
    PaintTabs();
    return true;
}

void frmEditor::ActivateDocument()
{
    Workspace& ws = workspace();
    const int A = ws.ActiveDocIndex;
    PaintTabs();
    const int n = slots_.positionOf(A);
    if (n > 0) {
        TabStrip::activate(strip_, TabWidth, slots_.documentCount(), tw(picTabContainer0->width()), n);
        applyStrip();
    }
    setPanelText(2, tag(A));
    RichTextBox* e = txtEdit(A);
    if (!e)
        return;
    editorStack_->setCurrentWidget(e);
    if (isVisible())
        e->setFocus();
    RecordCaretAndLine();
    ws.undo.UndoDocIndex = A;
    Document* d = document(A);
    setUndoEnabled(d && !d->history.isEmpty(1));
    setCutCopyEnabled(e->hasSelectedText());
}

void frmEditor::PaintTabs()
{
    const int active = workspace().ActiveDocIndex;
    for (auto it = slotMap_.begin(); it != slotMap_.end(); ++it) {
        const bool on = it.key() == active;
        it->picTabBox->setBackColor(colourOf(on ? ActiveTabColor : InactiveTabColor));
        QFont f = it->tabCaption->font();
        f.setBold(on);
        it->tabCaption->setFont(f);
    }
}

void frmEditor::FitTabCaption()
{
    QLabel* l = tabCaption(workspace().ActiveDocIndex);
    if (!l)
        return;
    const QFontMetricsF fm(l->font());
    l->setText(quirnel::FitTabCaption(l->text(), TabCaptionMaxWidth,
                                      [&](const QString& s) { return tw(int(std::ceil(fm.horizontalAdvance(s)))); }));
}

void frmEditor::ActivateNextDocument()
{
    const int cur = workspace().ActiveDocIndex;
    const int above = slots_.above(cur);
    const int target = above < 0 ? cur : above;
    workspace().ActiveDocIndex = target;
    picTabBox_Click(target);
}

void frmEditor::ActivatePreviousDocument()
{
    const int cur = workspace().ActiveDocIndex;
    int target = cur;
    if (cur != 1) {
        const int below = slots_.below(cur);
        target = below == 0 ? cur : below;
    }
    workspace().ActiveDocIndex = target;
    picTabBox_Click(target);
}

void frmEditor::picTabBox_Click(int index)
{
    workspace().ActiveDocIndex = index;
    ActivateDocument();
}

void frmEditor::showTabInfo(int index)
{
    if (index == workspace().ActiveDocIndex) {
        setPanelText(1, QStringLiteral("Active File:"));
        setPanelText(2, tag(workspace().ActiveDocIndex));
    } else {
        setPanelText(1, QStringLiteral("Identify File:"));
        setPanelText(2, tag(index));
    }
}

bool frmEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Moving over the editors, the document area or the status bar names the active file again.
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        if (qobject_cast<QWidget*>(watched) && watched != TabStrip1)
            showTabInfo(workspace().ActiveDocIndex);
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- layout

bool frmEditor::filePanelVisible() const
{
    return filePanel_ && filePanel_->isVisibleTo(const_cast<frmEditor*>(this));
}

double frmEditor::splitterPosition() const
{
    const QList<int> sizes = splitter_->sizes();
    return sizes.isEmpty() ? 0 : tw(sizes.first());
}

void frmEditor::SizeControls(double& x)
{
    const double W = tw(width());
    if (x < 2000)
        x = 2000;
    if (x > W / 2)
        x = W / 2;
    const int left = px(x);
    const int total = std::max(0, splitter_->width() - splitter_->handleWidth());
    splitter_->blockSignals(true);
    splitter_->setSizes({left, std::max(0, total - left)});
    splitter_->blockSignals(false);
}

void frmEditor::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Maximised on a screen too low for the window: a normal window covering the screen instead.
    if (isMaximized() && tw(height()) < 5430) {
        const QRect avail = Screen::availablePixels();
        showNormal();
        setGeometry(avail.left(), avail.top(), avail.width(), std::max(0, avail.height() - px(400)));
    }
    if (slots_.documentCount() == 0)
        return;
    // Re-fit the tab strip so the active tab stays in view.
    const int P = slots_.positionOf(workspace().ActiveDocIndex);
    TabStrip::afterResize(strip_, TabWidth, slots_.documentCount(), tw(picTabContainer0->width()), P);
    applyStrip();
    // Keep the splitter within its range as the window changes size.
    if (filePanelVisible()) {
        double x = splitterPosition();
        SizeControls(x);
    }
}

void frmEditor::showDocumentArea()
{
    showView(0);
}

void frmEditor::showView(int tab)
{
    if (TabStrip)
        TabStrip->setCurrentIndex(tab);
}

void frmEditor::toggleFilePanel()
{
    if (filePanelVisible()) {
        lastSplitter_ = splitterPosition();
        filePanel_->hide();
        ActivateDocument();
    } else {
        filePanel_->show();
        double x = lastSplitter_ > 0 ? lastSplitter_ : 2000;
        SizeControls(x);
        ActivateDocument();
    }
}

QList<RichTextBox*> frmEditor::allEditors() const
{
    QList<RichTextBox*> out{template_};
    for (auto it = slotMap_.cbegin(); it != slotMap_.cend(); ++it)
        out.append(it->txtEdit);
    return out;
}

// ---------------------------------------------------------------- status bar, menus, timer

QString frmEditor::panelText(int panel) const
{
    return panel >= 1 && panel <= 4 ? panels_[panel]->text() : QString();
}

void frmEditor::setPanelText(int panel, const QString& text)
{
    if (panel >= 1 && panel <= 4)
        panels_[panel]->setText(text);
}

QAction* frmEditor::menuItem(const QString& itemArray, int index) const
{
    auto it = menuItems_.find(itemArray);
    if (it == menuItems_.end())
        return nullptr;
    return it->value(index, nullptr);
}

QAction* frmEditor::mnuEditItem(int index) const
{
    return menuItem(QStringLiteral("mnuEditItem"), index);
}

QAction* frmEditor::toolbarButton(int index) const
{
    return toolbars_ ? toolbars_->button(1, index) : nullptr;
}

void frmEditor::setUndoEnabled(bool enabled)
{
    if (QAction* a = mnuEditItem(0))
        a->setEnabled(enabled);
    if (QAction* a = toolbarButton(17))
        a->setEnabled(enabled);
}

void frmEditor::setCutCopyEnabled(bool enabled)
{
    for (int i : {2, 3})
        if (QAction* a = mnuEditItem(i))
            a->setEnabled(enabled);
    for (int i : {13, 14})
        if (QAction* a = toolbarButton(i))
            a->setEnabled(enabled);
}

void frmEditor::Timer1_Timer()
{
    setPanelText(4, formatClock(QDateTime::currentDateTime(), QLocale()));
    // Not in the foreground: pick up files that changed on disk.
    if (!QApplication::activeWindow())
        filePanel_->filList->refresh();
    if (TabStrip && TabStrip->currentIndex() != 0)
        return;
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    // An empty clipboard has no data at all on some platforms.
    const bool hasText = mime && mime->hasText() && !mime->text().isEmpty();
    if (QAction* a = mnuEditItem(4))
        a->setEnabled(hasText);
    if (QAction* a = toolbarButton(15))
        a->setEnabled(hasText);
}

// ---------------------------------------------------------------- shutdown

void frmEditor::closeEvent(QCloseEvent* event)
{
    if (QueryUnload())
        event->accept();
    else
        event->ignore();
}

bool frmEditor::QueryUnload()
{
    Workspace& ws = workspace();
    ws.ProceedFlag = -1;
    saveConfig(QStringLiteral("txtDrive"), ws.PanelDrive);
    saveConfig(QStringLiteral("txtDir"), ws.PanelFolder);
    // The normal geometry is stored in every state; a minimised window's state is not.
    if (!isMinimized())
        saveConfig(QStringLiteral("frmEditorWinState"), isMaximized() ? QStringLiteral("2") : QStringLiteral("0"));
    const QRect g = normalGeometry().isValid() ? normalGeometry() : geometry();
    const QRect avail = Screen::availablePixels();
    saveConfig(QStringLiteral("frmEditorWidth"), QString::number(tw(g.width())));
    saveConfig(QStringLiteral("frmEditorHeight"), QString::number(tw(g.height())));
    saveConfig(QStringLiteral("frmEditorTop"), QString::number(tw(g.top() - avail.top())));
    saveConfig(QStringLiteral("frmEditorLeft"), QString::number(tw(g.left() - avail.left())));

    if (onCloseDocuments)
        onCloseDocuments(*this);
    if (ws.ProceedFlag == 0)
        return false;

    shuttingDown_ = true;
    ws.ActiveDocIndex = 0;
    Timer1->stop();
    // Close the program's other windows; each stores what it remembers as it closes.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->close();
    return true;
}

}  // namespace quirnel
