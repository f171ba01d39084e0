#include "platform/ui/CommonDialog.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace quirnel;

namespace {

// Closes the next modal dialog as soon as it is up; the dialog's owner window is noted.
void closeWhenShown(QWidget** owner)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, owner] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        *owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
        dialog->reject();
    });
    poll->start(10);
}

}  // namespace

// The real pickers and boxes belong to another window than the one the user was in (the shared
// pickers to the main window). Once one closes, the window the user was in is the active one
// again, so the next key goes there, and a box or picker opened next opens over it.
TEST(ModalWindow, AfterARealPickerOrBoxTheKeysGoBackToTheWindowTheUserWasIn)
{
    setPrompter(std::make_unique<QtPrompter>());
    CommonDialog::setBackend(std::make_unique<QtDialogBackend>());
    QWidget owner;
    owner.setWindowTitle("owner");
    owner.show();
    QWidget user(&owner, Qt::Window);
    user.setWindowTitle("user");
    auto* field = new QLineEdit(&user);
    user.show();
    CommonDialog shared(&owner);
    struct Case {
        const char* what;
        std::function<void()> show;
    };
    const std::vector<Case> cases = {
        {"a message box", [&] { MsgBox("Done.", vbInformation, QString(), &owner); }},
        {"a question", [&] { MsgBoxOver(owner, "Replace it?", vbYesNo | vbDefaultButton2); }},
        {"the file picker", [&] { shared.ShowOpen(FileSelection::One); }},
        {"the save picker", [&] { shared.ShowSave(); }},
        {"the colour picker", [&] { shared.ShowColor(); }},
        {"the font picker", [&] { shared.ShowFont(); }},
        {"the folder picker", [&] { CommonDialog::pickFolder(&owner, "Folder"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        field->clear();
        user.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &user; }, 2000));
        QWidget* boxOwner = nullptr;
        closeWhenShown(&boxOwner);
        c.show();
        EXPECT_EQ(boxOwner, &owner);
        EXPECT_EQ(QApplication::activeWindow(), &user);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &user, Qt::Key_Q);
        EXPECT_EQ(field->text(), "q");
    }
    CommonDialog::setBackend(std::make_unique<QtDialogBackend>());
}
