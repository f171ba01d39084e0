// The FTP window's close on the main window: it makes the active document active again, as a click
// on its tab does, so the next key goes to the page, wherever the keys were in the
// main window before the FTP window opened.

#include "support/OpenWindowSupport.h"
#include "support/UiTestSupport.h"

#include "app/FilePanel.h"
#include "app/FilePanelLists.h"
#include "core/MenuTables.h"
#include "core/Workspace.h"
#include "ftp/ui/frmFtpMain.h"
#include "ftp/ui/frmFtpSetup.h"
#include "platform/ui/RichTextBox.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace quirnel;
using namespace quirnel::test;

namespace {

class KeysAfterFtpWindowOnMainWindowTest : public UiFixture {
protected:
    void TearDown() override
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != w && qobject_cast<frmFtpMain*>(top))
                delete top;
        UiFixture::TearDown();
    }
};

}  // namespace

// The file list holds the keys (a click on a name hands them to the page, a click on the list's
// empty part below the names leaves them in the list), Ctrl+F11, Esc in the Setup that opens by
// itself (no host is stored), then Close in the FTP window: the next key goes to the page.
TEST_F(KeysAfterFtpWindowOnMainWindowTest, AfterItsCloseTheNextKeyGoesToThePage)
{
    writeFile("page.htm", "<P>page</P>");
    writeFile("other.htm", "<P>other</P>");
    setConfig("txtDrive", "/");
    setConfig("txtDir", dir.path());
    start();
    w->show();
    ASSERT_TRUE(activate(w));
    const int active = workspace().documents.ActiveDocIndex;

    QListWidget* files = w->filePanel()->filList;
    QListWidgetItem* item = files->findItems("page.htm", Qt::MatchExactly).value(0);
    ASSERT_TRUE(item);
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(item).center());
    ASSERT_EQ(QApplication::focusWidget(), &editor());
    const QPoint belowTheNames(5, files->viewport()->height() - 5);
    ASSERT_FALSE(files->itemAt(belowTheNames));
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, belowTheNames);
    ASSERT_EQ(QApplication::focusWidget(), files);

    // The Setup is modal and opens once the FTP window shows: Esc, once it has the keys, closes it.
    bool escaped = false;
    int ticks = 0;
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [&escaped, &ticks, poll] {
        auto* setup = shownWindow<frmFtpSetup>();
        if (!setup || (QApplication::activeWindow() != setup && ++ticks < 200))
            return;
        poll->stop();
        poll->deleteLater();
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == setup ? focus : static_cast<QWidget*>(setup), Qt::Key_Escape);
        escaped = true;
    });
    poll->start(10);
    QTest::keyClick(files, Qt::Key_F11, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return escaped && !shownWindow<frmFtpSetup>(); }, 5000));
    QPointer<frmFtpMain> ftp = shownWindow<frmFtpMain>();
    ASSERT_TRUE(ftp);
    ASSERT_TRUE(activate(ftp));

    QTest::mouseClick(ftp->cmdClose, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ftp; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w; }, 2000));
    EXPECT_EQ(workspace().documents.ActiveDocIndex, active);
    EXPECT_EQ(QApplication::focusWidget(), &editor());
    QWidget* typedInto = typeLetter();
    EXPECT_EQ(typedInto, &editor());
    EXPECT_EQ(editor().Text(), "q");
}
