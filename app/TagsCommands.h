#pragma once
// The Tags menu and its date and time submenu.

namespace quirnel {

class frmEditor;

void mnuTagsItem_Click(frmEditor& w, int index);
void mnuTagsDatetimeItem_Click(frmEditor& w, int index);
void installTagsCommands();

}  // namespace quirnel
