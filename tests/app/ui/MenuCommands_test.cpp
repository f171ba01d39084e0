#include "support/UiTestSupport.h"

#include "app/DocumentCommands.h"
#include "app/FilePanel.h"
#include "app/PanelLists.h"
#include "app/MenuCommands.h"
#include "core/Document.h"
#include "core/TextFile.h"
#include "core/ui/Editing.h"
#include "core/Workspace.h"
#include "platform/ui/RichTextBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

using namespace quirnel;
using namespace quirnel::test;

namespace {
class MenuCommandsTest : public UiFixture {
protected:
    void saveAnswer(const QString& path) { dialogs->answers.append(PickerAnswer{true, {path}}); }
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    void setWordWrap(bool on) { w->menuItem("mnuOptionsItem", 4)->setChecked(on); }
};
}  // namespace

TEST_F(MenuCommandsTest, SaveUntitledAsksForANameAndWrites)
{
    start();
    editor().setText("<p>hi</p>");
    const QString path = dir.filePath("page.html");
    saveAnswer(path);
    mnuFileItem_Click(*w, 5);
    ASSERT_EQ(dialogs->requests.size(), 1);
    EXPECT_EQ(dialogs->requests[0].fileName, "untitled.html");
    EXPECT_EQ(read(path), "<p>hi</p>");  // a new document uses LF line ends; no line break here
    EXPECT_FALSE(doc().changed);
    EXPECT_EQ(w->tabCaption(1)->text(), "page.html");
    EXPECT_EQ(w->panelText(2), QFileInfo(path).canonicalFilePath());
    EXPECT_FALSE(w->mnuEditItem(0)->isEnabled());
}

TEST_F(MenuCommandsTest, CancelledSaveKeepsTheDocumentUntitledAndChanged)
{
    start();
    editor().setText("x");
    mnuFileItem_Click(*w, 5);  // the scripted picker cancels
    EXPECT_EQ(w->tag(1), "Untitled");
    EXPECT_TRUE(doc().changed);
    EXPECT_EQ(workspace().ProceedFlag, 0);
}

TEST_F(MenuCommandsTest, FailedSaveKeepsDocumentChangedAndItsHistory)
{
    start();
    workspace().snippet.TextBuffer = "<b>";
    InsertSnippet();
    const QString path = dir.filePath("missing-folder/page.html");
    saveAnswer(path);
    prompts->answers = {vbNo};
    mnuFileItem_Click(*w, 5);
    ASSERT_FALSE(prompts->shown.isEmpty());
    EXPECT_EQ(prompts->shown.last().title, "Quirnel Save Error");
    EXPECT_TRUE(prompts->shown.last().text.startsWith("[page.html] cannot be saved! File path has been renamed,"));
    EXPECT_TRUE(doc().changed);
    EXPECT_EQ(w->tag(1), "Untitled");
    EXPECT_FALSE(doc().history.isEmpty(1));  // Undo still possible

    // Closing after that failure asks, and a failing Yes keeps the document open.
    saveAnswer(path);
    prompts->answers = {vbYes, vbNo};
    mnuFileItem_Click(*w, 9);
    EXPECT_EQ(w->documentIndexes(), QList<int>{1});
    EXPECT_EQ(editor().Text(), "<b>");
    EXPECT_EQ(workspace().ProceedFlag, 0);
}

TEST_F(MenuCommandsTest, SaveAsToAnotherOpenDocumentIsRefused)
{
    const QString a = writeFile("a.html", "A");
    const QString b = writeFile("b.html", "B");
    start(a);
    OpenDocumentFile(*w, b);
    saveAnswer(QFileInfo(a).canonicalFilePath());
    mnuFileItem_Click(*w, 6);
    ASSERT_FALSE(prompts->shown.isEmpty());
    EXPECT_EQ(prompts->shown.last().title, "Save As Error");
    EXPECT_EQ(prompts->shown.last().text, "The file name and path you have chosen is\r\ncurrently open in Quirnel. The file must "
                                          "be\r\nclosed before it can be overwritten.");
    EXPECT_EQ(read(a), "A");
}

TEST_F(MenuCommandsTest, SaveAsOverAnExistingFileAsksFirst)
{
    const QString other = writeFile("other.html", "old");
    start();
    editor().setText("new");
    saveAnswer(other);
    prompts->answers = {vbNo};
    mnuFileItem_Click(*w, 6);
    EXPECT_EQ(read(other), "old");
    saveAnswer(other);
    prompts->answers = {vbYes};
    mnuFileItem_Click(*w, 6);
    EXPECT_EQ(read(other), "new");
    EXPECT_FALSE(doc().changed);
}

TEST_F(MenuCommandsTest, OpenedFilesSaveBackByteForByte)
{
    const QByteArray bytes = "<p>\r\nline\nmixed\r\n\xe9t\xe9 latin-1\r\n";
    const QString path = writeFile("mixed.html", bytes);
    start(path);
    EXPECT_FALSE(doc().changed);
    mnuFileItem_Click(*w, 5);
    EXPECT_EQ(read(path), bytes);
}

TEST_F(MenuCommandsTest, CutUndoAndCopy)
{
    start();
    editor().setText("hello world");
    editor().setSelStart(5);
    editor().setSelLength(6);
    mnuEditItem_Click(*w, 2);
    EXPECT_EQ(editor().Text(), "hello");
    EXPECT_EQ(QApplication::clipboard()->text(), " world");
    EXPECT_TRUE(w->mnuEditItem(0)->isEnabled());
    EXPECT_TRUE(w->mnuEditItem(4)->isEnabled());
    mnuEditItem_Click(*w, 0);
    EXPECT_EQ(editor().Text(), "hello world");

    const int before = doc().history.highestNonEmpty();
    editor().setSelStart(0);
    editor().setSelLength(5);
    mnuEditItem_Click(*w, 3);
    EXPECT_EQ(QApplication::clipboard()->text(), "hello");
    EXPECT_EQ(doc().history.highestNonEmpty(), before);
}

TEST_F(MenuCommandsTest, PasteOnlyWithTextOnTheClipboard)
{
    start();
    editor().setText("ab");
    editor().setSelStart(1);
    QApplication::clipboard()->clear();
    mnuEditItem_Click(*w, 4);
    EXPECT_EQ(editor().Text(), "ab");
    QApplication::clipboard()->setText("<i>");
    mnuEditItem_Click(*w, 4);
    EXPECT_EQ(editor().Text(), "a<i>b");
    EXPECT_EQ(editor().SelStart(), 4);
    EXPECT_EQ(editor().slotAt(1), 1);  // recoloured
}

TEST_F(MenuCommandsTest, IndentAndUnindent)
{
    start();
    setWordWrap(false);
    struct Case {
        const char* name;
        QString text;
        qint64 selStart, selLength;
        int item;
        QString expectText;
        QString expectSelection;
    };
    const std::vector<Case> cases = {
        {"indent three lines", "a\r\nb\r\nc", 0, 8, 11, "\ta\r\n\tb\r\n\tc", "\ta\r\n\tb\r\n\tc"},
        {"indent nothing selected at a line start changes nothing", "a\r\nb", 3, 0, 11, "a\r\nb", ""},
        {"unindent all", "\ta\r\n\tb", 0, 7, 12, "a\r\nb", ""},
        {"unindent keeps the selection when some lines had no TAB", "\ta\r\nb\r\n\tc", 0, 10, 12, "a\r\nb\r\nc",
         ""},
        {"unindent with a TAB left keeps the lines selected", "\t\ta\r\nb", 0, 7, 12, "\ta\r\nb", "\ta\r\nb"},
        {"unindent lines without TAB removes nothing", "a\r\nb", 0, 4, 12, "a\r\nb", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor().setText(c.text);
        editor().setSelStart(c.selStart);
        editor().setSelLength(c.selLength);
        mnuEditItem_Click(*w, c.item);
        EXPECT_EQ(editor().Text(), c.expectText);
        EXPECT_EQ(editor().SelText(), c.expectSelection);
    }
    // With word wrap on only the first line is indented.
    setWordWrap(true);
    editor().setText("a\r\nb");
    editor().setSelStart(0);
    editor().setSelLength(4);
    mnuEditItem_Click(*w, 11);
    EXPECT_EQ(editor().Text(), "\ta\r\nb");
}

TEST_F(MenuCommandsTest, SaveAllSavesChangedDocumentsAndKeepsHistoryOfTheRest)
{
    const QString a = writeFile("a.html", "A");
    start(a);
    editor().setText("A2");
    w->NewDocument();
    editor().setText("untitled text");
    workspace().snippet.TextBuffer = "<b>";
    InsertSnippet();
    const int untitled = workspace().ActiveDocIndex;
    mnuFileItem_Click(*w, 7);  // the untitled one's save dialog is cancelled
    EXPECT_EQ(read(a), "A2");
    EXPECT_FALSE(w->document(1)->changed);
    EXPECT_TRUE(w->document(untitled)->changed);
    EXPECT_FALSE(w->document(untitled)->history.isEmpty(1));
}

TEST_F(MenuCommandsTest, CloseAllWithYesToAll)
{
    start();
    editor().setText("one");
    w->NewDocument();
    editor().setText("two");
    const QString p1 = dir.filePath("one.html"), p2 = dir.filePath("two.html");
    saveAnswer(p1);
    saveAnswer(p2);
    prompts->answers = {answerYesToAll};
    mnuFileItem_Click(*w, 10);
    EXPECT_EQ(read(p1), "one");
    EXPECT_EQ(read(p2), "two");
    EXPECT_EQ(w->documentIndexes().size(), 1);
    EXPECT_EQ(w->tag(w->documentIndexes().first()), "Untitled");
}

TEST_F(MenuCommandsTest, CloseAllStopsAtCancel)
{
    start();
    editor().setText("one");
    w->NewDocument();
    editor().setText("two");
    w->NewDocument();
    editor().setText("three");
    prompts->answers = {vbNo, vbCancel};
    mnuFileItem_Click(*w, 10);
    EXPECT_EQ(w->documentIndexes(), (QList<int>{2, 3}));
    EXPECT_EQ(workspace().ProceedFlag, 0);
    ASSERT_EQ(prompts->shown.size(), 2);
    EXPECT_EQ(prompts->shown[1].text, "The text in Untitled has changed.\r\nDo you want to save the changes?");
}

TEST_F(MenuCommandsTest, OpeningAnAlreadyOpenFile)
{
    const QString a = writeFile("a.html", "A");
    start(a);
    editor().setText("edited");
    prompts->answers = {vbNo};
    EXPECT_FALSE(OpenDocumentFile(*w, dir.filePath("./a.html")));  // same file by another spelling
    EXPECT_EQ(w->documentIndexes(), QList<int>{1});
    EXPECT_EQ(editor().Text(), "edited");
    prompts->answers = {vbYes};
    EXPECT_TRUE(OpenDocumentFile(*w, a));
    EXPECT_EQ(w->documentIndexes(), (QList<int>{1, 2}));
    EXPECT_EQ(w->tag(2), "Untitled");
    EXPECT_TRUE(w->document(2)->changed);
    EXPECT_EQ(editor().Text(), "A");
}

TEST_F(MenuCommandsTest, OpenDialogQueuesSortedPaths)
{
    const QString b = writeFile("b.html", "B");
    const QString a = writeFile("a.html", "A");
    start();
    dialogs->answers.append(PickerAnswer{true, {b, a}});
    mnuFileItem_Click(*w, 1);
    ASSERT_EQ(w->documentIndexes(), (QList<int>{1, 2}));
    EXPECT_EQ(w->txtEdit(1)->Text(), "A");  // a.html reused the empty Untitled
    EXPECT_EQ(w->txtEdit(2)->Text(), "B");
    EXPECT_FALSE(w->document(2)->changed);
}

// The pickers never start in the process's current folder: the active document's folder, else
// the file panel's.
TEST_F(MenuCommandsTest, OpenAndSaveStartInTheDocumentsFolderElseThePanels)
{
    QDir(dir.path()).mkpath("panel");
    QDir(dir.path()).mkpath("docs");
    const QString panel = QFileInfo(dir.filePath("panel")).canonicalFilePath();
    const QString page = writeFile("docs/page.html", "x");
    start();
    ASSERT_TRUE(w->filePanel()->pointAt(QStringLiteral("/"), panel));
    auto startFolder = [&](int item) {
        dialogs->requests.clear();
        mnuFileItem_Click(*w, item);  // the scripted picker cancels
        return dialogs->requests.size() == 1 ? QFileInfo(dialogs->requests[0].initDir).canonicalFilePath() : "<none>";
    };
    const int open = 1, saveAs = 6;
    EXPECT_EQ(startFolder(open), panel);  // Untitled has no folder of its own
    EXPECT_EQ(startFolder(saveAs), panel);
    ASSERT_TRUE(OpenDocumentFile(*w, page));
    EXPECT_EQ(startFolder(open), QFileInfo(page).canonicalPath());
    EXPECT_EQ(startFolder(saveAs), QFileInfo(page).canonicalPath());
}

// A file written into the panel's folder shows in the file list at once.
TEST_F(MenuCommandsTest, SavedFilesShowInTheFileListAtOnce)
{
    start();
    ASSERT_TRUE(w->filePanel()->pointAt(QStringLiteral("/"), dir.path()));
    editor().setText("x");
    for (const auto& [item, name] : {std::pair{5, "saved.html"}, std::pair{6, "saved as.html"}}) {
        SCOPED_TRACE(name);
        saveAnswer(dir.filePath(QString::fromLatin1(name)));
        mnuFileItem_Click(*w, item);
        EXPECT_TRUE(w->filePanel()->filList->names().contains(QString::fromLatin1(name)));
    }
}

TEST_F(MenuCommandsTest, MenuActionsRunTheirCommandsAndStartInTheirStates)
{
    start();
    // Enabled at start, as a table over the Edit menu.
    const std::vector<std::pair<int, bool>> editStates = {{0, false}, {2, false}, {3, false}, {4, true},
                                                          {6, true},  {9, true},  {11, true}, {12, true}};
    for (const auto& [item, enabled] : editStates)
        EXPECT_EQ(w->mnuEditItem(item)->isEnabled(), enabled) << "Edit " << item;
    EXPECT_FALSE(w->menuItem("mnuFileItem", 2)->isVisible());   // hidden leftovers keep their indexes
    EXPECT_FALSE(w->menuItem("mnuEditItem", 17)->isEnabled());

    // Triggering the actions runs the commands.
    editor().setText("x");
    w->menuItem("mnuFileItem", 0)->trigger();  // New
    EXPECT_EQ(w->documentIndexes(), (QList<int>{1, 2}));
    editor().setText("abc");
    w->mnuEditItem(9)->trigger();  // Select All
    EXPECT_EQ(editor().SelText(), "abc");
    EXPECT_TRUE(w->mnuEditItem(2)->isEnabled());
    w->mnuEditItem(2)->trigger();  // Cut
    EXPECT_EQ(editor().Text(), "");
    EXPECT_TRUE(w->toolbarButton(17)->isEnabled());  // Undo button follows the menu item
    w->toolbarButton(17)->trigger();                 // the toolbar's Undo runs Edit 0
    EXPECT_EQ(editor().Text(), "abc");
}
