#pragma once
// What the main window's file panel decides without a widget: the file types it lists, which
// files a pattern takes, what a double-clicked file is, how names join folders, and which
// drives it offers. Widget-free.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace quirnel {

// The entries of the file-type combo, in order.
QStringList panelFileTypes();
// The file list's pattern for a file-type entry; nullopt for any other text.
std::optional<QString> panelPattern(const QString& fileType);

// Whether a file name matches one of the ";"-separated wildcard patterns. Letter case does not
// matter, and "*.*" takes every name, with or without a dot.
bool matchesFilePattern(const QString& fileName, const QString& pattern);

// What a double-click does with a file, by its extension.
enum class PanelFileKind { Document, Picture, Ignored };
PanelFileKind panelFileKind(const QString& path);

// A name inside a folder: a separator goes between them unless the folder already ends with one.
QString joinFolder(const QString& folder, const QString& name);
// A path the user gave (typed, passed on the command line, written in a document): as it stands
// when absolute, else joined to folder as text, so ":a.htm" is a file there, not a Qt resource.
QString pathFrom(const QString& folder, const QString& path);
// Whether a path names a folder on disk: absolute (a relative path would depend on the current
// folder, and a leading ":" is a Qt resource) and an existing folder.
bool isFolderOnDisk(const QString& path);
// A name that came from outside (a server's listing, a typed name, a settings value) inside a
// folder: joined as strings, never read as a path of its own; nullopt when the name is not one
// usable name (empty, ".", "..", a "/" or NUL) or the result does not lie inside the folder.
std::optional<QString> nameInFolder(const QString& folder, const QString& name);
// The text after the last "/", or nullopt when there is no "/".
std::optional<QString> lastPathPart(const QString& path);
// Whether a path is the folder or lies inside it.
bool isInsideFolder(const QString& path, const QString& folder);
// The path with its leading oldPrefix folder swapped for newPrefix; nullopt when path is not
// that folder or inside it.
std::optional<QString> movedPath(const QString& path, const QString& oldPrefix, const QString& newPrefix);

// The paths of a file picker's answer: one full path, or the folder, a NUL and the names
// separated by NUL (taken from the last name back; a name that would leave the folder is
// dropped).
QStringList pickedFilePaths(const QString& fileName);

// The message refusing a name isUsableName turns down; kind is e.g. "a name", "a group name".
QString unusableNameMessage(const QString& name, const QString& kind);
// The message refusing a rename onto a file that an open document shows (its next save would
// write the document's text over the renamed file), whether or not that file is on disk now.
QString openInDocumentMessage(const QString& path);

// One entry of the drive list: the text it shows (and the panel stores) and the folder it opens.
struct DriveEntry {
    QString text;
    QString root;
    bool operator==(const DriveEntry&) const = default;
};
// "/" first, then mounted volumes a user picks as drives (under /media, /run/media and /mnt),
// each shown as its mount folder with its label in brackets when it has one.
QList<DriveEntry> listDrives();
DriveEntry driveEntry(const QString& root, const QString& label);
// Whether a mount folder is offered as a drive.
bool isDriveRoot(const QString& root);
// The index of the drive holding a folder (the longest root it lies in), -1 when none.
int driveHolding(const QList<DriveEntry>& drives, const QString& folder);

}  // namespace quirnel
