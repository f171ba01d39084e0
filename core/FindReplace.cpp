/*
 * Finds and replaces text without touching a window, and holds the search state that callers
 * share. A find first gets its position from searchStart and then passes it to findInText, while
 * ReplaceAllInText does its own scan.
 */
#include "core/FindReplace.h"

namespace quirnel {

namespace {
Qt::CaseSensitivity sensitivity(bool matchCase)
{
    return matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
}
}  // namespace

SearchState& searchState()
{
    static SearchState s;
    return s;
}

qint64 findInText(QStringView text, QStringView needle, qint64 from, bool matchCase)
{
    if (needle.isEmpty() || from < 0 || from > text.size())
        return -1;
    return text.indexOf(needle, from, sensitivity(matchCase));
}

qint64 searchStart(qint64 caret, qint64 lastCaret, bool newSearch)
{
    // With the caret and last caret both at 10, the next find starts at 11, or it would return the
    // same hit again.
    return (!newSearch && caret == lastCaret) ? caret + 1 : caret;
}

qint64 ReplaceAllInText(QString& text, QStringView find, QStringView replacement)
{
    if (text.isEmpty() || find.isEmpty())
        return 0;
    // This view looks into text's own buffer, so text may be assigned only after the last read
    // from source.
    const QStringView source(text);
    QString result;
    result.reserve(text.size());
    qint64 count = 0;
    qsizetype pos = 0;
    for (qsizetype hit = source.indexOf(find, 0); hit >= 0; hit = source.indexOf(find, pos)) {
        result.append(source.mid(pos, hit - pos));
        result.append(replacement);
        // Resuming behind the hit means inserted text is not searched: replacing "aa" by "b" in
        // "aaa" gives "ba" and a count of 1.
        pos = hit + find.size();
        ++count;
    }
    if (count == 0)
        return 0;
    result.append(source.mid(pos));
    text = result;
    return count;
}

QString searchEndMessage(const QString& findText, qint64 replaced)
{
    const QString head = QStringLiteral("Search for \"") + findText + u'"';
    if (replaced == 0)
        return head + QStringLiteral(" not found !");
    return head + QStringLiteral(" completed :\r\r       ") + QString::number(replaced)
        + (replaced == 1 ? QStringLiteral(" item replaced.") : QStringLiteral(" items replaced."));
}

}  // namespace quirnel
