#include "styles/CssDeclarations.h"

#include <initializer_list>

namespace quirnel {

namespace {

// The value of a property with value kinds: the chosen kind's input and that kind's unit; no
// kind chosen gives an empty value.
QString measured(const CssProperty& p, std::initializer_list<const char*> units)
{
    if (p.kind < 0 || p.kind >= int(units.size()))
        return QString();
    return p.input(p.kind) + QLatin1String(units.begin()[p.kind]);
}

QString lengthOrPercent(const CssProperty& p)
{
    return measured(p, {"px", "%"});
}

// A border side's width, colour and style, each with its leading blank, each only when given.
QString borderPieces(const CssProperty& side)
{
    QString out;
    const QString width = side.kind == BorderLength ? side.input(BorderWidthLength) : side.input(BorderWidthValue);
    if (!width.isEmpty())
        out += u' ' + width + (side.kind == BorderLength ? QStringLiteral("px") : QString());
    for (int i : {BorderColor, BorderStyle})
        if (!side.input(i).isEmpty())
            out += u' ' + side.input(i);
    return out;
}

QString backgroundPosition(const CssProperty& p)
{
    switch (p.kind) {
    case PositionLength: return p.input(PosLengthX) + QStringLiteral("px ") + p.input(PosLengthY) + QStringLiteral("px");
    case PositionPercent: return p.input(PosPercentX) + QStringLiteral("% ") + p.input(PosPercentY) + u'%';
    case PositionValue: return p.input(PosValue);
    default: return QString();
    }
}

class Writer {
public:
    explicit Writer(DeclarationLayout layout)
        : indent_(layout.stacked && layout.indent ? QStringLiteral("\t") : QString()),
          separator_(layout.stacked ? QStringLiteral("\r\n") : QStringLiteral(" "))
    {
    }

    // "name: value;" when ticked.
    void add(const CssProperty& p, const char* name, const QString& value)
    {
        if (p.ticked)
            write(QLatin1String(name) + QStringLiteral(": ") + value + u';');
    }
    void add(const CssProperty& p, const char* name) { add(p, name, p.input(0)); }
    void write(const QString& declaration) { text_ += indent_ + declaration + separator_; }

    QString text() const { return text_; }

private:
    QString indent_, separator_, text_;
};

void writeFonts(const StyleSheetFields& f, Writer& w)
{
    // The first face always opens the list; the later choices follow their own ticks.
    QString family = f.fontFamily.input(FontFirst);
    if (f.fontSecondTicked)
        family += QStringLiteral(", ") + f.fontFamily.input(FontSecond);
    if (f.fontGenericTicked)
        family += QStringLiteral(", ") + f.fontFamily.input(FontGeneric);
    w.add(f.fontFamily, "font-family", family);
    w.add(f.fontSize, "font-size", measured(f.fontSize, {"", "", "px", "%"}));
    w.add(f.fontStyle, "font-style");
    w.add(f.fontWeight, "font-weight");
    w.add(f.fontVariant, "font-variant");
}

void writeAppearance(const StyleSheetFields& f, Writer& w)
{
    w.add(f.indent, "text-indent", lengthOrPercent(f.indent));
    w.add(f.lineHeight, "line-height", measured(f.lineHeight, {"", "px", "%"}));
    w.add(f.alignHorizontal, "text-align");
    w.add(f.alignVertical, "vertical-align", measured(f.alignVertical, {"", "%"}));
    w.add(f.wordSpacing, "word-spacing", f.wordSpacing.input(0) + QStringLiteral("pt"));
    w.add(f.letterSpacing, "letter-spacing", f.letterSpacing.input(0) + QStringLiteral("pt"));
    w.add(f.decoration, "text-decoration");
    w.add(f.transform, "text-transform");
    w.add(f.floatSide, "float");
    w.add(f.clear, "clear");
}

// Margins and paddings: Top alone for every side when the all-sides box is ticked, else each
// side in the order top, bottom, right, left.
template <size_t N>
void writeSides(const std::array<CssProperty, N>& sides, bool allSides, const char* shorthand, Writer& w)
{
    const QString name = QLatin1String(shorthand);
    if (sides[SideTop].ticked && allSides) {
        w.add(sides[SideTop], shorthand, lengthOrPercent(sides[SideTop]));
        return;
    }
    for (auto [side, suffix] : {std::pair{SideTop, "-top"}, {SideBottom, "-bottom"}, {SideRight, "-right"},
                                {SideLeft, "-left"}}) {
        if (sides[side].ticked)
            w.write(name + QLatin1String(suffix) + QStringLiteral(": ") + lengthOrPercent(sides[side]) + u';');
    }
}

void writeMargins(const StyleSheetFields& f, Writer& w)
{
    writeSides(f.margin, f.allMargins, "margin", w);
    w.add(f.margin[SideWidth], "width", lengthOrPercent(f.margin[SideWidth]));
    w.add(f.margin[SideHeight], "height", lengthOrPercent(f.margin[SideHeight]));
}

void writeBorders(const StyleSheetFields& f, Writer& w)
{
    // The pieces bring their own blanks, so no blank follows the colon.
    if (f.border[SideTop].ticked && f.allBorders) {
        w.write(QStringLiteral("border:") + borderPieces(f.border[SideTop]) + u';');
        return;
    }
    for (auto [side, name] : {std::pair{SideTop, "border-top:"}, {SideBottom, "border-bottom:"},
                              {SideRight, "border-right:"}, {SideLeft, "border-left:"}}) {
        if (f.border[side].ticked)
            w.write(QLatin1String(name) + borderPieces(f.border[side]) + u';');
    }
}

void writeColors(const StyleSheetFields& f, Writer& w)
{
    w.add(f.color[0], "color", measured(f.color[0], {"", ""}));
    w.add(f.color[1], "background", measured(f.color[1], {"", ""}));
    // The box as typed, so that a user who quotes the address keeps one pair of quotes.
    w.add(f.image, "background-image", QStringLiteral("url(") + f.image.input(0) + u')');
    w.add(f.attach, "background-attachment");
    w.add(f.repeat, "background-repeat");
    w.add(f.position, "background-position", backgroundPosition(f.position));
}

}  // namespace

QString styleDeclarations(const StyleSheetFields& fields, StylePage page, DeclarationLayout layout)
{
    Writer w(layout);
    switch (page) {
    case StylePage::Fonts: writeFonts(fields, w); break;
    case StylePage::Appearance: writeAppearance(fields, w); break;
    case StylePage::Margins: writeMargins(fields, w); break;
    case StylePage::Padding: writeSides(fields.padding, fields.allPaddings, "padding", w); break;
    case StylePage::Borders: writeBorders(fields, w); break;
    case StylePage::Colors: writeColors(fields, w); break;
    }
    return w.text();
}

}  // namespace quirnel
