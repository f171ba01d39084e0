#pragma once
// The main window's toolbars: the main toolbar Toolbar1 and the ten HTML pages (Toolbar2 to
// Toolbar11) under the page tab strip TabStrip1, built from the toolbar tables. Each toolbar
// dispatches a click by the button's key. Pictures are drawn at run time and bound by key; only
// the page in front holds pictures.

#include "core/ToolbarTables.h"

#include <QHash>
#include <QIcon>
#include <QObject>
#include <QStringList>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QStackedWidget;
class QTabBar;
class QToolBar;
class QWidget;

namespace quirnel {

class frmEditor;

// The key a toolbar button carries (also set on the browser toolbar's buttons).
QString buttonKey(const QAction* button);
void setButtonKey(QAction* button, const QString& key);

// The 16 by 16 picture drawn for a resource name (a null icon for an unknown name); drawn once.
QIcon toolbarPicture(const QString& resource);
// Makes the installed freedesktop icon theme serve the standard pictures (run once at start-up).
void useStandardIconTheme();

// Whether a button has a command behind it yet: its menu item is live or its window registered
// (core/ui/ToolWindows.h); a button without one stays disabled.
bool toolbarButtonLive(const ToolbarButtonSpec& button);

class Toolbars : public QObject {
    Q_OBJECT
public:
    Toolbars(frmEditor& owner, QWidget* parent);

    QToolBar* Toolbar1 = nullptr;
    QTabBar* TabStrip1 = nullptr;
    QStackedWidget* btnTabContainer = nullptr;  // one page per tab
    QComboBox* cboStySelect = nullptr;
    QLabel* lblStySelect = nullptr;

    // Toolbar1 to Toolbar11; nullptr for another number.
    QToolBar* toolbar(int number) const;
    // A button by its position (from 1, separators and placeholders counted), or nullptr.
    QAction* button(int toolbar, int position) const;

    // "InitialLoad", "0" to "9" or "toolBrowse"; any other text does nothing.
    void LoadToolbarImages(const QString& which);
    // Unbinds the pages from the shared image list, then empties it.
    void ReleaseToolbarImages();
    // The page tab chosen: its pictures, the page to the front, the editor focused, the user
    // buttons' tooltips read again.
    void TabStrip1_Click();
    void DisableEditorUi();
    void EnableEditorUi();
    void RefreshUserButtonTips();
    // Each page tab's fixed width in twips.
    void setTabWidths(double twips);

    // The click handler of a toolbar: runs the action of the button with this key.
    void Toolbar_ButtonClick(int toolbar, const QString& key);

    // The keys image list 1, 2 or 3 holds, in the order added.
    QStringList imageListKeys(int list) const;

private:
    struct ImageList {
        QStringList keys;
        QHash<QString, QIcon> pictures;
    };
    void fillImageList(int list, QToolBar* bar, int toolbarNumber);
    void bindImageList(QToolBar* bar, int list);
    void setButtonsLive(int toolbarNumber, bool on, int from, int to);
    void runButton(const ToolbarButtonSpec& b);
    void insertText(const ToolbarButtonSpec& b);
    void colorEditor();
    void browse();

    frmEditor& owner_;
    QList<QToolBar*> toolbars_;  // index 0: Toolbar1
    ImageList lists_[4];         // 1 to 3 used
    int tabWidth_ = 0;           // pixels, as set last
};

// The same steps on the main window, for the windows that call them.
void LoadToolbarImages(frmEditor& w, const QString& which);
void DisableEditorUi(frmEditor& w);
void EnableEditorUi(frmEditor& w);

// Connects the toolbars to the settings dialog.
void installToolbarCommands();

}  // namespace quirnel
