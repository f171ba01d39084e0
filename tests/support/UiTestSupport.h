#pragma once
// A started main window with scripted message boxes and pickers, and settings of its own.

#include "app/frmEditor.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/MessageBox.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quirnel {
class RichTextBox;
struct Document;
}

namespace quirnel::test {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Stores a "Config" value before the window starts.
    void setConfig(const QString& key, const QString& value);
    QString config(const QString& key) const;
    // Creates and loads the main window (without the browser pane unless asked).
    frmEditor& start(const QString& commandLine = QString(), bool withBrowser = false);
    // Writes a file in the fixture's folder and returns its path.
    QString writeFile(const QString& name, const QByteArray& bytes);
    // Runs pending events.
    static void pump();
    // The active document's editor and record.
    RichTextBox& editor();
    Document& doc();

    ScriptedPrompter* prompts = nullptr;
    ScriptedDialogBackend* dialogs = nullptr;
    frmEditor* w = nullptr;
    QTemporaryDir dir;
};

}  // namespace quirnel::test
