#pragma once
// Turns the lines of a remote folder listing (UNIX long listing or DOS layout) into the entries
// of the remote list: the parent entry first, then the folders, then every other entry, each in
// listing order. Names are cut by fields, so names with blanks stay whole.

#include "ftp/RemoteName.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace quirnel {

enum class RemoteKind { Parent, Folder, File };

// Picture numbers of the remote list's icons.
namespace RemoteIcon {
constexpr int Help = 1, Access = 2, Excel = 3, Sound = 4, Word = 5, Html = 6, Parent = 7, Zip = 8,
              Folder = 9, Text = 10, Unknown = 11, Image = 12, Script = 13, Css = 14;
}

struct RemoteEntry {
    QString name;           // ". ." for the parent entry
    RemoteName remote;      // the name as the server sent it, for the commands that use it
    RemoteKind kind = RemoteKind::File;
    int icon = RemoteIcon::Unknown;
    qint64 size = -1;       // files only; -1 when the line gives none
    QString sizeText;       // the size as decimal text, empty when unknown
    QString date;           // files only: the date as the line gives it, blanks and all
    bool link = false;      // a symbolic link (its own name, not the target's)

    bool operator==(const RemoteEntry&) const = default;
};

struct RemoteListing {
    QList<RemoteEntry> entries;
    QStringList refusedNames;   // names that could not be used safely, left out of the list
    QStringList unreadLines;    // lines in neither layout
};

// The icon for a file of this name (exact lower- or upper-case endings only).
int iconForFileName(const QString& name);

// True when a remote name may become a local file or folder name: not empty, not "." or "..",
// no "/", "\", NUL or control characters.
bool isUsableLocalName(const QString& name);

// Parses a listing; each line may still end with CR LF. A line beginning with "TYPE" (an echoed
// command, not an entry) ends the listing. Time and memory grow in step with the listing.
RemoteListing parseListing(const QStringList& lines);
// The same for the lines as the server sent them: each line is read as UTF-8 when it is valid
// UTF-8, else one character per byte, and each entry keeps its name's own bytes.
RemoteListing parseListing(const QList<QByteArray>& lines);

}  // namespace quirnel
