#pragma once
// A started main window with scripted message boxes and pickers, and settings of its own.

#include "app/frmEditor.h"
#include "core/MenuTables.h"
#include "support/WindowTestSupport.h"

#include <QPointer>
#include <functional>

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

    // Makes a window the active one, as a click on it does; whether it became active.
    static bool activate(QWidget* window);
    // From now on, while a picker or message box is up, the main window comes forward, as the
    // window system may make it (it owns the shared pickers); each one notes in openedOver the
    // window that was active as it opened, and mainCameForward is set.
    void mainWindowForwardDuringBoxes();
    // Makes the main window the active one and gives its editor the focus, so that keys reach
    // the editor and the window's shortcuts, as they do for a user typing into a document. The
    // widget that has the focus then.
    QWidget* focusEditor();
    // Opening a window the user's way, for tables of windows: a menu item through its action, a
    // toolbar button (page and key) through its button.
    std::function<void()> menu(MenuKey item);
    std::function<void()> toolbarButton(int toolbar, const char* key);
    // Types a letter as the user does: into the active window's focused widget (the window itself
    // when none has the focus). The widget it went to.
    static QWidget* typeLetter();

    frmEditor* w = nullptr;
    QList<QPointer<QWidget>> openedOver;
    bool mainCameForward = false;
};

}  // namespace quirnel::test
