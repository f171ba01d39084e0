/*
 * Gives the class and ID rule dialog its texts by kind, and its empty rule, which styleRuleText
 * builds unless the rule is document-wide.
 */
#include "styles/StyleRules.h"

#include "styles/Selectors.h"

namespace quirnel {

StyleRuleKindTexts styleRuleKindTexts(const QString& kind)
{
    // The comparison is case-sensitive, so "Class" falls through to the last return.
    if (kind == QLatin1String("class"))
        return {QStringLiteral("Quirnel Class Editor"), QStringLiteral("Class Name"), QStringLiteral(".")};
    if (kind == QLatin1String("id"))
        return {QStringLiteral("Quirnel Id Editor"), QStringLiteral("ID Name"), QStringLiteral("#")};
    return {QStringLiteral("Caption controlled in code"), QStringLiteral("xxxxx Name"), QString()};
}

QString classRuleText(const QString& suffix, bool documentWide, const QString& selector,
                      const TagCaseOptions& options)
{
    // Tested first, so the selector is ignored here: ".note" gives "*.note {" even when selector
    // is empty.
    if (documentWide)
        return u'*' + suffix + QStringLiteral(" {\r\n\r\n}\r\n");
    // An empty selector would give the class or ID part alone, which is no rule.
    if (selector.isEmpty())
        return QString();
    return styleRuleText(selector, suffix, options);
}

}  // namespace quirnel
