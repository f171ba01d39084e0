#pragma once
// A window test without the main window: fresh settings and workspace, message boxes and pickers
// answered from queues, a folder of its own.

#include "core/Workspace.h"
#include "platform/SettingsStore.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quirnel::test {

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
    auto d = std::make_unique<ScriptedDialogBackend>();
    dialogs = d.get();
    CommonDialog::setBackend(std::move(d));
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

    ScriptedPrompter* prompts = nullptr;
    ScriptedDialogBackend* dialogs = nullptr;
    QTemporaryDir dir;
};

}  // namespace quirnel::test
