#pragma once
// The View, Options and Help menus: the file panel, moving between documents, word wrap, colour
// coding, the editor font and the help files.

#include <QString>

namespace quirnel {

class frmEditor;

void mnuViewItem_Click(frmEditor& w, int index);
void mnuOptionsItem_Click(frmEditor& w, int index);
void mnuOptionsColorItem_Click(frmEditor& w, int index);
void mnuOptionsFontItem_Click(frmEditor& w, int index);
void mnuHelpItem_Click_Help(frmEditor& w, int index);

// Opens the help file named by helpFile with the given command (3: contents).
void ShowHelp(frmEditor& w, int command, const QString& topic);
QString& helpFileName();

void installViewOptionsCommands();

}  // namespace quirnel
