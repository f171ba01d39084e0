/*
 * Answers the file panel's questions about names, paths and drives with plain values, mostly by
 * comparing text. Two helpers carry much of the rest: joinFolder puts a name behind a folder, and
 * isInsideFolder tests containment. nameInFolder combines them to vet names from outside, and
 * pickedFilePaths passes a multiple selection through it. The disk is consulted just for mounted
 * volumes and for whether a folder exists.
 */
#include "core/FilePanelRules.h"

#include "core/ToolsText.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>

namespace quirnel {

namespace {

struct FileType {
    const char* text;
    const char* pattern;
};

constexpr FileType kFileTypes[] = {
    {"Web Files & Images", "*.txt;*.htm;*.html;*.dhtml;*.shtml;*.asp;*.css;*.jpg;*.gif;*.png"},
    {"HTML Files", "*.htm;*.html"},
    {"Other Web Files", "*.dhtml;*.shtml;*.asp"},
    {"Style Sheets", "*.css"},
    {"Images", "*.jpg;*.jpeg;*.gif;*.png"},
    {"All Files", "*.*"},
};

}  // namespace

bool isInsideFolder(const QString& path, const QString& folder)
{
    // The comparison is by text and respects letter case, so paths should be in the same form. The
    // added slash keeps "/a/bc" from counting as inside "/a/b"; the root "/" already ends with one
    // and gets no second.
    if (path == folder)
        return true;
    return path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

QStringList panelFileTypes()
{
    QStringList out;
    for (const FileType& t : kFileTypes)
        out.append(QString::fromLatin1(t.text));
    return out;
}

std::optional<QString> panelPattern(const QString& fileType)
{
    for (const FileType& t : kFileTypes)
        if (fileType == QLatin1String(t.text))
            return QString::fromLatin1(t.pattern);
    return std::nullopt;
}

bool matchesFilePattern(const QString& fileName, const QString& pattern)
{
    for (const QString& part : pattern.split(u';', Qt::SkipEmptyParts)) {
        const QString p = part.trimmed();
        // Taken as "everything" by hand, because as a real wildcard "*.*" would demand a dot and
        // miss a name such as "README".
        if (p == u"*.*" || p == u"*")
            return true;
        if (QRegularExpression::fromWildcard(p, Qt::CaseInsensitive).match(fileName).hasMatch())
            return true;
    }
    return false;
}

PanelFileKind panelFileKind(const QString& path)
{
    static const QStringList ignored = {QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("psd"),
                                        QStringLiteral("dcs"), QStringLiteral("eps"), QStringLiteral("pcx"),
                                        QStringLiteral("sct"), QStringLiteral("ras"), QStringLiteral("tga"),
                                        QStringLiteral("bmp"), QStringLiteral("dib")};
    static const QStringList pictures = {QStringLiteral("gif"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                         QStringLiteral("png")};
    // The folder part is cut off first, so the dot in "/site.old/readme" is not taken for the
    // start of an extension. No dot, or nothing after it, means Document.
    const QString name = path.mid(path.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return PanelFileKind::Document;
    const QString suffix = name.mid(dot + 1).toLower();
    if (pictures.contains(suffix))
        return PanelFileKind::Picture;
    if (ignored.contains(suffix))
        return PanelFileKind::Ignored;
    return PanelFileKind::Document;
}

QString joinFolder(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QString pathFrom(const QString& folder, const QString& path)
{
    return path.startsWith(u'/') || folder.isEmpty() ? path : joinFolder(folder, path);
}

bool isFolderOnDisk(const QString& path)
{
    return path.startsWith(u'/') && QFileInfo(path).isDir();
}

std::optional<QString> nameInFolder(const QString& folder, const QString& name)
{
    if (!isUsableName(name) || folder.isEmpty())
        return std::nullopt;
    // The cleaned forms serve the containment check alone; the caller gets the path as joined. A
    // result equal to the folder itself is refused too.
    const QString joined = joinFolder(folder, name);
    const QString base = QDir::cleanPath(folder);
    if (QDir::cleanPath(joined) == base || !isInsideFolder(QDir::cleanPath(joined), base))
        return std::nullopt;
    return joined;
}

std::optional<QString> lastPathPart(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return std::nullopt;
    // A path that ends with "/" gives an empty string, which differs from the nullopt for a path
    // without a slash.
    return path.mid(slash + 1);
}

std::optional<QString> movedPath(const QString& path, const QString& oldPrefix, const QString& newPrefix)
{
    if (!isInsideFolder(path, oldPrefix))
        return std::nullopt;
    // The prefix is cut by length: "/a/b/c.htm" moved from "/a/b" to "/x" becomes "/x/c.htm". Both
    // prefixes must agree on having or lacking a final slash, or the separator is lost or doubled.
    return newPrefix + path.mid(oldPrefix.size());
}

QString unusableNameMessage(const QString& name, const QString& kind)
{
    return QStringLiteral("\"") + name + QStringLiteral("\" cannot be used as ") + kind
        + QStringLiteral(".\r\nA name may not be empty, \".\" or \"..\", and may not contain \"/\".");
}

QString openInDocumentMessage(const QString& path)
{
    return path + QStringLiteral(" is open in a document.\r\nPlease choose a different name.");
}

DriveEntry driveEntry(const QString& root, const QString& label)
{
    if (root == u"/" || label.isEmpty())
        return {root, root};
    return {root + QStringLiteral(" [") + label + u']', root};
}

bool isDriveRoot(const QString& root)
{
    if (root == u"/")
        return true;
    // The length test asks for something after the base, so "/mnt/usb" counts and "/mnt/" does
    // not.
    for (const char* base : {"/media/", "/run/media/", "/mnt/"})
        if (root.startsWith(QLatin1String(base)) && root.size() > qsizetype(qstrlen(base)))
            return true;
    return false;
}

QList<DriveEntry> listDrives()
{
    QList<DriveEntry> out{driveEntry(QStringLiteral("/"), QString())};
    QList<DriveEntry> volumes;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        const QString root = v.rootPath();
        if (root == u"/" || !v.isValid() || !isDriveRoot(root))
            continue;
        volumes.append(driveEntry(root, v.name()));
    }
    // Mounted volumes come in no order to rely on; sorting by root gives a stable list, and "/"
    // stays in front because it is kept out of the sort.
    std::sort(volumes.begin(), volumes.end(), [](const DriveEntry& a, const DriveEntry& b) { return a.root < b.root; });
    out.append(volumes);
    return out;
}

int driveHolding(const QList<DriveEntry>& drives, const QString& folder)
{
    int best = -1;
    // The longest root wins since "/" holds every absolute path: with "/" and "/mnt/usb", the
    // folder "/mnt/usb/site" gives 1.
    for (int i = 0; i < drives.size(); ++i)
        if (isInsideFolder(folder, drives[i].root) && (best < 0 || drives[i].root.size() > drives[best].root.size()))
            best = i;
    return best;
}

QStringList pickedFilePaths(const QString& fileName)
{
    // A folder "/d" followed by a.htm and b.htm, split at the NULs, yields "/d/b.htm" and then
    // "/d/a.htm". A lone part is a complete path and is returned as it stands.
    const QStringList parts = fileName.split(QChar(0));
    if (parts.size() == 1)
        return fileName.isEmpty() ? QStringList() : parts;
    QStringList out;
    for (qsizetype i = parts.size() - 1; i >= 1; --i)
        if (const std::optional<QString> path = nameInFolder(parts.first(), parts[i]))
            out.append(*path);
    return out;
}

}  // namespace quirnel
