#pragma once
// Reading and writing document files: bytes to editor text and back, the file's encoding and
// line-end style, loading and saving with named outcomes, and path comparison.
// Widget-free.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>

namespace quirnel {

enum class TextEncoding { Utf8, Utf8Bom, Latin1 };
enum class LineEndStyle { CrLf, Lf, Cr };

// The original form of a file's line breaks, kept only when they are not all in the file's
// style (CR LF, lone LFs and lone CRs mixed). Breaks the user has not touched are written back in
// this form, so an unedited save stays byte-for-byte identical.
struct OriginalLineBreaks {
    QByteArray editorText;  // the editor text these breaks belong to
    QByteArray kinds;       // one byte per line break: 'C' CR LF, 'L' lone LF, 'R' lone CR

    bool isEmpty() const { return kinds.isEmpty(); }
};

// A file's bytes as the editor holds them: UTF-8, every line break CR LF.
struct DecodedText {
    QByteArray editorText;
    TextEncoding encoding = TextEncoding::Utf8;
    LineEndStyle lineEnds = LineEndStyle::Lf;
    OriginalLineBreaks originalBreaks;  // empty unless the breaks are mixed
};

// Valid UTF-8 (a BOM is dropped and remembered) stays UTF-8; anything else is read as Latin-1,
// one character per byte. The style is CR LF when the file holds any CR LF, CR when its breaks
// are all lone CRs, else LF. NUL and other odd bytes are kept.
DecodedText decodeText(const QByteArray& fileBytes);

// The kind of break ('C', 'L' or 'R', as in OriginalLineBreaks) a new line break takes in a
// file of this style.
char lineBreakKind(LineEndStyle style);

// The line breaks a save of editorText writes: where the text is unchanged from
// original.editorText at the start or at the end, each break keeps its original form; the
// others take the style. A lone LF that would follow a lone CR, and so read back as one CR LF,
// is written as a lone CR. Empty when every break is in the style. After a successful save the
// result is the document's new original.
OriginalLineBreaks lineBreaksForSave(const QByteArray& editorText, LineEndStyle style,
                                     const OriginalLineBreaks& original);

// The file bytes for editorText in the document's encoding and line-end style. A Latin-1
// document holding a character above U+00FF cannot be written: the result is empty and
// *unencodable names the character and its line (check the message, not the emptiness, since
// an empty document also gives empty bytes). *unencodable is cleared otherwise. *breaksWritten
// receives the line breaks written: the document's new original after a successful save.
QByteArray encodeForSave(const QByteArray& editorText, TextEncoding encoding, LineEndStyle lineEnds,
                         QString* unencodable = nullptr,
                         const OriginalLineBreaks* originalBreaks = nullptr,
                         OriginalLineBreaks* breaksWritten = nullptr);

// Loading --------------------------------------------------------------------------------------

enum class LoadError { None, Missing, NotAFile, Unreadable, TooLarge };

// Files larger than this are refused rather than read.
constexpr qint64 kMaxTextFileSize = qint64(256) * 1024 * 1024;

struct LoadResult {
    LoadError error = LoadError::None;
    QByteArray bytes;  // the whole file, when error is None
    QString message;   // why it failed, for the user; empty on success

    bool ok() const { return error == LoadError::None; }
};

// Reads the whole file as bytes. A character 26 or NUL ends nothing; a file that cannot be
// read to its full length counts as unreadable.
LoadResult loadTextFile(const QString& path);

// Saving ---------------------------------------------------------------------------------------

enum class SaveOutcome { Saved, Failed };

// Why a save failed, so callers can choose their wording.
enum class SaveError {
    None,
    PermissionDenied,  // the folder may not take the file
    PathNotFound,      // the folder does not exist
    AccessError,       // the file is read-only, the path names a folder, or cannot name a file
    WriteFailed,       // the write itself failed (disk full, input/output error)
};

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Saved;
    SaveError error = SaveError::None;
    QString message;  // why it failed, for the user; empty on success

    bool ok() const { return outcome == SaveOutcome::Saved; }
};

// Writes bytes through a temporary file in the same folder, flushed to disk and renamed over
// the target; an existing file keeps its exact mode. When the folder takes no new entry (no
// permission, immutable or append-only) but the file itself may be written, the file is written
// in place and flushed; never when the temporary file failed for lack of space. A new file in an
// append-only folder gets its name only once its bytes are on disk. Either the file then holds
// exactly the bytes, or the save fails with the real reason (a full disk says so), the file
// stays exactly as it was and nothing is left beside it. A read-only file fails with
// AccessError, a folder that takes no new file with PermissionDenied.
SaveResult saveTextFile(const QString& path, const QByteArray& bytes);

// The step that puts the bytes into the open temporary file. Returns false with a reason when
// the write failed. Tests replace it to make a save fail part-way; an empty function restores
// the real one.
using FileWriteStep = std::function<bool(QIODevice& out, const QByteArray& bytes, QString* reason)>;
void setFileWriterForTests(FileWriteStep step);

// The steps around the write that tests can make fail: taking room for the bytes, cutting a file
// written in place to their length, and flushing the file to disk. The fault gets each step once
// it has run and returns the error (an errno value) the step then fails with, or 0 to let it
// pass; an empty function restores the real steps.
enum class SaveStep { Reserve, Truncate, Flush };
using SaveStepFault = std::function<int(SaveStep step)>;
void setSaveStepFaultForTests(SaveStepFault fault);

// Paths ----------------------------------------------------------------------------------------

// The absolute form of a path with symlinks and ".." resolved. For a path that does not exist
// (yet) the nearest existing folder above it is resolved and the rest kept, cleaned.
QString canonicalDocumentPath(const QString& path);

// Whether two paths name the same file, by their canonical forms. Empty paths match nothing.
bool samePath(const QString& a, const QString& b);

// Whether the path's suffix (after the last dot of the file name, any case) names an image:
// gif, jpg, jpeg, png, tif, tiff, bmp.
bool isImageFile(const QString& path);

}  // namespace quirnel
