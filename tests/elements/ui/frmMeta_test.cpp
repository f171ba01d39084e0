/*
 * Exercises the dialog that edits a page's meta information, against a fake host and the settings
 * store. Fields travel as one MetaFields value between the widgets, the store and the generated
 * block. Saving and inserting are separate: Save Info and Escape write settings and leave the
 * document alone, while OK changes the document and stores nothing. With ChkMeta unticked OK
 * inserts at the caret; ticked, it replaces the META tags already there and places the new block
 * itself.
 */
#include "core/ui/ToolWindows.h"
#include "elements/ui/ElementTools.h"
#include "elements/ui/frmMeta.h"
#include "platform/ProgramName.h"
#include "platform/SettingsStore.h"
#include "support/ToolWindowTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace quirnel;
using namespace quirnel::test;

namespace {

class MetaEditorTest : public ToolWindowTest<frmMeta> {
protected:
    // Supplies values that all differ from a default MetaFields, so a field lost on the way
    // through the store or the widgets makes the comparison fail. The description holds a CRLF to
    // cover line end conversion.
    static MetaFields sample()
    {
        MetaFields f;
        f.author = "Ann";
        f.description = "One\r\nTwo";
        f.refresh = "next.htm";
        f.time = "15";
        f.index = false;
        return f;
    }
};

}  // namespace

TEST_F(MetaEditorTest, SaveInfoKeepsTheFieldsForTheNextOpening)
{
    {
        // The inner scope destroys this dialog before the next one is built, so what the second
        // shows can only have come from the settings.
        frmMeta dlg(*host, host->hostWindow());
        EXPECT_EQ(dlg.windowTitle(), "Quirnel Meta Editor");
        EXPECT_EQ(dlg.fields(), MetaFields{});
        EXPECT_TRUE(dlg.Option1->isChecked());
        dlg.setFields(sample());
        dlg.ChkMeta->setChecked(true);
        dlg.cmdSave->click();
    }
    EXPECT_EQ(SettingsStore::GetSetting(settingsApp(), "Meta", "Description"), "One\r\nTwo");
    frmMeta again(*host, host->hostWindow());
    EXPECT_EQ(again.fields(), sample());
    // The text widget holds line ends as LF, while fields() and the stored setting use CRLF.
    // "One\r\nTwo" therefore appears here as "One\nTwo" and must be converted back when read.
    EXPECT_EQ(again.txtDesc->toPlainText(), "One\nTwo");
    // An index value of false selects Option2, where the default selected Option1. ChkMeta was
    // ticked when saving but is not among the saved fields, so it opens unticked.
    EXPECT_TRUE(again.Option2->isChecked());
    EXPECT_FALSE(again.ChkMeta->isChecked());
    EXPECT_TRUE(host->inserts.isEmpty());
}

TEST_F(MetaEditorTest, EscapeRunsSaveInfoAndTheDialogStaysOpen)
{
    frmMeta dlg(*host, host->hostWindow());
    dlg.show();
    dlg.setFields(sample());
    // The three widgets treat keys differently: a line edit, a multi-line editor and a check box.
    // Escape has to reach the save whichever of them has the focus.
    for (QWidget* focused : std::initializer_list<QWidget*>{dlg.txtAuthor, dlg.txtDesc, dlg.ChkMeta}) {
        SCOPED_TRACE(focused->metaObject()->className());
        // Wiping the section in each pass proves that this Escape did the saving; otherwise the
        // values from the previous pass would satisfy the check.
        SettingsStore::DeleteSection(settingsApp(), "Meta");
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key_Escape);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(MetaFields::load(), sample());
    }
    EXPECT_TRUE(host->inserts.isEmpty());
    dlg.close();  // the close box still closes
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(MetaEditorTest, ClearEmptiesTheFieldsButNotTheSettings)
{
    // The settings are filled before the dialog is built, so Clear has real values to empty, and
    // the store can be checked afterwards for being untouched.
    sample().save();
    frmMeta dlg(*host, host->hostWindow());
    dlg.ChkMeta->setChecked(true);
    dlg.cmdClear->click();
    EXPECT_EQ(dlg.fields(), MetaFields{});
    EXPECT_TRUE(dlg.ChkMeta->isChecked());
    EXPECT_EQ(MetaFields::load(), sample());
}

TEST_F(MetaEditorTest, RefreshTimeStaysWithinTheSpinnersRange)
{
    frmMeta dlg(*host, host->hostWindow());
    // Stored times are text and may hold anything. 30 passes through, 99 is cut to the upper limit
    // 60, -4 is raised to 0, and "x", which is no number, becomes 0.
    const struct { const char* stored; const char* shown; } rows[] = {{"30", "30"}, {"99", "60"}, {"-4", "0"}, {"x", "0"}};
    for (const auto& r : rows) {
        MetaFields f;
        f.time = r.stored;
        dlg.setFields(f);
        EXPECT_EQ(dlg.fields().time, r.shown) << r.stored;
    }
}

// The Refresh Time box cannot be typed into; its spinner steps it.
TEST_F(MetaEditorTest, RefreshTimeChangesOnlyByItsSpinner)
{
    frmMeta dlg(*host, host->hostWindow());
    dlg.show();
    QSpinBox* box = dlg.txtTime;
    box->setFocus();
    // If keys were accepted, the digits and Backspace would alter the value; it stays at its
    // initial 0.
    QTest::keyClicks(box, "45");
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(dlg.fields().time, "0") << "typing changes nothing";

    // The arrows are not child widgets, so their positions are asked of the style. The option must
    // describe the box as it is drawn, with its size, frame and sub-controls, or the computed
    // points could miss the arrows.
    QStyleOptionSpinBox option;
    option.initFrom(box);
    option.subControls = QStyle::SC_All;
    option.frame = true;
    const auto arrow = [&](QStyle::SubControl part) {
        return box->style()->subControlRect(QStyle::CC_SpinBox, &option, part, box).center();
    };
    // Starting from 0, two steps up and one down give 1, which shows that both arrows work.
    QTest::mouseClick(box, Qt::LeftButton, {}, arrow(QStyle::SC_SpinBoxUp));
    QTest::mouseClick(box, Qt::LeftButton, {}, arrow(QStyle::SC_SpinBoxUp));
    QTest::mouseClick(box, Qt::LeftButton, {}, arrow(QStyle::SC_SpinBoxDown));
    EXPECT_EQ(dlg.fields().time, "1");
    // The mask drops the vertical alignment bits, which would otherwise make the comparison fail.
    EXPECT_EQ(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(MetaEditorTest, OkInsertsTheBlockAtTheCaret)
{
    host->text = "<head>\r\n\r\n</head>";
    // "<head>" and its CRLF take 8 characters, so the caret stands at the start of the empty line.
    host->selStart = 8;
    frmMeta dlg(*host, host->hostWindow());
    dlg.setFields(sample());
    dlg.cmdOK->click();
    ASSERT_EQ(host->inserts.size(), 1);
    // The expected block is built from the same fields and options, so this checks where the text
    // goes and that it is passed on unaltered, not its wording.
    EXPECT_EQ(host->inserts[0].TextBuffer, metaInsertBlock(sample(), host->options));
    EXPECT_EQ(host->inserts[0].CaretBackOffset, 0);
    EXPECT_TRUE(host->replacements.isEmpty());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(SettingsStore::HasSetting(settingsApp(), "Meta", "Author"));  // OK does not save
}

TEST_F(MetaEditorTest, OkReplacesEveryMetaInOneReplacement)
{
    host->text = "<html>\r\n<head>\r\n<meta name=\"author\" content=\"Old\">\r\n"
                 "<!-- <meta name=\"keywords\" content=\"old\"> -->\r\n<title>t</title>\r\n</head>";
    frmMeta dlg(*host, host->hostWindow());
    dlg.txtAuthor->setText("Ann");
    dlg.ChkMeta->click();
    dlg.cmdOK->click();
    // Several tags are removed and a block is added, yet the host must see a single replacement.
    ASSERT_EQ(host->replacements.size(), 1);
    // The first old tag disappears together with its line. The one inside the comment goes too,
    // but the comment stays, with the two spaces that surrounded the tag. The new lines follow the
    // title line, generator first.
    EXPECT_EQ(host->text, "<html>\r\n<head>\r\n<!--  -->\r\n<title>t</title>\r\n"
                          "\t<META name=\"generator\" content=\"Quirnel\">\r\n"
                          "\t<META name=\"author\" content=\"Ann\">\r\n</head>");
    EXPECT_TRUE(host->changed);
    EXPECT_TRUE(host->inserts.isEmpty());
}

// Replacing leaves the caret at the start of the line after the last META line written, and
// records it.
TEST_F(MetaEditorTest, ReplacingLeavesTheCaretAfterTheLastLineWritten)
{
    const QString gen = "\t<META name=\"generator\" content=\"Quirnel\">\r\n";
    const QString ann = "\t<META name=\"author\" content=\"Ann\">\r\n";
    const struct {
        const char* name;
        const char* document;
        const char* author;
        // Comparing all the text left of the caret checks the caret and the edits before it at
        // once. Where nothing follows the title, a line break must be added before the block.
        QString beforeCaret;
    } cases[] = {
        {"after the title line, old META after it removed",
         "<html><head>\r\n<title>t</title>\r\n<meta name=\"a\" content=\"b\">\r\n</head></html>", "Ann",
         "<html><head>\r\n<title>t</title>\r\n" + gen + ann},
        {"generator line only", "<head><title>t</title>\r\n</head>", "", "<head><title>t</title>\r\n" + gen},
        {"title at the very end", "<title>t</title>", "Ann", "<title>t</title>\r\n" + gen + ann},
        {"a META kept in a comment after the block",
         "<title>t</title>\r\n<!-- <meta name=x> -->\r\n<meta name=y>", "Ann", "<title>t</title>\r\n" + gen + ann},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host per row keeps the previous row's recorded caret out of the checks. The caret
        // starts at 3, inside the first tag, so one that never moved would fail.
        host = std::make_unique<FakeToolHost>();
        host->text = QString::fromLatin1(c.document);
        host->selStart = 3;
        frmMeta dlg(*host, host->hostWindow());
        dlg.txtAuthor->setText(c.author);
        dlg.ChkMeta->setChecked(true);
        dlg.cmdOK->click();
        EXPECT_EQ(host->text.left(host->caret()), c.beforeCaret);
        EXPECT_EQ(host->lastCaret, host->caret()) << "the caret is recorded";
    }

    // Nothing to change: the caret still goes after the block.
    host = std::make_unique<FakeToolHost>();
    // With the fields empty the block is the generator line alone, which already follows the
    // title, so the result would equal the current text and no replacement is made.
    host->text = "<title>t</title>\r\n" + gen + "</head>";
    frmMeta dlg(*host, host->hostWindow());
    dlg.ChkMeta->setChecked(true);
    dlg.cmdOK->click();
    EXPECT_TRUE(host->replacements.isEmpty()) << "the document already holds this block";
    EXPECT_EQ(host->text.left(host->caret()), "<title>t</title>\r\n" + gen);
    EXPECT_EQ(host->lastCaret, host->caret());
}

TEST_F(MetaEditorTest, UnreadableMetaLeavesTheDocumentWithAMessage)
{
    // The quote opened before "a" is never closed, so the tag's end cannot be determined. The
    // whole operation is given up, and the dialog stays open with its entries.
    host->text = "<head>\r\n<meta name=\"a>\r\n</head>";
    frmMeta dlg(*host, host->hostWindow());
    dlg.show();
    dlg.ChkMeta->setChecked(true);
    dlg.cmdOK->click();
    ASSERT_EQ(host->messages.size(), 1);
    EXPECT_EQ(host->messages[0].title, "Quirnel Meta Error");
    EXPECT_TRUE(host->replacements.isEmpty());
    EXPECT_FALSE(host->changed);
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(MetaEditorTest, OpensModalFromTheRegistry)
{
    registerElementTools();
    ASSERT_TRUE(openToolWindow("frmMeta", *host));
    // Opening returns while the modal window is still up, so the test can go on to inspect and
    // cancel it.
    frmMeta* open = visibleWindow();
    ASSERT_TRUE(open);
    EXPECT_TRUE(open->isModal());
    open->cmdCancel->click();
    EXPECT_TRUE(host->inserts.isEmpty());
}
