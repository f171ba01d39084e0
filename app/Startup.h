#pragma once
// Start-up: chooses the main window from the stored option, loads and shows it, falling back to
// the window without the browser pane when the pane cannot be had.

#include <QString>

namespace quirnel {

class frmEditor;

// Whether the embedded browser can run in this process (module built in; Chromium refuses to
// run as root unless its sandbox was switched off by the user's environment).
bool browserPaneAvailable();

// The first command-line argument, or empty.
QString commandLinePath(const QStringList& arguments);

frmEditor* StartUp(const QString& commandLine);

}  // namespace quirnel
