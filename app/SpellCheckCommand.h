#pragma once
// The Tools menu's spell check of the active document.

namespace quirnel {

// Checks the selection, then (if the user wishes) the whole document, with the main window's
// spelling checker WSpell1(). Corrections go into the active editor with an undo snapshot and
// mark the document changed.
void SpellCheckActiveDocument();

}  // namespace quirnel
