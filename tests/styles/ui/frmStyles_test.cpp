/*
 * Exercises the style sheet editor from its controls to the declarations that reach the fake host.
 * Each property has a tick, optional kinds and inputs: the tick enables the kinds, the chosen kind
 * enables its inputs, and Add writes the ticked properties of the visible page alone. Whether they
 * go inline or stacked comes from stored settings, so tests that compare written text set those
 * before building the window. Files, colours and cancelled dialogs come from queued picker
 * answers. The last tests cover the number boxes and the reuse and placing of the window.
 */
#include "support/FakeToolHost.h"
#include "support/WindowTestSupport.h"

#include "core/ui/frmFontList.h"
#include "platform/ProgramName.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Screen.h"
#include "styles/ui/NumberBox.h"
#include "styles/ui/StyleWindows.h"
#include "styles/ui/frmStyles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace quirnel;
using namespace quirnel::test;

namespace {

class StyleSheetEditorTest : public WindowFixture {
protected:
    FakeToolHost host;

    // Sets an input according to its class, so tests need not know which control a property uses.
    // It writes the text directly, without key events or a choice from the list; an input of
    // another class is left as it is.
    static void choose(QWidget* input, const QString& text)
    {
        if (auto* c = qobject_cast<QComboBox*>(input))
            c->setEditText(text);
        else if (auto* n = qobject_cast<NumberBox*>(input))
            n->setText(text);
        else if (auto* e = qobject_cast<QLineEdit*>(input))
            e->setText(text);
    }
    // Looks through the widgets of every kind, not just the chosen one, so false means that no
    // input can be used. The tick and the kind buttons are not counted: a property with its kinds
    // enabled but none chosen still gives false.
    static bool anyEnabled(const PropertyControls& p)
    {
        for (const QList<QWidget*>& widgets : p.kindWidgets)
            for (QWidget* w : widgets)
                if (w->isEnabled())
                    return true;
        return false;
    }
    // The preview is read from its palette: side 0 is the text colour, any other side the
    // background.
    static QColor previewColor(const frmStyles& w, int side)
    {
        return w.txtClrPreview->palette().color(side == 0 ? QPalette::WindowText : QPalette::Window);
    }
};

}  // namespace

TEST_F(StyleSheetEditorTest, InsertionOptionsComeFromTheSettingsAndAreStoredOnClick)
{
    const struct {
        const char* name;
        const char* inlineValue;   // nullptr: not stored
        const char* indentValue;
        // "1" in optStyInline means stacked and "0" inline, despite the key's name. A missing
        // value and an unknown one differ for the indent box: missing gives unticked, unknown
        // keeps it ticked.
        bool stacked, indentTicked, indentEnabled;
    } cases[] = {
        {"first opening: stacked, not indented", nullptr, nullptr, true, false, true},
        {"stacked and indented", "1", "1", true, true, true},
        {"inline disables the indent box whatever it holds", "0", "1", false, true, false},
        {"inline, not indented", "0", "0", false, false, false},
        {"an unknown value keeps the design state", "x", "y", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings outlast the window of the previous case, so both keys are removed before the
        // case stores its own. A nullptr row then really starts without them.
        SettingsStore::DeleteSetting(settingsApp(), "Config", "optStyInline");
        SettingsStore::DeleteSetting(settingsApp(), "Config", "chkStyIndent");
        if (c.inlineValue)
            setConfig("optStyInline", c.inlineValue);
        if (c.indentValue)
            setConfig("chkStyIndent", c.indentValue);
        frmStyles w(host);
        EXPECT_EQ(w.optStyCode[1]->isChecked(), c.stacked);
        EXPECT_EQ(w.optStyCode[0]->isChecked(), !c.stacked);
        EXPECT_EQ(w.chkStyCode->isChecked(), c.indentTicked);
        EXPECT_EQ(w.chkStyCode->isEnabled(), c.indentEnabled);
    }
    frmStyles w(host);
    // Each click is stored at once, with no OK needed.
    w.optStyCode[0]->click();
    EXPECT_EQ(config("optStyInline"), "0");
    EXPECT_FALSE(w.chkStyCode->isEnabled());
    // Back to stacked before the indent box is used: inline disables that box, and click() has no
    // effect on a disabled one.
    w.optStyCode[1]->click();
    EXPECT_EQ(config("optStyInline"), "1");
    w.chkStyCode->click();
    EXPECT_EQ(config("chkStyIndent"), w.chkStyCode->isChecked() ? "1" : "0");
    // A second click covers the other state, whichever one the box started in.
    w.chkStyCode->click();
    EXPECT_EQ(config("chkStyIndent"), w.chkStyCode->isChecked() ? "1" : "0");
}

TEST_F(StyleSheetEditorTest, AddWritesTheVisiblePageAsOneInsertion)
{
    // Inline puts a blank after every declaration, the last one included, and that is why the
    // expected text ends in "; ".
    setConfig("optStyInline", "0");
    host.text = "P { }";
    // Position 3 is the blank between the braces of "P { }".
    host.selStart = 3;
    host.selLength = 1;  // the blank is replaced
    frmStyles w(host);
    w.show();
    EXPECT_EQ(w.currentPage(), StylePage::Fonts);
    w.fontStyle.tick->click();
    choose(w.fontStyle.inputs[0], "italic");
    w.fontWeight.tick->click();
    choose(w.fontWeight.inputs[0], "700");
    w.cmdAdd->click();
    ASSERT_EQ(host.inserts.size(), 1);
    EXPECT_EQ(host.inserts[0].TextBuffer, "font-style: italic; font-weight: 700; ");
    // With QUIRNEL_GRAB set, the run also saves a picture of each of the six pages, /tmp/sty0.png
    // to /tmp/sty5.png. This checks nothing.
    if (qEnvironmentVariableIsSet("QUIRNEL_GRAB"))
        for (int i = 0; i < 6; ++i) {
            w.TabStrip->setCurrentIndex(i);
            w.grab().save(QStringLiteral("/tmp/sty%1.png").arg(i));
        }
    // The loop above leaves the sixth page in front, and Add writes the visible page, so the first
    // one is brought back.
    w.TabStrip->setCurrentIndex(0);
    EXPECT_EQ(host.inserts[0].CaretBackOffset, 0);
    EXPECT_EQ(host.text, "P {font-style: italic; font-weight: 700; }");
    EXPECT_TRUE(w.isVisible()) << "Add keeps the window open";

    // Another page: the ticks on Fonts stay but are not written; nothing ticked writes nothing.
    w.TabStrip->setCurrentIndex(5);
    w.cmdAdd->click();
    EXPECT_EQ(host.inserts.size(), 1) << "nothing written, nothing inserted";
    w.TabStrip->setCurrentIndex(0);
    EXPECT_TRUE(w.fontStyle.tick->isChecked());

    // Stacked and indented, then closed.
    w.optStyCode[1]->click();
    // A click toggles the box, so it is clicked only when unticked; otherwise a box that starts
    // ticked would lose its tick.
    if (!w.chkStyCode->isChecked())
        w.chkStyCode->click();
    w.cmdAddClose->click();
    ASSERT_EQ(host.inserts.size(), 2);
    // Stacked starts each line with a tab and ends it with a CRLF, where inline had a blank.
    EXPECT_EQ(host.inserts[1].TextBuffer, "\tfont-style: italic;\r\n\tfont-weight: 700;\r\n");
    EXPECT_FALSE(w.isVisible());
}

TEST_F(StyleSheetEditorTest, TicksAndKindsEnableTheirInputs)
{
    frmStyles w(host);
    // At opening every input of an unticked property is off.
    EXPECT_FALSE(anyEnabled(w.fontSize));
    EXPECT_FALSE(w.fontSize.kinds[0]->isEnabled());
    EXPECT_FALSE(anyEnabled(w.border[0]));
    EXPECT_FALSE(w.txtBorClr[0]->isEnabled());

    // Ticking enables the chosen kind's inputs only; a kind click moves them.
    w.indent.tick->click();
    // Length is the kind chosen at opening, so its input is the one that comes on.
    EXPECT_TRUE(w.indent.inputs[Length]->isEnabled());
    EXPECT_FALSE(w.indent.inputs[Percent]->isEnabled());
    w.indent.kinds[Percent]->click();
    EXPECT_FALSE(w.indent.inputs[Length]->isEnabled());
    EXPECT_TRUE(w.indent.inputs[Percent]->isEnabled());
    w.indent.tick->click();
    EXPECT_FALSE(anyEnabled(w.indent));
    EXPECT_TRUE(w.indent.kinds[Percent]->isChecked()) << "unticking keeps the kind";

    // Unticking Positioning goes back to Length.
    w.position.tick->click();
    w.position.kinds[PositionValue]->click();
    w.position.tick->click();
    // Unlike the indent above, which keeps Percent, this property forgets its kind when unticked.
    EXPECT_TRUE(w.position.kinds[PositionLength]->isChecked());

    // A border side brings its colour and style.
    w.border[SideLeft].tick->click();
    EXPECT_TRUE(w.txtBorClr[SideLeft]->isEnabled());
    EXPECT_TRUE(w.cmdBorClr[SideLeft]->isEnabled());
    EXPECT_TRUE(w.border[SideLeft].inputs[BorderStyle]->isEnabled());

    // After clearing Fonts, Font Size has no kind: ticking it enables the kinds but no input.
    w.fontSize.tick->click();
    w.clearPage(StylePage::Fonts);
    // -1 stands for no kind chosen. Clearing still leaves 100 in the percent input rather than an
    // empty text.
    EXPECT_EQ(w.fontSize.value().kind, -1);
    EXPECT_EQ(w.fontSize.value().inputs[FontPercent], "100");
    w.fontSize.tick->click();
    EXPECT_TRUE(w.fontSize.kinds[FontLength]->isEnabled());
    EXPECT_FALSE(anyEnabled(w.fontSize));
}

TEST_F(StyleSheetEditorTest, FontFamilyChoicesEnableEachOther)
{
    frmStyles w(host);
    EXPECT_FALSE(w.chkFontFirst->isEnabled());
    // The boxes form a chain of family, first, second and generic, each enabled by the one before.
    // They have to be clicked in this order, since a click on a disabled box is lost.
    w.fontFamily.tick->click();
    w.chkFontFirst->click();
    w.chkFontSecond->click();
    w.chkFontGeneric->click();
    EXPECT_TRUE(w.cboFontGeneric->isEnabled());
    EXPECT_TRUE(w.cmdFontSecond->isEnabled());
    w.chkFontFirst->click();  // everything below goes off, ticks kept
    EXPECT_FALSE(w.txtFontFirst->isEnabled());
    EXPECT_FALSE(w.chkFontSecond->isEnabled());
    EXPECT_FALSE(w.cboFontGeneric->isEnabled());
    EXPECT_TRUE(w.chkFontGeneric->isChecked());
    // Ticking the first font again brings the whole chain back, because the ticks below it were
    // kept.
    w.chkFontFirst->click();
    EXPECT_TRUE(w.cboFontGeneric->isEnabled());
    // Breaking the chain in the middle turns off only what comes after: the first font stays
    // usable, the second and the generic one do not.
    w.chkFontSecond->click();
    EXPECT_TRUE(w.txtFontFirst->isEnabled());
    EXPECT_FALSE(w.txtFontSecond->isEnabled());
    EXPECT_FALSE(w.cboFontGeneric->isEnabled());
}

TEST_F(StyleSheetEditorTest, AllSidesBoxesTurnTheOtherSidesOff)
{
    frmStyles w(host);
    EXPECT_FALSE(w.chkAllMarg->isEnabled()) << "until Top is ticked";
    // Right gets its own tick before the all-sides box is used, so the test can see later that the
    // tick survives being disabled.
    w.margin[SideRight].tick->click();
    w.margin[SideTop].tick->click();
    w.margin[SideTop].tick->click();  // Top unticked again: the box stays usable
    w.chkAllMarg->click();
    // Top is left out because it supplies the value for all sides. Right is still ticked here, yet
    // its inputs have to be off.
    for (int side : {SideRight, SideBottom, SideLeft}) {
        EXPECT_FALSE(w.margin[side].tick->isEnabled()) << side;
        EXPECT_FALSE(anyEnabled(w.margin[side])) << side;
    }
    // Width is no side, so the box leaves it alone.
    EXPECT_TRUE(w.margin[SideWidth].tick->isEnabled());
    EXPECT_TRUE(w.margin[SideRight].tick->isChecked());
    w.chkAllMarg->click();
    EXPECT_TRUE(w.margin[SideBottom].tick->isEnabled());
    EXPECT_TRUE(w.margin[SideRight].inputs[Length]->isEnabled()) << "restored from its own tick";

    // Clearing Borders keeps its all-sides tick; clearing Margins takes it off.
    w.border[SideTop].tick->click();
    w.chkAllBor->click();
    // The margin box was switched off above, so this click turns it on and gives the clearing
    // below something to take off.
    w.chkAllMarg->click();
    w.clearPage(StylePage::Borders);
    w.clearPage(StylePage::Margins);
    EXPECT_TRUE(w.chkAllBor->isChecked());
    EXPECT_FALSE(w.chkAllMarg->isChecked());
    EXPECT_FALSE(w.border[SideTop].tick->isChecked());
    // The all-sides tick of Borders survived the clearing, so the other sides stay disabled even
    // though Top is no longer ticked.
    EXPECT_FALSE(w.border[SideRight].tick->isEnabled());
}

TEST_F(StyleSheetEditorTest, ColourPickersAndPreview)
{
    frmStyles w(host);
    w.show();
    w.TabStrip->setCurrentIndex(5);
    EXPECT_EQ(previewColor(w, 0), QColor(Qt::black));
    EXPECT_EQ(previewColor(w, 1), QColor(Qt::white));

    // A named colour is previewed.
    w.color[0].tick->click();
    w.cboClrVal[0]->setCurrentIndex(0);
    // QComboBox emits activated for a choice by the user, not for setCurrentIndex, so the signal
    // is sent by hand to make the preview follow.
    emit w.cboClrVal[0]->activated(0);
    EXPECT_EQ(previewColor(w, 0), QColor(0, 255, 255)) << "aqua";

    // The colour button: from the menu colour, written as #RRGGBB.
    w.color[0].kinds[ColorCustom]->click();
    EXPECT_EQ(previewColor(w, 0), QColor(Qt::black)) << "no custom colour yet";
    // The dialog's colour is one number with red in the lowest byte, then green, then blue. Red 0,
    // green 128 and blue 255 are written the other way round in the text, as #0080FF.
    dialogs->answers = {PickerAnswer{true, {}, 0 | (128 << 8) | (255 << 16)}};
    w.cmdClrCust[0]->click();
    ASSERT_EQ(dialogs->requests.size(), 1);
    // With no custom colour stored yet, the dialog has to start from the window's own background
    // colour, packed in the same order.
    const QColor menu = w.palette().color(QPalette::Window);
    EXPECT_EQ(dialogs->requests[0].color, menu.red() | (menu.green() << 8) | (menu.blue() << 16));
    EXPECT_EQ(w.txtClrCust[0]->text(), "#0080FF");
    EXPECT_EQ(previewColor(w, 0), QColor(0, 128, 255));

    // Typing is written but not previewed; a cancelled dialog changes nothing.
    w.txtClrCust[0]->setText("#123456");
    // The only answer is used up, so this dialog is cancelled. Text and preview now differ on
    // purpose: the box keeps #123456, the preview the last picked colour.
    w.cmdClrCust[0]->click();
    EXPECT_EQ(w.txtClrCust[0]->text(), "#123456");
    EXPECT_EQ(previewColor(w, 0), QColor(0, 128, 255));

    // Back to the named colour; unticking shows black again and keeps the stored colours.
    w.color[0].kinds[ColorValue]->click();
    EXPECT_EQ(previewColor(w, 0), QColor(0, 255, 255));
    w.color[0].tick->click();
    EXPECT_EQ(previewColor(w, 0), QColor(Qt::black));
    w.color[0].tick->click();
    EXPECT_EQ(previewColor(w, 0), QColor(0, 255, 255));

    // A border colour goes into its box.
    dialogs->answers = {PickerAnswer{true, {}, 255}};
    w.border[SideTop].tick->click();
    w.cmdBorClr[SideTop]->click();
    EXPECT_EQ(w.txtBorClr[SideTop]->text(), "#FF0000");

    w.clearPage(StylePage::Colors);
    EXPECT_EQ(previewColor(w, 0), QColor(Qt::black));
    // Clearing also empties the stored colours, whereas unticking keeps them; ticking again after
    // this has no old colour to bring back.
    EXPECT_TRUE(w.NamedColor[0].isEmpty());
    EXPECT_TRUE(w.CustomColor[0].isEmpty());
}

// Typed into a list, a value is written exactly as typed: nothing is completed from the entries
// or changed to an entry's case, and typing into a colour list never changes the preview.
TEST_F(StyleSheetEditorTest, TypedListValuesStayAsTyped)
{
    setConfig("optStyInline", "0");
    const struct {
        const char* name;
        int tab;
        // A function rather than a reference, because the window that owns the property is built
        // anew inside the loop.
        PropertyControls& (*property)(frmStyles&);  // the list is its first input
        const char* typed;
        Qt::Key end;  // Enter, or Tab to leave the list
        const char* written;
    } cases[] = {
        {"a weight that begins an entry", 0, [](frmStyles& w) -> PropertyControls& { return w.fontWeight; }, "7",
         Qt::Key_Return, "font-weight: 7; "},
        {"a style in another case than its entry", 0, [](frmStyles& w) -> PropertyControls& { return w.fontStyle; },
         "Italic", Qt::Key_Tab, "font-style: Italic; "},
        {"a colour in another case than its entry", 5, [](frmStyles& w) -> PropertyControls& { return w.color[0]; },
         "Red", Qt::Key_Return, "color: Red; "},
        {"a colour that is an entry", 5, [](frmStyles& w) -> PropertyControls& { return w.color[1]; }, "red",
         Qt::Key_Tab, "background: red; "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A host per case hides the fixture's one and starts with no insertions, so the count
        // below is for this case alone.
        FakeToolHost h;
        frmStyles w(h);
        w.show();
        // Keyboard focus is only given inside the active window; without this setFocus would not
        // reach the list and the Tab check would mean nothing.
        QApplication::setActiveWindow(&w);
        w.TabStrip->setCurrentIndex(c.tab);
        PropertyControls& property = c.property(w);
        property.tick->click();
        auto* list = qobject_cast<QComboBox*>(property.inputs.value(0));
        ASSERT_TRUE(list);
        // Return in an editable QComboBox adds the typed text as a new entry by default, so the
        // count is kept to show that the list did not grow.
        const int entries = list->count();
        list->setFocus();
        // Real key events are needed here: setEditText would bypass the completer, whose inline
        // completion could turn 7 into a longer entry.
        QTest::keyClicks(list->lineEdit(), c.typed);
        QTest::keyClick(list->lineEdit(), c.end);
        pump();
        if (c.end == Qt::Key_Tab)
            EXPECT_FALSE(list->lineEdit()->hasFocus());
        EXPECT_EQ(list->currentText(), c.typed);
        EXPECT_EQ(list->count(), entries);
        // Holds for "red" as well, which is an entry: the preview follows a choice from the list,
        // not typing.
        EXPECT_EQ(previewColor(w, 0), QColor(Qt::black));
        EXPECT_EQ(previewColor(w, 1), QColor(Qt::white));
        w.cmdAdd->click();
        ASSERT_EQ(h.inserts.size(), 1);
        EXPECT_EQ(h.inserts[0].TextBuffer, c.written);
    }
}

TEST_F(StyleSheetEditorTest, BackgroundImageIsAddressedFromTheDocument)
{
    setConfig("optStyInline", "0");
    host.path = dir.filePath("site/page.html");
    host.panel = dir.filePath("panel");
    dialogs->answers = {PickerAnswer{true, {dir.filePath("site/img/my pic.png")}}};
    frmStyles w(host);
    w.show();
    w.TabStrip->setCurrentIndex(5);
    w.image.tick->click();
    w.cmdFindImg->click();
    ASSERT_EQ(dialogs->requests.size(), 1);
    // The dialog starts in the host's panel folder, but the address is worked out from the
    // document's folder, site.
    EXPECT_EQ(dialogs->requests[0].initDir, host.panel);
    EXPECT_EQ(dialogs->requests[0].filter, "Background Images - (*.jpg & *.gif & *.png)|*.jpg;*.gif;*.png");
    EXPECT_EQ(w.txtBkgImg->text(), "img/my%20pic.png");
    w.position.tick->click();
    choose(w.position.inputs[PosLengthX], "10");
    choose(w.position.inputs[PosLengthY], "20");
    w.cmdAdd->click();
    ASSERT_EQ(host.inserts.size(), 1);
    // Both properties are written in one insertion, image first, and the plain numbers 10 and 20
    // gain their px unit.
    EXPECT_EQ(host.inserts[0].TextBuffer, "background-image: url(img/my%20pic.png); background-position: 10px 20px; ");

    // A typed address is written inside url() as it stands, quotes and all.
    w.position.tick->click();
    w.txtBkgImg->setText("\"bg.gif\"");
    w.cmdAdd->click();
    ASSERT_EQ(host.inserts.size(), 2);
    EXPECT_EQ(host.inserts[1].TextBuffer, "background-image: url(\"bg.gif\"); ");
}

TEST_F(StyleSheetEditorTest, FontButtonsFillTheirBoxFromTheFontList)
{
    frmStyles w(host);
    w.show();
    w.fontFamily.tick->click();
    w.chkFontFirst->click();
    // Both font boxes have to be enabled before the loop, because a click on a disabled button
    // would open no list.
    w.chkFontSecond->click();
    for (auto [button, box] : {std::pair{w.cmdFontFirst, w.txtFontFirst}, {w.cmdFontSecond, w.txtFontSecond}}) {
        // Known text in the box shows that Cancel leaves it alone.
        box->setText("kept");
        button->click();
        auto* list = w.findChild<frmFontList*>();
        ASSERT_TRUE(list);
        EXPECT_TRUE(list->isModal());
        list->cmdCancel->click();
        pump();
        EXPECT_EQ(box->text(), "kept");

        button->click();
        // Searched for again because the first list was closed by Cancel; the old pointer must not
        // be used.
        list = w.findChild<frmFontList*>();
        ASSERT_TRUE(list);
        ASSERT_GT(list->lstFontList->count(), 1);
        // The text is copied out before OK closes the list. The second entry is taken so that a
        // choice fixed on the first one would fail.
        const QString second = list->lstFontList->item(1)->text();
        // The click handler is called directly, in place of a mouse click on the entry.
        list->lstFontList_Click(1);
        list->cmdOK->click();
        pump();
        EXPECT_EQ(box->text(), second);
    }
}

TEST_F(StyleSheetEditorTest, ClearAllEmptiesEveryPage)
{
    frmStyles w(host);
    w.fontSize.tick->click();
    w.fontSize.kinds[FontPercent]->click();
    choose(w.fontSize.inputs[FontPercent], "80");
    w.lineHeight.tick->click();
    w.lineHeight.kinds[LinePercent]->click();
    // Fills the number input while Percent is the chosen kind, so the test also covers clearing an
    // input that is not in use.
    choose(w.lineHeight.inputs[LineNumber], "2");
    w.padding[SideLeft].tick->click();
    choose(w.padding[SideLeft].inputs[Length], "4");
    w.cmdClearAll->click();
    // A snapshot of all pages, taken after the clearing; the visible page plays no part in it.
    const StyleSheetFields f = w.fields();
    EXPECT_FALSE(f.fontSize.ticked);
    // Clearing restores starting values rather than blanks throughout: the font percentage goes
    // back to 100 and line height to its number kind.
    EXPECT_EQ(f.fontSize.inputs[FontPercent], "100");
    EXPECT_FALSE(f.lineHeight.ticked);
    EXPECT_EQ(f.lineHeight.kind, LineNumber);
    EXPECT_EQ(f.lineHeight.inputs[LineNumber], "");
    EXPECT_FALSE(f.padding[SideLeft].ticked);
    EXPECT_EQ(f.padding[SideLeft].inputs[Length], "");
    for (StylePage page : {StylePage::Fonts, StylePage::Appearance, StylePage::Margins, StylePage::Padding,
                           StylePage::Borders, StylePage::Colors})
        EXPECT_EQ(styleDeclarations(f, page, {}), "");
}

TEST_F(StyleSheetEditorTest, SpinnersStepFromTheBoxAndStopAtTheirBounds)
{
    // A step starts from the number in the box, or from 1 when the text is no number: empty or
    // "abc" plus one gives 2. The result is held within the bounds, so 998 plus 5 stops at 999,
    // and 5000 plus 1 in 0..100 comes down to 100.
    const struct {
        int min, max;
        const char* text;
        int steps;
        const char* expected;
    } cases[] = {
        {0, 999, "", 1, "2"},          // an empty box: from the spinner's position 1
        {0, 999, "", -1, "0"},
        {0, 999, "10", 1, "11"},       // from the number typed
        {0, 999, "998", 5, "999"},
        {0, 999, "0", -1, "0"},
        {0, 100, "5000", 1, "100"},
        {0, 48, "47", 3, "48"},
        {0, 48, "abc", 1, "2"},
    };
    for (const auto& c : cases) {
        NumberBox box(c.min, c.max);
        box.setText(c.text);
        box.stepBy(c.steps);
        EXPECT_EQ(box.text(), c.expected) << c.text << " by " << c.steps << " in " << c.min << ".." << c.max;
    }
    frmStyles w(host);
    // An input that is no NumberBox gives -1 and -1, which matches none of the expected pairs, so
    // a wrong control fails the check instead of crashing.
    const auto bounds = [](QWidget* input) {
        auto* n = qobject_cast<NumberBox*>(input);
        return n ? std::pair{n->minimum(), n->maximum()} : std::pair{-1, -1};
    };
    EXPECT_EQ(bounds(w.lineHeight.inputs[LineNumber]), std::pair(0, 100));
    EXPECT_EQ(bounds(w.wordSpacing.inputs[0]), std::pair(0, 48));
    EXPECT_EQ(bounds(w.letterSpacing.inputs[0]), std::pair(0, 48));
    EXPECT_EQ(bounds(w.margin[SideTop].inputs[Length]), std::pair(0, 999));
}

TEST_F(StyleSheetEditorTest, OneWindowThatKeepsItsPlace)
{
    // Both values lie far off the screen, one before its start and one beyond its end, to show
    // that a stored place is pulled back into view.
    setConfig("frmStylesTop", "-500");
    setConfig("frmStylesLeft", "90000");
    frmStyles* w = openStyleSheetEditor(host, false);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->isModal());
    // Asking for a modal window while a modeless one is open still returns the open one.
    EXPECT_EQ(openStyleSheetEditor(host, true), w) << "opening again brings the open one forward";
    const QRect screen = Screen::availablePixels();
    EXPECT_EQ(w->y(), screen.y());
    // The window is pushed left until its right edge fits. A window wider than the screen would
    // give a negative offset, so that is held at 0.
    EXPECT_NEAR(w->x(), screen.x() + std::max(0, screen.width() - w->width()), 1);
    // Stored places are in twips from the corner of the available screen area, so the move
    // converts 300 and 150 to pixels and adds that corner.
    w->move(screen.x() + Screen::toPixels(300), screen.y() + Screen::toPixels(150));
    w->cmdCancel->click();
    pump();
    // Going from twips to whole pixels and back can lose up to a pixel. At 15 twips to the pixel,
    // for example, the tolerance is 16.
    const int pixel = int(Screen::twipsPerPixel()) + 1;
    EXPECT_NEAR(config("frmStylesTop").toInt(), 150, pixel);
    EXPECT_NEAR(config("frmStylesLeft").toInt(), 300, pixel);
    // The earlier window is closed by now, so a new one is built and the modal flag takes effect.
    frmStyles* again = openStyleSheetEditor(host, true);
    EXPECT_TRUE(again->isModal());
    again->close();
    pump();
}
