/*
 * Drives the script editor through its own widgets, by clicks, keys and direct changes of value,
 * and then reads what reached a fake host: new documents, messages and file picker requests. The
 * fixture opens one editor on its own host for each test; tests that run through several pages or
 * cases open a fresh host and editor each time, because a successful press of cmdAdd closes the
 * window. The usual order is to choose the tab, fill its boxes, press cmdAdd and settle, and only
 * then to look at the host and at whether the window is gone. Widgets on a tab that is not shown,
 * or that are disabled, do not behave as they would for a user, so the tab and mode come first.
 */
#include "support/FakeToolHost.h"

#include "core/ui/ToolWindows.h"
#include "platform/ui/MessageBox.h"
#include "scripts/ui/ScriptWindows.h"
#include "scripts/ui/frmScript.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <functional>
#include <gtest/gtest.h>

using namespace quirnel;
using namespace quirnel::test;

namespace {

class ScriptEditorTest : public ::testing::Test {
protected:
    FakeToolHost host;
    // Becomes null by itself when the window is deleted, which is how the tests tell a closed
    // editor from one that stayed open.
    QPointer<frmScript> w;

    void SetUp() override { w = frmScript::open(host, false); }
    // Deleting a null pointer does nothing, so this also suits tests in which the editor has
    // already closed itself. The window goes before the host it was opened with.
    void TearDown() override { delete w.data(); }

    // processEvents alone can leave objects marked with deleteLater alive, since no event loop is
    // returning. Sending the deferred deletions explicitly is what turns the QPointer of a closed
    // window null.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); QCoreApplication::processEvents(); }
    void add()
    {
        QTest::mouseClick(w->cmdAdd, Qt::LeftButton);
        settle();
    }
    // Replaces the whole content by key presses, so that length limits and the signals sent only
    // for user edits take part, which setText would pass by.
    void type(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // Answers the picker through the host made last: it holds the pickers' shared backend.
    static void pick(FakeToolHost& h, QToolBar* bar, const QString& file)
    {
        // An empty file name stands for a cancelled picker. The answer has to be queued before the
        // action is triggered, because the picker asks for it during the trigger.
        PickerAnswer a;
        a.accepted = !file.isEmpty();
        if (a.accepted)
            a.files = {file};
        h.dialogs->answers.append(a);
        bar->actions().first()->trigger();
    }
    // Leaves both boxes to the window afterwards; the tests read from them what adding an entry
    // does to their content.
    void addComboEntry(const QString& name, const QString& url)
    {
        type(w->txtComboName, name);
        type(w->txtComboURL, url);
        QTest::mouseClick(w->cmdComboAdd, Qt::LeftButton);
    }
};

}  // namespace

TEST_F(ScriptEditorTest, EachTabBuildsItsPageWithTheDesignedDefaults)
{
    EXPECT_EQ(w->windowTitle(), "Quirnel Script Editor");
    EXPECT_EQ(w->pageIndex(), 0);
    // The place in this list is the page number used by the other tests, for example 5 for the
    // text scroller and 11 for the status bar text.
    const QStringList captions = {"Auto Jump", "Browser Check", "Combo Script", "Date", "Audio Play", "Text Scroller",
                                  "New Window", "Time", "Revised Date", "Search Engine", "Auto Scroll", "Statusbar Text"};
    for (int i = 0; i < kScriptPageCount; ++i)
        EXPECT_EQ(w->TabStrip->tabText(i), captions[i]);

    for (int page = 0; page < kScriptPageCount; ++page) {
        FakeToolHost h;
        // The two remainders give all four combinations of the options within the first four
        // pages: on and off for page 0, off and on for 1, both on for 2, both off for 3.
        h.options = {page % 2 == 0, page % 3 != 0};
        QPointer<frmScript> s = frmScript::open(h, false);
        s->TabStrip->setCurrentIndex(page);
        EXPECT_TRUE(s->fraScript[page]->isVisible()) << page;
        // Every page builds with its defaults, the search page with no engine ticked and the
        // Auto Jump page with its "0" seconds included.
        const ScriptPage expected = scriptPage(page, ScriptFields{}, h.options);
        // The expected text is built from untouched ScriptFields. An exact match with what the
        // window hands over therefore shows that its initial widget values agree with the defaults
        // of the fields.
        ASSERT_TRUE(expected.ok()) << page;
        QTest::mouseClick(s->cmdAdd, Qt::LeftButton);
        settle();
        ASSERT_EQ(h.newDocuments.size(), 1) << page;
        EXPECT_EQ(h.newDocuments[0], expected.text) << page;
        EXPECT_TRUE(s.isNull()) << "closed after the hand-over, page " << page;
        EXPECT_TRUE(h.messages.isEmpty()) << page;
        // Null when the window closed as expected. It only has work to do when the check above
        // failed, and then removes the editor before its host goes out of scope.
        delete s.data();
    }
}

TEST_F(ScriptEditorTest, AtTheDocumentLimitNothingIsWrittenAndTheEditorStays)
{
    host.text = "<P>mine</P>";
    host.atLimit = true;
    type(w->txtHref, "next.html");
    add();
    EXPECT_TRUE(host.newDocuments.isEmpty());
    // Neither way out may be used at the limit: no new document, and no insertion into the text
    // that is already open.
    EXPECT_TRUE(host.inserts.isEmpty());
    EXPECT_EQ(host.text, "<P>mine</P>");
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages[0].text.startsWith("You have opened the maximum allowed"));
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->txtHref->text(), "next.html");
    // Once a document can be made, the same press succeeds.
    host.atLimit = false;
    add();
    ASSERT_EQ(host.newDocuments.size(), 1);
    EXPECT_TRUE(host.newDocuments[0].contains("document.location.href=\"http://next.html\""));
    EXPECT_TRUE(w.isNull());
}

TEST_F(ScriptEditorTest, DelaysGoInAsTypedAndOnlyConvertedPausesNeedANumber)
{
    struct Case {
        const char* name;
        int page;
        std::function<void(frmScript&)> fill;
        QString line;         // a line of the page built
        // Null means that the page must be built and contain the line; otherwise the press must be
        // refused with this text, and the line stays empty.
        const char* message;  // or the refusal
    };
    // The jump page writes the seconds as text followed by "000": nothing typed gives 000 and "+5"
    // gives +5000. Write and flash delays are also copied as they are, down to "1,000". The
    // scroller pause and the auto scroll seconds are the two that are refused when they are not a
    // number.
    const Case cases[] = {
        {"auto jump, empty seconds", 0, [](frmScript& s) { s.txtTime->setText(""); },
         "<BODY onload=\"setTimeout('QuirnelJump()',000)\"><!--1000 for each second.-->", nullptr},
        {"auto jump, seconds with a plus sign", 0, [](frmScript& s) { s.txtTime->setText("+5"); },
         "<BODY onload=\"setTimeout('QuirnelJump()',+5000)\"><!--1000 for each second.-->", nullptr},
        {"scroller write delay", 5, [](frmScript& s) { s.cboScrollerDelay->setCurrentText("050"); },
         "\tsetTimeout(\"QuirnelFormScroll()\",050);", nullptr},
        {"status write delay", 11, [](frmScript& s) { s.cboStatusDelay->setCurrentText(""); },
         "\tcounter = setTimeout(\"QNStatusType()\",)", nullptr},
        {"status flash delay", 11, [](frmScript& s) { s.optStatusFlash->click(); s.cboStatusPause->setCurrentText("1,000"); },
         "var speed = \"1,000\";", nullptr},
        {"scroller pause", 5, [](frmScript& s) { s.cboScrollerPause->setCurrentText(""); }, {},
         "Type the pause between lines in milliseconds."},
        {"auto scroll seconds", 10, [](frmScript& s) { s.txtAutoScroll->setText("x"); }, {},
         "Type the number of seconds to pause before Auto Scroll activates."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeToolHost h;
        QPointer<frmScript> s = frmScript::open(h, false);
        s->TabStrip->setCurrentIndex(c.page);
        c.fill(*s);
        QTest::mouseClick(s->cmdAdd, Qt::LeftButton);
        settle();
        if (c.message) {
            EXPECT_TRUE(h.newDocuments.isEmpty());
            ASSERT_EQ(h.messages.size(), 1);
            EXPECT_EQ(h.messages[0].text, c.message);
            EXPECT_EQ(h.messages[0].style, vbExclamation);
            // A refusal leaves the window open, so the user can correct the value and press again.
            EXPECT_FALSE(s.isNull());
        } else {
            EXPECT_TRUE(h.messages.isEmpty());
            ASSERT_EQ(h.newDocuments.size(), 1);
            // Splitting at the line ends and looking for a whole element is stricter than a search
            // in the text: anything extra before or after the delay on that line makes it fail.
            EXPECT_TRUE(h.newDocuments[0].split("\r\n").contains(c.line));
        }
        delete s.data();
    }
}

// Typed into the number lists, a value is written exactly as typed, whether or not an entry
// begins with it, and Enter adds nothing to the list.
TEST_F(ScriptEditorTest, TypedListValuesStayAsTyped)
{
    const struct {
        const char* name;
        int page;
        // A pointer to member lets the table name a list before any window exists. It is applied
        // to the window opened in each round.
        QComboBox* frmScript::*list;
        const char* typed;
        const char* line;  // of the page built
    } cases[] = {
        {"scroller write delay", 5, &frmScript::cboScrollerDelay, "5", "\tsetTimeout(\"QuirnelFormScroll()\",5);"},
        {"scroller pause", 5, &frmScript::cboScrollerPause, "100",
         "\t\tpos=0; setTimeout(\"QuirnelFormScroll()\",100); x++;"},
        {"status write delay", 11, &frmScript::cboStatusDelay, "5", "\tcounter = setTimeout(\"QNStatusType()\",5)"},
        {"status write delay that begins no entry", 11, &frmScript::cboStatusDelay, "777",
         "\tcounter = setTimeout(\"QNStatusType()\",777)"},
        {"status flash delay", 11, &frmScript::cboStatusPause, "7", "var speed = \"7\";"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeToolHost h;
        QPointer<frmScript> s = frmScript::open(h, false);
        // Focus takes effect only in the active window, and the edit box should have it while the
        // keys arrive.
        QApplication::setActiveWindow(s);
        s->TabStrip->setCurrentIndex(c.page);
        // This list is disabled until the flash mode is chosen, and a disabled box takes no keys.
        if (c.list == &frmScript::cboStatusPause)
            s->optStatusFlash->click();
        QComboBox* list = (*s).*c.list;
        const int entries = list->count();
        QLineEdit* box = list->lineEdit();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, c.typed);
        // By default an editable QComboBox completes the typed text from its entries and adds it
        // as a new entry on Enter. The unchanged text and count show that neither happens here.
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(list->currentText(), c.typed);
        EXPECT_EQ(list->count(), entries);
        QTest::mouseClick(s->cmdAdd, Qt::LeftButton);
        settle();
        ASSERT_EQ(h.newDocuments.size(), 1);
        EXPECT_TRUE(h.newDocuments[0].split("\r\n").contains(c.line));
        delete s.data();
    }
}

TEST_F(ScriptEditorTest, TypedFieldsReachThePage)
{
    w->TabStrip->setCurrentIndex(6);
    type(w->txtWindowUrl, "www.x.org/menu");
    type(w->txtWindowWidth, "320");
    w->Check1[0]->setChecked(true);
    // The number of a check box is not its place in the option string: with 0 and 5 ticked, the
    // first and fourth options, toolbar and menubar, are "yes", while the sixth, status, stays
    // "no". The height was not typed and keeps its 400.
    w->Check1[5]->setChecked(true);
    // Other pages' inputs have no influence.
    type(w->txtHref, "elsewhere");
    add();
    ASSERT_EQ(host.newDocuments.size(), 1);
    EXPECT_TRUE(host.newDocuments[0].contains(
        "window.open(\"http://www.x.org/menu\",\"QX7\",\"top=10,left=10,width=320,height=400,toolbar=yes,scrollbars=no,"
        "location=no,menubar=yes,resizable=no,status=no\");"));
    EXPECT_FALSE(host.newDocuments[0].contains("elsewhere"));
}

TEST_F(ScriptEditorTest, PickedNamesAreEncodedAndRelative)
{
    w->TabStrip->setCurrentIndex(0);
    pick(host, w->JumpToolBar, "/home/u/site/my page.html");
    ASSERT_EQ(host.dialogs->requests.size(), 1);
    EXPECT_EQ(host.dialogs->requests[0].kind, DialogBackend::Open);
    EXPECT_EQ(host.dialogs->requests[0].filter, "Web Files - (*.html & *.htm)|*.html;*.htm|All Files - (*.*)|*.*");
    // The folder is dropped and the blank becomes %20. The box shows the encoded name, which is
    // also what goes into the page.
    EXPECT_EQ(w->txtHref->text(), "my%20page.html");
    // Cancelling leaves the box as it was.
    pick(host, w->JumpToolBar, QString());
    EXPECT_EQ(w->txtHref->text(), "my%20page.html");
    add();
    ASSERT_EQ(host.newDocuments.size(), 1);
    EXPECT_TRUE(host.newDocuments[0].contains("\tdocument.location.href=\"my%20page.html\""));

    // Editing a picked name makes it typed text again: "http://" goes in front.
    FakeToolHost h;
    QPointer<frmScript> s = frmScript::open(h, false);
    s->TabStrip->setCurrentIndex(6);
    pick(h, s->Toolbar1, "/tmp/menu.html");
    s->txtWindowUrl->setCursorPosition(0);
    QTest::keyClicks(s->txtWindowUrl, "www.x.org/");
    QTest::mouseClick(s->cmdAdd, Qt::LeftButton);
    settle();
    ASSERT_EQ(h.newDocuments.size(), 1);
    EXPECT_TRUE(h.newDocuments[0].contains("window.open(\"http://www.x.org/menu.html\""));

    // The sound picker has its own filter; the name goes in encoded.
    FakeToolHost a;
    QPointer<frmScript> s2 = frmScript::open(a, false);
    s2->TabStrip->setCurrentIndex(4);
    pick(a, s2->AudioToolBar, "/m/it's.mid");
    EXPECT_EQ(a.dialogs->requests.value(0).filter, "Web Files - (*.mid & *.wav)|*.mid;*.wav|All Files - (*.*)|*.*");
    // The apostrophe is encoded as well as blanks are, so it's.mid becomes it%27s.mid.
    EXPECT_EQ(s2->txtAudio->text(), "it%27s.mid");
    delete s.data();
    // This editor was never asked to add anything and is still open, so it has to be deleted here,
    // before its host goes.
    delete s2.data();
}

TEST_F(ScriptEditorTest, BrowserCheckEnabling)
{
    const QList<QWidget*> outcomes = {w->optOKtext, w->optOKmess, w->optOKurl, w->optOKdo, w->txtOKtext, w->txtOKurl,
                                      w->optNotOKtext, w->optNotOKmess, w->optNotOKurl, w->optNotOKdo,
                                      w->txtNotOKtext, w->txtNotOKurl};
    // True only when all twelve widgets are in the given state. Passing false therefore asks that
    // every one is disabled, not just that some are.
    const auto outcomesEnabled = [&](bool on) {
        for (QWidget* c : outcomes)
            if (c->isEnabled() != on)
                return false;
        return true;
    };
    w->TabStrip->setCurrentIndex(1);
    EXPECT_TRUE(outcomesEnabled(false));
    // The two toolbars are left out of the list above because they start enabled while the rest of
    // both groups is off.
    EXPECT_TRUE(w->BrwOKtoolbar->isEnabled());
    EXPECT_TRUE(w->BrwNotOKtoolbar->isEnabled());
    EXPECT_TRUE(w->txtOKtext->isReadOnly());

    // click() acts like the user and sends the clicked signal, which setChecked would not do.
    w->chkIE->click();
    EXPECT_TRUE(w->cboIE->isEnabled());
    EXPECT_FALSE(w->cboNetscape->isEnabled());
    EXPECT_TRUE(outcomesEnabled(true));
    // Ticks the second browser before clearing the first, so at least one stays ticked throughout.
    // The outcome widgets must stay on until the last tick is removed.
    w->chkNetscape->click();
    w->chkIE->click();
    EXPECT_FALSE(w->cboIE->isEnabled());
    EXPECT_TRUE(outcomesEnabled(true)) << "Netscape is still ticked";
    w->chkNetscape->click();
    EXPECT_TRUE(outcomesEnabled(false));

    w->chkNetscape->click();
    struct Case { QRadioButton* option; bool text, url; };
    // The address choice enables the address box and its toolbar, the do-nothing choice neither
    // box, and both text choices the text box alone.
    for (const Case& c : {Case{w->optOKurl, false, true}, Case{w->optOKdo, false, false}, Case{w->optOKmess, true, false},
                          Case{w->optOKtext, true, false}}) {
        c.option->click();
        EXPECT_EQ(w->txtOKtext->isEnabled(), c.text) << c.option->objectName().toStdString();
        EXPECT_EQ(w->txtOKurl->isEnabled(), c.url) << c.option->objectName().toStdString();
        EXPECT_EQ(w->BrwOKtoolbar->isEnabled(), c.url) << c.option->objectName().toStdString();
    }
    // The Not-OK group follows the check boxes only.
    w->optNotOKdo->click();
    EXPECT_TRUE(w->txtNotOKtext->isEnabled());
    EXPECT_TRUE(w->BrwNotOKtoolbar->isEnabled());

    // The address box takes keys only while this option is chosen, so the option has to come
    // before the typing.
    w->optOKurl->click();
    type(w->txtOKurl, "welcome.html");
    w->cboNetscape->setCurrentText(">=  \"4.0\"");
    add();
    ASSERT_EQ(host.newDocuments.size(), 1);
    const QString page = host.newDocuments[0];
    // The text of the list is placed directly behind "version", with its two blanks and its quotes
    // unchanged.
    EXPECT_TRUE(page.contains("\r\nif (browser==\"Netscape\" & version>=  \"4.0\")entrance=\"ok\"\r\n"));
    EXPECT_FALSE(page.contains("browser==\"IE\" &&"));
    EXPECT_TRUE(page.contains("\r\n\tdocument.location.href=\"http://welcome.html\";\r\n"));
    EXPECT_TRUE(page.contains("if (entrance==!\"ok\")\r\n\t{\r\n\t}\r\n"));
}

TEST_F(ScriptEditorTest, ComboListKeepsNamesAndAddressesPaired)
{
    w->TabStrip->setCurrentIndex(2);
    EXPECT_FALSE(w->cmdComboAdd->isEnabled());
    EXPECT_FALSE(w->cmdComboRemove->isEnabled());
    addComboEntry("A", "a");
    addComboEntry("B", "b");
    addComboEntry("C", "c");
    // A new entry goes to the end and becomes the current one, while its name and address stay in
    // the boxes.
    EXPECT_EQ(w->lstCombo->currentRow(), 2);
    EXPECT_EQ(w->txtComboName->text(), "C");
    EXPECT_EQ(w->txtComboURL->text(), "c");
    QTest::keyClick(w->lstCombo, Qt::Key_Up);
    EXPECT_EQ(w->txtComboName->text(), "B") << "choosing by keyboard shows the name";
    // A click on the entry already chosen puts its name back into the box.
    type(w->txtComboName, "typed over");
    // The rectangle of an item is given in coordinates of the viewport, so the click has to go to
    // the viewport and not to the list widget.
    const QRect b = w->lstCombo->visualItemRect(w->lstCombo->item(1));
    QTest::mouseClick(w->lstCombo->viewport(), Qt::LeftButton, {}, b.center());
    EXPECT_EQ(w->lstCombo->currentRow(), 1);
    EXPECT_EQ(w->txtComboName->text(), "B");
    // Takes B out of A, B, C. The selection moves to the entry before it, row 0, and the name box
    // follows.
    QTest::mouseClick(w->cmdComboRemove, Qt::LeftButton);
    EXPECT_EQ(w->lstCombo->currentRow(), 0);
    EXPECT_EQ(w->txtComboName->text(), "A");
    // Although A is current, D is added at the end, which gives A, C, D.
    addComboEntry("D", "d");
    ScriptFields f = w->fields();
    ASSERT_EQ(f.combo.entries.size(), 3);
    const std::pair<QString, QString> want[] = {{"A", "a"}, {"C", "c"}, {"D", "d"}};
    for (int i = 0; i < 3; ++i) {
        // Names and addresses are compared row by row. If the removal of B had left its address
        // behind, C would now be paired with "b".
        EXPECT_EQ(f.combo.entries[i].name, want[i].first);
        EXPECT_EQ(f.combo.entries[i].url, want[i].second);
    }

    // Removing the first entry selects the new first one.
    w->lstCombo->setCurrentRow(0);
    QTest::mouseClick(w->cmdComboRemove, Qt::LeftButton);
    EXPECT_EQ(w->txtComboName->text(), "C");
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(w->cmdComboRemove, Qt::LeftButton);
    EXPECT_EQ(w->lstCombo->count(), 0);
    EXPECT_FALSE(w->cmdComboRemove->isEnabled());
    EXPECT_FALSE(w->cmdComboAdd->isEnabled());
    // Once the list is empty only the name box is cleared; the address of the last entry, "d",
    // stays. Add is off all the same, so an address without a name is not enough to enable it.
    EXPECT_TRUE(w->txtComboName->text().isEmpty());
    EXPECT_EQ(w->txtComboURL->text(), "d");

    // A long name is shown cut and trimmed but kept whole in the list and the page.
    const QString longName = "  " + QString(57, u'x') + " tail of seventy characters";
    addComboEntry(longName, "long.html");
    // The name starts with two blanks and 57 times x, then a blank. A cut after 59 or 60
    // characters, followed by trimming, leaves exactly the 57 x, while the list keeps all 86
    // characters.
    EXPECT_EQ(w->txtComboName->text(), QString(57, u'x'));
    EXPECT_EQ(w->fields().combo.entries.value(0).name, longName);

    QTest::mouseClick(w->cmdComboNew, Qt::LeftButton);
    EXPECT_TRUE(w->txtComboName->text().isEmpty());
    EXPECT_TRUE(w->txtComboURL->text().isEmpty());
}

TEST_F(ScriptEditorTest, ScrollerLengthLimitsTypingWithoutCuttingLines)
{
    w->TabStrip->setCurrentIndex(5);
    EXPECT_EQ(w->txtScroller[3]->maxLength(), 40);
    EXPECT_EQ(w->cboScrollerLength->count(), 191);
    EXPECT_EQ(w->cboScrollerDelay->count(), 100);
    EXPECT_EQ(w->cboScrollerPause->count(), 20);
    w->cboScrollerLength->setCurrentText("10");
    EXPECT_EQ(w->txtScroller[3]->maxLength(), 10);
    QTest::keyClicks(w->txtScroller[3], "123456789012345");
    // Fifteen digits were typed and the first ten are kept; the rest are refused, not exchanged
    // for earlier ones.
    EXPECT_EQ(w->txtScroller[3]->text(), "1234567890");
    // Line 0 already holds 32 characters: kept whole, nothing more can be typed.
    EXPECT_EQ(w->txtScroller[0]->text(), "This is the first line of text. ");
    w->txtScroller[0]->end(false);
    QTest::keyClicks(w->txtScroller[0], "more");
    EXPECT_EQ(w->txtScroller[0]->text(), "This is the first line of text. ");
    // Text that is no number while the user retypes leaves the limits alone.
    w->cboScrollerLength->setCurrentText("");
    w->cboScrollerLength->setCurrentText("abc");
    // Still the 10 set before: neither the empty text nor "abc" may reset the limit to 0 or to the
    // initial 40.
    EXPECT_EQ(w->txtScroller[3]->maxLength(), 10);
}

// A scroller line is a one-line box like any other: typing inside it stays where the caret is,
// Ctrl+Z takes the typing back, and a paste over a selection leaves the caret after the paste.
// The limit holds for what is typed, and a line that was longer when the limit came keeps its
// text, takes Backspace where the caret is, takes nothing more and gets its text back by Ctrl+Z.
TEST_F(ScriptEditorTest, TypingInsideAScrollerLineStaysAtTheCaretAndCtrlZTakesItBack)
{
    w->TabStrip->setCurrentIndex(5);
    QLineEdit* line = w->txtScroller[0];
    const QString first = "This is the first line of text. ";
    ASSERT_EQ(line->text(), first);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // The click is there to give the line the focus. Where it puts the caret depends on the font,
    // so Home and four steps to the right then set it to a known place.
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(5, line->height() / 2));
    ASSERT_TRUE(line->hasFocus());
    QTest::keyClick(line, Qt::Key_Home);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(line, Qt::Key_Right);
    QTest::keyClicks(line, "ZZ");
    EXPECT_EQ(line->text(), "ThisZZ is the first line of text. ");
    EXPECT_EQ(line->cursorPosition(), 6);
    // Both letters go in one undo step, and the caret returns from 6 to 4, where the typing began.
    QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(line->text(), first);
    EXPECT_EQ(line->cursorPosition(), 4);

    // A paste over "is": the caret after the pasted word.
    QTest::keyClick(line, Qt::Key_Right);
    QTest::keyClick(line, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(line, Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(line->selectedText(), "is");
    QApplication::clipboard()->setText("was");
    QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(line->text(), "This was the first line of text. ");
    // The selection began at 5 and the pasted word has three letters, so the caret belongs at 8,
    // not at the end of the line.
    EXPECT_EQ(line->cursorPosition(), 8);
    QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(line->text(), first);

    // Within the limit: typed in the middle, and a paste cut to the room left, as in any box
    // with a maximum length.
    w->cboScrollerLength->setCurrentText("10");
    QLineEdit* other = w->txtScroller[3];
    other->setFocus();
    QTest::keyClicks(other, "12345");
    QTest::keyClick(other, Qt::Key_Home);
    QTest::keyClick(other, Qt::Key_Right);
    QTest::keyClick(other, Qt::Key_Right);
    QTest::keyClicks(other, "ab");
    EXPECT_EQ(other->text(), "12ab345");
    EXPECT_EQ(other->cursorPosition(), 4);
    QTest::keyClick(other, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(other, Qt::Key_Left, Qt::ShiftModifier);
    QApplication::clipboard()->setText("WXYZ-too-long");
    QTest::keyClick(other, Qt::Key_V, Qt::ControlModifier);
    // Without the two selected letters the line has 5 characters, which leaves room for 5 under
    // the limit of 10. "WXYZ-" goes in and the caret moves from 2 to 7.
    EXPECT_EQ(other->text(), "12WXYZ-345");
    EXPECT_EQ(other->cursorPosition(), 7);
    QTest::keyClicks(other, "x");
    EXPECT_EQ(other->text(), "12WXYZ-345");
    // A single undo takes back the paste together with the selection it replaced.
    QTest::keyClick(other, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(other->text(), "12ab345");

    // Longer than the limit: kept whole; Backspace where the caret is; nothing typed or pasted
    // makes it longer again; Ctrl+Z brings the character back.
    line->setFocus();
    QTest::keyClick(line, Qt::Key_Home);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(line, Qt::Key_Right);
    EXPECT_EQ(line->text(), first);
    QTest::keyClick(line, Qt::Key_Backspace);
    EXPECT_EQ(line->text(), "Thi is the first line of text. ");
    EXPECT_EQ(line->cursorPosition(), 3);
    // The line has 31 characters after the Backspace. That is one less than before but still above
    // 10, so the freed place may not be filled again.
    QTest::keyClicks(line, "s");
    EXPECT_EQ(line->text(), "Thi is the first line of text. ");
    EXPECT_EQ(line->cursorPosition(), 3);
    QApplication::clipboard()->setText("s");
    QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(line->text(), "Thi is the first line of text. ");
    // Typing over a selection of the same length keeps the length: taken.
    QTest::keyClick(line, Qt::Key_Left, Qt::ShiftModifier);
    // X takes the place of the selected "i", so the length stays at 31. An over-long line refuses
    // growth, not exchange.
    QTest::keyClicks(line, "X");
    EXPECT_EQ(line->text(), "ThX is the first line of text. ");
    QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(line->text(), "Thi is the first line of text. ");
    // The first undo restored the replaced "i", and this one restores the "s" removed by
    // Backspace. The refused key and paste in between left no undo steps of their own.
    QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(line->text(), first);
    QTest::keyClicks(line, "s");
    EXPECT_EQ(line->text(), first);

    // Cut down to the limit, the line takes typing up to it.
    line->selectAll();
    // The first key replaces the whole selection and brings the line below the limit. From then on
    // the normal rule holds, and of 13 characters the first 10 are taken.
    QTest::keyClicks(line, "0123456789abc");
    EXPECT_EQ(line->text(), "0123456789");
}

// A change of the number sets the six limits; a line's caret and selection stay where they were.
TEST_F(ScriptEditorTest, AChangedScrollerLengthLeavesTheLinesCaretsAlone)
{
    w->TabStrip->setCurrentIndex(5);
    QLineEdit* line = w->txtScroller[0];
    line->setCursorPosition(4);
    QLineEdit* other = w->txtScroller[3];
    other->setText("abcdef");
    // A negative length selects backwards: from 5 down to 2, with the caret at the left end. A
    // selection rebuilt in the usual direction would leave the caret at 5 and be noticed.
    other->setSelection(5, -3);
    w->cboScrollerLength->setCurrentText("20");
    // The line gets its own length of 32 as limit instead of 20, because QLineEdit cuts a text
    // that is longer than a new maximum and then loses caret and selection.
    EXPECT_EQ(line->maxLength(), 32);
    EXPECT_EQ(line->cursorPosition(), 4);
    EXPECT_EQ(other->maxLength(), 20);
    EXPECT_EQ(other->selectedText(), "cde");
    EXPECT_EQ(other->cursorPosition(), 2);
    w->cboScrollerLength->setCurrentText("50");
    // The new number is above the 32 characters of the line, so it applies as it stands.
    EXPECT_EQ(line->maxLength(), 50);
    EXPECT_EQ(line->text(), "This is the first line of text. ");
    EXPECT_EQ(line->cursorPosition(), 4);
}

TEST_F(ScriptEditorTest, PageOptions)
{
    // Revised date: the time box and its label follow the check box; typed texts are replaced.
    w->TabStrip->setCurrentIndex(8);
    type(w->txtDateRev[1], "typed");
    // Clearing the check box hides and empties the time box and puts a complete phrase into the
    // other one. Ticking it again brings back both standard texts, not the one that was typed.
    w->chkTimeUsed->click();
    EXPECT_FALSE(w->txtDateRev[0]->isVisible());
    EXPECT_FALSE(w->labRevisedTime->isVisible());
    EXPECT_TRUE(w->txtDateRev[0]->text().isEmpty());
    EXPECT_EQ(w->txtDateRev[1]->text(), "Last revised on");
    w->chkTimeUsed->click();
    // isVisible is true only for a widget on the shown tab, which is why page 8 had to be chosen
    // first.
    EXPECT_TRUE(w->txtDateRev[0]->isVisible());
    EXPECT_EQ(w->txtDateRev[0]->text(), "Last revised at");
    EXPECT_EQ(w->txtDateRev[1]->text(), "on");

    // Search: Check All and Clear.
    QTest::mouseClick(w->cmdAll, Qt::LeftButton);
    EXPECT_EQ(w->fields().search.engines, (std::array<bool, 9>{true, true, true, true, true, true, true, true, true}));
    QTest::mouseClick(w->cmdUncheck, Qt::LeftButton);
    // An array initialised with empty braces holds nine times false.
    EXPECT_EQ(w->fields().search.engines, (std::array<bool, 9>{}));

    // Status text: the two modes switch the boxes and delays.
    w->TabStrip->setCurrentIndex(11);
    // Writing is the mode at the start. Flashing uses the first box but not the fourth, and
    // exchanges the write delay for the flash delay.
    EXPECT_TRUE(w->txtStatus[3]->isEnabled());
    EXPECT_FALSE(w->cboStatusPause->isEnabled());
    w->optStatusFlash->click();
    EXPECT_TRUE(w->txtStatus[0]->isEnabled());
    EXPECT_FALSE(w->txtStatus[3]->isEnabled());
    EXPECT_TRUE(w->cboStatusPause->isEnabled());
    EXPECT_FALSE(w->cboStatusDelay->isEnabled());
    w->optStatusWrite->click();
    EXPECT_TRUE(w->txtStatus[3]->isEnabled());

    // Seconds boxes step whole numbers within their bounds.
    w->txtAutoScroll->stepBy(20);
    // Twenty steps up are stopped at the upper bound of 10.
    EXPECT_EQ(w->txtAutoScroll->text(), "10");
    w->txtTime->setText("3");
    // Three minus five would be -2; the value is held at 0.
    w->txtTime->stepBy(-5);
    EXPECT_EQ(w->txtTime->text(), "0");
    w->Slider1->setValue(19);
    EXPECT_EQ(w->fields().autoScroll.speed, 19);
}

TEST_F(ScriptEditorTest, ClockPreview)
{
    // Calling the timer's handler directly fills the clock box without waiting for a tick.
    w->Timer1_Timer();
    // The last part may be any word without blanks, so the marker after the time is not tied to
    // certain letters.
    EXPECT_TRUE(QRegularExpression("^\\d{1,2}:\\d\\d:\\d\\d \\S+$").match(w->txtSysTime->text()).hasMatch())
        << w->txtSysTime->text().toStdString();
}

TEST_F(ScriptEditorTest, CloseAndEscapeLeaveWithoutWriting)
{
    QTest::mouseClick(w->cmdClose, Qt::LeftButton);
    settle();
    EXPECT_TRUE(w.isNull());
    // Uses the same host again, so the one check at the end covers both ways of leaving.
    w = frmScript::open(host, false);
    QTest::keyClick(w, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(host.newDocuments.isEmpty());
}

TEST_F(ScriptEditorTest, OpenedByName)
{
    registerScriptWindows();
    ASSERT_TRUE(toolWindowRegistered("frmScript"));
    for (bool modal : {true, false}) {
        FakeToolHost h;
        ASSERT_TRUE(openToolWindow("frmScript", h, ToolOpenRequest{modal, {}, {}}));
        auto* opened = h.hostWindow()->findChild<frmScript*>();
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(opened->isVisible());
        // The modal flag of the request decides how the window blocks: the whole application or
        // nothing.
        EXPECT_EQ(opened->windowModality(), modal ? Qt::ApplicationModal : Qt::NonModal);
        // Opening it again shows the same window, with what the user typed.
        opened->txtHref->setText("kept");
        // Asks with the opposite modal flag, so the existing window has to be found whichever way
        // it is requested.
        ASSERT_TRUE(openToolWindow("frmScript", h, ToolOpenRequest{!modal, {}, {}}));
        ASSERT_EQ(h.hostWindow()->findChildren<frmScript*>().size(), 1);
        EXPECT_EQ(opened->txtHref->text(), "kept");
        // Removes the window before its host goes out of scope at the end of the round.
        delete opened;
    }
}
