#pragma once
// The table, frame and list builders as tool windows.

namespace quirnel {

// Registers the windows of this folder with the tool-window registry.
void registerBuilderWindows();

}  // namespace quirnel
