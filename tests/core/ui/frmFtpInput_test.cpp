/*
 * Drives the folder-name dialog and the folder picker's handover inside a window fixture. The
 * dialog call returns only once the dialog closes, so each dialog test passes its typing and
 * clicks as a function that a zero-delay timer runs meanwhile, then checks the returned name. The
 * picker test needs no timer, since its answer is queued before the call.
 */
#include "support/WindowTestSupport.h"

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
    // Shows the dialog and lets `act` work on it while it is open; returns the name it gave.
    QString run(const std::function<void(frmFtpInput&)>& act)
    {
        // Armed before the dialog opens, because nothing after showNewFolderDialog runs until the
        // dialog has closed.
        QTimer::singleShot(0, [act] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* dlg = qobject_cast<frmFtpInput*>(top); dlg && dlg->isVisible()) {
                    act(*dlg);
                    // A dialog that `act` left open has to be closed here, or the call below would
                    // wait forever.
                    if (dlg->isVisible())
                        dlg->reject();
                    // The widget list was copied before `act` ran, so its later pointers may be
                    // stale.
                    return;
                }
        });
        return showNewFolderDialog(nullptr);
    }
};
}  // namespace

TEST_F(FtpInputTest, OkCancelAndEnter)
{
    EXPECT_EQ(run([](frmFtpInput& d) {
                  d.txtDirectory->setText("images");
                  d.cmdOK->click();
              }),
              "images");
    EXPECT_EQ(run([](frmFtpInput& d) {
                  d.txtDirectory->setText("other");
                  d.cmdCancel->click();
              }),
              "");  // Cancel gives no name
    EXPECT_EQ(run([](frmFtpInput& d) {
                  d.txtDirectory->setText("css");
                  QTest::keyClick(d.txtDirectory, Qt::Key_Return);
              }),
              "css");
}

TEST_F(FtpInputTest, UnusableNamesAreRefused)
{
    for (const QString& bad : {QString(""), QString(".."), QString("a/b")}) {
        EXPECT_EQ(run([&](frmFtpInput& d) {
                      d.txtDirectory->setText(bad);
                      d.cmdOK->click();
                      // Still open means OK refused the name; the "" below then comes from the
                      // helper's reject.
                      EXPECT_TRUE(d.isVisible());
                  }),
                  "");
    }
    EXPECT_EQ(prompts->shown.size(), 3);
}

TEST_F(FtpInputTest, PickFolderHandsTheFolderOver)
{
    dialogs->answers.append(PickerAnswer{true, {"/tmp/pages"}});
    FolderPickerHandover h;
    PickFolder(h);
    EXPECT_NE(h.FolderPicked, 0);
    // The path sits in a fixed 512-character buffer and ends at the first null character.
    EXPECT_EQ(h.PickedFolderBuffer.size(), 512);
    EXPECT_EQ(h.PickedFolderBuffer.left(h.PickedFolderBuffer.indexOf(QChar(0))), "/tmp/pages");
    ASSERT_EQ(dialogs->requests.size(), 1);
    EXPECT_EQ(dialogs->requests[0].title, "Select directory of files to be added");
    PickFolder(h);  // cancelled
    EXPECT_EQ(h.FolderPicked, 0);
}
