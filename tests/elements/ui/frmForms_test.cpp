/*
 * Drives the form editor window through its widgets and compares the text that reaches a fake host
 * document. A test builds the window on the fixture's host, picks a page of the tab strip, fills
 * its boxes and clicks a button, then reads the host's text, caret, inserts or messages. The last
 * test goes through the tool registry instead, so registration has to come before opening. Option
 * groups are arrays, and the index of the checked button decides which HTML is written.
 */
#include "core/ui/ToolWindows.h"
#include "elements/ui/ElementTools.h"
#include "elements/ui/frmForms.h"
#include "platform/ProgramName.h"
#include "platform/SettingsStore.h"
#include "support/ToolWindowTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace quirnel;
using namespace quirnel::test;

namespace {

class FormEditorTest : public ToolWindowTest<frmForms> {
protected:
    // Enters one list value as a user would: the text goes into the box and Return is sent to that
    // same box, so the window's own key handling does the adding. An empty string still sends
    // Return.
    static void typeValue(frmForms& f, const char* value)
    {
        f.txtListValue->setText(value);
        QTest::keyClick(f.txtListValue, Qt::Key_Return);
    }
};

}  // namespace

// Each page's Add inserts what its fields ask for, with the caret after it.
TEST_F(FormEditorTest, AddInsertsThePagesElement)
{
    // A row names the page, a function that fills it in and the exact text Add must produce. Line
    // ends are CRLF and nested lines start with a tab, so the comparison catches whitespace
    // changes too.
    const struct {
        const char* name;
        int tab;
        std::function<void(frmForms&)> fill;
        const char* inserted;
    } cases[] = {
        {"form defaults", 0, [](frmForms&) {},
         "<FORM method=\"post\" enctype=\"application/x-www-form-urlencoded\" action=\"\">\r\n\r\n</FORM>"},
        {"form to a mail address", 0,
         [](frmForms& f) {
             f.optFormMethod[1]->setChecked(true);
             f.optFormEncode[1]->setChecked(true);
             f.optFormAction[1]->setChecked(true);
             f.txtFormAddress->setText("me@example.org");
         },
         "<FORM method=\"get\" enctype=\"text/plain\" action=\"mailto:me@example.org\">\r\n\r\n</FORM>"},
        {"check box after its description", 1,
         [](frmForms& f) {
             // Type index 1 yields "checkbox", and description index 1 puts "Extra" behind the
             // tag, ahead of the <BR>.
             f.optInputType[1]->setChecked(true);
             f.optInputDesc[1]->setChecked(true);
             f.txtInputDesc->setText("Extra");
             f.txtInputName->setText("x");
         },
         "<INPUT type=\"checkbox\" name=\"x\">Extra<BR>\r\n"},
        {"list built with Enter, the second highlighted and marked", 2,
         [](frmForms& f) {
             typeValue(f, "red");
             typeValue(f, "green");
             typeValue(f, "blue");
             // Rows count from 0, so row 1 of red, green, blue is green, and the selected mark
             // lands on that option alone.
             f.lstListBuild->setCurrentRow(1);
             f.chkListSelected->setChecked(true);
             f.txtListName->setText("c");
         },
         "<SELECT name=\"c\">\r\n\t<OPTION value=\"red\">red\r\n\t<OPTION value=\"green\" selected>green\r\n"
         "\t<OPTION value=\"blue\">blue\r\n</SELECT><BR>\r\n"},
        {"text area: a maxlength typed before is not written", 3,
         [](frmForms& f) {
             // The maxlength is filled in while type 0 is still chosen, because type 1 disables
             // that box. The 20 remains in the disabled box, and the expected text shows that Add
             // ignores it.
             f.txtTextMax->setText("20");
             f.optTextType[1]->setChecked(true);
             f.txtTextRows->setText("4");
             f.txtTextCols->setText("40");
             f.txtTextValue->setText("Hello");
         },
         "<TEXTAREA rows=\"4\" cols=\"40\">Hello</TEXTAREA><BR>\r\n"},
        {"submit leaves out an image URL", 4,
         [](frmForms& f) {
             // Type 2 is the one that enables the URL box. Going back to type 0 leaves "go.gif" in
             // the box, so the output must depend on the type and not on whether the box is empty.
             f.optButType[2]->setChecked(true);
             f.txtButImageUrl->setText("go.gif");
             f.optButType[0]->setChecked(true);
         },
         "<INPUT type=\"submit\"><BR>\r\n"},
        {"Clear All sets the alignment a graphical button then writes", 4,
         [](frmForms& f) {
             f.cmdClearAll->click();
             f.optButType[2]->setChecked(true);
         },
         "<INPUT type=\"image\" align=\"top\"><BR>\r\n"},
        {"hidden field", 5,
         [](frmForms& f) {
             f.txtHidName->setText("id");
             f.txtHidValue->setText("a\"b");
         },
         "<INPUT type=\"hidden\" name=\"id\" value=\"a\"b\">\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The host outlives the pass, so its text and selection are reset here; otherwise the
        // previous row's element would still be in the document and the whole-text comparison
        // would fail.
        host->text.clear();
        host->selStart = 0;
        frmForms f(*host, host->hostWindow());
        f.TabStrip->setCurrentIndex(c.tab);
        // The window is never shown in this test, so isVisible() would be false for any page.
        // isVisibleTo() asks whether the page would show if the window did.
        EXPECT_TRUE(f.fraForm[c.tab]->isVisibleTo(&f));
        c.fill(f);
        f.cmdAdd->click();
        EXPECT_EQ(host->text, c.inserted);
        EXPECT_EQ(host->caret(), host->text.size());
        // Clearing the text does not empty the list of inserts, so this row's insert is the last
        // one.
        EXPECT_EQ(host->inserts.last().CaretBackOffset, 0);
    }
}

// Clicks Add twice without touching the fields in between. The name "q" is written both times, but
// "checked" only the first time, because Add unticks the box after using it. HTML allows one
// checked radio button per name.
TEST_F(FormEditorTest, FieldsStayAcrossAddsButCheckedIsUnticked)
{
    frmForms f(*host, host->hostWindow());
    f.TabStrip->setCurrentIndex(1);
    f.txtInputName->setText("q");
    f.chkMark->setChecked(true);
    f.cmdAdd->click();
    EXPECT_FALSE(f.chkMark->isChecked());
    f.cmdAdd->click();
    EXPECT_EQ(host->text, "<INPUT type=\"radio\" name=\"q\" checked><BR>\r\n<INPUT type=\"radio\" name=\"q\"><BR>\r\n");
}

TEST_F(FormEditorTest, NumbersAreWrittenAsTypedWithoutAMessage)
{
    frmForms f(*host, host->hostWindow());
    // The window has to be visible first, or the final isVisible() check would pass without Add
    // and Close having closed anything.
    f.show();
    f.TabStrip->setCurrentIndex(3);
    // Neither value is a sensible number, yet "big" and "0" are copied into the attributes
    // unchanged and no message appears.
    f.txtTextSize->setText("big");
    f.txtTextMax->setText("0");
    f.cmdAddClose->click();
    EXPECT_TRUE(host->messages.isEmpty());
    EXPECT_EQ(host->text, "<INPUT type=\"text\" maxlength=\"0\" size=\"big\"><BR>\r\n");
    EXPECT_FALSE(f.isVisible()) << "Add and Close closed the window";
}

TEST_F(FormEditorTest, TypesEnableTheirBoxes)
{
    frmForms f(*host, host->hostWindow());
    const struct {
        int type;
        bool rowsCols, maxSize, accept;
    } rows[] = {{0, false, true, false}, {1, true, false, false}, {2, false, true, false}, {3, false, true, true}};
    // All rows run on one window, so a step must disable as well as enable: going from type 0 to 1
    // turns rows and columns on and the two size boxes off, and type 2 reverses that.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.type);
        f.optTextType[r.type]->setChecked(true);
        EXPECT_EQ(f.txtTextRows->isEnabled(), r.rowsCols);
        EXPECT_EQ(f.txtTextCols->isEnabled(), r.rowsCols);
        EXPECT_EQ(f.txtTextMax->isEnabled(), r.maxSize);
        EXPECT_EQ(f.txtTextSize->isEnabled(), r.maxSize);
        EXPECT_EQ(f.txtTextAccept->isEnabled(), r.accept);
    }
    // The image boxes belong to button type 2, which is not the initial choice.
    EXPECT_FALSE(f.txtButImageUrl->isEnabled());
    f.optButType[2]->setChecked(true);
    EXPECT_TRUE(f.txtButImageUrl->isEnabled());
    EXPECT_TRUE(f.cboButImageAlign->isEnabled());
    EXPECT_EQ(f.lblFormAction->text(), "Script Location (full path):");
    f.optFormAction[1]->setChecked(true);
    EXPECT_EQ(f.lblFormAction->text(), "E-mail address:");
}

TEST_F(FormEditorTest, ListValuesAddAndRemove)
{
    frmForms f(*host, host->hostWindow());
    f.show();
    f.TabStrip->setCurrentIndex(2);
    typeValue(f, "a");
    // Return on an empty box adds nothing, so three entries leave two rows. The newest row, index
    // 1, becomes current and the box is emptied for the next value.
    typeValue(f, "");
    typeValue(f, "b");
    ASSERT_EQ(f.lstListBuild->count(), 2);
    EXPECT_EQ(f.lstListBuild->currentRow(), 1);
    EXPECT_TRUE(f.txtListValue->text().isEmpty());
    f.lstListBuild->setCurrentRow(0);
    // Removing row 0 of "a", "b" moves "b" up and keeps row 0 current, so another click would have
    // a row to act on.
    f.cmdListRemove->click();
    ASSERT_EQ(f.lstListBuild->count(), 1);
    EXPECT_EQ(f.lstListBuild->item(0)->text(), "b");
    EXPECT_EQ(f.lstListBuild->currentRow(), 0);
    f.cmdClearCurr->click();
    EXPECT_EQ(f.lstListBuild->count(), 0);
    f.cmdListRemove->click();  // nothing left: nothing happens
}

TEST_F(FormEditorTest, OneModelessWindowRemembersItsPlace)
{
    registerElementTools();
    ASSERT_TRUE(openToolWindow("frmForms", *host, ToolOpenRequest{false, {}, {}}));
    // The second request succeeds too, but must reuse the window already open: one is visible, not
    // two.
    ASSERT_TRUE(openToolWindow("frmForms", *host, ToolOpenRequest{false, {}, {}}));
    ASSERT_EQ(visibleWindows(), 1);
    frmForms* open = visibleWindow();
    EXPECT_FALSE(open->isModal());
    EXPECT_EQ(open->windowTitle(), "Quirnel Form Editor");
    open->cmdCancel->click();
    // The position is looked up once Cancel has closed the window; both coordinates must be
    // stored.
    EXPECT_TRUE(SettingsStore::HasSetting(settingsApp(), "Config", "frmFormsTop"));
    EXPECT_TRUE(SettingsStore::HasSetting(settingsApp(), "Config", "frmFormsLeft"));
}
