/*
 * Prepares outside text for use in markup and addresses, by character references for attribute
 * values and by percent-encoding for file names and paths.
 */
#include "core/HtmlValues.h"

#include <QUrl>

namespace quirnel {

QString escapeAttributeValue(const QString& value)
{
    QString out;
    out.reserve(value.size());
    // Source characters are read once and output is not rescanned, so the ampersand of an added
    // reference stays as it is.
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        default: out += c;
        }
    }
    return out;
}

QString fileNameUrl(const QString& fileName)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(fileName));
}

QString localFileUrl(const QString& path)
{
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

}  // namespace quirnel
