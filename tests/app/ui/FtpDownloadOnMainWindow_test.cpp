// The FTP window on the main window: a download over a file that is open in a document, answered
// Yes, shows the downloaded file in that document; the active document stays in front, and one
// Undo brings back what the document held.

#include "support/UiTestSupport.h"

#include "app/DocumentCommands.h"
#include "app/MainToolHost.h"
#include "core/Document.h"
#include "core/Workspace.h"
#include "ftp/FtpTestServer.h"
#include "ftp/HostProfiles.h"
#include "ftp/PasswordStore.h"
#include "ftp/ui/MemoryKeyring.h"
#include "ftp/ui/RemoteList.h"
#include "ftp/ui/frmFtpMain.h"
#include "platform/ui/RichTextBox.h"

#include <QAbstractItemView>
#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace quirnel;
using namespace quirnel::test;

namespace {

class FtpDownloadOnMainWindowTest : public UiFixture {};

}  // namespace

TEST_F(FtpDownloadOnMainWindowTest, TheOpenDocumentShowsTheDownloadAndUndoBringsBackItsText)
{
    FtpTestServer server;
    ASSERT_TRUE(server.ok());
    // The server's copy is Latin-1 with LF line ends; the one on disk here is UTF-8 with CR LF.
    const QByteArray downloaded("<p>caf\xe9</p>\n<p>two</p>\n");
    writeFile(server.path("page.htm"), downloaded);
    start();
    const QString page = writeFile("page.htm", "<p>old</p>\r\n");
    const QString other = writeFile("other.htm", "other");
    ASSERT_TRUE(OpenDocumentFile(*w, page));
    const int pageSlot = workspace().documents.ActiveDocIndex;
    editor().setSelStart(0);
    QTest::keyClicks(&editor(), "edited ");
    const QString held = editor().Text();
    ASSERT_EQ(held, "edited <p>old</p>\r\n");
    ASSERT_TRUE(OpenDocumentFile(*w, other));
    const int otherSlot = workspace().documents.ActiveDocIndex;
    ASSERT_NE(otherSlot, pageSlot);

    FtpHostProfile profile;
    profile.name = "Test server";
    profile.address = "127.0.0.1:" + QString::number(server.port());
    profile.user = "alice";
    profile.localDir = dir.path();
    ASSERT_TRUE(writeHostProfile(profile));
    SaveSettingValue("Ftp", "Quirnel 2.x", "Sound", "0");
    PasswordStore::resetForTests();
    QHash<QString, QString> secrets{{"Test server/pwd", "s3cret"}};
    auto ftp = std::make_unique<frmFtpMain>(mainToolHost(),
                                            std::make_unique<PasswordStore>(std::make_unique<MemoryKeyring>(secrets)));
    ftp->show();
    ftp->cmdConnect->click();
    ASSERT_TRUE(waitFor([&] { return ftp->connected() && ftp->ListView1->shownNames().contains("page.htm"); }));
    const int row = int(ftp->ListView1->shownNames().indexOf("page.htm"));
    QAbstractItemView* view = ftp->ListView1->view();
    const QModelIndex index = ftp->ListView1->model->index(row, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    prompts->answers = {vbYes};
    ftp->cmdDnload->click();
    ASSERT_TRUE(waitFor([&] { return ftp->lblStatus->text() == "File received successfully!"; }));
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_TRUE(prompts->shown[0].text.startsWith("\"page.htm\" is open in a document."));
    EXPECT_EQ(readFile(page), downloaded);

    // The document shows the file as it now is, and holds what its file holds; the active
    // document is still the one in front.
    EXPECT_EQ(workspace().documents.ActiveDocIndex, otherSlot);
    EXPECT_EQ(editor().Text(), "other");
    EXPECT_EQ(w->txtEdit(pageSlot)->Text(), QString::fromUtf8("<p>caf\u00e9</p>\r\n<p>two</p>\r\n"));
    EXPECT_FALSE(w->document(pageSlot)->changed);
    ftp->close();
    ftp.reset();

    // Saved as it stands, the document writes the downloaded bytes back unchanged.
    w->picTabBox_Click(pageSlot);
    ASSERT_EQ(SaveDocument(*w), SaveStatus::Saved);
    EXPECT_EQ(readFile(page), downloaded);

    // One Undo brings back what the document held before the download.
    ASSERT_TRUE(w->menuItem(EditItem::Undo)->isEnabled());
    w->menuItem(EditItem::Undo)->trigger();
    EXPECT_EQ(editor().Text(), held);
}
