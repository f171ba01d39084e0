/*
 * Drives the frame editor dialog through its own widgets against a fake host and checks its pages,
 * its previews and the HTML handed to the host. Page 0 picks the direction, then rows go through
 * pages 1 and 3, columns through 2 and 4, and both meet on preview page 5. The widget arrays split
 * the same way, so columns start at index 1 for the band count and at index 3 for the frame
 * counts. Next and Finish check the counts; an accepted Finish inserts the text and closes the
 * dialog, which is deleted once its queued deletion is run.
 */
#include "builders/ui/BuilderDialog.h"
#include "builders/ui/frmFrame.h"
#include "platform/ui/MessageBox.h"
#include "support/FakeToolHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace quirnel;
using namespace quirnel::test;

namespace {

constexpr auto Rows = FrameDirection::Rows;
constexpr auto Columns = FrameDirection::Columns;

// Opens a new dialog on a new host for each test. The dialog deletes itself after closing, so w is
// a QPointer, which turns null where a plain pointer would dangle. The host is a member and
// outlives the dialog, which TearDown removes at the latest.
class FrameWizardTest : public ::testing::Test {
protected:
    void SetUp() override { w = showFrameEditor(host); }
    void TearDown() override
    {
        // Null when the test has already closed the dialog and run its deletion.
        if (w)
            w->close();
        // The deletion that follows close() is only queued, and no event loop runs here to carry
        // it out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void next() { w->cmdNext->click(); }
    void back() { w->cmdBack->click(); }
    // From page 0 to the preview: direction, band count, frames per band.
    void walk(FrameDirection d, const QList<int>& frames)
    {
        (d == Rows ? w->optRows : w->optCols)->click();
        next();
        // The counts must be ones that Next accepts, 2 to 3 bands of 1 to 3 frames, or the walk
        // stops before the preview. For columns s is 1, so the third band goes to Text2[3 * 1 +
        // 2], which is Text2[5].
        const int s = d == Rows ? 0 : 1;
        w->txtRow[s]->setText(QString::number(frames.size()));
        next();
        for (int b = 0; b < frames.size(); ++b)
            w->Text2[3 * s + b]->setText(QString::number(frames[b]));
        next();
    }
    QString caption(FrameDirection d, int i) { return w->box(d, i)->label->text(); }
    QRect twips(int left, int top, int width, int height) { return QRect(px(left), px(top), px(width), px(height)); }
    // Column boxes are reported from 10 up, so one list covers both previews: {4} means that row
    // box 4 is selected and that no column box is.
    QList<int> selectedBoxes()
    {
        QList<int> selected;
        for (FrameDirection d : {Rows, Columns})
            for (int i = 0; i < kMaxFrames; ++i)
                if (w->box(d, i)->selected())
                    selected.append((d == Rows ? 0 : 10) + i);
        return selected;
    }

    FakeToolHost host;
    QPointer<frmFrame> w;
};

}  // namespace

TEST_F(FrameWizardTest, OpensOnTheFirstPageAndFinishesWithTheDefaults)
{
    EXPECT_EQ(w->windowTitle(), "Quirnel Frame Editor");
    EXPECT_TRUE(w->isModal());
    EXPECT_EQ(w->page(), 0);
    EXPECT_TRUE(w->optRows->isChecked());
    EXPECT_TRUE(w->picRows->lit());
    EXPECT_FALSE(w->picCols->lit());
    EXPECT_FALSE(w->cmdBack->isEnabled());
    EXPECT_TRUE(w->cmdNext->isVisible());
    EXPECT_FALSE(w->cmdFinish->isVisible());
    w->optCols->click();
    EXPECT_TRUE(w->picCols->lit());
    EXPECT_FALSE(w->picRows->lit());
    // Back to rows, so that the Next clicks below lead through pages 1 and 3.
    w->optRows->click();

    // With one character before the insertion point, the caret check below starts from 1 and not
    // from 0.
    host.text = "ab";
    host.selStart = 1;
    next();
    EXPECT_EQ(w->page(), 1);
    EXPECT_TRUE(w->cmdBack->isEnabled());
    next();
    EXPECT_EQ(w->page(), 3);
    next();
    EXPECT_EQ(w->page(), 5);
    EXPECT_TRUE(w->cmdFinish->isVisible());
    EXPECT_FALSE(w->cmdNext->isVisible());
    EXPECT_EQ(w->Combo1->currentText(), "AUTO");
    w->cmdFinish->click();
    ASSERT_EQ(host.inserts.size(), 1);
    // The defaults are two rows of one frame. A row with a single frame gets no inner FRAMESET:
    // its FRAME stands directly in the outer one.
    const QString expected = "<FRAMESET cols =\"100%\" rows =\"50%,*\">\n"
                             "\t\t<FRAME name=\"Frame 1\" src=\"\" scrolling=\"AUTO\">\n"
                             "\t\t<FRAME name=\"Frame 2\" src=\"\" scrolling=\"AUTO\">\n"
                             "</FRAMESET>\n";
    EXPECT_EQ(host.inserts[0].TextBuffer, expected);
    EXPECT_EQ(host.inserts[0].CaretBackOffset, 0);
    // TextBuffer has bare LF breaks, but the host counts the text after its breaks are converted,
    // so the converted length is added to the start at 1. A CaretBackOffset of 0 leaves the caret
    // at the end of the insertion.
    EXPECT_EQ(host.caret(), 1 + toEditorLineBreaks(expected).size());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

TEST_F(FrameWizardTest, TheFramesPageShowsOneLinePerBand)
{
    next();
    next();
    // The height grows by 355 twips for a further band: 770 for the default two, 770 + 355 = 1125
    // for three.
    EXPECT_EQ(w->countPicture[0]->height(), px(770));
    EXPECT_FALSE(w->UpDown2[2]->isVisibleTo(w));
    EXPECT_TRUE(w->UpDown2[1]->isVisibleTo(w));
    back();
    EXPECT_EQ(w->page(), 1);
    w->UpDown1[0]->up->click();
    EXPECT_EQ(w->txtRow[0]->text(), "3");
    next();
    EXPECT_EQ(w->countPicture[0]->height(), px(1125));
    EXPECT_TRUE(w->UpDown2[2]->isVisibleTo(w));
    back();
    back();
    EXPECT_EQ(w->page(), 0);
    EXPECT_FALSE(w->cmdBack->isEnabled());
    w->optCols->click();
    next();
    EXPECT_EQ(w->page(), 2);
    next();
    EXPECT_EQ(w->page(), 4);
    // Index 5 is the third column, 3 * 1 + 2, which has no line while the column count is at its
    // default of 2.
    EXPECT_FALSE(w->UpDown2[5]->isVisibleTo(w));
}

TEST_F(FrameWizardTest, ArrowsStepWithinTheirRange)
{
    // The dialog stays on page 0 throughout. click() works on a button of a hidden page as long as
    // the button is enabled.
    struct Case { QLineEdit* box; QToolButton* arrow; const char* before; const char* after; };
    // An arrow stops only at the limit it moves towards. A band count of 7 steps down to 6, still
    // above 3, and an empty one steps up from 0 to 1, still below 2; the full range check is left
    // to Next and Finish.
    const std::vector<Case> cases = {
        {w->txtRow[0], w->UpDown1[0]->down, "2", "2"},
        {w->txtRow[0], w->UpDown1[0]->up, "2", "3"},
        {w->txtRow[0], w->UpDown1[0]->up, "3", "3"},
        {w->txtRow[1], w->UpDown1[1]->down, "3", "2"},
        {w->Text2[0], w->UpDown2[0]->down, "1", "1"},
        {w->Text2[4], w->UpDown2[4]->up, "1", "2"},
        {w->Text2[5], w->UpDown2[5]->up, "3", "3"},
        {w->Text2[2], w->UpDown2[2]->down, "3", "2"},
        // The arrows count from the number the text starts with, 0 when it starts with none.
        {w->Text2[1], w->UpDown2[1]->up, "", "1"},
        {w->Text2[1], w->UpDown2[1]->up, "x", "1"},
        {w->txtRow[0], w->UpDown1[0]->up, "", "1"},
        {w->txtRow[0], w->UpDown1[0]->down, "7", "6"},
        {w->txtRow[0], w->UpDown1[0]->up, "2x", "3"},
        {w->Text2[3], w->UpDown2[3]->down, "3 frames", "2"},
        {w->Text2[3], w->UpDown2[3]->up, " 2.5", "3"},
    };
    for (const Case& c : cases) {
        c.box->setText(c.before);
        c.arrow->click();
        EXPECT_EQ(c.box->text(), c.after) << c.before;
    }
}

TEST_F(FrameWizardTest, SelectingAndNamingBoxes)
{
    // With three frames in each row the box index is 3 * row + column, counted from 0, so box 4 is
    // the middle one.
    walk(Rows, {3, 3, 3});
    EXPECT_EQ(selectedBoxes(), QList<int>{0});
    EXPECT_EQ(w->Text3->text(), "Frame 1");
    // Neighbouring boxes are 15 twips apart both ways: 1275 + 15 = 1290 from the left and 855 + 15
    // = 870 from the top.
    EXPECT_EQ(w->box(Rows, 4)->geometry(), twips(1290, 870, 1275, 855));
    // A click on box 4's label selects box 4.
    QLabel* label4 = w->box(Rows, 4)->label;
    QTest::mouseClick(w->box(Rows, 4), Qt::LeftButton, {}, label4->geometry().center());
    EXPECT_EQ(selectedBoxes(), QList<int>{4});
    EXPECT_EQ(w->Text3->text(), "Frame 5");
    const QPoint labelPlace = label4->pos();
    // Without the selection the keys would add to "Frame 5" instead of replacing it.
    w->Text3->selectAll();
    QTest::keyClicks(w->Text3, "top");
    EXPECT_EQ(caption(Rows, 4), "top");
    EXPECT_EQ(caption(Rows, 0), "Frame 1");
    // A new caption does not move the label while the user types. Centring waits until the preview
    // is laid out again, which the second visit below checks.
    EXPECT_EQ(label4->pos(), labelPlace);

    // Back and Next: the names stay, box 0 is selected again.
    back();
    EXPECT_EQ(w->page(), 3);
    EXPECT_TRUE(selectedBoxes().isEmpty());
    EXPECT_TRUE(w->cmdNext->isVisible());
    next();
    EXPECT_EQ(caption(Rows, 4), "top");
    EXPECT_EQ(selectedBoxes(), QList<int>{0});
    EXPECT_EQ(w->Text3->text(), "Frame 1");
    // The label is centred again by the layout.
    const QRect box4 = w->box(Rows, 4)->rect();
    // QRect centres are whole pixels, so the centres of an odd and an even width can differ by
    // one.
    EXPECT_NEAR(label4->geometry().center().x(), box4.center().x(), 1);

    // An emptied name box gives an empty name.
    w->Text3->clear();
    EXPECT_EQ(caption(Rows, 0), "");
    // These two settings hold for the whole frame set, not for the selected box: the unnamed frame
    // and "top" both get them.
    w->Check1->setChecked(true);
    w->Combo1->setCurrentText("no");
    w->cmdFinish->click();
    ASSERT_EQ(host.inserts.size(), 1);
    const QString out = host.inserts[0].TextBuffer;
    EXPECT_TRUE(out.contains("\t\t<FRAME name=\"\" src=\"\" scrolling=\"no\" noresize>\n"));
    EXPECT_TRUE(out.contains("\t\t<FRAME name=\"top\" src=\"\" scrolling=\"no\" noresize>\n"));
    EXPECT_TRUE(out.contains("name=\"Frame 9\""));
    // The blank after FRAME keeps the FRAMESET tags out of the count.
    EXPECT_EQ(out.count("<FRAME "), 9);
}

// The scrolling value is written exactly as typed: the list completes nothing, changes no case
// and takes nothing in when Enter is pressed.
TEST_F(FrameWizardTest, ScrollingIsWrittenAsTyped)
{
    for (const char* typed : {"no", "Yes", "a", "nope"}) {
        SCOPED_TRACE(typed);
        // Finish closes the dialog, so each value needs its own. The host is local too, which
        // means the dialog must be gone before this round ends.
        FakeToolHost h;
        QPointer<frmFrame> f = showFrameEditor(h);
        f->cmdNext->click();
        f->cmdNext->click();
        f->cmdNext->click();
        ASSERT_EQ(f->page(), 5);
        QLineEdit* box = f->Combo1->lineEdit();
        box->setFocus();
        box->selectAll();
        // Real key presses are needed here, since a completer reacts to typing and not to
        // setText(). The "a" would show a completion to AUTO.
        QTest::keyClicks(box, typed);
        // By default an editable QComboBox adds its text to the list on Enter, which would raise
        // the count above 3.
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(f->Combo1->count(), 3);
        f->cmdFinish->click();
        ASSERT_EQ(h.inserts.size(), 1);
        const QString frame = QStringLiteral("\t\t<FRAME name=\"Frame 1\" src=\"\" scrolling=\"%1\">\n").arg(typed);
        EXPECT_TRUE(h.inserts[0].TextBuffer.contains(frame)) << h.inserts[0].TextBuffer.toStdString();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Normally null by now, and deleting null does nothing. If the dialog is still there, this
        // removes it before h goes out of scope.
        delete f.data();
    }
}

TEST_F(FrameWizardTest, RowsAndColumnsKeepTheirOwnNames)
{
    walk(Rows, {1, 1, 1});
    QTest::mouseClick(w->box(Rows, 2), Qt::LeftButton);
    w->Text3->setText("bottom");
    back();
    back();
    back();
    EXPECT_EQ(w->page(), 0);
    walk(Columns, {1, 1});
    EXPECT_EQ(w->page(), 5);
    EXPECT_TRUE(w->preview[1]->isVisible());
    EXPECT_FALSE(w->preview[0]->isVisible());
    // Two columns of one frame use boxes 0 and 1 only. Box 2 still has its default caption and
    // takes nothing from box 2 of the rows.
    EXPECT_EQ(caption(Columns, 2), "Frame 3");
    EXPECT_EQ(caption(Rows, 2), "bottom");
    // Entering the preview selected box 0, so this text goes to that box.
    w->Text3->setText("left");
    EXPECT_EQ(caption(Columns, 0), "left");
    EXPECT_EQ(caption(Rows, 0), "Frame 1");
    // Boxes that belong to no frame are hidden.
    EXPECT_TRUE(w->box(Columns, 1)->isVisibleTo(w));
    EXPECT_FALSE(w->box(Columns, 2)->isVisibleTo(w));
}

// A name stays on its box index: the bottom row of three single rows becomes the right-hand
// box of the top row in a layout of 3 and 1.
TEST_F(FrameWizardTest, NamesStayOnTheirBoxIndexAcrossLayouts)
{
    walk(Rows, {1, 1, 1});
    QTest::mouseClick(w->box(Rows, 2), Qt::LeftButton);
    w->Text3->setText("bottom");
    back();
    back();
    w->txtRow[0]->setText("2");
    next();
    w->Text2[0]->setText("3");
    w->Text2[1]->setText("1");
    next();
    // Indexes run on from band to band: the first row takes 0 to 2, the second starts at 3. Box 2
    // begins at 2 * (1275 + 15) = 2580, and the second row at 1290 + 30 = 1320.
    EXPECT_EQ(w->box(Rows, 2)->geometry(), twips(2580, 0, 1275, 1290));
    EXPECT_EQ(caption(Rows, 2), "bottom");
    EXPECT_EQ(w->box(Rows, 3)->geometry(), twips(0, 1320, 3915, 1290));
    EXPECT_EQ(caption(Rows, 3), "Frame 4");
    w->cmdFinish->click();
    ASSERT_EQ(host.inserts.size(), 1);
    EXPECT_EQ(host.inserts[0].TextBuffer,
              "<FRAMESET cols =\"100%\" rows =\"50%,*\">\n"
              "\t<FRAMESET cols =\"33%,33%,*\">\n"
              "\t\t<FRAME name=\"Frame 1\" src=\"\" scrolling=\"AUTO\">\n"
              "\t\t<FRAME name=\"Frame 2\" src=\"\" scrolling=\"AUTO\">\n"
              "\t\t<FRAME name=\"bottom\" src=\"\" scrolling=\"AUTO\">\n"
              "\t</FRAMESET>\n"
              "\t\t<FRAME name=\"Frame 4\" src=\"\" scrolling=\"AUTO\">\n"
              "</FRAMESET>\n");
}

TEST_F(FrameWizardTest, CountsOutsideTheirRangeAreRefusedAtNext)
{
    // A band of -1 puts the typed text in the band count itself. Otherwise it is the band's index
    // from 0, while the message counts from 1.
    struct Case { FrameDirection d; int band; const char* typed; const char* message; };
    const std::vector<Case> cases = {
        {Rows, -1, "5", "The number of rows must be a whole number from 2 to 3."},
        {Rows, -1, "", "The number of rows must be a whole number from 2 to 3."},
        {Columns, -1, "abc", "The number of columns must be a whole number from 2 to 3."},
        {Columns, -1, "1", "The number of columns must be a whole number from 2 to 3."},
        {Rows, 1, "0", "The number of frames in row 2 must be a whole number from 1 to 3."},
        {Rows, 0, "2.5", "The number of frames in row 1 must be a whole number from 1 to 3."},
        {Columns, 2, "4", "The number of frames in column 3 must be a whole number from 1 to 3."},
        {Columns, 1, "99999999999", "The number of frames in column 2 must be a whole number from 1 to 3."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        host.messages.clear();
        // Going back checks nothing and shows no message, so a bad count left by the previous case
        // does not hold up this loop.
        while (w->page() != 0)
            back();
        (c.d == Rows ? w->optRows : w->optCols)->click();
        next();
        const int s = c.d == Rows ? 0 : 1;
        const int bandsPage = 1 + s;
        // Band 2 is read only when there are three bands. For a band of -1 this value is
        // overwritten just below.
        w->txtRow[s]->setText(c.band == 2 ? "3" : "2");
        if (c.band < 0) {
            w->txtRow[s]->setText(c.typed);
            next();
            EXPECT_EQ(w->page(), bandsPage);
        } else {
            next();
            w->Text2[3 * s + c.band]->setText(c.typed);
            next();
            EXPECT_EQ(w->page(), bandsPage + 2);
            // The fields keep their text when the dialog goes back. The "2.5" left in row 1 would
            // stop the walk with two rows after this loop.
            w->Text2[3 * s + c.band]->setText("1");
        }
        ASSERT_EQ(host.messages.size(), 1);
        EXPECT_EQ(host.messages[0].text, c.message);
        EXPECT_EQ(host.messages[0].title, "Quirnel Frame Editor");
        EXPECT_EQ(host.messages[0].style, vbExclamation);
    }
    // A frames count beyond the band count is not read.
    while (w->page() != 0)
        back();
    w->optRows->click();
    next();
    w->txtRow[0]->setText("2");
    next();
    w->Text2[2]->setText("junk");
    next();
    EXPECT_EQ(w->page(), 5);
    // Finish reads the counts again and writes nothing for a count out of its range.
    host.messages.clear();
    // This field belongs to page 1, so the new count reaches Finish without having passed through
    // Next.
    w->txtRow[0]->setText("4");
    w->cmdFinish->click();
    EXPECT_TRUE(host.inserts.isEmpty());
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages[0].text, "The number of rows must be a whole number from 2 to 3.");
    // A refused Finish leaves the dialog open, so the count can be corrected and Finish clicked
    // again.
    EXPECT_TRUE(w->isVisible());
    w->txtRow[0]->setText("2");
    w->cmdFinish->click();
    ASSERT_EQ(host.inserts.size(), 1);
    EXPECT_TRUE(host.inserts[0].TextBuffer.startsWith("<FRAMESET cols =\"100%\" rows =\"50%,*\">\n"));
}

TEST_F(FrameWizardTest, CancelInsertsNothing)
{
    // These counts are all valid, so it is Cancel, not a refused count, that keeps the host empty.
    walk(Columns, {2, 2, 2});
    w->cmdCancel->click();
    EXPECT_TRUE(host.inserts.isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}
