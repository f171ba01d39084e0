#pragma once
// The tool windows by name ("frmTable", "frmAnchor", ...): each subsystem registers how to open
// its windows, and the menus and toolbar pages open them by name. A menu item or button whose
// window is not registered stays disabled.

#include <QString>
#include <functional>

class QDialog;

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

// Shows a tool window modal to the application and returns at once; the window deletes itself
// when it closes.
void showModalToolWindow(QDialog& window);

// Asks for a picture (JPEG, GIF or PNG), starting in the file panel's folder; the chosen file,
// empty when none was chosen.
QString pickPicture(ToolHost& host);

}  // namespace quirnel
