#include "app/Startup.h"

#include "app/Commands.h"
#include "app/frmEditor.h"
#include "core/MainOptions.h"
#include "core/Workspace.h"
#include "platform/SettingsStore.h"

#include <QStringList>
#include <unistd.h>

namespace quirnel {

bool browserPaneAvailable()
{
#ifdef QUIRNEL_HAVE_WEBENGINE
    if (geteuid() != 0)
        return true;
    return qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")
        || qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"));
#else
    return false;
#endif
}

QString commandLinePath(const QStringList& arguments)
{
    return arguments.size() > 1 ? arguments.at(1) : QString();
}

frmEditor* StartUp(const QString& commandLine)
{
    installCommands();
    const QString option3 = SettingsStore::GetSetting(settingsApp(), QStringLiteral("Config"), QStringLiteral("Option3(0)"));
    // Without a usable browser pane the window without it is used, silently.
    const bool withBrowser = useBrowserWindow(option3) && browserPaneAvailable();
    auto* w = new frmEditor(withBrowser);
    w->setAttribute(Qt::WA_DeleteOnClose);
    setMainWindow(w);
    w->Form_Load(commandLine);
    return w;
}

}  // namespace quirnel
