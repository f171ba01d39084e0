#pragma once
// The dispatch table from menu item to command, and the File and Edit menus' commands. The menus,
// the toolbar buttons and the editor keys all run items through the table.

#include "core/MenuTables.h"

#include <QList>
#include <functional>

namespace quirnel {

class frmEditor;

struct MenuCommand {
    MenuKey item;
    std::function<void(frmEditor&)> run;
    // Whether the command can run yet (its tool window registers later); empty: always.
    std::function<bool()> live;
};

// The table, filled by installCommands() (app/Commands.cpp). Items without a row do nothing and
// stay disabled.
QList<MenuCommand>& menuCommands();
// Runs the item's command; an item without one does nothing.
void runMenuItem(frmEditor& w, const MenuKey& item);
// Whether a menu item has a command behind it that can run now.
bool menuItemLive(const MenuKey& item);

// File menu.
void fileNew(frmEditor& w);
void fileOpen(frmEditor& w);
void fileSave(frmEditor& w);
void fileSaveAs(frmEditor& w);
void fileSaveAll(frmEditor& w);
void fileClose(frmEditor& w);
void fileCloseAll(frmEditor& w);
void filePrint(frmEditor& w);  // the printer dialog, then the active document
// Edit menu.
void editCut(frmEditor& w);
void editCopy(frmEditor& w);
void editPaste(frmEditor& w);
void editSelectAll(frmEditor& w);
void editIndent(frmEditor& w);
void editUnindent(frmEditor& w);

}  // namespace quirnel
