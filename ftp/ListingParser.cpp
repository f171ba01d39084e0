#include "ftp/ListingParser.h"

#include <QRegularExpression>

namespace quirnel {

namespace {

// Permissions, links, owner and group (any number of fields), size, date, one blank, name.
const QRegularExpression& unixLine()
{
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

bool endsWithEither(const QString& name, const char* lower)
{
    const QString l = QString::fromLatin1(lower);
    return name.endsWith(l) || name.endsWith(l.toUpper());
}

}  // namespace

int iconForFileName(const QString& name)
{
    struct Rule { const char* ending; int icon; };
    static const Rule rules[] = {
        {".hlp", RemoteIcon::Help},  {".mdb", RemoteIcon::Access}, {".xls", RemoteIcon::Excel},
        {".wav", RemoteIcon::Sound}, {".mid", RemoteIcon::Sound},  {".doc", RemoteIcon::Word},
        {"html", RemoteIcon::Html},  {".htm", RemoteIcon::Html},   {".zip", RemoteIcon::Zip},
        {".txt", RemoteIcon::Text},  {".gif", RemoteIcon::Image},  {".jpg", RemoteIcon::Image},
        {".js", RemoteIcon::Script}, {".css", RemoteIcon::Css},
    };
    for (const Rule& r : rules)
        if (endsWithEither(name, r.ending))
            return r.icon;
    return RemoteIcon::Unknown;
}

bool isUsableLocalName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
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
    e.remote = RemoteName(utf8 ? e.name.toUtf8() : e.name.toLatin1());
    if (e.kind == RemoteKind::Folder) {
        e.icon = RemoteIcon::Folder;
        p.folders << e;
    } else {
        bool ok = false;
        const qint64 size = e.sizeText.toLongLong(&ok);
        e.size = ok ? size : -1;
        e.sizeText = ok ? QString::number(size) : QString();
        e.icon = iconForFileName(e.name);
        p.files << e;
    }
    return true;
}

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
        const bool utf8 = bytes.isValidUtf8();
        if (!parseLine(utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes), utf8, p))
            break;
    }
    return finishListing(p);
}

}  // namespace quirnel
