/*
 * Supplies the type choices for ordered and unordered lists and writes a list's markup. Each
 * choice pairs a label with the value that listMarkup takes as typeValue, and the first pairs its
 * label with an empty value, which leaves the type attribute out.
 */
#include "builders/ListMarkup.h"

#include "core/TagCase.h"

namespace quirnel {

const QList<ListTypeEntry>& listTypes(ListKind kind)
{
    // Static, so the returned reference stays valid after the call and the entries are built only
    // once.
    static const QList<ListTypeEntry> ordered = {
        {QStringLiteral("None"), QString()},
        {QStringLiteral(" 1  -  1,2,3..."), QStringLiteral("1")},
        {QStringLiteral(" a  -  a,b,c..."), QStringLiteral("a")},
        {QStringLiteral("A  -  A,B,C..."), QStringLiteral("A")},
        {QStringLiteral(" i   -   i,ii,iii..."), QStringLiteral("i")},
        {QStringLiteral(" I  -   I,II,III..."), QStringLiteral("I")},
    };
    static const QList<ListTypeEntry> unordered = {
        {QStringLiteral("none"), QString()},
        {QStringLiteral("disc"), QStringLiteral("disc")},
        {QStringLiteral("square"), QStringLiteral("square")},
        {QStringLiteral("circle"), QStringLiteral("circle")},
    };
    return kind == ListKind::Ordered ? ordered : unordered;
}

QString listMarkup(ListKind kind, const QString& typeValue, const QStringList& items, const TagCaseOptions& options)
{
    const bool ordered = kind == ListKind::Ordered;
    QString out;
    // The type value skips the case functions because case carries meaning here: a numbers with
    // small letters, A with capitals.
    if (typeValue.isEmpty())
        out = ApplyElementCase(ordered ? QStringLiteral("<OL>") : QStringLiteral("<UL>"), options);
    else
        out = ApplyElementCase(ordered ? QStringLiteral("<OL") : QStringLiteral("<UL"), options)
              + ApplyAttributeCase(QStringLiteral(" type="), options) + u'"' + typeValue + QStringLiteral("\">");
    out += u'\n';
    const QString item = ApplyElementCase(QStringLiteral("<LI>"), options);
    // Item text goes in unchanged, and an empty item still gets its own line; no items leaves just
    // the opening and closing tags.
    for (const QString& text : items)
        out += u'\t' + item + text + u'\n';
    out += ApplyElementCase(ordered ? QStringLiteral("</OL>") : QStringLiteral("</UL>"), options);
    out += QStringLiteral("\n\r\n");
    return out;
}

}  // namespace quirnel
