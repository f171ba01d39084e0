#include "support/FakeToolHost.h"
#include "support/WindowTestSupport.h"

#include "core/ui/frmFtpInput.h"
#include "ftp/FtpTestProxies.h"
#include "ftp/FtpTestServer.h"
#include "ftp/HostProfiles.h"
#include "ftp/PasswordStore.h"
#include "ftp/ui/MemoryKeyring.h"
#include "ftp/ui/RemoteList.h"
#include "ftp/ui/frmFtpFirewall.h"
#include "ftp/ui/frmFtpMain.h"
#include "ftp/ui/frmFtpPassword.h"
#include "ftp/ui/frmFtpRename.h"
#include "ftp/ui/frmFtpSetup.h"
#include "platform/SettingsStore.h"
#include "support/FileTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

using namespace quirnel;
using namespace quirnel::test;

namespace {

// Answers boxes from the queue as the scripted prompter does, and notes the window each box
// belongs to.
class OwnerRecordingPrompter : public ScriptedPrompter {
public:
    QList<QWidget*> owners;
    int show(QWidget* owner, const QString& text, int style, const QString& title) override
    {
        owners.append(owner);
        return ScriptedPrompter::show(owner, text, style, title);
    }
};

// A keyring that answers only when the test lets it, as a locked keyring does while it shows
// its unlock prompt.
class HeldKeyring : public MemoryKeyring {
public:
    using MemoryKeyring::MemoryKeyring;
    QList<std::function<void()>> pending;
    void read(const QString& key, std::function<void(bool, const QString&)> done) override
    {
        pending.append([this, key, done] { MemoryKeyring::read(key, done); });
    }
    void release()
    {
        while (!pending.isEmpty())
            pending.takeFirst()();
    }
};

class FtpMainTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();  // fresh settings, the FTP profiles' file included
        auto p = std::make_unique<OwnerRecordingPrompter>();
        boxes = p.get();
        prompts = p.get();
        setPrompter(std::move(p));
        PasswordStore::resetForTests();
        host.panel = local.path();
    }
    void TearDown() override
    {
        if (w)
            closeWindow();
        WindowFixture::TearDown();
    }
    // Stores a profile for the server and opens the window on it; the passwords come from
    // `keyring` when one is given, else from `secrets`.
    void openOn(FtpTestServer& server, const QString& remoteDir = {}, std::unique_ptr<SecretBackend> keyring = nullptr)
    {
        openOn(server.port(), remoteDir, std::move(keyring));
    }
    void openOn(quint16 port, const QString& remoteDir = {}, std::unique_ptr<SecretBackend> keyring = nullptr)
    {
        FtpHostProfile p;
        p.name = "Test server";
        p.address = "127.0.0.1:" + QString::number(port);
        p.user = "alice";
        p.passive = passive;
        p.remoteDir = remoteDir;
        p.localDir = localDir.isEmpty() ? local.path() : localDir;
        ASSERT_TRUE(writeHostProfile(p));
        if (!keyring)
            secrets["Test server/pwd"] = "s3cret";
        openWindow(std::move(keyring));
    }
    // Opens the window on the hosts stored now; the passwords come from `keyring` when one is
    // given, else from `secrets`.
    void openWindow(std::unique_ptr<SecretBackend> keyring = nullptr)
    {
        if (!keyring)
            keyring = std::make_unique<MemoryKeyring>(secrets);
        SaveSettingValue("Ftp", "Quirnel 2.x", "Sound", "0");  // no completion sound in tests
        w = new frmFtpMain(host, std::make_unique<PasswordStore>(std::move(keyring)));
        w->show();
        settle();
    }
    void closeWindow()
    {
        w->close();
        delete w;
        w = nullptr;
    }
    static void settle(int ms = 100) { waitFor([] { return false; }, ms); }
    QStringList remoteNames() const { return w->ListView1->shownNames(); }
    bool listed(const QString& name) const { return remoteNames().contains(name); }
    QStringList texts() const
    {
        QStringList out;
        for (const auto& b : prompts->shown)
            out.append(b.text);
        return out;
    }
    void connectAndList()
    {
        w->cmdConnect->click();
        ASSERT_TRUE(waitFor([this] { return w->connected() && !w->busy->isVisible() && !remoteNames().isEmpty(); }))
            << w->txtDebug->toPlainText().toStdString();
    }
    // Clicks the remote entries of these names as the user does (Ctrl held from the second on).
    void selectRemote(const QStringList& names)
    {
        w->ListView1->selection->clearSelection();
        QAbstractItemView* view = w->ListView1->view();
        bool first = true;
        for (int row = 0; row < w->ListView1->count(); ++row) {
            if (!names.contains(w->ListView1->model->entries()[row].name))
                continue;
            const QModelIndex index = w->ListView1->model->index(row, 0);
            view->scrollTo(index);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, first ? Qt::NoModifier : Qt::ControlModifier,
                              view->visualRect(index).center());
            first = false;
        }
    }
    void chooseLocalFolder(const QString& name)
    {
        const auto found = w->dirLocal->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        w->dirLocal->setCurrentItem(found[0]);
        w->choose(frmFtpMain::Pane::LocalFolder);
    }
    void selectLocal(const QStringList& names)
    {
        w->filLocal->clearSelection();
        for (int i = 0; i < w->filLocal->count(); ++i)
            if (names.contains(w->filLocal->item(i)->text())) {
                w->filLocal->setCurrentItem(w->filLocal->item(i), QItemSelectionModel::Select);
                w->filLocal->item(i)->setSelected(true);
            }
        w->choose(frmFtpMain::Pane::LocalFile);
    }

    // Stores exactly these hosts (and no other), each at an address of its own, and makes the
    // first the one the window opens on.
    static void storeOnlyHosts(const QStringList& names)
    {
        for (const HostListRow& row : FillHostList().rows)
            removeHostProfile(row.key);
        for (const QString& name : names) {
            FtpHostProfile p;
            p.name = name;
            p.address = "ftp." + name.toLower() + ".example";
            p.user = "user-" + name;
            ASSERT_TRUE(writeHostProfile(p));
        }
        SaveSettingValue("Ftp", "Quirnel 2.x", "Host startup", "0");
    }
    QStringList hostBoxEntries() const
    {
        QStringList out;
        for (int i = 0; i < w->cboRemoteHost->count(); ++i)
            out.append(w->cboRemoteHost->itemText(i));
        return out;
    }
    // Chooses the host box's entry of this name with the keyboard, as the user does.
    void chooseInHostBox(const QString& name)
    {
        QComboBox* box = w->cboRemoteHost;
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < box->count() && box->currentText() != name; ++i)
            QTest::keyClick(box, Qt::Key_Down);
        ASSERT_EQ(box->currentText(), name);
    }

    // Records the client's trace lines in sent while the window lives.
    void recordSent()
    {
        QObject::connect(&w->client(), &FtpClient::TraceLine, w, [this](const QString& line) { sent << line; });
    }

    FakeToolHost host;
    bool passive = false;  // the connect type of the profile openOn() stores
    QString localDir;      // its local folder as typed; empty: the test's own
    OwnerRecordingPrompter* boxes = nullptr;
    QStringList sent;
    QHash<QString, QString> secrets;
    QTemporaryDir local;
    frmFtpMain* w = nullptr;
};

// Types `name` into the `box` of the dialog once it shows, and presses OK.
template <class Dialog>
void answerDialog(QLineEdit* Dialog::*box, const QString& name)
{
    QTimer::singleShot(0, [box, name] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* dlg = qobject_cast<Dialog*>(top); dlg && dlg->isVisible()) {
                (dlg->*box)->setText(name);
                dlg->cmdOK->click();
            }
    });
}
void answerRename(const QString& name)
{
    answerDialog(&frmFtpRename::txtNewFileName, name);
}
void answerNewFolder(const QString& name)
{
    answerDialog(&frmFtpInput::txtDirectory, name);
}

// Runs `act` on the dialog of this kind once it shows (it may show only after an answer from
// elsewhere arrives); gives up after a while.
template <class Dialog>
void whenShown(std::function<void(Dialog*)> act)
{
    auto* poll = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, tries, act] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* dlg = qobject_cast<Dialog*>(top); dlg && dlg->isVisible()) {
                poll->deleteLater();
                poll->stop();
                act(dlg);
                return;
            }
        if (++*tries > 500) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start(10);
}

QByteArray bytesOf(int n, char c)
{
    return QByteArray(n, c);
}

// Every file and folder under `root`, as paths relative to it.
QStringList treeOf(const QString& root)
{
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(root).relativeFilePath(it.next());
    out.sort();
    return out;
}

}  // namespace

TEST_F(FtpMainTest, ConnectListUploadDownloadRenameAndDelete)
{
    FtpTestServer server;
    ASSERT_TRUE(server.ok());
    writeFile(server.path("remote1.htm"), bytesOf(3000, 'r'));
    writeFile(server.path("remote2.css"), bytesOf(10, 's'));
    QDir(server.root()).mkdir("sub");
    writeFile(local.filePath("up1.htm"), bytesOf(5000, 'u'));
    writeFile(local.filePath("up2.txt"), bytesOf(7, 'v'));
    openOn(server);
    EXPECT_EQ(w->windowTitle(), "Quirnel FTP");
    EXPECT_EQ(w->localFolder(), QDir::cleanPath(local.path()));
    connectAndList();
    EXPECT_TRUE(listed("remote1.htm"));
    EXPECT_TRUE(listed("sub"));
    EXPECT_FALSE(w->cmdConnect->isEnabled());
    EXPECT_TRUE(w->cmdDisconnect->isEnabled());
    EXPECT_FALSE(w->txtDebug->toPlainText().contains("s3cret"));

    // Upload a selection of two files.
    selectLocal({"up1.htm", "up2.txt"});
    w->cmdUpload_Click();
    ASSERT_TRUE(waitFor([this] { return w->lblStatus->text() == "File sent successfully!" && listed("up2.txt"); }));
    EXPECT_EQ(readFile(server.path("up1.htm")), bytesOf(5000, 'u'));
    EXPECT_EQ(readFile(server.path("up2.txt")), bytesOf(7, 'v'));

    // Download a selection.
    selectRemote({"remote1.htm", "remote2.css", "sub"});
    w->cmdDnload_Click();
    ASSERT_TRUE(waitFor([this] { return w->lblStatus->text() == "File received successfully!"; }));
    EXPECT_EQ(readFile(local.filePath("remote1.htm")), bytesOf(3000, 'r'));
    EXPECT_EQ(readFile(local.filePath("remote2.css")), bytesOf(10, 's'));
    EXPECT_FALSE(QFileInfo::exists(local.filePath("sub")));

    // Rename remote.
    selectRemote({"remote2.css"});
    answerRename("renamed.css");
    w->cmdRename_Click();
    ASSERT_TRUE(waitFor([this] { return listed("renamed.css"); }));
    EXPECT_TRUE(QFileInfo::exists(server.path("renamed.css")));
    EXPECT_FALSE(listed("remote2.css"));

    // Delete remote: two selected, the first confirmed, No to the second ends the run.
    selectRemote({"renamed.css", "up1.htm"});
    prompts->answers = {vbYes, vbNo};
    w->cmdDelete_Click();
    ASSERT_TRUE(waitFor([&] { return !QFileInfo::exists(server.path("renamed.css")) && !w->busy->isVisible(); }));
    EXPECT_TRUE(QFileInfo::exists(server.path("up1.htm")));

    // Rename and delete locally, on the full path in the local folder.
    w->filLocal->setCurrentRow(-1);
    selectLocal({"up2.txt"});
    answerRename("local-renamed.txt");
    w->cmdRename_Click();
    EXPECT_TRUE(QFileInfo::exists(local.filePath("local-renamed.txt")));
    selectLocal({"local-renamed.txt"});
    prompts->answers = {vbYes};
    const int refreshes = host.panelRefreshes;
    w->cmdDelete_Click();
    EXPECT_FALSE(QFileInfo::exists(local.filePath("local-renamed.txt")));
    EXPECT_GT(host.panelRefreshes, refreshes);

    w->cmdDisconnect_Click();
    ASSERT_TRUE(waitFor([this] { return w->cmdConnect->isEnabled(); }));
    EXPECT_TRUE(remoteNames().isEmpty());
}

TEST_F(FtpMainTest, StartFolderAndFolderNavigation)
{
    FtpTestServer server;
    ASSERT_TRUE(server.ok());
    QDir(server.root()).mkpath("www/img");
    writeFile(server.path("www/index.htm"), "x");
    openOn(server, "/www");
    connectAndList();
    EXPECT_TRUE(listed("index.htm"));
    EXPECT_TRUE(waitFor([this] { return w->remoteFolder() == "/www"; }));
    selectRemote({"img"});
    w->openRemoteEntry();
    ASSERT_TRUE(waitFor([this] { return w->remoteFolder() == "/www/img" && !w->busy->isVisible(); }));
    selectRemote({". ."});
    w->openRemoteEntry();
    ASSERT_TRUE(waitFor([this] { return w->remoteFolder() == "/www" && listed("index.htm"); }));
}

// A host's local folder that is no folder on disk as typed (relative, or a Qt resource path with a
// leading ":") is not used: the window starts in the file panel's folder.
TEST_F(FtpMainTest, ALocalFolderThatIsNoFolderOnDiskGivesThePanelsFolder)
{
    FtpTestServer server;
    ASSERT_TRUE(server.ok());
    writeFile(local.filePath("page.htm"), "x");
    for (const QString& typed : {QStringLiteral(":"), QStringLiteral(":/"), QStringLiteral(".")}) {
        SCOPED_TRACE(typed.toStdString());
        localDir = typed;
        openOn(server);
        EXPECT_EQ(w->lblLocalPath->text(), local.path());
        EXPECT_EQ(w->filLocal->count(), 1);
        closeWindow();
    }
}

TEST_F(FtpMainTest, RefusedLoginLeavesTheWindowDisconnected)
{
    FtpTestServer server;
    ASSERT_TRUE(server.ok());
    openOn(server);
    secrets["Test server/pwd"] = "wrong";
    w->chooseHost(0);
    settle();
    w->cmdConnect_Click();
    ASSERT_TRUE(waitFor([this] { return w->cmdConnect->isEnabled(); }));
    ASSERT_FALSE(prompts->shown.isEmpty());
    EXPECT_TRUE(prompts->shown.last().text.startsWith("Error (20530) ")) << prompts->shown.last().text.toStdString();
    EXPECT_EQ(prompts->shown.last().title, "Quirnel FTP Warning!");
    EXPECT_FALSE(w->cmdDisconnect->isEnabled());
}

// A server that accepts the connection and closes it before its greeting, or during the login,
// or a SOCKS 5 firewall that closes it: the connection is lost (error 10054), which shows no box.
// The trace holds only "Lost connection, please reset.", the window is disconnected and nothing
// is tried again; the next Connect logs in.
TEST_F(FtpMainTest, AConnectionClosedDuringTheLoginIsReportedInTheTraceWithoutABox)
{
    struct Case {
        const char* what;
        std::function<void(QTcpSocket*)> onConnection;
        bool firewall;
    };
    const Case cases[] = {
        {"closed before the greeting", [](QTcpSocket* c) { c->disconnectFromHost(); }, false},
        {"reset before the greeting", [](QTcpSocket* c) { c->abort(); }, false},
        {"closed after the user name",
         [](QTcpSocket* c) {
             c->write("220 closing soon\r\n");
             QObject::connect(c, &QTcpSocket::readyRead, c, [c] { c->disconnectFromHost(); });
         },
         false},
        {"a SOCKS 5 firewall that closes it", [](QTcpSocket* c) { c->disconnectFromHost(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompts->shown.clear();
        TinyFtpServer server;
        int connections = 0;
        server.onConnection = [&](QTcpSocket* control) {
            ++connections;
            c.onConnection(control);
        };
        passive = true;
        openOn(server.port());
        if (c.firewall) {
            FtpHostProfile p = readHostProfile("Test server").value();
            p.address = "127.0.0.1:21";  // never reached: the firewall closes first
            p.useFirewall = true;
            p.firewallType = 2;  // Socks 5
            p.firewallHost = "127.0.0.1";
            p.firewallPort = QString::number(server.port());
            ASSERT_TRUE(writeHostProfile(p));
        }
        w->cmdConnect->click();
        ASSERT_TRUE(waitFor([this] { return w->cmdConnect->isEnabled() && !w->busy->isVisible(); }))
            << w->txtDebug->toPlainText().toStdString();
        EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->shown.value(0).text.toStdString();
        EXPECT_EQ(w->txtDebug->toPlainText(), "Lost connection, please reset.");
        EXPECT_FALSE(w->connected());
        EXPECT_FALSE(w->cmdDisconnect->isEnabled());
        EXPECT_TRUE(w->cmdSetup->isEnabled());
        EXPECT_TRUE(w->cboRemoteHost->isEnabled());
        EXPECT_FALSE(w->cmdAbort->isVisible());
        EXPECT_TRUE(w->lblStatus->text().isEmpty());
        EXPECT_TRUE(w->lblCurDirectory->text().isEmpty());
        settle(300);
        EXPECT_EQ(connections, 1) << "a login is not tried again";
        EXPECT_EQ(w->txtDebug->toPlainText(), "Lost connection, please reset.");

        if (!c.firewall) {
            server.onConnection = nullptr;
            w->cmdConnect->click();
            EXPECT_TRUE(waitFor([this] { return w->connected(); })) << w->txtDebug->toPlainText().toStdString();
            EXPECT_TRUE(prompts->shown.isEmpty());
        }
        closeWindow();
    }
}

TEST_F(FtpMainTest, AConnectionThatKeepsDroppingIsRetriedThenReported)
{
    FtpTestServer server("drop");
    ASSERT_TRUE(server.ok());
    writeFile(server.path("big.bin"), bytesOf(4 * 1024 * 1024, 'b'));
    writeFile(local.filePath("big.bin"), "older copy");
    openOn(server);
    recordSent();
    connectAndList();
    selectRemote({"big.bin"});
    prompts->answers = {vbYes};  // replace the older copy
    w->cmdDnload_Click();
    // While it waits to try again, the user can still give up.
    ASSERT_TRUE(waitFor([this] { return w->txtDebug->toPlainText().contains("trying again"); }, 20000));
    EXPECT_TRUE(w->cmdAbort->isVisible());
    EXPECT_TRUE(w->cmdDisconnect->isEnabled());
    EXPECT_FALSE(w->cmdConnect->isEnabled());
    ASSERT_TRUE(waitFor([this] { return w->cmdConnect->isEnabled(); }, 40000));
    EXPECT_EQ(sent.filter("RETR ").size(), 1 + frmFtpMain::kRetries);
    EXPECT_EQ(w->txtDebug->toPlainText(), "Lost connection, please reset.");
    ASSERT_EQ(prompts->shown.size(), 2);
    EXPECT_EQ(prompts->shown[0].text, "\"big.bin\" already exists. Replace it?");
    EXPECT_EQ(prompts->shown[1].title, "Quirnel FTP Warning!");
    EXPECT_TRUE(prompts->shown[1].text.startsWith("Lost connection, please reset.\n\nThe connection was tried again 2 times"))
        << prompts->shown[1].text.toStdString();
    EXPECT_FALSE(w->connected());
    EXPECT_FALSE(w->cmdDisconnect->isEnabled());
    EXPECT_FALSE(w->cmdAbort->isVisible());
    EXPECT_TRUE(w->filLocal->isEnabled());
    EXPECT_EQ(readFile(local.filePath("big.bin")), QByteArray("older copy"));  // never half-written
}

// A transfer cut off once (the line dropped, or only its data connection) is tried again on its
// own, in the remote folder it was cut off in, and the run goes on to its end.
TEST_F(FtpMainTest, ACutOffTransferIsRetriedAndTheRunCompletes)
{
    struct Case {
        const char* mode;
        bool upload;
        const char* traced;
    };
    for (const Case& c : {Case{"drop-once", false, "Lost connection, trying again in 2 seconds (1 of 2)."},
                          Case{"drop-data-once", false, "The transfer broke off, trying again in 2 seconds (1 of 2)."},
                          Case{"drop-once", true, "Lost connection, trying again in 2 seconds (1 of 2)."}}) {
        SCOPED_TRACE(std::string(c.mode) + (c.upload ? " upload" : " download"));
        prompts->shown.clear();
        FtpTestServer server(c.mode);
        ASSERT_TRUE(server.ok());
        QDir(server.root()).mkdir("site");
        const QByteArray big = bytesOf(600000, 'a'), small = bytesOf(9, 'z');
        QTemporaryDir mine;
        const QString from = c.upload ? mine.path() : server.path("site");
        const QString to = c.upload ? server.path("site") : mine.path();
        writeFile(from + "/a.bin", big);
        writeFile(from + "/b.txt", small);
        writeFile(server.path("site/keep.htm"), "x");
        openOn(server);
        w->setLocalFolder(mine.path());
        connectAndList();
        selectRemote({"site"});
        w->openRemoteEntry();
        ASSERT_TRUE(waitFor([this] { return w->remoteFolder() == "/site" && listed("keep.htm"); }));
        if (c.upload) {
            selectLocal({"a.bin", "b.txt"});
            w->cmdUpload_Click();
        } else {
            selectRemote({"a.bin", "b.txt"});
            w->cmdDnload_Click();
        }
        const QString done = c.upload ? "File sent successfully!" : "File received successfully!";
        ASSERT_TRUE(waitFor([&] { return w->lblStatus->text() == done && !w->busy->isVisible(); }, 30000))
            << w->txtDebug->toPlainText().toStdString();
        EXPECT_TRUE(w->txtDebug->toPlainText().contains(c.traced)) << w->txtDebug->toPlainText().toStdString();
        EXPECT_EQ(readFile(to + "/a.bin"), big);
        EXPECT_EQ(readFile(to + "/b.txt"), small);
        EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->shown.value(0).text.toStdString();
        EXPECT_TRUE(w->connected());
        EXPECT_EQ(w->remoteFolder(), "/site");
        EXPECT_FALSE(w->cmdAbort->isVisible());
        EXPECT_TRUE(w->filLocal->isEnabled());
        closeWindow();
    }
}

TEST_F(FtpMainTest, AListingCutOffAtLoginIsListedAgain)
{
    FtpTestServer server("drop-list-once");
    ASSERT_TRUE(server.ok());
    writeFile(server.path("index.htm"), "x");
    openOn(server);
    connectAndList();
    EXPECT_TRUE(listed("index.htm"));
    EXPECT_TRUE(w->txtDebug->toPlainText().contains("Lost connection, trying again in 2 seconds (1 of 2)."));
    EXPECT_TRUE(prompts->shown.isEmpty());
    EXPECT_TRUE(w->cmdDisconnect->isEnabled());
}

TEST_F(FtpMainTest, TraceIsPlainTextAndSettingsAreKept)
{
    FtpTestServer server;
    ASSERT_TRUE(server.ok());
    openOn(server);
    EXPECT_TRUE(w->txtDebug->inherits("QPlainTextEdit")) << "a plain text box, never rich text";
    w->cboSound->setCurrentIndex(0);
    w->close();
    settle();
    EXPECT_EQ(SettingsStore::GetSetting("Quirnel 2.x", "Ftp", "Sound"), "0");
    EXPECT_EQ(SettingsStore::GetSetting("Quirnel 2.x", "Ftp", "Host startup"), "0");
    EXPECT_GT(host.panelRefreshes, 0);
}

TEST_F(FtpMainTest, HostileListingNamesAreRefusedAndNothingIsWrittenOutsideTheLocalFolder)
{
    FtpTestServer server("hostile");
    ASSERT_TRUE(server.ok());
    // Files the crafted names would reach on the server, so a client that asked for them would
    // get data to write.
    writeFile(server.path("good.htm"), "good!");
    writeFile(server.path("evil.htm"), "evil!");
    writeFile(server.path("abs.htm"), "abs!!");
    writeFile(server.path("dos.htm"), "dos!!");
    QDir(server.root()).mkdir("sub");
    writeFile(server.path("sub/inner.htm"), "inner");
    QTemporaryDir outer;
    const QString inside = outer.filePath("inside");
    ASSERT_TRUE(QDir(outer.path()).mkdir("inside"));
    openOn(server);
    w->setLocalFolder(inside);
    recordSent();

    connectAndList();
    EXPECT_EQ(remoteNames(), (QStringList{". .", "good.htm"}));
    ASSERT_FALSE(prompts->shown.isEmpty());
    const auto& box = prompts->shown.last();
    EXPECT_EQ(box.title, "Quirnel FTP Warning!");
    for (const char* name : {"../evil.htm", "sub/inner.htm", "/abs.htm", "nul\\0name.htm", "..\\back.htm",
                             "../up", "../dos.htm"})
        EXPECT_TRUE(box.text.contains(QString::fromUtf8(name))) << name << " missing from: " << box.text.toStdString();
    EXPECT_FALSE(box.text.contains(QChar(0)));

    // Everything the list offers, the parent entry included.
    w->ListView1->view()->selectAll();
    w->choose(frmFtpMain::Pane::Remote);
    w->cmdDnload_Click();
    ASSERT_TRUE(waitFor([this] { return w->lblStatus->text() == "File received successfully!"; }));
    EXPECT_EQ(treeOf(outer.path()), (QStringList{"inside", "inside/good.htm"}));
    EXPECT_EQ(readFile(QDir(inside).filePath("good.htm")), "good!");
    EXPECT_EQ(sent.filter("RETR "), QStringList{"RETR good.htm"});
}

TEST_F(FtpMainTest, FoldersAreMadeAndRemovedOnBothSidesButNeverWithFilesInThem)
{
    FtpTestServer server;
    ASSERT_TRUE(server.ok());
    QDir(server.root()).mkdir("full");
    writeFile(server.path("full/page.htm"), "x");
    QDir(local.path()).mkdir("busy");
    writeFile(local.filePath("busy/page.htm"), "x");
    openOn(server);
    connectAndList();
    const QString notEmpty = "Directory is not empty!\nPlease delete files first.";

    // Local side.
    chooseLocalFolder("busy");
    answerNewFolder("made");
    w->cmdMakeDir_Click();
    EXPECT_TRUE(QFileInfo(local.filePath("made")).isDir());
    chooseLocalFolder("busy");
    w->cmdRemoveDir_Click();
    ASSERT_FALSE(prompts->shown.isEmpty());
    EXPECT_EQ(prompts->shown.last().text, notEmpty);
    EXPECT_EQ(prompts->shown.last().title, "Quirnel FTP info");
    EXPECT_TRUE(QFileInfo::exists(local.filePath("busy/page.htm")));
    chooseLocalFolder("made");
    prompts->answers = {vbYes};
    w->cmdRemoveDir_Click();
    EXPECT_FALSE(QFileInfo::exists(local.filePath("made")));

    // Remote side.
    selectRemote({"full"});
    answerNewFolder("made");
    w->cmdMakeDir_Click();
    ASSERT_TRUE(waitFor([this] { return listed("made"); }));
    EXPECT_TRUE(QFileInfo(server.path("made")).isDir());
    prompts->shown.clear();
    selectRemote({"full"});
    prompts->answers = {vbYes};
    w->cmdRemoveDir_Click();
    ASSERT_TRUE(waitFor([&] { return !prompts->shown.isEmpty() && prompts->shown.last().text == notEmpty; }));
    EXPECT_EQ(prompts->shown.last().title, "Quirnel FTP Warning!");
    EXPECT_TRUE(QFileInfo::exists(server.path("full/page.htm")));
    selectRemote({"made"});
    prompts->answers = {vbYes};
    w->cmdRemoveDir_Click();
    ASSERT_TRUE(waitFor([this] { return !listed("made") && listed("full") && !w->busy->isVisible(); }));
    EXPECT_FALSE(QFileInfo::exists(server.path("made")));
}

TEST_F(FtpMainTest, DeletingLocalFilesAsksForEachAndNoSkipsOnlyThatFile)
{
    FtpTestServer server;
    ASSERT_TRUE(server.ok());
    for (const char* name : {"a.htm", "b.htm", "c.htm"})
        writeFile(local.filePath(name), "x");
    openOn(server);
    // Chosen from the bottom up; the questions still come in list order.
    for (int row = w->filLocal->count() - 1; row >= 0; --row)
        w->filLocal->setCurrentRow(row, QItemSelectionModel::Select);
    w->choose(frmFtpMain::Pane::LocalFile);
    prompts->answers = {vbNo, vbYes, vbYes};
    w->cmdDelete_Click();
    ASSERT_EQ(prompts->shown.size(), 3);
    EXPECT_EQ(prompts->shown[0].text, " Deleting  \"a.htm\"\r\n Do you want to continue ?");  // the name, not the path
    EXPECT_EQ(prompts->shown[0].title, "Delete Selected File");
    EXPECT_EQ(treeOf(local.path()), QStringList{"a.htm"});
    EXPECT_EQ(w->filLocal->count(), 1);
}

// A refusal ends the run: the buttons come back, the refusal is reported with the files that
// were not sent, and the window goes on working.
TEST_F(FtpMainTest, ARefusedUploadEndsItsRunAndNamesTheFilesNotSent)
{
    FtpTestServer server("readonly");
    ASSERT_TRUE(server.ok());
    writeFile(server.path("remote.htm"), "from the server");
    for (const char* name : {"a.htm", "b.htm", "c.htm"})
        writeFile(local.filePath(name), name);
    openOn(server);
    connectAndList();
    selectLocal({"a.htm", "b.htm", "c.htm"});
    ASSERT_TRUE(w->cmdUpload->isEnabled());
    w->cmdUpload->click();
    ASSERT_TRUE(waitFor([&] { return !prompts->shown.isEmpty() && !w->busy->isVisible(); }));
    EXPECT_EQ(prompts->shown.last().text, "Requested action not taken. File or directory unavailable.\n\n"
                                          "These files were not sent:\n  a.htm\n  b.htm\n  c.htm");
    EXPECT_EQ(prompts->shown.last().title, "Quirnel FTP Warning!");
    EXPECT_FALSE(w->cmdAbort->isVisible());
    EXPECT_TRUE(w->filLocal->isEnabled());
    EXPECT_TRUE(w->ListView1->isEnabled());
    EXPECT_TRUE(w->cmdDisconnect->isEnabled());
    EXPECT_FALSE(w->cmdConnect->isEnabled());
    EXPECT_FALSE(QFile::exists(server.path("a.htm")));

    // The window goes on: a download works and shows in the trace.
    selectRemote({"remote.htm"});
    ASSERT_TRUE(w->cmdDnload->isEnabled());
    w->cmdDnload->click();
    ASSERT_TRUE(waitFor([this] { return w->lblStatus->text() == "File received successfully!"; }));
    EXPECT_EQ(readFile(local.filePath("remote.htm")), "from the server");
    EXPECT_TRUE(w->txtDebug->toPlainText().contains("RETR remote.htm"));
}

// After the host is removed in Setup the host box is empty, and Connect logs in nowhere.
TEST_F(FtpMainTest, ARemovedHostNeverConnects)
{
    FtpTestServer server;
    ASSERT_TRUE(server.ok());
    openOn(server);
    recordSent();
    QTimer::singleShot(0, [this] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* setup = qobject_cast<frmFtpSetup*>(top); setup && setup->isVisible()) {
                prompts->answers = {vbYes};
                setup->cmdRemove_Click();
                setup->cmdOK_Click();
            }
    });
    w->cmdSetup->click();
    EXPECT_EQ(w->cboRemoteHost->currentIndex(), -1);
    EXPECT_TRUE(w->hostRows().isEmpty());
    prompts->shown.clear();
    w->cmdConnect->click();
    settle(500);
    EXPECT_TRUE(sent.isEmpty()) << sent.join('\n').toStdString();
    EXPECT_FALSE(w->connected());
    EXPECT_TRUE(w->cmdConnect->isEnabled());
    EXPECT_EQ(texts(), QStringList{"Please choose a remote host first."});
}

// Connect waits for the keyring's answer; with no stored password it asks for one in a masked
// box, uses it for that login and stores it nowhere.
TEST_F(FtpMainTest, ConnectWaitsForThePasswordAndAsksWhenNoneIsStored)
{
    FtpTestServer server;
    ASSERT_TRUE(server.ok());
    {
        secrets["Test server/pwd"] = "s3cret";
        auto keyring = std::make_unique<HeldKeyring>(secrets);
        HeldKeyring* held = keyring.get();
        openOn(server, {}, std::move(keyring));
        recordSent();
        w->cmdConnect->click();
        settle(300);
        EXPECT_TRUE(sent.isEmpty()) << sent.join('\n').toStdString();
        EXPECT_FALSE(w->cmdConnect->isEnabled());
        EXPECT_TRUE(w->cmdDisconnect->isEnabled());
        held->release();
        settle(50);
        held->release();  // the firewall password comes second
        ASSERT_TRUE(waitFor([this] { return w->connected() && !remoteNames().isEmpty(); }));
        EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->shown.value(0).text.toStdString();
        closeWindow();
    }

    // Nothing stored: Cancel in the password box logs in nowhere, OK logs in with what was typed.
    secrets.clear();
    sent.clear();
    openOn(server, {}, std::make_unique<MemoryKeyring>(secrets));
    recordSent();
    bool masked = false;
    whenShown<frmFtpPassword>([&](frmFtpPassword* box) {
        masked = box->txtPassword->echoMode() == QLineEdit::Password;
        box->cmdCancel->click();
    });
    w->cmdConnect->click();
    ASSERT_TRUE(waitFor([this] { return w->cmdConnect->isEnabled(); }));
    EXPECT_TRUE(masked);
    settle(200);
    EXPECT_TRUE(sent.isEmpty()) << sent.join('\n').toStdString();
    whenShown<frmFtpPassword>([](frmFtpPassword* box) {
        QTest::keyClicks(box->txtPassword, "s3cret");
        QTest::keyClick(box->txtPassword, Qt::Key_Return);
    });
    w->cmdConnect->click();
    ASSERT_TRUE(waitFor([this] { return w->connected() && !remoteNames().isEmpty(); }))
        << w->txtDebug->toPlainText().toStdString();
    EXPECT_TRUE(secrets.isEmpty());
    closeWindow();
    for (const char* app : {"Quirnel 2.x", "Quirnel 2.x\\Ftp"})
        EXPECT_FALSE(readFile(SettingsStore::filePath(app)).contains("s3cret")) << app;
}

// Names the server sent in Latin-1 go back as its own bytes (RETR, RNFR, DELE), and every local
// target built from a remote or typed name lands inside the chosen folder, ":" names included.
TEST_F(FtpMainTest, RemoteNamesKeepTheirBytesAndLocalTargetsStayInTheFolder)
{
    FtpTestServer server("latin1");
    ASSERT_TRUE(server.ok());
    writeRawNamedFile(server.root(), "caf\xe9.txt", "latin");
    writeRawNamedFile(server.root(), "old\xe9.htm", "old");
    writeFile(server.root() + "/:index.html", "colon");
    const QString cafe = QString::fromUtf8("caf\u00e9.txt"), old = QString::fromUtf8("old\u00e9.htm");
    QTemporaryDir outer;
    ASSERT_TRUE(QDir(outer.path()).mkdir("inside"));
    const QString inside = outer.filePath("inside");
    openOn(server);
    w->setLocalFolder(inside);
    recordSent();
    connectAndList();
    ASSERT_TRUE(listed(cafe) && listed(old) && listed(":index.html")) << remoteNames().join('|').toStdString();

    selectRemote({cafe, ":index.html"});
    w->cmdDnload->click();
    ASSERT_TRUE(waitFor([this] { return w->lblStatus->text() == "File received successfully!"; }))
        << texts().join('\n').toStdString();
    EXPECT_EQ(readFile(inside + "/" + cafe), "latin");
    EXPECT_EQ(readFile(inside + "/:index.html"), "colon");

    selectRemote({cafe});
    answerRename("renamed.txt");
    w->cmdRename->click();
    ASSERT_TRUE(waitFor([this] { return listed("renamed.txt"); }));
    EXPECT_EQ(readFile(server.path("renamed.txt")), "latin");
    selectRemote({old});
    prompts->answers = {vbYes};
    w->cmdDelete->click();
    ASSERT_TRUE(waitFor([&] { return !rawNamedFileExists(server.root(), "old\xe9.htm"); }));

    // Typed and listed local names.
    chooseLocalFolder("..");
    answerNewFolder(":made");
    w->cmdMakeDir->click();
    selectLocal({cafe});
    answerRename(":renamed.htm");
    w->cmdRename->click();
    selectLocal({":index.html"});
    prompts->answers = {vbYes};
    w->cmdDelete->click();
    EXPECT_EQ(treeOf(outer.path()), (QStringList{"inside", "inside/:made", "inside/:renamed.htm"}));
    EXPECT_TRUE(texts().filter("could not").isEmpty()) << texts().join('\n').toStdString();
}

// Every box of the window belongs to it, and it is in front again once the box closes.
TEST_F(FtpMainTest, ItsBoxesBelongToItAndLeaveItInFront)
{
    FtpTestServer server;
    ASSERT_TRUE(server.ok());
    writeFile(server.path("a.htm"), "a");
    openOn(server);
    connectAndList();
    // The main window comes forward while a box is up.
    boxes->during = [this] {
        host.hostWindow()->show();
        host.hostWindow()->activateWindow();
        settle(50);
    };
    selectRemote({"a.htm"});
    prompts->answers = {vbNo};
    w->cmdDelete->click();
    ASSERT_EQ(boxes->owners.size(), 1);
    EXPECT_EQ(boxes->owners[0], w);
    settle(50);
    EXPECT_EQ(QApplication::activeWindow(), w);
    host.hostWindow()->hide();
}

// A download over a local file that is open in a document asks first; No keeps the file and the
// document, Yes replaces the file, and the document then shows the download (the host takes it
// from the file; the active document stays as it is).
TEST_F(FtpMainTest, ADownloadOverAFileOpenInADocumentAsksAndTheDocumentFollows)
{
    FtpTestServer server;
    ASSERT_TRUE(server.ok());
    writeFile(server.path("open.htm"), "from the server");
    writeFile(server.path("other.htm"), "other");
    writeFile(local.filePath("open.htm"), "on disk");
    QDir(local.path()).mkdir("sub");
    host.files = {{2, local.filePath("sub/../open.htm")}};
    host.others[2] = {"the open document's text", true};
    host.text = "the active document's text";
    openOn(server);
    recordSent();
    connectAndList();
    selectRemote({"open.htm", "other.htm"});
    prompts->answers = {vbNo};
    w->cmdDnload->click();
    ASSERT_TRUE(waitFor([this] { return w->lblStatus->text() == "File received successfully!"; }));
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(prompts->shown[0].text, "\"open.htm\" is open in a document.\r\n"
                                      "Do you want to replace the file and the document's text with the download?");
    EXPECT_EQ(prompts->shown[0].style, vbYesNo | vbExclamation | vbDefaultButton2);
    EXPECT_EQ(readFile(local.filePath("open.htm")), "on disk");
    EXPECT_EQ(readFile(local.filePath("other.htm")), "other");
    EXPECT_EQ(sent.filter("RETR "), QStringList{"RETR other.htm"});
    EXPECT_TRUE(host.reloads.isEmpty());
    EXPECT_EQ(host.textOf(2), "the open document's text");

    selectRemote({"open.htm"});
    prompts->answers = {vbYes};
    w->cmdDnload->click();
    ASSERT_TRUE(waitFor([this] { return w->lblStatus->text() == "File received successfully!"; }));
    EXPECT_EQ(prompts->shown.size(), 2);  // the one question, not a second one for the file on disk
    EXPECT_EQ(readFile(local.filePath("open.htm")), "from the server");
    EXPECT_EQ(host.reloads, QList<int>{2});
    EXPECT_EQ(host.textOf(2), "from the server");
    EXPECT_FALSE(host.changedOf(2));
    EXPECT_EQ(host.text, "the active document's text");
    EXPECT_TRUE(host.activations.isEmpty());
}

// A local rename onto a file that an open document shows is refused, whether or not the file is
// on disk now: the document's next save would write its old text over the renamed file.
TEST_F(FtpMainTest, ALocalRenameOntoAFileOpenInADocumentIsRefused)
{
    FtpTestServer server;
    ASSERT_TRUE(server.ok());
    struct Case {
        const char* what;
        bool onDisk;  // the open document's file is still there
        QStringList files;
    };
    const std::vector<Case> cases = {
        {"the file is there", true, {"c.htm", "sub", "x.htm"}},
        {"the file was deleted", false, {"sub", "x.htm"}},
    };
    QDir(local.path()).mkdir("sub");
    host.files = {{2, local.filePath("sub/../c.htm")}};
    openOn(server);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(local.filePath("x.htm"), "x");
        if (c.onDisk)
            writeFile(local.filePath("c.htm"), "c");
        else
            QFile::remove(local.filePath("c.htm"));
        w->setLocalFolder(local.path());  // lists the files as they are now
        prompts->shown.clear();
        prompts->answers = {vbYes};  // were "Replace?" asked, it would be answered Yes
        selectLocal({"x.htm"});
        answerRename("c.htm");
        w->cmdRename->click();
        ASSERT_EQ(prompts->shown.size(), 1);
        EXPECT_EQ(prompts->shown[0].text, local.filePath("c.htm") + " is open in a document.\r\n"
                                                                   "Please choose a different name.");
        EXPECT_EQ(prompts->shown[0].title, "Rename");
        EXPECT_EQ(treeOf(local.path()), c.files);
        EXPECT_EQ(readFile(local.filePath("x.htm")), "x");
    }
    // Renaming a file to its own name changes nothing.
    host.files.clear();
    prompts->shown.clear();
    prompts->answers = {vbYes};
    selectLocal({"x.htm"});
    answerRename("x.htm");
    w->cmdRename->click();
    EXPECT_EQ(treeOf(local.path()), (QStringList{"sub", "x.htm"}));
    EXPECT_EQ(readFile(local.filePath("x.htm")), "x");
}

// The pane arrows, the smallest size, the splitter's bounds, the two views of the remote list
// and the caption of a long remote folder.
TEST_F(FtpMainTest, ArrowsSizeSplitterViewsAndCaption)
{
    FtpTestServer server;
    ASSERT_TRUE(server.ok());
    const QString deep = "/a-rather-long-folder-name/with-another-long-part-below-it/and-one-more-level/site";
    QDir(server.root()).mkpath(deep.mid(1));
    writeFile(server.root() + deep + "/index.htm", "x");
    QDir(local.path()).mkdir("folder");
    openOn(server, deep);

    // Arrows: hidden at first; a local choice shows the one for local files, a remote choice the other.
    for (int i : {1, 2})
        EXPECT_FALSE(w->imgArrow[i]->isVisible()) << i;
    EXPECT_EQ(w->imgArrow[1]->toolTip(), "Above buttons affect Local files");
    EXPECT_EQ(w->imgArrow[2]->toolTip(), "Above buttons affect Remote files");
    QListWidgetItem* folder = w->dirLocal->findItems("folder", Qt::MatchExactly).value(0);
    ASSERT_TRUE(folder);
    QTest::mouseClick(w->dirLocal->viewport(), Qt::LeftButton, {}, w->dirLocal->visualItemRect(folder).center());
    EXPECT_TRUE(w->imgArrow[1]->isVisible());
    EXPECT_FALSE(w->imgArrow[2]->isVisible());
    connectAndList();
    selectRemote({"index.htm"});
    EXPECT_FALSE(w->imgArrow[1]->isVisible());
    EXPECT_TRUE(w->imgArrow[2]->isVisible());

    // The long folder is shown as "..." and its end.
    const QString caption = w->lblCurDirectory->text();
    EXPECT_TRUE(caption.startsWith("...")) << caption.toStdString();
    EXPECT_TRUE(deep.endsWith(caption.mid(3))) << caption.toStdString();
    EXPECT_LT(caption.size(), deep.size());

    // The splitter starts at 7140 twips, kept within the window's width - 4020; a drag stops
    // at 1900 on the left.
    const auto leftPane = [this] { return w->splitter->sizes().value(0) * 15.0; };
    EXPECT_NEAR(leftPane(), w->width() * 15.0 - 4020, 15);
    QSplitterHandle* handle = w->splitter->handle(1);
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(handle, grip - QPoint(w->splitter->sizes().value(0), 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip - QPoint(w->splitter->sizes().value(0), 0));
    settle(50);
    EXPECT_NEAR(leftPane(), 1900, 15);
    w->resize(w->width() + 300, w->height());
    settle(50);
    EXPECT_NEAR(leftPane(), 1900, 15);

    // Never smaller than 6400 x 6450 twips.
    w->resize(100, 100);
    settle(50);
    EXPECT_GE(w->width() * 15, 6400);
    EXPECT_GE(w->height() * 15, 6450);

    // "List" shows the names in columns, "Details" the report; the choice is kept.
    QTest::mouseClick(w->btnList, Qt::LeftButton);
    EXPECT_EQ(w->ListView1->currentWidget(), w->ListView1->names);
    EXPECT_EQ(w->ListView1->names->viewMode(), QListView::ListMode);
    EXPECT_EQ(w->ListView1->names->flow(), QListView::TopToBottom);
    closeWindow();
    EXPECT_EQ(SettingsStore::GetSetting("Quirnel 2.x", "Ftp", "viewStat"), "2");
    openOn(server, deep);
    EXPECT_TRUE(w->ListView1->isListView());
    QTest::mouseClick(w->btnDetails, Qt::LeftButton);
    EXPECT_EQ(w->ListView1->currentWidget(), w->ListView1->details);
}

// With a remote folder chosen there is nothing to rename or download; a rename sends the new
// name without its outer blanks; the pop-up's items follow the entry.
TEST_F(FtpMainTest, CommandsFollowTheChosenRemoteEntry)
{
    FtpTestServer server;
    ASSERT_TRUE(server.ok());
    QDir(server.root()).mkdir("sub");
    writeFile(server.path("a.htm"), "a");
    openOn(server);
    recordSent();
    connectAndList();
    const auto shownItems = [this] {
        QList<int> out;
        for (int i = 1; i <= 9; ++i)
            if (w->mnuPopUpItem[i]->isVisible())
                out.append(i);
        return out;
    };
    const QPoint anywhere = w->ListView1->view()->viewport()->mapToGlobal(QPoint(5, 5));

    struct Case {
        const char* name;
        bool removeDir, rename, remove, download;
        QList<int> items;
    };
    for (const Case& c : {Case{"sub", true, false, false, false, {1, 2, 3, 8, 9}},
                          Case{"a.htm", false, true, true, true, {1, 3, 4, 5, 7}},
                          Case{". .", false, false, false, false, {1, 8, 9}}}) {
        SCOPED_TRACE(c.name);
        selectRemote({c.name});
        EXPECT_TRUE(w->cmdMakeDir->isEnabled());
        EXPECT_EQ(w->cmdRemoveDir->isEnabled(), c.removeDir);
        EXPECT_EQ(w->cmdRename->isEnabled(), c.rename);
        EXPECT_EQ(w->cmdDelete->isEnabled(), c.remove);
        EXPECT_EQ(w->cmdDnload->isEnabled(), c.download);
        EXPECT_FALSE(w->cmdUpload->isEnabled());
        w->showPopup(w->ListView1, anywhere);
        EXPECT_EQ(shownItems(), c.items);
        w->mnuPopUp->hide();
    }

    selectRemote({"a.htm"});
    answerRename("  b.htm  ");
    w->cmdRename->click();
    ASSERT_TRUE(waitFor([this] { return listed("b.htm") && !w->busy->isVisible(); }));
    EXPECT_TRUE(sent.contains("RNTO b.htm")) << sent.join('\n').toStdString();

    // The pop-up's Download, as a click on it runs it.
    selectRemote({"b.htm"});
    w->showPopup(w->ListView1, anywhere);
    w->mnuPopUpItem[7]->trigger();
    ASSERT_TRUE(waitFor([this] { return w->lblStatus->text() == "File received successfully!"; }));
    EXPECT_EQ(readFile(local.filePath("b.htm")), "a");
}

// A remote Rename onto a name the folder lists asks first, and No sends nothing; a name nobody
// has goes at once. Cancel or Esc in the rename dialog leaves nothing to rename or delete and
// no local file chosen.
TEST_F(FtpMainTest, ARemoteRenameOntoAListedNameAsksFirst)
{
    FtpTestServer server;
    ASSERT_TRUE(server.ok());
    writeFile(server.path("a.htm"), "the page");
    writeFile(server.path("b.gif"), bytesOf(17700, 'p'));
    writeFile(local.filePath("mine.htm"), "x");
    openOn(server);
    recordSent();
    connectAndList();

    selectRemote({"a.htm"});
    answerRename("b.gif");
    prompts->answers = {vbNo};
    w->cmdRename->click();
    settle(300);
    ASSERT_EQ(texts(), QStringList{"\"b.gif\" already exists. Replace it?"});
    EXPECT_EQ(prompts->shown[0].style, vbYesNo | vbExclamation | vbDefaultButton2);
    EXPECT_EQ(prompts->shown[0].title, "Quirnel FTP Warning!");
    EXPECT_TRUE(sent.filter("RNFR").isEmpty()) << sent.join('\n').toStdString();
    EXPECT_EQ(readFile(server.path("b.gif")), bytesOf(17700, 'p'));

    selectRemote({"a.htm"});
    answerRename("b.gif");
    prompts->answers = {vbYes};
    w->cmdRename->click();
    ASSERT_TRUE(waitFor([this] { return !listed("a.htm") && listed("b.gif") && !w->busy->isVisible(); }));
    EXPECT_EQ(readFile(server.path("b.gif")), "the page");

    prompts->shown.clear();
    selectRemote({"b.gif"});
    answerRename("c.gif");
    w->cmdRename->click();
    ASSERT_TRUE(waitFor([this] { return listed("c.gif") && !w->busy->isVisible(); }));
    EXPECT_TRUE(prompts->shown.isEmpty()) << texts().join('\n').toStdString();

    for (const bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "Cancel");
        selectLocal({"mine.htm"});
        selectRemote({"c.gif"});
        ASSERT_TRUE(w->cmdRename->isEnabled());
        ASSERT_TRUE(w->cmdDelete->isEnabled());
        whenShown<frmFtpRename>([esc](frmFtpRename* d) {
            if (esc)
                QTest::keyClick(d->txtNewFileName, Qt::Key_Escape);
            else
                d->cmdCancel->click();
        });
        w->cmdRename->click();
        EXPECT_FALSE(w->cmdRename->isEnabled());
        EXPECT_FALSE(w->cmdDelete->isEnabled());
        EXPECT_TRUE(w->filLocal->selectedItems().isEmpty());
    }
    EXPECT_EQ(sent.filter("RNFR").size(), 2);
}

// A remote Rename onto a name the listing hides (a dot file or folder, as vsftpd hides them) asks
// first once the server says the name is taken, and No sends no rename; a free name goes at once,
// and so does every name on a server that cannot say (it knows neither MDTM nor SIZE).
TEST_F(FtpMainTest, ARemoteRenameOntoAHiddenNameAsksFirst)
{
    struct Case {
        const char* mode;
        const char* from;
        const char* to;
        int answer;   // to the question, when one comes
        bool asked;
        bool renamed;
    };
    const Case cases[] = {
        {"hidden", "rules.txt", ".htaccess", vbNo, true, false},
        {"hidden", "rules.txt", ".htaccess", vbYes, true, true},
        {"hidden", "old", ".git", vbNo, true, false},
        {"hidden", "notes.txt", "notes-2.txt", vbNo, false, true},
        {"hidden-plain", "rules.txt", ".htaccess", vbNo, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + ": " + c.from + " -> " + c.to);
        FtpTestServer server(c.mode);
        ASSERT_TRUE(server.ok());
        writeFile(server.path("rules.txt"), "rules");
        writeFile(server.path("notes.txt"), "notes");
        writeFile(server.path(".htaccess"), "deny");
        QDir(server.root()).mkpath("old");
        QDir(server.root()).mkpath(".git");
        openOn(server);
        recordSent();
        connectAndList();
        ASSERT_FALSE(listed(c.to));

        prompts->shown.clear();
        prompts->answers = {c.answer};
        selectRemote({c.from});
        answerRename(c.to);
        if (QString(c.from) == "old")
            w->mnuPopUpItem[3]->trigger();  // a folder is renamed from the pop-up menu
        else
            w->cmdRename->click();
        ASSERT_TRUE(waitFor([&] { return !prompts->shown.isEmpty() || !sent.filter("RNFR").isEmpty(); }))
            << sent.join('\n').toStdString();
        settle(300);
        if (c.asked) {
            ASSERT_EQ(texts(), QStringList{QString("\"%1\" already exists. Replace it?").arg(c.to)});
            EXPECT_EQ(prompts->shown[0].style, vbYesNo | vbExclamation | vbDefaultButton2);
            EXPECT_EQ(prompts->shown[0].title, "Quirnel FTP Warning!");
        } else {
            EXPECT_TRUE(prompts->shown.isEmpty()) << texts().join('\n').toStdString();
        }
        EXPECT_EQ(sent.filter("RNFR").size(), c.renamed ? 1 : 0) << sent.join('\n').toStdString();
        if (c.renamed)
            EXPECT_TRUE(waitFor([&] { return !listed(c.from) && !w->busy->isVisible(); }));
        else
            EXPECT_TRUE(listed(c.from));
        if (QString(c.to) == ".htaccess")
            EXPECT_EQ(readFile(server.path(".htaccess")), c.renamed ? "rules" : "deny");
        EXPECT_TRUE(w->ListView1->isEnabled());
        closeWindow();
        sent.clear();
    }
}

// A download over a local file asks before replacing it; No keeps the file and receives nothing.
// A run whose every file was declined ends without "File received successfully!".
TEST_F(FtpMainTest, ADownloadOverALocalFileAsksFirst)
{
    FtpTestServer server;
    ASSERT_TRUE(server.ok());
    writeFile(server.path("x.htm"), "new x");
    writeFile(server.path("y.htm"), "new y");
    writeFile(local.filePath("x.htm"), "old x");
    writeFile(local.filePath("y.htm"), "old y");
    openOn(server);
    recordSent();
    connectAndList();

    selectRemote({"x.htm", "y.htm"});
    prompts->answers = {vbNo, vbNo};
    w->cmdDnload->click();
    settle(300);
    EXPECT_EQ(texts(), (QStringList{"\"x.htm\" already exists. Replace it?", "\"y.htm\" already exists. Replace it?"}));
    ASSERT_FALSE(prompts->shown.isEmpty());
    EXPECT_EQ(prompts->shown[0].style, vbYesNo | vbExclamation | vbDefaultButton2);
    EXPECT_EQ(prompts->shown[0].title, "Quirnel FTP Warning!");
    EXPECT_EQ(w->lblStatus->text(), "");
    EXPECT_FALSE(w->cmdAbort->isVisible());
    EXPECT_TRUE(w->ListView1->isEnabled());
    EXPECT_TRUE(w->filLocal->isEnabled());
    EXPECT_TRUE(sent.filter("RETR ").isEmpty()) << sent.join('\n').toStdString();
    EXPECT_EQ(readFile(local.filePath("x.htm")), "old x");
    EXPECT_EQ(readFile(local.filePath("y.htm")), "old y");

    selectRemote({"x.htm", "y.htm"});
    prompts->answers = {vbNo, vbYes};
    w->cmdDnload->click();
    ASSERT_TRUE(waitFor([this] { return w->lblStatus->text() == "File received successfully!"; }));
    EXPECT_EQ(sent.filter("RETR "), QStringList{"RETR y.htm"});
    EXPECT_EQ(readFile(local.filePath("x.htm")), "old x");
    EXPECT_EQ(readFile(local.filePath("y.htm")), "new y");
}

// Every name shows whole in both views of the remote list, however short the first row is and
// however far down the longest name comes.
TEST_F(FtpMainTest, EveryRemoteNameShowsWholeInBothViews)
{
    FtpTestServer server;
    ASSERT_TRUE(server.ok());
    writeFile(server.path("b.htm"), "b");
    writeFile(server.path("doc.htm"), "d");
    QDir(server.root()).mkdir("sub");
    for (int i = 0; i < 1500; ++i)
        writeFile(server.path(QString("p%1.htm").arg(i, 4, 10, QChar('0'))), "p");
    writeFile(server.path("q-a-page-whose-name-is-much-longer-than-all-the-others.html"), "q");
    writeFile(server.path("z.htm"), "z");
    openOn(server);
    connectAndList();
    for (QToolButton* button : {w->btnList, w->btnDetails}) {
        SCOPED_TRACE(button->text().toStdString());
        QTest::mouseClick(button, Qt::LeftButton);
        settle(50);
        QAbstractItemView* view = w->ListView1->view();
        const QFontMetrics metrics(view->font());
        const int icon = view->iconSize().isValid() ? view->iconSize().width()
                                                    : view->style()->pixelMetric(QStyle::PM_SmallIconSize);
        ASSERT_EQ(w->ListView1->count(), 1506);
        for (int row = 0; row < w->ListView1->count(); ++row) {
            const QString name = w->ListView1->model->entries()[row].name;
            const QRect cell = view->visualRect(w->ListView1->model->index(row, 0));
            EXPECT_GE(cell.width(), metrics.horizontalAdvance(name) + icon) << name.toStdString();
        }
    }
}

// In the List view a name whose column is wider than the pane can still be brought into view
// whole: sideways scrolling goes by pixels, not a whole column at a time.
TEST_F(FtpMainTest, AWideNameCanBeScrolledIntoViewWholeInTheListView)
{
    FtpTestServer server;
    ASSERT_TRUE(server.ok());
    for (int i = 0; i < 40; ++i)
        writeFile(server.path(QString("p%1.htm").arg(i, 2, 10, QChar('0'))), "p");
    const QString wide = "w-a-page-with-a-rather-long-name.html";
    writeFile(server.path(wide), "w");
    openOn(server);
    connectAndList();
    QTest::mouseClick(w->btnList, Qt::LeftButton);
    settle(50);
    QAbstractItemView* view = w->ListView1->view();
    const QModelIndex index = w->ListView1->model->index(int(remoteNames().indexOf(wide)), 0);
    ASSERT_TRUE(index.isValid());
    // The pane is made wider than the name but narrower than its cell (the icon beside it), as
    // the user does by widening the window.
    const int textWidth = QFontMetrics(view->font()).horizontalAdvance(wide);
    const int cellWidth = view->visualRect(index).width();
    const int wanted = textWidth + (cellWidth - textWidth) / 2;
    for (int i = 0; i < 10 && view->viewport()->width() != wanted; ++i) {
        w->resize(w->width() + wanted - view->viewport()->width(), w->height());
        settle(50);
    }
    ASSERT_EQ(view->viewport()->width(), wanted);

    // Step along the scroll bar as its arrow does, looking for a place where the name shows
    // whole: its cell's end inside the pane and the name's start too.
    QScrollBar* bar = view->horizontalScrollBar();
    bool whole = false;
    bar->setValue(bar->minimum());
    for (int step = 0; step < 100000 && !whole; ++step) {
        const QRect cell = view->visualRect(index);
        whole = cell.right() < view->viewport()->width() && cell.right() - textWidth >= 0;
        if (bar->value() == bar->maximum())
            break;
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
    EXPECT_TRUE(whole) << "text " << textWidth << ", cell " << cellWidth << ", pane " << wanted;
}

// Setup's boxes belong to Setup, and the FTP window is in front once Setup closes.
TEST_F(FtpMainTest, SetupsBoxesBelongToSetupAndLeaveTheFtpWindowInFront)
{
    FtpTestServer server;
    ASSERT_TRUE(server.ok());
    openOn(server);
    // The main window comes forward while a box is up.
    boxes->during = [this] {
        host.hostWindow()->show();
        host.hostWindow()->activateWindow();
        settle(50);
    };
    QWidget* setupWindow = nullptr;
    whenShown<frmFtpSetup>([&](frmFtpSetup* setup) {
        setupWindow = setup;
        QTest::keyClick(setup->MailAddr, Qt::Key_End);  // a key counts as a change
        QTest::mousePress(setup->List1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(setup->List1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        prompts->answers = {vbNo};
        setup->cmdRemove->click();  // No still empties the name and address
        setup->cmdSave->click();
        QTest::keyClick(setup->MailAddr, Qt::Key_End);
        prompts->answers = {vbNo};
        setup->cmdOK->click();
    });
    w->cmdSetup->click();
    settle(100);
    ASSERT_TRUE(setupWindow);
    EXPECT_EQ(texts(), (QStringList{"Entries have changed. Would you like to Save them before changing Host?",
                                    "Do you really want to remove Test server", "Please make all entries",
                                    "Entries have changed. Would you like to Save them before closing?"}));
    ASSERT_EQ(boxes->owners.size(), 4);
    for (QWidget* owner : boxes->owners)
        EXPECT_EQ(owner, setupWindow);
    EXPECT_EQ(QApplication::activeWindow(), w);
    host.hostWindow()->hide();
}

// Closing Setup by its close box asks, saves and refills nothing; Cancel refills the host box.
TEST_F(FtpMainTest, SetupsCloseBoxLeavesTheHostBoxAsItWas)
{
    FtpTestServer server;
    ASSERT_TRUE(server.ok());
    openOn(server);
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "Cancel" : "close box");
        prompts->shown.clear();
        const QString added = cancel ? "Saved before Cancel" : "Saved before the close box";
        whenShown<frmFtpSetup>([&](frmFtpSetup* setup) {
            setup->cmdNew->click();
            QTest::keyClicks(setup->remotehostname, added);
            QTest::keyClicks(setup->remotehostadress, "ftp.example.net");
            setup->cmdSave->click();  // stored at once
            QTest::keyClick(setup->MailAddr, Qt::Key_End);  // and an edit that is not
            if (cancel)
                setup->cmdCancel->click();
            else
                setup->close();
        });
        w->cmdSetup->click();
        settle(100);
        EXPECT_TRUE(prompts->shown.isEmpty()) << texts().join('\n').toStdString();
        EXPECT_TRUE(w->cmdSetup->isEnabled());
        QStringList hosts;
        for (int i = 0; i < w->cboRemoteHost->count(); ++i)
            hosts.append(w->cboRemoteHost->itemText(i));
        EXPECT_EQ(hosts.contains(added), cancel) << hosts.join('|').toStdString();
        if (!cancel)
            EXPECT_EQ(w->cboRemoteHost->currentText(), "Test server");
    }
}

// After Setup is closed by its close box or Esc, the host box is as it was, but Connect uses the
// host as it is stored now: at the address saved in Setup, and a host removed there never logs
// in (Connect says so).
TEST_F(FtpMainTest, AfterSetupsCloseBoxConnectUsesTheHostAsStoredNow)
{
    FtpTestServer first, second;
    ASSERT_TRUE(first.ok());
    ASSERT_TRUE(second.ok());
    writeFile(first.path("on-first.htm"), "1");
    writeFile(second.path("on-second.htm"), "2");
    for (const bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "close box");
        auto closeSetup = [esc](frmFtpSetup* setup) {
            if (esc)
                QTest::keyClick(setup, Qt::Key_Escape);
            else
                setup->close();
        };

        // A new address saved in Setup.
        openOn(first);
        whenShown<frmFtpSetup>([&](frmFtpSetup* setup) {
            setup->remotehostadress->selectAll();
            QTest::keyClicks(setup->remotehostadress, "127.0.0.1:" + QString::number(second.port()));
            setup->cmdSave->click();
            closeSetup(setup);
        });
        w->cmdSetup->click();
        settle();
        EXPECT_EQ(w->cboRemoteHost->currentText(), "Test server");
        connectAndList();
        EXPECT_TRUE(listed("on-second.htm")) << remoteNames().join('|').toStdString();
        w->cmdDisconnect->click();
        closeWindow();

        // The host removed in Setup.
        openOn(first);
        recordSent();
        whenShown<frmFtpSetup>([&](frmFtpSetup* setup) {
            prompts->answers = {vbYes};
            setup->cmdRemove->click();
            closeSetup(setup);
        });
        w->cmdSetup->click();
        settle();
        EXPECT_EQ(w->cboRemoteHost->currentText(), "Test server");  // not refilled
        prompts->shown.clear();
        QTimer givePassword;  // were a password asked for, it is given
        givePassword.callOnTimeout([] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<frmFtpPassword*>(top); box && box->isVisible()) {
                    box->txtPassword->setText("s3cret");
                    box->cmdOK->click();
                }
        });
        givePassword.start(10);
        w->cmdConnect->click();
        settle(500);
        givePassword.stop();
        EXPECT_TRUE(sent.isEmpty()) << sent.join('\n').toStdString();
        EXPECT_FALSE(w->connected());
        EXPECT_TRUE(w->cmdConnect->isEnabled());
        ASSERT_EQ(prompts->shown.size(), 1);
        EXPECT_EQ(prompts->shown[0].text, "The remote host \"Test server\" is no longer stored.\nPlease choose a remote host first.");
        EXPECT_EQ(prompts->shown[0].title, "Quirnel FTP Warning!");
        closeWindow();
        sent.clear();
    }
}

// Setup opens on the host the host box shows, also when the box still holds its list from before
// Setup's close box or Esc and the store now numbers the hosts differently (one removed, or a new
// one sorting first). A Save there changes that host and no other; a host the box shows but the
// store no longer holds opens Setup on no host.
TEST_F(FtpMainTest, SetupOpensOnTheHostTheHostBoxShows)
{
    struct Case {
        const char* what;
        bool remove;  // "Gone" removed in Setup; else a new host "Alpha" saved there
        bool esc;     // Setup left by Esc; else by its close box
    };
    const Case cases[] = {
        {"Remove, then the close box", true, false},
        {"Remove, then Esc", true, true},
        {"New sorting first, then the close box", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto closeSetup = [&c](frmFtpSetup* setup) {
            if (c.esc)
                QTest::keyClick(setup, Qt::Key_Escape);
            else
                setup->close();
        };
        storeOnlyHosts({"Gone", "Moved", "NoM"});
        openWindow();
        ASSERT_EQ(w->cboRemoteHost->currentText(), "Gone");
        whenShown<frmFtpSetup>([&](frmFtpSetup* setup) {
            if (c.remove) {
                prompts->answers = {vbYes};
                setup->cmdRemove->click();
            } else {
                setup->cmdNew->click();
                QTest::keyClicks(setup->remotehostname, "Alpha");
                QTest::keyClicks(setup->remotehostadress, "ftp.alpha.example");
                setup->cmdSave->click();
            }
            closeSetup(setup);
        });
        w->cmdSetup->click();
        settle();
        ASSERT_EQ(hostBoxEntries(), (QStringList{"Gone", "Moved", "NoM"}));  // as it was

        chooseInHostBox("Moved");
        QHash<QString, FtpHostProfile> before;
        for (const HostListRow& row : FillHostList().rows)
            before.insert(row.key, readHostProfile(row.key).value());
        QString shownName, selectedRow;
        whenShown<frmFtpSetup>([&](frmFtpSetup* setup) {
            shownName = setup->remotehostname->text();
            const QList<QListWidgetItem*> selected = setup->List1->selectedItems();
            selectedRow = selected.size() == 1 ? selected[0]->text() : QString();
            setup->remotehostadress->selectAll();
            QTest::keyClicks(setup->remotehostadress, "ftp.moved-now.example");
            setup->cmdSave->click();
            closeSetup(setup);
        });
        w->cmdSetup->click();
        settle();
        EXPECT_EQ(shownName, "Moved");
        EXPECT_EQ(selectedRow, "Moved");
        EXPECT_EQ(FillHostList().rows.size(), before.size());
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            FtpHostProfile expected = it.value();
            if (it.key() == "Moved")
                expected.address = "ftp.moved-now.example";
            const std::optional<FtpHostProfile> now = readHostProfile(it.key());
            ASSERT_TRUE(now);
            EXPECT_EQ(*now, expected) << now->address.toStdString();
        }

        if (c.remove) {
            // Still in the box, no longer stored.
            chooseInHostBox("Gone");
            QStringList selected;
            QString name, address;
            whenShown<frmFtpSetup>([&](frmFtpSetup* setup) {
                for (const QListWidgetItem* item : setup->List1->selectedItems())
                    selected.append(item->text());
                name = setup->remotehostname->text();
                address = setup->remotehostadress->text();
                closeSetup(setup);
            });
            w->cmdSetup->click();
            settle();
            EXPECT_TRUE(selected.isEmpty()) << selected.join('|').toStdString();
            for (const HostListRow& row : FillHostList().rows) {
                EXPECT_NE(name, row.key) << "Setup opened on a stored host";
                EXPECT_NE(address, readHostProfile(row.key)->address) << address.toStdString();
            }
        }
        closeWindow();
    }
}

// "Don't use " turns the firewall off but keeps the host's firewall type: Save stores the type
// the firewall dialog holds, so "Use it" later brings the same type back. Whether Advanced opened
// the dialog or not, Connect then goes straight to the server and never to the firewall.
TEST_F(FtpMainTest, DontUseKeepsTheStoredFirewallTypeAndConnectsWithoutTheFirewall)
{
    FtpTestServer server;
    ASSERT_TRUE(server.ok());
    QTcpServer firewall;  // the host's firewall: nothing may connect to it
    ASSERT_TRUE(firewall.listen(QHostAddress::LocalHost));
    struct Case {
        const char* what;
        bool advanced;  // Advanced opened and closed by Ok before "Don't use "
    };
    const Case cases[] = {{"fresh Setup", false}, {"after Advanced", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openOn(server);
        FtpHostProfile p = readHostProfile("Test server").value();
        p.useFirewall = true;
        p.firewallType = 2;  // Socks 5
        p.firewallHost = "127.0.0.1";
        p.firewallPort = QString::number(firewall.serverPort());
        ASSERT_TRUE(writeHostProfile(p));
        QString shownType;
        whenShown<frmFtpSetup>([&](frmFtpSetup* setup) {
            if (c.advanced) {
                whenShown<frmFtpFirewall>([&](frmFtpFirewall* d) {
                    shownType = d->Combo1->currentText();
                    d->cmdOK->click();
                });
                setup->cmdAdvanced->click();
            }
            setup->optFirewall[0]->click();
            setup->cmdSave->click();
            setup->cmdOK->click();
        });
        w->cmdSetup->click();
        settle();
        if (c.advanced)
            EXPECT_EQ(shownType, "Socks 5");
        const QString& app = ftpProfilesApp();
        EXPECT_EQ(SettingsStore::GetSetting(app, "Test server", "FWtype", "missing"), "2");
        EXPECT_EQ(SettingsStore::GetSetting(app, "Test server", "optFirewall(0)", "missing"), "True");
        EXPECT_EQ(SettingsStore::GetSetting(app, "Test server", "optFirewall(1)", "missing"), "False");

        connectAndList();
        EXPECT_FALSE(firewall.hasPendingConnections());
        w->cmdDisconnect->click();
        closeWindow();
    }
}

// A host chosen in a host box that still lists the hosts from before Setup's close box is the one
// Setup's Cancel chooses again and the one the window opens on next time.
TEST_F(FtpMainTest, AHostChosenInAnOutdatedHostBoxIsKeptByCancelAndForTheNextOpening)
{
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "Cancel" : "the next opening");
        storeOnlyHosts({"Gone", "Moved", "NoM"});
        openWindow();
        whenShown<frmFtpSetup>([this](frmFtpSetup* setup) {
            prompts->answers = {vbYes};
            setup->cmdRemove->click();
            setup->close();
        });
        w->cmdSetup->click();
        settle();
        ASSERT_EQ(hostBoxEntries(), (QStringList{"Gone", "Moved", "NoM"}));
        chooseInHostBox("Moved");
        if (cancel) {
            whenShown<frmFtpSetup>([](frmFtpSetup* setup) { setup->cmdCancel->click(); });
            w->cmdSetup->click();
            settle();
            EXPECT_EQ(hostBoxEntries(), (QStringList{"Moved", "NoM"}));
        } else {
            closeWindow();
            openWindow();
        }
        EXPECT_EQ(w->cboRemoteHost->currentText(), "Moved");
        closeWindow();
    }
}

// A listing past its cap is refused with a message that says so; the line stays up, and the
// remote list keeps its way up, ". .", which goes up as after any other failed change of folder.
TEST_F(FtpMainTest, AnOversizedListingIsRefusedAndTheLineAndTheWayUpKept)
{
    constexpr qint64 kOffered = 100 * 1024 * 1024;
    TinyFtpServer server;
    server.listEndlessly(kOffered);
    passive = true;  // the only kind of data connection the small server offers
    openOn(server.port());
    w->cmdConnect->click();
    ASSERT_TRUE(waitFor([this] { return !prompts->shown.isEmpty(); }, 30000)) << w->txtDebug->toPlainText().toStdString();
    EXPECT_EQ(prompts->shown.last().title, "Quirnel FTP Warning!");
    EXPECT_TRUE(prompts->shown.last().text.contains("64 MB")) << prompts->shown.last().text.toStdString() << "\n"
                                                              << w->txtDebug->toPlainText().toStdString();
    EXPECT_LT(server.listingSent, kOffered);
    EXPECT_TRUE(w->connected());
    EXPECT_TRUE(w->cmdDisconnect->isEnabled());
    EXPECT_FALSE(w->busy->isVisible());

    ASSERT_EQ(remoteNames(), QStringList{". ."});
    EXPECT_TRUE(w->ListView1->isEnabled());
    QAbstractItemView* view = w->ListView1->view();
    const QPoint at = view->visualRect(w->ListView1->model->index(0, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);  // a press and a double click, as a mouse sends
    EXPECT_TRUE(waitFor([&] { return server.commands.contains("CDUP"); })) << w->txtDebug->toPlainText().toStdString();
}
