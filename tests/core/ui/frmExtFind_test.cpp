// Advanced Find & Replace on the fake host: the file list, the run over open documents and files
// on disk, the log, and the keys.

#include "support/FakeToolHost.h"
#include "support/FileTestSupport.h"
#include "support/WindowTestSupport.h"

#include "core/AdvancedFind.h"
#include "core/FindReplace.h"
#include "core/TextFile.h"
#include "core/ui/frmExtFind.h"
#include "core/ui/frmLog.h"

#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace quirnel;
using namespace quirnel::test;

namespace {

// Runs each test with an empty search state and with no advanced or log window left behind. Both
// windows are reached through free functions rather than held by the fixture, so a test that left
// one open would hand it on to the next.
class ExtFindTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The search state is global: without this reset, the texts and the log of an earlier test
        // would still be in it when the window opens.
        searchState() = SearchState();
    }
    void TearDown() override
    {
        // Either pointer may be null, since not every test opens both windows, and deleting null
        // does nothing. The windows go before the base fixture takes down what it set up for them.
        delete advancedFindWindow();
        delete logWindow();
        WindowFixture::TearDown();
    }

    // The host with these files open in slots 1, 2, ... (the last one active) as the editor
    // shows them, and the advanced window.
    frmExtFind& open(const QStringList& files)
    {
        // The host is a member and outlives a SetUp() and TearDown() called by hand inside a test,
        // so documents from an earlier call have to be cleared here.
        host.files.clear();
        host.others.clear();
        host.text.clear();
        host.changed = false;
        // With an empty list the loop does not run: slot 1 stays active with an empty text and has
        // no entry in host.files, like a document that was never saved.
        host.active = 1;
        for (qsizetype i = 0; i < files.size(); ++i) {
            const int slot = int(i) + 1;
            host.files.append({slot, files[i]});
            // The editor's text has CRLF line breaks whatever the file on disk uses: "old\n" on
            // disk becomes "old\r\n" here.
            const QString text = toEditorLineBreaks(QString::fromUtf8(readFile(files[i])));
            // The host keeps the active document apart from the others. For {a, b}, a goes to
            // others[1] and b to host.text, with slot 2 active.
            if (i + 1 < files.size()) {
                host.others[slot] = {text, false};
            } else {
                host.text = text;
                host.active = slot;
            }
        }
        showAdvancedFindWindow(host);
        return *advancedFindWindow();
    }
    // Slots given out by open() start at 1, so 0 means that no open document has this path.
    int slotOf(const QString& path) const
    {
        for (const ToolHost::OpenFile& f : host.files)
            if (samePath(f.path, path))
                return f.index;
        return 0;
    }
    QString textOf(const QString& path) const { return host.textOf(slotOf(path)); }
    bool changed(const QString& path) const { return host.changedOf(slotOf(path)); }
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

    // gtest calls TearDown() before it destroys the fixture's members, so the windows are gone
    // before the host they were opened on.
    FakeToolHost host;
};

}  // namespace

TEST_F(ExtFindTest, OkNeedsBothTextsAndAFile)
{
    frmExtFind& f = open({writeFile("a.html", "a")});
    EXPECT_FALSE(f.cmdOK->isEnabled());
    type(f.txtFind, "a");
    EXPECT_FALSE(f.cmdOK->isEnabled());
    type(f.txtReplace, "b");
    EXPECT_TRUE(f.cmdOK->isEnabled());
    EXPECT_EQ(searchState().ReplaceText, "b");
    // Both texts are still filled in here, so OK can only go off because the list has become
    // empty.
    f.cmdRemove->click();
    EXPECT_FALSE(f.cmdOK->isEnabled());
    EXPECT_FALSE(f.cmdRemove->isEnabled());
    // Choosing all open files lists the host's documents anew, which brings back the entry just
    // removed.
    f.OptRepAll->click();
    EXPECT_TRUE(f.cmdOK->isEnabled());
    // An empty replacement counts as missing, so hits cannot simply be deleted from this window.
    type(f.txtReplace, "");
    EXPECT_FALSE(f.cmdOK->isEnabled());
    type(f.txtReplace, "b");
    f.cmdClear->click();
    EXPECT_TRUE(f.txtFind->toPlainText().isEmpty());
    EXPECT_TRUE(f.fileList().isEmpty());
    EXPECT_FALSE(f.cmdOK->isEnabled());
}

TEST_F(ExtFindTest, FileThatCannotBeChangedIsLoggedReportedAndLeftIntactWhileTheRunGoesOn)
{
    // The lone byte E9 followed by a space is not valid UTF-8, so the text has to be taken as
    // Latin-1 and written back as such.
    const QString latin = writeFile("latin.html", "caf\xE9 old\n");
    const QString good = writeFile("good.html", "old\n");
    const QString missing = QDir(dir.path()).filePath("gone.html");
    frmExtFind& f = open({});
    f.OptRepSel->click();
    // Picks are listed last to first, so the run meets latin, then missing, then good. The good
    // file being rewritten at the end proves that neither failure stopped the run.
    pickFiles({good, missing, latin});
    f.cmdFindFile->click();
    type(f.txtFind, "old");
    type(f.txtReplace, QString::fromUtf8("\xE2\x82\xAC"));  // the euro sign: no Latin-1 character
    prompts->answers = {vbYes};
    f.cmdOK->click();

    EXPECT_EQ(readFile(latin), "caf\xE9 old\n");
    EXPECT_EQ(readFile(good), "\xE2\x82\xAC\n");
    // The first prompt is the question asked before the run. Both failures share the one closing
    // message instead of getting one each.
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
        // Each case gets a fixture cycle of its own inside the one gtest runs around the test, so
        // the search state and the windows start afresh.
        SetUp();
        frmExtFind& f = open({writeFile("a.html", "old")});
        f.chkLog->setChecked(c.showLog);
        type(f.txtFind, "old");
        type(f.txtReplace, "new");
        f.cmdOK->click();
        // The log window exists in both cases; the option decides only whether it is shown.
        EXPECT_EQ(logWindow()->isVisible(), c.logVisible) << c.showLog;
        EXPECT_EQ(messages(), c.messages) << c.showLog;
        // The log is recorded even when it is not shown, so the closing message can refer to it.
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
    // The second run looks for what the first one wrote, x to y and then y to z, so each run has
    // exactly one hit to log.
    type(f.txtFind, "y");
    type(f.txtReplace, "z");
    f.cmdOK->click();
    QString log = logWindow()->logText();
    EXPECT_EQ(log.count("This search was run at "), 1);
    EXPECT_TRUE(log.endsWith(logFileLine(a, 1) + logFileLine(a, 1)));
    EXPECT_EQ(searchState().ReplaceLog, log);  // the whole box, both runs

    // Closing destroys the log window, and logWindow() is null once the pending events have run.
    // The text survives in the search state.
    logWindow()->cmdClose->click();
    pump();
    EXPECT_EQ(logWindow(), nullptr);
    f.cmdLog->click();
    ASSERT_NE(logWindow(), nullptr);
    EXPECT_EQ(logWindow()->logText(), log);  // View Log shows the last log again

    logWindow()->cmdClose->click();
    pump();
    // The boxes still say y to z, but the document already reads "z", so this run has no hits. It
    // still logs the file, with a count of 0.
    f.cmdOK->click();  // a fresh log window: a new heading
    log = logWindow()->logText();
    EXPECT_EQ(log.count("This search was run at "), 1);
    EXPECT_TRUE(log.endsWith(logFileLine(a, 0)));
}

TEST_F(ExtFindTest, AddDirectoryListsTheFoldersWebFiles)
{
    QDir(dir.path()).mkdir("site");
    // A folder whose name looks like a web file: it must not be listed itself, and the page inside
    // it must not be found.
    QDir(dir.path()).mkdir("site/sub.htm");
    for (const char* name : {"site/index.html", "site/a.css", "site/b.gif", "site/sub.htm/in.html"})
        writeFile(QString::fromLatin1(name), "x");
    frmExtFind& f = open({});
    f.OptRepSel->click();
    dialogs->answers.append(PickerAnswer{true, {dir.filePath("site")}});
    f.cmdDirectory->click();
    // The order goes by file type, not by name: index.html stands before a.css. The GIF is left
    // out.
    EXPECT_EQ(f.fileList(), QStringList({dir.filePath("site/index.html"), dir.filePath("site/a.css")}));
    EXPECT_EQ(f.lstFiles->currentRow(), 0);
    EXPECT_EQ(dialogs->requests.last().kind, DialogBackend::Folder);

    // With no answer queued the dialog counts as cancelled. Unlike Add File, which then keeps its
    // list, Add Directory leaves the list empty.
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
    // a is already listed and is skipped; the other two are added last to first, c before b.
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

    // Removing row 1 (c) moves the highlight to row 0. Removing row 0 (a) has no entry before it,
    // so the highlight stays at 0, where b now stands.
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
    EXPECT_EQ(readFile(a), "old");
    // The log window has been created even though the answer was No, but it stays hidden and
    // nothing is logged.
    EXPECT_TRUE(logWindow()->logText().isEmpty());
    EXPECT_FALSE(logWindow()->isVisible());
}

// OK is the window's cancel button as well: Esc runs it, as Enter on OK does, and the window
// stays. With OK disabled Esc does nothing; over chosen files it asks first, and No writes nothing.
TEST_F(ExtFindTest, EscPressesOk)
{
    const QString a = writeFile("a.html", "a");
    frmExtFind& f = open({a});
    f.show();
    f.activateWindow();  // the keys go to the window's focus, as the user's keys do
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QTest::keyClick(&f, Qt::Key_Escape);  // nothing to find yet: OK is disabled
    EXPECT_TRUE(f.isVisible());
    // Whether a log window exists yet is left open; what matters is that no run has written to it.
    EXPECT_TRUE(logWindow() == nullptr || logWindow()->logText().isEmpty());

    type(f.txtFind, "a");
    type(f.txtReplace, "aa");
    f.cmdOK->setFocus();
    ASSERT_TRUE(f.cmdOK->hasFocus());
    QTest::keyClick(f.cmdOK, Qt::Key_Return);
    EXPECT_EQ(textOf(a), "aa");
    // The document now holds "aa" and each a becomes "aa", which gives "aaaa". Inserted text is
    // not searched again, or the run would never end.
    QTest::keyClick(f.txtFind, Qt::Key_Escape);
    EXPECT_EQ(textOf(a), "aaaa");
    EXPECT_TRUE(f.isVisible());

    const QString b = writeFile("b.html", "a");
    f.OptRepSel->click();
    pickFiles({b});
    f.cmdFindFile->click();
    prompts->answers = {vbNo};
    QTest::keyClick(f.txtFind, Qt::Key_Escape);
    // This is the first prompt of the test: the two runs over open documents above asked nothing.
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_TRUE(prompts->shown[0].text.startsWith("This action could change files"));
    EXPECT_EQ(readFile(b), "a");
    EXPECT_TRUE(f.isVisible());
}

TEST_F(ExtFindTest, RunChangesOpenDocumentsThroughTheHostAndClosedFilesOnDisk)
{
    const QString a = writeFile("a.html", "<b>old</b> old\n");
    const QString b = writeFile("b.html", "nothing here\n");
    const QString c = writeFile("c.html", "old\r\nold\r\n");
    // b is opened last and so is the active document, in slot 2. It has no hits, while a has to be
    // activated to be rewritten, so b's caret at 3 survives only if the window restores it.
    frmExtFind& f = open({a, b});
    host.setCaret(3);
    f.OptRepSel->click();
    pickFiles({a, b, c});
    f.cmdFindFile->click();
    EXPECT_EQ(f.fileList(), QStringList({c, b, a}));
    type(f.txtFind, "old");
    type(f.txtReplace, "new");
    prompts->answers = {vbYes};
    f.cmdOK->click();

    ASSERT_EQ(prompts->shown.size(), 1);  // only the question: the log is shown instead of a message
    EXPECT_EQ(prompts->shown[0].style, vbYesNo | vbExclamation);
    // The host's text ends in CRLF although the file on disk ends in LF, because open() converted
    // it.
    EXPECT_EQ(textOf(a), "<b>new</b> new\r\n");
    EXPECT_TRUE(changed(a));
    EXPECT_EQ(host.replacements, QStringList({"<b>new</b> new\r\n"}));  // in one replacement, b untouched
    EXPECT_EQ(textOf(b), "nothing here\r\n");
    EXPECT_EQ(readFile(a), "<b>old</b> old\n");  // open documents are left to be saved
    EXPECT_EQ(readFile(b), "nothing here\n");
    // c is not open, so it is rewritten on disk, and its CRLF line breaks are kept.
    EXPECT_EQ(readFile(c), "new\r\nnew\r\n");
    EXPECT_EQ(host.active, slotOf(b));  // the document that was active comes back with its caret
    EXPECT_EQ(host.caret(), 3);
    const QString log = logWindow()->logText();
    // The log follows the list order, c, b, a, and names a searched file without hits too, with a
    // count of 0.
    EXPECT_TRUE(log.endsWith(logFileLine(c, 2) + logFileLine(b, 0) + logFileLine(a, 2))) << log.toStdString();
}
