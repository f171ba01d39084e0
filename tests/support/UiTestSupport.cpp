/*
 * Runs a real main window for a test and drives it as a user would. start() creates the window in
 * w, which the other helpers use, so it comes first; TearDown() marks its documents unchanged,
 * closes and deletes it before the base fixture is torn down.
 */
#include "support/UiTestSupport.h"

#include "app/Commands.h"
#include "app/Toolbars.h"
#include "core/ToolbarTables.h"
#include "core/Workspace.h"
#include "platform/ui/RichTextBox.h"

#include <QApplication>
#include <QTest>

namespace quirnel::test {

void UiFixture::SetUp()
{
    WindowFixture::SetUp();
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
    WindowFixture::TearDown();
}

frmEditor& UiFixture::start(const QString& commandLine, bool withBrowser)
{
    w = new frmEditor(withBrowser);
    setMainWindow(w);
    w->Form_Load(commandLine);
    pump();
    return *w;
}

RichTextBox& UiFixture::editor()
{
    return *w->txtEdit(workspace().documents.ActiveDocIndex);
}

Document& UiFixture::doc()
{
    return *w->document(workspace().documents.ActiveDocIndex);
}

bool UiFixture::activate(QWidget* window)
{
    window->activateWindow();
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 2000);
}

void UiFixture::mainWindowForwardDuringBoxes()
{
    // The active window is noted before activate(), which would otherwise make it the main window
    // itself.
    const auto mainForward = [this] {
        openedOver.append(QApplication::activeWindow());
        if (activate(w))
            mainCameForward = true;
    };
    dialogs->during = mainForward;
    prompts->during = mainForward;
}

QWidget* UiFixture::focusEditor()
{
    // Activation comes first, since focus set in an inactive window takes effect only once that
    // window is active.
    EXPECT_TRUE(activate(w)) << "the main window is active";
    editor().setFocus();
    pump();
    return QApplication::focusWidget();
}

QWidget* UiFixture::typeLetter()
{
    // Chosen before the key is sent, as the key may move the focus. With no active window nothing
    // is typed and the result is nullptr.
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (target)
        QTest::keyClick(target, Qt::Key_Q);
    return target;
}

std::function<void()> UiFixture::menu(MenuKey item)
{
    return [this, item] { w->menuItem(item)->trigger(); };
}

std::function<void()> UiFixture::toolbarButton(int toolbar, const char* key)
{
    // The button is looked up when the function runs, so it can be made before start(). Only the
    // pointer `key` is kept, so its text must live until then.
    return [this, toolbar, key] {
        const ToolbarButtonSpec* b = findToolbarButton(toolbar, QString::fromLatin1(key));
        ASSERT_TRUE(b);
        w->toolbars()->button(toolbar, b->position)->trigger();
    };
}

}  // namespace quirnel::test
