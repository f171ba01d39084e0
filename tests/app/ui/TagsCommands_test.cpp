/*
 * Triggers items of the Tags menu on a live window and checks the resulting text, the caret and
 * the undo state. The date tests replace the program's clock and Qt's default locale, both shared
 * by the whole process, so they are set before the window starts and put back at the end.
 */
#include "support/UiTestSupport.h"

#include "app/MenuCommands.h"
#include "app/TagsCommands.h"
#include "core/Document.h"
#include "core/Workspace.h"
#include "platform/ui/RichTextBox.h"

#include "platform/Clock.h"

#include <QAction>
#include <QMenu>

using namespace quirnel;
using namespace quirnel::test;

namespace {
class TagsCommandsTest : public UiFixture {};
}  // namespace

TEST_F(TagsCommandsTest, BoldWrapsTheSelectionWithTheCaretBetween)
{
    start();
    editor().setText("say hi");
    editor().setSelStart(4);
    editor().setSelLength(2);
    w->menuItem(TagsItem::Bold)->trigger();
    EXPECT_EQ(editor().Text(), "say <B>hi</B>");
    // Four characters before the selection, three for the opening tag and two for "hi" give 9,
    // just before the closing tag.
    EXPECT_EQ(editor().SelStart(), 9);
    EXPECT_TRUE(w->menuItem(EditItem::Undo)->isEnabled());
}

// The date items insert the time of the click, not the time the window was loaded, and their
// captions follow the clock whenever the submenu opens.
TEST_F(TagsCommandsTest, DateOfTheClickGoesInBehindTheCaretAndKeepsTheView)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QDateTime now(QDate(2000, 1, 4), QTime(9, 0));
    // The lambda holds now by reference, so assigning to now later moves the clock without another
    // Clock::set.
    Clock::set([&] { return now; });
    start();
    EXPECT_EQ(w->menuItem(TagsDatetimeItem::DateTime)->text(), "1/4/00 9:00 AM ");
    now = QDateTime(QDate(2000, 1, 5), QTime(17, 7));  // the program ran past midnight

    struct Case { TagsDatetimeItem::Item item; QString inserted; };
    const Case cases[] = {
        {TagsDatetimeItem::Date, "1/5/00"},
        {TagsDatetimeItem::DateTime, "1/5/00 5:07 PM "},
        {TagsDatetimeItem::FullDate, "Wednesday,  January 05, 2000 "},
        {TagsDatetimeItem::FullDateTime, "Wednesday,  January 05, 2000  5:07 PM "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        editor().setText("a\r\nb");
        editor().setSelStart(3);
        runMenuItem(*w, c.item);
        EXPECT_EQ(editor().Text(), "a\r\n" + c.inserted + "b");
        EXPECT_EQ(editor().SelStart(), 3 + c.inserted.size());
        EXPECT_TRUE(doc().changed);
        EXPECT_EQ(doc().history.caret(workspace().documents.undo.UndoLevel), 3 + c.inserted.size());
    }

    QMenu* dates = w->menuItem(TagsItem::DateAndTime)->menu();
    ASSERT_TRUE(dates);
    emit dates->aboutToShow();
    EXPECT_EQ(w->menuItem(TagsDatetimeItem::DateTime)->text(), "1/5/00 5:07 PM ");
    // The installed clock refers to the local variable now, so it must be removed before the test
    // returns.
    Clock::set({});
    QLocale::setDefault(QLocale::c());
}
