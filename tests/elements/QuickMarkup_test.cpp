/*
 * Compares the markup built for links, images, fonts, rules, comments and mail links with the
 * expected text. What happens to a value depends on where it came from: typed text is written as
 * typed, while picked file names and shortcut addresses are URL-encoded and escaped. The helpers
 * that encode and escape have a test of their own, as do the special character table and the sizes
 * of the image preview. The shortcut and folder tests work in temporary directories.
 */
#include "core/FileUrls.h"
#include "core/HtmlValues.h"
#include "elements/ImagePreviewLayout.h"
#include "elements/QuickMarkup.h"
#include "elements/SpecialCharacters.h"
#include "support/TagCaseSupport.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quirnel;
using namespace quirnel::test;

namespace {

const TagCaseOptions kUpper = caseOptions(true, true);         // <A href=
const TagCaseOptions kLowerUpper = caseOptions(false, false);  // <a HREF=

}  // namespace

// A typed address keeps its & as it is. A picked file is linked by the name in its path,
// percent-encoded because a raw # would start a fragment: my page#1.htm becomes my%20page%231.htm.
// With the full-path option it becomes a file URL, whose & is then escaped for the attribute. A
// shortcut address keeps its ? and = but has blanks and quotes encoded.
TEST(QuickMarkup, Link)
{
    const struct {
        const char* name;
        // By position: address, source, file path, full-path option, target, name, content.
        // Trailing values left out write no attribute.
        QuickLinkFields f;
        TagCaseOptions o;
        const char* out;
    } cases[] = {
        {"every field empty", {}, kUpper, "<A></A>"},
        {"typed address, target, name, content", {"http://x.org/a?b=1&c=2", LinkSource::Typed, "", false, "_blank", "top", "Home"}, kUpper,
         "<A href=\"http://x.org/a?b=1&c=2\" target=\"_blank\" name=\"top\">Home</A>"},
        {"cases follow the options", {"a.htm", LinkSource::Typed, "", false, "_self", "n", "x"}, kLowerUpper,
         "<a HREF=\"a.htm\" TARGET=\"_self\" NAME=\"n\">x</a>"},
        {"typed address with the full-path option gets no prefix", {"page.htm", LinkSource::Typed, "", true}, kUpper,
         "<A href=\"page.htm\"></A>"},
        {"content over several lines", {"", LinkSource::Typed, "", false, "", "", "one\r\ntwo"}, kUpper, "<A>one\r\ntwo</A>"},
        {"picked file by name", {"my page#1.htm", LinkSource::PickedFile, "/w/site/my page#1.htm", false}, kUpper,
         "<A href=\"my%20page%231.htm\"></A>"},
        {"picked file with its full path", {"/w/my site/a&b.htm", LinkSource::PickedFile, "/w/my site/a&b.htm", true}, kUpper,
         "<A href=\"file:///w/my%20site/a&amp;b.htm\"></A>"},
        {"picked name with quote and angle brackets", {"x", LinkSource::PickedFile, "/w/a\"<b>.htm", false}, kUpper,
         "<A href=\"a%22%3Cb%3E.htm\"></A>"},
        {"shortcut address", {"http://x.org/a b?q=1&r=\"2\"", LinkSource::Shortcut, "", true, "", "", "X"}, kUpper,
         "<A href=\"http://x.org/a%20b?q=1&amp;r=%222%22\">X</A>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(quickLinkMarkup(c.f, c.o), c.out);
    }
}

// The address must stand under the key URL in the InternetShortcut section, both matched in any
// case. BASEURL and a URL in another section are passed over, blanks around the value are trimmed,
// a comma stays part of it, and an empty address counts as none.
TEST(QuickMarkup, InternetShortcutIsReadAsIni)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        const char* text;  // nullptr: no file
        std::optional<QString> url;
    } cases[] = {
        {"plain", "[InternetShortcut]\r\nURL=http://x.org/\r\n", QString("http://x.org/")},
        {"other sections and keys first", "[DEFAULT]\r\nBASEURL=http://b/\r\n[InternetShortcut]\r\nIDList=\r\nURL=http://x.org/a,b\r\n",
         QString("http://x.org/a,b")},
        {"key in another case, blanks around", "[internetshortcut]\nurl = http://y/ \n", QString("http://y/")},
        {"URL of another section only", "[DEFAULT]\nURL=http://b/\n", std::nullopt},
        {"empty address", "[InternetShortcut]\nURL=\n", std::nullopt},
        {"short second line", "[InternetShortcut]\nU\n", std::nullopt},
        {"no file", nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".url");
        if (c.text) {
            // The file closes when f leaves this block, so the text is written out before it is
            // read back.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.text);
        }
        EXPECT_EQ(readInternetShortcut(path), c.url);
    }
}

TEST(QuickMarkup, FavouritesFolderOnlyWhenOneExists)
{
    // With neither folder the answer is empty, Bookmarks is taken while it stands alone, and
    // Favorites wins once both exist.
    QTemporaryDir home;
    EXPECT_EQ(favouritesFolder(home.path()), "");
    QDir(home.path()).mkdir("Bookmarks");
    EXPECT_EQ(favouritesFolder(home.path()), home.filePath("Bookmarks"));
    QDir(home.path()).mkdir("Favorites");
    EXPECT_EQ(favouritesFolder(home.path()), home.filePath("Favorites"));
}

TEST(QuickMarkup, Image)
{
    // Describes a picture picked from a file, so its name and path are encoded. The option selects
    // what src holds: the name, the path as a file URL, or the relative folder, a slash and the
    // name.
    auto fields = [](ImagePath option, const QString& rel = QString()) {
        QuickImageFields f;
        f.source = "pic 1.gif";
        f.path = "/w/my site/pic 1.gif";
        f.sourcePicked = f.pathPicked = true;
        f.pathOption = option;
        f.relPath = rel;
        return f;
    };
    // Names typed into the boxes rather than picked.
    auto typed = [&](ImagePath option, const QString& source, const QString& path, const QString& rel = QString()) {
        // Clearing both flags makes the same kinds of characters come out unchanged: "my pics/cat
        // & dog.jpg" keeps its slash, blanks and &.
        QuickImageFields f = fields(option, rel);
        f.source = source;
        f.path = path;
        f.sourcePicked = f.pathPicked = false;
        return f;
    };
    // In a path the slashes are kept and the & is escaped for the attribute, so /w/a&b/c d.gif
    // ends as /w/a&amp;b/c%20d.gif.
    QuickImageFields pickedAmpPath = fields(ImagePath::LocalPath);
    pickedAmpPath.path = "/w/a&b/c d.gif";
    QuickImageFields full = fields(ImagePath::NameOnly);
    full.width = "20";
    full.height = "10";
    full.hspace = "2";
    full.vspace = "3";
    full.border = "1";
    full.align = "left";
    full.alt = "A \"cat\"";
    full.useMap = "#map";
    full.isMap = true;
    QuickImageFields noBorder = fields(ImagePath::NameOnly);
    // The border box starts at 0, which is written, so it has to be emptied to leave the attribute
    // out.
    noBorder.border.clear();
    noBorder.alt = "x";
    // A picked name is encoded as one path segment, so here the & becomes %26, unlike the one in
    // the path above.
    QuickImageFields amp = fields(ImagePath::Relative, "img");
    amp.source = "a&b.png";

    const struct {
        const char* name;
        QuickImageFields f;
        TagCaseOptions o;
        const char* out;
    } cases[] = {
        {"name only, defaults: border=0 with its blank, empty alt", fields(ImagePath::NameOnly), kUpper,
         "<IMG src=\"pic%201.gif\" border=0  alt=\"\">"},
        {"local path as a file URL", fields(ImagePath::LocalPath), kUpper,
         "<IMG src=\"file:///w/my%20site/pic%201.gif\" border=0  alt=\"\">"},
        {"relative folder", fields(ImagePath::Relative, "images"), kUpper,
         "<IMG src=\"images/pic%201.gif\" border=0  alt=\"\">"},
        {"empty relative folder: the name after a leading slash", fields(ImagePath::Relative, ""), kUpper,
         "<IMG src=\"/pic%201.gif\" border=0  alt=\"\">"},
        {"typed folder as typed", fields(ImagePath::Relative, "../my pics"), kUpper,
         "<IMG src=\"../my pics/pic%201.gif\" border=0  alt=\"\">"},
        {"every attribute, typed values as typed, two #", full, kUpper,
         "<IMG src=\"pic%201.gif\" width=20 height=10 hspace=2 vspace=3 border=1 align=\"left\" alt=\"A \"cat\"\" "
         "usemap=\"##map\" ismap>"},
        {"cases follow the options", full, kLowerUpper,
         "<img SRC=\"pic%201.gif\" WIDTH=20 HEIGHT=10 HSPACE=2 VSPACE=3 BORDER=1 ALIGN=\"left\" ALT=\"A \"cat\"\" "
         "USEMAP=\"##map\" ISMAP>"},
        {"emptied border box gives no attribute", noBorder, kUpper, "<IMG src=\"pic%201.gif\" alt=\"x\">"},
        {"file name escaped", amp, kUpper, "<IMG src=\"img/a%26b.png\" border=0  alt=\"\">"},
        {"picked path: encoded, / kept, & escaped", pickedAmpPath, kUpper,
         "<IMG src=\"file:///w/a&amp;b/c%20d.gif\" border=0  alt=\"\">"},
        {"typed name as typed, / and all", typed(ImagePath::NameOnly, "my pics/cat & dog.jpg", ""), kUpper,
         "<IMG src=\"my pics/cat & dog.jpg\" border=0  alt=\"\">"},
        {"typed name after the relative folder", typed(ImagePath::Relative, "my pics/cat.jpg", "", "img"), kUpper,
         "<IMG src=\"img/my pics/cat.jpg\" border=0  alt=\"\">"},
        {"typed local path as typed", typed(ImagePath::LocalPath, "c.jpg", "/w/my pics/a&b.jpg"), kUpper,
         "<IMG src=\"file:///w/my pics/a&b.jpg\" border=0  alt=\"\">"},
        {"typed relative local path", typed(ImagePath::LocalPath, "c.jpg", "pics/c.jpg"), kUpper,
         "<IMG src=\"file:///pics/c.jpg\" border=0  alt=\"\">"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(quickImageMarkup(c.f, c.o), c.out);
    }
}

// Sign and number make one attribute, + and 2 giving +2, so one without the other is reported as
// incomplete. Those rows have a null pointer for the markup, which skips the comparison.
TEST(QuickMarkup, Font)
{
    const struct {
        const char* name;
        // By position: sign, number, face, colour.
        QuickFontFields f;
        const char* selection;
        TagCaseOptions o;
        bool incomplete;
        const char* out;
    } cases[] = {
        {"all empty", {}, "text", kUpper, false, "<FONT>text</FONT>"},
        {"size and face", {"+", "2", "Arial", ""}, "hi", kUpper, false, "<FONT size=\"+2\" face=\"Arial\">hi</FONT>"},
        {"every field, other cases", {"-", "1", "Times New Roman", "#0000FF"}, "Hi", kLowerUpper, false,
         "<font SIZE=\"-1\" FACE=\"Times New Roman\" COLOR=\"#0000FF\">Hi</font>"},
        {"colour only", {"", "", "", "red"}, "", kUpper, false, "<FONT color=\"red\"></FONT>"},
        {"sign without number", {"+", "", "", ""}, "", kUpper, true, nullptr},
        {"number without sign", {"", "3", "", ""}, "", kUpper, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(quickFontSizeIncomplete(c.f), c.incomplete);
        if (c.out) {
            const QString out = quickFontMarkup(c.f, c.selection, c.o);
            EXPECT_EQ(out, c.out);
            // The constant must equal the length of the end tag, 7 characters, so that stepping
            // back by it from the end lands right behind the content. toUpper() makes the check
            // fit both letter cases.
            EXPECT_EQ(out.right(kQuickFontCaretBack).toUpper(), "</FONT>");
        }
    }
}

// Width 100 and size 3 are left out, and they are compared as numbers, so 100.0 and 03 count too,
// while 0 is written. A box holding a blank is treated as empty. Text that is not a number passes
// through, the width still getting its percent sign: abc gives abc%.
TEST(QuickMarkup, RuleCommentAndEmail)
{
    const struct {
        const char* name;
        // By position: alignment, width in percent, size, noshade.
        RuleFields f;
        TagCaseOptions o;
        const char* out;
    } rules[] = {
        {"defaults", {}, kUpper, "<HR>"},
        {"defaults, lower case", {}, kLowerUpper, "<hr>"},
        {"every option", {"center", "50", "5", true}, kUpper, "<HR align=\"center\" width=\"50%\" size=\"5\" noshade>"},
        {"every option, other cases", {"center", "50", "5", true}, kLowerUpper,
         "<hr ALIGN=\"center\" WIDTH=\"50%\" SIZE=\"5\" NOSHADE>"},
        {"100.0 and 03 read as the defaults", {"", "100.0", "03", false}, kUpper, "<HR>"},
        {"zero values are written", {"", "0", "0", false}, kUpper, "<HR width=\"0%\" size=\"0\">"},
        {"empty boxes are left out", {"", "", " ", false}, kUpper, "<HR>"},
        {"text that is not a number is written as typed", {"", "abc", "x", false}, kUpper, "<HR width=\"abc%\" size=\"x\">"},
    };
    for (const auto& c : rules) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ruleMarkup(c.f, c.o), c.out);
    }

    EXPECT_EQ(commentMarkup(""), "<!--  -->");
    EXPECT_EQ(commentMarkup("line one\nline two"), "<!-- line one\nline two -->");
    EXPECT_EQ(emailLinkMarkup("me@x.org", "Write", kUpper), "<A href=\"mailto:me@x.org\">Write</A>");
    EXPECT_EQ(emailLinkMarkup("me@x.org?subject=Hi there", "Write", kLowerUpper),
              "<a HREF=\"mailto:me@x.org?subject=Hi there\">Write</a>");
    EXPECT_EQ(emailLinkMarkup("", "", kUpper), "<A href=\"mailto:\"></A>");
}

TEST(QuickMarkup, ValuesFromOutside)
{
    // The apostrophe can stay because the attributes are written in double quotes.
    EXPECT_EQ(escapeAttributeValue("a&b\"c<d>e'f"), "a&amp;b&quot;c&lt;d&gt;e'f");
    // A file name is encoded whole, slash included. The % becomes %25 so that it does not start an
    // escape, and é becomes its two UTF-8 bytes.
    EXPECT_EQ(fileNameUrl("a b#c?d%e/é.gif"), "a%20b%23c%3Fd%25e%2F%C3%A9.gif");
    EXPECT_EQ(localFileUrl("/home/u/a b#1.htm"), "file:///home/u/a%20b%231.htm");
}

TEST(SpecialCharacters, TableAndLookUp)
{
    const QList<SpecialCharacter>& table = specialCharacters();
    ASSERT_EQ(table.size(), 90);
    // Sets drop repeats, so a size of 90 proves that no two entries share an index or a shown
    // text. The look-up goes by shown text, where a repeat would leave one entry out of reach.
    QSet<int> indexes;
    QSet<QString> shown;
    for (const SpecialCharacter& c : table) {
        indexes.insert(c.index);
        shown.insert(c.shown);
        EXPECT_TRUE(c.entity.startsWith('&') && c.entity.endsWith(';')) << qPrintable(c.entity);
    }
    EXPECT_EQ(indexes.size(), 90);
    EXPECT_EQ(shown.size(), 90) << "every cell's text finds its own reference";

    const struct {
        const char* shown;
        const char* entity;
        // In the listed rows up to 13 the index follows the cell, six to a row: 74 is 12 * 6 + 2.
        // Row 14 does not, with 89 in column 0 and 84 in column 4, so the position cannot be
        // computed from the index.
        int index, row, column;
    } cases[] = {
        {"\u00C1", "&Aacute;", 0, 0, 0},
        {"\u00E6", "&aelig;", 5, 0, 5},
        {"&", "&amp;", 74, 12, 2},
        {"\"", "&quot;", 75, 12, 3},
        {"<", "&lt;", 72, 12, 0},
        {"\u00AD", "&shy;", 76, 12, 4},
        {"sp", "&nbsp;", 77, 12, 5},
        {"tm", "&#153;", 80, 13, 2},
        {"\u00BF", "&iquest;", 89, 14, 0},
        {"\u00A7", "&sect;", 84, 14, 4},
        {"\u00A8", "&uml;", 85, 14, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entity);
        EXPECT_EQ(specialCharacterEntity(QString::fromUtf8(c.shown)), c.entity);
        auto it = std::find_if(table.begin(), table.end(), [&](const SpecialCharacter& s) { return s.entity == c.entity; });
        ASSERT_NE(it, table.end());
        EXPECT_EQ(it->index, c.index);
        EXPECT_EQ(it->row, c.row);
        EXPECT_EQ(it->column, c.column);
    }
    EXPECT_EQ(specialCharacterEntity("x"), "");
    EXPECT_EQ(specialCharacterEntity(""), "");
}

// A picture of up to 3420 by 3705 is shown without bars. A bar's maximum is the picture's size
// less the visible part; its large step is a fifth of that and its small step a tenth, cut to a
// whole number.
TEST(ImagePreviewLayout, FourLayouts)
{
    // A picture that fits sets the frame's width: 1500 gives 4695 + 1500 + 90 = 6285. The preview
    // is 30 less than the picture in both directions.
    auto fits = [](double w, double h) {
        PreviewLayout l;
        l.frameWidth = 4695 + w + 90;
        l.previewWidth = w - 30;
        l.previewHeight = h - 30;
        return l;
    };
    PreviewLayout both;
    both.frameWidth = 8220;
    both.corner = both.hBar = both.vBar = true;
    both.vMax = 6000 - 3535, both.vLarge = 493, both.vSmall = 246;  // 2465 / 5 = 493, / 10 = 246.5 -> 246
    both.hMax = 5000 - 3250, both.hLarge = 350, both.hSmall = 175;
    PreviewLayout justOverBar = both;  // narrower than the box but wider than its space beside a bar
    // The visible width beside a bar is 3250, so a picture 3300 wide has 50 left to scroll, in
    // steps of 10 and 5.
    justOverBar.hMax = 3300 - 3250, justOverBar.hLarge = 10, justOverBar.hSmall = 5;
    PreviewLayout vertical;
    // The bar takes 195 beside the picture, so frame and preview grow by that much, and it starts
    // at 1500, where the picture's width ends.
    vertical.frameWidth = 4695 + 1500 + 90 + 195;
    vertical.previewWidth = 1500 + 195;
    vertical.imageHeight = 5000;
    vertical.vBar = true;
    vertical.vBarLeft = 1500;
    vertical.vBarHeight = 3705;
    vertical.vMax = 5000 - 3735, vertical.vLarge = 253, vertical.vSmall = 126;  // 126.5 -> 126
    PreviewLayout horizontal;
    horizontal.frameWidth = 8220;
    horizontal.previewWidth = 3420;
    horizontal.imageHeight = 1200;
    // The horizontal bar adds its 195 to the height instead: 1200 + 195 - 30 = 1365.
    horizontal.previewHeight = 1200 + 195 - 30;
    horizontal.hBar = true;
    horizontal.hBarTop = 1170;
    horizontal.hBarWidth = 3420;
    horizontal.hMax = 7000 - 3450, horizontal.hLarge = 710, horizontal.hSmall = 355;
    // The height is that of the vertical case, so its scroll values carry over and just the widths
    // and the bar's left edge change.
    PreviewLayout exactWidth = vertical;
    exactWidth.frameWidth = 4695 + 3420 + 90 + 195;
    exactWidth.previewWidth = 3420 + 195;
    exactWidth.vBarLeft = 3420;

    const struct {
        const char* name;
        double w, h;
        PreviewLayout expected;
        // The window is 180 wider than the frame, for example 8220 + 180 = 8400.
        double window;
    } cases[] = {
        {"small picture fits", 1500, 1200, fits(1500, 1200), 4695 + 1500 + 90 + 180},
        {"exactly the box", 3420, 3705, fits(3420, 3705), 4695 + 3420 + 90 + 180},
        {"large: both bars and the corner", 5000, 6000, both, 8400},
        {"tall, wider than the space beside a bar", 3300, 6000, justOverBar, 8400},
        {"tall and narrow: vertical bar", 1500, 5000, vertical, 4695 + 1500 + 90 + 195 + 180},
        {"wide and short: horizontal bar", 7000, 1200, horizontal, 8400},
        {"exactly as wide as the box, taller", 3420, 5000, exactWidth, 4695 + 3420 + 90 + 195 + 180},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PreviewLayout l = layoutImagePreview(c.w, c.h);
        EXPECT_EQ(l, c.expected);
        EXPECT_EQ(l.windowWidth(), c.window);
    }
}
