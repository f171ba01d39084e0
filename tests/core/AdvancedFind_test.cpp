/*
 * Checks the file work behind a find and replace over several files: listing the paths, replacing
 * text on disk and wording the log. Paths come from a folder or from a file picker's string, and
 * are merged so that a file is listed once. Search and replacement texts carry CR LF breaks
 * whatever the file uses, so replacing has to match them to the file's own breaks and encoding.
 * The replacement tests use real files in a temporary folder and compare raw bytes, so a change
 * outside the replacements shows up.
 */
#include "support/FileTestSupport.h"
#include "core/AdvancedFind.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quirnel;

using quirnel::test::readFile;
using quirnel::test::writeFile;

namespace {

// Drops the folder, which differs from run to run, and keeps the order, which the test compares
// too.
QStringList names(const QStringList& paths)
{
    QStringList out;
    for (const QString& p : paths)
        out << QFileInfo(p).fileName();
    return out;
}

}  // namespace

TEST(AdvancedFindFiles, FolderGivesItsWebFilesByKindButNoFoldersOrSubFolderFiles)
{
    QTemporaryDir dir;
    // The near misses are notes.htmx, whose extension only begins like .htm, readme without an
    // extension, and inner.html one level down. page.HTM must be found despite its capitals.
    for (const char* name : {"b.gif", "a.css", "index.html", "page.HTM", "z.txt", "y.asp", "q.shtml", "d.dhtml",
                             "notes.htmx", "readme", "sub/inner.html"}) {
        // Creates sub for inner.html. For the other names the folder exists already and mkpath()
        // changes nothing.
        QDir(dir.path()).mkpath(QFileInfo(dir.filePath(QString::fromLatin1(name))).path());
        writeFile(dir.filePath(QString::fromLatin1(name)), "x");
    }
    // A folder with a web extension shows that matching the name alone is not enough.
    QDir(dir.path()).mkdir(QStringLiteral("folder.htm"));

    const QStringList files = webFilesInFolder(dir.path());
    // The kind decides the order before the name does: a.css would sort first by name but comes
    // last.
    EXPECT_EQ(names(files), QStringList({"index.html", "page.HTM", "d.dhtml", "q.shtml", "z.txt", "y.asp", "a.css"}));
    for (const QString& f : files)
        EXPECT_EQ(QFileInfo(f).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
}

// A name starting with ":" is a resource path to QDir: it is joined to the folder as text.
TEST(AdvancedFindFiles, FolderFileNamesStayInTheFolder)
{
    QTemporaryDir dir;
    const QString d = dir.path();
    writeFile(d + "/:colon.htm", "x");
    writeFile(d + "/plain.htm", "x");
    EXPECT_EQ(webFilesInFolder(d), (QStringList{d + "/:colon.htm", d + "/plain.htm"}));
}

TEST(AdvancedFindFiles, NoFolderListsNothing)
{
    // A QDir made from an empty path stands for the current directory, so an empty folder name has
    // to be caught before listing.
    EXPECT_TRUE(webFilesInFolder(QString()).isEmpty());  // never the current folder
    EXPECT_TRUE(webFilesInFolder(QStringLiteral("/no/such/folder/here")).isEmpty());
}

TEST(AdvancedFindFiles, PickedFileNames)
{
    struct Case { const char* what; QString fileName; QStringList paths; };
    // Separates the parts of a multiple selection: the folder comes first, then the bare names. A
    // string without it is one complete path. It is added as a QChar because a zero inside a plain
    // literal would end the text there.
    const QChar nul(0);
    const std::vector<Case> cases = {
        {"nothing", QString(), {}},
        {"one file", "/w/a.html", {"/w/a.html"}},
        {"several, last name first", QString("/w") + nul + "a.html" + nul + "b.css", {"/w/b.css", "/w/a.html"}},
        {"several in the root", QString("/") + nul + "a.html" + nul + "b.css", {"/b.css", "/a.html"}},
        {"a name starting with a colon", QString("/w") + nul + ":a.html", {"/w/:a.html"}},
        {"names that leave the folder are dropped",
         QString("/w") + nul + ".." + nul + "../x.html" + nul + "s/x.html" + nul + "b.css", {"/w/b.css"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pickedFilePaths(c.fileName), c.paths) << c.what;
}

TEST(AdvancedFindFiles, AddingKeepsOneEntryPerFile)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("a.html");
    writeFile(a, "x");
    // The folder must exist for "sub/../a.html" to resolve to a.html on disk.
    QDir(dir.path()).mkdir("sub");
    const QString viaParent = dir.filePath("sub/../a.html");
    const QString link = dir.filePath("link.html");
    QFile::link(a, link);

    QStringList list = {a};
    // b.html is never written, so paths of missing files must be compared as well: it is added
    // once though given twice. The empty path is dropped.
    addUniquePaths(list, {a, viaParent, link, dir.filePath("b.html"), dir.filePath("b.html"), QString()});
    EXPECT_EQ(list, QStringList({a, dir.filePath("b.html")}));
}

TEST(AdvancedFindText, TypedLineBreaksBecomeCrLf)
{
    struct Case { QString typed, editor; };
    // An existing CR LF counts as one break and is not doubled. "\n\r\n\r" is therefore LF, CR LF
    // and CR, which makes three breaks.
    const std::vector<Case> cases = {
        {"a\nb", "a\r\nb"}, {"a\r\nb", "a\r\nb"}, {"a\rb\n", "a\r\nb\r\n"}, {"\n\r\n\r", "\r\n\r\n\r\n"}, {"ab", "ab"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withEditorLineBreaks(c.typed), c.editor) << c.typed.toStdString();
}

TEST(AdvancedFindLog, FileLinesByCount)
{
    struct Case { qint64 count; QString text; };
    // Zero has its own wording, "found" instead of "replaced", and only a count of 1 takes the
    // singular.
    const std::vector<Case> cases = {
        {0, "Search in /w/a.html completed :     \r\n          0 items found\r\n\r\n"},
        {1, "Search in /w/a.html completed :     \r\n          1 item replaced\r\n\r\n"},
        {12, "Search in /w/a.html completed :     \r\n          12 items replaced\r\n\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(logFileLine("/w/a.html", c.count), c.text) << c.count;
}

TEST(AdvancedFindLog, HeadingOnlyStartsAnEmptyLog)
{
    // A fixed locale and time keep the expected text independent of the machine's settings and
    // clock.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QDateTime when(QDate(2024, 3, 4), QTime(14, 5, 9));
    const QString stars(52, u'*');
    const QString heading =
        "The following log shows the files that were searched and the number of items in each file that were "
        "changed.  If items were found and replaced in an open file, that file is now modified and must be SAVED to "
        "retain the changes !\r\n"
        + stars + "\r\nThis search was run at " + generalDate(when, us) + "\r\n" + stars + "\r\n\r\n";
    EXPECT_EQ(logHeading(when, us), heading);
    // Short date and the time with seconds, without a time zone (the blank before PM varies
    // with the locale data).
    const QString date = generalDate(when, us);
    EXPECT_TRUE(date.startsWith("3/4/24 2:05:09")) << date.toStdString();
    EXPECT_TRUE(date.endsWith("PM")) << date.toStdString();

    const QString line = logFileLine("/w/a.html", 2);
    // The first argument is the log so far, and the result is only the piece to append: heading
    // and line for an empty log, the line alone after that.
    EXPECT_EQ(logEntry(QString(), line, when, us), heading + line);
    EXPECT_EQ(logEntry(heading, line, when, us), line);
}

namespace {

// File contents are bytes, so encoding and breaks are compared exactly; the search texts are
// strings, as the editor would pass them.
struct FileCase {
    const char* what;
    QByteArray before;
    QString find, replacement;
    qint64 replaced;
    QByteArray after;
};

}  // namespace

TEST(AdvancedFindReplaceInFile, FileKeepsEncodingAndLineBreaksOutsideTheReplacements)
{
    // A break in the replacement takes the file's style: "x\r\ny" is written as "x\ny" in an LF
    // file and "x\ry" in a CR file. Removing "<br>" between a CR and an LF would join them into
    // one CR LF, so that LF is written as CR. A lone E9 byte is not valid UTF-8, so that file is
    // handled as Latin-1 and gets its new letter as one byte.
    const std::vector<FileCase> cases = {
        {"lf", "a\nfoo\nb foo", "foo", "bar", 2, "a\nbar\nb bar"},
        {"lf, replacement with a break", "a foo b\n", "foo", "x\r\ny", 1, "a x\ny b\n"},
        {"crlf, search across a break", "a\r\nfoo\r\nb", "a\r\nfoo", "z\r\nz", 1, "z\r\nz\r\nb"},
        {"cr only, replacement with a break", "a\rfoo\rb\r", "foo", "x\r\ny", 1, "a\rx\ry\rb\r"},
        {"bom kept", "\xEF\xBB\xBF" "foo\n", "foo", "\xC3\xA9", 1, "\xEF\xBB\xBF\xC3\xA9\n"},
        {"latin-1 stays latin-1", "caf\xE9 foo\n", "foo", QString::fromUtf8("b\xC3\xA4r"), 1, "caf\xE9 b\xE4r\n"},
        {"nul bytes kept", QByteArray("x\0foo\0", 6), "foo", "bar", 1, QByteArray("x\0bar\0", 6)},
        {"mixed breaks kept between replacements", "1\r\n2\nfoo\r3\r\n4\n5\rfoo\n6\r", "foo", "X", 2,
         "1\r\n2\nX\r3\r\n4\n5\rX\n6\r"},
        {"mixed breaks, the replaced break takes the style", "a\nb\r\nc\rb\r\nd\n", "b\r\n", "B\r\n", 2,
         "a\nB\r\nc\rB\r\nd\n"},
        {"text between a lone cr and an lf removed: both breaks stay", "<p>a</p>\r<br>\nb\n", "<br>", "", 1,
         "<p>a</p>\r\rb\n"},
        {"case is exact", "Foo foo", "foo", "x", 1, "Foo x"},
        {"nothing found", "a\r\nb\nc", "zz", "y", 0, "a\r\nb\nc"},
    };
    QTemporaryDir dir;
    for (const FileCase& c : cases) {
        const QString path = dir.filePath("page.html");
        writeFile(path, c.before);
        // Finding nothing is also a success: ok is true, the count is 0 and the bytes stay as they
        // were.
        const FileReplacement r = replaceInFile(path, c.find, c.replacement);
        EXPECT_TRUE(r.ok) << c.what << ": " << r.message.toStdString();
        EXPECT_EQ(r.replaced, c.replaced) << c.what;
        EXPECT_EQ(readFile(path), c.after) << c.what;
    }
}

TEST(AdvancedFindReplaceInFile, FileThatCannotBeChangedIsReportedAndLeftIntact)
{
    struct Case {
        const char* what;
        bool exists;
        QByteArray before;
        QString replacement;
        bool failWrite;
        const char* reason;  // part of the message
    };
    // The three cases fail at different stages: opening the file, encoding the new text and
    // writing it out. In each the count must be 0, even though "foo" does occur in the last two
    // files.
    const std::vector<Case> cases = {
        {"missing", false, {}, "bar", false, "does not exist"},
        {"latin-1 cannot hold the replacement", true, "caf\xE9 foo\n", QString::fromUtf8("\xE2\x82\xAC"), false,
         "Line 1"},
        {"write fails", true, "a foo\n", "bar", true, "disk full"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.what) + ".html");
        if (c.exists)
            writeFile(path, c.before);
        if (c.failWrite)
            setFileWriterForTests([](QIODevice&, const QByteArray&, QString* reason) {
                *reason = QStringLiteral("disk full");
                return false;
            });
        const FileReplacement r = replaceInFile(path, "foo", c.replacement);
        // The writer set for tests stays in force until it is replaced, so it is reset before the
        // checks; otherwise later cases and tests would fail to write.
        setFileWriterForTests({});
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.replaced, 0) << c.what;
        EXPECT_TRUE(r.message.contains(QString::fromLatin1(c.reason))) << c.what << ": " << r.message.toStdString();
        // A missing file must not be created by the attempt.
        EXPECT_EQ(QFileInfo::exists(path), c.exists) << c.what;
        if (c.exists)
            EXPECT_EQ(readFile(path), c.before) << c.what;
        // Hidden files are listed too, so a temporary file with a leading dot would be noticed.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), c.exists ? 1 : 0)
            << c.what;  // no temporary file left behind
        // The folder is shared by the cases, and a file left here would upset the next count.
        QFile::remove(path);
    }
}
