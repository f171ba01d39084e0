/*
 * Runs the File and Edit menu commands in a live editor window and checks what they leave behind:
 * editor text, file bytes, message boxes, undo history and item states. A test opens the window
 * with start(), queues file picker answers in dialogs->answers and message box answers in
 * prompts->answers, and then triggers the command that uses them, so the queueing has to come
 * first. Table-driven tests send several cases through the same window and empty prompts->shown
 * before each command whose boxes they count. Two tests swap the scripted pickers for real Qt
 * dialogs and call freshScriptedDialogs() at the end. The last test opens no window and compares
 * the command table with the menu tables.
 */
#include "support/UiTestSupport.h"

#include "app/DocumentCommands.h"
#include "app/FilePanel.h"
#include "app/FilePanelLists.h"
#include "app/MenuCommands.h"
#include "core/ToolbarTables.h"
#include "core/Document.h"
#include "core/TextFile.h"
#include "core/ui/Editing.h"
#include "core/Workspace.h"
#include "platform/ui/RichTextBox.h"

#include "support/FileDialogSupport.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

using namespace quirnel;
using namespace quirnel::test;

namespace {
class MenuCommandsTest : public UiFixture {
protected:
    // Queues one accepted picker answer with a single path. Calls add up: two of them before a
    // Close All serve two untitled documents in turn. A test that wants the picker cancelled
    // queues nothing.
    void saveAnswer(const QString& path) { dialogs->answers.append(PickerAnswer{true, {path}}); }
    // Returns the raw bytes, since the file is not opened in text mode and CR and LF therefore
    // arrive as stored. A file that cannot be opened gives an empty array, so a missing file and
    // an empty one look alike here; where the difference matters, a test asks QFileInfo::exists().
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // Puts the check mark in the wanted state whatever it was before. setChecked() emits toggled()
    // but not triggered(), while trigger() would flip the mark.
    void setWordWrap(bool on) { w->menuItem(OptionsItem::WordWrap)->setChecked(on); }
};
}  // namespace

TEST_F(MenuCommandsTest, SaveUntitledAsksForANameAndWrites)
{
    start();
    editor().setText("<p>hi</p>");
    const QString path = dir.filePath("page.html");
    saveAnswer(path);
    runMenuItem(*w, FileItem::Save);
    // Has to be an ASSERT, because the next line indexes the first request.
    ASSERT_EQ(dialogs->requests.size(), 1);
    EXPECT_EQ(dialogs->requests[0].fileName, "untitled.html");
    EXPECT_EQ(read(path), "<p>hi</p>");  // a new document uses LF line ends; no line break here
    EXPECT_FALSE(doc().changed);
    EXPECT_EQ(w->tabCaption(1)->text(), "page.html");
    // The temporary folder may itself be reached through a symbolic link, so the path built from
    // dir is made canonical before it is compared with the panel.
    EXPECT_EQ(w->panelText(2), QFileInfo(path).canonicalFilePath());
    EXPECT_FALSE(w->menuItem(EditItem::Undo)->isEnabled());
}

TEST_F(MenuCommandsTest, CancelledSaveKeepsTheDocumentUntitledAndChanged)
{
    start();
    editor().setText("x");
    runMenuItem(*w, FileItem::Save);  // the scripted picker cancels
    EXPECT_EQ(w->tag(1), "Untitled");
    EXPECT_TRUE(doc().changed);
    // The flag is 0 after a cancelled picker, just as after a failed save during Close and after
    // Cancel in Close All.
    EXPECT_EQ(workspace().handovers.ProceedFlag, 0);
}

TEST_F(MenuCommandsTest, FailedSaveKeepsDocumentChangedAndItsHistory)
{
    start();
    // The text goes in through InsertSnippet so that the undo history has an entry at level 1,
    // which the check after the failed save looks for.
    InsertSnippet("<b>");
    // The folder is not created anywhere in the test, so the write to this path has to fail.
    const QString path = dir.filePath("missing-folder/page.html");
    saveAnswer(path);
    prompts->answers = {vbNo};
    runMenuItem(*w, FileItem::Save);
    ASSERT_FALSE(prompts->shown.isEmpty());
    EXPECT_EQ(prompts->shown.last().title, "Quirnel Save Error");
    EXPECT_TRUE(prompts->shown.last().text.startsWith("[page.html] cannot be saved! File path has been renamed,"));
    EXPECT_TRUE(doc().changed);
    EXPECT_EQ(w->tag(1), "Untitled");
    EXPECT_FALSE(doc().history.isEmpty(1));  // Undo still possible

    // Closing after that failure asks, and a failing Yes keeps the document open.
    saveAnswer(path);
    // Yes answers the question whether to save, and No answers the save error that follows because
    // the folder is still missing. The path is queued again because the document is still untitled
    // and asks for a name.
    prompts->answers = {vbYes, vbNo};
    runMenuItem(*w, FileItem::Close);
    EXPECT_EQ(w->documentIndexes(), QList<int>{1});
    EXPECT_EQ(editor().Text(), "<b>");
    EXPECT_EQ(workspace().handovers.ProceedFlag, 0);
}

// File > Save where the file or its folder refuses: a read-only file and a folder that takes no
// new file each get their own question; a writable file in such a folder is simply saved.
TEST_F(MenuCommandsTest, SaveWhereTheFileOrItsFolderRefuses)
{
    if (!permissionsBind())
        GTEST_SKIP() << "runs as root, where file and folder permissions do not bind";
    // An empty message means that the save must succeed without a box. The name also serves as the
    // folder name, with its blanks turned into hyphens, so every case works in a folder of its
    // own.
    struct Case {
        const char* name;
        int fileMode;  // -1: an untitled document saved as a new file
        QString message;
    };
    const QString readOnly = QStringLiteral(
        "[page.htm] cannot be saved! Check file properties for\r\nread only status or save the file with a "
        "different name.\r\n\r\nWould you like to save the file under a different name?");
    const QString denied = QStringLiteral(
        "[page.htm] cannot be saved, permission denied. Check that\r\ndisk is not read-only, or store to another "
        "drive.\r\n\r\nWould you like to save the file to a different location?");
    const std::vector<Case> cases = {
        {"read-only file", 0444, readOnly},
        {"writable file", 0644, QString()},
        {"new file", -1, denied},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = dir.filePath(QString::fromLatin1(c.name).replace(u' ', u'-'));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + "/page.htm";
        // File and mode are prepared while the folder still accepts new entries. The mode is set
        // before the file is opened, so the editor meets the read-only state from the start.
        if (c.fileMode >= 0) {
            writeFile(path, "old");
            setFileMode(path, c.fileMode);
        }
        if (c.fileMode >= 0)
            ASSERT_TRUE(OpenDocumentFile(*w, path));
        else
            w->NewDocument();
        InsertSnippet("<b>");
        prompts->shown.clear();
        // Queued for the writable file as well, where no box is expected and the answer goes
        // unused. The assignment replaces the whole list, so nothing is carried into the next
        // case.
        prompts->answers = {vbNo};
        if (c.fileMode < 0)
            saveAnswer(path);
        {
            // The block keeps the folder locked for the Save alone. The file and the picker answer
            // are ready before it, and the checks run after it.
            ReadOnlyFolder locked(folder);
            w->menuItem(FileItem::Save)->trigger();
        }
        if (c.message.isEmpty()) {
            EXPECT_TRUE(prompts->shown.isEmpty());
            EXPECT_FALSE(doc().changed);
            // The snippet went in at the start of the text, hence "<b>old". A folder without write
            // permission refuses a temporary file beside the page, so this result also shows that
            // the page was written in place.
            EXPECT_EQ(read(path), "<b>old");
        } else {
            ASSERT_EQ(prompts->shown.size(), 1);
            EXPECT_EQ(prompts->shown[0].text, c.message);
            EXPECT_EQ(prompts->shown[0].title, "Quirnel Save Error");
            EXPECT_EQ(prompts->shown[0].style, vbExclamation | vbYesNoCancel);
            EXPECT_TRUE(doc().changed);
            // For the new file the empty array stands for "nothing was created", as read() gives
            // that for a missing file.
            EXPECT_EQ(read(path), c.fileMode >= 0 ? QByteArray("old") : QByteArray());
        }
        if (c.fileMode >= 0)
            setFileMode(path, 0644);
    }
}

// An immutable folder takes no new entry, root's included: File > Save writes an existing file
// in place, and refuses a new file there with the permission message.
TEST_F(MenuCommandsTest, SaveInAnImmutableFolder)
{
    const QString denied = QStringLiteral(
        "[page.htm] cannot be saved, permission denied. Check that\r\ndisk is not read-only, or store to another "
        "drive.\r\n\r\nWould you like to save the file to a different location?");
    start();
    for (const bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "existing file" : "new file");
        const QString folder = dir.filePath(existing ? "existing" : "new");
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + "/page.htm";
        if (existing) {
            writeFile(path, "old");
            ASSERT_TRUE(OpenDocumentFile(*w, path));
        } else {
            w->NewDocument();
            saveAnswer(path);
        }
        InsertSnippet("<b>");
        prompts->shown.clear();
        prompts->answers = {vbNo};
        {
            // The flag is set on the folder and not on the file. It blocks creating, renaming and
            // removing entries, but the bytes of a file already there can still change, which is
            // why the existing page can be saved and the new one cannot.
            FolderFlags sealed(folder, FS_IMMUTABLE_FL);
            // The skip returns from the whole test, not from this pass alone, and the flag object
            // is still destroyed on the way out.
            if (!sealed.ok())
                GTEST_SKIP() << "folder flags cannot be set here (needs root and a file system with them)";
            w->menuItem(FileItem::Save)->trigger();
        }
        if (existing) {
            EXPECT_TRUE(prompts->shown.isEmpty());
            EXPECT_FALSE(doc().changed);
            EXPECT_EQ(read(path), "<b>old");
        } else {
            ASSERT_EQ(prompts->shown.size(), 1);
            EXPECT_EQ(prompts->shown[0].text, denied);
            EXPECT_TRUE(doc().changed);
            // Asks for existence instead of reading, because a zero-length file left behind would
            // also read as empty.
            EXPECT_FALSE(QFileInfo::exists(path));
        }
    }
}

// File > Save on a nearly full disk, through a temporary file and in place in an immutable
// folder: the box names the lack of space, and the file keeps its bytes. A flush that reports
// the full disk only after the write (NFS, quotas) leaves the page exactly as it was, also past
// the end of a shorter text.
TEST_F(MenuCommandsTest, SaveOnAFullDisk)
{
    // One line is 16 bytes, so the loop stops after 500 lines at exactly 8000 bytes and truncate()
    // would matter only if the line got another length. The page must be much longer than the text
    // "short" that replaces it: a save in place that fails late then has 7995 bytes beyond the new
    // end to preserve.
    QByteArray page;
    while (page.size() < 8000)
        page += "<p>old line</p>\n";
    page.truncate(8000);
    struct Case { const char* fileSystem; bool immutable; QByteArray old; QString text; bool flushFails; };
    // In the first two cases the text takes 131072 bytes while 16384 are left free, so the write
    // itself runs out of space. In the third the five bytes of "short" fit, and the failure comes
    // from the injected flush error alone.
    const std::vector<Case> cases = {
        {"tmpfs", false, "old", QString(128 * 1024, u'x'), false},
        {"ext4", true, "old", QString(128 * 1024, u'x'), false},
        {"ext4", true, page, "short", true},
    };
    start();
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.fileSystem) + (c.immutable ? ", immutable folder" : ", ordinary folder")
                     + (c.flushFails ? ", the flush fails" : ""));
        // The case number keeps the mount points apart: tmpfs0, ext41 and ext42. Without it the
        // two ext4 cases would share one folder and one image file.
        const QString mountPoint = dir.filePath(c.fileSystem + QString::number(i));
        ASSERT_TRUE(QDir().mkpath(mountPoint));
        SmallFileSystem fs(c.fileSystem, mountPoint, mountPoint + ".img");
        if (!fs.ok())
            GTEST_SKIP() << fs.why();
        const QString folder = mountPoint + "/site";
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + "/page.htm";
        writeFile(path, c.old);
        ASSERT_TRUE(OpenDocumentFile(*w, path));
        editor().setText(c.text);
        // Space is taken away only after the page has been written and opened, since that setup
        // must succeed.
        fs.leaveFree(16 * 1024);
        prompts->shown.clear();
        prompts->answers = {vbNo};
        {
            // Optional, because just some cases seal the folder. It belongs to the inner block, so
            // it is gone before the page is checked and before fs, which is declared further out,
            // is destroyed.
            std::optional<FolderFlags> sealed;
            if (c.immutable) {
                sealed.emplace(folder, FS_IMMUTABLE_FL);
                if (!sealed->ok())
                    GTEST_SKIP() << "folder flags cannot be set here (needs root and a file system with them)";
            }
            // The function is asked at the steps of a save and returns an errno value, with 0 for
            // no fault. Here the flush reports ENOSPC and the other steps go ahead.
            if (c.flushFails)
                setSaveStepFaultForTests([](SaveStep step) { return step == SaveStep::Flush ? ENOSPC : 0; });
            w->menuItem(FileItem::Save)->trigger();
            // Removed straight after the Save, so that no later save meets the fault.
            setSaveStepFaultForTests({});
        }
        ASSERT_EQ(prompts->shown.size(), 1);
        const QString text = prompts->shown[0].text;
        EXPECT_TRUE(text.startsWith("[page.htm] cannot be saved!\r\n")) << text.toStdString();
        EXPECT_TRUE(text.contains("No space left on device")) << text.toStdString();
        EXPECT_TRUE(doc().changed);
        // Compared inside EXPECT_TRUE, so a failure does not print thousands of bytes.
        EXPECT_TRUE(read(path) == c.old);
        // Hidden files are listed too, so a temporary file left behind by the failed save would
        // show up here.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"page.htm"});
    }
}

// The real Open and Save As dialogs: each filter shows its name once, as the program gives it,
// and lists the files its patterns take.
TEST_F(MenuCommandsTest, FileDialogsShowEachFilterOnce)
{
    // Gives every filter of the table something to find, while "motif", which has no extension,
    // can appear under All Files alone. A filter that takes too much or too little therefore
    // changes its list.
    for (const char* name : {"a.htm", "b.html", "c.txt", "d.css", "e.asp", "motif"})
        writeFile(name, "x");
    start();
    ASSERT_TRUE(w->filePanel()->pointAt("/", dir.path()));
    const QStringList names = {"HTML Documents (*.htm;*.html)", "Other Web Documents (*.asp;*.dhtml;*.shtml)",
                               "Text Files (*.txt)", "Style Sheets(*.css)"};
    // The filters are the complete offer in order, while the map holds just those filters whose
    // listing is checked. Text Files, for one, is offered in both dialogs but not listed.
    struct Case {
        FileItem::Item item;
        QStringList filters;
        QMap<QString, QStringList> listed;  // filter -> the files the dialog lists
    };
    const std::vector<Case> cases = {
        {FileItem::Open, names,
         {{names[0], {"a.htm", "b.html"}}, {names[1], {"e.asp"}}, {names[3], {"d.css"}}}},
        {FileItem::SaveAs, names + QStringList{"All Files(*.*)"},
         {{names[0], {"a.htm", "b.html"}}, {"All Files(*.*)", {"a.htm", "b.html", "c.txt", "d.css", "e.asp", "motif"}}}},
    };
    CommonDialog::setBackend(std::make_unique<QtDialogBackend>());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        QStringList shown;
        QMap<QString, QStringList> listed;
        // Scheduled before the trigger, because the trigger does not return while the modal dialog
        // is up. The timer fires inside the dialog's own event loop, and the locals captured by
        // reference live until the dialog has closed.
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            dlg->setDirectory(dir.path());
            // This object name, like "listView" below, belongs to Qt's own widget dialog. A native
            // platform dialog would have no such children.
            auto* types = dlg->findChild<QComboBox*>("fileTypeCombo");
            ASSERT_NE(types, nullptr);
            for (int i = 0; i < types->count(); ++i)
                shown << types->itemText(i);
            auto* view = dlg->findChild<QListView*>("listView");
            ASSERT_NE(view, nullptr);
            for (auto it = c.listed.begin(); it != c.listed.end(); ++it) {
                const int index = types->findText(it.key());
                // The filter then stays out of the collected map, so the comparison after the
                // dialog reports it as missing.
                if (index < 0)
                    continue;  // not offered under that name
                types->setCurrentIndex(index);
                // setCurrentIndex() called from code does not emit activated(), and the dialog
                // applies a filter on that signal. Without this line the list would keep showing
                // the files of the previous filter.
                emit types->activated(index);
                // Reads the rows under the view's root index, which is the folder on show, as the
                // model also holds other folders. The names are sorted because the expected lists
                // are in sorted order.
                const auto files = [&] {
                    QStringList out;
                    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                        out << view->model()->index(row, 0, view->rootIndex()).data().toString();
                    out.sort();
                    return out;
                };
                (void)QTest::qWaitFor([&] { return files() == it.value(); });  // the listing fills in the background
                // Recorded after a timeout as well, so a wrong listing appears in the failure text
                // with the names that were really there.
                listed[it.key()] = files();
            }
            // Closes the dialog without a choice, so the trigger returns and no file is opened or
            // saved.
            dlg->reject();
        });
        w->menuItem(c.item)->trigger();
        EXPECT_EQ(shown, c.filters);
        EXPECT_EQ(listed, c.listed);
    }
    freshScriptedDialogs();
}

TEST_F(MenuCommandsTest, SaveAsToAnotherOpenDocumentIsRefused)
{
    const QString a = writeFile("a.html", "A");
    const QString b = writeFile("b.html", "B");
    start(a);
    OpenDocumentFile(*w, b);
    // b.html is the active document at this point, so the chosen path belongs to the other open
    // one.
    saveAnswer(QFileInfo(a).canonicalFilePath());
    runMenuItem(*w, FileItem::SaveAs);
    ASSERT_FALSE(prompts->shown.isEmpty());
    EXPECT_EQ(prompts->shown.last().title, "Save As Error");
    EXPECT_EQ(prompts->shown.last().text, "The file name and path you have chosen is\r\ncurrently open in Quirnel. The file must "
                                          "be\r\nclosed before it can be overwritten.");
    EXPECT_EQ(read(a), "A");
}

// Save As, and the first Save of an untitled document, ask before replacing a file: a question
// whose default is No, so Enter keeps the file.
// Save As, and the first Save of an untitled document, ask before replacing a file; No is the
// default, so Enter keeps the file.
TEST_F(MenuCommandsTest, SaveAsOverAnExistingFileAsksFirst)
{
    start();
    for (const auto& [item, name] : {std::pair{FileItem::SaveAs, "a.html"}, std::pair{FileItem::Save, "b.html"}}) {
        SCOPED_TRACE(name);
        const QString other = writeFile(name, "old");
        // The second round uses plain Save, which asks for a name only while the document is
        // untitled.
        ASSERT_TRUE(doc().untitled());
        editor().setText("new");
        prompts->shown.clear();
        saveAnswer(other);
        prompts->answers = {vbNo};
        runMenuItem(*w, item);
        ASSERT_EQ(prompts->shown.size(), 1);
        EXPECT_EQ(prompts->shown[0].text, other + " already exists.\r\nDo you want to replace it?");
        EXPECT_EQ(prompts->shown[0].title, "Save As");
        EXPECT_EQ(prompts->shown[0].style, vbExclamation | vbYesNo | vbDefaultButton2);
        EXPECT_EQ(read(other), "old");
        EXPECT_TRUE(doc().changed);
        // The No ended the first attempt without a save. The document is still untitled, so the
        // picker opens again and needs another answer.
        saveAnswer(other);
        prompts->answers = {vbYes};
        runMenuItem(*w, item);
        EXPECT_EQ(read(other), "new");
        EXPECT_FALSE(doc().changed);
        ASSERT_TRUE(w->NewDocument());  // an untitled document for the next round
    }
}

TEST_F(MenuCommandsTest, OpenedFilesSaveBackByteForByte)
{
    // Mixes CRLF with a bare LF and uses the byte E9 in front of a plain letter, which is not
    // valid UTF-8. The bytes survive only if both the encoding and the kind of each line break are
    // remembered.
    const QByteArray bytes = "<p>\r\nline\nmixed\r\n\xe9t\xe9 latin-1\r\n";
    const QString path = writeFile("mixed.html", bytes);
    start(path);
    EXPECT_FALSE(doc().changed);
    runMenuItem(*w, FileItem::Save);
    EXPECT_EQ(read(path), bytes);
}

// Enter pressed at a lone CR break of an opened file: after the save every line the editor
// showed is still a line of the file, and the untouched CRs keep their bytes. In a file whose
// breaks are all lone CRs the new break is a lone CR too.
TEST_F(MenuCommandsTest, EnterAtALoneCrBreakKeepsEveryBreakOnSave)
{
    // Carets count in the editor text, where a break takes two positions. In the last case "<p>",
    // a break, "<br>" and a break make 3 + 2 + 4 + 2 = 11, the start of "</p>". The new break
    // there is a CR although the file otherwise uses LF: an LF right after the stray CR would read
    // as one CRLF, and a line would vanish.
    const struct {
        const char* name;
        QByteArray file;
        int caret;  // in the editor text, where Enter is pressed
        const char* typed;  // after Enter
        QByteArray saved;
    } cases[] = {
        {"lone cr, at the end", "a\r", 3, "", "a\r\r"},
        {"cr-only, before a break", "a\rb\rc\r", 1, "", "a\r\rb\rc\r"},
        {"cr-only, a new line typed", "a\rb\r", 1, "x", "a\rx\rb\r"},
        {"stray cr in an lf file, after it", "<p>\n<br>\r</p>\n", 11, "", "<p>\n<br>\r\r</p>\n"},
    };
    start();
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter gives each case a new file name, because opening a file that is already open
        // brings up a question.
        const QString path = writeFile(QStringLiteral("breaks%1.html").arg(++n), c.file);
        OpenDocumentFile(*w, path);
        editor().setFocus();
        editor().setSelStart(c.caret);
        QTest::keyClick(&editor(), Qt::Key_Return);
        QTest::keyClicks(&editor(), c.typed);
        w->menuItem(FileItem::Save)->trigger();
        const QByteArray saved = read(path);
        EXPECT_EQ(saved, c.saved);
        // Decodes the saved bytes as opening the file would and compares them with the editor, so
        // a merged or split line break fails even where the expected bytes were written down
        // wrongly.
        EXPECT_EQ(QString::fromUtf8(decodeText(saved).editorText), editor().Text());
    }
}

TEST_F(MenuCommandsTest, CutUndoAndCopy)
{
    start();
    editor().setText("hello world");
    editor().setSelStart(5);
    editor().setSelLength(6);
    runMenuItem(*w, EditItem::Cut);
    EXPECT_EQ(editor().Text(), "hello");
    EXPECT_EQ(QApplication::clipboard()->text(), " world");
    EXPECT_TRUE(w->menuItem(EditItem::Undo)->isEnabled());
    EXPECT_TRUE(w->menuItem(EditItem::Paste)->isEnabled());
    runMenuItem(*w, EditItem::Undo);
    EXPECT_EQ(editor().Text(), "hello world");

    // Copy must not add an undo step, so the highest filled history level is noted here and
    // compared afterwards.
    const int before = doc().history.highestNonEmpty();
    editor().setSelStart(0);
    editor().setSelLength(5);
    runMenuItem(*w, EditItem::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), "hello");
    EXPECT_EQ(doc().history.highestNonEmpty(), before);
}

TEST_F(MenuCommandsTest, PasteOnlyWithTextOnTheClipboard)
{
    start();
    editor().setText("ab");
    editor().setSelStart(1);
    QApplication::clipboard()->clear();
    runMenuItem(*w, EditItem::Paste);
    EXPECT_EQ(editor().Text(), "ab");
    QApplication::clipboard()->setText("<i>");
    runMenuItem(*w, EditItem::Paste);
    EXPECT_EQ(editor().Text(), "a<i>b");
    // The caret stood at 1 and the pasted tag has three characters, so it ends up behind the tag
    // at 4.
    EXPECT_EQ(editor().SelStart(), 4);
    EXPECT_EQ(editor().slotAt(1), 1);  // recoloured
}

TEST_F(MenuCommandsTest, IndentAndUnindent)
{
    start();
    setWordWrap(false);
    // Positions and lengths count a line break as two characters. A selection length may reach
    // past the end of the text, as 7 does for the six characters of "\ta\r\n\tb", and then covers
    // the text up to its end.
    struct Case {
        const char* name;
        QString text;
        qint64 selStart, selLength;
        EditItem::Item item;
        QString expectText;
        QString expectSelection;
        qint64 expectSelStart;
    };
    // After Unindent the expected selection depends on whether the lines still hold a TAB. If one
    // is left they stay selected from the start of the first line; if none is left the caret goes
    // to the start of the last line. So "\ta\r\nb\r\n\tc" becomes "a\r\nb\r\nc" with the caret at
    // 6, before "c", while "\t\ta\r\nb" keeps "\ta\r\nb" selected from 0.
    const std::vector<Case> cases = {
        {"indent three lines", "a\r\nb\r\nc", 0, 8, EditItem::Indent, "\ta\r\n\tb\r\n\tc", "\ta\r\n\tb\r\n\tc", 0},
        {"indent nothing selected at a line start changes nothing", "a\r\nb", 3, 0, EditItem::Indent, "a\r\nb", "", 3},
        {"indent nothing selected at the text's start changes nothing", "ab", 0, 0, EditItem::Indent, "ab", "", 0},
        {"indent nothing selected inside a line indents it, selecting up to the caret", "ab\r\ncd", 5, 0,
         EditItem::Indent, "ab\r\n\tcd", "\tc", 4},
        {"unindent all", "\ta\r\n\tb", 0, 7, EditItem::Unindent, "a\r\nb", "", 3},
        {"unindent keeps the selection when some lines had no TAB", "\ta\r\nb\r\n\tc", 0, 10, EditItem::Unindent, "a\r\nb\r\nc",
         "", 6},
        {"unindent with a TAB left keeps the lines selected", "\t\ta\r\nb", 0, 7, EditItem::Unindent, "\ta\r\nb", "\ta\r\nb", 0},
        {"unindent lines without TAB removes nothing", "a\r\nb", 0, 4, EditItem::Unindent, "a\r\nb", "", 3},
        {"unindent nothing selected inside a line unindents it", "x\r\n\tab", 5, 0, EditItem::Unindent, "x\r\nab", "", 3},
        {"unindent nothing selected inside a line with a TAB left", "\t\tab", 3, 0, EditItem::Unindent, "\tab", "\ta", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor().setText(c.text);
        editor().setSelStart(c.selStart);
        editor().setSelLength(c.selLength);
        w->menuItem(c.item)->trigger();
        EXPECT_EQ(editor().Text(), c.expectText);
        EXPECT_EQ(editor().SelText(), c.expectSelection);
        EXPECT_EQ(editor().SelStart(), c.expectSelStart);
    }
    // With word wrap on only the first line is indented.
    setWordWrap(true);
    editor().setText("a\r\nb");
    editor().setSelStart(0);
    editor().setSelLength(4);
    w->menuItem(EditItem::Indent)->trigger();
    EXPECT_EQ(editor().Text(), "\ta\r\nb");
    // With nothing selected at a line's start that line is indented, the caret before the TAB.
    editor().setSelStart(4);
    // In "\ta\r\nb" position 4 is the start of the second line. With word wrap off the same
    // situation changes nothing, as the table above expects.
    w->menuItem(EditItem::Indent)->trigger();
    EXPECT_EQ(editor().Text(), "\ta\r\n\tb");
    EXPECT_EQ(editor().SelStart(), 4);
    EXPECT_EQ(editor().SelLength(), 0);
}

TEST_F(MenuCommandsTest, SaveAllSavesChangedDocumentsAndKeepsHistoryOfTheRest)
{
    const QString a = writeFile("a.html", "A");
    start(a);
    editor().setText("A2");
    w->NewDocument();
    editor().setText("untitled text");
    InsertSnippet("<b>");
    // Noted before the command runs, so the checks do not depend on which document is active after
    // Save All.
    const int untitled = workspace().documents.ActiveDocIndex;
    runMenuItem(*w, FileItem::SaveAll);  // the untitled one's save dialog is cancelled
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
    // A single answer covers both documents; a second question would find no answer queued. The
    // two picker answers are used in document order, "one" before "two".
    prompts->answers = {answerYesToAll};
    runMenuItem(*w, FileItem::CloseAll);
    EXPECT_EQ(read(p1), "one");
    EXPECT_EQ(read(p2), "two");
    // Closing the last document leaves an empty Untitled in its place, so the window does not end
    // up without one.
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
    runMenuItem(*w, FileItem::CloseAll);
    // The No drops the first document and the Cancel stops at the second. The remaining ones keep
    // their indexes 2 and 3, and the third is not asked about, so two boxes were shown.
    EXPECT_EQ(w->documentIndexes(), (QList<int>{2, 3}));
    EXPECT_EQ(workspace().handovers.ProceedFlag, 0);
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
    // Yes opens the file a second time as a changed Untitled holding the text on disk, while the
    // first document stays open. The No before it opened nothing and kept the edit.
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
    // The picker returns b before a, and the documents must still open in sorted order.
    dialogs->answers.append(PickerAnswer{true, {b, a}});
    runMenuItem(*w, FileItem::Open);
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
    auto startFolder = [&](FileItem::Item item) {
        dialogs->requests.clear();
        runMenuItem(*w, item);  // the scripted picker cancels
        return dialogs->requests.size() == 1 ? QFileInfo(dialogs->requests[0].initDir).canonicalFilePath() : "<none>";
    };
    EXPECT_EQ(startFolder(FileItem::Open), panel);  // Untitled has no folder of its own
    EXPECT_EQ(startFolder(FileItem::SaveAs), panel);
    ASSERT_TRUE(OpenDocumentFile(*w, page));
    EXPECT_EQ(startFolder(FileItem::Open), QFileInfo(page).canonicalPath());
    EXPECT_EQ(startFolder(FileItem::SaveAs), QFileInfo(page).canonicalPath());
}

// A name with a leading ":" is a file in its folder like any other. Save As, through the real
// picker, starts in the document's folder with its whole name and writes into the folder shown;
// when that folder is gone by then, the message names that reason.
TEST_F(MenuCommandsTest, SaveAsOfANameWithAColonWritesIntoTheFolderShown)
{
    QDir(dir.path()).mkdir("site");
    const QString folder = dir.filePath("site");
    // Taken alone, a name like this looks to Qt like a path into its compiled-in resources, so it
    // has to be used together with its folder.
    const QString path = writeFile("site/:a.htm", "old");
    start(path);
    ASSERT_EQ(doc().path, path);
    CommonDialog::setBackend(std::make_unique<QtDialogBackend>());
    struct Case {
        const char* what;
        bool folderGoes;     // removed while the picker is up
        QString message;     // the box shown, none when empty
    };
    // The order matters: the second case deletes the folder, and with it the page that the first
    // one needs.
    const Case cases[] = {
        {"accepted as shown", false, QString()},
        {"its folder removed meanwhile", true, "[:a.htm] cannot be saved! File path has been renamed,\r\nmoved or deleted."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editor().setText(c.what);
        // Sets the changed mark explicitly, so the checks below show what the save did to it:
        // cleared on success, kept on failure.
        w->setChanged(workspace().documents.ActiveDocIndex, true);
        prompts->shown.clear();
        QString shownFolder, shownName;
        // Must be in place before the trigger, which blocks while the picker is up. The callback
        // notes the folder and name that the dialog offers before anything is altered.
        answerNextFilePicker([&](QFileDialog& dlg, QLineEdit& name) {
            shownFolder = dlg.directory().absolutePath();
            shownName = name.text();
            if (c.folderGoes)
                QDir(folder).removeRecursively();
        });
        w->menuItem(FileItem::SaveAs)->trigger();
        EXPECT_EQ(shownFolder, folder);
        EXPECT_EQ(shownName, ":a.htm");
        EXPECT_EQ(doc().path, path);
        if (c.message.isEmpty()) {
            // The page exists already, yet no question about replacing it is expected, because it
            // is the document's own file.
            EXPECT_TRUE(prompts->shown.isEmpty());
            EXPECT_EQ(read(path), c.what);
            EXPECT_FALSE(doc().changed);
        } else {
            ASSERT_EQ(prompts->shown.size(), 1);
            EXPECT_EQ(prompts->shown[0].text, c.message);
            EXPECT_FALSE(QFileInfo::exists(folder));
            EXPECT_TRUE(doc().changed);
        }
    }
    freshScriptedDialogs();
}

// A file written into the panel's folder shows in the file list at once.
TEST_F(MenuCommandsTest, SavedFilesShowInTheFileListAtOnce)
{
    start();
    ASSERT_TRUE(w->filePanel()->pointAt(QStringLiteral("/"), dir.path()));
    editor().setText("x");
    for (const auto& [item, name] : {std::pair{FileItem::Save, "saved.html"}, std::pair{FileItem::SaveAs, "saved as.html"}}) {
        SCOPED_TRACE(name);
        saveAnswer(dir.filePath(QString::fromLatin1(name)));
        runMenuItem(*w, item);
        EXPECT_TRUE(w->filePanel()->filList->names().contains(QString::fromLatin1(name)));
    }
    // Closing shows what other programs wrote meanwhile.
    for (const auto& [item, name] : {std::pair{FileItem::Close, "closed.html"}, std::pair{FileItem::CloseAll, "closed all.html"}}) {
        SCOPED_TRACE(name);
        writeFile(QString::fromLatin1(name), "x");
        // The list does not pick up the new file by itself, so finding it after the command shows
        // that the command reloaded the list.
        ASSERT_FALSE(w->filePanel()->filList->names().contains(QString::fromLatin1(name)));
        runMenuItem(*w, item);
        EXPECT_TRUE(w->filePanel()->filList->names().contains(QString::fromLatin1(name)));
    }
}

TEST_F(MenuCommandsTest, MenuActionsRunTheirCommandsAndStartInTheirStates)
{
    start();
    // Enabled at start, as a table over the Edit menu.
    using namespace EditItem;
    // Cut and Copy start disabled because nothing is selected, and Undo because nothing has been
    // done yet.
    const std::vector<std::pair<Item, bool>> editStates = {{Undo, false},  {Cut, false},  {Copy, false},
                                                           {Paste, true},  {Find, true},  {SelectAll, true},
                                                           {Indent, true}, {Unindent, true}};
    for (const auto& [item, enabled] : editStates)
        EXPECT_EQ(w->menuItem(item)->isEnabled(), enabled) << "Edit " << item;
    EXPECT_FALSE(w->menuItem("mnuFileItem", 2)->isVisible());   // hidden leftovers keep their indexes
    EXPECT_FALSE(w->menuItem(EditItem::GoToLine)->isEnabled());

    // Triggering the actions runs the commands.
    editor().setText("x");
    w->menuItem(FileItem::New)->trigger();
    EXPECT_EQ(w->documentIndexes(), (QList<int>{1, 2}));
    editor().setText("abc");
    w->menuItem(EditItem::SelectAll)->trigger();
    EXPECT_EQ(editor().SelText(), "abc");
    // More than a state check: trigger() does nothing on a disabled action, so the Cut on the next
    // line depends on the selection having enabled it.
    EXPECT_TRUE(w->menuItem(EditItem::Cut)->isEnabled());
    w->menuItem(EditItem::Cut)->trigger();
    EXPECT_EQ(editor().Text(), "");
    EXPECT_TRUE(w->toolbarButton(MainToolbarButton::Undo)->isEnabled());  // Undo button follows the menu item
    w->toolbarButton(MainToolbarButton::Undo)->trigger();                 // the toolbar's Undo runs the Edit menu's
    EXPECT_EQ(editor().Text(), "abc");
}

// The dispatch table and the menu tables agree: each row names a command item of the menus, once,
// and every item a user can reach has a row.
TEST_F(MenuCommandsTest, DispatchTableCoversEveryReachableItemOnce)
{
    // Turns a key into text such as "mnuFileItem(2)", so rows and menu items can be compared in a
    // set and named in a failure.
    auto name = [](const MenuKey& k) { return k.itemArray + '(' + QString::number(k.index) + ')'; };
    QSet<QString> rows;
    for (const MenuCommand& c : menuCommands()) {
        const QString at = name(c.item);
        SCOPED_TRACE(at.toStdString());
        EXPECT_FALSE(rows.contains(at)) << "two rows";
        rows.insert(at);
        const MenuItemSpec* item = findMenuItem(c.item);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->visible && !item->separator && item->submenu.isEmpty());
        EXPECT_TRUE(bool(c.run));
    }
    int reachable = 0;
    // A std::function, because the walk calls itself for submenus. A hidden item is passed over
    // before its submenu is looked at, so nothing below it counts as reachable.
    std::function<void(const MenuSpec&)> walk = [&](const MenuSpec& menu) {
        for (const MenuItemSpec& item : menu.items) {
            if (!item.visible || item.separator)
                continue;
            if (!item.submenu.isEmpty()) {
                walk(*findMenu(item.submenu));
                continue;
            }
            ++reachable;
            EXPECT_TRUE(rows.contains(name({menu.itemArray, item.index}))) << name({menu.itemArray, item.index}).toStdString();
        }
    };
    for (const MenuSpec& menu : mainMenus())
        walk(menu);
    // The walk has shown that each reachable item has a row. With equal counts there can be no
    // further row for something a user cannot reach.
    EXPECT_EQ(reachable, rows.size());
}
