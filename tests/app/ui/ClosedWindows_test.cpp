// Input that reaches a window after it closed: a click on Close (or Cancel, or the close box) and
// a key or click that runs the window's work, read in one batch. The window's work must not run,
// no document may change and the program must live; a window closed while one of its handlers
// lets events run is deleted only after that handler has returned.

#include "support/BatchInputSupport.h"
#include "support/ListTestSupport.h"
#include "support/OpenWindowSupport.h"
#include "support/SpellTestSupport.h"
#include "support/UiTestSupport.h"

#include "app/DocumentCommands.h"
#include "app/FilePanel.h"
#include "app/FilePanelLists.h"
#include "app/MainToolHost.h"
#include "app/Toolbars.h"
#include "app/frmAbout.h"
#include "app/frmBrowse.h"
#include "app/frmGroup.h"
#include "app/frmRename.h"
#include "app/frmSettings.h"
#include "app/frmUserDef.h"
#include "builders/ui/frmFrame.h"
#include "builders/ui/frmList.h"
#include "builders/ui/frmQTable.h"
#include "builders/ui/frmTable.h"
#include "core/Document.h"
#include "core/FindReplace.h"
#include "core/MenuTables.h"
#include "core/ToolbarTables.h"
#include "core/Workspace.h"
#include "core/ui/frmExtFind.h"
#include "core/ui/frmFind.h"
#include "core/ui/frmFontList.h"
#include "core/ui/frmFtpInput.h"
#include "core/ui/frmLog.h"
#include "elements/ui/frmAnchor.h"
#include "elements/ui/frmAttr.h"
#include "elements/ui/frmBody.h"
#include "elements/ui/frmFont.h"
#include "elements/ui/frmForms.h"
#include "elements/ui/frmMeta.h"
#include "elements/ui/frmQImage.h"
#include "elements/ui/frmSmallDialogs.h"
#include "elements/ui/frmSpecChar.h"
#include "elements/ui/frmTag.h"
#include "ftp/FtpClient.h"
#include "ftp/FtpTestServer.h"
#include "ftp/HostProfiles.h"
#include "ftp/PasswordStore.h"
#include "ftp/ui/MemoryKeyring.h"
#include "ftp/ui/frmFtpFirewall.h"
#include "ftp/ui/frmFtpMain.h"
#include "ftp/ui/frmFtpPassword.h"
#include "ftp/ui/frmFtpRename.h"
#include "ftp/ui/frmFtpSetup.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/frmMsgBox.h"
#include "scripts/ui/frmScript.h"
#include "styles/ui/frmStyClass.h"
#include "styles/ui/frmStyLink.h"
#include "styles/ui/frmStyles.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QUrl>

using namespace quirnel;
using namespace quirnel::test;

namespace {

// Message boxes shown for real, each noted as the scripted ones are.
class RealBoxes : public ScriptedPrompter {
public:
    int show(QWidget* owner, const QString& text, int style, const QString& title) override
    {
        shown.append({text, style, title});
        return QtPrompter().show(owner, text, style, title);
    }
    int askSaveAll(QWidget* owner, const QString& path) override
    {
        shown.append({saveAllText(path), -1, QStringLiteral("frmMsgBox")});
        return QtPrompter().askSaveAll(owner, path);
    }
};

// Qt's pickers shown for real, each one noted as the scripted ones are.
class RealPickers : public ScriptedDialogBackend {
public:
    PickerAnswer run(QWidget* owner, const Request& request) override
    {
        requests.append(request);
        return QtDialogBackend().run(owner, request);
    }
};

// Stands in for the desktop's handler of web and mail links.
class OpenedLinks : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.append(url); }
};

// Posts a click on a window's button, or a key to the window.
template <class W, class Button>
std::function<void(QWidget*)> click(Button* W::*button)
{
    return [button](QWidget* window) { postClick(static_cast<W*>(window)->*button); };
}
std::function<void(QWidget*)> key(Qt::Key k)
{
    return [k](QWidget* window) { postKey(window, k); };
}
void closeBox(QWidget* window)
{
    postCloseBox(window);
}
// The button of a Qt box or picker with this role, or this caption.
QPushButton* buttonWithRole(QWidget* window, QDialogButtonBox::ButtonRole role)
{
    for (QDialogButtonBox* box : window->findChildren<QDialogButtonBox*>())
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == role)
                return qobject_cast<QPushButton*>(b);
    ADD_FAILURE() << "no such button";
    return nullptr;
}
QPushButton* buttonCaptioned(QWidget* window, const QString& caption)
{
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text().remove(u'&') == caption)
            return b;
    ADD_FAILURE() << caption.toStdString();
    return nullptr;
}
// Types into a box in place of what it holds.
void typeInto(QWidget* box, const QString& text)
{
    box->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        plain->selectAll();
    QTest::keyClicks(box, text);
}

class ClosedWindowsTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        searchState() = SearchState();
    }
    void TearDown() override
    {
        putAway();
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        delete advancedFindWindow();
        delete logWindow();
        UiFixture::TearDown();
    }

    // Two pages holding "o", the second active, and Advanced Find opened from the Edit menu with
    // "o" typed as the text to find and "0" as its replacement.
    frmExtFind* openAdvancedFind()
    {
        pages = {writeFile("one.html", "one o\n"), writeFile("two.html", "two o\n")};
        start(pages[0]);
        OpenDocumentFile(*w, pages[1]);
        w->show();
        texts = documentTexts();
        w->menuItem(EditItem::AdvancedFind)->trigger();
        pump();
        frmExtFind* f = advancedFindWindow();
        if (!f)
            return nullptr;
        for (auto [box, text] : {std::pair{f->txtFind, "o"}, std::pair{f->txtReplace, "0"}}) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(text));
        }
        EXPECT_TRUE(f->cmdOK->isEnabled());
        return f;
    }

    // Each document's text and changed mark.
    std::string documentTexts()
    {
        QStringList all;
        for (int i : w->documentIndexes())
            all << w->txtEdit(i)->Text() + (w->document(i)->changed ? " (changed)" : "");
        return all.join(QStringLiteral(" | ")).toStdString();
    }

    // Message boxes and pickers shown for real from now on, and scripted again.
    void showBoxesForReal()
    {
        auto p = std::make_unique<RealBoxes>();
        prompts = p.get();
        setPrompter(std::move(p));
    }
    void showPickersForReal()
    {
        auto d = std::make_unique<RealPickers>();
        dialogs = d.get();
        CommonDialog::setBackend(std::move(d));
    }
    void scriptBoxesAndPickers()
    {
        if (dynamic_cast<RealBoxes*>(prompts)) {
            auto p = std::make_unique<ScriptedPrompter>();
            prompts = p.get();
            setPrompter(std::move(p));
        }
        if (dynamic_cast<RealPickers*>(dialogs)) {
            CommonDialog::setBackend(std::make_unique<ScriptedDialogBackend>());
            dialogs = freshScriptedDialogs();
        }
    }

    // Closes every window but the main window, and leaves the boxes, pickers and spelling
    // checker as the fixture set them.
    void putAway()
    {
        ftp.reset();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != w && top->isVisible())
                top->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        pump();
        scriptBoxesAndPickers();
        prompts->answers.clear();
        dialogs->answers.clear();
        setWSpell1(nullptr);
    }

    // The files and folders in the test's folder, each file with a digest of what it holds.
    QString folderContents() const
    {
        QStringList entries;
        QDirIterator it(dir.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo f = it.nextFileInfo();
            QString entry = QDir(dir.path()).relativeFilePath(f.filePath());
            if (f.isFile()) {
                QFile file(f.filePath());
                if (file.open(QIODevice::ReadOnly))
                    entry += u' ' + QString::fromLatin1(QCryptographicHash::hash(file.readAll(),
                                                                               QCryptographicHash::Md5).toHex());
            }
            entries << entry;
        }
        entries.sort();
        return entries.join(QStringLiteral(", "));
    }

    // Everything a window's work could change where the user sees it.
    struct Outcome {
        std::string documents;
        qsizetype boxes = 0;
        qsizetype pickers = 0;
        std::string folder;
        std::string more;
    };
    Outcome outcome(const std::function<QString()>& more)
    {
        return {documentTexts(), prompts->shown.size(), dialogs->requests.size(), folderContents().toStdString(),
                more ? more().toStdString() : std::string()};
    }

    QStringList pages;
    std::string texts;  // the documents' texts before the window opened
    std::unique_ptr<frmFtpMain> ftp;  // an FTP window made here, with a keyring of its own
    QHash<QString, QString> secrets;  // that keyring
    QPointer<QWidget> watched;        // a window whose boxes a row reads afterwards
    OpenedLinks links;                // the links the desktop was asked to open
};

}  // namespace

// Esc presses Advanced Find's OK. After Close or the close box, an Esc read in the same batch
// must neither run the replace over the open documents nor bring up the log, and the window
// goes away without taking the program with it.
TEST_F(ClosedWindowsTest, EscAfterAdvancedFindClosedRunsNothing)
{
    const struct {
        const char* name;
        std::function<void(frmExtFind*)> close;
    } cases[] = {
        {"Close", [](frmExtFind* f) { postClick(f->cmdCancel); }},
        {"the close box", [](frmExtFind* f) { postCloseBox(f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<frmExtFind> f = openAdvancedFind();
        ASSERT_TRUE(f);
        c.close(f);
        postKey(f->txtFind, Qt::Key_Escape);
        pump();
        pump();
        EXPECT_FALSE(f) << "the window is gone";
        EXPECT_EQ(documentTexts(), texts);
        EXPECT_FALSE(logWindow() && logWindow()->isVisible()) << "no log came up";
        EXPECT_TRUE(prompts->shown.isEmpty());
        TearDown();
        SetUp();
    }
}

// The close box while a replace runs (the run lets events in between files): the run ends over
// every document, and the window is deleted only after it.
TEST_F(ClosedWindowsTest, AdvancedFindClosedDuringItsRunIsDeletedAfterIt)
{
    QPointer<frmExtFind> f = openAdvancedFind();
    ASSERT_TRUE(f);
    bool running = false;
    bool deletedWhileRunning = false;
    // From the press until the click's handler has returned.
    QObject::connect(f->cmdOK, &QPushButton::pressed, [&] { running = true; });
    QObject::connect(f->cmdOK, &QPushButton::clicked, [&] { running = false; });
    QObject::connect(f, &QObject::destroyed, [&] { deletedWhileRunning = running; });
    // Its first file done, the run lets events in: the close box is one of them.
    postClick(f->cmdOK);
    postCloseBox(f);
    pump();
    pump();
    EXPECT_FALSE(deletedWhileRunning);
    EXPECT_FALSE(f) << "deleted once the run was over";
    EXPECT_EQ(documentTexts(), "0ne 0\r\n (changed) | tw0 0\r\n (changed)");
}

// Ctrl+O with three files picked opens them one by one, letting events in between; the main
// window's close box comes in after the first. The window closes, but is deleted only once the
// command the keys ran has returned, whichever way the keys reached it (a shortcut goes to the
// menu item, not to a widget of the window).
TEST_F(ClosedWindowsTest, MainWindowClosedWhileAShortcutOpensFilesIsDeletedAfterIt)
{
    const QStringList files = {writeFile("a.html", "a"), writeFile("b.html", "b"), writeFile("c.html", "c")};
    start();
    w->setAttribute(Qt::WA_DeleteOnClose);  // as the program's own main window
    w->show();
    ASSERT_EQ(focusEditor(), &editor());
    QPointer<frmEditor> window(w);
    bool running = true;
    bool deletedWhileRunning = false;
    int opened = 0;
    QObject::connect(w, &QObject::destroyed, [&] { deletedWhileRunning = running; });
    dialogs->answers.append(PickerAnswer{true, files});
    postCloseBox(w);
    QTest::keyClick(&editor(), Qt::Key_O, Qt::ControlModifier);
    running = false;
    opened = window ? int(window->documentIndexes().size()) : -1;
    pump();
    pump();
    EXPECT_FALSE(deletedWhileRunning);
    EXPECT_GE(opened, 3) << "every picked file was opened";
    EXPECT_FALSE(window) << "deleted once the command was over";
    w = window;  // nothing left for the fixture to close
}

// Every window the user can close, opened the way the user opens it and filled so that its work
// would change something: its close and then the input that runs its work, read in one batch,
// leave the documents, the folder and everything else as they were, bring up no box or picker,
// and the window goes.
TEST_F(ClosedWindowsTest, NoWindowDoesItsWorkAfterItClosed)
{
    const QString page = writeFile("page.html", "<HTML>\r\n<BODY>\r\none o\r\n</BODY>\r\n</HTML>\r\n");
    writeFile("two.html", "two o\r\n");
    writeFile("spare.html", "spare\r\n");
    start(page);
    OpenDocumentFile(*w, dir.filePath("two.html"));
    w->show();
    ASSERT_TRUE(w->filePanel()->pointAt("/", dir.path()));
    const QPointer<frmEditor> mainWindow(w);
    for (const char* scheme : {"http", "https", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &links, "open");
    SpellDictionaryFixture dictionary;
    QString firewallPort;  // what the FTP host setup took from its firewall properties
    FtpTestServer server;
    ASSERT_TRUE(server.ok());

    // The FTP window from the Tools menu, its host setup (there are no hosts yet) closed, or
    // worked in by `inSetup` first.
    const auto openFtp = [this](const std::function<void(QWidget*)>& inSetup) {
        whileOpen(menu(ToolsItem::Ftp), "quirnel::frmFtpSetup", nullptr, inSetup);
        pump();
    };
    const auto ftpWindow = [] { return static_cast<frmFtpMain*>(shownWindowOf("quirnel::frmFtpMain")); };
    const auto nothing = [](QWidget*) {};
    const auto typeIntoDocument = [this](const char* text) {
        focusEditor();
        QTest::keyClicks(&editor(), QString::fromLatin1(text));
    };

    const struct {
        const char* name;
        std::function<void()> open;           // as the user opens it
        const char* window;                   // its class
        std::function<void(QWidget*)> fill;   // what its work needs
        std::function<void(QWidget*)> close;  // posted: Close, Cancel, Esc or the close box
        std::function<void(QWidget*)> work;   // posted next: the input that runs its work
        std::function<QString()> more = {};   // what else its work would change
        QStringList boxes = {};               // boxes that come after it whatever the user did
    } rows[] = {
        {"Find & Replace: Cancel, then Replace All", menu(EditItem::Find), "quirnel::frmFind",
         [](QWidget* x) {
             typeInto(static_cast<frmFind*>(x)->txtFind, "o");
             typeInto(static_cast<frmFind*>(x)->txtReplace, "0");
         },
         click(&frmFind::cmdCancel), click(&frmFind::cmdReplaceAll)},
        {"Advanced Find & Replace: Close, then OK", menu(EditItem::AdvancedFind), "quirnel::frmExtFind",
         [](QWidget* x) {
             typeInto(static_cast<frmExtFind*>(x)->txtFind, "o");
             typeInto(static_cast<frmExtFind*>(x)->txtReplace, "0");
         },
         click(&frmExtFind::cmdCancel), click(&frmExtFind::cmdOK)},
        {"the Find & Replace log: Close Log, then Save Log",
         [&] {
             menu(EditItem::AdvancedFind)();
             frmExtFind* find = advancedFindWindow();
             ASSERT_TRUE(find);
             typeInto(find->txtFind, "o");
             typeInto(find->txtReplace, "0");
             // The log is shown once the run is over, so that the run is not still changing
             // the documents when the row starts.
             find->chkLog->setChecked(false);
             find->cmdOK->click();
             find->cmdLog->click();
         },
         "quirnel::frmLog",
         [&](QWidget*) { dialogs->answers = {PickerAnswer{true, {dir.filePath("log.txt")}}}; },
         click(&frmLog::cmdClose), click(&frmLog::cmdSave)},
        {"Quick Link: Cancel, then OK", menu(ToolsItem::QuickLink), "quirnel::frmAnchor",
         [](QWidget* x) { typeInto(static_cast<frmAnchor*>(x)->txtHREF, "next.html"); },
         click(&frmAnchor::cmdCancel), click(&frmAnchor::cmdOK)},
        {"Quick Image: Cancel, then OK", menu(ToolsItem::QuickImage), "quirnel::frmQImage",
         [](QWidget* x) { typeInto(static_cast<frmQImage*>(x)->txtSource, "photo.png"); },
         click(&frmQImage::cmdCancel), click(&frmQImage::cmdOK)},
        {"Quick Font: Cancel, then OK", menu(ToolsItem::QuickFont), "quirnel::frmFont",
         [](QWidget* x) { typeInto(static_cast<frmFont*>(x)->FontTextFace, "Arial"); },
         click(&frmFont::FontCmdCancel), click(&frmFont::FontCmdOK)},
        {"the font list of the Style Sheet Editor: Cancel, then OK",
         [&] {
             menu(ToolsItem::StyleEditor)();
             pump();
             auto* styles = static_cast<frmStyles*>(shownWindowOf("quirnel::frmStyles"));
             ASSERT_TRUE(styles);
             watched = styles;
             styles->fontFamily.tick->click();
             styles->chkFontFirst->click();
             styles->cmdFontFirst->click();
         },
         "quirnel::frmFontList",
         [](QWidget* x) {
             QListWidget* list = static_cast<frmFontList*>(x)->lstFontList;
             ASSERT_GT(list->count(), 0);
             clickRow(list, list->item(0)->text());
         },
         click(&frmFontList::cmdCancel), click(&frmFontList::cmdOK),
         [&] { return watched ? static_cast<frmStyles*>(watched.data())->txtFontFirst->text() : QString("gone"); }},
        {"Horizontal Rule: Cancel, then OK", toolbarButton(3, "HRedit"), "quirnel::frmHR", nothing,
         click(&frmHR::cmdCancel), click(&frmHR::cmdOK)},
        {"Comment Editor: Cancel, then OK", menu(ToolsItem::CommentEditor), "quirnel::frmComment",
         [](QWidget* x) { typeInto(static_cast<frmComment*>(x)->txtComment, "note"); },
         click(&frmComment::ComCmdCancel), click(&frmComment::ComCmdOK)},
        {"Email Editor: Cancel, then OK", menu(ToolsItem::EmailEditor), "quirnel::frmEmail",
         [](QWidget* x) { typeInto(static_cast<frmEmail*>(x)->txtEmail, "me@example.com"); },
         click(&frmEmail::cmdCancel), click(&frmEmail::cmdOK)},
        {"Characters: the close box, then a click on the character shown",
         menu(ViewItem::SpecialCharacters), "quirnel::frmSpecChar",
         [](QWidget* x) {
             auto* chars = static_cast<frmSpecChar*>(x);
             QTest::mouseClick(chars->txtChar[0], Qt::LeftButton);
             EXPECT_TRUE(chars->txtCharInsert->isVisible());
         },
         closeBox, click(&frmSpecChar::txtCharInsert)},
        {"Body Editor: Cancel, then OK", toolbarButton(3, "Body"), "quirnel::frmBody",
         [](QWidget* x) { typeInto(static_cast<frmBody*>(x)->bdyTextClr, "#FF0000"); },
         click(&frmBody::cmdCancel), click(&frmBody::cmdOk)},
        {"Meta Editor: Cancel, then OK", menu(ToolsItem::MetaEditor), "quirnel::frmMeta",
         [](QWidget* x) { typeInto(static_cast<frmMeta*>(x)->txtAuthor, "me"); },
         click(&frmMeta::cmdCancel), click(&frmMeta::cmdOK)},
        {"Form Editor: Close, then Add", menu(ToolsItem::FormEditor), "quirnel::frmForms",
         [](QWidget* x) { typeInto(static_cast<frmForms*>(x)->txtFormAddress, "send.cgi"); },
         click(&frmForms::cmdCancel), click(&frmForms::cmdAdd)},
        {"Element Editor: Cancel, then OK", menu(ToolsItem::TagEditor), "quirnel::frmTag",
         [](QWidget* x) { doubleClickRow(static_cast<frmTag*>(x)->lstTags, "<B>"); },
         click(&frmTag::cmdCancel), click(&frmTag::cmdOK)},
        {"Element List: the close box, then a double click on an element", menu(ViewItem::ElementList),
         "quirnel::frmAttr", nothing, closeBox,
         [](QWidget* x) {
             QListWidget* tags = static_cast<frmAttr*>(x)->lstTags;
             QListWidgetItem* row = listRow(tags, "<B>");
             ASSERT_TRUE(row);
             postDoubleClick(tags->viewport(), tags->visualItemRect(row).center());
         }},
        {"Table Editor: Cancel, then OK", menu(ToolsItem::TableEditor), "quirnel::frmTable", nothing,
         click(&frmTable::TWCmdCancel), click(&frmTable::TWCmdOK)},
        {"Quick Table: the close box, then a click on a square", toolbarButton(4, "Quick Table"),
         "quirnel::frmQTable", nothing, closeBox,
         [](QWidget* x) {
             QuickTableGrid* grid = static_cast<frmQTable*>(x)->Picture1;
             postClick(grid, grid->squareCentre(2, 2));
         }},
        {"Frame Editor: Cancel, then Finish", menu(ToolsItem::FrameEditor), "quirnel::frmFrame",
         [](QWidget* x) {
             auto* frames = static_cast<frmFrame*>(x);
             for (int i = 0; i < 4 && !frames->cmdFinish->isVisible(); ++i)
                 QTest::mouseClick(frames->cmdNext, Qt::LeftButton);
             EXPECT_TRUE(frames->cmdFinish->isVisible());
         },
         click(&frmFrame::cmdCancel), click(&frmFrame::cmdFinish)},
        {"List Editor: Cancel, then OK", menu(ToolsItem::ListEditor), "quirnel::frmList", nothing,
         click(&frmList::ListCmdCancel), click(&frmList::ListCmdOK)},
        {"Style Sheet Editor: Cancel, then Add", menu(ToolsItem::StyleEditor), "quirnel::frmStyles",
         [](QWidget* x) { static_cast<frmStyles*>(x)->fontStyle.tick->click(); },
         click(&frmStyles::cmdCancel), click(&frmStyles::cmdAdd)},
        {"New Class: Cancel, then OK", toolbarButton(8, "class"), "quirnel::frmStyClass",
         [](QWidget* x) {
             auto* rule = static_cast<frmStyClass*>(x);
             typeInto(rule->txtName, "note");
             rule->optStyClass[1]->click();
         },
         click(&frmStyClass::cmdCancel), click(&frmStyClass::cmdOK)},
        {"Link Element Editor: Cancel, then OK", toolbarButton(8, "link"), "quirnel::frmStyLink",
         [](QWidget* x) { typeInto(static_cast<frmStyLink*>(x)->txtHref, "site.css"); },
         click(&frmStyLink::cmdCancel), click(&frmStyLink::cmdOK)},
        {"Script Editor: Close, then its Select File button", menu(ToolsItem::ScriptEditor), "quirnel::frmScript",
         nothing, click(&frmScript::cmdClose),
         [](QWidget* x) {
             QToolBar* bar = static_cast<frmScript*>(x)->JumpToolBar;
             auto* pick = bar->findChild<QAction*>("SysFile");
             ASSERT_TRUE(pick);
             postClick(bar->widgetForAction(pick));
         }},
        {"Check Spelling: Cancel, then Change",
         [&] {
             typeIntoDocument("teh ");
             setWSpell1(dictionary.checker());
             menu(ToolsItem::SpellChecker)();
         },
         "quirnel::SpellDialog", [](QWidget* x) { typeInto(static_cast<SpellDialog*>(x)->txtChangeTo, "on"); },
         click(&SpellDialog::cmdCancel), click(&SpellDialog::cmdChange), {}, {"Spell check has been completed!"}},
        {"User Defined Toolbar: Cancel, then OK", menu(OptionsItem::UserToolbar), "quirnel::frmUserDef",
         [](QWidget* x) { typeInto(static_cast<frmUserDef*>(x)->txtUDB, "<MINE>"); },
         click(&frmUserDef::cmdCancel), click(&frmUserDef::cmdOK), [] { return userButtonText(1); }},
        {"Settings: Cancel, then OK", menu(OptionsItem::Settings), "quirnel::frmSettings",
         [&](QWidget* x) { typeInto(static_cast<frmSettings*>(x)->txtBrowser[0], dir.filePath("browser")); },
         click(&frmSettings::cmdCancel), click(&frmSettings::cmdOK),
         [] { return workspace().preferences.ExternalBrowserPath0; }},
        {"About: Esc, then a click on the web address", menu(HelpItem::About), "quirnel::frmAbout", nothing,
         key(Qt::Key_Escape), click(&frmAbout::Label2), [&] { return QString::number(links.urls.size()); }},
        {"Browser Selection: the close box, then a browser",
         [&] {
             workspace().preferences.ExternalBrowserPath0 = dir.filePath("no-such-browser");
             menu(ViewItem::ExternalBrowser)();
         },
         "quirnel::frmBrowse", nothing, closeBox, click(&frmBrowse::cmdBrowse1)},
        {"a new group of the file panel: Cancel, then Save", [&] { w->filePanel()->cmdNew->click(); },
         "quirnel::frmGroup",
         [&](QWidget* x) {
             auto* group = static_cast<frmGroup*>(x);
             dialogs->answers = {PickerAnswer{true, {page}}};
             QTest::mouseClick(group->cmdAdd, Qt::LeftButton);
             typeInto(group->txtGroup, "site");
             EXPECT_TRUE(group->cmdSave->isEnabled());
         },
         click(&frmGroup::cmdCancel), click(&frmGroup::cmdSave),
         [&] {
             QStringList shown;
             for (int i = 0; i < w->filePanel()->lstGroup->count(); ++i)
                 shown << w->filePanel()->lstGroup->item(i)->text();
             return shown.join(u',');
         }},
        {"Rename of the file panel: Cancel, then OK",
         [&] {
             FilePanel& p = *w->filePanel();
             ASSERT_TRUE(p.filList->selectFile("spare.html"));
             emit p.filList->itemClicked(p.filList->currentItem());
             p.mnufilListItem(2)->trigger();
         },
         "quirnel::frmRename", [](QWidget* x) { typeInto(static_cast<frmRename*>(x)->txtNewFileName, "renamed.html"); },
         click(&frmRename::cmdCancel), click(&frmRename::cmdOK)},
        {"New Directory of the file panel: Cancel, then OK", [&] { w->filePanel()->mnudirListItem(1)->trigger(); },
         "quirnel::frmFtpInput", [](QWidget* x) { typeInto(static_cast<frmFtpInput*>(x)->txtDirectory, "made"); },
         click(&frmFtpInput::cmdCancel), click(&frmFtpInput::cmdOK)},
        {"FTP host setup: Cancel, then OK", menu(ToolsItem::Ftp), "quirnel::frmFtpSetup",
         [](QWidget* x) { typeInto(static_cast<frmFtpSetup*>(x)->remotehostname, "home"); },
         click(&frmFtpSetup::cmdCancel), click(&frmFtpSetup::cmdOK)},
        {"Firewall properties of the FTP host setup: Esc, then a digit typed into its port",
         [&] {
             firewallPort = QString();
             openFtp([&](QWidget* x) {
                 auto* setup = static_cast<frmFtpSetup*>(x);
                 setup->optFirewall[1]->click();
                 QTest::mouseClick(setup->cmdAdvanced, Qt::LeftButton);
                 firewallPort = setup->firewall.port;
             });
         },
         "quirnel::frmFtpFirewall",
         [&](QWidget* x) {
             watched = x;
             typeInto(static_cast<frmFtpFirewall*>(x)->Text2, "8080");
         },
         key(Qt::Key_Escape), [](QWidget* x) { postKey(x, Qt::Key_9, Qt::NoModifier, "9"); },
         // The port the setup takes from it.
         [&] {
             return !firewallPort.isNull() || !watched ? firewallPort
                                                     : static_cast<frmFtpFirewall*>(watched.data())->Text2->text();
         }},
        {"FTP window: Close, then Delete of a local file", [&] { openFtp(nothing); }, "quirnel::frmFtpMain",
         [](QWidget* x) { clickRow(static_cast<frmFtpMain*>(x)->filLocal, "spare.html"); },
         click(&frmFtpMain::cmdClose), click(&frmFtpMain::cmdDelete)},
        {"Rename of the FTP window: Cancel, then OK",
         [&] {
             openFtp(nothing);
             frmFtpMain* window = ftpWindow();
             ASSERT_TRUE(window);
             clickRow(window->filLocal, "spare.html");
             QTest::mouseClick(window->cmdRename, Qt::LeftButton);
         },
         "quirnel::frmFtpRename",
         [](QWidget* x) { typeInto(static_cast<frmFtpRename*>(x)->txtNewFileName, "renamed.html"); },
         click(&frmFtpRename::cmdCancel), click(&frmFtpRename::cmdOK)},
        {"the FTP password box: Cancel, then OK",
         [&] {
             FtpHostProfile profile;
             profile.name = "Test server";
             profile.address = "127.0.0.1:" + QString::number(server.port());
             profile.user = "alice";
             ASSERT_TRUE(writeHostProfile(profile));
             PasswordStore::resetForTests();
             auto keyring = std::make_unique<MemoryKeyring>(secrets);
             ftp = std::make_unique<frmFtpMain>(mainToolHost(), std::make_unique<PasswordStore>(std::move(keyring)));
             ftp->show();
             QTest::mouseClick(ftp->cmdConnect, Qt::LeftButton);
         },
         "quirnel::frmFtpPassword",
         [](QWidget* x) { typeInto(static_cast<frmFtpPassword*>(x)->txtPassword, "s3cret"); },
         click(&frmFtpPassword::cmdCancel), click(&frmFtpPassword::cmdOK),
         [&] { return ftp ? ftp->client().HostAddress : QString("gone"); }},
        {"the box asking to save at File › Close: Cancel, then Yes",
         [&] {
             showBoxesForReal();
             typeIntoDocument("x");
             menu(FileItem::Close)();
         },
         "QMessageBox", nothing,
         [](QWidget* x) { postClick(static_cast<QMessageBox*>(x)->button(QMessageBox::Cancel)); },
         [](QWidget* x) { postClick(static_cast<QMessageBox*>(x)->button(QMessageBox::Yes)); }},
        {"the box asking to save at File › Close All: Cancel, then Yes",
         [&] {
             showBoxesForReal();
             typeIntoDocument("x");
             menu(FileItem::CloseAll)();
         },
         "quirnel::frmMsgBox", nothing, [](QWidget* x) { postClick(buttonCaptioned(x, "Cancel")); },
         [](QWidget* x) { postClick(buttonCaptioned(x, "Yes")); }},
        {"the file picker of File › Save As: Esc, then Save",
         [&] {
             showPickersForReal();
             typeIntoDocument("x");
             menu(FileItem::SaveAs)();
         },
         "QFileDialog",
         [&](QWidget* x) {
             auto* picker = static_cast<QFileDialog*>(x);
             picker->setDirectory(dir.path());
             auto* name = picker->findChild<QLineEdit*>("fileNameEdit");
             ASSERT_TRUE(name);
             typeInto(name, "saved.html");
         },
         key(Qt::Key_Escape), [](QWidget* x) { postClick(buttonWithRole(x, QDialogButtonBox::AcceptRole)); }},
        {"the colour picker of Tools › Color Editor: Cancel, then OK",
         [&] {
             showPickersForReal();
             menu(ToolsItem::ColorEditor)();
         },
         "QColorDialog", nothing, [](QWidget* x) { postClick(buttonWithRole(x, QDialogButtonBox::RejectRole)); },
         [](QWidget* x) { postClick(buttonWithRole(x, QDialogButtonBox::AcceptRole)); }},
        {"the font picker of the editor's font: Cancel, then OK",
         [&] {
             showPickersForReal();
             menu(OptionsFontItem::UserFont)();
         },
         "QFontDialog", nothing, [](QWidget* x) { postClick(buttonWithRole(x, QDialogButtonBox::RejectRole)); },
         [](QWidget* x) { postClick(buttonWithRole(x, QDialogButtonBox::AcceptRole)); },
         [] { return workspace().preferences.EditorFontName; }},
        // Left out: the splash, which closes itself, and the wait box of a tag-case conversion,
        // which takes no input; and the printer picker, whose Print would go to a real printer.
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Outcome before;
        bool opened = false;
        whileOpen(r.open, r.window, nullptr, [&](QWidget* shown) {
            opened = true;
            QPointer<QWidget> window(shown);
            r.fill(shown);
            before = outcome(r.more);
            r.close(shown);
            r.work(shown);
            pump();
            EXPECT_TRUE(!window || window->isHidden()) << "the window closed";
        });
        pump();
        pump();
        ASSERT_TRUE(mainWindow) << "the program lives";
        if (opened) {  // else whileOpen has said so
            const Outcome after = outcome(r.more);
            EXPECT_EQ(after.documents, before.documents);
            QStringList boxes;
            for (qsizetype i = before.boxes; i < prompts->shown.size(); ++i)
                boxes << prompts->shown[i].text;
            EXPECT_EQ(boxes, r.boxes) << "no message box came up";
            EXPECT_EQ(after.pickers, before.pickers) << "no picker was asked for";
            EXPECT_EQ(after.folder, before.folder) << "no file was written";
            EXPECT_EQ(after.more, before.more);
        }
        putAway();
    }
}

#include "ClosedWindows_test.moc"
