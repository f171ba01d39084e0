#pragma once
// The Tags menu and its date and time submenu.

namespace quirnel {

class frmEditor;

void mnuTagsItem_Click(frmEditor& w, int index);
void mnuTagsDatetimeItem_Click(frmEditor& w, int index);
// Sets the date submenu's captions to the present moment; run when the submenu opens.
void refreshDateCaptions(frmEditor& w);
void installTagsCommands();

}  // namespace quirnel
