#pragma once
// The Script Editor as a tool window.

namespace quirnel {

// Registers the windows of this folder with the tool-window registry.
void registerScriptWindows();

}  // namespace quirnel
