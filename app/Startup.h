#pragma once
// Start-up: chooses the main window from the stored option, loads and shows it, falling back to
// the window without the browser pane when the pane cannot be had.

#include "core/TextFile.h"

#include <QString>
#include <optional>

namespace quirnel {

class frmEditor;

// Whether the embedded browser can run in this process (module built in; Chromium refuses to
// run as root unless its sandbox was switched off by the user's environment).
bool browserPaneAvailable();

// The module holding the embedded browser: next to the program, else where the build put it;
// empty when neither is there.
QString webViewModulePath();

// The first command-line argument, or empty.
QString commandLinePath(const QStringList& arguments);

// The absolute path of the file a command line names (surrounding quotes dropped), or empty.
QString commandLineFilePath(const QString& commandLine);

// Starts reading and decoding the file the command line names on a thread of its own, so the
// text is ready by the time the window that shows it is built. Call once, before StartUp.
void preloadCommandLineFile(const QString& commandLine);
// The decoded text of the file at absolutePath when it was preloaded and read without a fault
// (waiting for the read if need be); it is handed out once. Otherwise nullopt: the caller reads
// the file itself and reports what went wrong.
std::optional<DecodedText> takePreloadedFile(const QString& absolutePath);

frmEditor* StartUp(const QString& commandLine);

// The program's start: shows the splash, starts the main window behind it (StartUp) and brings
// the splash to the front again while it is still up.
frmEditor* StartWithSplash(const QString& commandLine);

}  // namespace quirnel
