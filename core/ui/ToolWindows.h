#pragma once
// The tool windows by name ("frmTable", "frmAnchor", ...): each subsystem registers how to open
// its windows, and the menus and toolbar pages open them by name. A menu item or button whose
// window is not registered stays disabled.

#include <QString>
#include <Qt>
#include <functional>

class QDialog;
class QIcon;

namespace quirnel {

class ToolHost;

// What an opener is told besides its host.
struct ToolOpenRequest {
    bool modal = true;
    QString file;           // a file handed over (a picture named on the command line)
    QString styleRuleKind;  // "class" or "id" for the rule editor
};

using ToolWindowOpener = std::function<void(ToolHost&, const ToolOpenRequest&)>;

void registerToolWindow(const QString& name, ToolWindowOpener open);
bool toolWindowRegistered(const QString& name);
// Opens a registered window; false when none is registered under the name.
bool openToolWindow(const QString& name, ToolHost& host, const ToolOpenRequest& request = {});

// The frame of the tool windows: a title bar with only a close button.
inline constexpr Qt::WindowFlags kToolWindowFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
// The same frame with a fixed border.
inline constexpr Qt::WindowFlags kFixedToolWindowFlags = kToolWindowFlags | Qt::MSWindowsFixedSizeDialogHint;

// Shows a tool window, modal to the application unless asked otherwise, raised and active; returns
// at once. The window deletes itself when it closes and hands its result to the host itself.
void showToolWindow(QDialog& window, bool modal = true);

// Asks for a picture (JPEG, GIF or PNG), starting in the file panel's folder; the chosen file,
// empty when none was chosen.
QString pickPicture(ToolHost& host);

// The picture of the buttons that open the colour picker, the same in every tool window.
QIcon colourPickerPicture();

}  // namespace quirnel
