#pragma once
// A window test: fresh settings and workspace, message boxes and pickers answered from queues, a
// folder of its own. The main window's fixture builds on it.

#include "core/Workspace.h"
#include "platform/SettingsStore.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/MessageBox.h"
#include "support/FileTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quirnel::test {

// The pickers' scripted backend, with empty queues. One backend serves the whole test program, so
// the fixture and a fake host made before or after it hold the same one, and it is never freed
// under them.
inline ScriptedDialogBackend* freshScriptedDialogs()
{
    auto* scripted = dynamic_cast<ScriptedDialogBackend*>(&CommonDialog::backend());
    if (!scripted) {
        auto d = std::make_unique<ScriptedDialogBackend>();
        scripted = d.get();
        CommonDialog::setBackend(std::move(d));
    }
    scripted->answers.clear();
    scripted->requests.clear();
    scripted->during = nullptr;
    return scripted;
}

// Fresh settings files and workspace; message boxes and pickers answered from the queues returned.
inline void startFresh(ScriptedPrompter*& prompts, ScriptedDialogBackend*& dialogs)
{
    SettingsStore::reset();
    for (const char* app : {"Quirnel 2.x", "Quirnel 2.x\\Groups", "Quirnel 2.x\\Ftp"})
        QFile::remove(SettingsStore::filePath(QString::fromLatin1(app)));
    workspace() = Workspace();
    auto p = std::make_unique<ScriptedPrompter>();
    prompts = p.get();
    setPrompter(std::move(p));
    dialogs = freshScriptedDialogs();
}

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        startFresh(prompts, dialogs);
    }
    void TearDown() override { QApplication::processEvents(); }

    // A "Config" value, stored and read as the windows do.
    static void setConfig(const QString& key, const QString& value)
    {
        SettingsStore::SaveSetting(settingsApp(), QStringLiteral("Config"), key, value);
    }
    static QString config(const QString& key)
    {
        return SettingsStore::GetSetting(settingsApp(), QStringLiteral("Config"), key);
    }
    // Runs pending events.
    static void pump() { QApplication::processEvents(); }
    // Writes a file in the fixture's folder (a full path is kept as it is) and returns its path.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(dir.path()).filePath(name);
        test::writeFile(path, bytes);
        return path;
    }

    ScriptedPrompter* prompts = nullptr;
    ScriptedDialogBackend* dialogs = nullptr;
    QTemporaryDir dir;
};

}  // namespace quirnel::test
