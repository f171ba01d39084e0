#pragma once
// The CSS declarations of the Style Sheet Editor: the values of its six pages as plain data, and
// the text "Add to Document" writes for the visible page. Widget-free.

#include <QString>
#include <QStringList>
#include <array>

namespace quirnel {

// One property of a page: its tick box, the value kind chosen (-1 when none is) and the text of
// each input. Inputs are numbered per property (see StyleSheetFields); a property with a single
// input uses input 0.
struct CssProperty {
    bool ticked = false;
    int kind = 0;
    QStringList inputs;

    QString input(int i) const { return inputs.value(i); }
};

// A border side: tick, width kind (BorderValue or BorderLength) with inputs 0 (the listed width)
// and 1 (the length), input 2 the colour and input 3 the style.
enum BorderInput { BorderWidthValue, BorderWidthLength, BorderColor, BorderStyle };
enum BorderKind { BorderValue, BorderLength };

// Kinds and inputs of the properties that have more than one.
enum FontSizeKind { FontAbsolute, FontRelative, FontLength, FontPercent };  // inputs in this order
enum LengthKind { Length, Percent };              // indent, margins, paddings: inputs in this order
enum LineHeightKind { LineNumber, LineLength, LinePercent };
enum VerticalKind { VerticalValue, VerticalPercent };
enum ColorKind { ColorValue, ColorCustom };
enum PositionKind { PositionLength, PositionPercent, PositionValue };
// Positioning's inputs: X and Y of each number kind, then the listed value.
enum PositionInput { PosLengthX, PosLengthY, PosPercentX, PosPercentY, PosValue };
// Font Family's inputs: the first and second face and the generic family.
enum FontFamilyInput { FontFirst, FontSecond, FontGeneric };

enum MarginSide { SideTop, SideRight, SideBottom, SideLeft, SideHeight, SideWidth };

struct StyleSheetFields {
    // Page 0, Fonts. The family's nested choices carry ticks of their own.
    CssProperty fontFamily;
    bool fontFirstTicked = false, fontSecondTicked = false, fontGenericTicked = false;
    CssProperty fontSize{false, FontAbsolute, {{}, {}, {}, QStringLiteral("100")}};
    CssProperty fontStyle, fontWeight, fontVariant;

    // Page 1, Appearance.
    CssProperty indent, lineHeight, alignHorizontal, alignVertical, wordSpacing, letterSpacing;
    CssProperty decoration, transform, floatSide, clear;

    // Page 2, Margin/Sizes (MarginSide order) and page 3, Padding (the first four sides).
    std::array<CssProperty, 6> margin;
    bool allMargins = false;
    std::array<CssProperty, 4> padding;
    bool allPaddings = false;

    // Page 4, Borders (Top, Right, Bottom, Left).
    std::array<CssProperty, 4> border;
    bool allBorders = false;

    // Page 5, Colors and Backgrounds: foreground and background, image, attach, repeat,
    // positioning.
    std::array<CssProperty, 2> color;
    CssProperty image, attach, repeat, position;
};

enum class StylePage { Fonts, Appearance, Margins, Padding, Borders, Colors };

// How declarations are laid out: one blank after each (inline) or a line break after each
// (stacked), stacked ones optionally indented by a TAB.
struct DeclarationLayout {
    bool stacked = true;
    bool indent = false;
};

// The declarations of the ticked properties of one page, each followed by its separator; empty
// when nothing on the page is ticked. Values go in as typed; only the units of each property are
// added.
QString styleDeclarations(const StyleSheetFields& fields, StylePage page, DeclarationLayout layout);

}  // namespace quirnel
