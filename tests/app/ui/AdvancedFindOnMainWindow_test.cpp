// Advanced Find & Replace on the main window: the open documents it lists and changes are the
// main window's tabs (untitled ones left out, a change undoable there), and the Edit menu opens it.

#include "support/FileTestSupport.h"
#include "support/UiTestSupport.h"

#include "app/DocumentCommands.h"
#include "app/MainToolHost.h"
#include "core/AdvancedFind.h"
#include "core/Document.h"
#include "core/FindReplace.h"
#include "core/MenuTables.h"
#include "core/TextFile.h"
#include "core/Workspace.h"
#include "core/ui/Editing.h"
#include "core/ui/frmExtFind.h"
#include "core/ui/frmLog.h"
#include "platform/ui/RichTextBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

using namespace quirnel;
using namespace quirnel::test;

namespace {

class AdvancedFindOnMainWindowTest : public UiFixture {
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
};

}  // namespace

TEST_F(AdvancedFindOnMainWindowTest, AllOpenFilesListsSavedDocumentsOnlyAtLoadAndAfterSwitchingModes)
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

TEST_F(AdvancedFindOnMainWindowTest, RunChangesOpenDocumentsInTheirTabsAndClosedFilesOnDisk)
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
    EXPECT_EQ(readFile(a), "<b>old</b> old\n");  // open documents are left to be saved
    EXPECT_EQ(readFile(c), "new\r\nnew\r\n");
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

// "Replace in all open files" changes open documents only: one closed after the list was made
// is left alone on disk, and the log says so.
TEST_F(AdvancedFindOnMainWindowTest, AllOpenFilesLeavesADocumentClosedMeanwhileAlone)
{
    const QString a = writeFile("a.html", "old a\n");
    const QString b = writeFile("b.html", "old b\n");
    frmExtFind& f = open({a, b});
    ASSERT_EQ(f.fileList(), (QStringList{a, b}));
    w->picTabBox_Click(slotOf(b));
    w->menuItem(FileItem::Close)->trigger();
    ASSERT_EQ(slotOf(b), 0);
    type(f.txtFind, "old");
    type(f.txtReplace, "new");
    f.cmdOK->click();

    EXPECT_TRUE(prompts->shown.isEmpty());  // nothing asked: no file on disk is changed
    EXPECT_EQ(textOf(a), "new a\r\n");
    EXPECT_EQ(readFile(b), "old b\n");
    const QString log = logWindow()->logText();
    EXPECT_TRUE(log.contains(logFileLine(a, 1))) << log.toStdString();
    EXPECT_TRUE(log.contains("Search in " + b + " not completed, the file was left unchanged :")) << log.toStdString();
    EXPECT_TRUE(log.contains("no longer open")) << log.toStdString();
}

TEST_F(AdvancedFindOnMainWindowTest, EditMenuOpensWithSelectionAndRemembersSearchStateOnClose)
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

// The pickers belong to the main window, and while a picker or a box is up the window system may
// hand the keyboard to the main window. Once it closes, the window that opened it is the active
// one again, so the next keys go there and not into a document, and the next picker or box opens
// over it.
TEST_F(AdvancedFindOnMainWindowTest, AfterEveryPickerAndBoxTheWindowThatOpenedItIsActive)
{
    const QString a = writeFile("a.html", "old");
    const QString log = writeFile("log.txt", "kept");
    start(a);
    w->show();
    w->menuItem(EditItem::AdvancedFind)->trigger();
    frmExtFind* f = advancedFindWindow();
    ASSERT_NE(f, nullptr);
    showLogWindow(mainToolHost());
    frmLog* l = logWindow();
    ASSERT_NE(l, nullptr);
    mainWindowForwardDuringBoxes();

    struct Case {
        const char* what;
        QWidget* opener;
        std::function<void()> act;
    };
    const std::vector<Case> cases = {
        {"Add File", f, [&] {
             pickFiles({a});
             f->cmdFindFile->click();
         }},
        {"Add File, cancelled", f, [&] { f->cmdFindFile->click(); }},
        {"Add Directory", f, [&] {
             dialogs->answers.append(PickerAnswer{true, {dir.path()}});
             f->cmdDirectory->click();
         }},
        {"the question before a run", f, [&] {
             f->OptRepSel->click();
             pickFiles({a});
             f->cmdFindFile->click();
             type(f->txtFind, "old");
             type(f->txtReplace, "new");
             prompts->answers = {vbNo};
             f->cmdOK->click();
         }},
        {"Save Log and the question before replacing", l, [&] {
             dialogs->answers.append(PickerAnswer{true, {log}});
             prompts->answers = {vbNo};
             l->cmdSave->click();
         }},
        {"Save Log, cancelled", l, [&] { l->cmdSave->click(); }},
    };
    f->OptRepSel->click();  // Add File and Add Directory on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(activate(c.opener));
        mainCameForward = false;
        openedOver.clear();
        c.act();
        EXPECT_TRUE(mainCameForward);
        for (const QPointer<QWidget>& over : openedOver)
            EXPECT_EQ(over, c.opener) << "a picker or box opened over another window";
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == c.opener; }, 1000));
        QWidget* typedInto = typeLetter();
        ASSERT_TRUE(typedInto);
        EXPECT_EQ(typedInto->window(), c.opener);
    }
    EXPECT_EQ(readFile(a), "old");
    EXPECT_EQ(readFile(log), "kept");
    EXPECT_EQ(textOf(a), "old");
    EXPECT_FALSE(changed(a));
}
