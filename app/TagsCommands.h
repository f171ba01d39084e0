#pragma once
// The Tags menu and its date and time submenu.

namespace quirnel {

class frmEditor;

// Inserts the markup of a Tags item (TagsItem) around the selection.
void insertTagsItem(frmEditor& w, int item);
// Inserts the present date in the format of a date item (TagsDatetimeItem).
void insertDateItem(frmEditor& w, int item);
// Sets the date submenu's captions to the present moment; run when the submenu opens.
void refreshDateCaptions(frmEditor& w);

}  // namespace quirnel
