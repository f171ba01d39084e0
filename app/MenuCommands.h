#pragma once
// The main window's menu commands, one click handler per menu dispatching on the item index.
// Toolbar buttons and editor keys call the same handlers.

#include <QList>
#include <QString>
#include <functional>

namespace quirnel {

class frmEditor;

void mnuFileItem_Click(frmEditor& w, int index);
void mnuEditItem_Click(frmEditor& w, int index);
void mnuHelpItem_Click(frmEditor& w, int index);

// Runs the handler of a menu's item array ("mnuFileItem", ...); unknown arrays do nothing.
void dispatchMenuItem(frmEditor& w, const QString& itemArray, int index);
// Lets another part of the program handle a menu's items; `live` lists the items it handles.
void registerMenuHandler(const QString& itemArray, std::function<void(frmEditor&, int)> handler,
                         const QList<int>& live);
// The same with liveness asked each time (items whose window registers later).
void registerMenuHandler(const QString& itemArray, std::function<void(frmEditor&, int)> handler,
                         std::function<bool(int)> live);
// Whether a menu item has a command behind it yet; items without one stay disabled.
bool menuItemLive(const QString& itemArray, int index);

// Hooks filled by the windows that own these commands.
struct MenuServices {
    std::function<void(frmEditor&)> showFind;          // Edit 6
    std::function<void(frmEditor&)> showAdvancedFind;  // Edit 7
    std::function<void(frmEditor&, int copies)> print; // File 14, after the printer dialog
};
MenuServices& menuServices();

}  // namespace quirnel
