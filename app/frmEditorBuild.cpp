// The main window: building its widgets and menus, and laying them out.
#include "app/frmEditor.h"
#include "app/frmEditorParts.h"

#include "app/EditorEvents.h"
#include "app/BrowserPreview.h"
#include "app/FilePanel.h"
#include "app/MenuCommands.h"
#include "app/FilePanelLists.h"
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
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace quirnel {

using namespace mainwindow;

// ---------------------------------------------------------------- building the window

void frmEditor::buildWindow()
{
    // Builds from top to bottom: toolbars, splitter with file panel and document area, then the
    // status bar. The menus and the timer follow. Widgets get a parent as they are made, so Qt
    // deletes them with the window.
    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(2, 2, 2, 0);
    outer->setSpacing(2);

    // The main toolbar and the HTML toolbar pages with their tab strip.
    toolbars_ = new Toolbars(*this, central);
    // These are shortcuts to widgets that Toolbars created; the layout below places them.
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
    // The order decides the panes: a splitter takes its children in the order they are created, so
    // the file panel is pane 0 and the document area pane 1. The stretch factors below rely on
    // this, giving extra width to the documents only, and so do splitterPosition and SizeControls.
    buildFilePanel();
    buildDocumentArea();
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    connect(splitter_, &QSplitter::splitterMoved, this, [this](int pos, int) {
        // On release the panes snap into the layout's range, then the active tab shows again.
        double x = tw(pos);
        SizeControls(x);
        ActivateDocument(workspace().documents.ActiveDocIndex);
    });
    outer->addWidget(splitter_, 1);
    setCentralWidget(central);

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    // Indexed by panel number, so the first entry is a filler. A 0 sets no minimum: panel 2 has
    // none and takes the spare width through its stretch of 1 instead.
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
    // Only created and connected at this point; a QTimer does not tick until it is started.
    connect(Timer1, &QTimer::timeout, this, &frmEditor::Timer1_Timer);

    setMinimumSize(px(7600), px(5460));
}

// Turns the menu tables into Qt menus and records every action under its item array and index,
// which is how menuItem finds it later. Clicks all end in runMenuItem with that same pair as the
// key.
void frmEditor::buildMenus()
{
    QMap<QString, QMenu*> submenus;
    // A lambda cannot refer to itself by name, so it receives itself as the last argument in order
    // to descend into submenus.
    auto fill = [&](QMenu* menu, const MenuSpec& spec, auto& self) -> void {
        for (const MenuItemSpec& item : spec.items) {
            QAction* a = nullptr;
            if (!item.submenu.isEmpty()) {
                const MenuSpec* sub = findMenu(item.submenu);
                QMenu* m = menu->addMenu(item.caption);
                // A submenu name without a table gives an empty submenu.
                if (sub)
                    self(m, *sub, self);
                // The submenu's own action stands for the item, so it can be hidden, disabled and
                // looked up like any other.
                a = m->menuAction();
            } else if (item.separator) {
                a = menu->addSeparator();
            } else {
                a = menu->addAction(item.caption);
                if (!item.shortcut.isEmpty()) {
                    a->setShortcut(QKeySequence(item.shortcut));
                    programKeys_.append(QKeySequence(item.shortcut));
                }
                // The key is captured by value, so the handler does not depend on the table entry
                // or the loop variables.
                const MenuKey key{spec.itemArray, item.index};
                connect(a, &QAction::triggered, this, [this, key, a](bool checked) {
                    // A click toggles a checkable item before it is reported; the commands set
                    // the marks themselves from the state the user saw (a cancelled dialog
                    // changes none).
                    if (a->isCheckable())
                        a->setChecked(!checked);
                    runMenuItem(*this, key);
                });
            }
            // Items of the browse view exist only in the window with the browser pane.
            const bool present = !item.browserWindowOnly || withBrowser_;
            // In the window without a browser pane these items are still created and recorded, but
            // hidden and disabled, so a lookup finds them in both variants.
            a->setVisible(item.visible && present);
            a->setEnabled(item.enabled && present);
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

// Stacks the optional Edit and Browse tabs over the view pages. The edit page holds the row of
// document tabs, its scroll bar and the stack of editors, while the browse page is filled by the
// preview.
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
    // A window of fixed height onto fraTab, which carries the tabs and slides beneath it when the
    // strip is scrolled.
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
    // One scroll step is 10 twips. A value of 30 puts fraTab at -300 twips, which is 20 pixels to
    // the left at 15 twips to the pixel. The strip state is updated first so that it matches what
    // is shown.
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int v) {
        strip_.hscrollValue = v;
        strip_.fraTabLeft = -10.0 * v;
        fraTab->move(px(strip_.fraTabLeft), 0);
    });
    editorStack_ = new QStackedWidget(picTabContainer0);
    cl->addWidget(tabRow_);
    cl->addWidget(HScroll1);
    cl->addWidget(editorStack_, 1);

    // Slot 0 belongs to no document, but allEditors includes it, so font and wrap changes reach it
    // as well.
    template_ = new RichTextBox(editorStack_);
    template_->setObjectName(QStringLiteral("txtEdit0"));
    editorStack_->addWidget(template_);
    viewStack_->addWidget(picTabContainer0);

    if (withBrowser_) {
        picTabContainer1 = new QWidget(viewStack_);
        preview_->buildPane(picTabContainer1);
        viewStack_->addWidget(picTabContainer1);
        // Page numbers equal tab numbers, which is why the edit page must be added first.
        // Connecting this late matters too: adding the first tab already emits currentChanged,
        // before the pages exist.
        connect(TabStrip, &QTabBar::currentChanged, this, [this](int tab) {
            viewStack_->setCurrentIndex(tab);
            preview_->TabStrip_Click(tab);
        });
    }
}

// ---------------------------------------------------------------- layout

bool frmEditor::filePanelVisible() const
{
    // Asks whether the panel would show along with the window, so the answer is right even while
    // the window itself is hidden.
    return filePanel_ && filePanel_->isVisibleTo(const_cast<frmEditor*>(this));
}

double frmEditor::splitterPosition() const
{
    const QList<int> sizes = splitter_->sizes();
    return sizes.isEmpty() ? 0 : tw(sizes.first());
}

// Limits x to between 2000 twips and half the window's width, then gives the document area the
// rest. In a window 15000 wide, 1500 becomes 2000 and 9000 becomes 7500. The window's minimum
// width of 7600 keeps the upper limit, 3800 at least, above the lower one.
void frmEditor::SizeControls(double& x)
{
    const double W = tw(width());
    if (x < 2000)
        x = 2000;
    if (x > W / 2)
        x = W / 2;
    const int left = px(x);
    const int total = std::max(0, splitter_->width() - splitter_->handleWidth());
    // Keeps this change from coming back through the splitterMoved handler, which calls
    // SizeControls itself.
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
        // Leaving the maximised state and setting the geometry can bring further resize events
        // into this function; the test above no longer holds for them, as the window is then a
        // normal one.
        showNormal();
        setGeometry(avail.left(), avail.top(), avail.width(), std::max(0, avail.height() - px(400)));
    }
    fitPageTabs();
    // Keep the splitter within its range as the window changes size.
    if (filePanelVisible()) {
        // SizeControls writes the limited value back, so it needs a variable even though the
        // result is not used here.
        double x = splitterPosition();
        SizeControls(x);
    }
}

// In a window 15000 twips wide each tab gets 15000 / 10 - 23 = 1477.
void frmEditor::fitPageTabs()
{
    // The ten page tabs share the window's width.
    if (toolbars_)
        toolbars_->setTabWidths(std::round(tw(width()) / 10 - 23));
}

void frmEditor::refitTabStrip()
{
    // Without documents there is no active tab to keep in view.
    if (slots_.documentCount() == 0)
        return;
    // Re-fit the tab strip so the active tab stays in view.
    const int P = slots_.positionOf(workspace().documents.ActiveDocIndex);
    // Before :: the compiler looks only for types and namespaces, so this TabStrip is not the
    // QTabBar member of the same name. The call works on the strip_ state alone, and applyStrip
    // then carries it over to the widgets.
    TabStrip::afterResize(strip_, TabWidth, slots_.documentCount(), stripAreaWidth(), P);
    applyStrip();
}

double frmEditor::stripAreaWidth() const
{
    // The strip's rules take the visible width as the area's width less 54 twips: measured from
    // the tab row itself, a tab scrolled to the right edge ends exactly there.
    return tw(tabRow_->width()) + 54;
}

void frmEditor::showDocumentArea()
{
    showView(0);
}

void frmEditor::showView(int tab)
{
    // Changing the tab raises currentChanged, whose handler switches the page and tells the
    // preview. Asking for the tab already shown does nothing, and neither does a call in the
    // window without a browser pane.
    if (TabStrip)
        TabStrip->setCurrentIndex(tab);
}

void frmEditor::toggleFilePanel()
{
    if (filePanelVisible()) {
        // Read before hiding, while the splitter still has the panel's width.
        lastSplitter_ = splitterPosition();
        filePanel_->hide();
        ActivateDocument(workspace().documents.ActiveDocIndex);
    } else {
        filePanel_->show();
        // With no remembered position, the panel opens at 2000 twips, the smallest width
        // SizeControls allows.
        double x = lastSplitter_ > 0 ? lastSplitter_ : 2000;
        SizeControls(x);
        ActivateDocument(workspace().documents.ActiveDocIndex);
    }
}

QList<RichTextBox*> frmEditor::allEditors() const
{
    // The template comes first, followed by the documents in ascending slot index, the order in
    // which QMap keeps its keys.
    QList<RichTextBox*> out{template_};
    for (auto it = slotMap_.cbegin(); it != slotMap_.cend(); ++it)
        out.append(it->txtEdit);
    return out;
}

}  // namespace quirnel
