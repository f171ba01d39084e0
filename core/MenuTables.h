#pragma once
// The main window's menus as data: every item of every menu array with its index, caption,
// shortcut and the state it has before the window's load sets the stored options. The window
// builds its menu bar from these tables and dispatches clicks by (item array, index).
// Widget-free.

#include <QList>
#include <QString>

namespace quirnel {

struct MenuItemSpec {
    int index = 0;
    QString caption;          // with its "&" accelerator; "-" for a separator
    QString shortcut;         // a real accelerator in portable form ("Ctrl+N", "F6", "Shift+F1"), or empty
    bool visible = true;
    bool enabled = true;
    bool checked = false;
    bool separator = false;
    QString submenu;          // item array of the submenu this item opens, or empty
    // Shortcut text the window's load appends to the caption after a TAB; the key itself is
    // handled by the editor, so it is not bound to the item.
    QString shownShortcut;
    bool browserWindowOnly = false;  // present only in the window with the browser pane
};

struct MenuSpec {
    QString name;       // "mnuFile"
    QString caption;    // "&File"
    QString itemArray;  // "mnuFileItem"
    QList<MenuItemSpec> items;  // ascending by index; indexes never used by the window are absent
};

// The top-level menus in menu-bar order.
const QList<MenuSpec>& mainMenus();
// The submenus opened by items of the top-level menus.
const QList<MenuSpec>& subMenus();
// The menu or submenu with this item array name, or nullptr.
const MenuSpec* findMenu(const QString& itemArray);
// The item with this index in that item array, or nullptr.
const MenuItemSpec* findMenuItem(const QString& itemArray, int index);

}  // namespace quirnel
