#pragma once
// The FTP window as a tool window.

namespace quirnel {

// Registers the windows of this folder with the tool-window registry.
void registerFtpWindows();

}  // namespace quirnel
