/*
 * Exercises the table, quick table and list windows against a FakeToolHost instead of the real
 * editor. A test sets the host's text, selection and tag-case options, opens a window, works its
 * widgets and then reads the recorded inserts, the text and the caret. Opened closes whatever is
 * left at the end of a test, and settle carries out the deferred deletions, so a null QPointer
 * proves that a window is gone. The host must be declared before the Opened object so that it
 * outlives the window.
 */
#include "builders/ui/BuilderDialog.h"
#include "builders/ui/frmList.h"
#include "builders/ui/frmQTable.h"
#include "builders/ui/frmTable.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screen.h"
#include "support/FakeToolHost.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace quirnel;
using namespace quirnel::test;

namespace {

// Deletes the windows that closed.
void settle()
{
    // Deferred deletions are asked for by type because processEvents alone doesn't run them when
    // called outside a running event loop, as here. Without this line the isNull checks would
    // still see the closed windows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A pointer move over a widget (QTest::mouseMove skips a point the pointer already stands on).
void pointAt(QWidget* widget, QPoint p)
{
    // Carries no pressed button, so it is plain hovering and not a drag. sendEvent delivers it at
    // once, which lets the tests read the labels on the next line.
    QMouseEvent move(QEvent::MouseMove, p, widget->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

// Holds a window for the length of a test and cleans up on every way out, including a failed
// ASSERT, which returns early. The QPointer turns null once the window is deleted, so a window
// that closed itself is not touched again.
template <class W>
struct Opened {
    QPointer<W> w;
    ~Opened()
    {
        if (w)
            w->close();
        // Runs even if the window closed itself earlier, since its deletion may still be pending.
        // Locals are destroyed in reverse order, so the host declared before this object is still
        // alive here.
        settle();
    }
};

}  // namespace

TEST(TableEditor, OkAtOnceInsertsOneEmptyCellWithTheCaretAfterTheTable)
{
    FakeToolHost host;
    host.text = "after";
    Opened<frmTable> o{showTableEditor(host)};
    EXPECT_EQ(o.w->windowTitle(), "Quirnel Table Editor");
    EXPECT_TRUE(o.w->isModal());
    // Pressed without filling in anything, so the result comes from the starting state: one row,
    // one column, no attributes.
    o.w->TWCmdOK->click();
    ASSERT_EQ(host.inserts.size(), 1);
    const QString table = "<TABLE>\n<TR> \n\t<TD></TD>\n</TR>\n</TABLE>\r\n";
    EXPECT_EQ(host.inserts[0].TextBuffer, table);
    // An offset of 0 leaves the caret at the end of the inserted text.
    EXPECT_EQ(host.inserts[0].CaretBackOffset, 0);
    // The caret stands right after the table, not inside the text that follows.
    EXPECT_EQ(host.text, toEditorLineBreaks(table) + "after");
    // The host stores converted line breaks, so the caret has to be measured on the converted
    // table. The unconverted string is shorter, by one character for each bare LF.
    EXPECT_EQ(host.caret(), toEditorLineBreaks(table).size());
    settle();
    EXPECT_TRUE(o.w.isNull());
}

TEST(TableEditor, FieldsCountsAndTagCaseMakeTheTable)
{
    FakeToolHost host;
    host.text = "xSELy";
    // Selects "SEL", the three characters between x and y. The insertion must replace them and
    // leave the x and y in place.
    host.selStart = 1;
    host.selLength = 3;
    host.options.ElementsUpperCase = false;
    host.options.AttributesLowerCase = false;
    Opened<frmTable> o{showTableEditor(host)};
    // Refers into the window owned elsewhere, so it is valid only until the window is deleted,
    // which happens in settle at the earliest when the test ends.
    frmTable& t = *o.w;
    t.txtColumns->stepUp();
    t.txtRows->stepUp();
    t.Text1->setText("Cap");
    t.txtBorder->setText("1");
    // The quotes belong to the typed value and are not escaped, hence the doubled quotes in the
    // expected CELLSPACING. Cell padding stays empty and is left out.
    t.txtCellspacing->setText("\"2\"");
    t.cell(0, 0)->setText("a");
    t.cell(0, 1)->setText("<b>");
    t.cell(1, 0)->setText("");
    t.cell(1, 1)->setText("D & d");
    t.TWCmdOK->click();
    ASSERT_EQ(host.inserts.size(), 1);
    const QString expected = "<table BORDER=\"1\" CELLSPACING=\"\"2\"\">\n<caption>Cap</caption>\n"
                             "<tr> \n\t<td>a</td>\n\t<td><b></td>\n</tr>\n"
                             "<tr> \n\t<td></td>\n\t<td>D & d</td>\n</tr>\n</table>\r\n";
    EXPECT_EQ(host.inserts[0].TextBuffer, expected);
    EXPECT_EQ(host.text, "x" + toEditorLineBreaks(expected) + "y");
}

TEST(TableEditor, CancelInsertsNothing)
{
    FakeToolHost host;
    Opened<frmTable> o{showTableEditor(host)};
    o.w->Text1->setText("kept nowhere");
    o.w->TWCmdCancel->click();
    EXPECT_TRUE(host.inserts.isEmpty());
    settle();
    EXPECT_TRUE(o.w.isNull());
}

TEST(TableEditor, SpinnersShowTheCellsInsideTheCountsAndKeepHiddenTexts)
{
    FakeToolHost host;
    Opened<frmTable> o{showTableEditor(host)};
    frmTable& t = *o.w;
    // isVisibleTo asks whether a box would show if the window did, so the count reflects the
    // hiding of single boxes and not the state of the window.
    auto visibleCells = [&] {
        int n = 0;
        for (QLineEdit* box : t.Text2)
            n += box->isVisibleTo(&t);
        return n;
    };
    EXPECT_EQ(visibleCells(), 1);
    EXPECT_EQ(t.cell(0, 0)->geometry(), QRect(0, 0, px(3770), px(315)));

    // Bounds hold: down at 1, up at 3 columns and 10 rows.
    t.txtColumns->stepDown();
    t.txtRows->stepDown();
    EXPECT_EQ(t.txtColumns->text(), "1");
    EXPECT_EQ(t.txtRows->text(), "1");
    // Five steps from 1 would reach 6 and fifteen would reach 16, so both loops run well past the
    // bounds of 3 and 10. That makes 3 x 10 = 30 boxes visible.
    for (int i = 0; i < 5; ++i)
        t.txtColumns->stepUp();
    for (int i = 0; i < 15; ++i)
        t.txtRows->stepUp();
    EXPECT_EQ(t.txtColumns->text(), "3");
    EXPECT_EQ(t.txtRows->text(), "10");
    EXPECT_EQ(visibleCells(), 30);
    // Three columns narrow the boxes; row 9 (the ninth) lies at 2400.
    EXPECT_EQ(t.cell(8, 2)->geometry(), QRect(px(2 * 2516), px(2400), px(2516), px(315)));
    t.txtColumns->stepDown();
    // With two columns the boxes are back at 3770, the same width as for a single column.
    EXPECT_EQ(t.cell(8, 1)->geometry(), QRect(px(3770), px(2400), px(3770), px(315)));
    EXPECT_FALSE(t.cell(8, 2)->isVisibleTo(&t));

    // Rows 5 -> 3 -> 5: the texts of rows 3 and 4 come back; OK at 3 leaves them out.
    t.txtColumns->setValue(1);
    t.txtRows->setValue(5);
    for (int r = 0; r < 5; ++r)
        t.cell(r, 0)->setText(QString("r%1").arg(r));
    t.txtRows->stepDown();
    t.txtRows->stepDown();
    EXPECT_FALSE(t.cell(3, 0)->isVisibleTo(&t));
    t.txtRows->stepUp();
    t.txtRows->stepUp();
    EXPECT_TRUE(t.cell(4, 0)->isVisibleTo(&t));
    EXPECT_EQ(t.cell(4, 0)->text(), "r4");
    // Cells r3 and r4 still hold their texts but lie outside the count, so the inserted table must
    // end with r2.
    t.txtRows->setValue(3);
    t.TWCmdOK->click();
    ASSERT_EQ(host.inserts.size(), 1);
    EXPECT_TRUE(host.inserts[0].TextBuffer.contains("<TD>r2</TD>"));
    EXPECT_FALSE(host.inserts[0].TextBuffer.contains("r3"));
}

TEST(TableEditor, ClearResetsCountsCellsAndCaptionButNotTheAttributes)
{
    FakeToolHost host;
    Opened<frmTable> o{showTableEditor(host)};
    frmTable& t = *o.w;
    t.txtColumns->setValue(3);
    t.txtRows->setValue(4);
    t.Text1->setText("c");
    t.txtBorder->setText("2");
    // The last cell of the 4 by 3 table, which is hidden once Clear brings the counts back to 1.
    t.cell(3, 2)->setText("x");
    t.TWCmdClear->click();
    EXPECT_EQ(t.txtColumns->text(), "1");
    EXPECT_EQ(t.txtRows->text(), "1");
    EXPECT_EQ(t.Text1->text(), "");
    EXPECT_EQ(t.txtBorder->text(), "2");
    EXPECT_EQ(t.cell(3, 2)->text(), "");
    // Growing the table again shows that Clear emptied the hidden cell and that showing it doesn't
    // bring the old text back.
    t.txtRows->setValue(4);
    t.txtColumns->setValue(3);
    EXPECT_EQ(t.cell(3, 2)->text(), "");
}

TEST(BuilderCounts, OnlyTheSpinnersChangeTheCounts)
{
    // Typed digits, a paste or a deletion leave a count as it is; the arrow keys step it.
    struct Case { const char* name; std::function<QSpinBox*(FakeToolHost&)> open; int maximum; };
    const std::vector<Case> cases = {
        {"table columns", [](FakeToolHost& h) { return showTableEditor(h)->txtColumns; }, 3},
        {"table rows", [](FakeToolHost& h) { return showTableEditor(h)->txtRows; }, 10},
        {"list items", [](FakeToolHost& h) { return showListEditor(h)->txtRow; }, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeToolHost host;
        QSpinBox* box = c.open(host);
        // The window is reached from the spinner through window(), and the base class QWidget is
        // enough to close it.
        Opened<QWidget> o{box->window()};
        box->setFocus();
        // The mix covers typing a digit, deleting in both directions and typing in front of the
        // present digit. If one of these got through, the text would no longer be "1".
        QTest::keyClicks(box, "7");
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClicks(box, "2");
        EXPECT_EQ(box->text(), "1");
        QTest::keyClick(box, Qt::Key_Up);
        EXPECT_EQ(box->text(), "2");
        // 25 steps from 2 would reach 27, past the largest bound of 20, so the same loop hits the
        // bound in each case.
        for (int i = 0; i < 25; ++i)
            box->stepUp();
        EXPECT_EQ(box->value(), c.maximum);
        // Refused keys must be ignored silently, without a message box.
        EXPECT_TRUE(host.messages.isEmpty());
    }
}

TEST(QuickTable, PointingShowsTheSizeAndClickingInsertsIt)
{
    // lines counts the LFs: one for each table tag, and for each row two tags plus its cells. For
    // 10 rows of 5 cells that is 1 + 10 x (2 + 5) + 1 = 72, and for 2 rows of 1 cell 1 + 2 x 3 + 1
    // = 8.
    struct Case { int row, column; bool lowerElements; int lines; QString start; };
    const std::vector<Case> cases = {
        {1, 1, false, 5, "<TABLE>\n<TR>\n\t<TD></TD>\n</TR>\n</TABLE>\n"},
        {10, 5, false, 72, "<TABLE>\n<TR>\n\t<TD></TD>\n\t<TD></TD>\n\t<TD></TD>\n\t<TD></TD>\n\t<TD></TD>\n</TR>\n"},
        {2, 1, true, 8, "<table>\n<tr>\n\t<td></td>\n</tr>\n<tr>\n\t<td></td>\n</tr>\n</table>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        FakeToolHost host;
        host.text = "ab";
        host.selStart = 1;
        host.options.ElementsUpperCase = !c.lowerElements;
        Opened<frmQTable> o{showQuickTable(host)};
        EXPECT_EQ(o.w->labRows->text(), "");
        // Rows and columns count from 1 and the row comes first, so pointing at (3, 2) must show 3
        // rows and 2 columns.
        pointAt(o.w->Picture1, o.w->Picture1->squareCentre(3, 2));
        EXPECT_EQ(o.w->labRows->text(), "3");
        EXPECT_EQ(o.w->labCols->text(), "2");
        // The square clicked differs from the one pointed at before, so the inserted size must
        // come from the click and not from the labels' earlier values.
        QTest::mouseClick(o.w->Picture1, Qt::LeftButton, {}, o.w->Picture1->squareCentre(c.row, c.column));
        ASSERT_EQ(host.inserts.size(), 1);
        const QString inserted = host.inserts[0].TextBuffer;
        EXPECT_TRUE(inserted.startsWith(c.start));
        EXPECT_EQ(inserted.count('\n'), c.lines);
        EXPECT_EQ(host.inserts[0].CaretBackOffset, 0);
        // The insertion starts at 1, between a and b, so the caret lies that one character beyond
        // the length of the converted table.
        EXPECT_EQ(host.caret(), 1 + toEditorLineBreaks(inserted).size());
        settle();
        EXPECT_TRUE(o.w.isNull());
    }
}

TEST(QuickTable, LeavingTheSquaresAndClosingInsertNothing)
{
    FakeToolHost host;
    Opened<frmQTable> o{showQuickTable(host)};
    // Leaving the squares keeps the last size shown.
    pointAt(o.w->Picture1, o.w->Picture1->squareCentre(4, 5));
    // The point (1, 1) lies in the margin outside the squares.
    pointAt(o.w->Picture1, QPoint(1, 1));
    EXPECT_EQ(o.w->labRows->text(), "4");
    EXPECT_EQ(o.w->labCols->text(), "5");
    // A click between squares picks nothing.
    QTest::mouseClick(o.w->Picture1, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_TRUE(o.w->isVisible());
    o.w->close();
    EXPECT_TRUE(host.inserts.isEmpty());
}

TEST(QuickTable, PressAndReleaseMustFallOnTheSameSquare)
{
    FakeToolHost host;
    Opened<frmQTable> o{showQuickTable(host)};
    QuickTableGrid* grid = o.w->Picture1;
    // Pressed on one square and released on another: no table, the window stays.
    QTest::mousePress(grid, Qt::LeftButton, {}, grid->squareCentre(1, 1));
    QTest::mouseRelease(grid, Qt::LeftButton, {}, grid->squareCentre(2, 2));
    // The opposite mix: a press outside the squares and a release on one of them must not pick a
    // size either.
    QTest::mousePress(grid, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseRelease(grid, Qt::LeftButton, {}, grid->squareCentre(3, 1));
    EXPECT_TRUE(host.inserts.isEmpty());
    EXPECT_TRUE(o.w->isVisible());
    // Down and up on one square, wherever inside it.
    const QPoint centre = grid->squareCentre(2, 3);
    // Press and release lie on opposite sides of the centre, so the comparison has to be made by
    // square and not by exact point.
    QTest::mousePress(grid, Qt::LeftButton, {}, centre - QPoint(px(100), px(100)));
    QTest::mouseRelease(grid, Qt::LeftButton, {}, centre + QPoint(px(100), px(100)));
    ASSERT_EQ(host.inserts.size(), 1);
    // Row 2, column 3 gives 2 x 3 = 6 cells.
    EXPECT_EQ(host.inserts[0].TextBuffer.count("<TD></TD>"), 6);
}

TEST(QuickTable, AToolWindowWithoutTitleTextThatStaysPut)
{
    FakeToolHost host;
    Opened<frmQTable> o{showQuickTable(host)};
    frmQTable& q = *o.w;
    EXPECT_EQ(q.windowType(), Qt::Tool);
    // The title is a blank: nothing can be read in it, yet it isn't empty.
    EXPECT_TRUE(q.windowTitle().trimmed().isEmpty());
    EXPECT_FALSE(q.windowTitle().isEmpty()) << "an empty title shows the program's name";
    EXPECT_EQ(q.size(), QSize(px(1560), px(4185)));
    const QPoint place = q.pos();
    q.move(place + QPoint(40, 30));
    // The window may put itself back through queued events, so these are run before its position
    // is compared.
    settle();
    EXPECT_EQ(q.pos(), place);
}

TEST(ListEditor, OpensWithItsInnerAreaAtItsPlaceOnTheScreen)
{
    FakeToolHost host;
    Opened<frmList> o{showListEditor(host)};
    settle();
    const QRect screen = Screen::availablePixels();
    // geometry() leaves out the window frame, unlike pos(), so this fixes the place of the inner
    // area whatever the thickness of the frame. The offset counts from the corner of the available
    // area, which need not be (0, 0).
    EXPECT_EQ(o.w->geometry().topLeft(), screen.topLeft() + QPoint(px(2445), px(2175)));
    EXPECT_EQ(o.w->geometry().size(), QSize(px(6600), px(4995)));
}

TEST(ListEditor, OkInsertsTheListOfTheChosenKindAndType)
{
    struct Case { const char* name; bool unordered; int combo1, combo2; QStringList items; bool lowerElements, upperAttributes; QString expected; };
    const std::vector<Case> cases = {
        {"at once: one empty item", false, 0, 0, {""}, false, false, "<OL>\n\t<LI>\n</OL>\n\r\n"},
        {"unordered square", true, 0, 2, {"Home", "Help"}, false, false,
         "<UL type=\"square\">\n\t<LI>Home\n\t<LI>Help\n</UL>\n\r\n"},
        {"ordered roman, attribute upper case", false, 4, 2, {"a"}, false, true, "<OL TYPE=\"i\">\n\t<LI>a\n</OL>\n\r\n"},
        {"ordered, elements lower case", false, 4, 0, {"a", "b"}, true, false,
         "<ol type=\"i\">\n\t<li>a\n\t<li>b\n</ol>\n\r\n"},
        {"unordered reads only its own type list", true, 3, 0, {"x"}, false, false, "<UL>\n\t<LI>x\n</UL>\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeToolHost host;
        host.options.ElementsUpperCase = !c.lowerElements;
        host.options.AttributesLowerCase = !c.upperAttributes;
        Opened<frmList> o{showListEditor(host)};
        frmList& l = *o.w;
        EXPECT_EQ(l.windowTitle(), "Quirnel List Editor");
        EXPECT_TRUE(l.Combo1->isEnabled());
        EXPECT_FALSE(l.Combo2->isEnabled());
        // Both type lists are set, including the disabled one, since a disabled combo box can
        // still be changed from code. That is how the last case shows that an unordered list
        // ignores the ordered list's choice: Combo1 stands at 3 and yet no type is written.
        l.Combo1->setCurrentIndex(c.combo1);
        l.Combo2->setCurrentIndex(c.combo2);
        if (c.unordered)
            l.ListOptUnorder->click();
        EXPECT_EQ(l.Combo1->isEnabled(), !c.unordered);
        EXPECT_EQ(l.Combo2->isEnabled(), c.unordered);
        // Starts at 1 because the window opens with one item: two items take a single step.
        for (int i = 1; i < c.items.size(); ++i)
            l.txtRow->stepUp();
        for (int i = 0; i < c.items.size(); ++i)
            l.txtList[i]->setText(c.items[i]);
        l.ListCmdOK->click();
        ASSERT_EQ(host.inserts.size(), 1);
        EXPECT_EQ(host.inserts[0].TextBuffer, c.expected);
        EXPECT_EQ(host.inserts[0].CaretBackOffset, 0);
        EXPECT_EQ(host.caret(), toEditorLineBreaks(c.expected).size());
    }
}

TEST(ListEditor, CountStepsShowItemsAndScrollToTheLast)
{
    FakeToolHost host;
    Opened<frmList> o{showListEditor(host)};
    frmList& l = *o.w;
    // Counts the item boxes not hidden, whether or not they are scrolled out of sight.
    auto visibleItems = [&] {
        int n = 0;
        for (QLineEdit* box : l.txtList)
            n += box->isVisibleTo(&l);
        return n;
    };
    EXPECT_EQ(visibleItems(), 1);
    EXPECT_FALSE(l.VScroll1->isVisibleTo(&l));
    l.txtRow->stepDown();
    EXPECT_EQ(l.txtRow->text(), "1");

    // count is the number of items, bar whether the scroll bar shows, and value its position. Nine
    // items fit without the bar. From 10 on the position is 400 + 300 for each further item, so 11
    // gives 700 and 19 gives 400 + 9 x 300 = 3100. The step to 20 leaves the position at 3100.
    struct Step { int count; bool bar; int value; };
    const std::vector<Step> steps = {
        {9, false, 0}, {10, true, 400}, {11, true, 700}, {19, true, 3100}, {20, true, 3100}, {20, true, 3100},
    };
    for (const Step& s : steps) {
        // Steps one at a time rather than using setValue, because the position depends on the step
        // taken. The second bound keeps the loop from running on at the maximum.
        while (l.txtRow->value() < s.count && l.txtRow->value() < 20)
            l.txtRow->stepUp();
        // An extra step at the maximum must change nothing. The last table row repeats 20 so that
        // the check also runs when no real step was made.
        if (s.count == 20)
            l.txtRow->stepUp();  // at the bound
        SCOPED_TRACE(s.count);
        EXPECT_EQ(l.txtRow->value(), s.count);
        EXPECT_EQ(visibleItems(), s.count);
        EXPECT_EQ(l.VScroll1->isVisibleTo(&l), s.bar);
        EXPECT_EQ(l.VScroll1->value(), s.value);
        // The area holding the boxes moves up by the scroll position, so its y is the negative of
        // the converted value.
        EXPECT_EQ(l.Picture1->y(), -px(s.value));
    }
    // At 20 the user's own scroll position stays.
    l.txtRow->stepDown();
    l.VScroll1->setValue(1000);
    l.txtRow->stepUp();
    EXPECT_EQ(l.VScroll1->value(), 1000);
    // Down to 9: the bar hides and the first item is back at the top.
    while (l.txtRow->value() > 9)
        l.txtRow->stepDown();
    EXPECT_FALSE(l.VScroll1->isVisibleTo(&l));
    // Hiding the bar has to reset the offset as well; otherwise the first items would stay
    // scrolled out of reach with no bar to bring them back.
    EXPECT_EQ(l.Picture1->y(), 0);

    // 5 -> 2 -> 5 keeps the texts; OK at 2 writes two items.
    l.txtRow->setValue(5);
    for (int i = 0; i < 5; ++i)
        l.txtList[i]->setText(QString::number(i));
    l.txtRow->setValue(2);
    l.txtRow->setValue(5);
    EXPECT_EQ(l.txtList[4]->text(), "4");
    // Items 2 to 4 keep their texts while hidden, so the expected markup with just 0 and 1 shows
    // that OK goes by the count.
    l.txtRow->setValue(2);
    l.ListCmdOK->click();
    ASSERT_EQ(host.inserts.size(), 1);
    EXPECT_EQ(host.inserts[0].TextBuffer, "<OL>\n\t<LI>0\n\t<LI>1\n</OL>\n\r\n");
}

TEST(ListEditor, ClearAndCancel)
{
    FakeToolHost host;
    Opened<frmList> o{showListEditor(host)};
    frmList& l = *o.w;
    // Index 3 is "circle". It is chosen before Clear to show that the kind goes back to ordered
    // while the type chosen in the list stays.
    l.Combo2->setCurrentIndex(3);
    l.ListOptUnorder->click();
    // Twelve items bring up the scroll bar, so Clear has to undo the bar and the scroll offset as
    // well as the count.
    l.txtRow->setValue(12);
    l.txtList[11]->setText("z");
    l.ListCmdClear->click();
    EXPECT_EQ(l.txtRow->text(), "1");
    EXPECT_TRUE(l.ListOptOrder->isChecked());
    EXPECT_TRUE(l.Combo1->isEnabled());
    EXPECT_EQ(l.Combo2->currentText(), "circle");
    EXPECT_FALSE(l.VScroll1->isVisibleTo(&l));
    EXPECT_EQ(l.Picture1->y(), 0);
    EXPECT_TRUE(l.txtList[0]->isVisibleTo(&l));
    EXPECT_FALSE(l.txtList[1]->isVisibleTo(&l));
    // The twelfth box is hidden by now, so its text has to be cleared apart from the visible ones.
    EXPECT_EQ(l.txtList[11]->text(), "");

    l.ListCmdCancel->click();
    EXPECT_TRUE(host.inserts.isEmpty());
    settle();
    EXPECT_TRUE(o.w.isNull());
}
