// Tab in the dialogs follows the fields in reading order, each dialog opened as the user opens
// it, and leaves a multi-line box without typing into it; and a rule typed with the keys alone
// (Enter on OK, reached with Tab) is inserted with what was typed.

#include "support/OpenWindowSupport.h"
#include "support/UiTestSupport.h"

#include "app/FilePanel.h"
#include "app/FilePanelLists.h"
#include "core/MenuTables.h"
#include "elements/ui/frmAnchor.h"
#include "elements/ui/frmMeta.h"
#include "elements/ui/frmQImage.h"
#include "elements/ui/frmSmallDialogs.h"
#include "elements/ui/frmTag.h"
#include "ftp/ui/frmFtpSetup.h"
#include "platform/ui/RichTextBox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QWindow>

using namespace quirnel;
using namespace quirnel::test;

namespace {

// Keys typed into the window, going to the widget that has its focus.
void press(QWidget* window, Qt::Key key)
{
    // Sending to the window handle rather than to a chosen widget lets Qt route the key by focus,
    // as a real keystroke is, so a wrong tab order shows up. The handle is null until the window
    // has been created, so call this on a shown top-level window.
    QTest::keyClick(window->windowHandle(), key);
}
void type(QWidget* window, const QString& text)
{
    // Characters go one by one through Latin-1; toLatin1() gives 0 for a character outside it, so
    // the text must stay within that range.
    for (QChar c : text)
        QTest::keyClick(window->windowHandle(), c.toLatin1());
}

// The field that has the focus: a list or spin box rather than the line edit inside it.
QWidget* focusedField(const QList<QWidget*>& fields)
{
    // Null when no window of the application is active, which is why the tests wait for activation
    // before asking.
    QWidget* f = QApplication::focusWidget();
    if (!f)
        return nullptr;
    // The first entry that is the focus widget or contains it wins, so an editable combo box is
    // reported as the box itself.
    for (QWidget* field : fields)
        if (field == f || field->isAncestorOf(f))
            return field;
    // A widget outside the list comes back as it is, so a failed comparison can name the class of
    // the unexpected stop.
    return f;
}

class DialogTabOrderTest : public UiFixture {
protected:
};

}  // namespace

TEST_F(DialogTabOrderTest, RuleTypedWithTheKeysIsInserted)
{
    start();
    w->show();
    editor().setText("ab");
    // The caret stands between a and b, so the inserted tag has to split the text there.
    editor().setSelStart(1);
    // An ASSERT that fails in this lambda leaves the lambda alone; the check of the editor text
    // after it still runs.
    whileOpen(toolbarButton(3, "HRedit"), "quirnel::frmHR", nullptr, [this](QWidget* window) {
        auto* dlg = qobject_cast<frmHR*>(window);
        ASSERT_TRUE(dlg);
        dlg->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([dlg] { return QApplication::activeWindow() == dlg; }));
        ASSERT_EQ(focusedField({dlg->cboAlign}), dlg->cboAlign);
        // The values follow the tab order: alignment, then size 5, then width 50. A Tab that went
        // elsewhere would put a number in the wrong attribute below.
        type(dlg, "center");
        press(dlg, Qt::Key_Tab);
        type(dlg, "5");
        press(dlg, Qt::Key_Tab);
        type(dlg, "50");
        // Enter in a box presses no button: the rule's window names no default button.
        press(dlg, Qt::Key_Return);
        // The dialog is still up and the text untouched, so the insertion checked at the end comes
        // from OK and not from this Enter.
        ASSERT_TRUE(dlg->isVisible());
        EXPECT_EQ(editor().Text(), "ab");
        // The limit of ten Tabs makes an unreachable OK button fail the assertion below instead of
        // looping for ever.
        for (int i = 0; i < 10 && QApplication::focusWidget() != dlg->cmdOK; ++i)
            press(dlg, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), dlg->cmdOK) << "Tab reaches OK";
        const QPointer<frmHR> open(dlg);  // the closed window may be deleted while Enter is handled
        press(dlg, Qt::Key_Return);
        // Either outcome counts as closed: the pointer has gone null because the dialog was
        // deleted, or the dialog lives on hidden.
        EXPECT_TRUE(!open || !open->isVisible());
    });
    // Width is written before size although it was typed after it, and the 50 comes out as 50%
    // with the dialog's other settings left alone.
    EXPECT_EQ(editor().Text(), "a<HR align=\"center\" width=\"50%\" size=\"5\">b");
}

TEST_F(DialogTabOrderTest, TabFollowsTheFieldsInReadingOrder)
{
    // The picture has to be on disk before the file panel is pointed at its folder, since it is
    // picked there by name.
    const QString picture = dir.filePath("photo.png");
    ASSERT_TRUE(QImage(30, 20, QImage::Format_RGB32).save(picture));
    start();
    w->show();
    // Opens the dialog by way of the file panel: folder, pattern, selection, then the double-click
    // handler called directly. If one of the assertions fails, the lambda returns early and no
    // dialog is opened.
    const auto pictureFromFilePanel = [this] {
        FilePanel& p = *w->filePanel();
        ASSERT_TRUE(p.pointAt("/", dir.path()));
        p.cboPat->setCurrentText("All Files");
        ASSERT_TRUE(p.filList->selectFile("photo.png"));
        p.filList_DblClick();
    };
    using Fields = std::function<QList<QWidget*>(QWidget*)>;
    // A row holds functions instead of widget pointers because the dialog's fields exist only once
    // its window has been opened.
    const struct {
        const char* name;
        std::function<void()> open;
        const char* window;
        // From the field that has the focus at opening, as far as the row looks. Tab stops once in
        // a group of option buttons, at its first one; the arrow keys move within the group.
        Fields stops;
    } cases[] = {
        {"Horizontal Rule, round to the first field again", toolbarButton(3, "HRedit"), "quirnel::frmHR",
         [](QWidget* window) -> QList<QWidget*> {
             // The first field is repeated at the end, so the row also proves that Tab wraps round
             // from Cancel.
             auto* d = qobject_cast<frmHR*>(window);
             return {d->cboAlign, d->txtSize, d->txtWidth, d->chkShade, d->cmdOK, d->cmdCancel, d->cboAlign};
         }},
        {"Meta Editor: the robots choice below the keywords", menu(ToolsItem::MetaEditor), "quirnel::frmMeta",
         [](QWidget* window) -> QList<QWidget*> {
             auto* d = qobject_cast<frmMeta*>(window);
             return {d->txtAuthor, d->txtEmail,  d->txtExpire, d->txtBase,   d->txtRefresh, d->txtTime,
                     d->txtDesc,   d->txtKeywords, d->Option1, d->ChkMeta, d->cmdSave,    d->cmdClear,
                     d->cmdCancel, d->cmdOK,     d->txtAuthor};
         }},
        {"FTP host setup: from the name down, the host list last", menu(ToolsItem::Ftp), "quirnel::frmFtpSetup",
         [](QWidget* window) -> QList<QWidget*> {
             // The three option groups are arrays, and index 0 stands for the whole group as one
             // stop. List1 comes after the buttons, just before the wrap.
             auto* d = qobject_cast<frmFtpSetup*>(window);
             return {d->remotehostname, d->remotehostadress, d->UserName, d->Password, d->MailAddr, d->Anom,
                     d->optDisablePASV[0], d->optType[0], d->optFirewall[0], d->txtLocal, d->cmdSelect,
                     d->txtRemote, d->cmdSave, d->cmdNew, d->cmdRemove, d->cmdOK, d->cmdCancel, d->List1,
                     d->remotehostname};
         }},
        {"Quick Image from the menu: the name, then its browse button", menu(ToolsItem::QuickImage),
         "quirnel::frmQImage", [](QWidget* window) -> QList<QWidget*> {
             // This row stops after three fields and does not come back to the first, so the order
             // beyond txtPath is not checked.
             auto* d = qobject_cast<frmQImage*>(window);
             return {d->txtSource, d->cmdFindImg, d->txtPath};
         }},
        {"Quick Image for a picture: the alt text next", pictureFromFilePanel, "quirnel::frmQImage",
         [](QWidget* window) -> QList<QWidget*> {
             // Same window class as the row above, but opened for a picture: the stop after
             // txtSource is now txtAltText instead of cmdFindImg.
             auto* d = qobject_cast<frmQImage*>(window);
             return {d->txtSource, d->txtAltText};
         }},
        {"E-mail: the link description, then OK", menu(ToolsItem::EmailEditor), "quirnel::frmEmail",
         [](QWidget* window) -> QList<QWidget*> {
             auto* d = qobject_cast<frmEmail*>(window);
             return {d->txtEmail, d->txtDescription, d->cmdOK, d->cmdCancel, d->txtEmail};
         }},
        {"Quick Link: the description, then its image button", menu(ToolsItem::QuickLink), "quirnel::frmAnchor",
         [](QWidget* window) -> QList<QWidget*> {
             auto* d = qobject_cast<frmAnchor*>(window);
             return {d->txtHREF, d->SysFile, d->FavFile, d->optHREFPath[0], d->cboTarget,
                     d->txtName, d->txtDesc, d->cmdAddImg, d->cmdClear};
         }},
        {"Comment Editor: the comment, then OK", menu(ToolsItem::CommentEditor), "quirnel::frmComment",
         [](QWidget* window) -> QList<QWidget*> {
             // If Tab were typed into the comment, the focus would stay there and the second stop
             // would already differ.
             auto* d = qobject_cast<frmComment*>(window);
             return {d->txtComment, d->ComCmdOK, d->ComCmdCancel, d->txtComment};
         }},
        {"Element Editor: the insertable text, then Clear", menu(ToolsItem::TagEditor), "quirnel::frmTag",
         [](QWidget* window) -> QList<QWidget*> {
             auto* d = qobject_cast<frmTag*>(window);
             return {d->lstTags, d->lstAttr, d->txtInsert, d->cmdClear, d->cmdCancel, d->cmdOK, d->lstTags};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed ASSERT inside ends this row's checks, and the loop still goes on to the next
        // dialog.
        whileOpen(c.open, c.window, nullptr, [&](QWidget* window) {
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
            const QList<QWidget*> expected = c.stops(window);
            // The focus at opening is recorded as stop 0 before a key is pressed, so a row of
            // seven stops, such as the first, takes six Tabs.
            QList<QWidget*> seen = {focusedField(expected)};
            while (seen.size() < expected.size()) {
                press(window, Qt::Key_Tab);
                seen.append(focusedField(expected));
            }
            // EXPECT reports every wrong stop of a row in one run. The class name is read only
            // when there was a focus widget, as an entry in seen may be null.
            for (qsizetype i = 0; i < expected.size(); ++i)
                EXPECT_EQ(seen[i], expected[i]) << "stop " << i << ": "
                                                << (seen[i] ? seen[i]->metaObject()->className() : "no focus");
            // Checked after the whole walk, so it covers each plain-text box of the window that
            // Tab passed through.
            for (const QPlainTextEdit* box : window->findChildren<QPlainTextEdit*>())
                EXPECT_FALSE(box->toPlainText().contains(u'\t')) << "a TAB typed into a multi-line box";
        });
        pump();
    }
    // The FTP menu row may leave this window showing behind the setup dialog; the lookup gives
    // null when there is none.
    if (QWidget* ftp = shownWindowOf("quirnel::frmFtpMain"))
        ftp->close();
}
