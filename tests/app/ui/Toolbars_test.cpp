/*
 * Exercises the toolbars by triggering their actions on a running main window and then reading the
 * editor, the menus, the dialogs or the icons. Buttons are found by toolbar number and key through
 * the same spec tables the program uses, and several tests walk those tables to cover every
 * matching entry. Menu commands, tool windows and stored settings are replaced or filled in before
 * start() where a test depends on them. Text offsets count a line break as two characters, since
 * the editor's text uses "\r\n".
 */
#include "support/UiTestSupport.h"

#include "app/FilePanel.h"
#include "app/MenuCommands.h"
#include "app/FilePanelLists.h"
#include "app/Toolbars.h"
#include "app/frmSettings.h"
#include "app/frmUserDef.h"
#include "core/Document.h"
#include "core/ToolbarTables.h"
#include "core/ui/ToolWindows.h"
#include "core/Workspace.h"
#include "platform/ui/RichTextBox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace quirnel;
using namespace quirnel::test;

namespace {

// Every window a toolbar button opens, as the owning parts of the program register them.
QStringList toolbarWindows()
{
    // Several buttons can share a window, as "class" and "id" both open frmStyClass, so a name is
    // added once only.
    QStringList names;
    for (const ToolbarSpec& t : toolbarTables())
        for (const ToolbarButtonSpec& b : t.buttons)
            if ((b.action == ButtonAction::Window || b.action == ButtonAction::Browse) && !names.contains(b.window))
                names << b.window;
    return names;
}

class ToolbarsTest : public UiFixture {
protected:
    // Registrations are not tied to a window, and the handlers one test installs capture its local
    // variables by reference. They are cleared here so that no later test can call a handler whose
    // variables are gone.
    void TearDown() override
    {
        for (const QString& name : toolbarWindows())
            registerToolWindow(name, nullptr);
        UiFixture::TearDown();
    }
    Toolbars& bars() { return *w->toolbars(); }
    // Goes from key to spec to position, because the toolbar itself is indexed by position. An
    // unknown key gives null, which click() reports as a failure.
    QAction* button(int toolbar, const QString& key)
    {
        const ToolbarButtonSpec* b = findToolbarButton(toolbar, key);
        return b ? bars().button(toolbar, b->position) : nullptr;
    }
    // A failed ASSERT leaves this helper only, not the calling test, so the caller's next checks
    // still run after a missing or disabled button.
    void click(int toolbar, const QString& key)
    {
        QAction* a = button(toolbar, key);
        ASSERT_NE(a, nullptr) << key.toStdString();
        ASSERT_TRUE(a->isEnabled()) << key.toStdString();
        a->trigger();
    }
    // The text has to go in first, as the start and length refer to positions in the new text.
    void select(const QString& text, qint64 start, qint64 length)
    {
        editor().setText(text);
        editor().setSelStart(start);
        editor().setSelLength(length);
    }
    // Actions without a key are skipped here, while noPictures() looks at every action. The two
    // are not opposites: a half-filled toolbar fails both, and one without any keyed action passes
    // both. That is why the page test below asks both questions.
    bool hasPictures(int toolbar)
    {
        bool all = true;
        for (QAction* a : bars().toolbar(toolbar)->actions())
            if (!buttonKey(a).isEmpty())
                all = all && !a->icon().isNull();
        return all;
    }
    bool noPictures(int toolbar)
    {
        for (QAction* a : bars().toolbar(toolbar)->actions())
            if (!a->icon().isNull())
                return false;
        return true;
    }
};

}  // namespace

TEST_F(ToolbarsTest, ButtonsRunTheirMenuItems)
{
    // Stand-ins for the commands of these menus record which item ran.
    QList<MenuKey> ran;
    const QStringList spied = {"mnuTagsItem", "mnuToolsItem", "mnuViewItem", "mnuHelpItem"};
    for (MenuCommand& c : menuCommands())
        if (spied.contains(c.item.itemArray)) {
            c.run = [&ran, item = c.item](frmEditor&) { ran.append(item); };
            c.live = {};
        }
    start();
    int checked = 0;
    for (const ToolbarSpec& t : toolbarTables())
        for (const ToolbarButtonSpec& b : t.buttons) {
            if (b.action != ButtonAction::MenuItem || !spied.contains(b.menuItem.itemArray))
                continue;
            ran.clear();
            click(t.number, b.key);
            ASSERT_EQ(ran.size(), 1) << b.key.toStdString();
            EXPECT_EQ(ran[0], b.menuItem) << b.key.toStdString();
            ++checked;
        }
    // The loop skips whatever does not match, so without this total it would also pass if the
    // tables lost their entries.
    EXPECT_EQ(checked, 32);

    // The main toolbar notes the caret before it acts.
    select("abcdef", 4, 0);
    click(1, "About");
    EXPECT_EQ(workspace().documents.view.LastCaret, 4);
}

TEST_F(ToolbarsTest, FileAndEditButtonsActOnTheDocument)
{
    start();
    // The selection covers the space as well as "cut", which is why "keep" is left without a
    // trailing blank.
    select("keep cut", 4, 4);
    click(1, "Cut");
    EXPECT_EQ(editor().Text(), "keep");
    click(1, "Undo");
    EXPECT_EQ(editor().Text(), "keep cut");
    select("line", 2, 0);
    click(1, "Indent");
    EXPECT_EQ(editor().Text(), "\tline");
    click(1, "New");
    EXPECT_EQ(w->documentIndexes().size(), 2);
    EXPECT_EQ(editor().Text(), "");
}

TEST_F(ToolbarsTest, WindowButtonsWaitForTheirWindow)
{
    QList<QPair<QString, bool>> opened;
    QString kindWhenOpened;
    for (const QString& name : toolbarWindows())
        registerToolWindow(name, nullptr);
    start();
    // Nothing is registered: the buttons are off.
    for (auto [toolbar, key] : {std::pair{3, "Body"}, {8, "editor"}, {8, "class"}, {10, "Meta"}, {1, "Browse"}})
        EXPECT_FALSE(button(toolbar, key)->isEnabled()) << key;
    // The registrations made below are meant for a new window, so the old one goes first and w is
    // cleared until start() supplies the next.
    delete w;
    w = nullptr;

    // The handler copies name, because the loop variable ends with each round, but refers to the
    // two result variables, which the test resets before each click.
    for (const QString& name : toolbarWindows())
        registerToolWindow(name, [&, name](ToolHost&, const ToolOpenRequest& request) {
            opened.append({name, request.modal});
            kindWhenOpened = request.styleRuleKind;
        });
    start();
    struct Case { int toolbar; const char* key; const char* window; bool modal; const char* kind; };
    const std::vector<Case> cases = {
        {3, "Body", "frmBody", true, ""},          {3, "HRedit", "frmHR", true, ""},
        {4, "Quick Table", "frmQTable", true, ""}, {8, "editor", "frmStyles", false, ""},
        {8, "link", "frmStyLink", true, ""},       {8, "class", "frmStyClass", true, "class"},
        {8, "id", "frmStyClass", true, "id"},      {9, "ScriptEditor", "frmScript", false, ""},
        {10, "Meta", "frmMeta", true, ""},
    };
    // Exactly one opening is expected per click, together with its modal flag. An empty kind in
    // the table means the style rule kind is not compared; only "class" and "id" state one, since
    // they open the same window and differ in nothing else here.
    for (const Case& c : cases) {
        opened.clear();
        kindWhenOpened.clear();
        click(c.toolbar, c.key);
        ASSERT_EQ(opened.size(), 1) << c.key;
        EXPECT_EQ(opened[0].first, c.window) << c.key;
        EXPECT_EQ(opened[0].second, c.modal) << c.key;
        if (*c.kind)
            EXPECT_EQ(kindWhenOpened, c.kind) << c.key;
    }

    // "Browse" asks for a browser path first; any one of the three will do.
    opened.clear();
    click(1, "Browse");
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(prompts->shown[0].text, "You must provide a path to the browser in Options Settings.");
    EXPECT_EQ(prompts->shown[0].style, vbInformation | vbOKOnly);
    // Only the second path is filled, which shows that the check does not depend on the first. The
    // prompt count staying at 1 afterwards proves that no further message appeared.
    workspace().preferences.ExternalBrowserPath2 = "/usr/bin/browser";
    click(1, "Browse");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], qMakePair(QString("frmBrowse"), false));
    EXPECT_EQ(prompts->shown.size(), 1);
}

TEST_F(ToolbarsTest, SnippetButtonsInsertAtTheCaret)
{
    start();
    struct Case {
        const char* name; int toolbar; const char* key; QString text; qint64 start, length; bool lowerElements;
        QString result; qint64 caret;
    };
    // The caret column is an offset into the whole result. For the header on an empty line it is 3
    // for "x\r\n", 1 for the tab and 4 for "<TH>", giving 8; in the middle of a line there is no
    // tab, so 1 + 4 = 5. For the frame, the tab, "<FRAME " and the text up to the first quote make
    // 14, which is between the quotes of name. In the default block, 79 counts the fixed
    // characters before the empty line, and sizeof includes the terminating null, hence the minus
    // 1.
    const std::vector<Case> cases = {
        {"strong, nothing selected", 2, "Strong", "", 0, 0, false, "<STRONG></STRONG>", 8},
        {"strong wraps, lower case", 2, "Strong", "ab", 0, 2, true, "<strong>ab</strong>", 10},
        {"header at the start of an empty line", 4, "Header2", "x\r\n", 3, 0, false, "x\r\n\t<TH></TH>", 8},
        {"header in the middle of a line", 4, "Header2", "abc", 1, 0, false, "a<TH></TH>bc", 5},
        {"definition with a selection", 6, "Def", "ab", 0, 2, false, "<DD>ab</DD>", 6},
        {"frame goes to the line start, selection stays", 5, "Frame", "ab cd", 3, 2, false,
         "\t<FRAME name=\"\" src=\"\" scrolling=\"\">ab cd", 14},
        {"list item on the caret's line", 6, "Item", "a\r\nbc", 5, 0, false, "a\r\n\t<LI>bc", 8},
        {"select: the caret on the empty line", 7, "Select", "", 0, 0, false,
         "<SELECT name=\"\">\r\n\r\n</SELECT>", 18},
        {"comment wraps", 8, "comment", "x", 0, 1, false, "/*x*/", 5},
        {"multiple replaces", 7, "Multiple", "gone", 0, 4, false, "multiple", 8},
        {"object ignores the element case", 10, "Object", "o", 0, 1, true, "<OBJECT>o</OBJECT>", 9},
        // The notes are CSS comments: inside STYLE an HTML comment's text would join the first rule.
        {"default style block replaces the selection, the caret on its empty line", 8, "default", "gone", 0, 4,
         false,
         "<STYLE type=\"text/css\">\r\n/* Style Sheet created with Quirnel */\r\n/* " QUIRNEL_WEB_ADDRESS
         " */\r\n<!--\r\n\r\n-->\r\n</STYLE>",
         79 + qint64(sizeof(QUIRNEL_WEB_ADDRESS)) - 1},
    };
    for (const Case& c : cases) {
        // The preference is stored as upper case, so the table's flag is inverted. It is set anew
        // for every case, or a lower-case row would carry over into the next one.
        workspace().preferences.tagCase.ElementsUpperCase = !c.lowerElements;
        select(c.text, c.start, c.length);
        // Filling the editor is part of the setup, so the changed flag is cleared after it; the
        // later check then speaks for the button alone.
        w->setChanged(workspace().documents.ActiveDocIndex, false);
        click(c.toolbar, c.key);
        EXPECT_EQ(editor().Text(), c.result) << c.name;
        EXPECT_EQ(editor().SelStart(), c.caret) << c.name;
        EXPECT_TRUE(doc().changed) << c.name;
        EXPECT_TRUE(w->toolbarButton(MainToolbarButton::Undo)->isEnabled()) << c.name;
    }
}

TEST_F(ToolbarsTest, ImportantIsWrittenWithoutAnUndoStep)
{
    start();
    select("a b", 1, 1);
    // The highest used undo level is taken before the click and must be the same after it,
    // although the document counts as changed. The blank at 1 gives way to the 11 characters of "
    // !important", so the caret ends at 1 + 11 = 12.
    const int levels = doc().history.highestNonEmpty();
    click(8, "imp_attr");
    EXPECT_EQ(editor().Text(), "a !importantb");
    EXPECT_EQ(editor().SelStart(), 12);
    EXPECT_EQ(doc().history.highestNonEmpty(), levels);
    EXPECT_TRUE(doc().changed);
}

TEST_F(ToolbarsTest, UserButtonsInsertTheirStoredText)
{
    // The setting holds a bare "\n", and the insertion turns it into "\r\n". The caret therefore
    // lands at 1 + 3 + 2 + 3 = 9, behind "two".
    setConfig("UDBaction3", "one\ntwo");
    start();
    select("azzb", 1, 2);
    click(11, "USER3");
    EXPECT_EQ(editor().Text(), "aone\r\ntwob");
    EXPECT_EQ(editor().SelStart(), 9);
    // Nothing stored: nothing happens.
    w->setChanged(workspace().documents.ActiveDocIndex, false);
    click(11, "USER4");
    EXPECT_EQ(editor().Text(), "aone\r\ntwob");
    EXPECT_FALSE(doc().changed);
}

TEST_F(ToolbarsTest, ColorEditorInsertsTheValueAndRecolours)
{
    start();
    // Offset 12 lies between the quotes: 5 for the first line with its break and 7 for color=".
    // The seven characters of "#FFFFFF" then move the caret to 19.
    select("<P>\r\ncolor=\"\"", 12, 0);
    // One answer is queued for two clicks. The first click uses it up, and the second finds none
    // and must leave the text as it is.
    dialogs->answers.append(PickerAnswer{true, {}, 16777215});
    click(3, "Color Editor");
    ASSERT_EQ(dialogs->requests.size(), 1);
    EXPECT_EQ(dialogs->requests[0].color, 255);
    EXPECT_EQ(editor().Text(), "<P>\r\ncolor=\"#FFFFFF\"");
    EXPECT_EQ(editor().SelStart(), 19);
    EXPECT_NE(editor().slotAt(1), editor().slotAt(12));  // the element is coloured
    EXPECT_TRUE(doc().changed);
    click(3, "Color Editor");  // cancelled
    EXPECT_EQ(editor().Text(), "<P>\r\ncolor=\"#FFFFFF\"");
}

TEST_F(ToolbarsTest, OnlyThePageInFrontHoldsPictures)
{
    start();
    EXPECT_TRUE(hasPictures(1));
    EXPECT_TRUE(hasPictures(3));
    EXPECT_TRUE(noPictures(2));
    EXPECT_EQ(bars().imageListKeys(1).size(), 18);
    EXPECT_EQ(bars().imageListKeys(2).size(), 18);

    const int pictures[] = {18, 15, 7, 6, 8, 8, 10, 9, 7, 14};
    // Page 0 is in front at the start, so counting down from 9 makes the first step a real page
    // change and ends on page 0, which the click further down relies on. At every stop the shared
    // list 2 must hold the front page's keys and no others, and the toolbars of the other nine
    // pages must have lost their icons.
    for (int page = 9; page >= 0; --page) {
        bars().TabStrip1->setCurrentIndex(page);
        EXPECT_EQ(bars().btnTabContainer->currentIndex(), page);
        EXPECT_EQ(bars().imageListKeys(2).size(), pictures[page]) << page;
        for (int other = 0; other < 10; ++other)
            EXPECT_EQ(hasPictures(pageToolbar(other)) && !noPictures(pageToolbar(other)), other == page)
                << page << " " << other;
    }
    EXPECT_TRUE(hasPictures(1));  // the main toolbar keeps its own

    // A click on the page already in front loads its pictures again.
    QAction* bold = button(3, "Bold");
    // The icon is blanked by hand so that its return proves a reload. A real mouse click is
    // needed, since setting the tab bar to the index it already has emits no change signal.
    bold->setIcon(QIcon());
    QTest::mouseClick(bars().TabStrip1, Qt::LeftButton, {}, bars().TabStrip1->tabRect(0).center());
    EXPECT_FALSE(bold->icon().isNull());

    // "style_attr" shows the picture of "Strong".
    bars().TabStrip1->setCurrentIndex(6);
    // Equal cache keys mean that both icons share the same data, which is stricter than both
    // merely having a picture.
    EXPECT_EQ(button(8, "style_attr")->icon().cacheKey(), toolbarPicture("STRONG").cacheKey());

    // Anything else does nothing.
    LoadToolbarImages(*w, "10");
    LoadToolbarImages(*w, "General");
    EXPECT_EQ(bars().imageListKeys(2).size(), 10);
}

// Commands every desktop program has show the icon theme's standard pictures; the pictures only
// HTML editing has are drawn, at 16 pixels and at twice that for high-density screens.
TEST_F(ToolbarsTest, StandardCommandsShowTheThemesPictures)
{
    useStandardIconTheme();
    const std::pair<const char*, const char*> standard[] = {
        {"NEW", "document-new"}, {"OPEN", "document-open"}, {"SAVE", "document-save"},
        {"PRINT", "document-print"}, {"CUT", "edit-cut"}, {"COPY", "edit-copy"}, {"PASTE", "edit-paste"},
        {"UNDO", "edit-undo"}, {"BOLD", "format-text-bold"}, {"ITALICS", "format-text-italic"},
        {"UNDERLINE", "format-text-underline"}, {"CENTER", "format-justify-center"},
        {"UNORDERED", "format-list-unordered"}, {"ORDERED", "format-list-ordered"},
        {"TABLEEDITOR", "insert-table"}, {"IMAGE", "insert-image"}, {"LINK", "insert-link"},
        {"COLOR", "format-text-color"}, {"BACK", "go-previous"},
    };
    // QIcon::name() is filled for icons taken from a theme and empty for icons built from pixmaps,
    // so it tells the two sources apart. The null check is separate, as it shows that the theme
    // really supplied a picture under that name.
    for (const auto& [resource, name] : standard) {
        const QIcon icon = toolbarPicture(QString::fromLatin1(resource));
        EXPECT_EQ(icon.name(), QString::fromLatin1(name)) << resource;
        EXPECT_FALSE(icon.isNull()) << resource;
    }
    for (const char* resource : {"TAG", "H1", "TABLEDATA", "STYEDITOR", "USER3"}) {
        const QIcon icon = toolbarPicture(QString::fromLatin1(resource));
        EXPECT_TRUE(icon.name().isEmpty()) << resource;
        EXPECT_TRUE(icon.availableSizes().contains(QSize(16, 16))) << resource;
        EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32))) << resource;
    }
}

TEST_F(ToolbarsTest, BrowserToolbarGetsItsPictures)
{
    start();
    // The bar is built by hand as a child of the window, with the object name that is also passed
    // to LoadToolbarImages. Its tag starts as "empty" and must read "full" once the pictures are
    // in, and its keys appear in list 3, apart from the lists of the main toolbar and the pages.
    auto* bar = new QToolBar(w);
    bar->setObjectName("toolBrowse");
    bar->setProperty("tag", "empty");
    for (const QString& key : browseToolbarKeys())
        setButtonKey(bar->addAction(key), key);
    LoadToolbarImages(*w, "toolBrowse");
    EXPECT_EQ(bars().imageListKeys(3), browseToolbarKeys());
    for (QAction* a : bar->actions())
        EXPECT_FALSE(a->icon().isNull());
    EXPECT_EQ(bar->property("tag").toString(), "full");
}

TEST_F(ToolbarsTest, UserTooltipsFollowTheSettingsOnEveryPageChange)
{
    setConfig("UDBtip2", "Second");
    setConfig("UDBtip5", "");
    start();
    EXPECT_EQ(button(11, "USER2")->toolTip(), "Undefined");  // until the next page change
    bars().TabStrip1->setCurrentIndex(3);
    // User buttons sit at the odd positions: button 1 at 1, button 2 at 3, button 14 at 27. A
    // tooltip stored as empty, like that of button 5, shows the same "Undefined" as one never
    // stored.
    for (int n = 1; n <= 14; ++n)
        EXPECT_EQ(bars().button(11, 2 * n - 1)->toolTip(), n == 2 ? "Second" : "Undefined") << n;
}

TEST_F(ToolbarsTest, BrowseViewSwitchesTheEditingControlsOffAndOn)
{
    start();
    FilePanel& fp = *w->filePanel();
    auto toolbar1 = [&](const QString& key) { return button(1, key)->isEnabled(); };
    auto menuOn = [&](const char* name) { return w->findChild<QMenu*>(name)->menuAction()->isEnabled(); };
    // FTP and Browse follow their windows.
    QStringList live1 = {"New", "Open", "Save", "Close", "Close All", "Print", "Spell", "Indent", "Unindent",
                         "TagAction"};
    // The first list names the keys expected on after editing is enabled again with nothing
    // selected, the second those that must stay off in that state.
    QStringList off1 = {"Cut", "Copy", "Paste", "Undo"};
    (toolWindowRegistered(QStringLiteral("frmFtpMain")) ? live1 : off1) << "FTP";
    (toolWindowRegistered(QStringLiteral("frmBrowse")) ? live1 : off1) << "Browse";

    // Undo is forced on although there is no undo step. It must go off with the rest, and it must
    // stay off after enabling, because that works the states out afresh and does not restore the
    // earlier ones.
    w->setUndoEnabled(true);
    DisableEditorUi(*w);
    // The main toolbar is switched off only up to TagAction; "DocList" and "About" stay usable, as
    // do Exit and the file list item in the menus.
    for (int i = 1; i <= MainToolbarButton::TagAction; ++i)
        EXPECT_FALSE(w->toolbarButton(i)->isEnabled()) << i;
    EXPECT_TRUE(toolbar1("DocList"));
    EXPECT_TRUE(toolbar1("About"));
    for (int n = 2; n <= 11; ++n)
        for (QAction* a : bars().toolbar(n)->actions())
            EXPECT_FALSE(a->isEnabled()) << n;
    EXPECT_FALSE(bars().cboStySelect->isEnabled());
    EXPECT_FALSE(fp.filList->isEnabled());
    EXPECT_FALSE(fp.cboPat->isEnabled());
    using namespace FileItem;
    for (Item i : {New, Open, Save, SaveAs, SaveAll, Close, CloseAll, Print})
        EXPECT_FALSE(w->menuItem(i)->isEnabled()) << i;
    EXPECT_TRUE(w->menuItem(FileItem::Exit)->isEnabled());
    EXPECT_FALSE(w->menuItem(ViewItem::NextDocument)->isEnabled());
    EXPECT_TRUE(w->menuItem(ViewItem::FileList)->isEnabled());
    for (const char* m : {"mnuEdit", "mnuTools", "mnuTags", "mnuOptions", "mnuHelp"})
        EXPECT_FALSE(menuOn(m)) << m;

    // Back again through the settings dialog's hook, nothing selected and no undo step.
    settingsServices().EnableEditorUi(*w);
    for (const QString& key : live1)
        EXPECT_TRUE(toolbar1(key)) << key.toStdString();
    for (const QString& key : off1)
        EXPECT_FALSE(toolbar1(key)) << key.toStdString();
    EXPECT_TRUE(button(2, "Strong")->isEnabled());
    EXPECT_EQ(button(3, "Body")->isEnabled(), toolWindowRegistered(QStringLiteral("frmBody")));
    EXPECT_TRUE(button(11, "USER1")->isEnabled());
    EXPECT_TRUE(bars().cboStySelect->isEnabled());
    EXPECT_TRUE(fp.filList->isEnabled());
    EXPECT_TRUE(w->menuItem(FileItem::New)->isEnabled());
    EXPECT_TRUE(w->menuItem(ViewItem::NextDocument)->isEnabled());
    EXPECT_TRUE(w->menuItem(ViewItem::SpecialCharacters)->isEnabled());
    for (const char* m : {"mnuEdit", "mnuTools", "mnuTags", "mnuOptions", "mnuHelp"})
        EXPECT_TRUE(menuOn(m)) << m;

    // With a selection and an undo step, Cut, Copy and Undo come back too.
    select("", 0, 0);
    // Strong supplies both things the next checks need: text to select and an undo step. The
    // selection is made before the round trip, since enabling reads the state at that moment.
    // Paste stays off even so.
    click(2, "Strong");
    editor().setSelStart(0);
    editor().setSelLength(3);
    DisableEditorUi(*w);
    EnableEditorUi(*w);
    for (const char* key : {"Cut", "Copy", "Undo"})
        EXPECT_TRUE(toolbar1(key)) << key;
    EXPECT_TRUE(w->menuItem(EditItem::Cut)->isEnabled());
    EXPECT_FALSE(toolbar1("Paste"));
}

TEST_F(ToolbarsTest, SelectorBoxIsFilledAndInserts)
{
    start();
    QComboBox* box = bars().cboStySelect;
    ASSERT_EQ(box->count(), 91);
    EXPECT_EQ(box->itemText(0), "A");
    w->menuItem(OptionsTagItem::ElementsLowerCase)->trigger();  // element names in lower case
    ASSERT_EQ(box->count(), 91);
    EXPECT_EQ(box->itemText(0), "a");
    // QComboBox emits activated only for a choice made by the user, so setting the index alone
    // would insert nothing. The signal is sent by hand afterwards, when the box already shows the
    // entry.
    box->setCurrentIndex(0);  // as choosing the entry does
    emit box->activated(0);
    EXPECT_TRUE(editor().Text().startsWith("a {")) << editor().Text().toStdString();
    EXPECT_EQ(box->currentText(), "");
}

TEST_F(ToolbarsTest, UserDefinedButtonsDialogStoresEachButton)
{
    start();
    frmUserDef dlg(*w);
    EXPECT_EQ(dlg.TabStrip->count(), 14);
    EXPECT_EQ(dlg.TabStrip->tabText(0), "UDB  1");
    EXPECT_EQ(dlg.TabStrip->tabText(13), "UDB 14");
    EXPECT_EQ(dlg.txtTip->text(), "Undefined");

    // Button 5 on a fresh installation: only its own tooltip changes.
    dlg.TabStrip->setCurrentIndex(4);
    EXPECT_EQ(dlg.fraUDB->title(), "User Defined Button  5");
    dlg.txtUDB->setPlainText("line 1\nline 2");
    dlg.txtTip->setText("Five");
    dlg.cmdOK->click();
    EXPECT_EQ(config("UDBaction5"), "line 1\nline 2");
    EXPECT_EQ(config("UDBtip5"), "Five");
    for (int n = 1; n <= 14; ++n)
        EXPECT_EQ(bars().button(11, 2 * n - 1)->toolTip(), n == 5 ? "Five" : "Undefined") << n;

    // Unsaved edits are dropped when another tab is shown.
    dlg.TabStrip->setCurrentIndex(1);
    dlg.txtUDB->setPlainText("draft");
    dlg.TabStrip->setCurrentIndex(2);
    dlg.TabStrip->setCurrentIndex(1);
    EXPECT_EQ(dlg.txtUDB->toPlainText(), "");
    EXPECT_EQ(config("UDBaction2"), "");

    // An empty tooltip shows as "Undefined"; the stored text keeps its lines.
    dlg.TabStrip->setCurrentIndex(4);
    EXPECT_EQ(dlg.txtUDB->toPlainText(), "line 1\nline 2");
    dlg.txtTip->clear();
    dlg.cmdOK->click();
    EXPECT_EQ(bars().button(11, 9)->toolTip(), "Undefined");
    // The round trip through tab 0 forces a reload, which shows that the "Undefined" text comes
    // from the stored state and not from what was last in the field.
    dlg.TabStrip->setCurrentIndex(0);
    dlg.TabStrip->setCurrentIndex(4);
    EXPECT_EQ(dlg.txtTip->text(), "Undefined");
}

TEST_F(ToolbarsTest, OptionsMenuOpensTheDialogModally)
{
    start();
    QAction* item = w->menuItem(OptionsItem::UserToolbar);
    ASSERT_TRUE(item->isEnabled());
    EXPECT_TRUE(w->menuItem(OptionsItem::Settings)->isEnabled());  // the menu's other items stay
    QString seen;
    // The timer is set before the trigger because a modal dialog keeps trigger() from returning;
    // the callback runs inside the dialog's own event loop and cancels it so that the test can go
    // on. If no modal frmUserDef is open at that point, seen stays empty and the comparison fails.
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<frmUserDef*>(QApplication::activeModalWidget())) {
            seen = d->windowTitle();
            d->cmdCancel->click();
        }
    });
    item->trigger();
    EXPECT_EQ(seen, "User Defined Toolbar");
}
