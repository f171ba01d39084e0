/*
 * Builds the text of a new HTML page, turns colour numbers into HTML colour strings and tests
 * typed names. Tag and attribute names of the page pass through the case rules, quoted values
 * don't. The functions share no state.
 */
#include "core/ToolsText.h"

#include "core/RtfColor.h"
#include "core/TagCase.h"

#include <QStringList>

namespace quirnel {

QString startPageText(const TagCaseOptions& o)
{
    const auto el = [&](const char* s) { return ApplyElementCase(QString::fromLatin1(s), o); };
    const auto at = [&](const char* s) { return ApplyAttributeCase(QString::fromLatin1(s), o); };
    const QString q = QStringLiteral("\"");
    // Empty content still gets its quotes, so the author line ends with an empty quoted value.
    const auto meta = [&](const char* name, const QString& content) {
        return u'\t' + el("<META") + at(" name=") + q + QString::fromLatin1(name) + q + at(" content=") + q + content
            + q + u'>';
    };
    // No CR LF follows the last line. kStartPageCaretBack counts from the end of this text, so
    // changing the closing lines moves where the caret lands.
    const QStringList lines = {
        QStringLiteral("<!-- This document was created using Quirnel-->"),
        el("<!DOCTYPE") + QStringLiteral(" html public ") + q + QStringLiteral("-//W3C//DTD HTML 4.0 Transitional//EN")
            + q + u' ' + q + QStringLiteral("http://www.w3.org/TR/REC-html40/loose.dtd") + q + u'>',
        el("<HTML>"),
        el("<HEAD>"),
        u'\t' + el("<TITLE>") + QStringLiteral("Untitled") + el("</TITLE>"),
        meta("generator", QStringLiteral("Quirnel")),
        meta("author", QString()),
        meta("keywords", QString()),
        meta("description", QString()),
        el("</HEAD>"),
        el("<BODY>"),
        QString(),
        QString(),
        el("</BODY>"),
        el("</HTML>"),
    };
    return lines.join(QStringLiteral("\r\n"));
}

QString htmlColourValue(qint64 colour)
{
    // Each part is padded to two digits, and arg writes lower-case hexadecimal, hence toUpper:
    // 0x000AFF gives "#FF0A00".
    return QStringLiteral("#%1%2%3")
        .arg(Red(colour), 2, 16, QLatin1Char('0'))
        .arg(Green(colour), 2, 16, QLatin1Char('0'))
        .arg(Blue(colour), 2, 16, QLatin1Char('0'))
        .toUpper();
}

bool isUsableName(const QString& name)
{
    // Only the whole names "." and ".." are refused; ".profile" passes.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(u'/')
        && !name.contains(QChar(0));
}

}  // namespace quirnel
