#pragma once
// The Options menu's tag settings: element and attribute case, and converting whole documents.

namespace quirnel {

class frmEditor;

// Runs a tag-settings item (OptionsTagItem): a case choice closes the windows that list names in
// the old case and, for elements, refills the selector list; a conversion rewrites the active
// document. The options are stored either way.
void applyTagSetting(frmEditor& w, int item);

}  // namespace quirnel
