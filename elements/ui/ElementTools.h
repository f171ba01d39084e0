#pragma once
// The quick dialogs and the page editors as tool windows.

namespace quirnel {

// Registers the windows of this folder with the tool-window registry.
void registerElementTools();

}  // namespace quirnel
