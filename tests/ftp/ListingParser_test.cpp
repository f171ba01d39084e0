/*
 * Checks how raw FTP listing lines become remote entries, icons and usable local names. The first
 * two tests run whole listings through parseListing and flatten the entries with describe, so one
 * string comparison covers kind, name, icon, size, date and order. The second also checks what was
 * turned away, through refusedNames and unreadLines. The last two call iconForFileName and
 * isUsableLocalName directly, and the tests share no state.
 */
#include "ftp/ListingParser.h"

#include <gtest/gtest.h>

using namespace quirnel;

namespace {

// One line per entry: kind letter (P parent, D folder, F file, L link), name, icon, size, date.
QStringList describe(const RemoteListing& l)
{
    QStringList out;
    for (const RemoteEntry& e : l.entries) {
        // Parent and folder are tested before link, so L can only mark an entry that is neither.
        const char* k = e.kind == RemoteKind::Parent ? "P" : e.kind == RemoteKind::Folder ? "D" : e.link ? "L" : "F";
        out << QStringLiteral("%1|%2|%3|%4|%5").arg(QLatin1String(k), e.name).arg(e.icon).arg(e.sizeText, e.date);
    }
    return out;
}

}  // namespace

TEST(ListingParser, LayoutsOrderAndFields)
{
    struct Case {
        const char* what;
        QStringList lines;
        QStringList expected;
    };
    // Sizes stay text, so 5000000000, too big for 32 bits, comes through whole, while folders show
    // no size although their lines give 4096. The link gets icon 11 from its own name, current;
    // the target's .css would have given 14.
    const std::vector<Case> cases = {
        {"empty listing gives only the parent entry", {}, {"P|. .|7||"}},
        {"folders first, each group in listing order, CR LF dropped, dates keep their blanks",
         {"total 12\r\n",
          "-rw-r--r--   1 owner    group        1234 Jan 23 10:15 index.htm\r\n",
          "drwxr-xr-x   2 owner    group        4096 Feb  1  2021 images\r\n",
          "-rw-r--r--   1 owner    group           7 Mar  3 09:00 b.txt\r\n",
          "drwxr-xr-x   2 owner    group        4096 Feb  1  2021 css\r\n",
          "-rw-r--r--   1 owner    group  5000000000 Dec 31  1999 big.zip\r\n"},
         {"P|. .|7||", "D|images|9||", "D|css|9||", "F|index.htm|6|1234|Jan 23 10:15",
          "F|b.txt|10|7|Mar  3 09:00", "F|big.zip|8|5000000000|Dec 31  1999"}},
        {"names with blanks stay whole, leading digits in owner do not confuse the size",
         {"-rw-r--r--   1 1000     1000          12 Jan  2 03:04 my page 2.html",
          "drwxr-xr-x   3 1000     1000        4096 Jan  2 03:04 old stuff"},
         {"P|. .|7||", "D|old stuff|9||", "F|my page 2.html|6|12|Jan  2 03:04"}},
        {"a symbolic link keeps its own name, not the target's",
         {"lrwxrwxrwx   1 owner    group          10 Jan  2 03:04 current -> releases/v2/site.css"},
         {"P|. .|7||", "L|current|11|10|Jan  2 03:04"}},
        {"DOS layout with folders and files",
         {"01-23-99  10:15AM                 1234 index.htm",
          "01-23-99  10:15AM       <DIR>          images",
          "12-01-2020  01:05PM            99 read me.TXT"},
         {"P|. .|7||", "D|images|9||", "F|index.htm|6|1234|01-23-99  10:15AM", "F|read me.TXT|10|99|12-01-2020  01:05PM"}},
        {"no group column, ISO dates",
         {"-rw-r--r-- 1 ftp 42 2023-05-06 07:08 a.js", "drwxr-xr-x 1 ftp 0 Jan 1 2020 sub"},
         {"P|. .|7||", "D|sub|9||", "F|a.js|13|42|2023-05-06 07:08"}},
        {"an echoed TYPE line ends the listing",
         {"-rw-r--r-- 1 o g 1 Jan 1 2020 a.css", "TYPE I", "-rw-r--r-- 1 o g 1 Jan 1 2020 b.css"},
         {"P|. .|7||", "F|a.css|14|1|Jan 1 2020"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(parseListing(c.lines)), c.expected) << c.what;
}

TEST(ListingParser, HostileNamesAreLeftOutAndReported)
{
    // Of nine lines one is kept, four are refused and one is unread. The other three, the dot
    // entries, vanish unreported. The nul is appended as a QChar because a C string would end
    // there.
    const QStringList lines = {
        "-rw-r--r-- 1 o g 1 Jan 1 2020 ok.htm",
        "-rw-r--r-- 1 o g 1 Jan 1 2020 ../../etc/passwd",
        "-rw-r--r-- 1 o g 1 Jan 1 2020 ..\\evil.htm",
        "-rw-r--r-- 1 o g 1 Jan 1 2020 bell\aname",
        QStringLiteral("-rw-r--r-- 1 o g 1 Jan 1 2020 nul") + QChar(0) + "x",
        "drwxr-xr-x 1 o g 1 Jan 1 2020 .",
        "drwxr-xr-x 1 o g 1 Jan 1 2020 ..",
        "lrwxrwxrwx 1 o g 1 Jan 1 2020 .. -> /",
        "this is not a listing line",
    };
    const RemoteListing l = parseListing(lines);
    EXPECT_EQ(describe(l), (QStringList{"P|. .|7||", "F|ok.htm|6|1|Jan 1 2020"}));
    EXPECT_EQ(l.refusedNames.size(), 4);
    EXPECT_EQ(l.unreadLines, QStringList{"this is not a listing line"});
}

TEST(ListingParser, IconsByExactEnding)
{
    struct Case { const char* name; int icon; };
    // An ending matches in all lower or all upper case but not mixed: INDEX.HTM gives 6, Index.Htm
    // falls back to 11, as do unlisted endings such as .jpeg.
    const std::vector<Case> cases = {
        {"index.htm", 6}, {"INDEX.HTM", 6}, {"Index.Htm", 11}, {"page.shtml", 6}, {"PAGE.HTML", 6},
        {"a.hlp", 1}, {"a.MDB", 2}, {"a.xls", 3}, {"a.wav", 4}, {"a.MID", 4}, {"a.doc", 5},
        {"a.zip", 8}, {"a.TXT", 10}, {"a.gif", 12}, {"a.JPG", 12}, {"a.js", 13}, {"a.css", 14},
        {"a.jpeg", 11}, {"noext", 11},
    };
    for (const Case& c : cases)
        EXPECT_EQ(iconForFileName(QString::fromLatin1(c.name)), c.icon) << c.name;
}

TEST(ListingParser, UsableLocalNames)
{
    // Three dots pass because just the exact names "." and ".." are special; a leading dot is fine
    // too.
    for (const char* good : {"a", "a b.htm", ".hidden", "...", "ünï"})
        EXPECT_TRUE(isUsableLocalName(QString::fromUtf8(good))) << good;
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "tab\there", "cr\r", "del\x7f"})
        EXPECT_FALSE(isUsableLocalName(QString::fromUtf8(bad))) << bad;
    // Built from a QChar, since fromUtf8 on a literal would stop at the zero and test the empty
    // name again.
    EXPECT_FALSE(isUsableLocalName(QString(QChar(0))));
}
