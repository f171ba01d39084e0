#include "support/WindowTestSupport.h"

#include "core/Workspace.h"
#include "core/ui/FolderPicker.h"
#include "core/ui/frmFtpInput.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace quirnel;
using namespace quirnel::test;

namespace {
class FtpInputTest : public WindowFixture {
protected:
    // Shows the dialog and lets `act` work on it while it is open.
    void run(const std::function<void(frmFtpInput&)>& act)
    {
        QTimer::singleShot(0, [act] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* dlg = qobject_cast<frmFtpInput*>(top); dlg && dlg->isVisible()) {
                    act(*dlg);
                    if (dlg->isVisible())
                        dlg->reject();
                    return;
                }
        });
        showNewFolderDialog(nullptr);
    }
};
}  // namespace

TEST_F(FtpInputTest, OkCancelAndEnter)
{
    workspace().NewFolderName.clear();
    run([](frmFtpInput& d) {
        d.txtDirectory->setText("images");
        d.cmdOK->click();
    });
    EXPECT_EQ(workspace().NewFolderName, "images");

    run([](frmFtpInput& d) {
        d.txtDirectory->setText("other");
        d.cmdCancel->click();
    });
    EXPECT_EQ(workspace().NewFolderName, "images");  // Cancel leaves it as it was

    run([](frmFtpInput& d) {
        d.txtDirectory->setText("css");
        QTest::keyClick(d.txtDirectory, Qt::Key_Return);
    });
    EXPECT_EQ(workspace().NewFolderName, "css");
}

TEST_F(FtpInputTest, UnusableNamesAreRefused)
{
    workspace().NewFolderName = "kept";
    for (const QString& bad : {QString(""), QString(".."), QString("a/b")}) {
        run([&](frmFtpInput& d) {
            d.txtDirectory->setText(bad);
            d.cmdOK->click();
            EXPECT_TRUE(d.isVisible());
        });
        EXPECT_EQ(workspace().NewFolderName, "kept");
    }
    EXPECT_EQ(prompts->shown.size(), 3);
}

TEST_F(FtpInputTest, PickFolderHandsTheFolderOver)
{
    dialogs->answers.append(PickerAnswer{true, {"/tmp/pages"}});
    PickFolder();
    const FolderPickerHandover& h = workspace().folderPicker;
    EXPECT_NE(h.FolderPicked, 0);
    EXPECT_EQ(h.PickedFolderBuffer.size(), 512);
    EXPECT_EQ(h.PickedFolderBuffer.left(h.PickedFolderBuffer.indexOf(QChar(0))), "/tmp/pages");
    ASSERT_EQ(dialogs->requests.size(), 1);
    EXPECT_EQ(dialogs->requests[0].title, "Select directory of files to be added");
    PickFolder();  // cancelled
    EXPECT_EQ(h.FolderPicked, 0);
}
