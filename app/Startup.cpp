#include "app/Startup.h"

#include "app/Commands.h"
#include "app/frmEditor.h"
#include "app/frmSplash.h"
#include "core/FilePanelRules.h"
#include "core/MainOptions.h"
#include "core/Workspace.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStringList>
#include <future>
#include <unistd.h>

namespace quirnel {

QString webViewModulePath()
{
#ifdef QUIRNEL_HAVE_WEBENGINE
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/" QUIRNEL_WEBVIEW_MODULE_NAME);
    for (const QString& path : {beside, QStringLiteral(QUIRNEL_WEBVIEW_MODULE)})
        if (QFileInfo(path).isFile())
            return path;
#endif
    return QString();
}

bool browserPaneAvailable()
{
#ifdef QUIRNEL_HAVE_WEBENGINE
    if (webViewModulePath().isEmpty())
        return false;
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

QString commandLineFilePath(const QString& commandLine)
{
    QString path = commandLine;
    if (path.isEmpty())
        return QString();
    if (path.size() >= 2 && path.startsWith(u'"') && path.endsWith(u'"'))
        path = path.mid(1, path.size() - 2);
    // A relative name is in the folder the program was started from.
    return QDir::cleanPath(pathFrom(QDir::currentPath(), path));
}

namespace {

struct Preload {
    QString path;
    std::future<std::optional<DecodedText>> text;
};

Preload& preload()
{
    static Preload p;
    return p;
}

}  // namespace

void preloadCommandLineFile(const QString& commandLine)
{
    const QString path = commandLineFilePath(commandLine);
    // Only a document is read ahead; a picture goes to the image dialog, which reads it itself.
    if (path.isEmpty() || panelFileKind(path) != PanelFileKind::Document)
        return;
    preload().path = path;
    preload().text = std::async(std::launch::async, [path]() -> std::optional<DecodedText> {
        const LoadResult r = loadTextFile(path);
        if (!r.ok())
            return std::nullopt;
        return decodeText(r.bytes);
    });
}

std::optional<DecodedText> takePreloadedFile(const QString& absolutePath)
{
    Preload& p = preload();
    if (!p.text.valid() || p.path != absolutePath)
        return std::nullopt;
    p.path.clear();
    return p.text.get();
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
    // A preload the window did not take (a folder the panel cannot show, say) is dropped.
    if (preload().text.valid())
        preload().text.get();
    preload().path.clear();
    return w;
}

frmEditor* StartWithSplash(const QString& commandLine)
{
    // The splash deletes itself after its time, which may pass while start-up waits for the
    // user (a message box about the file on the command line): it is only used while it lives.
    const QPointer<frmSplash> splash = new frmSplash;
    splash->show();
    splash->raise();
    QApplication::processEvents();
    frmEditor* w = StartUp(commandLine);
    if (splash)
        splash->raise();
    return w;
}

}  // namespace quirnel
