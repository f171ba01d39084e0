#pragma once
// The style sheet editors as tool windows.

namespace quirnel {

// Registers the windows of this folder with the tool-window registry.
void registerStyleWindows();

}  // namespace quirnel
