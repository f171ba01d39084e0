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

class FtpDownloadOnMainWindowTest : public UiFixture {
protected:
    // The FTP window on the main window, connected as alice to `server`, its local folder the
    // test's folder.
    std::unique_ptr<frmFtpMain> connectFtp(const FtpTestServer& server)
    {
        FtpHostProfile profile;
        profile.name = "Test server";
        profile.address = "127.0.0.1:" + QString::number(server.port());
        profile.user = "alice";
        profile.localDir = dir.path();
        EXPECT_TRUE(writeHostProfile(profile));
        SaveSettingValue("Ftp", "Quirnel 2.x", "Sound", "0");
        PasswordStore::resetForTests();
        QHash<QString, QString> secrets{{"Test server/pwd", "s3cret"}};
        auto ftp = std::make_unique<frmFtpMain>(
            mainToolHost(), std::make_unique<PasswordStore>(std::make_unique<MemoryKeyring>(secrets)));
        ftp->show();
        ftp->cmdConnect->click();
        EXPECT_TRUE(waitFor([&] { return ftp->connected() && ftp->ListView1->count() > 0; }));
        return ftp;
    }

    // Clicks the remote entry as the user does, presses Download, answers the box with `answer`
    // and waits for the download.
    static void download(frmFtpMain& ftp, const QString& name, int answer, ScriptedPrompter& prompts)
    {
        const int row = int(ftp.ListView1->shownNames().indexOf(name));
        ASSERT_GE(row, 0) << name.toStdString();
        QAbstractItemView* view = ftp.ListView1->view();
        const QModelIndex index = ftp.ListView1->model->index(row, 0);
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        prompts.answers = {answer};
        ftp.cmdDnload->click();
        ASSERT_TRUE(waitFor([&] { return ftp.lblStatus->text() == "File received successfully!"; }));
    }
};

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

    auto ftp = connectFtp(server);
    ASSERT_TRUE(ftp->ListView1->shownNames().contains("page.htm"));
    download(*ftp, "page.htm", vbYes, *prompts);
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

// A document that showed a download and then took one Undo no longer holds what its file holds:
// it counts as changed, whatever the file's encoding and line ends, and Close and Exit ask
// before dropping its text.
TEST_F(FtpDownloadOnMainWindowTest, UndoAfterADownloadCountsAsChangedSoCloseAndExitAsk)
{
    struct Case {
        const char* name;
        QByteArray onDisk;
        QByteArray served;
    };
    const Case cases[] = {
        {"latin1-lf.htm", "<p>caf\xe9</p>\n", "<p>caf\xe9 served</p>\n<p>two</p>\n"},
        {"latin1-crlf.htm", "<p>caf\xe9</p>\r\n", "<p>caf\xe9 served</p>\r\n"},
        {"utf8-lf.htm", "<p>caf\xc3\xa9</p>\n", "<p>caf\xc3\xa9 served</p>\n"},
        {"utf8-crlf.htm", "<p>caf\xc3\xa9</p>\r\n", "<p>caf\xc3\xa9 served</p>\r\n"},
        {"ascii-lf.htm", "<p>plain</p>\n", "<p>plain served</p>\n"},
        {"utf8-crlf-served-latin1-lf.htm", "<p>caf\xc3\xa9</p>\r\n", "<p>caf\xe9</p>\n"},
    };
    FtpTestServer server;
    ASSERT_TRUE(server.ok());
    for (const Case& c : cases)
        writeFile(server.path(c.name), c.served);
    start();
    auto ftp = connectFtp(server);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString page = writeFile(c.name, c.onDisk);
        ASSERT_TRUE(OpenDocumentFile(*w, page));
        const int slot = workspace().documents.ActiveDocIndex;
        editor().setSelStart(0);
        QTest::keyClicks(&editor(), "typed ");
        const QString typed = editor().Text();
        ASSERT_TRUE(doc().changed);

        prompts->shown.clear();
        download(*ftp, c.name, vbYes, *prompts);
        ASSERT_EQ(readFile(page), c.served);
        ASSERT_NE(editor().Text(), typed);
        EXPECT_FALSE(doc().changed);

        w->menuItem(EditItem::Undo)->trigger();
        ASSERT_EQ(editor().Text(), typed);
        EXPECT_TRUE(doc().changed);

        // Exit and Close ask; Cancel keeps the document and its text.
        prompts->shown.clear();
        prompts->answers = {vbCancel};
        w->menuItem(FileItem::Exit)->trigger();
        prompts->answers = {vbCancel};
        w->menuItem(FileItem::Close)->trigger();
        const QString question = "The text in [" + page + "] has changed.\r\nDo you want to save the changes?";
        EXPECT_EQ(prompts->shown.size(), 2);
        for (const auto& box : prompts->shown)
            EXPECT_EQ(box.text, question);
        ASSERT_EQ(workspace().documents.ActiveDocIndex, slot);
        EXPECT_EQ(editor().Text(), typed);

        prompts->answers = {vbNo};
        w->menuItem(FileItem::Close)->trigger();
        ASSERT_EQ(slotHolding(*w, page), 0);
        EXPECT_EQ(readFile(page), c.served);
    }
}
