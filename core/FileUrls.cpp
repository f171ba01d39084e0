/*
 * Converts between paths on disk and the percent-encoded references written in documents;
 * relativeFileUrl and fileOfUrl are the two directions.
 */
#include "core/FileUrls.h"

#include "core/FilePanelRules.h"

#include <QDir>
#include <QUrl>

namespace quirnel {

QString relativeFileUrl(const QString& file, const QString& folder)
{
    // From "/site/pages", the file "/site/css/a b.css" becomes "../css/a%20b.css"; slashes stay
    // unencoded so that the path keeps its parts.
    const QString relative = folder.isEmpty() ? QDir::cleanPath(file) : QDir(folder).relativeFilePath(file);
    return QString::fromLatin1(QUrl::toPercentEncoding(QDir::fromNativeSeparators(relative), "/"));
}

QString fileOfUrl(const QString& reference, const QString& folder)
{
    return pathFrom(folder, QUrl::fromPercentEncoding(reference.toUtf8()));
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
