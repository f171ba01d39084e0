#pragma once
// The document editors' keyboard and mouse handling: the changed mark, the line panel, the undo
// store's growth, recolouring on a line change or a click, Tab, the program's own Ctrl keys and
// the Edit menu as the right-click menu.

class QKeyEvent;

namespace quirnel {

class frmEditor;
class RichTextBox;

void connectEditorEvents(frmEditor& window, RichTextBox& editor);

// Whether a key changes the text (so the document needs recolouring later).
bool keyEditsText(const QKeyEvent& event);

}  // namespace quirnel
