#pragma once
// The Tools menu: it opens the generating windows and carries the start page, the colour picker
// and the spell check.

namespace quirnel {

class frmEditor;

void mnuToolsItem_Click(frmEditor& w, int index);
void installToolsCommands();

}  // namespace quirnel
