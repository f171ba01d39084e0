#pragma once
// Showing every open document again after the colour mode, font or colours changed.

namespace quirnel {

class frmEditor;

// Every document coloured again from its own text in the current mode, font and colours, each
// keeping its changed mark, caret and first visible line; no undo step (the text is the same).
// The document active before is active again afterwards.
void RerenderAllDocuments(frmEditor& w);

}  // namespace quirnel
