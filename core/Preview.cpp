#include "core/Preview.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QUrl>

namespace quirnel {

PreviewCopy::~PreviewCopy()
{
    remove();
}

QString PreviewCopy::write(const QString& folder, const QByteArray& bytes)
{
    remove();
    error_.clear();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        error_ = QStringLiteral("The folder \"%1\" does not exist.").arg(folder);
        return QString();
    }
    // QTemporaryFile creates with O_EXCL: an existing name, symbolic links included, is never
    // opened, so the copy can only be a file this run made.
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("QUIRNEL_TEMP-XXXXXX.HTM")));
    file.setAutoRemove(false);
    if (!file.open()) {
        error_ = QStringLiteral("Cannot create a preview copy in \"%1\": %2").arg(folder, file.errorString());
        return QString();
    }
    const QString made = QFileInfo(file.fileName()).absoluteFilePath();
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        error_ = QStringLiteral("Cannot write the preview copy \"%1\": %2").arg(made, file.errorString());
        file.close();
        QFile::remove(made);
        return QString();
    }
    file.close();
    path_ = made;
    return path_;
}

void PreviewCopy::remove()
{
    if (path_.isEmpty())
        return;
    const QFileInfo info(path_);
    // Only the file made here: a name replaced by a link or a folder in the meantime stays.
    if (info.isFile() && !info.isSymLink())
        QFile::remove(path_);
    path_.clear();
}

bool PreviewCopy::isPreviewLocation(const QString& location)
{
    static const QRegularExpression name(QStringLiteral("QUIRNEL_TEMP-[A-Za-z0-9]+\\.HTM$"));
    const QUrl url(location);
    const QString path = url.isLocalFile() ? url.toLocalFile() : location;
    return name.match(path).hasMatch();
}

bool updateAddressHistory(QStringList& history, const QString& location)
{
    history.removeOne(location);
    if (PreviewCopy::isPreviewLocation(location))
        return false;
    history.prepend(location);
    return true;
}

}  // namespace quirnel
