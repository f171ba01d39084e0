/*
 * Joins one LINK tag from names, which go through the element or attribute case functions, and
 * quoted values, which do not.
 */
#include "styles/StyleLinks.h"

#include "core/TagCase.h"

namespace quirnel {

QString styleLinkMarkup(const QString& href, const QString& title, const TagCaseOptions& options)
{
    const QChar q = u'"';
    // Each attribute piece brings its own leading blank and equals sign.
    return ApplyElementCase(QStringLiteral("<LINK"), options) + ApplyAttributeCase(QStringLiteral(" rel="), options)
        + q + QStringLiteral("stylesheet") + q + ApplyAttributeCase(QStringLiteral(" type="), options) + q
        + QStringLiteral("text/css") + q + ApplyAttributeCase(QStringLiteral(" href="), options) + q + href + q
        + ApplyAttributeCase(QStringLiteral(" title="), options) + q + title + q + u'>';
}

}  // namespace quirnel
