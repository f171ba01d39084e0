#pragma once
// A started main window with scripted message boxes and pickers, and settings of its own.

#include "app/frmEditor.h"
#include "support/WindowTestSupport.h"

namespace quirnel {
class RichTextBox;
struct Document;
}

namespace quirnel::test {

class UiFixture : public WindowFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates and loads the main window (without the browser pane unless asked).
    frmEditor& start(const QString& commandLine = QString(), bool withBrowser = false);
    // The active document's editor and record.
    RichTextBox& editor();
    Document& doc();

    frmEditor* w = nullptr;
};

}  // namespace quirnel::test
