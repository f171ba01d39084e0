/*
 * Checks the exact text that styleDeclarations writes for one page of style fields in a given
 * layout. The rows of a table hold a page, a layout, a function that ticks and fills the fields,
 * and the expected string; a single test runs them in turn. A row touches just the fields it is
 * about and relies on the rest of StyleSheetFields starting out unticked. The comparison is on the
 * whole string, so separators, units, property order and the trailing blank or line break all
 * count.
 */
#include "styles/CssDeclarations.h"

#include <functional>
#include <gtest/gtest.h>

using namespace quirnel;

namespace {

// Builds a ticked property. The inputs are found by position and kind chooses among them, so their
// order in a row matters: {"20", "5"} with Length gives 20px, with Percent 5%.
CssProperty on(QStringList inputs, int kind = 0)
{
    // The braces fill tick, kind and inputs in that order; the row that needs an unticked property
    // spells out the same three values by hand.
    return CssProperty{true, kind, std::move(inputs)};
}

// The first flag ends declarations with \r\n instead of a blank. The second puts a TAB in front,
// but has an effect only together with the first, as the {false, true} row shows.
const DeclarationLayout kInline{false, false};
const DeclarationLayout kStacked{true, false};
const DeclarationLayout kIndented{true, true};

// Rows are brace-initialised, so the member order here must match the order of the values in the
// table.
struct Case {
    const char* name;
    StylePage page;
    DeclarationLayout layout;
    // std::function lets a row take either a shared function such as italicBold or its own lambda.
    std::function<void(StyleSheetFields&)> fill;
    QString expected;
};

// Two declarations are the least that show the separator both between them and after the last one.
void italicBold(StyleSheetFields& f)
{
    f.fontStyle = on({"italic"});
    f.fontWeight = on({"700"});
}

const Case kCases[] = {
    // Layout.
    {"inline: a blank after every declaration", StylePage::Fonts, kInline, italicBold,
     "font-style: italic; font-weight: 700; "},
    {"stacked: a line break after every declaration", StylePage::Fonts, kStacked, italicBold,
     "font-style: italic;\r\nfont-weight: 700;\r\n"},
    {"stacked and indented: a TAB before each", StylePage::Fonts, kIndented, italicBold,
     "\tfont-style: italic;\r\n\tfont-weight: 700;\r\n"},
    {"indent applies to stacked values only", StylePage::Fonts, {false, true}, italicBold,
     "font-style: italic; font-weight: 700; "},
    {"nothing ticked writes nothing", StylePage::Fonts, kStacked, [](StyleSheetFields&) {}, ""},
    {"only the given page is written", StylePage::Colors, kInline, italicBold, ""},
    {"unticked inputs are not written", StylePage::Fonts, kInline,
     [](StyleSheetFields& f) { f.fontStyle = {false, 0, {"italic"}}; f.fontVariant = on({"small-caps"}); },
     "font-variant: small-caps; "},

    // Fonts.
    {"family: the first face opens the list whatever its tick", StylePage::Fonts, kInline,
     [](StyleSheetFields& f) { f.fontFamily = on({"Arial", "Verdana", "serif"}); }, "font-family: Arial; "},
    {"family: ticked second and generic choices follow", StylePage::Fonts, kInline,
     [](StyleSheetFields& f) {
         // The inputs are first face, second face and generic family. The tick set by on()
         // switches the property on, while the three flags below belong to the single choices.
         f.fontFamily = on({"Arial", "Verdana", "sans-serif"});
         f.fontFirstTicked = f.fontSecondTicked = f.fontGenericTicked = true;
     },
     "font-family: Arial, Verdana, sans-serif; "},
    {"family: generic without second", StylePage::Fonts, kInline,
     [](StyleSheetFields& f) {
         // Verdana is filled in but its flag stays off, so it is skipped without leaving an empty
         // place between the commas.
         f.fontFamily = on({"Arial", "Verdana", "serif"});
         f.fontGenericTicked = true;
     },
     "font-family: Arial, serif; "},
    {"size absolute", StylePage::Fonts, kInline,
     [](StyleSheetFields& f) { f.fontSize = on({"x-small", "larger", "12", "80"}, FontAbsolute); },
     "font-size: x-small; "},
    {"size relative", StylePage::Fonts, kInline,
     [](StyleSheetFields& f) { f.fontSize = on({"x-small", "larger", "12", "80"}, FontRelative); },
     "font-size: larger; "},
    {"size length in px", StylePage::Fonts, kInline,
     [](StyleSheetFields& f) { f.fontSize = on({"x-small", "larger", "12", "80"}, FontLength); },
     "font-size: 12px; "},
    {"size percent starts at 100", StylePage::Fonts, kInline,
     [](StyleSheetFields& f) { f.fontSize.ticked = true; f.fontSize.kind = FontPercent; }, "font-size: 100%; "},
    {"size with no kind chosen", StylePage::Fonts, kInline,
     [](StyleSheetFields& f) { f.fontSize = on({"x-small", "larger", "12", "80"}, -1); }, "font-size: ; "},
    {"every font property in order", StylePage::Fonts, kStacked,
     [](StyleSheetFields& f) {
         // Filled in the reverse of the expected order, so the result can't come from the order of
         // assignment.
         f.fontVariant = on({"small-caps"});
         f.fontWeight = on({"100"});
         f.fontStyle = on({"oblique"});
         f.fontSize = on({"small"});
         f.fontFamily = on({"Times"});
     },
     "font-family: Times;\r\nfont-size: small;\r\nfont-style: oblique;\r\nfont-weight: 100;\r\n"
     "font-variant: small-caps;\r\n"},

    // Appearance.
    {"indent length and line height number", StylePage::Appearance, kInline,
     [](StyleSheetFields& f) {
         f.indent = on({"20", "5"}, Length);
         // Three inputs here: plain number, length, percentage. The number is written without a
         // unit, so 1.5 stays 1.5 where the length gives 18px.
         f.lineHeight = on({"1.5", "18", "120"}, LineNumber);
     },
     "text-indent: 20px; line-height: 1.5; "},
    {"indent percent, line height length", StylePage::Appearance, kInline,
     [](StyleSheetFields& f) {
         f.indent = on({"20", "5"}, Percent);
         f.lineHeight = on({"1.5", "18", "120"}, LineLength);
     },
     "text-indent: 5%; line-height: 18px; "},
    {"line height percent", StylePage::Appearance, kInline,
     [](StyleSheetFields& f) { f.lineHeight = on({"1.5", "18", "120"}, LinePercent); }, "line-height: 120%; "},
    {"vertical value and percent", StylePage::Appearance, kInline,
     [](StyleSheetFields& f) { f.alignVertical = on({"sub", "30"}, VerticalPercent); }, "vertical-align: 30%; "},
    {"spacings in points", StylePage::Appearance, kInline,
     [](StyleSheetFields& f) {
         // A zero keeps its unit as well, and spacings use pt where the other lengths use px.
         f.wordSpacing = on({"0"});
         f.letterSpacing = on({"48"});
     },
     "word-spacing: 0pt; letter-spacing: 48pt; "},
    {"every appearance property in order", StylePage::Appearance, kStacked,
     [](StyleSheetFields& f) {
         // Again assigned backwards, from clear up to the horizontal alignment that is written
         // first.
         f.clear = on({"both"});
         f.floatSide = on({"left"});
         f.transform = on({"uppercase"});
         f.decoration = on({"underline"});
         f.alignVertical = on({"middle"}, VerticalValue);
         f.alignHorizontal = on({"center"});
     },
     "text-align: center;\r\nvertical-align: middle;\r\ntext-decoration: underline;\r\n"
     "text-transform: uppercase;\r\nfloat: left;\r\nclear: both;\r\n"},

    // Margins and sizes.
    {"an empty length box keeps its unit", StylePage::Margins, kInline,
     [](StyleSheetFields& f) { f.margin[SideTop] = on({}, Length); }, "margin-top: px; "},
    {"sides in the order top, bottom, right, left, then width and height", StylePage::Margins, kStacked,
     [](StyleSheetFields& f) {
         // Odd indexes are percentages, even ones lengths: i = 1 gives inputs "1" and "10" with
         // kind 1, hence 10% for the right side, and i = 2 gives 2px for the bottom. The values
         // therefore reveal which index landed in which property, and that the written order
         // differs from the index order.
         for (int i = 0; i < 6; ++i)
             f.margin[i] = on({QString::number(i), QString::number(10 * i)}, i % 2);
     },
     "margin-top: 0px;\r\nmargin-bottom: 2px;\r\nmargin-right: 10%;\r\nmargin-left: 30%;\r\n"
     "width: 50%;\r\nheight: 4px;\r\n"},
    {"Top for all margins leaves out the other sides, not the sizes", StylePage::Margins, kInline,
     [](StyleSheetFields& f) {
         f.allMargins = true;
         f.margin[SideTop] = on({"5"});
         f.margin[SideBottom] = on({"7"});
         // The length box is empty, yet 50% is written, because Percent reads the second input.
         f.margin[SideWidth] = on({"", "50"}, Percent);
     },
     "margin: 5px; width: 50%; "},
    {"all margins without Top writes the ticked sides", StylePage::Margins, kInline,
     [](StyleSheetFields& f) {
         // The flag takes effect only when Top is ticked too; otherwise the ticked sides are
         // written one by one.
         f.allMargins = true;
         f.margin[SideLeft] = on({"7"});
     },
     "margin-left: 7px; "},

    // Padding.
    {"paddings in side order", StylePage::Padding, kInline,
     [](StyleSheetFields& f) {
         f.padding[SideLeft] = on({"1"});
         f.padding[SideRight] = on({"2", "3"}, Percent);
         f.padding[SideTop] = on({"4"});
     },
     "padding-top: 4px; padding-right: 3%; padding-left: 1px; "},
    {"Top for all paddings writes nothing else", StylePage::Padding, kInline,
     [](StyleSheetFields& f) {
         // With Top ticked, the shorthand replaces the sides, so the left padding of 1 is dropped.
         f.allPaddings = true;
         f.padding[SideTop] = on({"", "10"}, Percent);
         f.padding[SideLeft] = on({"1"});
     },
     "padding: 10%; "},

    // Borders.
    {"a side with every input empty", StylePage::Borders, kInline,
     [](StyleSheetFields& f) { f.border[SideTop] = on({}); }, "border-top:; "},
    {"length width, colour and style", StylePage::Borders, kInline,
     [](StyleSheetFields& f) { f.border[SideTop] = on({"thick", "2", "#FF0000", "solid"}, BorderLength); },
     "border-top: 2px #FF0000 solid; "},
    {"listed width, empty pieces left out", StylePage::Borders, kInline,
     [](StyleSheetFields& f) { f.border[SideBottom] = on({"thin", "2", "", "dotted"}, BorderValue); },
     "border-bottom: thin dotted; "},
    {"each side its own pieces, in the order top, bottom, right, left", StylePage::Borders, kStacked,
     [](StyleSheetFields& f) {
         // Border inputs are listed width, width as a length, colour and style. Blank strings hold
         // the earlier places, so "red" in third place is read as the colour.
         f.border[SideTop] = on({"thin"});
         f.border[SideRight] = on({"medium"});
         f.border[SideBottom] = on({"", "", "red"});
         f.border[SideLeft] = on({"", "", "", "inset"});
     },
     "border-top: thin;\r\nborder-bottom: red;\r\nborder-right: medium;\r\nborder-left: inset;\r\n"},
    {"Top for all borders writes nothing else", StylePage::Borders, kInline,
     [](StyleSheetFields& f) {
         f.allBorders = true;
         f.border[SideTop] = on({"thin", "", "blue", "solid"});
         f.border[SideLeft] = on({"thick"});
     },
     "border: thin blue solid; "},

    // Colours and backgrounds.
    {"named and custom colours", StylePage::Colors, kInline,
     [](StyleSheetFields& f) {
         // Index 0 is the text colour and index 1 the background; the kind picks the named or the
         // custom input.
         f.color[0] = on({"navy", "#010203"}, ColorValue);
         f.color[1] = on({"navy", "#0080FF"}, ColorCustom);
     },
     "color: navy; background: #0080FF; "},
    {"image as typed inside url(), then attach and repeat", StylePage::Colors, kStacked,
     [](StyleSheetFields& f) {
         f.repeat = on({"repeat-x"});
         f.attach = on({"fixed"});
         // The %20 must come out unchanged: the address is neither encoded again nor put in
         // quotes.
         f.image = on({"images/back%20one.png"});
     },
     "background-image: url(images/back%20one.png);\r\nbackground-attachment: fixed;\r\n"
     "background-repeat: repeat-x;\r\n"},
    {"an image typed in quotes keeps its one pair", StylePage::Colors, kInline,
     [](StyleSheetFields& f) { f.image = on({"\"bg.gif\""}); }, "background-image: url(\"bg.gif\"); "},
    {"an empty image box", StylePage::Colors, kInline, [](StyleSheetFields& f) { f.image = on({""}); },
     "background-image: url(); "},
    {"position lengths as two CSS lengths", StylePage::Colors, kInline,
     [](StyleSheetFields& f) { f.position = on({"10", "20", "30", "40", "top"}, PositionLength); },
     "background-position: 10px 20px; "},
    {"position percentages as two percentages", StylePage::Colors, kInline,
     [](StyleSheetFields& f) { f.position = on({"10", "20", "30", "40", "top"}, PositionPercent); },
     "background-position: 30% 40%; "},
    {"position by name", StylePage::Colors, kInline,
     [](StyleSheetFields& f) { f.position = on({"10", "20", "30", "40", "bottom right"}, PositionValue); },
     "background-position: bottom right; "},
};

TEST(CssDeclarations, WritesTheTickedPropertiesOfThePage)
{
    for (const Case& c : kCases) {
        // A new object for each row keeps ticks from one case out of the next.
        StyleSheetFields f;
        c.fill(f);
        // EXPECT_EQ lets the remaining rows run after a mismatch, and the streamed name tells
        // which row failed.
        EXPECT_EQ(styleDeclarations(f, c.page, c.layout).toStdString(), c.expected.toStdString()) << c.name;
    }
}

}  // namespace
