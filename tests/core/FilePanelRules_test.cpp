/*
 * Checks the rules behind a file panel: which names a file type lists, what a double click does
 * with a path, how paths are joined, split and moved, and which mounted volumes count as drives.
 * Most tests are tables of inputs and expected answers run through functions that work on the text
 * alone, so the paths need not exist. The exception is listDrives, which asks the running system
 * and is therefore checked just for what holds on any machine.
 */
#include "core/FilePanelRules.h"

#include <gtest/gtest.h>

using namespace quirnel;

TEST(FilePanelRules, FileTypesListTheFilesOfTheirPattern)
{
    struct Case { QString type; QString name; bool listed; };
    const std::vector<Case> cases = {
        {"Web Files & Images", "index.htm", true},
        {"Web Files & Images", "INDEX.HTML", true},   // letter case does not matter
        {"Web Files & Images", "photo.jpg", true},
        {"Web Files & Images", "photo.jpeg", false},  // unlike "Images"
        {"Web Files & Images", "page.php", false},
        {"Web Files & Images", "notes.txt", true},
        {"Web Files & Images", "html", false},
        {"HTML Files", "a.html", true},
        {"HTML Files", "a.shtml", false},
        {"Other Web Files", "a.shtml", true},
        {"Other Web Files", "a.asp", true},
        {"Style Sheets", "site.css", true},
        {"Style Sheets", "site.css.bak", false},
        {"Images", "photo.jpeg", true},
        {"Images", "icon.png", true},
        {"Images", "icon.bmp", false},
        {"All Files", "README", true},                // no dot
        {"All Files", "archive.tar.gz", true},
    };
    // A type name is first turned into its pattern and the file name is then matched against that.
    // The assertion has to come before the dereference, since an unknown type gives an empty
    // optional.
    for (const Case& c : cases) {
        const std::optional<QString> pattern = panelPattern(c.type);
        ASSERT_TRUE(pattern) << c.type.toStdString();
        EXPECT_EQ(matchesFilePattern(c.name, *pattern), c.listed)
            << c.type.toStdString() << " / " << c.name.toStdString();
    }
    // The table above uses six different type names, so this count fails when a type is added
    // without cases of its own.
    EXPECT_EQ(panelFileTypes().size(), 6);
    for (const QString& t : panelFileTypes())
        EXPECT_TRUE(panelPattern(t)) << t.toStdString();
    EXPECT_FALSE(panelPattern("Web Files"));  // any other text changes nothing
}

TEST(FilePanelRules, DoubleClickKindFollowsTheExtension)
{
    struct Case { QString path; PanelFileKind kind; };
    // The kind depends on the whole extension after the last dot of the file name, in any letter
    // case. Ignored is a kind of its own: scan.tiff is neither opened as a document nor shown as a
    // picture.
    const std::vector<Case> cases = {
        {"/w/page.html", PanelFileKind::Document},
        {"/w/photo.JPG", PanelFileKind::Picture},
        {"/w/photo.jpeg", PanelFileKind::Picture},
        {"/w/anim.gif", PanelFileKind::Picture},
        {"/w/scan.tiff", PanelFileKind::Ignored},
        {"/w/scan.tif", PanelFileKind::Ignored},
        {"/w/icon.bmp", PanelFileKind::Ignored},
        {"/w/Makefile.deps", PanelFileKind::Document},  // ends in "eps" but is no picture
        {"/w/video.mpeg", PanelFileKind::Document},     // ends in "peg" but is no picture
        {"/w/README", PanelFileKind::Document},
        {"/w/x.png/notes", PanelFileKind::Document},    // a folder's extension does not count
    };
    for (const Case& c : cases)
        EXPECT_EQ(panelFileKind(c.path), c.kind) << c.path.toStdString();
}

TEST(FilePanelRules, PathsJoinAndMove)
{
    EXPECT_EQ(joinFolder("/", "a.htm"), "/a.htm");
    EXPECT_EQ(joinFolder("/web", "a.htm"), "/web/a.htm");
    // A folder that already ends in a slash must not get a second one.
    EXPECT_EQ(joinFolder("/web/", "a.htm"), "/web/a.htm");
    EXPECT_EQ(lastPathPart("/web/site"), "site");

    // Names from outside stay names inside their folder.
    struct Inside { QString folder, name; std::optional<QString> path; };
    // An empty optional means the name was refused. Anything with a slash or a null character, the
    // names "." and "..", an empty name and an empty folder are refused, so a result is always a
    // direct child of the folder.
    const std::vector<Inside> inside = {
        {"/web", "a.htm", QString("/web/a.htm")},
        {"/web/", ":index.html", QString("/web/:index.html")},  // not a resource path
        {"/", "~root", QString("/~root")},
        {"/web", "..", std::nullopt},
        {"/web", ".", std::nullopt},
        {"/web", "", std::nullopt},
        {"/web", "../etc/passwd", std::nullopt},
        {"/web", "sub/a.htm", std::nullopt},
        {"/web", QString("a") + QChar(0) + "b", std::nullopt},
        {"", "a.htm", std::nullopt},
    };
    for (const Inside& c : inside)
        EXPECT_EQ(nameInFolder(c.folder, c.name), c.path) << c.name.toStdString();
    // The root has an empty last part, while a text without a slash has none at all; callers have
    // to tell the two apart.
    EXPECT_EQ(lastPathPart("/"), "");
    EXPECT_FALSE(lastPathPart("a.htm"));

    struct Case { QString path, from, to; std::optional<QString> moved; };
    // The old folder is replaced only as a whole path part. For "/web/site/css" the rest after
    // "/web/site" is "/css", which gives "/web/home/css". For "/web/sites" the rest is "s", which
    // does not begin with a slash, so the path is not moved.
    const std::vector<Case> cases = {
        {"/web/site", "/web/site", "/web/home", QString("/web/home")},
        {"/web/site/css", "/web/site", "/web/home", QString("/web/home/css")},
        {"/web/sites", "/web/site", "/web/home", std::nullopt},  // a sibling sharing the prefix
        {"/other", "/web/site", "/web/home", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(movedPath(c.path, c.from, c.to), c.moved) << c.path.toStdString();
}

TEST(FilePanelRules, DrivesAreTheRootAndUserVolumes)
{
    struct Case { QString root; bool drive; };
    // Volumes below /media, /run/media and /mnt count, as does the root itself. "/media/" has no
    // name after the slash and so is no drive.
    const std::vector<Case> cases = {
        {"/", true},          {"/media/ann/STICK", true}, {"/run/media/ann/CARD", true}, {"/mnt/data", true},
        {"/media/", false},   {"/proc", false},           {"/boot/efi", false},          {"/home", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isDriveRoot(c.root), c.drive) << c.root.toStdString();

    // The label appears in brackets after the path, except for the root, whose label is dropped,
    // and for a volume with an empty label.
    EXPECT_EQ(driveEntry("/", "rootfs").text, "/");
    EXPECT_EQ(driveEntry("/media/ann/STICK", "STICK").text, "/media/ann/STICK [STICK]");
    EXPECT_EQ(driveEntry("/mnt/data", "").text, "/mnt/data");
    // The drives differ from one machine to another, so the test relies only on the root being
    // present and first.
    const QList<DriveEntry> drives = listDrives();
    ASSERT_FALSE(drives.isEmpty());
    EXPECT_EQ(drives.first().root, "/");

    const QList<DriveEntry> known = {driveEntry("/", ""), driveEntry("/media/ann/STICK", "STICK")};
    // The root holds this path too, so the longer match has to win: index 1, not 0. STICKY below
    // shares only the letters of STICK and falls back to the root at 0. With no drives at all the
    // answer is -1.
    EXPECT_EQ(driveHolding(known, "/media/ann/STICK/site"), 1);
    EXPECT_EQ(driveHolding(known, "/media/ann/STICK"), 1);
    EXPECT_EQ(driveHolding(known, "/media/ann/STICKY"), 0);
    EXPECT_EQ(driveHolding(known, "/home/ann"), 0);
    EXPECT_EQ(driveHolding({}, "/home/ann"), -1);
}
