/*
 * Exercises the temporary preview copy on real folders, then the address list and the file URL
 * encoding that go with it. A PreviewCopy remembers the one file it last wrote: the next write,
 * remove() or its destructor deletes that file, and nothing else may disappear. Failed writes show
 * up as an empty path together with a non-empty error(). The history rows depend on the same file
 * name pattern to keep copies out of the list.
 */
#include "core/Preview.h"

#include "core/FileUrls.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

using namespace quirnel;

namespace {

// A file that cannot be opened reads as empty, so a comparison with non-empty text also fails when
// the file is gone.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(PreviewCopy, EachCopyIsNewAndOnlyTheLastOneIsDeleted)
{
    QTemporaryDir dir;
    // A file of the old fixed name must never be touched.
    const QString fixed = dir.filePath(QStringLiteral("QUIRNEL_TEMP.HTM"));
    QFile f(fixed);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("mine");
    f.close();

    PreviewCopy copy;
    const QString first = copy.write(dir.path(), "<p>one</p>");
    ASSERT_FALSE(first.isEmpty()) << copy.error().toStdString();
    EXPECT_TRUE(QFileInfo(first).fileName().startsWith(QStringLiteral("QUIRNEL_TEMP-")));
    EXPECT_TRUE(first.endsWith(QStringLiteral(".HTM")));
    EXPECT_EQ(readAll(first), "<p>one</p>");

    // Same folder, same object: the second write has to pick another name and take the first copy
    // away.
    const QString second = copy.write(dir.path(), "two");
    EXPECT_NE(first, second);
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_EQ(readAll(second), "two");

    copy.remove();
    EXPECT_FALSE(QFileInfo::exists(second));
    EXPECT_EQ(readAll(fixed), "mine");
    copy.remove();  // nothing left: harmless
}

TEST(PreviewCopy, DeletesByTheRememberedPathWhenAnotherFolderIsInUse)
{
    QTemporaryDir a, b;
    PreviewCopy copy;
    const QString made = copy.write(a.path(), "x");
    ASSERT_FALSE(made.isEmpty());
    const QString other = copy.write(b.path(), "y");
    EXPECT_FALSE(QFileInfo::exists(made));
    EXPECT_TRUE(other.startsWith(b.path()));
    // Shutdown: the copy goes with its owner.
    auto scoped = std::make_unique<PreviewCopy>();
    // Writing again into the first folder is fine here, because the copy made there earlier is
    // already gone and this one has its own owner.
    const QString p = scoped->write(a.path(), "z");
    ASSERT_TRUE(QFileInfo::exists(p));
    scoped.reset();
    EXPECT_FALSE(QFileInfo::exists(p));
}

TEST(PreviewCopy, AReplacedNameIsNotDeleted)
{
    QTemporaryDir dir;
    PreviewCopy copy;
    const QString made = copy.write(dir.path(), "x");
    ASSERT_FALSE(made.isEmpty());
    // Someone swaps the copy for a link to a file of theirs.
    const QString victim = dir.filePath(QStringLiteral("victim.txt"));
    QFile v(victim);
    ASSERT_TRUE(v.open(QIODevice::WriteOnly));
    v.write("keep");
    v.close();
    // The name has to be free first, since QFile::link does not replace an existing file.
    ASSERT_TRUE(QFile::remove(made));
    ASSERT_TRUE(QFile::link(victim, made));
    copy.remove();
    // Reads the target of the link, so the test holds whether or not remove() leaves the link
    // itself in place.
    EXPECT_EQ(readAll(victim), "keep");
}

TEST(PreviewCopy, AFolderThatCannotTakeTheCopyIsReported)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    QTemporaryDir dir;
    // Without write permission the folder can still be entered and listed, but no file can be
    // created in it.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    PreviewCopy copy;
    EXPECT_TRUE(copy.write(dir.path(), "x").isEmpty());
    EXPECT_FALSE(copy.error().isEmpty());
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(PreviewCopy, AMissingFolderIsReported)
{
    PreviewCopy copy;
    EXPECT_TRUE(copy.write(QStringLiteral("/nonexistent/quirnel"), "x").isEmpty());
    EXPECT_FALSE(copy.error().isEmpty());
}

TEST(AddressHistory, EachAddressOnceMostRecentFirstAndNeverACopy)
{
    struct Row { const char* name; QStringList before; QString location; QStringList after; bool listed; };
    // No file of this name is created, so the address text alone has to mark it as a copy, both as
    // a URL and as a plain path.
    const QString copyUrl = localFileUrl(QStringLiteral("/tmp/QUIRNEL_TEMP-Ab12Cd.HTM"));
    const QList<Row> rows = {
        {"new address goes on top", {"b", "c"}, "a", {"a", "b", "c"}, true},
        {"visited again moves to top", {"b", "a", "c"}, "a", {"a", "b", "c"}, true},
        {"already on top stays once", {"a", "b"}, "a", {"a", "b"}, true},
        {"preview copy is not listed", {"a"}, copyUrl, {"a"}, false},
        {"preview copy as a path", {"a"}, "/x/QUIRNEL_TEMP-Q1.HTM", {"a"}, false},
    };
    for (const Row& r : rows) {
        QStringList h = r.before;
        EXPECT_EQ(updateAddressHistory(h, r.location), r.listed) << r.name;
        EXPECT_EQ(h, r.after) << r.name;
    }
}

TEST(FileUrl, SpecialCharactersSurviveAsOneEncodedUrl)
{
    // A raw # or ? would begin the fragment or the query, and a raw % would read as an escape;
    // they become %23, %3F and %25. In the next check é turns into its two UTF-8 bytes, C3 and A9.
    EXPECT_EQ(localFileUrl(QStringLiteral("/home/u/my page #1 100%?.html")),
              QStringLiteral("file:///home/u/my%20page%20%231%20100%25%3F.html"));
    EXPECT_EQ(localFileUrl(QStringLiteral("/tmp/caf\u00e9.htm")), QStringLiteral("file:///tmp/caf%C3%A9.htm"));
}
