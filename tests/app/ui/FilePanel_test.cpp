#include "support/UiTestSupport.h"

#include "app/DocumentCommands.h"
#include "app/FilePanel.h"
#include "app/FilePanelLists.h"
#include "app/frmGroup.h"
#include "app/frmRename.h"
#include "core/FileGroups.h"
#include "core/MenuTables.h"
#include "core/TextFile.h"
#include "core/Workspace.h"
#include "core/ui/frmFtpInput.h"
#include "platform/ui/RichTextBox.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <optional>

using namespace quirnel;
using namespace quirnel::test;

namespace {

class FilePanelTest : public UiFixture {
protected:
    static int active() { return workspace().documents.ActiveDocIndex; }
    FilePanel& panel() { return *w->filePanel(); }

    // Starts the window with the panel showing the fixture's folder (or one inside it).
    FilePanel& startIn(const QString& sub = QString())
    {
        start();
        EXPECT_TRUE(panel().pointAt("/", sub.isEmpty() ? dir.path() : dir.filePath(sub)));
        return panel();
    }

    // Runs trigger; while a dialog of the type is open, act works on it (and then it is closed
    // if still open). Returns whether such a dialog opened.
    template <class Dialog>
    bool whileOpen(const std::function<void(Dialog&)>& act, const std::function<void()>& trigger)
    {
        bool opened = false;
        QTimer::singleShot(0, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<Dialog*>(top); d && d->isVisible()) {
                    opened = true;
                    act(*d);
                    if (d->isVisible())
                        d->reject();
                    return;
                }
        });
        trigger();
        pump();  // the timer has run before its captures go away
        return opened;
    }

    // Runs a pop-up item that shows the rename dialog, types `name` into it and presses OK; the
    // dialog must first offer `offered` when one is given. Returns whether the dialog opened.
    bool renameTo(QAction* item, const QString& name, const std::optional<QString>& offered = std::nullopt)
    {
        return whileOpen<frmRename>(
            [&](frmRename& d) {
                if (offered)
                    EXPECT_EQ(d.txtNewFileName->text(), *offered);
                d.txtNewFileName->setText(name);
                d.cmdOK->click();
            },
            [&] { item->trigger(); });
    }

    // The folder's files with their contents.
    QMap<QString, QByteArray> filesIn(const QString& folder) const
    {
        QMap<QString, QByteArray> out;
        for (const QString& name : QDir(folder).entryList(QDir::Files)) {
            QFile f(QDir(folder).filePath(name));
            f.open(QIODevice::ReadOnly);
            out.insert(name, f.readAll());
        }
        return out;
    }

    void mkdir(const QString& name) { ASSERT_TRUE(QDir(dir.path()).mkpath(name)); }

    // Clicks a folder entry the way the mouse does.
    void clickFolder(const QString& path)
    {
        QTreeWidgetItem* item = panel().dirList->entryOf(path);
        ASSERT_TRUE(item) << path.toStdString();
        emit panel().dirList->itemClicked(item, 0);
    }
    // The mouse on a folder entry: one click, or a double-click (a click, then a double-click
    // event and a release, as the window system sends them). The window must be shown.
    void mouseOnFolder(const QString& path, bool twice)
    {
        QTreeWidgetItem* item = panel().dirList->entryOf(path);
        ASSERT_TRUE(item) << path.toStdString();
        QWidget* view = panel().dirList->viewport();
        const QPoint at = panel().dirList->visualItemRect(item).center();
        QTest::mouseClick(view, Qt::LeftButton, {}, at);
        if (twice) {
            QTest::mouseDClick(view, Qt::LeftButton, {}, at);
            QTest::mouseRelease(view, Qt::LeftButton, {}, at);
        }
        pump();
    }
    void clickFile(const QString& name)
    {
        ASSERT_TRUE(panel().filList->selectFile(name)) << name.toStdString();
        emit panel().filList->itemClicked(panel().filList->currentItem());
    }

    QStringList groupNamesShown() const
    {
        QStringList out;
        for (int i = 0; i < w->filePanel()->lstGroup->count(); ++i)
            out.append(w->filePanel()->lstGroup->item(i)->text());
        return out;
    }
};

}  // namespace

TEST_F(FilePanelTest, ListsFollowTheFolderAndTheFileType)
{
    for (const char* name : {"a.htm", "b.css", "c.jpg", "d.jpeg", "e.php"})
        writeFile(QString::fromLatin1(name), "x");
    mkdir("sub");
    FilePanel& p = startIn();
    EXPECT_EQ(workspace().preferences.PanelFolder, dir.path());
    EXPECT_EQ(workspace().preferences.PanelDrive, p.drvList->drive());
    EXPECT_EQ(p.filList->names(), (QStringList{"a.htm", "b.css", "c.jpg"}));
    EXPECT_EQ(p.dirList->listCount(), 1);

    struct Case { QString type; QStringList names; };
    const std::vector<Case> cases = {
        {"Images", {"c.jpg", "d.jpeg"}},
        {"Style Sheets", {"b.css"}},
        {"All Files", {"a.htm", "b.css", "c.jpg", "d.jpeg", "e.php"}},
        {"Web Files & Images", {"a.htm", "b.css", "c.jpg"}},
    };
    for (const Case& c : cases) {
        p.cboPat->setCurrentText(c.type);
        EXPECT_EQ(p.filList->names(), c.names) << c.type.toStdString();
    }

    // A double-click on a folder entry lists that folder.
    w->show();
    pump();
    mouseOnFolder(dir.filePath("sub"), true);
    EXPECT_EQ(workspace().preferences.PanelFolder, dir.filePath("sub"));
    EXPECT_EQ(p.dirList->path(), dir.filePath("sub"));
    EXPECT_EQ(p.filList->path(), dir.filePath("sub"));
    EXPECT_TRUE(p.filList->names().isEmpty());
    EXPECT_FALSE(p.pointAt("/", dir.filePath("missing")));
    EXPECT_EQ(workspace().preferences.PanelFolder, dir.filePath("sub"));
}

// One click on a folder highlights it, and the folder commands act on the highlighted folder; a
// double-click opens it, and the file commands then work in it.
TEST_F(FilePanelTest, OneClickHighlightsAFolderAndADoubleClickOpensIt)
{
    writeFile("top.htm", "top");
    mkdir("site");
    mkdir("old");
    mkdir("empty");
    writeFile("site/page.htm", "<p>page</p>");
    writeFile("site/old.htm", "old");
    FilePanel& p = startIn();
    w->show();
    pump();

    mouseOnFolder(dir.filePath("site"), false);
    EXPECT_EQ(p.HighlightedFolder, dir.filePath("site"));
    EXPECT_EQ(p.dirList->entryPath(), dir.filePath("site"));  // shown highlighted
    EXPECT_EQ(p.dirList->path(), dir.path());
    EXPECT_EQ(p.filList->path(), dir.path());
    EXPECT_EQ(p.filList->names(), QStringList{"top.htm"});
    EXPECT_EQ(workspace().preferences.PanelFolder, dir.path());

    // Rename Directory renames the highlighted folder; the panel stays where it is.
    mouseOnFolder(dir.filePath("old"), false);
    EXPECT_TRUE(renameTo(p.mnudirListItem(2), "new", "old"));
    EXPECT_TRUE(QFileInfo(dir.filePath("new")).isDir());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("old")));
    EXPECT_EQ(p.dirList->path(), dir.path());
    EXPECT_TRUE(p.dirList->entryOf(dir.filePath("new")));

    // A double-click opens the folder; the file commands work in it.
    mouseOnFolder(dir.filePath("site"), true);
    EXPECT_EQ(p.dirList->path(), dir.filePath("site"));
    EXPECT_EQ(p.filList->path(), dir.filePath("site"));
    EXPECT_EQ(p.filList->names(), (QStringList{"old.htm", "page.htm"}));
    EXPECT_EQ(workspace().preferences.PanelFolder, dir.filePath("site"));
    clickFile("page.htm");
    p.filList_DblClick();
    EXPECT_EQ(w->tag(active()), canonicalDocumentPath(dir.filePath("site/page.htm")));
    clickFile("old.htm");
    renameTo(p.mnufilListItem(2), "renamed.htm");
    EXPECT_TRUE(QFile::exists(dir.filePath("site/renamed.htm")));
    EXPECT_EQ(p.filList->names(), (QStringList{"page.htm", "renamed.htm"}));
    whileOpen<frmFtpInput>(
        [](frmFtpInput& d) {
            d.txtDirectory->setText("css");
            d.cmdOK->click();
        },
        [&] { p.mnudirListItem(1)->trigger(); });
    EXPECT_TRUE(QFileInfo(dir.filePath("site/css")).isDir());

    // Delete Directory removes the highlighted folder once it is open (and so shows no folders
    // below it); the panel then shows the folder above.
    mouseOnFolder(dir.path(), true);
    mouseOnFolder(dir.filePath("empty"), true);
    EXPECT_EQ(p.HighlightedFolder, dir.filePath("empty"));
    prompts->answers = {vbYes};
    p.mnudirListItem(3)->trigger();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("empty")));
    EXPECT_EQ(p.dirList->path(), dir.path());
}

// What other programs did to the shown folder appears after every save, Save As, close and
// rename, in both lists, and the highlighted folder stays highlighted.
TEST_F(FilePanelTest, ListsStayFreshAndKeepTheHighlight)
{
    writeFile("a.htm", "A");
    mkdir("kept");
    FilePanel& p = startIn();
    w->show();
    pump();
    struct Step { const char* name; std::function<void()> act; };
    const std::vector<Step> steps = {
        {"save", [&] {
             dialogs->answers.append(PickerAnswer{true, {dir.filePath("saved.htm")}});
             w->menuItem(FileItem::Save)->trigger();
         }},
        {"save as", [&] {
             dialogs->answers.append(PickerAnswer{true, {dir.filePath("saved as.htm")}});
             w->menuItem(FileItem::SaveAs)->trigger();
         }},
        {"close", [&] { w->menuItem(FileItem::Close)->trigger(); }},
        {"rename", [&] {
             clickFile("a.htm");
             renameTo(p.mnufilListItem(2), "b.htm");
         }},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const QString folder = QStringLiteral("made%1").arg(n);
        const QString file = QStringLiteral("made%1.htm").arg(n++);
        mkdir(folder);
        writeFile(file, "x");
        mouseOnFolder(dir.filePath("kept"), false);
        s.act();
        EXPECT_TRUE(p.dirList->entryOf(dir.filePath(folder)));
        EXPECT_TRUE(p.filList->names().contains(file));
        EXPECT_EQ(p.dirList->entryPath(), dir.filePath("kept"));
        EXPECT_EQ(p.HighlightedFolder, dir.filePath("kept"));
        EXPECT_EQ(p.dirList->path(), dir.path());
    }
}

TEST_F(FilePanelTest, DoubleClickOpensDocumentsAndHandsPicturesOn)
{
    writeFile("a.htm", "<b>x</b>");
    writeFile("c.jpg", "jpg");
    writeFile("f.bmp", "bmp");
    FilePanel& p = startIn();
    p.cboPat->setCurrentText("All Files");
    QStringList pictures;
    FilePanel::onOpenPicture = [&](frmEditor&, const QString& path) { pictures.append(path); };

    clickFile("c.jpg");
    emit p.filList->itemDoubleClicked(p.filList->currentItem());
    clickFile("f.bmp");
    p.filList_DblClick();
    EXPECT_EQ(w->documentIndexes(), QList<int>{1});
    EXPECT_EQ(w->tag(1), "Untitled");
    EXPECT_EQ(pictures, QStringList{dir.filePath("c.jpg")});

    clickFile("a.htm");
    p.mnufilListItem(1)->trigger();  // "Open / Insert"
    EXPECT_EQ(w->documentIndexes(), QList<int>{1});  // the untouched Untitled is reused
    EXPECT_EQ(w->tabCaption(1)->text(), "a.htm");
    EXPECT_EQ(w->tag(1), canonicalDocumentPath(dir.filePath("a.htm")));
    EXPECT_EQ(w->txtEdit(1)->Text(), "<b>x</b>");
    EXPECT_TRUE(prompts->shown.isEmpty());
    FilePanel::onOpenPicture = nullptr;
}

TEST_F(FilePanelTest, RenameRefusesBadNamesAndNeverReplacesWithoutAsking)
{
    struct Case {
        const char* what;
        QStringList typed;            // names confirmed with OK, one after the other
        QList<int> answers;           // to the questions after the dialog
        QMap<QString, QByteArray> files;
        int boxes;
    };
    const std::vector<Case> cases = {
        {"cancelled", {}, {}, {{"a.htm", "A"}, {"b.htm", "B"}}, 0},
        {"unusable names stay in the dialog", {"", "..", "x/y"}, {}, {{"a.htm", "A"}, {"b.htm", "B"}}, 3},
        {"a new name", {"z.htm"}, {}, {{"b.htm", "B"}, {"z.htm", "A"}}, 0},
        {"an existing name, No", {"b.htm"}, {vbNo}, {{"a.htm", "A"}, {"b.htm", "B"}}, 1},
        {"an existing name, Yes", {"b.htm"}, {vbYes}, {{"b.htm", "A"}}, 1},
    };
    FilePanel& p = startIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files))
            QFile::remove(dir.filePath(name));
        writeFile("a.htm", "A");
        writeFile("b.htm", "B");
        p.filList->refresh();
        prompts->shown.clear();
        prompts->answers = c.answers;
        clickFile("a.htm");
        // The last click went to the folder list: the file rename still offers the chosen file.
        clickFolder(dir.path());
        const bool opened = whileOpen<frmRename>(
            [&](frmRename& d) {
                EXPECT_EQ(d.txtNewFileName->text(), "a.htm");
                for (const QString& name : c.typed) {
                    d.txtNewFileName->setText(name);
                    d.cmdOK->click();
                }
                if (c.typed.isEmpty())
                    d.cmdCancel->click();
            },
            [&] { p.mnufilListItem(2)->trigger(); });
        EXPECT_TRUE(opened);
        EXPECT_EQ(filesIn(dir.path()), c.files);
        EXPECT_EQ(prompts->shown.size(), c.boxes);
        EXPECT_EQ(p.filList->names(), c.files.keys());
    }
    EXPECT_TRUE(prompts->shown.first().text.contains("already exists"));
}

// A rename onto a file open in a document is refused, whether or not that file is on disk now:
// the document would write its text over the renamed file at its next save. The panel may show
// the folder through a link while the document holds the real path.
TEST_F(FilePanelTest, RenameOntoAFileOpenInADocumentIsRefused)
{
    struct Case {
        const char* what;
        bool deleted;  // the open document's file deleted with the panel's Delete first
        bool linked;   // the panel shows the folder through a symbolic link
    };
    const std::vector<Case> cases = {
        {"the file is there", false, false},
        {"the file was deleted", true, false},
        {"deleted, the folder shown through a link", true, true},
    };
    mkdir("real");
    const QString real = dir.filePath("real");
    ASSERT_TRUE(QFile::link(real, dir.filePath("link")));
    const QString a = dir.filePath("real/a.htm"), b = dir.filePath("real/b.htm");
    writeFile(b, "B");
    start();
    ASSERT_TRUE(OpenDocumentFile(*w, b));  // stays open throughout
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(a, "A");
        writeFile(b, "B");
        const QString shown = dir.filePath(c.linked ? "link" : "real");
        ASSERT_TRUE(panel().pointAt("/", shown));
        prompts->shown.clear();
        if (c.deleted) {
            clickFile("b.htm");
            prompts->answers = {vbYes};
            panel().mnufilListItem(3)->trigger();
            ASSERT_FALSE(QFileInfo::exists(b));
        }
        clickFile("a.htm");
        prompts->shown.clear();
        prompts->answers = {vbYes};  // were "Replace?" asked, it would be answered Yes
        EXPECT_TRUE(renameTo(panel().mnufilListItem(2), "b.htm"));
        ASSERT_EQ(prompts->shown.size(), 1);
        EXPECT_EQ(prompts->shown[0].text, shown + "/b.htm is open in a document.\r\nPlease choose a different name.");
        EXPECT_EQ(prompts->shown[0].title, "Rename");
        EXPECT_EQ(readFile(a), "A");
        EXPECT_EQ(QFileInfo::exists(b), !c.deleted);
    }
}

// Names that other code could read as something else (a leading ":" is a Qt resource path) are
// joined to the panel's folder as text: opening, renaming and creating act inside the folder;
// names that would leave it are refused.
TEST_F(FilePanelTest, NamesFromOutsideStayInTheFolder)
{
    // Made by full path: QDir would take these names for resource paths.
    writeFile(dir.path() + "/:index.htm", "<p>colon</p>");
    ASSERT_TRUE(QDir().mkdir(dir.path() + "/:css"));
    FilePanel& p = startIn();
    w->show();
    pump();
    p.cboPat->setCurrentText("All Files");

    clickFile(":index.htm");
    p.filList_DblClick();
    EXPECT_EQ(w->tag(active()), canonicalDocumentPath(dir.path() + "/:index.htm"));
    EXPECT_EQ(editor().Text(), "<p>colon</p>");

    struct Case { const char* what; std::function<void()> act; QString made; QString gone; };
    const std::vector<Case> cases = {
        {"file renamed", [&] { clickFile(":index.htm"); renameTo(p.mnufilListItem(2), ":home.htm"); },
         ":home.htm", ":index.htm"},
        {"folder renamed", [&] { mouseOnFolder(dir.path() + "/:css", false); renameTo(p.mnudirListItem(2), ":style"); },
         ":style", ":css"},
        {"folder created", [&] {
             whileOpen<frmFtpInput>(
                 [](frmFtpInput& d) {
                     d.txtDirectory->setText(":js");
                     d.cmdOK->click();
                 },
                 [&] { p.mnudirListItem(1)->trigger(); });
         },
         ":js", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_TRUE(QFileInfo::exists(dir.path() + "/" + c.made));
        if (!c.gone.isEmpty())
            EXPECT_FALSE(QFileInfo::exists(dir.path() + "/" + c.gone));
        EXPECT_TRUE(prompts->shown.isEmpty());
    }
    EXPECT_TRUE(p.filList->names().contains(":home.htm"));
    EXPECT_TRUE(p.dirList->entryOf(dir.path() + "/:style"));

    // A name that would leave the folder never reaches it: the dialog refuses it and stays open.
    for (const char* bad : {"..", "../out", "a/b"}) {
        SCOPED_TRACE(bad);
        prompts->shown.clear();
        bool stayed = false;
        whileOpen<frmFtpInput>(
            [&](frmFtpInput& d) {
                d.txtDirectory->setText(QString::fromLatin1(bad));
                d.cmdOK->click();
                stayed = d.isVisible();
            },
            [&] { p.mnudirListItem(1)->trigger(); });
        EXPECT_TRUE(stayed);
        ASSERT_EQ(prompts->shown.size(), 1);
        EXPECT_TRUE(prompts->shown[0].text.contains("cannot be used"));
    }
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/../out"));
}

TEST_F(FilePanelTest, CancelledRenameClearsTheOfferedName)
{
    writeFile("a.htm", "A");
    FilePanel& p = startIn();
    clickFile("a.htm");
    whileOpen<frmRename>([](frmRename& d) { d.close(); }, [&] { p.mnufilListItem(2)->trigger(); });
    EXPECT_TRUE(workspace().handovers.rename.RenameCancelled);
    EXPECT_EQ(workspace().handovers.rename.RenameOldName, "");
    EXPECT_EQ(filesIn(dir.path()).keys(), QStringList{"a.htm"});
}

TEST_F(FilePanelTest, RightButtonKeepsTheSelection)
{
    writeFile("a.htm", "A");
    writeFile("b.htm", "B");
    FilePanel& p = startIn();
    clickFile("a.htm");
    const QRect second = p.filList->visualItemRect(p.filList->item(1));
    QTest::mouseClick(p.filList->viewport(), Qt::RightButton, {}, second.center());
    EXPECT_EQ(p.filList->fileName(), "a.htm");
    EXPECT_TRUE(p.mnufilList->isVisible());
    p.mnufilList->hide();
}

TEST_F(FilePanelTest, DeleteAsksFirst)
{
    writeFile("a.htm", "A");
    FilePanel& p = startIn();
    for (int answer : {vbNo, vbYes}) {
        prompts->answers = {answer};
        clickFile("a.htm");
        p.mnufilListItem(3)->trigger();
        EXPECT_EQ(QFile::exists(dir.filePath("a.htm")), answer == vbNo);
    }
    ASSERT_EQ(prompts->shown.size(), 2);
    EXPECT_EQ(prompts->shown[0].text, " Deleting  \" a.htm \"\r\n Do you want to continue ?");
    EXPECT_EQ(prompts->shown[0].style, vbExclamation | vbYesNo);
    EXPECT_TRUE(p.filList->names().isEmpty());
    EXPECT_EQ(workspace().handovers.rename.SelectedFileName, "");
}

TEST_F(FilePanelTest, CreateFolder)
{
    FilePanel& p = startIn();
    whileOpen<frmFtpInput>(
        [](frmFtpInput& d) {
            d.txtDirectory->setText("site");
            d.cmdOK->click();
        },
        [&] { p.mnudirListItem(1)->trigger(); });
    EXPECT_TRUE(QFileInfo(dir.filePath("site")).isDir());
    EXPECT_EQ(p.dirList->listCount(), 1);

    // A cancelled dialog makes no folder, whatever its box held.
    whileOpen<frmFtpInput>(
        [](frmFtpInput& d) {
            d.txtDirectory->setText("stale");
            d.cmdCancel->click();
        },
        [&] { p.mnudirListItem(1)->trigger(); });
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("stale")));
}

TEST_F(FilePanelTest, RenameDirectory)
{
    writeFile("a.htm", "A");
    mkdir("old");
    mkdir("taken");
    FilePanel& p = startIn();
    // The last click was in the file list: no dialog, nothing renamed.
    clickFile("a.htm");
    EXPECT_FALSE(renameTo(p.mnudirListItem(2), "x", ""));

    clickFolder(dir.filePath("old"));
    EXPECT_TRUE(renameTo(p.mnudirListItem(2), "new", "old"));
    EXPECT_TRUE(QFileInfo(dir.filePath("new")).isDir());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("old")));

    // Onto an existing folder: refused, both stay.
    clickFolder(dir.filePath("new"));
    EXPECT_TRUE(renameTo(p.mnudirListItem(2), "taken", "new"));
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_TRUE(prompts->shown[0].text.contains("already exists"));
    EXPECT_TRUE(QFileInfo(dir.filePath("new")).isDir());
    EXPECT_TRUE(QFileInfo(dir.filePath("taken")).isDir());

    // Renaming the folder shown moves the panel along.
    p.pointAt("/", dir.filePath("new"));
    clickFolder(dir.filePath("new"));
    EXPECT_TRUE(renameTo(p.mnudirListItem(2), "moved", "new"));
    EXPECT_EQ(workspace().preferences.PanelFolder, dir.filePath("moved"));
    EXPECT_EQ(p.dirList->path(), dir.filePath("moved"));
}

TEST_F(FilePanelTest, DeleteDirectory)
{
    mkdir("empty");
    mkdir("full");
    mkdir("parent/child");
    writeFile("full/page.htm", "x");
    FilePanel& p = startIn();

    // A folder holding folders: refused.
    clickFolder(dir.filePath("parent"));
    p.mnudirListItem(3)->trigger();
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(prompts->shown[0].text, "Directory is not empty!\nPlease delete files first.");
    EXPECT_EQ(prompts->shown[0].title, "Quirnel FTP info");
    EXPECT_TRUE(QFileInfo(dir.filePath("parent")).isDir());

    struct Case { QString folder; int answer; bool gone; QString shownAfter; };
    const std::vector<Case> cases = {
        {"empty", vbNo, false, "empty"},
        {"full", vbYes, false, "full"},  // still holds a file: stays, silently
        {"empty", vbYes, true, ""},      // gone: the panel shows the folder above
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        p.pointAt("/", dir.filePath(c.folder));
        clickFolder(dir.filePath(c.folder));
        prompts->shown.clear();
        prompts->answers = {c.answer};
        p.mnudirListItem(3)->trigger();
        ASSERT_EQ(prompts->shown.size(), 1);
        EXPECT_EQ(prompts->shown[0].text,
                  " Removing  \" " + dir.filePath(c.folder) + " \"\r\n Do you want to continue ?");
        EXPECT_EQ(prompts->shown[0].style, vbExclamation | vbYesNo | vbDefaultButton2);
        EXPECT_EQ(prompts->shown[0].title, "Delete Selected File");
        EXPECT_EQ(QFileInfo::exists(dir.filePath(c.folder)), !c.gone);
        const QString shown = c.shownAfter.isEmpty() ? dir.path() : dir.filePath(c.shownAfter);
        EXPECT_EQ(workspace().preferences.PanelFolder, shown);
    }
}

TEST_F(FilePanelTest, NewGroup)
{
    const QString a = writeFile("a.htm", "A");
    const QString b = writeFile("b.htm", "B");
    start();
    FilePanel& p = panel();
    p.TabStrip2->setCurrentIndex(1);
    EXPECT_TRUE(p.lstGroup->isVisibleTo(w));
    EXPECT_FALSE(p.filList->isVisibleTo(w));
    EXPECT_FALSE(p.cmdEdit->isEnabled());
    EXPECT_FALSE(p.cmdOpen->isEnabled());
    EXPECT_FALSE(p.cmdDelete->isEnabled());

    const bool opened = whileOpen<frmGroup>(
        [&](frmGroup& g) {
            EXPECT_EQ(g.windowTitle(), "Quirnel - New Group");
            EXPECT_EQ(g.fraGroupName->title(), "New Group Name");
            EXPECT_FALSE(g.cmdSave->isEnabled());
            QTest::keyClick(g.txtGroup, Qt::Key_Space);  // never begins a name
            EXPECT_EQ(g.txtGroup->text(), "");
            dialogs->answers = {PickerAnswer{true, {b, a}}, PickerAnswer{true, {a}}};
            g.cmdAdd->click();
            g.cmdAdd->click();  // already listed: nothing added
            EXPECT_EQ(g.files(), (QStringList{a, b}));
            EXPECT_FALSE(g.cmdSave->isEnabled());  // no name yet
            QTest::keyClicks(g.txtGroup, "Group List");
            g.cmdSave->click();  // reserved: refused
            EXPECT_TRUE(g.isVisible());
            ASSERT_EQ(prompts->shown.size(), 1);
            EXPECT_TRUE(prompts->shown[0].text.contains("reserved"));
            g.txtGroup->clear();
            QTest::keyClicks(g.txtGroup, "My site ");
            EXPECT_EQ(g.txtGroup->text(), "My site ");
            g.cmdSave->click();
        },
        [&] { p.cmdNew->click(); });
    EXPECT_TRUE(opened);
    ASSERT_EQ(dialogs->requests.size(), 2);
    EXPECT_TRUE(dialogs->requests[0].multiSelect);
    EXPECT_TRUE(dialogs->requests[0].filter.startsWith("HTML Documents (*.htm;*.html)|"));
    EXPECT_EQ(groupNamesShown(), QStringList{"My site "});
    EXPECT_TRUE(p.cmdEdit->isEnabled());
    EXPECT_TRUE(p.cmdOpen->isEnabled());
    EXPECT_TRUE(p.cmdDelete->isEnabled());
    QStringList stored = readGroupFiles(groupsApp(), "My site ");
    stored.sort();
    EXPECT_EQ(stored, (QStringList{a, b}));
    EXPECT_EQ(openQueue().lstGroup1, (QStringList{a, b}));  // the selected group is queued
}

TEST_F(FilePanelTest, OpenEditAndDeleteGroups)
{
    const QString a = writeFile("a.htm", "A");
    const QString b = writeFile("b.htm", "B");
    const QString c = writeFile("c.htm", "C");
    mkdir("more");
    const QString x = writeFile("more/x.htm", "X");
    const QString y = writeFile("more/y.css", "Y");
    writeFile("more/z.jpg", "Z");
    saveGroup("Alpha", {b, a}, false);
    saveGroup("Beta", {c}, false);
    start();
    FilePanel& p = panel();
    EXPECT_EQ(groupNamesShown(), (QStringList{"Alpha", "Beta"}));
    EXPECT_EQ(p.lstGroup->currentRow(), 0);

    // Opens in the sorted order of the paths; the untouched Untitled takes the first.
    p.cmdOpen->click();
    EXPECT_EQ(w->documentIndexes(), (QList<int>{1, 2}));
    EXPECT_EQ(w->tag(1), canonicalDocumentPath(a));
    EXPECT_EQ(w->tag(2), canonicalDocumentPath(b));

    const bool opened = whileOpen<frmGroup>(
        [&](frmGroup& g) {
            EXPECT_EQ(g.windowTitle(), "Quirnel - Edit Group");
            EXPECT_EQ(g.fraGroupName->title(), "Group Name");
            EXPECT_FALSE(g.txtGroup->isEnabled());
            EXPECT_EQ(g.txtGroup->text(), "Alpha");
            EXPECT_EQ(g.files(), (QStringList{a, b}));
            EXPECT_FALSE(g.cmdRemove->isEnabled());
            g.lstGroupFiles->setCurrentRow(0);
            g.cmdRemove->click();
            EXPECT_EQ(g.files(), QStringList{b});
            dialogs->answers = {PickerAnswer{true, {dir.filePath("more")}}};
            g.cmdDirectory->click();
            EXPECT_EQ(g.files(), (QStringList{b, x, y}));
            g.cmdSave->click();
        },
        [&] { p.cmdEdit->click(); });
    EXPECT_TRUE(opened);
    QStringList stored = readGroupFiles(groupsApp(), "Alpha");
    stored.sort();
    EXPECT_EQ(stored, (QStringList{b, x, y}));

    // Delete: No keeps it; Yes removes it and selects the new first group.
    struct Step { int answer; QStringList left; bool buttons; };
    const std::vector<Step> steps = {
        {vbNo, {"Alpha", "Beta"}, true},
        {vbYes, {"Beta"}, true},
        {vbYes, {}, false},
    };
    for (const Step& s : steps) {
        prompts->shown.clear();
        prompts->answers = {s.answer};
        p.lstGroup->setCurrentRow(0);
        const QString name = p.lstGroup->currentItem()->text();
        p.cmdDelete->click();
        ASSERT_EQ(prompts->shown.size(), 1);
        EXPECT_EQ(prompts->shown[0].text, "Do you really want to delete group \"" + name + "\"");
        EXPECT_EQ(prompts->shown[0].style, vbYesNo);
        EXPECT_EQ(groupNamesShown(), s.left);
        EXPECT_EQ(p.cmdEdit->isEnabled(), s.buttons);
        EXPECT_EQ(p.cmdOpen->isEnabled(), s.buttons);
        EXPECT_EQ(p.cmdDelete->isEnabled(), s.buttons);
        QStringList listed = readGroupNames(groupsApp(), groupListSection());
        listed.sort();
        EXPECT_EQ(listed, s.left);
    }
    EXPECT_TRUE(openQueue().lstGroup1.isEmpty());
}
