#include "support/UiTestSupport.h"

#include "app/DocumentCommands.h"
#include "app/MainToolHost.h"
#include "core/AdvancedFind.h"
#include "core/Document.h"
#include "core/FindReplace.h"
#include "core/TextFile.h"
#include "core/Workspace.h"
#include "core/ui/Editing.h"
#include "core/ui/frmExtFind.h"
#include "core/ui/frmLog.h"
#include "platform/ui/RichTextBox.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace quirnel;
using namespace quirnel::test;

namespace {

class ExtFindTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        searchState() = SearchState();
    }
    void TearDown() override
    {
        delete advancedFindWindow();
        delete logWindow();
        setFileWriterForTests({});
        UiFixture::TearDown();
    }

    // The main window with these files open (the last one active), and the advanced window.
    frmExtFind& open(const QStringList& files)
    {
        start(files.value(0));
        for (qsizetype i = 1; i < files.size(); ++i)
            OpenDocumentFile(*w, files[i]);
        showAdvancedFindWindow(mainToolHost());
        return *advancedFindWindow();
    }
    QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    int slotOf(const QString& path)
    {
        for (int i : w->documentIndexes())
            if (samePath(w->document(i)->path, path))
                return i;
        return 0;
    }
    QString textOf(const QString& path) { return w->txtEdit(slotOf(path))->Text(); }
    bool changed(const QString& path) { return w->document(slotOf(path))->changed; }
    // Answers the next Open dialog with these files (several come back as one multi-pick).
    void pickFiles(const QStringList& files) { dialogs->answers.append(PickerAnswer{true, files}); }
    static void type(QPlainTextEdit* box, const QString& text) { box->setPlainText(text); }
    QStringList messages() const
    {
        QStringList out;
        for (const auto& s : prompts->shown)
            out << s.text;
        return out;
    }
};

}  // namespace

TEST_F(ExtFindTest, AllOpenFilesListsSavedDocumentsOnlyAtLoadAndAfterSwitchingModes)
{
    const QString a = writeFile("a.html", "a"), b = writeFile("b.html", "b");
    frmExtFind& f = open({a, b});
    w->NewDocument();  // untitled: never listed
    const QStringList both = {a, b};
    EXPECT_EQ(f.fileList(), both);
    EXPECT_EQ(f.lstFiles->currentRow(), 0);
    EXPECT_FALSE(f.cmdFindFile->isEnabled());
    EXPECT_FALSE(f.cmdDirectory->isEnabled());

    f.OptRepSel->click();
    EXPECT_TRUE(f.fileList().isEmpty());
    EXPECT_TRUE(f.cmdFindFile->isEnabled());
    EXPECT_TRUE(f.cmdDirectory->isEnabled());
    EXPECT_FALSE(f.cmdRemove->isEnabled());

    f.OptRepAll->click();
    EXPECT_EQ(f.fileList(), both);
    EXPECT_TRUE(f.cmdRemove->isEnabled());
}

TEST_F(ExtFindTest, OkNeedsBothTextsAndAFile)
{
    frmExtFind& f = open({writeFile("a.html", "a")});
    EXPECT_FALSE(f.cmdOK->isEnabled());
    type(f.txtFind, "a");
    EXPECT_FALSE(f.cmdOK->isEnabled());
    type(f.txtReplace, "b");
    EXPECT_TRUE(f.cmdOK->isEnabled());
    EXPECT_EQ(searchState().ReplaceText, "b");
    f.cmdRemove->click();
    EXPECT_FALSE(f.cmdOK->isEnabled());
    EXPECT_FALSE(f.cmdRemove->isEnabled());
    f.OptRepAll->click();
    EXPECT_TRUE(f.cmdOK->isEnabled());
    type(f.txtReplace, "");
    EXPECT_FALSE(f.cmdOK->isEnabled());
    type(f.txtReplace, "b");
    f.cmdClear->click();
    EXPECT_TRUE(f.txtFind->toPlainText().isEmpty());
    EXPECT_TRUE(f.fileList().isEmpty());
    EXPECT_FALSE(f.cmdOK->isEnabled());
}

TEST_F(ExtFindTest, RunChangesOpenDocumentsInTheirTabsAndClosedFilesOnDisk)
{
    const QString a = writeFile("a.html", "<b>old</b> old\n");
    const QString b = writeFile("b.html", "nothing here\n");
    const QString c = writeFile("c.html", "old\r\nold\r\n");
    frmExtFind& f = open({a, b});
    const int active = workspace().documents.ActiveDocIndex;
    f.OptRepSel->click();
    pickFiles({a, b, c});
    f.cmdFindFile->click();
    EXPECT_EQ(f.fileList(), QStringList({c, b, a}));
    type(f.txtFind, "old");
    type(f.txtReplace, "new");
    prompts->answers = {vbYes};
    f.cmdOK->click();

    ASSERT_EQ(prompts->shown.size(), 1);  // only the question: the log is shown instead of a message
    EXPECT_EQ(prompts->shown[0].text, "This action could change files that are not open and you\r\nwill NOT have an "
                                      "opportunity to undo these changes.\r\n\r\n                  Do you want to "
                                      "contine?");
    EXPECT_EQ(prompts->shown[0].style, vbYesNo | vbExclamation);

    EXPECT_EQ(textOf(a), "<b>new</b> new\r\n");
    EXPECT_TRUE(changed(a));
    EXPECT_EQ(textOf(b), "nothing here\r\n");
    EXPECT_FALSE(changed(b));
    EXPECT_EQ(read(a), "<b>old</b> old\n");  // open documents are left to be saved
    EXPECT_EQ(read(c), "new\r\nnew\r\n");
    EXPECT_EQ(workspace().documents.ActiveDocIndex, active);

    ASSERT_NE(logWindow(), nullptr);
    EXPECT_TRUE(logWindow()->isVisible());
    const QString log = logWindow()->logText();
    EXPECT_EQ(log, searchState().ReplaceLog);
    EXPECT_EQ(log.count("This search was run at "), 1);
    EXPECT_TRUE(log.endsWith(logFileLine(c, 2) + logFileLine(b, 0) + logFileLine(a, 2))) << log.toStdString();

    // The change in the tab can be undone.
    w->picTabBox_Click(slotOf(a));
    UndoCommand();
    EXPECT_EQ(textOf(a), "<b>old</b> old\r\n");
}

TEST_F(ExtFindTest, FileThatCannotBeChangedIsLoggedReportedAndLeftIntactWhileTheRunGoesOn)
{
    const QString latin = writeFile("latin.html", "caf\xE9 old\n");
    const QString good = writeFile("good.html", "old\n");
    const QString missing = QDir(dir.path()).filePath("gone.html");
    frmExtFind& f = open({});
    f.OptRepSel->click();
    pickFiles({good, missing, latin});
    f.cmdFindFile->click();
    type(f.txtFind, "old");
    type(f.txtReplace, QString::fromUtf8("\xE2\x82\xAC"));  // the euro sign: no Latin-1 character
    prompts->answers = {vbYes};
    f.cmdOK->click();

    EXPECT_EQ(read(latin), "caf\xE9 old\n");
    EXPECT_EQ(read(good), "\xE2\x82\xAC\n");
    ASSERT_EQ(prompts->shown.size(), 2);
    EXPECT_EQ(prompts->shown[1].style, vbExclamation);
    EXPECT_TRUE(prompts->shown[1].text.contains("latin.html")) << prompts->shown[1].text.toStdString();
    EXPECT_TRUE(prompts->shown[1].text.contains("gone.html"));
    const QString log = logWindow()->logText();
    EXPECT_TRUE(log.contains(logFileLine(good, 1)));
    EXPECT_TRUE(log.contains("Search in " + latin + " not completed"));
    EXPECT_TRUE(log.contains("Search in " + missing + " not completed"));
}

TEST_F(ExtFindTest, DisplayLogOptionChoosesBetweenLogWindowAndClosingMessage)
{
    struct Case { bool showLog; bool logVisible; QStringList messages; };
    const std::vector<Case> cases = {
        {true, true, {}},
        {false, false, {"Find and Replace completed, see Log for details."}},
    };
    for (const Case& c : cases) {
        SetUp();
        frmExtFind& f = open({writeFile("a.html", "old")});
        f.chkLog->setChecked(c.showLog);
        type(f.txtFind, "old");
        type(f.txtReplace, "new");
        f.cmdOK->click();
        EXPECT_EQ(logWindow()->isVisible(), c.logVisible) << c.showLog;
        EXPECT_EQ(messages(), c.messages) << c.showLog;
        EXPECT_FALSE(searchState().ReplaceLog.isEmpty());
        f.close();
        EXPECT_EQ(config("chkLog"), c.showLog ? "1" : "0");
        TearDown();
    }
}

TEST_F(ExtFindTest, LogRunsAppendUnderOneHeadingUntilTheLogWindowIsClosed)
{
    const QString a = writeFile("a.html", "x");
    frmExtFind& f = open({a});
    type(f.txtFind, "x");
    type(f.txtReplace, "y");
    f.cmdOK->click();
    type(f.txtFind, "y");
    type(f.txtReplace, "z");
    f.cmdOK->click();
    QString log = logWindow()->logText();
    EXPECT_EQ(log.count("This search was run at "), 1);
    EXPECT_TRUE(log.endsWith(logFileLine(a, 1) + logFileLine(a, 1)));
    EXPECT_EQ(searchState().ReplaceLog, log);  // the whole box, both runs

    logWindow()->cmdClose->click();
    pump();
    EXPECT_EQ(logWindow(), nullptr);
    f.cmdLog->click();
    ASSERT_NE(logWindow(), nullptr);
    EXPECT_EQ(logWindow()->logText(), log);  // View Log shows the last log again

    logWindow()->cmdClose->click();
    pump();
    f.cmdOK->click();  // a fresh log window: a new heading
    log = logWindow()->logText();
    EXPECT_EQ(log.count("This search was run at "), 1);
    EXPECT_TRUE(log.endsWith(logFileLine(a, 0)));
}

TEST_F(ExtFindTest, AddDirectoryListsTheFoldersWebFiles)
{
    QDir(dir.path()).mkdir("site");
    QDir(dir.path()).mkdir("site/sub.htm");
    for (const char* name : {"site/index.html", "site/a.css", "site/b.gif", "site/sub.htm/in.html"})
        writeFile(QString::fromLatin1(name), "x");
    frmExtFind& f = open({});
    f.OptRepSel->click();
    dialogs->answers.append(PickerAnswer{true, {dir.filePath("site")}});
    f.cmdDirectory->click();
    EXPECT_EQ(f.fileList(), QStringList({dir.filePath("site/index.html"), dir.filePath("site/a.css")}));
    EXPECT_EQ(f.lstFiles->currentRow(), 0);
    EXPECT_EQ(dialogs->requests.last().kind, DialogBackend::Folder);

    f.cmdDirectory->click();  // no folder picked
    EXPECT_TRUE(f.fileList().isEmpty());
    EXPECT_FALSE(f.cmdRemove->isEnabled());
}

TEST_F(ExtFindTest, AddFileListsEachFileOnceAndRemoveHighlightsTheEntryBefore)
{
    const QString a = writeFile("a.html", "x"), b = writeFile("b.css", "x"), c = writeFile("c.txt", "x");
    frmExtFind& f = open({});
    f.OptRepSel->click();
    pickFiles({a});
    f.cmdFindFile->click();
    pickFiles({a, b, c});
    f.cmdFindFile->click();
    EXPECT_EQ(f.fileList(), QStringList({a, c, b}));
    const DialogBackend::Request& r = dialogs->requests.last();
    EXPECT_EQ(r.filter, "Web Documents (*.htm;*.html;*.dhtml;*.shtml;*.asp;*.txt)|*.htm;*.html;*.dhtml;*.shtml;*.asp;"
                        "*.txt|Style Sheets(*.css)|*.css");
    EXPECT_TRUE(r.multiSelect);

    type(f.txtFind, "x");
    type(f.txtReplace, "y");
    ASSERT_TRUE(f.cmdOK->isEnabled());
    f.cmdFindFile->click();  // cancelled: the list and OK stay as they were
    EXPECT_EQ(f.fileList().size(), 3);
    EXPECT_TRUE(f.cmdOK->isEnabled());

    f.lstFiles->setCurrentRow(1);
    f.cmdRemove->click();
    EXPECT_EQ(f.fileList(), QStringList({a, b}));
    EXPECT_EQ(f.lstFiles->currentRow(), 0);
    f.cmdRemove->click();
    EXPECT_EQ(f.fileList(), QStringList({b}));
    EXPECT_EQ(f.lstFiles->currentRow(), 0);
}

TEST_F(ExtFindTest, AnsweringNoInSelectedFilesModeChangesNothing)
{
    const QString a = writeFile("a.html", "old");
    frmExtFind& f = open({});
    f.OptRepSel->click();
    pickFiles({a});
    f.cmdFindFile->click();
    type(f.txtFind, "old");
    type(f.txtReplace, "new");
    prompts->answers = {vbNo};
    f.cmdOK->click();
    EXPECT_EQ(read(a), "old");
    EXPECT_TRUE(logWindow()->logText().isEmpty());
    EXPECT_FALSE(logWindow()->isVisible());
}

// Esc must never repeat a multi-file write the user cannot undo: it closes the window as Close
// does. Enter on OK still runs the replacement.
TEST_F(ExtFindTest, EscClosesWithoutRunningAndEnterOnOkRuns)
{
    const QString a = writeFile("a.html", "a");
    frmExtFind& f = open({a});
    type(f.txtFind, "a");
    type(f.txtReplace, "aa");
    f.cmdOK->setFocus();
    QTest::keyClick(f.cmdOK, Qt::Key_Return);
    EXPECT_EQ(textOf(a), "aa");
    ASSERT_TRUE(f.isVisible());
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(textOf(a), "aa");
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(searchState().FindText, "a");  // kept as Close keeps it
}

TEST_F(ExtFindTest, EditMenuOpensWithSelectionAndRemembersSearchStateOnClose)
{
    const QString a = writeFile("a.html", "one two");
    start(a);
    searchState().FindMatchCase = 1;
    searchState().ReplaceText = "2";
    editor().setSelStart(4);
    editor().setSelLength(3);
    w->menuItem(EditItem::AdvancedFind)->trigger();
    frmExtFind* f = advancedFindWindow();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->txtFind->toPlainText(), "two");
    EXPECT_EQ(f->txtReplace->toPlainText(), "2");
    EXPECT_TRUE(f->chkCase->isChecked());
    EXPECT_TRUE(f->OptRepAll->isChecked());
    EXPECT_TRUE(f->cmdOK->isEnabled());
    EXPECT_FALSE(f->cmdLog->isEnabled());

    type(f->txtFind, "one\ntwo");
    f->chkCase->setChecked(false);
    ASSERT_NE(logWindow(), nullptr);
    logWindow()->cmdCloseFR->click();
    pump();
    EXPECT_EQ(advancedFindWindow(), nullptr);
    EXPECT_EQ(logWindow(), nullptr);
    EXPECT_EQ(searchState().FindText, "one\r\ntwo");
    EXPECT_EQ(searchState().FindMatchCase, 0);
}
