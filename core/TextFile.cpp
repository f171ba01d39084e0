#include "core/TextFile.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include "platform/MemoryPages.h"
#include "platform/LineBreaks.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace quirnel {

namespace {

const QByteArray kBom("\xEF\xBB\xBF", 3);

// Calls f(pos, length, kind) for every line break: CR LF ('C', two bytes), a lone LF ('L') or
// a lone CR ('R').
template <typename F>
void forEachBreak(const QByteArray& text, F f)
{
    const char* const begin = text.constData();
    const char* const end = begin + text.size();
    for (const char* p = findBreak(begin, end); p < end; p = findBreak(p, end)) {
        const qsizetype i = p - begin;
        if (*p == '\r') {
            if (p + 1 < end && p[1] == '\n') {
                f(i, 2, 'C');
                p += 2;
            } else {
                f(i, 1, 'R');
                ++p;
            }
        } else {
            f(i, 1, 'L');
            ++p;
        }
    }
}

qsizetype countBreaks(const QByteArray& text)
{
    qsizetype count = 0;
    forEachBreak(text, [&](qsizetype, qsizetype, char) { ++count; });
    return count;
}

// prefix, then text with each break written as kinds[k] (or as fallback once kinds runs out).
// Text whose breaks are all written as they stand comes back shared, without a copy.
QByteArray writeBreaks(const QByteArray& text, const QByteArray& kinds, char fallback,
                       QByteArrayView prefix = {})
{
    qsizetype count = 0;
    bool unchanged = true;
    forEachBreak(text, [&](qsizetype, qsizetype, char kind) {
        unchanged &= kind == (count < kinds.size() ? kinds.at(count) : fallback);
        ++count;
    });
    if (unchanged && prefix.isEmpty())
        return text;

    // Every break grows by at most one byte.
    QByteArray out(prefix.size() + text.size() + count, Qt::Uninitialized);
    adviseHugePages(out.data(), out.size());
    char* o = out.data();
    if (!prefix.isEmpty()) {
        std::memcpy(o, prefix.data(), size_t(prefix.size()));
        o += prefix.size();
    }
    const char* in = text.constData();
    qsizetype from = 0;
    qsizetype k = 0;
    forEachBreak(text, [&](qsizetype pos, qsizetype len, char) {
        std::memcpy(o, in + from, size_t(pos - from));
        o += pos - from;
        switch (k < kinds.size() ? kinds.at(k) : fallback) {
        case 'C': *o++ = '\r'; *o++ = '\n'; break;
        case 'R': *o++ = '\r'; break;
        default: *o++ = '\n'; break;
        }
        ++k;
        from = pos + len;
    });
    std::memcpy(o, in + from, size_t(text.size() - from));
    o += text.size() - from;
    out.truncate(o - out.constData());
    return out;
}

// A lone LF written right after a lone CR would read back as one CR LF: such an LF (and any that
// follow it the same way) is written as a lone CR, so no break joins the one before it.
void keepBreaksApart(const QByteArray& text, QByteArray& kinds, char fallback)
{
    qsizetype k = 0;
    qsizetype afterCr = -1;  // where the last break written as a lone CR ended
    forEachBreak(text, [&](qsizetype pos, qsizetype len, char) {
        if (k >= kinds.size())
            kinds += fallback;
        if (kinds.at(k) == 'L' && pos == afterCr)
            kinds[k] = 'R';
        afterCr = kinds.at(k) == 'R' ? pos + len : -1;
        ++k;
    });
}

// The length of the common start of a and b.
qsizetype commonPrefix(QByteArrayView a, QByteArrayView b)
{
    const qsizetype limit = std::min(a.size(), b.size());
    if (a.data() == b.data())
        return limit;
    constexpr qsizetype kBlock = 4096;
    qsizetype i = 0;
    while (limit - i >= kBlock && std::memcmp(a.data() + i, b.data() + i, kBlock) == 0)
        i += kBlock;
    return std::mismatch(a.data() + i, a.data() + limit, b.data() + i).first - a.data();
}

// The length of the common end of a and b, at most limit.
qsizetype commonSuffix(QByteArrayView a, QByteArrayView b, qsizetype limit)
{
    limit = std::min({limit, a.size(), b.size()});
    constexpr qsizetype kBlock = 4096;
    qsizetype n = 0;
    while (limit - n >= kBlock
           && std::memcmp(a.data() + a.size() - n - kBlock, b.data() + b.size() - n - kBlock, kBlock) == 0)
        n += kBlock;
    while (n < limit && a[a.size() - 1 - n] == b[b.size() - 1 - n])
        ++n;
    return n;
}

// The first character a Latin-1 file cannot hold, described with its line; empty when none.
QString firstNonLatin1(const QByteArray& editorText)
{
    const QString s = QString::fromUtf8(editorText);
    qsizetype line = 1;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == u'\r') {
            if (i + 1 < s.size() && s.at(i + 1) == u'\n')
                ++i;
            ++line;
            continue;
        }
        if (c == u'\n') {
            ++line;
            continue;
        }
        if (c.unicode() <= 0xFF)
            continue;
        char32_t code = c.unicode();
        qsizetype len = 1;
        if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, s.at(i + 1));
            len = 2;
        }
        return QStringLiteral("Line %1 holds the character \"%2\" (U+%3), which cannot be saved "
                              "in this document's Latin-1 encoding.")
            .arg(line)
            .arg(s.mid(i, len))
            .arg(QString::number(code, 16).toUpper().rightJustified(4, u'0'));
    }
    return {};
}

FileWriteStep& writerOverride()
{
    static FileWriteStep step;
    return step;
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool writeAll(QIODevice& out, const QByteArray& bytes, QString* reason)
{
    // A write cut short by a full disk sets no error; the next one, which writes nothing, says why.
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = out.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            *reason = n < 0 ? out.errorString() : systemError(ENOSPC);
            return false;
        }
        done += n;
    }
    return true;
}

SaveStepFault& faultOverride()
{
    static SaveStepFault fault;
    return fault;
}

// The result of a step that has run: its own error, else the one a test makes it fail with.
int stepResult(SaveStep step, int why)
{
    const SaveStepFault& fault = faultOverride();
    return why == 0 && fault ? fault(step) : why;
}

// Flushes an open file to disk: 0, or why it failed. A file system that keeps nothing to flush
// (EINVAL) counts as flushed.
int flushFile(int fd)
{
    return stepResult(SaveStep::Flush, ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno);
}

// The write step in use: the real one, or the one a test put in its place.
bool writeStep(QIODevice& out, const QByteArray& bytes, QString* reason)
{
    const FileWriteStep& step = writerOverride();
    return step ? step(out, bytes, reason) : writeAll(out, bytes, reason);
}

// Flushes a folder's entries to disk; a folder that cannot be opened is left as it is.
void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// A folder's inode flags: FS_IMMUTABLE_FL when no entry can be added to it or replaced in it,
// FS_APPEND_FL when entries can be added but never removed. 0 when they cannot be read.
int folderFlags(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0)
        flags = 0;
    ::close(fd);
    return flags;
}

// The permission bits of an existing file (a link's target), -1 when there is none.
int fileMode(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

QString cannotSave(const QString& path, const QString& why)
{
    return QStringLiteral("The file %1 could not be saved: %2.").arg(QDir::toNativeSeparators(path), why);
}

SaveResult saveFailure(SaveError error, const QString& path, const QString& why)
{
    return {SaveOutcome::Failed, error, cannotSave(path, why)};
}

SaveResult readOnlyFile(const QString& path)
{
    return saveFailure(SaveError::AccessError, path, QStringLiteral("the file is read-only"));
}

SaveResult folderRefuses(const QString& path)
{
    return saveFailure(SaveError::PermissionDenied, path, QStringLiteral("permission denied (its folder is read-only)"));
}

// Whether the file system holding fd has room for a file of size bytes beyond the allocated
// bytes it already has, with a margin for the file system's own records (the indirect blocks of
// a file system without extents), and for one more entry when newEntry. A file system that
// tells nothing is taken to have room.
bool hasRoomFor(int fd, qint64 size, qint64 allocated, bool newEntry)
{
    struct statvfs fs {};
    if (::fstatvfs(fd, &fs) != 0 || fs.f_blocks == 0)
        return true;
    if (newEntry && fs.f_files != 0 && fs.f_favail == 0)
        return false;
    const qint64 block = qint64(fs.f_frsize ? fs.f_frsize : fs.f_bsize);
    const qint64 blocks = (size + block - 1) / block - allocated / block;
    if (blocks <= 0)
        return true;
    const qint64 records = blocks / std::max<qint64>(block / 4, 1) + 3;
    return qint64(fs.f_bavail) >= blocks + records;
}

// Takes room for size bytes in the open file without changing its visible size, so writing
// them cannot run out of space. Where the file system takes no reservation its free space is
// checked instead. 0 when there is room, else why not; the file is as it was either way.
int reserveRoom(int fd, qint64 size, const struct stat& st)
{
    if (size == 0)
        return 0;
    int why;
    do
        why = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0 ? 0 : errno;
    while (why == EINTR);
    if (why == EOPNOTSUPP || why == ENOSYS || why == EINVAL)
        return stepResult(SaveStep::Reserve, hasRoomFor(fd, size, qint64(st.st_blocks) * 512, false) ? 0 : ENOSPC);
    why = stepResult(SaveStep::Reserve, why);
    if (why != 0)
        ::ftruncate(fd, st.st_size);  // gives back what a part-way reservation took past the end
    return why;
}

// Puts a file written in place back as it was: its old size, then every old byte.
void putBack(QFile& file, const QByteArray& old)
{
    ::ftruncate(file.handle(), old.size());
    QString ignored;
    if (file.seek(0))
        writeAll(file, old, &ignored);
    ::fsync(file.handle());
}

// Writes bytes over an open file from its start and flushes them, then cuts the file to their
// length and flushes again. Until the bytes are on disk the old blocks past them stay where they
// are, so a put-back after a failed flush need not take new room for them. False with the
// reason when a step failed.
bool writeOver(QFile& file, const QByteArray& bytes, QString* reason)
{
    if (!file.seek(0)) {
        *reason = file.errorString();
        return false;
    }
    if (!writeStep(file, bytes, reason))
        return false;
    const int fd = file.handle();
    int why = flushFile(fd);
    if (why == 0)
        why = stepResult(SaveStep::Truncate, ::ftruncate(fd, bytes.size()) == 0 ? 0 : errno);
    if (why == 0)
        why = flushFile(fd);
    if (why != 0)
        *reason = systemError(why);
    return why == 0;
}

// Why a new file could not be made (or named) in its folder.
SaveResult newFileRefused(const QString& path, int why)
{
    if (why == EACCES || why == EPERM)
        return folderRefuses(path);
    if (why == ENOSPC || why == EDQUOT || why == EIO)
        return saveFailure(SaveError::WriteFailed, path, systemError(why));
    return saveFailure(SaveError::AccessError, path, systemError(why));
}

// Gives a file made without a name (O_TMPFILE) its name: 0, or why not. Linking the descriptor
// itself needs a capability; without it the link goes through the file's /proc entry.
int nameFile(int fd, const QByteArray& name)
{
    if (::linkat(fd, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH) == 0)
        return 0;
    if (errno != ENOENT)
        return errno;
    const QByteArray proc = "/proc/self/fd/" + QByteArray::number(fd);
    return ::linkat(AT_FDCWD, proc.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

// Writes the bytes over an existing file itself, for a folder that takes no new entry, and
// flushes them. Either the file ends up holding exactly the bytes, or the save fails and the
// file is as it was: room is taken (or the free space checked) before the file is touched, and
// every old byte is read first, so whichever step fails (the write, a flush, the cut to the new
// length) the file is put back whole.
SaveResult writeInPlace(const QString& path, const QByteArray& bytes)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        const int why = errno;
        if (why == EACCES && ::access(name.constData(), W_OK) == 0)
            return saveFailure(SaveError::AccessError, path,
                               QStringLiteral("the file may be written but not read, so a failed write could "
                                              "not be undone"));
        if (why == EACCES || why == EPERM)
            return readOnlyFile(path);
        return saveFailure(SaveError::AccessError, path, systemError(why));
    }
    QFile file;
    file.open(fd, QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return saveFailure(SaveError::AccessError, path, systemError(errno));
    const QByteArray old = file.read(st.st_size);
    if (old.size() != st.st_size)
        return saveFailure(SaveError::AccessError, path, file.errorString());
    if (const int why = reserveRoom(fd, bytes.size(), st))
        return saveFailure(SaveError::WriteFailed, path, systemError(why));
    QString reason;
    if (!writeOver(file, bytes, &reason)) {
        putBack(file, old);
        return saveFailure(SaveError::WriteFailed, path, reason);
    }
    return {};
}

// Makes a new file holding the bytes in a folder that never lets a name go again (append-only).
// The bytes are written and flushed into a file without a name, which gets its name only once
// they are on disk, so a failure leaves nothing behind. Where the file system makes no such
// file, the name is made only after the free space was found enough for the bytes.
SaveResult createInPlace(const QString& path, const QByteArray& bytes)
{
    const QByteArray name = QFile::encodeName(path);
    const QString folder = QFileInfo(path).absolutePath();
    int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    const bool unnamed = fd >= 0;
    if (!unnamed) {
        if (errno != EOPNOTSUPP && errno != EISDIR)
            return newFileRefused(path, errno);
        const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool room = dir < 0 || hasRoomFor(dir, bytes.size(), 0, true);
        if (dir >= 0)
            ::close(dir);
        if (!room)
            return saveFailure(SaveError::WriteFailed, path, systemError(ENOSPC));
        fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_CREAT | O_EXCL, 0666);
        if (fd < 0)
            return newFileRefused(path, errno);
    }
    QFile file;
    file.open(fd, QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
    const auto failed = [&](const QString& why) {
        if (!unnamed)
            ::unlink(name.constData());  // where the folder still lets it go
        return saveFailure(SaveError::WriteFailed, path, why);
    };
    const struct stat empty {};
    QString reason;
    if (const int why = reserveRoom(fd, bytes.size(), empty))
        return failed(systemError(why));
    if (!writeOver(file, bytes, &reason))
        return failed(reason);
    if (unnamed) {
        if (const int why = nameFile(fd, name))
            return newFileRefused(path, why);
        syncFolder(folder);
    }
    return {};
}

}  // namespace

char lineBreakKind(LineEndStyle style)
{
    switch (style) {
    case LineEndStyle::CrLf: return 'C';
    case LineEndStyle::Cr: return 'R';
    case LineEndStyle::Lf: break;
    }
    return 'L';
}

DecodedText decodeText(const QByteArray& fileBytes)
{
    DecodedText d;
    QByteArray text;
    if (QByteArrayView(fileBytes).isValidUtf8()) {
        if (fileBytes.startsWith(kBom)) {
            d.encoding = TextEncoding::Utf8Bom;
            text = fileBytes.mid(kBom.size());
        } else {
            d.encoding = TextEncoding::Utf8;
            text = fileBytes;
        }
    } else {
        d.encoding = TextEncoding::Latin1;
        text = QString::fromLatin1(fileBytes).toUtf8();
    }

    bool crlf = false, loneLf = false, loneCr = false;
    forEachBreak(text, [&](qsizetype, qsizetype, char kind) {
        crlf |= kind == 'C';
        loneLf |= kind == 'L';
        loneCr |= kind == 'R';
    });
    d.lineEnds = crlf ? LineEndStyle::CrLf : loneCr && !loneLf ? LineEndStyle::Cr : LineEndStyle::Lf;
    if (!loneLf && !loneCr) {
        d.editorText = text;
        return d;
    }

    QByteArray kinds;
    forEachBreak(text, [&](qsizetype, qsizetype, char kind) { kinds += kind; });
    d.editorText = writeBreaks(text, QByteArray(), 'C');
    // Keep the original forms only when some break is not in the file's style.
    const bool mixed = d.lineEnds == LineEndStyle::CrLf ? (loneLf || loneCr) : d.lineEnds == LineEndStyle::Lf && loneCr;
    if (mixed)
        d.originalBreaks = {d.editorText, kinds};
    return d;
}

OriginalLineBreaks lineBreaksForSave(const QByteArray& editorText, LineEndStyle style,
                                     const OriginalLineBreaks& original)
{
    if (original.isEmpty())
        return {};
    const QByteArray& old = original.editorText;
    const qsizetype n = editorText.size();
    const char fallback = lineBreakKind(style);
    // The text as it was read (or last saved): every break stays as it was.
    if (n == old.size() && (editorText.constData() == old.constData() || editorText == old)) {
        if (original.kinds.count(fallback) == original.kinds.size())
            return {};
        // Kinds made for an edited text (a replacement in a closed file) may set an LF after a CR.
        if (!original.kinds.contains('R') || !(original.kinds.contains('L') || fallback == 'L'))
            return {editorText, original.kinds};
        QByteArray kinds = original.kinds;
        keepBreaksApart(editorText, kinds, fallback);
        return {editorText, kinds};
    }
    const qsizetype limit = std::min(n, old.size());
    const qsizetype prefix = commonPrefix(editorText, old);
    const qsizetype suffix = commonSuffix(editorText, old, limit - prefix);

    // Breaks inside the unchanged start match the original ones counted from the start, breaks
    // inside the unchanged end those counted from the end.
    const qsizetype newCount = countBreaks(editorText);
    const qsizetype oldCount = original.kinds.size();
    QByteArray kinds;
    kinds.reserve(newCount);
    bool allStyle = true;
    qsizetype k = 0;
    forEachBreak(editorText, [&](qsizetype pos, qsizetype len, char) {
        char kind = fallback;
        if (pos + len <= prefix) {
            if (k < oldCount)
                kind = original.kinds.at(k);
        } else if (pos >= n - suffix) {
            const qsizetype oldIndex = oldCount - (newCount - k);
            if (oldIndex >= 0 && oldIndex < oldCount)
                kind = original.kinds.at(oldIndex);
        }
        allStyle &= kind == fallback;
        kinds += kind;
        ++k;
    });
    if (allStyle)
        return {};
    keepBreaksApart(editorText, kinds, fallback);
    return {editorText, kinds};
}

QByteArray encodeForSave(const QByteArray& editorText, TextEncoding encoding, LineEndStyle lineEnds,
                         QString* unencodable, const OriginalLineBreaks* originalBreaks,
                         OriginalLineBreaks* breaksWritten)
{
    if (unencodable)
        unencodable->clear();
    if (encoding == TextEncoding::Latin1) {
        const QString problem = firstNonLatin1(editorText);
        if (!problem.isEmpty()) {
            if (unencodable)
                *unencodable = problem;
            return {};
        }
    }

    const OriginalLineBreaks breaks =
        originalBreaks ? lineBreaksForSave(editorText, lineEnds, *originalBreaks) : OriginalLineBreaks();
    if (breaksWritten)
        *breaksWritten = breaks;
    switch (encoding) {
    case TextEncoding::Latin1:
        return QString::fromUtf8(writeBreaks(editorText, breaks.kinds, lineBreakKind(lineEnds))).toLatin1();
    case TextEncoding::Utf8Bom: return writeBreaks(editorText, breaks.kinds, lineBreakKind(lineEnds), kBom);
    case TextEncoding::Utf8: break;
    }
    return writeBreaks(editorText, breaks.kinds, lineBreakKind(lineEnds));
}

LoadResult loadTextFile(const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (!info.exists())
        return {LoadError::Missing, {}, QStringLiteral("The file %1 could not be opened: it does not exist.").arg(shown)};
    if (!info.isFile())
        return {LoadError::NotAFile, {}, QStringLiteral("%1 could not be opened: it is not a file.").arg(shown)};
    if (info.size() > kMaxTextFileSize)
        return {LoadError::TooLarge, {},
                QStringLiteral("The file %1 could not be opened: it is larger than %2 MB.")
                    .arg(shown)
                    .arg(kMaxTextFileSize / (1024 * 1024))};

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {LoadError::Unreadable, {},
                QStringLiteral("The file %1 could not be read: %2.").arg(shown, file.errorString())};
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {LoadError::Unreadable, {},
                QStringLiteral("The file %1 could not be read: %2.").arg(shown, file.errorString())};
    if (bytes.size() < info.size())
        return {LoadError::Unreadable, {},
                QStringLiteral("The file %1 could not be read: only %2 of its %3 bytes arrived.")
                    .arg(shown)
                    .arg(bytes.size())
                    .arg(info.size())};
    return {LoadError::None, bytes, {}};
}

void setFileWriterForTests(FileWriteStep step)
{
    writerOverride() = std::move(step);
}

void setSaveStepFaultForTests(SaveStepFault fault)
{
    faultOverride() = std::move(fault);
}

SaveResult saveTextFile(const QString& path, const QByteArray& bytes)
{
    // Only a full path names a file on disk: a relative one would depend on the current folder,
    // and one with a leading ":" is read as a Qt resource.
    if (!path.startsWith(u'/'))
        return saveFailure(SaveError::PathNotFound, path, QStringLiteral("it is not a full path"));
    const QFileInfo info(path);
    if (info.isDir())
        return saveFailure(SaveError::AccessError, path, QStringLiteral("a folder has that name"));
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists())
        return saveFailure(SaveError::PathNotFound, path,
                           QStringLiteral("the folder %1 does not exist").arg(QDir::toNativeSeparators(folder.filePath())));
    if (!folder.isDir())
        return saveFailure(SaveError::PathNotFound, path,
                           QStringLiteral("%1 is not a folder").arg(QDir::toNativeSeparators(folder.filePath())));

    // QSaveFile writes a temporary file beside the target and only then renames it over the
    // target. A folder that takes no new entry gets a writable file written in place: one that
    // refuses the temporary file (no write permission, immutable), or an append-only one, where
    // the rename would fail and the temporary file could not be removed.
    // Unbuffered: the bytes go to the file in one write, without a copy.
    const bool exists = info.exists();
    const int flags = folderFlags(QFileInfo(canonicalDocumentPath(path)).absolutePath());
    if (exists && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)))
        return writeInPlace(path, bytes);
    // Freeing space would not help a new file here, so the folder's refusal comes first.
    if (flags & FS_IMMUTABLE_FL)
        return folderRefuses(path);
    if (flags & FS_APPEND_FL)
        return createInPlace(path, bytes);
    const int mode = fileMode(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const int why = errno;
        if (exists && !info.isWritable())
            return readOnlyFile(path);
        // Never after a lack of space or an I/O error: a write cut off there would lose the file.
        if (exists && (why == EACCES || why == EPERM))
            return writeInPlace(path, bytes);
        if (why == ENOSPC || why == EDQUOT || why == EIO)
            return saveFailure(SaveError::WriteFailed, path, systemError(why));
        if (!folder.isWritable() || why == EACCES || why == EPERM)
            return folderRefuses(path);
        return saveFailure(SaveError::AccessError, path, file.errorString());
    }
    // The file keeps its exact mode, whoever saves: QSaveFile would give it every bit the saving
    // user may use (a read-only file saved by root came out writable).
    if (mode >= 0)
        ::fchmod(file.handle(), mode_t(mode));
    QString reason;
    if (!writeStep(file, bytes, &reason)) {
        file.cancelWriting();
        return saveFailure(SaveError::WriteFailed, path, reason);
    }
    // On disk before the rename, and a failure to get it there reported: the sync QSaveFile
    // makes on commit ignores failures.
    if (const int why = flushFile(file.handle())) {
        file.cancelWriting();
        return saveFailure(SaveError::WriteFailed, path, systemError(why));
    }
    if (!file.commit())
        return saveFailure(SaveError::WriteFailed, path, file.errorString());
    // The rename is on disk, surviving a power cut, once the folder holding the file (a link's
    // target) is.
    syncFolder(QFileInfo(canonicalDocumentPath(path)).absolutePath());
    return {};
}

QString canonicalDocumentPath(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QString canonical = QFileInfo(absolute).canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;

    // Not there (yet): resolve the nearest existing folder above it and keep the rest.
    const QString clean = QDir::cleanPath(absolute);
    QString head = clean;
    QString rest;
    for (;;) {
        const qsizetype slash = head.lastIndexOf(u'/');
        if (slash <= 0)
            return clean;
        rest.prepend(head.mid(slash));
        head.truncate(slash);
        const QString resolved = QFileInfo(head).canonicalFilePath();
        if (!resolved.isEmpty())
            return resolved == u"/" ? rest : resolved + rest;
    }
}

bool samePath(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    return canonicalDocumentPath(a) == canonicalDocumentPath(b);
}

bool isImageFile(const QString& path)
{
    static const QStringList kImageSuffixes = {
        QStringLiteral("gif"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
        QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("bmp"),
    };
    return kImageSuffixes.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive);
}

}  // namespace quirnel
