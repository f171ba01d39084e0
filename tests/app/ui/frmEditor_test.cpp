#include "support/UiTestSupport.h"

#include "app/DocumentCommands.h"
#include "app/FilePanel.h"
#include "app/FilePanelLists.h"
#include "core/ToolbarTables.h"
#include "core/Workspace.h"
#include "platform/ui/RichTextBox.h"

#include "app/Startup.h"
#include "app/TabPicture.h"
#include "app/frmSplash.h"
#include "app/Toolbars.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QTabBar>
#include "platform/ui/Screen.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QScrollBar>
#include <cmath>
#include <functional>

using namespace quirnel;
using namespace quirnel::test;

namespace {
class MainWindowTest : public UiFixture {};

int active() { return workspace().documents.ActiveDocIndex; }
}  // namespace

TEST_F(MainWindowTest, FirstStartWithAnEmptyStore)
{
    frmEditor& m = start();
    EXPECT_EQ(m.windowTitle(), "Quirnel 2.10nb");
    EXPECT_EQ(config("frmEditorWinState"), "2");
    EXPECT_EQ(m.documentIndexes(), QList<int>{1});
    EXPECT_EQ(m.tag(1), "Untitled");
    EXPECT_EQ(m.tabCaption(1)->text(), "Untitled");
    EXPECT_EQ(m.panelText(2), "Untitled");
    EXPECT_EQ(m.panelText(3), "Line 1");
    EXPECT_FALSE(m.menuItem(EditItem::Undo)->isEnabled());  // Undo
    EXPECT_TRUE(m.menuItem(EditItem::Paste)->isEnabled());   // Paste
    EXPECT_EQ(workspace().preferences.colorMode, ColorMode::Full);
    EXPECT_EQ(workspace().preferences.EditorFontName, "MS Sans Serif");
    EXPECT_TRUE(m.menuItem(OptionsItem::WordWrap)->isChecked());
    EXPECT_TRUE(m.menuItem(OptionsColorItem::Full)->isChecked());
    EXPECT_EQ(m.txtEdit(1)->RightMargin(), 0);
    EXPECT_TRUE(m.menuItem(EditItem::Undo)->text().endsWith("\tCtrl+Z"));
}

TEST_F(MainWindowTest, StoredOptionsReachTheWindow)
{
    setConfig("wordwrap", "False");
    setConfig("ColorInfo", "1");
    setConfig("TagInfo2", "True");
    setConfig("color5", "255");
    frmEditor& m = start();
    EXPECT_EQ(m.txtEdit(1)->RightMargin(), RichTextBox::kNoWrapMargin);
    EXPECT_TRUE(m.menuItem(OptionsColorItem::Minimal)->isChecked());
    EXPECT_FALSE(m.menuItem(OptionsColorItem::None)->isChecked());
    EXPECT_FALSE(workspace().preferences.tagCase.AttributesLowerCase);
    EXPECT_EQ(m.txtEdit(1)->backColor(), 255);
}

TEST_F(MainWindowTest, MissingPanelFolderFallsBackAndTheCommandLineStillOpens)
{
    setConfig("txtDrive", "/");
    setConfig("txtDir", dir.filePath("gone"));
    const QString file = writeFile("page.html", "<b>x</b>");
    frmEditor& m = start("\"" + file + "\"");
    // The load falls back to the program's folder; the opened file then points the panel at its own.
    EXPECT_EQ(QFileInfo(workspace().preferences.PanelFolder).canonicalFilePath(), QFileInfo(dir.path()).canonicalFilePath());
    EXPECT_EQ(m.documentIndexes(), QList<int>{1});
    EXPECT_EQ(m.tabCaption(1)->text(), "page.html");
    EXPECT_EQ(m.txtEdit(1)->Text(), "<b>x</b>");
    EXPECT_EQ(m.panelText(2), m.tag(1));
    EXPECT_FALSE(m.document(1)->changed);
}

// Where no stored folder can be shown, the file panel shows the user's home folder, not the
// program's (seldom writable, yet the preview copy is written into the panel's folder).
TEST_F(MainWindowTest, FilePanelFallsBackToTheHomeFolder)
{
    struct Case { const char* name; QString drive; QString folder; };
    const std::vector<Case> cases = {
        {"stored folder gone", "/", dir.filePath("gone")},
        {"nothing stored", "", ""},
        {"a Qt resource path stored", "/", ":"},
        {"a relative path stored", "/", "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setConfig("txtDrive", c.drive);
        setConfig("txtDir", c.folder);
        frmEditor& m = start();
        EXPECT_EQ(workspace().preferences.PanelFolder, QDir::homePath());
        EXPECT_EQ(m.filePanel()->filList->path(), QDir::homePath());
        TearDown();
        SetUp();
    }
}

TEST_F(MainWindowTest, CommandLineFileThatCannotBeOpenedIsReported)
{
    frmEditor& m = start(dir.filePath("missing.html"));
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_TRUE(prompts->shown[0].text.startsWith("Can't open file: "));
    EXPECT_EQ(prompts->shown[0].title, "Quirnel Version 2");
    EXPECT_EQ(m.documentIndexes(), QList<int>{1});
    EXPECT_EQ(m.tag(1), "Untitled");
}

// The real start: the box about a missing command-line file is answered after the splash's
// time, so the splash has deleted itself meanwhile. The program goes on with its empty page.
TEST_F(MainWindowTest, StartUpBoxAnsweredAfterTheSplashsTime)
{
    setPrompter(std::make_unique<QtPrompter>());
    QString shown;
    QTimer::singleShot(frmSplash::kShowMilliseconds + 300, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    w = StartWithSplash(dir.filePath("missing.htm"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.startsWith("Can't open file: ")) << shown.toStdString();
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_NE(top->objectName(), "frmSplash");
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->documentIndexes(), QList<int>{1});
    EXPECT_EQ(w->tag(1), "Untitled");
}

// The real start with a relative name on the command line: it names a file in the folder the
// program was started from, joined as text, so ":a.htm" is that file and not a Qt resource. The
// file opens, the file panel shows its folder, and that folder is stored for the next start.
TEST_F(MainWindowTest, ACommandLineNameIsAFileInTheStartFolderEvenWithALeadingColon)
{
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    const QString page = writeFile(folder + "/:a.htm", "<p>colon</p>");
    const QString checkout = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder));
    preloadCommandLineFile(":a.htm");
    w = StartWithSplash(":a.htm");
    QDir::setCurrent(checkout);
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->shown.value(0).text.toStdString();
    ASSERT_EQ(w->documentIndexes(), QList<int>{1});
    EXPECT_EQ(w->tag(1), page);
    EXPECT_EQ(w->tabCaption(1)->text(), ":a.htm");
    EXPECT_EQ(w->txtEdit(1)->Text(), "<p>colon</p>");
    EXPECT_EQ(w->filePanel()->filList->path(), folder);
    EXPECT_TRUE(w->filePanel()->filList->names().contains(":a.htm"));
    EXPECT_EQ(workspace().preferences.PanelFolder, folder);
    w->setAttribute(Qt::WA_DeleteOnClose, false);  // the fixture deletes it
    w->close();
    EXPECT_EQ(config("txtDir"), folder);
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "frmSplash")
            top->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(MainWindowTest, NewDocumentReusesAnUntouchedUntitled)
{
    frmEditor& m = start();
    ASSERT_TRUE(m.NewDocument());
    EXPECT_EQ(m.documentIndexes(), QList<int>{1});  // reused
    m.txtEdit(1)->setText("text");
    ASSERT_TRUE(m.NewDocument());
    EXPECT_EQ(m.documentIndexes(), (QList<int>{1, 2}));
    EXPECT_EQ(m.tabCaption(2)->text(), "Untitled");
    // A changed empty one is not reused either.
    m.ActivateDocument(2);
    m.setChanged(2, true);
    ASSERT_TRUE(m.NewDocument());
    EXPECT_EQ(m.documentIndexes(), (QList<int>{1, 2, 3}));
}

TEST_F(MainWindowTest, ClosingTabsActivatesTheRightNeighbour)
{
    frmEditor& m = start();
    for (int i = 0; i < 3; ++i) {
        m.txtEdit(active())->setText("doc");
        m.NewDocument();
    }
    ASSERT_EQ(m.documentIndexes(), (QList<int>{1, 2, 3, 4}));
    struct Step { int close; int expectActive; QList<int> expectSlots; };
    const std::vector<Step> steps = {
        {3, 2, {1, 2, 4}},   // middle: the tab to its left
        {1, 2, {2, 4}},      // leftmost: the tab to its right
        {4, 2, {2}},         // rightmost: the tab to its left
        {2, 1, {1}},         // the last: a fresh Untitled at index 1
    };
    for (const Step& s : steps) {
        m.picTabBox_Click(s.close);
        m.RemoveDocumentSlot();
        EXPECT_EQ(active(), s.expectActive) << "closing " << s.close;
        EXPECT_EQ(m.documentIndexes(), s.expectSlots) << "closing " << s.close;
    }
    EXPECT_EQ(m.tag(1), "Untitled");
    EXPECT_EQ(m.txtEdit(1)->Text(), "");
    // The remaining tabs stand side by side without a gap.
    EXPECT_EQ(m.picTabBox(1)->x(), 0);
}

TEST_F(MainWindowTest, TheDocumentLimitAndItsMessage)
{
    frmEditor& m = start();
    while (m.tabPictureCount() < kMaxTabPictures) {
        m.txtEdit(active())->setText("x");
        ASSERT_TRUE(m.NewDocument());
    }
    EXPECT_EQ(m.documentIndexes().size(), 109);
    m.txtEdit(active())->setText("x");
    EXPECT_FALSE(m.NewDocument());
    ASSERT_FALSE(prompts->shown.isEmpty());
    EXPECT_EQ(prompts->shown.last().text,
              "You have opened the maximum allowed\r\nnumber of files. You must first close a file\r\nbefore proceeding!");
    EXPECT_EQ(m.documentIndexes().size(), 109);
}

TEST_F(MainWindowTest, NextAndPreviousStopAtTheEnds)
{
    frmEditor& m = start();
    m.txtEdit(1)->setText("a");
    m.NewDocument();
    m.ActivateNextDocument();
    EXPECT_EQ(active(), 2);
    m.ActivatePreviousDocument();
    EXPECT_EQ(active(), 1);
    m.ActivatePreviousDocument();
    EXPECT_EQ(active(), 1);
}

TEST_F(MainWindowTest, ChangedMarkAndHoverTexts)
{
    frmEditor& m = start();
    m.txtEdit(1)->setText("a");
    m.NewDocument();
    m.txtEdit(2)->setText("typed");
    EXPECT_TRUE(m.document(2)->changed);
    EXPECT_EQ(m.tabCaption(2)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    m.setChanged(2, false);
    EXPECT_EQ(m.tabCaption(2)->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

TEST_F(MainWindowTest, ShutdownAsksAboutChangedDocumentsAndCanBeCancelled)
{
    frmEditor& m = start();
    m.txtEdit(1)->setText("unsaved");
    ASSERT_TRUE(m.document(1)->changed);
    prompts->answers = {vbCancel};
    EXPECT_FALSE(m.close());
    EXPECT_EQ(workspace().handovers.ProceedFlag, 0);
    EXPECT_EQ(m.txtEdit(1)->Text(), "unsaved");
    EXPECT_EQ(prompts->shown.last().text, "The text in [Untitled] has changed.\r\nDo you want to save the changes?");
    EXPECT_FALSE(config("frmEditorWidth").isEmpty());  // the placement was stored all the same

    prompts->answers = {vbNo};
    EXPECT_TRUE(m.close());
}

TEST_F(MainWindowTest, ShutdownWithSeveralDocumentsUsesTheFiveButtonBox)
{
    frmEditor& m = start();
    m.txtEdit(1)->setText("one");
    m.NewDocument();
    m.txtEdit(2)->setText("two");
    prompts->answers = {vbNo, vbCancel};
    EXPECT_FALSE(m.close());
    EXPECT_EQ(m.documentIndexes(), QList<int>{2});  // the first was dropped, the second kept
    EXPECT_EQ(prompts->shown.last().title, "frmMsgBox");
    // One document left: the plain question.
    prompts->answers = {vbNo};
    EXPECT_TRUE(m.close());
    EXPECT_EQ(prompts->shown.last().style & 7, vbYesNoCancel);
}

TEST_F(MainWindowTest, WindowWithTheBrowserPane)
{
    // Chromium needs its sandbox off to run as root; the test says so for its own process.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    frmEditor& m = start(QString(), true);
    EXPECT_EQ(m.windowTitle(), "Quirnel 2.10");
    ASSERT_NE(m.viewTabStrip(), nullptr);
    EXPECT_EQ(m.viewTabStrip()->tabText(0), "Edit");
    EXPECT_EQ(m.viewTabStrip()->tabText(1), "Browse");
    EXPECT_NE(m.findChild<QWidget*>("WebBrowser"), nullptr);
}

TEST_F(MainWindowTest, SplitterStaysInItsRange)
{
    frmEditor& m = start();
    m.showNormal();
    m.resize(1000, 700);
    pump();
    const double W = Screen::toTwips(m.width());
    struct Case { double wanted, expected; };
    for (const Case& c : {Case{100, 2000}, Case{3000, 3000}, Case{W, W / 2}}) {
        double x = c.wanted;
        m.SizeControls(x);
        EXPECT_DOUBLE_EQ(x, c.expected) << c.wanted;
    }
    // The window cannot be made smaller than its minimum.
    m.resize(10, 10);
    pump();
    EXPECT_GE(m.width(), Screen::toPixels(7600) - 1);
    EXPECT_GE(m.height(), Screen::toPixels(5460) - 1);
}

// The ten toolbar page tabs share the window's width, also after it changed.
TEST_F(MainWindowTest, ToolbarPageTabsFollowTheWindowsWidth)
{
    frmEditor& m = start();
    m.showNormal();
    QTabBar* pages = m.toolbars()->TabStrip1;
    ASSERT_EQ(pages->count(), 10);
    auto wanted = [&] { return Screen::toPixels(std::round(Screen::toTwips(m.width()) / 10 - 23)); };
    // The tab's frame adds the same to every width.
    const int frame = pages->tabRect(0).width() - wanted();
    // Wider, narrower than at the start, and back.
    for (int width : {1400, 600, 1000}) {
        SCOPED_TRACE(width);
        m.resize(width, 700);
        pump();
        ASSERT_EQ(m.width(), width);
        for (int i = 0; i < pages->count(); ++i)
            EXPECT_EQ(pages->tabRect(i).width(), wanted() + frame) << i;
    }
}

TEST_F(MainWindowTest, PasteFollowsTheClipboardEachSecond)
{
    frmEditor& m = start();
    QApplication::clipboard()->clear();
    m.Timer1_Timer();
    EXPECT_FALSE(m.menuItem(EditItem::Paste)->isEnabled());
    EXPECT_FALSE(m.toolbarButton(MainToolbarButton::Paste)->isEnabled());
    QApplication::clipboard()->setText("x");
    m.Timer1_Timer();
    EXPECT_TRUE(m.menuItem(EditItem::Paste)->isEnabled());
    EXPECT_TRUE(m.panelText(4).endsWith("M "));
}

TEST_F(MainWindowTest, PlacementIsStoredForTheNextStart)
{
    setConfig("frmEditorWinState", "0");
    setConfig("frmEditorWidth", "12000");
    setConfig("frmEditorHeight", "9000");
    setConfig("frmEditorTop", "300");
    setConfig("frmEditorLeft", "450");
    frmEditor& m = start();
    EXPECT_FALSE(m.isMaximized());
    EXPECT_NEAR(m.width(), Screen::toPixels(12000), 2);
    ASSERT_TRUE(m.close());
    EXPECT_EQ(config("frmEditorWinState"), "0");
    EXPECT_NEAR(config("frmEditorWidth").toDouble(), 12000, 30);
    EXPECT_NEAR(config("frmEditorHeight").toDouble(), 9000, 30);
}

// Tabs that do not fit the strip are reached with its scroll bar: a new tab scrolls the strip to
// its right end, activating a tab out of view scrolls it into view, and the bar appears as soon as
// the document area becomes too narrow for the tabs (a smaller window, a wider file panel).
TEST_F(MainWindowTest, TabsOutOfViewAreReachedWithTheScrollBar)
{
    const auto inView = [](frmEditor& m, int index) {
        const QWidget* strip = m.findChild<QWidget*>("fraTab");
        const QRect r = m.picTabBox(index)->geometry().translated(strip->pos());
        return r.left() >= 0 && r.right() < strip->parentWidget()->width();
    };
    const auto openDocuments = [&](frmEditor& m, int count) {
        while (m.documentIndexes().size() < count) {
            m.txtEdit(active())->setText("x");
            ASSERT_TRUE(m.NewDocument());
            pump();
            EXPECT_TRUE(inView(m, active())) << active();
        }
    };
    {
        SCOPED_TRACE("a dozen documents at 800 x 550");
        frmEditor& m = start();
        m.showNormal();
        m.resize(800, 550);
        pump();
        openDocuments(m, 12);
        auto* bar = m.findChild<QScrollBar*>("HScroll1");
        EXPECT_TRUE(bar->isVisible());
        EXPECT_GT(bar->maximum(), 0);
        EXPECT_EQ(bar->value(), bar->maximum());
        EXPECT_FALSE(inView(m, 1));
        m.picTabBox_Click(1);
        EXPECT_TRUE(inView(m, 1));
        EXPECT_EQ(bar->value(), 0);
        bar->setValue(bar->maximum());
        EXPECT_TRUE(inView(m, 12));
        m.picTabBox_Click(6);
        EXPECT_TRUE(inView(m, 6));
        TearDown();
        SetUp();
    }
    const std::pair<const char*, std::function<void(frmEditor&)>> narrowings[] = {
        {"the window made smaller", [](frmEditor& m) { m.resize(800, 550); }},
        {"the file panel made wider",
         [](frmEditor& m) {
             double x = Screen::toTwips(m.width()) / 2;
             m.SizeControls(x);
         }},
    };
    for (const auto& [name, narrow] : narrowings) {
        SCOPED_TRACE(name);
        frmEditor& m = start();
        m.showNormal();
        m.resize(1600, 900);
        pump();
        openDocuments(m, 7);
        auto* bar = m.findChild<QScrollBar*>("HScroll1");
        ASSERT_FALSE(bar->isVisible());  // all tabs fit
        narrow(m);
        pump();
        EXPECT_TRUE(bar->isVisible());
        EXPECT_TRUE(inView(m, active()));
        bar->setValue(0);
        EXPECT_TRUE(inView(m, 1));
        TearDown();
        SetUp();
    }
}
