#pragma once
// The Tools menu: it opens the generating windows and carries the start page, the colour picker
// and the spell check.

#include <QList>
#include <QString>

namespace quirnel {

class frmEditor;

// The Tools menu's items (mnuToolsItem indexes).
namespace ToolsItem {
enum : int {
    TagEditor = 0, QuickStart = 2, QuickLink = 3, QuickImage = 4, QuickFont = 5, TableEditor = 7,
    FrameEditor = 8, FormEditor = 9, StyleEditor = 10, ScriptEditor = 11, ListEditor = 12,
    CommentEditor = 13, EmailEditor = 14, ColorEditor = 15, MetaEditor = 16, Ftp = 18, SpellChecker = 19,
};
}

struct ToolsMenuWindow {
    int index;
    QString window;
    bool modal;
};
// The Tools items that open a tool window, with the window's registered name.
const QList<ToolsMenuWindow>& toolsMenuWindows();

void mnuToolsItem_Click(frmEditor& w, int index);
void installToolsCommands();

}  // namespace quirnel
