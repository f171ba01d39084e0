/*
 * Tests how text files are loaded, decoded, encoded and saved, on real files in temporary folders
 * and on small mounted file systems. Most tests follow a document's path: loadTextFile,
 * decodeText, an edit of the CR LF editor text, encodeForSave, saveTextFile. The original line
 * breaks travel from the decoding to the encoding, because the editor text no longer shows them.
 * The failure tests then compare the error, the message, the old content and the folder's entries.
 * Test hooks for the writer and the save steps stay set until replaced, so each save that uses
 * them is followed by a reset.
 */
#include "support/FileTestSupport.h"
#include "core/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <random>

using namespace quirnel;

using quirnel::test::readFile;
using quirnel::test::writeFile;
using quirnel::test::fileMode;
using quirnel::test::permissionsBind;
using quirnel::test::FolderFlags;
using quirnel::test::ReadOnlyFolder;
using quirnel::test::SmallFileSystem;
using quirnel::test::TinyFileSystem;
using quirnel::test::setFileMode;

namespace {

// Takes the length explicitly because a QByteArray made from a plain literal ends at the first
// NUL. With 5 given, "a\0b\nc" keeps its NUL and the three bytes after it.
QByteArray bytesOf(const char* s, qsizetype n)
{
    return QByteArray(s, n);
}

struct Fixture {
    const char* name;
    QByteArray bytes;
    TextEncoding encoding;
    // The style that new breaks take, not a promise that the file has no other kind.
    LineEndStyle lineEnds;
};

// One line of 5,242,880 bytes without a break. The single b in its middle gives the edit test a
// byte to change far from both ends.
QByteArray bigLine()
{
    QByteArray line(5 * 1024 * 1024, 'x');
    line[line.size() / 2] = 'b';
    return line;
}

const std::vector<Fixture>& fixtures()
{
    // The style does not go by majority: "mixed crlf and lf" has two CR LF and three lone LF, yet
    // counts as CrLf. One CR LF outranks the other kinds, an LF outranks lone CRs, and a file
    // without breaks gets Lf. Bytes that are not valid UTF-8, such as E9 before a space or a stray
    // 80, make the file Latin1. The BOM literals are split in two because a hex escape swallows
    // each hex digit after it, so a directly following b would become part of it.
    static const std::vector<Fixture> all = {
        {"utf8", "caf\xC3\xA9 b\nline \xE2\x82\xAC\n", TextEncoding::Utf8, LineEndStyle::Lf},
        {"utf8 with BOM", "\xEF\xBB\xBF" "b\r\n\xC3\xA9\r\n", TextEncoding::Utf8Bom, LineEndStyle::CrLf},
        {"latin1 bytes", "caf\xE9 b\n\xFF\xA0\n", TextEncoding::Latin1, LineEndStyle::Lf},
        {"char 26 and high bytes", "a\x1A b\x80\x1A", TextEncoding::Latin1, LineEndStyle::Lf},
        {"lf", "a\nb\nc\n", TextEncoding::Utf8, LineEndStyle::Lf},
        {"crlf", "a\r\nb\r\nc\r\n", TextEncoding::Utf8, LineEndStyle::CrLf},
        {"mixed crlf and lf", "a\r\nb\nc\r\nd\n\n", TextEncoding::Utf8, LineEndStyle::CrLf},
        {"lone cr", "a\rb\rc", TextEncoding::Utf8, LineEndStyle::Cr},
        {"cr lf and lone cr", "a\r\nb\rc\n", TextEncoding::Utf8, LineEndStyle::CrLf},
        {"nul byte", bytesOf("a\0b\nc", 5), TextEncoding::Utf8, LineEndStyle::Lf},
        {"empty", "", TextEncoding::Utf8, LineEndStyle::Lf},
        {"no final break", "a\r\nb", TextEncoding::Utf8, LineEndStyle::CrLf},
        {"5 MB single line", bigLine(), TextEncoding::Utf8, LineEndStyle::Lf},
    };
    return all;
}

// Whether every line break of an editor text is CR LF.
bool onlyCrLf(const QByteArray& t)
{
    // Looks at each CR and each LF from its own side, so "\r\r\n" fails at its first CR and "\n\n"
    // at its first LF. A text without breaks, or an empty one, passes.
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == '\r' && (i + 1 >= t.size() || t[i + 1] != '\n'))
            return false;
        if (t[i] == '\n' && (i == 0 || t[i - 1] != '\r'))
            return false;
    }
    return true;
}

// Opens, optionally edits, and saves a file the way a document does.
QByteArray openEditSave(const QString& path, const std::function<void(QByteArray&)>& edit)
{
    // The checks in here are EXPECT, since ASSERT cannot be used in a function that returns a
    // value. After a failed step the helper therefore runs on, and it returns whatever the file
    // then holds.
    const LoadResult loaded = loadTextFile(path);
    EXPECT_TRUE(loaded.ok()) << loaded.message.toStdString();
    const DecodedText doc = decodeText(loaded.bytes);
    QByteArray text = doc.editorText;
    // An empty function, which is what nullptr turns into, means a save without an edit.
    if (edit)
        edit(text);
    QString problem;
    // The editor text has CR LF for each break, so it cannot tell which ones were a lone CR or LF
    // in the file. That knowledge comes from originalBreaks, while lineEnds serves the breaks that
    // the edit added.
    const QByteArray bytes = encodeForSave(text, doc.encoding, doc.lineEnds, &problem, &doc.originalBreaks);
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    const SaveResult saved = saveTextFile(path, bytes);
    EXPECT_TRUE(saved.ok()) << saved.message.toStdString();
    return readFile(path);
}

}  // namespace

TEST(TextFile, DecodingAndUneditedRoundTripAreExact)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Fixture& f : fixtures()) {
        SCOPED_TRACE(f.name);
        const DecodedText d = decodeText(f.bytes);
        EXPECT_EQ(d.encoding, f.encoding);
        EXPECT_EQ(d.lineEnds, f.lineEnds);
        EXPECT_TRUE(onlyCrLf(d.editorText));
        // The BOM is remembered in the encoding and must not show up as text; the round trip below
        // proves that the save puts it back.
        EXPECT_FALSE(d.editorText.startsWith("\xEF\xBB\xBF"));

        const QString path = dir.filePath(QStringLiteral("doc.htm"));
        writeFile(path, f.bytes);
        // Compared inside EXPECT_TRUE so that a failure does not print the 5 MB fixture twice, as
        // EXPECT_EQ would.
        EXPECT_TRUE(openEditSave(path, nullptr) == f.bytes);
    }
}

TEST(TextFile, EditorTextIsUtf8WithCrLfBreaks)
{
    struct Case { const char* name; QByteArray file; QByteArray editor; };
    // Offsets in the file and in the editor text differ, which matters to tests that edit by
    // position. "a\rb\nc\r\n" grows from 7 bytes to 9 because each lone break gains a byte, and a
    // Latin-1 E9 becomes the two bytes C3 A9.
    const std::vector<Case> cases = {
        {"latin1 becomes utf8", "caf\xE9\n", "caf\xC3\xA9\r\n"},
        {"bom dropped", "\xEF\xBB\xBF" "a", "a"},
        {"lone cr and lf", "a\rb\nc\r\n", "a\r\nb\r\nc\r\n"},
        {"nul kept", bytesOf("\0\n", 2), bytesOf("\0\r\n", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(decodeText(c.file).editorText == c.editor);
    }
}

TEST(TextFile, AnEditChangesOnlyTheEditedBytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("doc.htm"));
    // Changes the first b without changing the length. Decoding keeps the order of the characters,
    // so the first b in the editor text is also the first b in the file, which is where the
    // expected bytes are changed. The text must contain a b, as indexOf would otherwise give -1.
    const auto replaceB = [](QByteArray& t) { t[t.indexOf('b')] = 'B'; };
    for (const Fixture& f : fixtures()) {
        // Leaves out the empty fixture, the only one without a b.
        if (!f.bytes.contains('b'))
            continue;
        SCOPED_TRACE(f.name);
        writeFile(path, f.bytes);
        QByteArray expected = f.bytes;
        expected[expected.indexOf('b')] = 'B';
        EXPECT_TRUE(openEditSave(path, replaceB) == expected);
    }

    // A line added to a mixed file takes the file's style; the lines around keep theirs.
    struct Case { const char* name; QByteArray file; QByteArray before, inserted; QByteArray expected; };
    // In the second row the file has two lone CRs and one LF, so its style is Lf. The line put
    // before c ends in CR LF in the editor and is saved with LF, while the CRs after a and b stay.
    const std::vector<Case> cases = {
        {"crlf style", "a\r\nb\nc\r\nd\n", "c", "X\r\n", "a\r\nb\nX\r\nc\r\nd\n"},
        {"lf style with lone cr", "a\rb\rc\n", "c", "X\r\n", "a\rb\rX\nc\n"},
        {"edit at the very start", "a\nb\r\nc\n", "", "S", "Sa\nb\r\nc\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path, c.file);
        EXPECT_TRUE(openEditSave(path, [&](QByteArray& t) {
                        // An empty before stands for the start of the text; otherwise the
                        // insertion goes in front of the first match.
                        t.insert(c.before.isEmpty() ? 0 : t.indexOf(c.before), c.inserted);
                    }) == c.expected);
    }
    // After a save, the breaks it wrote are the original for the next one: the break after "b"
    // stays a lone LF although the second edit lies before it and the first after it.
    const DecodedText doc = decodeText("a\r\nb\nc\r\nd\n");
    // The text is edited twice and encoded after each edit, as when a user saves, goes on typing
    // and saves again.
    QByteArray text = doc.editorText;
    text.replace("c", "C");
    EXPECT_TRUE(encodeForSave(text, doc.encoding, doc.lineEnds, nullptr, &doc.originalBreaks) ==
                "a\r\nb\nC\r\nd\n");
    // Must be taken from the text as just saved, before the next edit, so that it describes the
    // breaks now in the file. The second encoding then compares with this record, and only the
    // change of a counts as an edit.
    const OriginalLineBreaks afterFirst = lineBreaksForSave(text, doc.lineEnds, doc.originalBreaks);
    text.replace("a", "A");
    EXPECT_TRUE(encodeForSave(text, doc.encoding, doc.lineEnds, nullptr, &afterFirst) ==
                "A\r\nb\nC\r\nd\n");
}

// Enter and "x" typed after the first "a": the new break takes the file's style, so a file
// keeps the kind of line ends it had.
TEST(TextFile, ANewBreakTakesTheFilesStyle)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("doc.htm"));
    struct Case { const char* name; QByteArray file; LineEndStyle style; QByteArray saved; };
    // The typed break looks the same as the one already after a, so the old bytes stay with the
    // first of the two and the break after x counts as new. For "a\rb\r\n" the editor text becomes
    // a, x and b on three lines; the break after a remains a lone CR and the one after x is
    // written as CR LF, the file's style.
    const std::vector<Case> cases = {
        {"lone crs only", "a\rb\r", LineEndStyle::Cr, "a\rx\rb\r"},
        {"lone crs only, no final break", "a\rb", LineEndStyle::Cr, "a\rx\rb"},
        {"lone crs only, latin-1", "a\r\xE9\r", LineEndStyle::Cr, "a\rx\r\xE9\r"},
        {"lone crs only, with a bom", "\xEF\xBB\xBF" "a\rb\r", LineEndStyle::Cr, "\xEF\xBB\xBF" "a\rx\rb\r"},
        {"lfs only", "a\nb\n", LineEndStyle::Lf, "a\nx\nb\n"},
        {"cr lfs only", "a\r\nb\r\n", LineEndStyle::CrLf, "a\r\nx\r\nb\r\n"},
        {"lone crs and one cr lf", "a\rb\r\n", LineEndStyle::CrLf, "a\rx\r\nb\r\n"},
        {"lone crs and one lf", "a\rb\n", LineEndStyle::Lf, "a\rx\nb\n"},
        {"no break", "ab", LineEndStyle::Lf, "a\nxb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeText(c.file).lineEnds, c.style);
        writeFile(path, c.file);
        // Puts the break and the x right behind the a, before any break that stood there.
        EXPECT_EQ(openEditSave(path, [](QByteArray& t) { t.insert(t.indexOf('a') + 1, "\r\nx"); }), c.saved);
    }
}

// Files with lone CR breaks, opened, edited at a break, saved and read again: every break of
// the edited text is still a break, and the breaks away from the edit keep their bytes.
TEST(TextFile, EditsAtBreaksKeepEveryBreak)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("doc.htm"));
    struct Case {
        const char* name;
        QByteArray file;
        qsizetype at, removed;  // in the editor text
        QByteArray inserted;
        QByteArray saved;
    };
    // The danger is a lone CR that ends up directly before an LF, because the two bytes read as
    // one break. In the fifth row, offset 10 is just past the 8 characters of the first line and
    // its CR LF. Removing 4 characters there brings the CR and the LF together, so the second
    // break is written as CR although the file's style is Lf. In the last row three breaks follow
    // each other after a lone CR, and each becomes a CR for the same reason.
    const std::vector<Case> cases = {
        {"lone cr, Enter after it", "a\r", 3, 0, "\r\n", "a\r\r"},
        {"lone cr, Enter before it", "a\r", 1, 0, "\r\n", "a\r\r"},
        {"cr-only, Enter at the end of a line", "a\rb\rc\r", 1, 0, "\r\n", "a\r\rb\rc\r"},
        {"cr-only, Enter on an empty line", "a\r\rb", 3, 0, "\r\n", "a\r\r\rb"},
        {"mixed, text between a lone cr and an lf removed", "<p>a</p>\r<br>\nb\n", 10, 4, "",
         "<p>a</p>\r\rb\n"},
        {"crlf file with a stray cr, text before an lf removed", "a\r\nb\rc\nd\r\n", 6, 1, "",
         "a\r\nb\r\rd\r\n"},
        {"mixed, a line between a cr and an lf emptied", "x\ry\nz\r\n", 3, 1, "", "x\r\rz\r\n"},
        {"a line between a lone cr and an lf replaced by a break", "a\rb\n", 3, 1, "\r\n", "a\r\r\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path, c.file);
        QByteArray edited;
        const QByteArray saved = openEditSave(path, [&](QByteArray& t) {
            t.replace(c.at, c.removed, c.inserted);
            // Kept to compare with the file read back, since openEditSave returns only the saved
            // bytes.
            edited = t;
        });
        EXPECT_EQ(saved, c.saved);
        // This is the check that counts breaks: had a CR and an LF merged on disk, the decoded
        // text would be one break shorter than the edited one.
        EXPECT_EQ(decodeText(saved).editorText, edited);
    }
}

// Large files with every kind of line break, long runs and multi-byte characters: an unedited
// save is exact, and changing one byte anywhere changes only that byte of the file.
TEST(TextFile, RandomFilesKeepEveryUneditedByte)
{
    // A fixed seed, used with plain remainders instead of a library distribution, gives the same
    // files on each platform, so a failing round can be repeated.
    std::mt19937 rng(21);
    // The pieces are joined without separators, so a piece that ends in CR followed by one that
    // starts with LF forms a CR LF across the seam. No piece contains # or @, which the marking
    // below relies on.
    const std::vector<QByteArray> pieces = {"\r\n", "\n", "\r", "<p>", " a=\"b\" ", "caf\xC3\xA9",
                                            QByteArray(40, 'x'), QByteArray(5000, 'y'), "\r\r\n\n"};
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        QByteArray file;
        // Between 200 and 2199 pieces, about one in nine of them 5000 bytes long.
        const int count = 200 + int(rng() % 2000);
        for (int i = 0; i < count; ++i)
            file += pieces[rng() % pieces.size()];
        // Rounds 0, 4, 8 and so on, ten of the 40, start with a BOM.
        if (round % 4 == 0)
            file.prepend("\xEF\xBB\xBF");
        const DecodedText doc = decodeText(file);
        EXPECT_TRUE(encodeForSave(doc.editorText, doc.encoding, doc.lineEnds, nullptr, &doc.originalBreaks) == file);

        // One byte made unique, then changed in the editor text.
        qsizetype at = rng() % file.size();
        // Moves on to a plain ASCII byte, wrapping round at the end. Overwriting a CR or LF would
        // change the line structure, and overwriting a byte with the high bit set would damage a
        // multi-byte character or the BOM and with it the detected encoding.
        while (file[at] == '\r' || file[at] == '\n' || (uchar(file[at]) & 0x80))
            at = (at + 1) % file.size();
        file[at] = '#';
        // Decoded again because the mark changed the file; the text and its break record must come
        // from the same bytes.
        const DecodedText marked = decodeText(file);
        QByteArray text = marked.editorText;
        // The mark is found by searching, as the offset in the file is not the offset in the
        // editor text once a lone break precedes it.
        text[text.indexOf('#')] = '@';
        QByteArray expected = file;
        expected[at] = '@';
        EXPECT_TRUE(encodeForSave(text, marked.encoding, marked.lineEnds, nullptr, &marked.originalBreaks) == expected);
    }
}

TEST(TextFile, Latin1RefusesCharactersItCannotHold)
{
    struct Case { const char* name; QByteArray editor; QString line, code; };
    const std::vector<Case> cases = {
        {"omega on line 2", "caf\xC3\xA9\r\nline \xCE\xA9 two", "Line 2", "U+03A9"},
        {"emoji on line 3", "a\r\n\r\n\xF0\x9F\x98\x80", "Line 3", "U+1F600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString problem;
        // An empty result alone says nothing, as an empty document also encodes to no bytes. The
        // caller has to look at the problem text, as openEditSave does.
        EXPECT_TRUE(encodeForSave(c.editor, TextEncoding::Latin1, LineEndStyle::Lf, &problem).isEmpty());
        EXPECT_TRUE(problem.contains(c.line)) << problem.toStdString();
        EXPECT_TRUE(problem.contains(c.code)) << problem.toStdString();
    }
    // The same text saves as UTF-8, and Latin-1 text within U+00FF saves as single bytes.
    QString problem = QStringLiteral("stale");
    EXPECT_TRUE(encodeForSave("\xCE\xA9", TextEncoding::Utf8, LineEndStyle::Lf, &problem) == "\xCE\xA9");
    EXPECT_TRUE(problem.isEmpty());
    // The two bytes C3 A9 are U+00E9, which Latin-1 holds as the single byte E9.
    EXPECT_TRUE(encodeForSave("\xC3\xA9\r\n", TextEncoding::Latin1, LineEndStyle::CrLf, &problem) ==
                "\xE9\r\n");
}

TEST(TextFile, LoadFailuresAreNamed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString huge = dir.filePath(QStringLiteral("huge.htm"));
    {
        QFile f(huge);  // sparse: costs no disk space
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One byte over the limit. The block around it closes the file before it is loaded.
        ASSERT_TRUE(f.resize(kMaxTextFileSize + 1));
    }
    struct Case { const char* name; QString path; LoadError error; };
    const std::vector<Case> cases = {
        {"missing", dir.filePath(QStringLiteral("none.htm")), LoadError::Missing},
        {"folder", dir.path(), LoadError::NotAFile},
        {"too large", huge, LoadError::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadResult r = loadTextFile(c.path);
        EXPECT_EQ(r.error, c.error);
        // A failed load hands back no partial content that could be mistaken for the document, and
        // its message names the path.
        EXPECT_TRUE(r.bytes.isEmpty());
        EXPECT_TRUE(r.message.contains(c.path)) << r.message.toStdString();
    }
}

TEST(TextFile, FailedSaveLeavesTheOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("page.htm"));
    const QByteArray old = "old text\n";
    writeFile(target, old);

    struct Case { const char* name; QString path; bool failingWriter; SaveError error; QString why; };
    // Only the last row reaches the writer hook; the others are refused because of the path
    // itself.
    const std::vector<Case> cases = {
        {"missing folder", dir.filePath(QStringLiteral("gone/page.htm")), false, SaveError::PathNotFound,
         QStringLiteral("does not exist")},
        {"path is a folder", dir.path(), false, SaveError::AccessError, QStringLiteral("folder")},
        {"no full path (Qt would read a resource)", QStringLiteral(":/page.htm"), false, SaveError::PathNotFound,
         QStringLiteral("not a full path")},
        {"write fails part-way", target, true, SaveError::WriteFailed, QStringLiteral("No space left")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The hook writes 3 bytes, "new", and then reports failure, as on a disk that fills up
        // part-way. Those bytes must not be seen in the target.
        if (c.failingWriter)
            setFileWriterForTests([](QIODevice& out, const QByteArray& bytes, QString* reason) {
                out.write(bytes.left(3));
                *reason = QStringLiteral("No space left on device");
                return false;
            });
        const SaveResult r = saveTextFile(c.path, "new text that is longer\n");
        // Reset before the checks, so that the next save uses the real writer again.
        setFileWriterForTests({});
        EXPECT_EQ(r.outcome, SaveOutcome::Failed);
        EXPECT_EQ(r.error, c.error);
        EXPECT_TRUE(r.message.contains(c.why)) << r.message.toStdString();
        // The target is checked in each case, also where the save was aimed at another path.
        EXPECT_TRUE(readFile(target) == old);
        // No temporary file is left behind.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("page.htm")});
    }
}

TEST(TextFile, SaveKeepsPermissionsAndSymlinks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString real = dir.filePath(QStringLiteral("real.htm"));
    const QString link = dir.filePath(QStringLiteral("link.htm"));
    writeFile(real, "old");
    // Mode 0740. A file created with default settings has no execute bit for its owner, so finding
    // it after the save shows that the mode was carried over.
    const auto perms = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(real, perms));
    ASSERT_TRUE(QFile::link(real, link));

    EXPECT_TRUE(saveTextFile(real, "one").ok());
    const auto modeBits = QFile::Permissions(0x7077);  // owner, group, other (not "current user")
    EXPECT_EQ(QFileInfo(real).permissions() & modeBits, perms);

    EXPECT_TRUE(saveTextFile(link, "two").ok());
    // Renaming a new file onto the link's own path would turn the link into an ordinary file. The
    // save has to go to what the link points at.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(readFile(real) == "two");

    const QString fresh = dir.filePath(QStringLiteral("new.htm"));
    // Empty content is a valid save and creates the file.
    EXPECT_TRUE(saveTextFile(fresh, "").ok());
    EXPECT_TRUE(QFileInfo(fresh).isFile());
}

// Whoever saves, the file keeps its mode: the temporary file that replaces it takes the exact
// bits, never the ones the saving user happens to be allowed.
TEST(TextFile, SaveNeverWidensTheMode)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case { int mode; bool ownerMayWrite; };
    // With a common umask of 022 a newly created file could not get the group write bit of 0664,
    // so the mode has to be set explicitly. 0640 and 0604 differ only in who besides the owner may
    // read, which would expose a mix-up of group and others.
    const std::vector<Case> cases = {
        {0644, true}, {0600, true}, {0640, true}, {0604, true}, {0755, true}, {0664, true},
        {0444, false}, {0400, false}, {0000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::number(c.mode, 8).toStdString());
        if (!c.ownerMayWrite && permissionsBind())
            continue;  // only a user the mode does not bind (root) can write these
        // The octal mode is part of the name, such as m644.htm, so each case starts with a file of
        // its own.
        const QString path = dir.filePath(QStringLiteral("m%1.htm").arg(c.mode, 0, 8));
        writeFile(path, "old");
        setFileMode(path, c.mode);
        const SaveResult r = saveTextFile(path, "new");
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        EXPECT_EQ(fileMode(path), c.mode);
        EXPECT_TRUE(readFile(path) == "new");
    }
}

// A folder that refuses the temporary file: a writable file in it is written in place; a file
// that may not be written, or a new file there, fails with its own reason and changes nothing.
TEST(TextFile, SavingInAFolderThatRefusesNewFiles)
{
    if (!permissionsBind())
        GTEST_SKIP() << "runs as root, where file and folder permissions do not bind";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* name;
        bool readOnlyFolder;
        int fileMode;  // -1: the file does not exist yet
        SaveError error;
    };
    // Replacing a file by renaming needs write permission on the folder only. A read-only file in
    // a writable folder could therefore be replaced in spite of its mode; the AccessError expected
    // there shows that the file's own permission decides. The new file in a locked folder has no
    // such permission to look at and gets PermissionDenied.
    const std::vector<Case> cases = {
        {"writable file, read-only folder", true, 0644, SaveError::None},
        {"writable file, group-only bits", true, 0620, SaveError::None},
        {"read-only file, writable folder", false, 0444, SaveError::AccessError},
        {"read-only file, read-only folder", true, 0444, SaveError::AccessError},
        {"new file, read-only folder", true, -1, SaveError::PermissionDenied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case its own folder, named after it with underscores for spaces and without
        // commas.
        const QString folder = dir.filePath(QString::fromLatin1(c.name).replace(u' ', u'_').remove(u','));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/page.htm");
        ino_t inode = 0;
        if (c.fileMode >= 0) {
            writeFile(path, "old text\n");
            setFileMode(path, c.fileMode);
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
            // The inode tells writing in place apart from replacing: a rename would bring in
            // another inode under the same name.
            inode = st.st_ino;
        }
        SaveResult r;
        {
            // The lock is created after the page has been written and lives only for the save, so
            // the checks and the removal of the temporary folder do not run under it.
            std::optional<ReadOnlyFolder> locked;
            if (c.readOnlyFolder)
                locked.emplace(folder);
            r = saveTextFile(path, "new");
        }
        EXPECT_EQ(r.error, c.error) << r.message.toStdString();
        // Hidden entries are listed too, since a leftover temporary file may have a name that
        // starts with a dot.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                  c.fileMode >= 0 ? QStringList{QStringLiteral("page.htm")} : QStringList());
        if (c.error == SaveError::None) {
            EXPECT_TRUE(r.ok());
            EXPECT_TRUE(readFile(path) == "new");
            EXPECT_EQ(fileMode(path), c.fileMode);
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
            EXPECT_EQ(st.st_ino, inode);  // written in place
        } else {
            EXPECT_FALSE(r.ok());
            EXPECT_TRUE(r.message.contains(QStringLiteral("page.htm"))) << r.message.toStdString();
            if (c.fileMode >= 0)
                EXPECT_TRUE(readFile(path) == "old text\n");
        }
        if (c.fileMode >= 0)
            setFileMode(path, 0644);
    }
}

// Folders that take no new entry whatever the user's rights: immutable or append-only, and a
// file system without a free inode. A writable file in the first two is written in place, a new
// one only where the folder takes it; where the temporary file failed for lack of space nothing
// is written in place.
TEST(TextFile, SavingWhereTheFolderTakesNoNewEntry)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    enum Kind { Immutable, AppendOnly, NoFreeInode };
    struct Case {
        const char* name;
        Kind kind;
        bool fileExists;
        SaveError error;
        const char* why;
    };
    // An append-only folder accepts new names but lets none be renamed or removed. A temporary
    // file made there could neither replace the page nor be deleted, so it would show up in the
    // entries; the new page must be created under its final name.
    const std::vector<Case> cases = {
        {"immutable folder, existing file", Immutable, true, SaveError::None, ""},
        {"append-only folder, existing file", AppendOnly, true, SaveError::None, ""},
        {"immutable folder, new file", Immutable, false, SaveError::PermissionDenied, "permission denied"},
        {"append-only folder, new file", AppendOnly, false, SaveError::None, ""},
        {"no free inode, existing file", NoFreeInode, true, SaveError::WriteFailed, "No space left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = dir.filePath(QString::fromLatin1(c.name).replace(u' ', u'_').remove(u','));
        ASSERT_TRUE(QDir().mkpath(folder));
        std::optional<TinyFileSystem> tiny;
        if (c.kind == NoFreeInode) {
            // Once the page is written no inode is left, so the temporary file cannot be created
            // although the page itself is writable.
            tiny.emplace(folder, 2);  // its root and the page
            if (!tiny->ok())
                GTEST_SKIP() << "a file system of its own cannot be mounted here (needs root)";
        }
        const QString path = folder + QStringLiteral("/page.htm");
        ino_t inode = 0;
        if (c.fileExists) {
            // Longer than "new", so a save in place also has to cut off the old tail.
            writeFile(path, "old text that is longer than the new\n");
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
            inode = st.st_ino;
        }
        SaveResult r;
        QStringList entries;
        {
            // The flags are set after the page exists, because an immutable folder would refuse
            // it, and are tied to this scope so that they do not hinder the later clean-up. A skip
            // in here ends the whole test, not just the current case.
            std::optional<FolderFlags> flags;
            if (c.kind != NoFreeInode) {
                flags.emplace(folder, c.kind == Immutable ? FS_IMMUTABLE_FL : FS_APPEND_FL);
                if (!flags->ok())
                    GTEST_SKIP() << "folder flags cannot be set here (needs root and a file system with them)";
            }
            r = saveTextFile(path, "new");
            entries = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        }
        EXPECT_EQ(r.error, c.error) << r.message.toStdString();
        // Rows that succeed have an empty why, and each string contains the empty one, so they
        // pass without a condition.
        EXPECT_TRUE(r.message.contains(QString::fromLatin1(c.why))) << r.message.toStdString();
        // The page must be there if it existed before or if the save reported success; a refused
        // new file must leave the folder empty.
        const bool fileThere = c.fileExists || c.error == SaveError::None;
        EXPECT_EQ(entries, fileThere ? QStringList{QStringLiteral("page.htm")} : QStringList());
        if (c.error == SaveError::None) {
            EXPECT_TRUE(readFile(path) == "new");
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
            if (c.fileExists)
                EXPECT_EQ(st.st_ino, inode);  // written in place
        } else if (c.fileExists) {
            EXPECT_TRUE(readFile(path) == "old text that is longer than the new\n");
        }
    }
}

// Saves onto small, nearly full file systems: ext4 takes a reservation for the new bytes, ext3
// takes none (its free space decides), tmpfs has pages. Either the file then holds exactly the
// new bytes, or the save fails with the real reason and the file is as it was, down to its
// blocks (nothing reserved is left past its end), with nothing left beside it. A step that fails
// after the write (the cut to the new length, the flush, as NFS and quotas report a full disk)
// puts back every old byte, also those past the end of a shorter text. A new file in a folder
// that never lets it go again is either there whole or not at all.
TEST(TextFile, SavingOnANearlyFullDisk)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    enum Folder { Ordinary, Immutable, AppendOnly };
    // At most one step is made to fail per case. With NoFault the outcome depends on the free
    // space and the folder alone.
    enum Fault { NoFault, WriteFails, ReserveFails, TruncateFails, FlushFails };
    struct Case {
        const char* name;
        Folder folder;
        bool fileExists;
        qsizetype size;  // of the new text
        Fault fault;     // the step made to fail: the write after a few bytes, or one around it
        SaveError error;
        const char* why;
    };
    // The old page is about 5 KB: longer than `shorter`, shorter than `fits`.
    const qsizetype shorter = 5, fits = 6 * 1024, tooBig = 128 * 1024;
    const char* const noSpace = "No space left on device";
    const char* const ioError = "Input/output error";
    // Each row with a fault uses a size that would fit, so its error can only come from the forced
    // step; each tooBig row has no fault, so there the disk or the folder refuses by itself. The
    // shorter and the longer text are both tried with a failing cut and a failing flush, because a
    // shorter text leaves an old tail to protect and a longer one has grown the file.
    const std::vector<Case> cases = {
        {"ordinary folder, too big", Ordinary, true, tooBig, NoFault, SaveError::WriteFailed, noSpace},
        {"immutable folder, too big", Immutable, true, tooBig, NoFault, SaveError::WriteFailed, noSpace},
        {"append-only folder, too big", AppendOnly, true, tooBig, NoFault, SaveError::WriteFailed, noSpace},
        {"append-only folder, new file too big", AppendOnly, false, tooBig, NoFault, SaveError::WriteFailed, noSpace},
        {"immutable folder, fits", Immutable, true, fits, NoFault, SaveError::None, ""},
        {"immutable folder, shorter", Immutable, true, shorter, NoFault, SaveError::None, ""},
        {"append-only folder, fits", AppendOnly, true, fits, NoFault, SaveError::None, ""},
        {"append-only folder, new file fits", AppendOnly, false, fits, NoFault, SaveError::None, ""},
        {"immutable folder, the write fails part-way", Immutable, true, fits, WriteFails, SaveError::WriteFailed,
         ioError},
        {"immutable folder, shorter, the flush fails", Immutable, true, shorter, FlushFails, SaveError::WriteFailed,
         noSpace},
        {"immutable folder, longer, the flush fails", Immutable, true, fits, FlushFails, SaveError::WriteFailed,
         noSpace},
        {"immutable folder, shorter, the cut fails", Immutable, true, shorter, TruncateFails, SaveError::WriteFailed,
         ioError},
        {"immutable folder, longer, the cut fails", Immutable, true, fits, TruncateFails, SaveError::WriteFailed,
         ioError},
        {"ordinary folder, the flush fails", Ordinary, true, shorter, FlushFails, SaveError::WriteFailed, noSpace},
        // The free space looked enough, but the room could not be had (fragmented free space).
        {"append-only folder, new file, no room to be had", AppendOnly, false, fits, ReserveFails,
         SaveError::WriteFailed, noSpace},
        {"append-only folder, new file, the flush fails", AppendOnly, false, fits, FlushFails,
         SaveError::WriteFailed, noSpace},
        // Freeing space cannot help here, so the folder's refusal comes first.
        {"immutable folder, new file too big", Immutable, false, tooBig, NoFault, SaveError::PermissionDenied,
         "permission denied"},
    };
    QByteArray old;
    // A line has 16 bytes, so the loop ends after 313 lines with 5008 bytes. That is more than the
    // 5 bytes of shorter and less than the 6144 of fits.
    while (old.size() < 5000)  // several blocks, which a reservation made without fallocate reads back
        old += "<p>old line</p>\n";
    for (const QString type : {"ext4", "ext3", "tmpfs"}) {
        SCOPED_TRACE(type.toStdString());
        const QString mountPoint = dir.filePath(type);
        ASSERT_TRUE(QDir().mkpath(mountPoint));
        // Declared inside the loop, so each file system is gone before the next one is set up and
        // before the temporary folder that contains its mount point.
        SmallFileSystem fs(type, mountPoint, dir.filePath(type + ".img"));
        if (!fs.ok())
            GTEST_SKIP() << fs.why();
        // Both loops below derive the folder from the case through this one function, so the save
        // finds the page that was prepared.
        const auto folderOf = [&](const Case& c) {
            return mountPoint + u'/' + QString::fromLatin1(c.name).replace(u' ', u'_').remove(u',');
        };
        for (const Case& c : cases) {  // while there is room
            ASSERT_TRUE(QDir().mkpath(folderOf(c)));
            if (c.fileExists)
                writeFile(folderOf(c) + QStringLiteral("/page.htm"), old);
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const QString folder = folderOf(c);
            const QString path = folder + QStringLiteral("/page.htm");
            // Size, blocks and inode as they are before the save, for the comparisons at the end.
            struct stat before {};
            if (c.fileExists)
                ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
            // Done anew for each case, as the previous save may have used or freed room. With 32
            // KiB left, the 6 KiB text fits and the 128 KiB one does not.
            fs.leaveFree(32 * 1024);
            const QByteArray text(c.size, 'n');
            SaveResult r;
            QStringList entries;
            {
                std::optional<FolderFlags> flags;
                if (c.folder != Ordinary) {
                    flags.emplace(folder, c.folder == Immutable ? FS_IMMUTABLE_FL : FS_APPEND_FL);
                    if (!flags->ok())
                        GTEST_SKIP() << "folder flags cannot be set here (needs root and a file system with them)";
                }
                // By the time this writer fails, 3 bytes have already been written. When the save
                // is in place they lie over the start of the old page, so a failed save has to put
                // them back.
                if (c.fault == WriteFails)
                    setFileWriterForTests([](QIODevice& out, const QByteArray& bytes, QString* reason) {
                        out.write(bytes.left(3));
                        *reason = QStringLiteral("Input/output error");
                        return false;
                    });
                // The hook is asked at each save step and returns an error number for the chosen
                // one, 0 for the rest. It captures step and error by value, because it is called
                // after this lambda has returned and its parameters are gone.
                const auto failing = [&](SaveStep step, int error) {
                    setSaveStepFaultForTests([step, error](SaveStep s) { return s == step ? error : 0; });
                };
                if (c.fault == ReserveFails)
                    failing(SaveStep::Reserve, ENOSPC);
                if (c.fault == TruncateFails)
                    failing(SaveStep::Truncate, EIO);
                if (c.fault == FlushFails)
                    failing(SaveStep::Flush, ENOSPC);
                r = saveTextFile(path, text);
                // Both hooks are cleared whichever one was set, before the checks, so that no
                // fault carries over into the next case.
                setFileWriterForTests({});
                setSaveStepFaultForTests({});
                entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
            }
            EXPECT_EQ(r.error, c.error) << r.message.toStdString();
            EXPECT_TRUE(r.message.contains(QString::fromLatin1(c.why))) << r.message.toStdString();
            const bool fileThere = c.fileExists || c.error == SaveError::None;
            EXPECT_EQ(entries, fileThere ? QStringList{QStringLiteral("page.htm")} : QStringList());
            struct stat after {};
            if (fileThere)
                ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
            if (c.error == SaveError::None) {
                EXPECT_TRUE(readFile(path) == text);
                // Valid without looking at the folder kind: the rows that succeed with an existing
                // file are in immutable or append-only folders, where a rename could not have
                // replaced it.
                if (c.fileExists)
                    EXPECT_EQ(after.st_ino, before.st_ino);  // written in place
            } else {
                EXPECT_TRUE(r.message.contains(QStringLiteral("could not be saved"))) << r.message.toStdString();
                if (c.fileExists) {
                    EXPECT_TRUE(readFile(path) == old);
                    EXPECT_EQ(after.st_size, before.st_size);
                    // Room reserved past the end of a file leaves st_size as it was and raises
                    // only st_blocks, so the size check alone would miss it.
                    EXPECT_EQ(after.st_blocks, before.st_blocks);
                }
            }
        }
    }
}

TEST(TextFile, PathsCompareByCanonicalForm)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // The temporary folder's own path may lead through a symlink. The expected strings below are
    // built from root, so it has to be canonical already.
    const QString root = QFileInfo(tmp.path()).canonicalFilePath();
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("real/sub")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/real"), root + QStringLiteral("/link")));
    writeFile(root + QStringLiteral("/real/a.htm"), "a");
    writeFile(root + QStringLiteral("/real/b.htm"), "b");

    struct Case { const char* a; const char* b; bool same; };
    // A file that does not exist has no canonical path in Qt, so for new.htm the folder must be
    // resolved and the name added to it. The last row differs only in letter case and counts as
    // another file.
    const std::vector<Case> cases = {
        {"real/a.htm", "link/a.htm", true},
        {"real/sub/../a.htm", "real/a.htm", true},
        {"link/sub/../a.htm", "real/a.htm", true},
        {"link/new.htm", "real/new.htm", true},  // not written yet
        {"real/a.htm", "real/b.htm", false},
        {"real/a.htm", "real/A.htm", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const QString a = root + u'/' + QString::fromLatin1(c.a);
        const QString b = root + u'/' + QString::fromLatin1(c.b);
        EXPECT_EQ(samePath(a, b), c.same);
    }
    EXPECT_EQ(canonicalDocumentPath(root + QStringLiteral("/link/sub/../a.htm")),
              root + QStringLiteral("/real/a.htm"));
    // Neither x nor new.htm exists here: the step into x and back out is dropped, and link still
    // becomes real.
    EXPECT_EQ(canonicalDocumentPath(root + QStringLiteral("/link/x/../new.htm")),
              root + QStringLiteral("/real/new.htm"));
    // An empty path names no file, so two of them do not count as the same document.
    EXPECT_FALSE(samePath(QString(), QString()));
}

TEST(TextFile, ImageFilesByRealSuffix)
{
    struct Case { const char* path; bool image; };
    // Only the part after the last dot of the file name counts, in either letter case. So
    // a.jpg.htm is no image, apng has no suffix, and the dot in x.png/page belongs to the folder.
    // The row with peg guards against matching just the end of jpeg.
    const std::vector<Case> cases = {
        {"/w/a.gif", true},   {"/w/a.JPG", true},  {"/w/a.jpeg", true},  {"/w/a.Png", true},
        {"/w/a.tif", true},   {"/w/a.TIFF", true}, {"/w/a.bmp", true},   {"/w/a.peg", false},
        {"/w/a.jpg.htm", false}, {"/w/apng", false}, {"/w/x.png/page", false}, {"/w/a.html", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isImageFile(QString::fromLatin1(c.path)), c.image) << c.path;
}
