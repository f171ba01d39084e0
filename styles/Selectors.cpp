/*
 * Holds one upper-case selector list and builds on it in two ways. FillSelectorList copies the
 * list out in the user's element case, and styleRuleText accepts a selector only if its upper-case
 * form is in that same list. An accepted selector is split at its colon, so that the class or ID
 * part can go between the element and the pseudo part.
 */
#include "styles/Selectors.h"

#include "core/TagCase.h"

namespace quirnel {

// The list is built on the first call and then shared by reference. Entries must stay in upper
// case, because styleRuleText upper-cases a selector before searching for it, so a lower-case
// entry would never match.
const QStringList& cssSelectors()
{
    static const QStringList list = {
        QStringLiteral("A"), QStringLiteral("A:ACTIVE"), QStringLiteral("A:HOVER"), QStringLiteral("A:LINK"),
        QStringLiteral("A:VISITED"), QStringLiteral("ABBR"), QStringLiteral("ACRONYM"), QStringLiteral("ADDRESS"),
        QStringLiteral("APPLET"), QStringLiteral("AREA"), QStringLiteral("B"), QStringLiteral("BDO"),
        QStringLiteral("BIG"), QStringLiteral("BLOCKQUOTE"), QStringLiteral("BODY"), QStringLiteral("BR"),
        QStringLiteral("BUTTON"), QStringLiteral("CAPTION"), QStringLiteral("CENTER"), QStringLiteral("CITE"),
        QStringLiteral("CODE"), QStringLiteral("COL"), QStringLiteral("COLGROUP"), QStringLiteral("DD"),
        QStringLiteral("DEL"), QStringLiteral("DFN"), QStringLiteral("DIR"), QStringLiteral("DIV"),
        QStringLiteral("DL"), QStringLiteral("DT"), QStringLiteral("EM"), QStringLiteral("FIELDSET"),
        QStringLiteral("FONT"), QStringLiteral("FORM"), QStringLiteral("FRAME"), QStringLiteral("FRAMESET"),
        QStringLiteral("H1"), QStringLiteral("H2"), QStringLiteral("H3"), QStringLiteral("H4"),
        QStringLiteral("H5"), QStringLiteral("H6"), QStringLiteral("HR"), QStringLiteral("I"),
        QStringLiteral("IFRAME"), QStringLiteral("IMG"), QStringLiteral("INPUT"), QStringLiteral("INS"),
        QStringLiteral("ISINDEX"), QStringLiteral("KBD"), QStringLiteral("LABEL"), QStringLiteral("LEGEND"),
        QStringLiteral("LI"), QStringLiteral("LINK"), QStringLiteral("LISTING"), QStringLiteral("MAP"),
        QStringLiteral("MENU"), QStringLiteral("NOFRAMES"), QStringLiteral("NOSCRIPT"), QStringLiteral("OBJECT"),
        QStringLiteral("OL"), QStringLiteral("OPTGROUP"), QStringLiteral("OPTION"), QStringLiteral("P"),
        QStringLiteral("P:AFTER"), QStringLiteral("P:BEFORE"), QStringLiteral("P:FIRST-LETTER"),
        QStringLiteral("P:FIRST-LINE"), QStringLiteral("PRE"), QStringLiteral("Q"), QStringLiteral("S"),
        QStringLiteral("SAMP"), QStringLiteral("SELECT"), QStringLiteral("SMALL"), QStringLiteral("SPAN"),
        QStringLiteral("STRIKE"), QStringLiteral("STRONG"), QStringLiteral("SUB"), QStringLiteral("SUP"),
        QStringLiteral("TABLE"), QStringLiteral("TBODY"), QStringLiteral("TD"), QStringLiteral("TEXTAREA"),
        QStringLiteral("TFOOT"), QStringLiteral("TH"), QStringLiteral("THEAD"), QStringLiteral("TR"),
        QStringLiteral("TT"), QStringLiteral("U"), QStringLiteral("UL"), QStringLiteral("VAR"),
    };
    return list;
}

void FillSelectorList(QStringList& SelectorListTarget, const TagCaseOptions& options)
{
    for (const QString& s : cssSelectors())
        SelectorListTarget.append(ApplyElementCase(s, options));
}

QString styleRuleText(const QString& selector, const QString& suffix, const TagCaseOptions& options)
{
    // This test has to come before the lookup, which would reject an empty selector and lose the
    // suffix.
    if (selector.isEmpty())
        return suffix;
    // Only the all-upper and the all-lower form of a listed selector count.
    const QString upper = selector.toUpper();
    // For example, "a:hover" and "A:HOVER" pass, but "A:hover" equals neither form and gives an
    // empty text.
    if (!cssSelectors().contains(upper) || (selector != upper && selector != upper.toLower()))
        return QString();
    // With "A:HOVER" and the suffix ".nav", colon is 1, element is "A" and pseudo is ":HOVER {",
    // which join as "A.nav:HOVER {" when names are in upper case.
    const qsizetype colon = upper.indexOf(u':');
    const QString element = colon < 0 ? upper : upper.left(colon);
    const QString pseudo = colon < 0 ? QStringLiteral(" {") : upper.mid(colon) + QStringLiteral(" {");
    // The suffix skips ApplyElementCase, so a class or ID name keeps its case as typed.
    return ApplyElementCase(element, options) + suffix + ApplyElementCase(pseudo, options)
        + QStringLiteral("\r\n\r\n}\r\n");
}

}  // namespace quirnel
