/*
 * Runs view, option and help menu items on a started main window, then tests the About window by
 * itself. The option tests follow a choice to the open editors, the preferences or check marks,
 * and the stored settings read with config(). They also check what a restyling must leave alone:
 * text, caret, changed mark, active document and undo history. The font picker's reply is queued
 * in dialogs->answers before the command, and messages are read from prompts->shown.
 */
#include "support/UiTestSupport.h"

#include "app/MenuCommands.h"
#include "app/ViewOptionsCommands.h"
#include "app/frmAbout.h"
#include "core/Document.h"
#include "core/RtfColor.h"
#include "core/Workspace.h"
#include "platform/ui/RichTextBox.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

using namespace quirnel;
using namespace quirnel::test;

namespace {
class ViewOptionsTest : public UiFixture {};
}  // namespace

TEST_F(ViewOptionsTest, WordWrapSwitchesEveryEditorAndIsStored)
{
    start();
    // An untouched Untitled would be reused by NewDocument; with text in it, a second editor opens
    // and the loops below cover two.
    editor().setText("a");
    w->NewDocument();
    runMenuItem(*w, OptionsItem::WordWrap);
    for (RichTextBox* e : w->allEditors())
        EXPECT_EQ(e->RightMargin(), RichTextBox::kNoWrapMargin);
    EXPECT_EQ(config("wordwrap"), "False");
    runMenuItem(*w, OptionsItem::WordWrap);
    for (RichTextBox* e : w->allEditors())
        EXPECT_EQ(e->RightMargin(), 0);
    EXPECT_EQ(config("wordwrap"), "True");
}

TEST_F(ViewOptionsTest, ColourCodingKeepsMarksCaretsAndTheActiveDocument)
{
    start();
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            w->NewDocument();
        editor().setText(QString("<b>doc %1</b>").arg(i));
        editor().setSelStart(2 + i);
        // Comes after setText, which itself marks the document changed. The carets end at 2, 3 and
        // 4 and only the middle document is marked, so a mix-up between documents would show.
        w->setChanged(workspace().documents.ActiveDocIndex, i == 1);
    }
    // The middle document is neither the first nor the last one created, so a recolouring that
    // ended on either would fail the check of ActiveDocIndex.
    w->picTabBox_Click(2);
    runMenuItem(*w, OptionsColorItem::None);
    EXPECT_EQ(workspace().documents.ActiveDocIndex, 2);
    EXPECT_EQ(config("ColorInfo"), "0");
    EXPECT_TRUE(w->menuItem(OptionsColorItem::None)->isChecked());
    EXPECT_FALSE(w->menuItem(OptionsColorItem::Full)->isChecked());
    const QList<int> docs = w->documentIndexes();
    for (int n = 0; n < docs.size(); ++n) {
        EXPECT_EQ(w->document(docs[n])->changed, n == 1) << n;
        EXPECT_EQ(w->txtEdit(docs[n])->SelStart(), 2 + n) << n;
        EXPECT_EQ(w->txtEdit(docs[n])->slotAt(0), TextSlot);  // plain in mode None
    }
    runMenuItem(*w, OptionsColorItem::Full);
    // Position 0 is the "<" of <b>, which belongs to a tag and so takes the element colour again.
    EXPECT_EQ(w->txtEdit(docs[0])->slotAt(0), ElementSlot);
    EXPECT_EQ(w->document(docs[0])->history.highestNonEmpty(), 0);  // no undo step for a recolouring
}

TEST_F(ViewOptionsTest, EditorFont)
{
    start();
    editor().setText("<p>");
    // Clears the mark left by setText, so the later check of changed sees the font command alone.
    w->setChanged(1, false);
    dialogs->answers.append(PickerAnswer{true, {}, 0, "DejaVu Sans Mono", 11});
    runMenuItem(*w, OptionsFontItem::UserFont);
    EXPECT_EQ(workspace().preferences.EditorFontName, "DejaVu Sans Mono");
    EXPECT_EQ(config("fntName"), "DejaVu Sans Mono");
    EXPECT_EQ(config("fntSize"), "11");
    EXPECT_EQ(config("fntCheck"), "True");
    EXPECT_EQ(editor().fontName(), "DejaVu Sans Mono");
    EXPECT_EQ(editor().Text(), "<p>");
    EXPECT_FALSE(doc().changed);

    runMenuItem(*w, OptionsFontItem::SystemFont);
    EXPECT_EQ(editor().fontName(), "MS Sans Serif");
    EXPECT_EQ(config("fntCheck"), "False");
    EXPECT_EQ(config("fntName"), "DejaVu Sans Mono");  // kept
    runMenuItem(*w, OptionsFontItem::UserFont);                    // cancelled: nothing changes
    EXPECT_EQ(editor().fontName(), "MS Sans Serif");
}

TEST_F(ViewOptionsTest, ToggleFileListTwiceRestoresThePanel)
{
    start();
    w->showNormal();
    w->resize(1200, 800);
    pump();
    // SizeControls takes its argument by reference and writes back the position it settled on,
    // hence the variable. 3000 lies between the lower limit of 2000 and half the window's width,
    // so it is kept as given.
    double x = 3000;
    w->SizeControls(x);
    pump();
    const double before = w->splitterPosition();
    runMenuItem(*w, ViewItem::FileList);
    EXPECT_FALSE(w->filePanelVisible());
    runMenuItem(*w, ViewItem::FileList);
    pump();
    EXPECT_TRUE(w->filePanelVisible());
    EXPECT_NEAR(w->splitterPosition(), before, 30);
}

TEST_F(ViewOptionsTest, HelpWithoutHelpFiles)
{
    start();
    runMenuItem(*w, HelpItem::HelpCenter);
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(prompts->shown[0].text, "No Help File Available");
    // With a help file named, ShowHelp gets past the first message and rejects the command value 5
    // instead.
    helpFileName() = writeFile("x.hlp", "x");
    ShowHelp(*w, 5, QString());
    EXPECT_EQ(prompts->shown.last().text, "Invalid Help Command Value");
    // The name is set through a reference to shared state, so it is emptied here or later tests
    // would still find it.
    helpFileName().clear();
}

TEST(AboutWindow, TextsAndLinks)
{
    frmAbout about(nullptr);
    EXPECT_EQ(about.lblVersion->text(), "Version Number: 2.10.1");
    EXPECT_TRUE(about.lblAbout->text().startsWith("     This program written by"));
    EXPECT_EQ(about.cmdAbout->text(), "Back to Quirnel");
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent delivers the press at once, so the label's colour can be read on the next line
    // without pumping the event queue.
    QApplication::sendEvent(about.Label2, &press);
    EXPECT_EQ(about.Label2->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-50, -50), QPointF(-50, -50), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(about.Label2, &release);  // released outside: red again, nothing opened
    EXPECT_EQ(about.Label2->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}
