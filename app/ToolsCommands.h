#pragma once
// The Tools menu: it opens the generating windows and carries the start page, the colour picker
// and the spell check.

#include "core/MenuTables.h"

#include <QList>
#include <QString>

namespace quirnel {

class frmEditor;

struct ToolsMenuWindow {
    ToolsItem::Item index;
    QString window;
    bool modal;
};
// The Tools items that open a tool window, with the window's registered name.
const QList<ToolsMenuWindow>& toolsMenuWindows();

// The Tools items that are not windows.
void insertStartPage(frmEditor& w);
void insertPickedColour(frmEditor& w);  // the colour dialog, then the value at the caret

}  // namespace quirnel
