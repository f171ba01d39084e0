/*
 * Reads a remote folder listing line by line into typed entries. Both parseListing overloads feed
 * parseLine, which tries the two layouts, sorts each hit into a folder list or a file list, and
 * sets aside lines and names it cannot use; finishListing then joins the lists behind a parent
 * entry. ListingParse carries the state between them and serves one listing only. A line that fits
 * neither layout does not stop the run, but one starting with "TYPE" does.
 */
#include "ftp/ListingParser.h"

#include <QRegularExpression>

namespace quirnel {

namespace {

// Permissions, links, owner and group (any number of fields), size, date, one blank, name.
const QRegularExpression& unixLine()
{
    // The middle fields are skipped lazily, so the size is the first number directly followed by a
    // date. In "-rw-r--r-- 1 ftp ftp 1024 Jan 05 12:30 a b.txt" the 1 fails that test and 1024
    // passes. Only one blank is taken after the date, which keeps blanks that begin a name.
    static const QRegularExpression re(QStringLiteral(
        R"(^([-dlbcpsDL])\S{6,}\s+(?:\S+\s+)*?(\d+)\s+)"
        R"((\p{L}{3,4}\.?\s+\d{1,2}\s+(?:\d{1,2}:\d{2}|\d{4})|\d{4}-\d{2}-\d{2}\s+\d{1,2}:\d{2}) (.*)$)"));
    return re;
}

// Date, time, "<DIR>" or size, name.
const QRegularExpression& dosLine()
{
    static const QRegularExpression re(QStringLiteral(
        R"(^(\d{2}-\d{2}-\d{2,4}\s+\d{1,2}:\d{2}\s*(?:[AaPp][Mm])?)\s+(<DIR>|\d+)\s+(.*)$)"));
    return re;
}

}  // namespace

int iconForFileName(const QString& name)
{
    // Each ending in lower and in upper case: no other mix of cases matches.
    struct Rule { QLatin1String lower, upper; int icon; };
    // The first match wins. "html" has no dot, so "page.xhtml" gets the Html icon too, while
    // "Readme.Txt" fits no rule and gets Unknown.
    static const Rule rules[] = {
        {QLatin1String(".hlp"), QLatin1String(".HLP"), RemoteIcon::Help},
        {QLatin1String(".mdb"), QLatin1String(".MDB"), RemoteIcon::Access},
        {QLatin1String(".xls"), QLatin1String(".XLS"), RemoteIcon::Excel},
        {QLatin1String(".wav"), QLatin1String(".WAV"), RemoteIcon::Sound},
        {QLatin1String(".mid"), QLatin1String(".MID"), RemoteIcon::Sound},
        {QLatin1String(".doc"), QLatin1String(".DOC"), RemoteIcon::Word},
        {QLatin1String("html"), QLatin1String("HTML"), RemoteIcon::Html},
        {QLatin1String(".htm"), QLatin1String(".HTM"), RemoteIcon::Html},
        {QLatin1String(".zip"), QLatin1String(".ZIP"), RemoteIcon::Zip},
        {QLatin1String(".txt"), QLatin1String(".TXT"), RemoteIcon::Text},
        {QLatin1String(".gif"), QLatin1String(".GIF"), RemoteIcon::Image},
        {QLatin1String(".jpg"), QLatin1String(".JPG"), RemoteIcon::Image},
        {QLatin1String(".js"), QLatin1String(".JS"), RemoteIcon::Script},
        {QLatin1String(".css"), QLatin1String(".CSS"), RemoteIcon::Css},
    };
    for (const Rule& r : rules)
        if (name.endsWith(r.lower) || name.endsWith(r.upper))
            return r.icon;
    return RemoteIcon::Unknown;
}

bool isUsableLocalName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // The category test also catches U+0080 to U+009F, which is what bytes 0x80 to 0x9F become
    // when a line is read one character per byte.
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7f
            || c.category() == QChar::Other_Control)
            return false;
    return true;
}

namespace {

// The listing as read so far.
struct ListingParse {
    RemoteListing out;
    QList<RemoteEntry> folders, files;
};

// Reads one line into the parse; false when the line ends the listing. `utf8` says how the
// line's bytes were read, so the name can be turned back into them.
bool parseLine(QString line, bool utf8, ListingParse& p)
{
    if (line.startsWith(QLatin1String("TYPE")))
        return false;
    while (line.endsWith(u'\n') || line.endsWith(u'\r'))
        line.chop(1);
    if (line.trimmed().isEmpty() || line.startsWith(QLatin1String("total")))
        return true;

    RemoteEntry e;
    if (const auto m = dosLine().match(line); m.hasMatch()) {
        e.name = m.captured(3);
        if (m.captured(2) == QLatin1String("<DIR>")) {
            e.kind = RemoteKind::Folder;
        } else {
            e.sizeText = m.captured(2);
            e.date = m.captured(1).trimmed();
        }
    } else if (const auto u = unixLine().match(line); u.hasMatch()) {
        const QChar type = u.captured(1).at(0).toLower();
        e.name = u.captured(4);
        if (type == u'd') {
            e.kind = RemoteKind::Folder;
        } else {
            e.sizeText = u.captured(2);
            e.date = u.captured(3).trimmed();
            if (type == u'l') {
                e.link = true;
                // The target is cut off at the first arrow: "docs -> /pub/docs" becomes "docs".
                // The entry stays a File even when the target is a folder.
                const qsizetype arrow = e.name.indexOf(QLatin1String(" -> "));
                if (arrow >= 0)
                    e.name.truncate(arrow);
            }
        }
    } else {
        p.out.unreadLines << line;
        return true;
    }

    if (e.name == QLatin1String(".") || e.name == QLatin1String(".."))
        return true;  // the folder itself and its parent: the parent entry stands for them
    if (!isUsableLocalName(e.name)) {
        p.out.refusedNames << e.name;
        return true;
    }
    // Undoes the decoding the caller chose, so the entry holds the bytes the server sent; a wrong
    // flag would change names outside ASCII.
    e.remote = RemoteName(utf8 ? e.name.toUtf8() : e.name.toLatin1());
    if (e.kind == RemoteKind::Folder) {
        e.icon = RemoteIcon::Folder;
        p.folders.append(std::move(e));
    } else {
        bool ok = false;
        // A number too large for 64 bits fails here and leaves the size at -1 with no text. A good
        // one is written afresh, so "00042" becomes "42".
        const qint64 size = e.sizeText.toLongLong(&ok);
        e.size = ok ? size : -1;
        e.sizeText = ok ? QString::number(size) : QString();
        e.icon = iconForFileName(e.name);
        p.files.append(std::move(e));
    }
    return true;
}

// Moves the result out of `p`, so call it once per parse. An empty listing still yields the parent
// entry.
RemoteListing finishListing(ListingParse& p)
{
    RemoteEntry parent;
    parent.name = QStringLiteral(". .");
    parent.kind = RemoteKind::Parent;
    parent.icon = RemoteIcon::Parent;
    p.out.entries.reserve(1 + p.folders.size() + p.files.size());
    p.out.entries << parent << p.folders << p.files;
    return std::move(p.out);
}

}  // namespace

RemoteListing parseListing(const QStringList& lines)
{
    ListingParse p;
    for (const QString& line : lines)
        if (!parseLine(line, true, p))
            break;
    return finishListing(p);
}

RemoteListing parseListing(const QList<QByteArray>& lines)
{
    ListingParse p;
    for (const QByteArray& bytes : lines) {
        // Decided for each line, so one listing may mix encodings.
        const bool utf8 = bytes.isValidUtf8();
        if (!parseLine(utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes), utf8, p))
            break;
    }
    return finishListing(p);
}

}  // namespace quirnel
