#include "support/UiTestSupport.h"
#include "support/WindowTestSupport.h"

#include "app/Commands.h"
#include "core/Workspace.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QFile>

namespace quirnel::test {

void UiFixture::SetUp()
{
    startFresh(prompts, dialogs);
    installCommands();
}

void UiFixture::TearDown()
{
    if (w) {
        // Close without questions: nothing of a test is to be kept.
        for (int i : w->documentIndexes())
            w->setChanged(i, false);
        w->close();
        delete w;
        w = nullptr;
    }
    pump();
}

void UiFixture::setConfig(const QString& key, const QString& value)
{
    SettingsStore::SaveSetting(settingsApp(), QStringLiteral("Config"), key, value);
}

QString UiFixture::config(const QString& key) const
{
    return SettingsStore::GetSetting(settingsApp(), QStringLiteral("Config"), key);
}

frmEditor& UiFixture::start(const QString& commandLine, bool withBrowser)
{
    w = new frmEditor(withBrowser);
    setMainWindow(w);
    w->Form_Load(commandLine);
    pump();
    return *w;
}

QString UiFixture::writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

RichTextBox& UiFixture::editor()
{
    return *w->txtEdit(workspace().documents.ActiveDocIndex);
}

Document& UiFixture::doc()
{
    return *w->document(workspace().documents.ActiveDocIndex);
}

void UiFixture::pump()
{
    QApplication::processEvents();
}

}  // namespace quirnel::test
