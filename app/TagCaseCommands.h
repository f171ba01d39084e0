#pragma once
// The Options menu's tag settings: element and attribute case, and converting whole documents.

#include <functional>

namespace quirnel {

class frmEditor;

void mnuOptionsTagItem_Click(frmEditor& w, int index);

// Run when a case option changes: windows that list names in the old case close, the selector
// list is filled again.
struct TagCaseServices {
    std::function<void()> closeElementWindows;
    std::function<void(frmEditor&)> refillSelectors;
};
TagCaseServices& tagCaseServices();

void installTagCaseCommands();

}  // namespace quirnel
