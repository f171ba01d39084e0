/*
 * Works out the text that a picked element or attribute adds and where the caret ends up in it.
 * For an element, the list row is reduced to a name, the name is looked up in a table of kinds,
 * and the kind decides how tag and pending text are joined. Caret places are counted back from the
 * end of the inserted text, so they hold wherever it goes. Whether a position lies inside a tag
 * and which colour an attribute gets are separate questions, the answer to the first being an
 * input of the second.
 */
#include "elements/ElementInsert.h"

#include "core/TagCase.h"
#include "elements/Vocabulary.h"

#include <QHash>
#include <algorithm>

namespace quirnel {

namespace {

enum class Kind { Container, StartTagOnly, Image, Rule, LineBreak, Meta };

// How each element is inserted around the pending text P.
const struct {
    Kind kind;
    const char* elements;
} kKinds[] = {
    // start tag, P, end tag; caret before the end tag
    {Kind::Container,
     "A ABBR ACRONYM ADDRESS APPLET B BDO BIG BLOCKQUOTE BODY BUTTON CAPTION CENTER CITE CODE COLGROUP DEL DFN "
     "DIR DIV DL DT EM FIELDSET FONT FORM FRAMESET H1 H2 H3 H4 H5 H6 HEAD HTML I IFRAME INS KBD LABEL LEGEND MAP "
     "MENU NOFRAMES NOSCRIPT OBJECT OL OPTGROUP PRE Q S SAMP SCRIPT SELECT SMALL SPAN STRIKE STRONG STYLE SUB SUP "
     "TABLE TBODY TD TEXTAREA TFOOT TH THEAD TITLE TR TT U UL VAR"},
    // start tag, P; caret at the end
    {Kind::StartTagOnly, "AREA BASE BASEFONT COL DD FRAME INPUT ISINDEX LI LINK OPTION P PARAM"},
    {Kind::Image, "IMG"},      // start tag, P; caret inside the tag
    {Kind::Rule, "HR"},        // P, start tag
    {Kind::LineBreak, "BR"},   // P, start tag, line breaks
    {Kind::Meta, "META"},      // "<META", P, ">"; caret before ">"
};

std::optional<Kind> kindOf(const QString& element)
{
    // Built once, on the first call, from the space-separated lists. The lookup is case-sensitive,
    // so the element must arrive in capitals, as the lists spell it.
    static const QHash<QString, Kind> kinds = [] {
        QHash<QString, Kind> h;
        for (const auto& k : kKinds)
            for (const QString& e : QString::fromLatin1(k.elements).split(u' ', Qt::SkipEmptyParts))
                h.insert(e, k.kind);
        return h;
    }();
    const auto it = kinds.constFind(element);
    if (it == kinds.cend())
        return std::nullopt;
    return *it;
}

}  // namespace

std::optional<Insertion> elementInsertion(const QString& row, const QString& pending, const TagCaseOptions& options,
                                          InsertionTarget target)
{
    // Handled before the lookup, as the table has no comment entry. The 3 is the length of "-->",
    // so the caret lands right after the pending text.
    if (row == commentRow())
        return Insertion{QStringLiteral("<!--") + pending + QStringLiteral("-->"), 3};
    const QString name = elementOfRow(row);
    const std::optional<Kind> kind = kindOf(name);
    if (!kind)
        return std::nullopt;
    const QString start = ApplyElementCase(u'<' + name + u'>', options);
    switch (*kind) {
    case Kind::Container: {
        const QString end = ApplyElementCase(QStringLiteral("</") + name + u'>', options);
        // Around "hi", B gives "<B>hi</B>" with a caretBack of 4, the length of "</B>", so typing
        // continues after "hi".
        return Insertion{start + pending + end, end.size()};
    }
    case Kind::StartTagOnly:
        return Insertion{start + pending, 0};
    // With "abc" pending, the text is "<IMG>abc", and 3 + 1 characters back is the place just
    // before ">".
    case Kind::Image:
        // The caret goes inside the tag, also when the tag is followed by the pending text.
        return Insertion{start + pending, pending.size() + 1};
    case Kind::Rule:
        return Insertion{pending + start, 0};
    case Kind::LineBreak: {
        const QString breaks = target == InsertionTarget::Document ? QStringLiteral("\r\n\r\n") : QStringLiteral("\r\n");
        return Insertion{pending + start + breaks, 0};
    }
    case Kind::Meta:
        return Insertion{ApplyElementCase(QStringLiteral("<META"), options) + pending + u'>', 1};
    }
    // Every listed kind has returned by now; this covers a value outside the enumeration.
    return std::nullopt;
}

Insertion attributeInsertion(const QString& entry)
{
    if (entry.endsWith(u'='))
        return {entry + QStringLiteral("\"\""), 1};
    return {entry, 0};
}

bool caretInsideTag(const QString& text, qint64 caret)
{
    // The character before caret position i is at i - 1. A caret past the end is pulled back to
    // it, and one at 0 or below skips the loop and counts as outside. In "<a b" with caret 3, i
    // runs 3, 2, 1 and meets "<" at index 0.
    for (qint64 i = std::min<qint64>(caret, text.size()); i >= 1; --i) {
        const QChar c = text.at(i - 1);
        if (c == u'>')
            return false;
        if (c == u'<')
            return true;
    }
    return false;
}

qint64 attributeColor(bool insideTag, ColorMode mode, const ColorScheme& colors)
{
    if (!insideTag)
        return colors.TextColor.toLongLong();
    switch (mode) {
    case ColorMode::None:
        return colors.TextColor.toLongLong();
    case ColorMode::Minimal:
        return colors.ElementColor.toLongLong();
    case ColorMode::Full:
        return colors.AttributeColor.toLongLong();
    }
    return colors.TextColor.toLongLong();
}

}  // namespace quirnel
