/*
 * Drives two FTP dialogs, one asking for a new file name and one for firewall settings, through
 * clicks and key presses, and compares what they give back. The rename dialog is opened inside
 * askNewName, which blocks, so a test queues its actions with whenShown before making that call.
 * The firewall dialog is built in the test and shown without blocking, so its widgets are used
 * directly. Refused input shows as a new entry in prompts->shown.
 */
#include "support/WindowTestSupport.h"

#include "ftp/ui/frmFtpFirewall.h"
#include "ftp/ui/frmFtpRename.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace quirnel;
using namespace quirnel::test;

namespace {
// Runs `act` on the first visible dialog of type D once the modal loop has started.
template <class D>
void whenShown(const std::function<void(D&)>& act)
{
    // The lambda holds a copy of act because whenShown returns before the timer fires.
    QTimer::singleShot(0, [act] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* dlg = qobject_cast<D*>(top); dlg && dlg->isVisible()) {
                act(*dlg);
                // A dialog that act leaves open would keep its modal loop running and hang the
                // test. Rejecting it makes askNewName return nullopt, which the refusal test
                // relies on.
                if (dlg->isVisible())
                    dlg->done(QDialog::Rejected);
                return;
            }
    });
}

class FtpSmallDialogsTest : public WindowFixture {};
}  // namespace

TEST_F(FtpSmallDialogsTest, RenameAnswersOnlyAfterOk)
{
    struct Case { QString typed; std::function<void(frmFtpRename&)> finish; std::optional<QString> expected; };
    const Case cases[] = {
        {"", [](frmFtpRename& d) { d.cmdOK->click(); }, QString("old.htm")},  // unchanged text hands it back
        {"new.htm", [](frmFtpRename& d) { d.cmdOK->click(); }, QString("new.htm")},
        {"new.htm", [](frmFtpRename& d) { QTest::keyClick(d.txtNewFileName, Qt::Key_Return); }, QString("new.htm")},
        {"new.htm", [](frmFtpRename& d) { d.cmdCancel->click(); }, std::nullopt},
        {"new.htm", [](frmFtpRename& d) { d.close(); }, std::nullopt},  // the close box cancels
    };
    for (const Case& c : cases) {
        QString shownText;
        whenShown<frmFtpRename>([&](frmFtpRename& d) {
            shownText = d.txtNewFileName->text();
            // An empty typed leaves the proposed text alone, so OK in the first case returns
            // "old.htm".
            if (!c.typed.isEmpty())
                d.txtNewFileName->setText(c.typed);
            c.finish(d);
        });
        EXPECT_EQ(askNewName(nullptr, "old.htm"), c.expected) << c.typed.toStdString();
        EXPECT_EQ(shownText, "old.htm");
    }
}

TEST_F(FtpSmallDialogsTest, RenameRefusesUnusableNames)
{
    for (const QString& bad : {QString(""), QString("."), QString(".."), QString("../up"), QString("a/b")}) {
        // The prompts add up over the loop, so each bad name is measured against the count just
        // before it.
        const qsizetype before = prompts->shown.size();
        bool stayedOpen = false;
        whenShown<frmFtpRename>([&](frmFtpRename& d) {
            d.txtNewFileName->setText(bad);
            d.cmdOK->click();
            // Has to be read here, because whenShown closes the dialog as soon as this action
            // returns.
            stayedOpen = d.isVisible();
        });
        EXPECT_EQ(askNewName(nullptr, "old.htm"), std::nullopt) << bad.toStdString();
        EXPECT_TRUE(stayedOpen) << bad.toStdString();
        EXPECT_EQ(prompts->shown.size(), before + 1) << bad.toStdString();
    }
}

TEST_F(FtpSmallDialogsTest, FirewallShowsAndReturnsItsFields)
{
    const FirewallFields in{3, "proxy.example.net", "2121", "fw", "secret"};
    frmFtpFirewall d(nullptr, in);
    EXPECT_EQ(d.windowTitle(), "Firewall properties");
    EXPECT_EQ(d.Combo1->currentText(), "Proxy USER");
    EXPECT_EQ(d.Text4->echoMode(), QLineEdit::Password);
    EXPECT_EQ(d.fields(), in);
    d.setFields({-1, "", "", "", ""});
    EXPECT_EQ(d.Combo1->currentIndex(), -1);
    d.setFields({9, "", "", "", ""});  // out of range: nothing chosen
    EXPECT_EQ(d.Combo1->currentIndex(), -1);
}

TEST_F(FtpSmallDialogsTest, FirewallOkEnterAndEscKeepValuesAndABadPortIsRefused)
{
    // Key 0 stands for a click on OK. Escape accepts too, so all three rounds expect the same
    // result.
    for (int key : {0, int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        frmFtpFirewall d(nullptr, {});
        d.show();
        d.Combo1->setCurrentIndex(5);
        d.Text2->setText("1080");
        if (key == 0)
            d.cmdOK->click();
        else
            QTest::keyClick(&d, Qt::Key(key));
        EXPECT_EQ(d.result(), QDialog::Accepted) << key;
        EXPECT_FALSE(d.isVisible()) << key;
        EXPECT_EQ(d.fields().type, 5);
        EXPECT_EQ(d.fields().port, "1080");
    }
    frmFtpFirewall d(nullptr, {});
    d.show();
    // 70000 is above 65535, the highest TCP port, so the Escape that accepted 1080 must now leave
    // the dialog open.
    d.Text2->setText("70000");
    const qsizetype before = prompts->shown.size();
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    // An assertion that stops the test, since last() must not be called on an empty list.
    ASSERT_EQ(prompts->shown.size(), before + 1);
    EXPECT_EQ(prompts->shown.last().title, "Quirnel FTP Warning!");
}
