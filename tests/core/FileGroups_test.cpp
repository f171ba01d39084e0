/*
 * Checks how named groups of file paths are stored in the settings, read back, merged, replaced
 * and removed, and how a file picker's answer or a folder becomes a list of paths. The fixture
 * clears the settings before each test, so a test sees just the groups it wrote itself. Groups are
 * written through saveGroup, or entry by entry through SaveSettingValue where a test needs stored
 * values of its own choosing. A group lives in two places, an entry in the list section and a
 * section of its own that holds the paths, and the tests look at both.
 */
#include "core/FileGroups.h"
#include "core/FilePanelRules.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quirnel;

namespace {
class FileGroupsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both steps are needed: reset() makes the next read come from the file, so groups left
        // there by an earlier test would return if the file stayed.
        SettingsStore::reset();
        QFile::remove(SettingsStore::filePath(groupsApp()));
    }
    static QStringList names() { return readGroupNames(groupsApp(), groupListSection()); }
    // Returned as a set because the order in which a group's files come back is not part of what
    // is tested.
    static QSet<QString> files(const QString& group)
    {
        const QStringList f = readGroupFiles(groupsApp(), group);
        return QSet<QString>(f.begin(), f.end());
    }
};
}  // namespace

TEST_F(FileGroupsTest, AwkwardNamesAndPathsRoundTrip)
{
    // Names with characters that carry meaning in INI-style text or in an escaping scheme. "%41",
    // for example, would come back as "A" if it were unescaped on reading without being escaped on
    // writing. "Group List 2" merely begins like the reserved name and must be accepted.
    const QStringList groupNames = {
        "Site",          "with space ",     "General",  "%41",          "back\\slash", "semi;colon=eq#x",
        "[bracket]",     "ünï cødé",        "...",      "Group List 2", "a.b",         "=",
    };
    const QStringList paths = {
        "/home/ann/a b.htm", "/x/=;#[]%20.html", "/ü/ñ.htm", "/p/100%.htm", "/q/back\\slash.htm", "/g/Group List",
    };
    for (const QString& n : groupNames)
        ASSERT_TRUE(saveGroup(n, paths, false)) << n.toStdString();
    SettingsStore::reset();  // read back from the file
    const QStringList listed = names();
    EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()), QSet<QString>(groupNames.begin(), groupNames.end()));
    for (const QString& n : groupNames)
        EXPECT_EQ(files(n), QSet<QString>(paths.begin(), paths.end())) << n.toStdString();
}

TEST_F(FileGroupsTest, UnusableAndReservedNamesAreNeverWritten)
{
    ASSERT_TRUE(saveGroup("kept", {"/a.htm"}, false));
    // The name with a null character is put together from pieces because a plain literal would end
    // at the null and test just "x". The last two entries show that the reserved name is refused
    // in any letter case.
    for (const QString& bad : {QString(""), QString("."), QString(".."), QString("a/b"), QString("x") + QChar(0) + "y",
                               QString("Group List"), QString("group LIST")}) {
        EXPECT_FALSE(groupNameProblem(bad).isEmpty()) << bad.toStdString();
        // Passing true asks for replacement, the mode used for an edited group, so that mode must
        // not get round the name check either.
        EXPECT_FALSE(saveGroup(bad, {"/b.htm"}, true)) << bad.toStdString();
    }
    deleteGroup("Group List");  // never the list itself
    EXPECT_EQ(names(), QStringList{"kept"});
    // Counts the raw entries of the list, so a refused name that was stored but hidden by
    // readGroupNames would still be noticed.
    EXPECT_EQ(SettingsStore::GetAllSettings(groupsApp(), groupListSection()).size(), 1);
    EXPECT_TRUE(groupNameProblem("Group List").contains("reserved"));
    EXPECT_TRUE(groupNameProblem("Site").isEmpty());
}

TEST_F(FileGroupsTest, NewMergesEditReplacesDeleteRemoves)
{
    saveGroup("Site", {"/w/a.htm", "/w/b.htm"}, false);
    saveGroup("Site", {"/w/c.htm"}, false);  // a new group under an existing name
    EXPECT_EQ(files("Site"), (QSet<QString>{"/w/a.htm", "/w/b.htm", "/w/c.htm"}));
    saveGroup("Site", {"/w/d.htm"}, true);   // an edited group
    EXPECT_EQ(files("Site"), QSet<QString>{"/w/d.htm"});
    saveGroup("Other", {"/o.htm"}, false);
    deleteGroup("Site");
    EXPECT_EQ(names(), QStringList{"Other"});
    EXPECT_TRUE(readGroupFiles(groupsApp(), "Site").isEmpty());
    // Deleting has to clear the list entry as well as the group's own section, which the line
    // above checks.
    EXPECT_FALSE(SettingsStore::HasSetting(groupsApp(), groupListSection(), "Site"));
}

TEST_F(FileGroupsTest, OnlyListedGroupsWithFilesShow)
{
    const QString app = groupsApp();
    // The value stored in the list decides whether a group shows: it must read as the number -1,
    // and the group must also have a file.
    struct Entry { QString group, listValue; QStringList files; bool shown; };
    const std::vector<Entry> entries = {
        {"a", "-1", {"/a.htm"}, true},
        {"b", "0", {"/b.htm"}, false},        // not -1
        {"c", "-1", {}, false},               // no files left: skipped, and the groups after it still show
        {"d", " -1", {"/d.htm"}, true},       // reads as the number -1
        {"e", "-1", {"/e.htm"}, true},
    };
    QStringList expected;
    for (const Entry& e : entries) {
        // SaveSettingValue takes the section before the application, the reverse of readGroupFiles
        // and HasSetting. Swapping the two strings would still compile.
        SaveSettingValue(groupListSection(), app, e.group, e.listValue);
        for (const QString& f : e.files)
            SaveSettingValue(e.group, app, f, "0");
        if (e.shown)
            expected.append(e.group);
    }
    SaveSettingValue("e", app, "/empty-value.htm", "");  // entries without a value are no files
    QStringList listed = names();
    // Sorting makes the result comparable with expected, which is filled in alphabetical order: a,
    // d, e.
    listed.sort();
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(readGroupFiles(app, "e"), QStringList{"/e.htm"});
    EXPECT_TRUE(readGroupFiles(app, "missing").isEmpty());
}

TEST_F(FileGroupsTest, PickedFilesAndFolderFiles)
{
    struct Case { QString answer; QStringList paths; };
    // A single path stands for itself. With null characters in the answer, the first part is the
    // folder and the rest are names in it, returned last to first. Parts that would leave the
    // folder, such as ".." and "../b.htm", are dropped, while ":a.htm" is kept as a plain name.
    const std::vector<Case> cases = {
        {"", {}},
        {"/w/a.htm", {"/w/a.htm"}},
        {QString("/w") + QChar(0) + "a.htm" + QChar(0) + "b.htm", {"/w/b.htm", "/w/a.htm"}},
        {QString("/") + QChar(0) + "a.htm" + QChar(0) + "b.htm", {"/b.htm", "/a.htm"}},
        {QString("/w") + QChar(0) + ":a.htm" + QChar(0) + ".." + QChar(0) + "../b.htm", {"/w/:a.htm"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pickedFilePaths(c.answer), c.paths) << c.answer.toStdString();

    QTemporaryDir dir;
    for (const char* name : {"f.css", "c.txt", "a.htm", "b.html", "d.shtml", "e.sht", "g.jpg", ".hidden.htm",
                             ":colon.htm"}) {
        QFile f(dir.path() + "/" + QString::fromLatin1(name));  // QDir reads ":colon.htm" as a resource
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QDir(dir.path()).mkdir("folder.htm");  // plain files only
    const QString d = dir.path();
    // The list is sorted by name, with ":" ahead of the letters. The picture g.jpg, the hidden
    // file and the folder are left out.
    EXPECT_EQ(groupFolderFiles(d), (QStringList{d + "/:colon.htm", d + "/a.htm", d + "/b.html", d + "/c.txt",
                                                d + "/d.shtml", d + "/e.sht", d + "/f.css"}));
    EXPECT_TRUE(groupFolderFiles(dir.filePath("missing")).isEmpty());
}
