/*
 * Holds the main window's lifetime, its state display and its shutdown. Other code finds the
 * window through a global pointer and reaches menu actions, toolbar buttons and status panels
 * through lookups that accept unknown items. A periodic tick keeps the clock, the file list and
 * the Paste items current. Closing runs through QueryUnload, which stores the settings, lets the
 * documents close and only then shuts the other windows.
 */
#include "app/frmEditor.h"
#include "app/frmEditorParts.h"

#include "app/DocumentCommands.h"
#include "app/EditorEvents.h"
#include "app/BrowserPreview.h"
#include "app/FilePanel.h"
#include "app/MenuCommands.h"
#include "app/FilePanelLists.h"
#include "app/TabPicture.h"
#include "app/Toolbars.h"
#include "core/MenuTables.h"
#include "core/ToolbarTables.h"
#include "core/RtfColor.h"
#include "core/ui/Editing.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "platform/ui/ModalWindow.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screen.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>

namespace quirnel {

using namespace mainwindow;

namespace {
// Not an owner: the window's destructor resets it, so MainWindow can return nullptr.
frmEditor* g_main = nullptr;
}  // namespace


frmEditor* MainWindow() { return g_main; }
void setMainWindow(frmEditor* window) { g_main = window; }

// The quirnel:: prefix is needed here and in the next two functions, since the bare name would
// find the member itself and recurse without end.
int frmEditor::Red(qint64 colour) { return quirnel::Red(colour); }
int frmEditor::Green(qint64 colour) { return quirnel::Green(colour); }
int frmEditor::Blue(qint64 colour) { return quirnel::Blue(colour); }

frmEditor::frmEditor(bool withBrowser, QWidget* parent)
    : QMainWindow(parent)
    , withBrowser_(withBrowser)
    , dialog_(std::make_unique<CommonDialog>(this))
{
    setObjectName(withBrowser ? QStringLiteral("frmEditor") : QStringLiteral("frmEditor_nb"));
    keepModalWindowsUp();
    // Must come before buildWindow, which has the preview build its pane when there is a browser
    // view.
    preview_ = new BrowserPreview(*this);
    buildWindow();
}

frmEditor::~frmEditor()
{
    // Both global pointers are cleared only if they still refer to this window, so another window
    // registered since then is left in place.
    if (documentHost() == this)
        setDocumentHost(nullptr);
    if (g_main == this)
        g_main = nullptr;
}

// ---------------------------------------------------------------- status bar, menus, timer

QString frmEditor::panelText(int panel) const
{
    // Panels count from 1; entry 0 of the array stays null and is never used.
    return panel >= 1 && panel <= 4 ? panels_[panel]->text() : QString();
}

void frmEditor::setPanelText(int panel, const QString& text)
{
    if (panel >= 1 && panel <= 4)
        panels_[panel]->setText(text);
}

QAction* frmEditor::menuItem(const QString& itemArray, int index) const
{
    // Looks up the item array first and the index second, and gives nullptr when either is
    // unknown, so callers test the result.
    auto it = menuItems_.find(itemArray);
    if (it == menuItems_.end())
        return nullptr;
    return it->value(index, nullptr);
}

QAction* frmEditor::toolbarButton(int position) const
{
    return toolbars_ ? toolbars_->button(1, position) : nullptr;
}

void frmEditor::setUndoEnabled(bool enabled)
{
    // The menu item and the toolbar button are set together so that they always agree; either may
    // be absent.
    if (QAction* a = menuItem(EditItem::Undo))
        a->setEnabled(enabled);
    if (QAction* a = toolbarButton(MainToolbarButton::Undo))
        a->setEnabled(enabled);
}

void frmEditor::setCutCopyEnabled(bool enabled)
{
    for (EditItem::Item i : {EditItem::Cut, EditItem::Copy})
        if (QAction* a = menuItem(i))
            a->setEnabled(enabled);
    for (int i : {MainToolbarButton::Cut, MainToolbarButton::Copy})
        if (QAction* a = toolbarButton(i))
            a->setEnabled(enabled);
}

void frmEditor::Timer1_Timer()
{
    setPanelText(4, formatClock(Clock::now(), QLocale()));
    // Not in the foreground: pick up files that changed on disk.
    if (!QApplication::activeWindow())
        filePanel_->filList->refresh();
    // In the browse view the Paste items are left as they are. The window without a browser pane
    // has no TabStrip and always goes on.
    if (TabStrip && TabStrip->currentIndex() != 0)
        return;
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    // An empty clipboard has no data at all on some platforms.
    const bool hasText = mime && mime->hasText() && !mime->text().isEmpty();
    if (QAction* a = menuItem(EditItem::Paste))
        a->setEnabled(hasText);
    if (QAction* a = toolbarButton(MainToolbarButton::Paste))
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
    // Reset before the documents are asked, because a 0 found afterwards means that closing was
    // called off. The settings below are stored either way.
    ws.handovers.ProceedFlag = -1;
    saveConfig(QStringLiteral("txtDrive"), ws.preferences.PanelDrive);
    saveConfig(QStringLiteral("txtDir"), ws.preferences.PanelFolder);
    // The normal geometry is stored in every state; a minimised window's state is not.
    if (!isMinimized())
        saveConfig(QStringLiteral("frmEditorWinState"), isMaximized() ? QStringLiteral("2") : QStringLiteral("0"));
    const QRect g = normalGeometry().isValid() ? normalGeometry() : geometry();
    const QRect avail = Screen::availablePixels();
    saveConfig(QStringLiteral("frmEditorWidth"), QString::number(tw(g.width())));
    saveConfig(QStringLiteral("frmEditorHeight"), QString::number(tw(g.height())));
    // Top and left are measured from the available area, not the screen. A window at 30 with the
    // area starting at 25 is stored as 5 pixels, or 75 twips at 15 to the pixel.
    saveConfig(QStringLiteral("frmEditorTop"), QString::number(tw(g.top() - avail.top())));
    saveConfig(QStringLiteral("frmEditorLeft"), QString::number(tw(g.left() - avail.left())));

    CloseAllOrActiveDocument(*this);
    if (ws.handovers.ProceedFlag == 0)
        return false;

    // From here on the close goes through. The timer is stopped before the other windows go, so no
    // tick runs once shutdown is complete.
    shuttingDown_ = true;
    ws.documents.ActiveDocIndex = 0;
    Timer1->stop();
    // Close the program's other windows; each stores what it remembers as it closes.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->close();
    return true;
}

}  // namespace quirnel
