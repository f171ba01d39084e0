/*
 * Drives the FTP host setup window through its widgets and click handlers, then checks the results
 * on screen, in the settings file and in an in-memory keyring. Passwords take a different path
 * from the rest of a profile: they go through the password store into the keyring, and come back
 * only once events have been processed. That is why tests settle the event loop after choosing a
 * row or saving, before they read the password box. Questions and messages go through the
 * fixture's prompts object, where a test sets the answer before the click and reads the text that
 * was shown afterwards.
 */
#include "support/WindowTestSupport.h"

#include "ftp/HostProfiles.h"
#include "ftp/PasswordStore.h"
#include "ftp/ui/MemoryKeyring.h"
#include "ftp/ui/frmFtpFirewall.h"
#include "ftp/ui/frmFtpSetup.h"
#include "platform/SettingsStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QApplication>
#include <QTest>
#include <QProgressBar>
#include <QLineEdit>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include "support/FileTestSupport.h"

using namespace quirnel;
using namespace quirnel::test;

namespace {


class FtpSetupTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();  // fresh settings, the FTP profiles' file included
        PasswordStore::resetForTests();
        // The store owns the keyring, but the map behind it belongs to the fixture, so tests can
        // look up stored passwords directly.
        store = std::make_unique<PasswordStore>(std::make_unique<MemoryKeyring>(secrets));
    }
    // Opens Setup on the host of this key, as the FTP window does (empty: none chosen there).
    std::unique_ptr<frmFtpSetup> open(const QString& hostKey = {})
    {
        auto w = std::make_unique<frmFtpSetup>(nullptr, *store, hostKey);
        settle();
        return w;
    }
    // Runs several passes because handling one event can queue another, and a single pass could
    // stop before a password has reached its box.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    // Sends real key events, which the window counts as edits. Selecting first makes the typed
    // text replace the old one; with an empty text no key is sent and the box keeps its content.
    static void type(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // Fills the boxes of a new profile and saves it.
    void saveNew(frmFtpSetup& w, const QString& name, const QString& password)
    {
        w.cmdNew_Click();
        type(w.remotehostname, name);
        type(w.remotehostadress, "ftp." + name + ".example");
        type(w.UserName, "user-" + name);
        type(w.Password, password);
        w.cmdSave_Click();
        settle();
    }
    QStringList rows(const frmFtpSetup& w) const
    {
        QStringList out;
        for (int i = 0; i < w.List1->count(); ++i)
            out.append(w.List1->item(i)->text());
        return out;
    }

    // Declared before the store so that it is destroyed after it, since the keyring inside the
    // store works on this map.
    QHash<QString, QString> secrets;
    std::unique_ptr<PasswordStore> store;
};

}  // namespace

TEST_F(FtpSetupTest, WithoutProfilesTheSampleTextsShowAndTheUserNameIsEmpty)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), "Quirnel FTP - Host Setup");
    EXPECT_EQ(w->List1->count(), 0);
    EXPECT_EQ(w->UserName->text(), "");
    EXPECT_EQ(w->remotehostname->text(), "Any Name");
    EXPECT_EQ(w->Password->text(), "tulip");
    EXPECT_EQ(w->Password->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(w->optDisablePASV[1]->isChecked());
    EXPECT_TRUE(w->optType[1]->isChecked());
    EXPECT_TRUE(w->optFirewall[0]->isChecked());
    // Advanced follows the firewall choice and stays disabled while option 0 is checked.
    EXPECT_FALSE(w->cmdAdvanced->isEnabled());
}

TEST_F(FtpSetupTest, SavedProfilesKeepPasswordsOnlyInTheKeyringAndLoadBack)
{
    auto w = open();
    saveNew(*w, "Alpha", "s3cret  ");
    EXPECT_EQ(w->Password->text(), "s3cret");  // trailing blanks stripped on screen too
    saveNew(*w, "Beta", "other");
    EXPECT_EQ(rows(*w), (QStringList{"Alpha", "Beta"}));
    EXPECT_EQ(w->List1->currentRow(), 1);  // after New, the saved profile is chosen
    EXPECT_EQ(secrets.value("Alpha/pwd"), "s3cret");
    EXPECT_EQ(secrets.value("Beta/pwd"), "other");
    // The fallback "missing" would come back if there were no entry, so an empty result means that
    // the entry exists but holds no password.
    EXPECT_EQ(SettingsStore::GetSetting(ftpProfilesApp(), "Alpha", "pwd", "missing"), "");
    QFile ini(SettingsStore::filePath(ftpProfilesApp()));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // Searching the raw bytes catches a password written under any section or key, not just the
    // one queried above.
    const QByteArray bytes = ini.readAll();
    EXPECT_FALSE(bytes.contains("s3cret"));
    EXPECT_FALSE(bytes.contains("other"));

    // Closes the first window before the next is built; assignment alone would construct the new
    // one while the old still existed.
    w.reset();
    w = open("Alpha");
    EXPECT_EQ(w->remotehostname->text(), "Alpha");
    EXPECT_EQ(w->UserName->text(), "user-Alpha");
    EXPECT_EQ(w->Password->text(), "s3cret");
    w->List1->setCurrentRow(1);
    settle();
    EXPECT_EQ(w->Password->text(), "other");
}

TEST_F(FtpSetupTest, SaveRefusesMissingAndReservedNames)
{
    auto w = open();
    struct Case { QString name; QString address; QString message; };
    const Case cases[] = {
        {"", "ftp.example.net", "Please make all entries"},
        {"Alpha", "", "Please make all entries"},
        {"Hosts", "ftp.example.net", "\"Hosts\" is reserved and cannot be used as a host name."},
        {"   ", "ftp.example.net", "Please give the host a name."},
    };
    for (const Case& c : cases) {
        // Emptied for each case so that the count below covers this save alone.
        prompts->shown.clear();
        w->remotehostname->setText(c.name);
        w->remotehostadress->setText(c.address);
        w->cmdSave_Click();
        ASSERT_EQ(prompts->shown.size(), 1) << c.name.toStdString();
        EXPECT_EQ(prompts->shown[0].text, c.message);
    }
    EXPECT_TRUE(FillHostList().rows.isEmpty());
    EXPECT_TRUE(secrets.isEmpty());
}

TEST_F(FtpSetupTest, RemoveDeletesOnlyTheNamedProfileAndItsPasswords)
{
    auto w = open();
    saveNew(*w, "a", "pa");
    // This name is chosen so that its key "a/b/pwd" also begins with "a/". Removing profile "a" by
    // key prefix would wrongly take this password too.
    saveNew(*w, "a/b", "pab");
    w->chooseRow(0);
    settle();
    ASSERT_EQ(w->remotehostname->text(), "a");
    prompts->answers = {vbNo};
    w->cmdRemove_Click();
    EXPECT_EQ(rows(*w).size(), 2);
    EXPECT_EQ(w->remotehostname->text(), "");  // No still empties the boxes
    EXPECT_EQ(w->Password->text(), "");
    // Answering No emptied the boxes, so the row has to be chosen again before Remove has a
    // profile to name.
    w->chooseRow(0);
    settle();
    prompts->answers = {vbYes};
    w->cmdRemove_Click();
    settle();
    EXPECT_EQ(rows(*w), QStringList{"a/b"});
    EXPECT_FALSE(secrets.contains("a/pwd"));
    EXPECT_EQ(secrets.value("a/b/pwd"), "pab");
}

TEST_F(FtpSetupTest, AnonymousTicksAndUnticks)
{
    auto w = open();
    saveNew(*w, "Alpha", "pw");
    w->MailAddr->setText("me@example.org");
    w->Anom->click();
    EXPECT_EQ(w->UserName->text(), "anonymous");
    // The mail address serves as the anonymous password and is shown in clear text, unlike a
    // stored one.
    EXPECT_EQ(w->Password->text(), "me@example.org");
    EXPECT_EQ(w->Password->echoMode(), QLineEdit::Normal);
    w->Anom->click();  // unticked: the stored user and password come back
    settle();
    EXPECT_EQ(w->UserName->text(), "user-Alpha");
    EXPECT_EQ(w->Password->text(), "pw");
    EXPECT_EQ(w->Password->echoMode(), QLineEdit::Password);

    // Without a mail address, ticking Anonymous must leave the password empty and not keep "pw"
    // from the profile.
    w->MailAddr->clear();
    w->Anom->click();
    EXPECT_EQ(w->Password->text(), "");
    w->cmdNew_Click();  // New leaves Anonymous unticked and the boxes empty
    EXPECT_FALSE(w->Anom->isChecked());
    EXPECT_EQ(w->UserName->text(), "");
    EXPECT_EQ(w->remotehostname->text(), "");
}

TEST_F(FtpSetupTest, OkAsksAboutEditsAndNamesTheChosenRow)
{
    auto w = open();
    saveNew(*w, "Alpha", "pw");
    type(w->MailAddr, "x@example.org");  // a key press counts as a change
    prompts->answers = {vbNo};
    prompts->shown.clear();
    w->cmdOK_Click();
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(prompts->shown[0].text, "Entries have changed. Would you like to Save them before closing?");
    EXPECT_EQ(w->chosenRow(), 0);

    auto w2 = open("Alpha");
    w2->cmdNew_Click();
    prompts->answers = {vbNo};
    w2->cmdOK_Click();
    EXPECT_EQ(w2->chosenRow(), -1);  // after New without Save: no host chosen

    // Any key released in any of the seven boxes counts, even one that changes nothing.
    int boxNumber = 0;
    // Pointers to members let one loop body cover all the boxes. The traced number follows this
    // list, so a failure marked 5 concerns MailAddr.
    for (QLineEdit* frmFtpSetup::*box : {&frmFtpSetup::remotehostname, &frmFtpSetup::remotehostadress,
                                         &frmFtpSetup::UserName, &frmFtpSetup::Password, &frmFtpSetup::MailAddr,
                                         &frmFtpSetup::txtLocal, &frmFtpSetup::txtRemote}) {
        SCOPED_TRACE(++boxNumber);
        // A new window for each box keeps a change noted for the previous one from triggering the
        // question here.
        auto w3 = open("Alpha");
        // End only moves the cursor, so the text stays the same while a press and a release are
        // still delivered.
        QTest::keyClick((*w3).*box, Qt::Key_End);
        prompts->answers = {vbNo};
        prompts->shown.clear();
        w3->cmdOK_Click();
        EXPECT_EQ(prompts->shown.size(), 1);
    }
    auto w4 = open("Alpha");
    prompts->shown.clear();
    w4->cmdOK_Click();
    EXPECT_TRUE(prompts->shown.isEmpty());  // no key, no question
}

TEST_F(FtpSetupTest, FirewallOptionsAdvancedAndSave)
{
    auto w = open();
    saveNew(*w, "Alpha", "pw");
    w->optFirewall[1]->click();
    EXPECT_TRUE(w->cmdAdvanced->isEnabled());
    // Must be queued before Advanced is clicked, because that call returns only after the dialog
    // closes. The timer then fires inside the dialog's own event loop, finds the visible dialog,
    // fills it in and closes it.
    QTimer::singleShot(0, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<frmFtpFirewall*>(top); d && d->isVisible()) {
                d->Combo1->setCurrentIndex(5);
                d->Text1->setText("proxy.example.net");
                d->Text2->setText("2121");
                d->Text4->setText("fwsecret");
                QTest::keyClick(d, Qt::Key_Escape);  // Esc acts as Ok
            }
    });
    w->cmdAdvanced_Click();
    // The dialog's choice is held in the window at this point; the save that follows writes it to
    // the profile.
    EXPECT_EQ(w->firewall.type, 5);
    w->cmdSave_Click();
    settle();
    const auto p = readHostProfile("Alpha");
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->useFirewall);
    EXPECT_EQ(p->firewallType, 5);
    EXPECT_EQ(p->firewallHost, "proxy.example.net");
    EXPECT_EQ(p->firewallPort, "2121");
    EXPECT_EQ(secrets.value("Alpha/FWpass"), "fwsecret");

    // Choosing "None" in the dialog switches the profile's firewall option off.
    QTimer::singleShot(0, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<frmFtpFirewall*>(top); d && d->isVisible()) {
                // The dialog opens with the firewall password saved earlier already filled in.
                EXPECT_EQ(d->Text4->text(), "fwsecret");
                d->Combo1->setCurrentIndex(0);
                d->cmdOK->click();
            }
    });
    w->cmdAdvanced_Click();
    EXPECT_TRUE(w->optFirewall[0]->isChecked());
    EXPECT_FALSE(w->cmdAdvanced->isEnabled());
}

TEST_F(FtpSetupTest, APasswordAnsweringLateNeverLandsInAnotherProfile)
{
    auto w = open();
    saveNew(*w, "Alpha", "pa");
    saveNew(*w, "Beta", "pb");
    // Alpha is row 0 and Beta, saved last, is the current row, so this really switches profiles
    // and requests Alpha's password. Settling here would let the answer arrive too early and
    // defeat the test.
    w->chooseRow(0);
    w->cmdNew_Click();  // before Alpha's password has answered
    // The late answer is delivered now and must be dropped, or "pa" would appear in the new
    // profile's box and could be saved under another name.
    settle();
    EXPECT_EQ(w->Password->text(), "");
}
