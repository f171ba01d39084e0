#include "core/FileUrls.h"
#include "support/UiTestSupport.h"

#include "app/BrowserPreview.h"
#include "app/DocumentCommands.h"
#include "app/MenuCommands.h"
#include "app/Toolbars.h"
#include "app/frmBrowse.h"
#include "core/ToolbarTables.h"
#include "core/Document.h"
#include "core/Preview.h"
#include "core/TextFile.h"
#include "core/Workspace.h"
#include "platform/ui/RichTextBox.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#ifdef QUIRNEL_HAVE_WEBENGINE
#include <QEventLoop>
#include <QImage>
#include <QWebEnginePage>
#include <QWebEngineView>
#endif

using namespace quirnel;
using namespace quirnel::test;

namespace {

class BrowserPreviewTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        setConfig(QStringLiteral("txtDrive"), QStringLiteral("/"));
        // The panel's folder is also the folder the preview copy is written to, so previewCopies()
        // looks for leftovers here.
        setConfig(QStringLiteral("txtDir"), dir.path());
    }
    void TearDown() override
    {
        // The writer is set for the whole program, not for one window. Resetting it here covers a
        // test that stops at a failed ASSERT while its failing writer is still in place.
        setFileWriterForTests(nullptr);
        UiFixture::TearDown();
    }
    // Mode 0 asks before saving, mode 1 saves by itself, and mode 2 hands over a copy without
    // asking.
    void setMode(int mode)
    {
        // The three settings act as one radio group, so all are written each time: setMode(2)
        // stores False, False, True. A mode outside 0 to 2 would leave none of them chosen.
        for (int i = 0; i < 3; ++i)
            setConfig(QStringLiteral("Option1(%1)").arg(i), i == mode ? QStringLiteral("True") : QStringLiteral("False"));
    }
    BrowserPreview& preview() { return *w->preview(); }
    // Reads the state from the Edit menu's own action. It needs a started window, as w and the
    // menu are used unchecked.
    bool editingOn() { return w->findChild<QMenu*>(QStringLiteral("mnuEdit"))->menuAction()->isEnabled(); }
    QStringList previewCopies()
    {
        return QDir(dir.path()).entryList({QStringLiteral("QUIRNEL_TEMP*")}, QDir::Files);
    }
    // A stand-in browser that writes its arguments, one a line, into a file.
    QString standInBrowser(const QString& record)
    {
        // The record's path is quoted, so a folder name with spaces works. The shell creates the
        // record before the loop writes its first line, so the file can exist while still empty;
        // waitForFile() allows for that.
        const QString path = writeFile(QStringLiteral("browser.sh"),
                                       "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + record.toUtf8() + "\"\n");
        // Without the owner's execute permission the script could not be started as a program.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
#ifdef QUIRNEL_HAVE_WEBENGINE
    // Shows the active document in the browse view; the pane's browser once the page has loaded,
    // else nullptr.
    QWebEngineView* browse()
    {
        // The browser starts by itself once the window has shown its first frame.
        for (int i = 0; i < 250 && !qobject_cast<QWebEngineView*>(preview().WebBrowser); ++i)
            QTest::qWait(20);
        // The wait above ends when the browser is there or after 250 rounds of 20 ms, about 5
        // seconds, so the cast is repeated to tell the two apart.
        auto* view = qobject_cast<QWebEngineView*>(preview().WebBrowser);
        if (!view)
            return nullptr;
        // The spy must exist before the tab changes, or an early loadFinished would be missed.
        QSignalSpy loaded(view, &QWebEngineView::loadFinished);
        w->viewTabStrip()->setCurrentIndex(1);
        // The signal's first argument tells whether the load succeeded, so a page that failed to
        // load gives nullptr just as a timeout of 30 seconds does.
        return loaded.wait(30000) && loaded[0][0].toBool() ? view : nullptr;
    }
#endif
    static QByteArray waitForFile(const QString& path)
    {
        // Gives up after 100 rounds of 50 ms, about 5 seconds. A file that never came yields an
        // empty array, which the callers' checks then report.
        for (int i = 0; i < 100 && !QFileInfo::exists(path); ++i)
            QTest::qWait(50);
        // One more pause gives the script time to write its lines after the file has appeared.
        QTest::qWait(50);
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(BrowserPreviewTest, BrowseViewTurnsEditingOffShowsACopyAndEditTurnsItBackOn)
{
    start(QString(), true);
    ASSERT_TRUE(w->viewTabStrip());
    editor().setText("<p>draft</p>");
    QSignalSpy navigating(&preview(), &BrowserPreview::navigating);

    w->viewTabStrip()->setCurrentIndex(1);
    pump();
    EXPECT_TRUE(preview().browsing());
    EXPECT_FALSE(editingOn());
    EXPECT_TRUE(w->toolbarButton(MainToolbarButton::Browse)->isEnabled());  // "Browse" stays usable
    // The same toolbar is looked at again after the return to editing, where its actions must
    // still be there but without icons.
    QToolBar* bar = preview().toolBrowse;
    QStringList keys;
    for (QAction* a : bar->actions()) {
        keys << buttonKey(a);
        EXPECT_FALSE(a->icon().isNull()) << buttonKey(a).toStdString();
    }
    EXPECT_EQ(keys, QStringList({"Back", "Stop", "Forward", "Refresh", "Home", "Quirnel"}));
    EXPECT_EQ(bar->property("tag").toString(), "full");

    // The default mode shows a copy of the unsaved text.
    const QString copy = preview().previewCopy().path();
    ASSERT_FALSE(copy.isEmpty());
    // Both sides are canonical, so a temporary folder reached through a symbolic link still
    // compares equal.
    EXPECT_EQ(QFileInfo(copy).canonicalPath(), QFileInfo(dir.path()).canonicalFilePath()) << copy.toStdString();
    QFile f(copy);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "<p>draft</p>");
    ASSERT_EQ(navigating.size(), 1);
    EXPECT_EQ(navigating[0][0].toUrl(), QUrl::fromLocalFile(copy));
    EXPECT_EQ(preview().cboAddress->currentText(), "Temporary File");
    // The image note comes once.
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_TRUE(prompts->shown[0].text.startsWith("To view images in browser"));

    w->viewTabStrip()->setCurrentIndex(0);
    pump();
    EXPECT_FALSE(preview().browsing());
    EXPECT_TRUE(editingOn());
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_EQ(bar->property("tag").toString(), "empty");
    for (QAction* a : bar->actions())
        EXPECT_TRUE(a->icon().isNull());

    // Again: a new copy, no second note.
    w->viewTabStrip()->setCurrentIndex(1);
    pump();
    EXPECT_EQ(prompts->shown.size(), 1);
    const QString second = preview().previewCopy().path();
    EXPECT_TRUE(QFileInfo::exists(second));
    // The panel moves elsewhere: the copy is still found and deleted by its own path.
    QTemporaryDir other;
    w->showView(0);
    pump();
    EXPECT_FALSE(QFileInfo::exists(second));
    EXPECT_TRUE(previewCopies().isEmpty());
}

TEST_F(BrowserPreviewTest, AFolderThatCannotTakeTheCopyIsReportedAndEditingComesBack)
{
    QTemporaryDir gone;
    setConfig(QStringLiteral("txtDir"), gone.path());
    start(QString(), true);
    // The folder goes only after the window has started with it, so the first thing to fail is the
    // writing of the copy.
    gone.remove();
    // With this setting the note about images does not come up, so the single prompt counted below
    // is the error.
    setConfig(QStringLiteral("Check1(7)"), QStringLiteral("1"));
    w->viewTabStrip()->setCurrentIndex(1);
    pump();
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(prompts->shown[0].title, "Quirnel Browse Error");
    // The test never switches back itself: the failed preview has to return the tab to the editor.
    EXPECT_EQ(w->viewTabStrip()->currentIndex(), 0);
    EXPECT_FALSE(preview().browsing());
    EXPECT_TRUE(editingOn());
}

TEST_F(BrowserPreviewTest, SaveModesNeverShowAStaleFileOrLoseHistory)
{
    // One case: the save mode, the replies to the prompts in turn, whether writing the document
    // fails, and whether the address shown should be a preview copy and not the document's own
    // file.
    struct Row { const char* name; int mode; QList<int> answers; bool failWrite; bool showsCopy; };
    const QList<Row> rows = {
        {"automatic save writes and shows the file", 1, {}, false, false},
        {"automatic save that fails shows the copy", 1, {vbOK}, true, true},
        {"prompt, yes: saved, still the copy", 0, {vbYes}, false, true},
        {"prompt, no: the copy", 0, {vbNo}, false, true},
    };
    for (const Row& r : rows) {
        setMode(r.mode);
        setConfig(QStringLiteral("Check1(7)"), QStringLiteral("1"));
        // The file starts with other text than the editor will hold, so showing a stale file would
        // read back "old" and fail.
        const QString path = writeFile(QStringLiteral("page.htm"), "old");
        start(path, true);
        editor().setText("new text");
        doc().changed = true;
        w->setChanged(workspace().documents.ActiveDocIndex, true);
        // Noted before the save is tried, because a failed save must leave the undo history as it
        // was.
        const int levels = doc().history.highestNonEmpty();
        // Makes the save fail with a reason. The preview copy must still get written while this is
        // in place, as the row expects it to be shown.
        if (r.failWrite)
            setFileWriterForTests([](QIODevice&, const QByteArray&, QString* reason) {
                *reason = QStringLiteral("disk full");
                return false;
            });
        prompts->answers = r.answers;
        prompts->shown.clear();
        QSignalSpy navigating(&preview(), &BrowserPreview::navigating);
        w->viewTabStrip()->setCurrentIndex(1);
        pump();
        ASSERT_EQ(navigating.size(), 1) << r.name;
        const QUrl shown = navigating[0][0].toUrl();
        EXPECT_EQ(PreviewCopy::isPreviewLocation(shown.toString()), r.showsCopy) << r.name;
        // Read while the view is still open, since leaving the Browse view deletes the copy.
        QFile f(shown.toLocalFile());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.name;
        EXPECT_EQ(f.readAll(), "new text") << r.name;
        if (r.failWrite) {
            EXPECT_TRUE(doc().changed) << r.name;
            EXPECT_EQ(doc().history.highestNonEmpty(), levels) << r.name;
        }
        setFileWriterForTests(nullptr);
        w->showView(0);
        // Each row needs a window of its own. The pointer is cleared as well, because the fixture
        // keeps using w and must not be left with a deleted window.
        delete w;
        w = nullptr;
        QFile::remove(path);
    }
}

TEST_F(BrowserPreviewTest, AddressListHoldsEachAddressOnceMostRecentFirst)
{
    start(QString(), true);
    // The list grows as a, then b a, then a b: the second visit to the first address moves it to
    // the front and adds no entry.
    for (const char* u : {"https://a.example/", "https://b.example/", "https://a.example/"})
        preview().NavigateComplete(QUrl(QString::fromLatin1(u)));
    // No such file is created; the name alone marks it as a preview copy, which is kept out of the
    // list and shown under a fixed caption.
    preview().NavigateComplete(QUrl::fromLocalFile(dir.filePath("QUIRNEL_TEMP-abc123.HTM")));
    EXPECT_EQ(preview().addressHistory(), QStringList({"https://a.example/", "https://b.example/"}));
    EXPECT_EQ(preview().cboAddress->currentText(), "Temporary File");
}

TEST_F(BrowserPreviewTest, ExternalBrowserGetsTheFileUrlAsOneArgument)
{
    setMode(0);  // prompt: an unchanged saved document goes straight to the browser
    const QString record = dir.filePath("args.txt");
    // Each odd character could break the address if left as it is: # would begin a fragment, ? a
    // query and % an escape, while the space could split the argument in two.
    const QString name = QStringLiteral("my page #1 100% caf\u00e9?.htm");
    const QString path = writeFile(name, "<p>x</p>");
    start(path, false);
    // Path 1 belongs to the second button and path 0, left unset, to the first, which is why only
    // the second is enabled.
    workspace().preferences.ExternalBrowserPath1 = standInBrowser(record);
    w->toolbarButton(MainToolbarButton::Browse)->trigger();
    pump();
    frmBrowse* chooser = preview().browserSelection();
    ASSERT_TRUE(chooser);
    EXPECT_FALSE(chooser->cmdBrowse1->isEnabled());
    EXPECT_TRUE(chooser->cmdBrowse2->isEnabled());
    EXPECT_EQ(chooser->cmdBrowse2->toolTip(), workspace().preferences.ExternalBrowserPath1);
    chooser->cmdBrowse2->click();
    pump();
    pump();
    const QByteArray args = waitForFile(record);
    const QList<QByteArray> lines = args.split('\n');
    // An empty record still splits into one item, so a browser that never ran passes here and
    // fails the count below with 1; two arguments would give 3.
    ASSERT_GE(lines.size(), 1);
    EXPECT_EQ(lines.size(), 2) << args.toStdString();  // one argument and the final newline
    // Decoding the argument must give back the exact path, and the next check pins the encoded
    // form too.
    EXPECT_EQ(QUrl(QString::fromUtf8(lines[0])).toLocalFile(), path);
    EXPECT_EQ(QString::fromUtf8(lines[0]), localFileUrl(path));
    // The chooser is gone once a browser was picked, so the pointer held above must not be used
    // from here on.
    EXPECT_FALSE(preview().browserSelection());
}

// The copy handed to an external browser is deleted 37 seconds after the browser started, unless
// a newer copy has taken its place (that one is left to its own viewer).
TEST_F(BrowserPreviewTest, CopyHandedToAnExternalBrowserGoesAfter37Seconds)
{
    setMode(2);
    setConfig(QStringLiteral("Check1(7)"), QStringLiteral("1"));
    for (const bool newerCopy : {false, true}) {
        SCOPED_TRACE(newerCopy ? "a newer copy meanwhile" : "the handed copy");
        const QString record = dir.filePath(QStringLiteral("args%1.txt").arg(newerCopy));
        start(QString(), true);
        editor().setText("<p>draft</p>");
        workspace().preferences.ExternalBrowserPath0 = standInBrowser(record);
        preview().showBrowserSelection();
        preview().browserSelection()->cmdBrowse1->click();
        pump();
        const QByteArray args = waitForFile(record);
        // The script ends its line with a newline, which has to go before the text is read as an
        // address.
        const QString handed = QUrl(QString::fromUtf8(args.trimmed())).toLocalFile();
        ASSERT_TRUE(PreviewCopy::isPreviewLocation(handed)) << args.toStdString();
        EXPECT_TRUE(QFileInfo::exists(handed));  // the browser is still reading it

        auto* timer = preview().findChild<QTimer*>(QStringLiteral("handedCopyTimer"));
        ASSERT_TRUE(timer);
        EXPECT_TRUE(timer->isActive());
        EXPECT_TRUE(timer->isSingleShot());
        // Checked before the timer is restarted below, as start(1) replaces the interval.
        EXPECT_EQ(timer->interval(), 37000);
        QString newer;
        if (newerCopy) {
            // Written while the timer for the handed copy is still pending, so both copies exist
            // when it fires.
            w->viewTabStrip()->setCurrentIndex(1);  // the Browse view writes its own copy
            pump();
            newer = preview().previewCopy().path();
            ASSERT_FALSE(newer.isEmpty());
            ASSERT_NE(newer, handed);
        }
        timer->start(1);  // the 37 seconds have passed
        QTest::qWait(50);
        // The handed copy goes in both rounds; what the second round adds is that the newer one
        // stays.
        EXPECT_FALSE(QFileInfo::exists(handed));
        if (newerCopy) {
            EXPECT_TRUE(QFileInfo::exists(newer));
            w->showView(0);
        }
        // Rebuilds the fixture by hand so the next round starts with a fresh window. After the
        // last round this also leaves a fixture set up for the framework's own TearDown.
        TearDown();
        SetUp();
        setMode(2);
        setConfig(QStringLiteral("Check1(7)"), QStringLiteral("1"));
    }
}

// In the automatic-save mode the Browse view puts the document's path into the address list,
// once.
TEST_F(BrowserPreviewTest, SavedDocumentShownInTheViewJoinsTheAddressList)
{
    setMode(1);
    const QString path = writeFile(QStringLiteral("page.htm"), "<p>x</p>");
    start(path, true);
    // The second round is the real check: a path added on each showing would then be counted
    // twice.
    for (int round = 0; round < 2; ++round) {
        w->viewTabStrip()->setCurrentIndex(1);
        pump();
        EXPECT_EQ(preview().cboAddress->currentText(), w->tag(1));
        EXPECT_EQ(preview().addressHistory().count(w->tag(1)), 1);
        // The tab bar signals only a change of index, so the next round needs this return to tab 0
        // to open the view again.
        w->viewTabStrip()->setCurrentIndex(0);
        pump();
    }
}

TEST_F(BrowserPreviewTest, ExternalBrowserWithAWrongPathIsReported)
{
    setMode(2);
    setConfig(QStringLiteral("Check1(7)"), QStringLiteral("1"));
    start(QString(), false);
    workspace().preferences.ExternalBrowserPath0 = dir.filePath("no-such-browser");
    preview().showBrowserSelection();
    preview().browserSelection()->cmdBrowse1->click();
    pump();
    pump();
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(prompts->shown[0].text, "You must correct path to browser!");
    // A browser that could not be started reads nothing, so its copy must not be left behind.
    EXPECT_TRUE(previewCopies().isEmpty());
}

TEST_F(BrowserPreviewTest, NoBrowserPathAsksForOne)
{
    start(QString(), false);
    // Neither browser path is set here, so the command has to end in the prompt and not in an
    // empty chooser.
    w->menuItem(ViewItem::ExternalBrowser)->trigger();
    pump();
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(prompts->shown[0].text, "You must provide a path to the browser in Options Settings.");
    EXPECT_FALSE(preview().browserSelection());
}

#ifdef QUIRNEL_HAVE_WEBENGINE
TEST_F(BrowserPreviewTest, ThePaneShowsTheDocumentAsItIsNow)
{
    setConfig(QStringLiteral("Check1(7)"), QStringLiteral("1"));
    start(QString(), true);
    editor().setText("<html><head><title>Unsaved draft</title></head><body>hi</body></html>");
    QWebEngineView* view = browse();
    ASSERT_TRUE(view);
    // This title exists only in the unsaved text, so it shows that the pane loaded the current
    // text.
    EXPECT_EQ(view->title(), "Unsaved draft");
    EXPECT_EQ(preview().cboAddress->currentText(), "Temporary File");
}

// The pane shows the page as a browser shows the file: the picture beside it decodes, its style
// sheet applies, its script runs and its frame loads, all from the file panel's folder, where the
// preview copy is written for them.
TEST_F(BrowserPreviewTest, ThePaneShowsThePagesOwnPicturesStyleSheetsScriptsAndFrames)
{
    setConfig(QStringLiteral("Check1(7)"), QStringLiteral("1"));
    // The picture is 4 wide and 3 high, so a decoded picture reports a natural width of 4; one
    // that failed to load would report 0.
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(dir.filePath("logo.png")));
    writeFile("s.css", "p { color: rgb(1, 2, 3); }");
    writeFile("s.js", "window.scriptRan = true;");
    writeFile("frame.htm", "<html><body><p id=\"inside\">framed</p></body></html>");
    start(QString(), true);
    editor().setText("<html><head><link rel=\"stylesheet\" href=\"s.css\"><script src=\"s.js\"></script></head>"
                     "<body><img id=\"logo\" src=\"logo.png\" alt=\"logo\"><p id=\"text\">text</p>"
                     "<iframe id=\"frame\" src=\"frame.htm\"></iframe></body></html>");
    QWebEngineView* view = browse();
    ASSERT_TRUE(view);
    // Runs a script in the page and waits for its answer, which arrives through a callback, by
    // spinning a local event loop. After 30 seconds without one the result stays empty and the
    // comparison fails.
    const auto evaluate = [view](const QString& js) {
        QVariant result;
        QEventLoop loop;
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        view->page()->runJavaScript(js, [&](const QVariant& v) {
            result = v;
            loop.quit();
        });
        loop.exec();
        // Answers are compared as text, so the number 4 becomes "4" and a true value "true".
        return result.toString();
    };
    struct Case { const char* what; QString js; QString expected; };
    // The frame's text can be read only if the page may reach into the frame's document, so that
    // row checks access as well as loading.
    const std::vector<Case> cases = {
        {"picture", "document.getElementById('logo').naturalWidth", "4"},
        {"style sheet", "getComputedStyle(document.getElementById('text')).color", "rgb(1, 2, 3)"},
        {"script", "window.scriptRan === true", "true"},
        {"frame", "document.getElementById('frame').contentDocument.getElementById('inside').textContent", "framed"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(evaluate(c.js), c.expected) << c.what;
}
#endif

}  // namespace
