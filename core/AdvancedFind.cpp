/*
 * Collects the files for a search, words its log and replaces text in files on disk. replaceInFile
 * loads and decodes a file, replaces in the editor's form of the text, encodes the result and
 * saves it, and it leaves before the save when nothing was found or an earlier step failed. For
 * files with mixed line breaks, replaceInDecodedText also rebuilds the record of break kinds, so
 * that encoding can restore the breaks outside the replaced text. The log functions only return
 * strings; the caller keeps the log.
 */
#include "core/AdvancedFind.h"

#include "core/FilePanelRules.h"

#include "core/FindReplace.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace quirnel {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Line breaks in editor text are CR LF, so each CR starts one.
qsizetype breaksIn(QStringView text)
{
    return text.count(u'\r');
}

}  // namespace

QStringList webFilesInFolder(const QString& folder)
{
    // One directory listing per group keeps the groups in this order, since sorting works within a
    // single listing. The first two patterns share a pass, so a.html comes before b.htm.
    static const QList<QStringList> kPasses = {
        {QStringLiteral("*.htm"), QStringLiteral("*.html")},
        {QStringLiteral("*.dhtml")},
        {QStringLiteral("*.shtml")},
        {QStringLiteral("*.txt")},
        {QStringLiteral("*.asp")},
        {QStringLiteral("*.css")},
    };
    QStringList files;
    // An empty path would make QDir list the current directory.
    if (folder.isEmpty())
        return files;
    const QDir dir(folder);
    for (const QStringList& patterns : kPasses) {
        // Name filters ignore letter case unless QDir::CaseSensitive is given.
        for (const QString& name : dir.entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase))
            if (const std::optional<QString> path = nameInFolder(folder, name))
                files << *path;
    }
    return files;
}

void addUniquePaths(QStringList& list, const QStringList& paths)
{
    for (const QString& p : paths) {
        if (p.isEmpty())
            continue;
        // The search covers the list as it grows, so repeats within the added paths are caught
        // too. Equal text is accepted first, which spares the path comparison.
        const bool listed = std::any_of(list.cbegin(), list.cend(),
                                        [&](const QString& entry) { return entry == p || samePath(entry, p); });
        if (!listed)
            list << p;
    }
}

QString withEditorLineBreaks(QString text)
{
    // CR LF pairs must be reduced first; if single CRs went first, each pair would turn into two
    // breaks. A text with one CR LF, one CR and one LF passes through three LFs and ends with
    // three CR LFs.
    text.replace(kCrLf, QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QStringLiteral("\n"), kCrLf);
    return text;
}

QString generalDate(const QDateTime& when, const QLocale& locale)
{
    // The long time format without its time-zone part.
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b"));
    // Only a time of day is formatted, which has no zone to show. The format "HH:mm:ss t" becomes
    // "HH:mm:ss"; trimming removes the space left over when the zone stood first.
    const QString timeFormat = locale.timeFormat(QLocale::LongFormat).remove(zone).trimmed();
    return locale.toString(when.date(), QLocale::ShortFormat) + u' ' + locale.toString(when.time(), timeFormat);
}

QString logHeading(const QDateTime& when, const QLocale& locale)
{
    const QString stars(52, u'*');
    return QStringLiteral("The following log shows the files that were searched and the number of items in each "
                          "file that were changed.  If items were found and replaced in an open file, that file is "
                          "now modified and must be SAVED to retain the changes !")
        + kCrLf + stars + kCrLf + QStringLiteral("This search was run at ") + generalDate(when, locale) + kCrLf + stars
        + kCrLf + kCrLf;
}

QString logFileLine(const QString& path, qint64 replaced)
{
    // The three wordings give "0 items found", "1 item replaced" and "5 items replaced".
    const QString what = replaced == 0   ? QStringLiteral(" items found")
                         : replaced == 1 ? QStringLiteral(" item replaced")
                                         : QStringLiteral(" items replaced");
    return QStringLiteral("Search in ") + path + QStringLiteral(" completed :     ") + kCrLf + QString(10, u' ')
        + QString::number(replaced) + what + kCrLf + kCrLf;
}

QString logFailureLine(const QString& path, const QString& reason)
{
    return QStringLiteral("Search in ") + path + QStringLiteral(" not completed, the file was left unchanged :") + kCrLf
        + QString(10, u' ') + reason + kCrLf + kCrLf;
}

QString logEntry(const QString& log, const QString& fileLines, const QDateTime& when, const QLocale& locale)
{
    // The caller has to append the result to the same log before the next call, or the heading is
    // produced again.
    return log.isEmpty() ? logHeading(when, locale) + fileLines : fileLines;
}

qint64 replaceInDecodedText(DecodedText& decoded, const QString& find, const QString& replacement)
{
    QString text = QString::fromUtf8(decoded.editorText);
    // The replacement changes text in place, while the walk below needs the text as it was.
    const QString before = text;
    const qint64 count = ReplaceAllInText(text, find, replacement);
    if (count == 0)
        return 0;
    decoded.editorText = text.toUtf8();
    // Without a record of single breaks there is nothing to keep in step, and the file's one
    // line-end style is enough for saving.
    if (decoded.originalBreaks.isEmpty())
        return count;

    // Mixed line breaks: walk the same occurrences, keeping the original form of every break
    // between them; the replacement's breaks take the file's style.
    const QByteArray& oldKinds = decoded.originalBreaks.kinds;
    // The record holds one byte per line break, in text order.
    const char style = lineBreakKind(decoded.lineEnds);
    const qsizetype findBreaks = breaksIn(find);
    const QByteArray replacementKinds(breaksIn(replacement), style);
    QByteArray kinds;
    qsizetype k = 0;  // next original break
    qsizetype pos = 0;
    // Copies the kinds of the breaks inside an unchanged stretch and moves k past them.
    auto keep = [&](QStringView unchanged) {
        const qsizetype n = breaksIn(unchanged);
        kinds += oldKinds.mid(k, n);
        k += n;
    };
    // Positions refer to the old text, and the walk must meet the same occurrences that were
    // replaced. Example: the old kinds are x, y, z, the found text covers the second break and the
    // replacement holds two. The stretch before it keeps x, k skips y, two bytes of the file's
    // style are added, and the tail keeps z.
    for (qint64 hit = findInText(before, find, 0, true); hit >= 0; hit = findInText(before, find, pos, true)) {
        keep(QStringView(before).mid(pos, hit - pos));
        k += findBreaks;
        kinds += replacementKinds;
        pos = hit + find.size();
    }
    keep(QStringView(before).mid(pos));
    // The new record is stored with the new text it describes, one kind for each of its breaks.
    decoded.originalBreaks = {decoded.editorText, kinds};
    return count;
}

FileReplacement replaceInFile(const QString& path, const QString& find, const QString& replacement)
{
    const LoadResult loaded = loadTextFile(path);
    if (!loaded.ok())
        return {false, 0, loaded.message};
    DecodedText decoded = decodeText(loaded.bytes);
    const qint64 count = replaceInDecodedText(decoded, find, replacement);
    if (count == 0)
        return {true, 0, {}};  // nothing to change: the file stays as it is
    // Encoding reports through problem, which must be checked before saving, so that a file whose
    // encoding cannot hold the replacement is never written.
    QString problem;
    const QByteArray bytes =
        encodeForSave(decoded.editorText, decoded.encoding, decoded.lineEnds, &problem, &decoded.originalBreaks);
    if (!problem.isEmpty())
        return {false, 0,
                QStringLiteral("The file %1 was not changed: %2").arg(QDir::toNativeSeparators(path), problem)};
    const SaveResult saved = saveTextFile(path, bytes);
    if (!saved.ok())
        return {false, 0, saved.message};
    return {true, count, {}};
}

}  // namespace quirnel
