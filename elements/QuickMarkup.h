#pragma once
// What the quick dialogs write: links, images, FONT elements, rules, comments and e-mail links,
// each a plain function of the dialog's fields. Element and attribute names follow the tag-case
// options; text the user typed is written as typed, values taken from disk or from a shortcut
// file are escaped for the attribute and percent-encoded for the URL. Widget-free.

#include "core/Preferences.h"

#include <QString>
#include <optional>

namespace quirnel {

// ---------------------------------------------------------------- Quick Link

// Where the link target box's text came from.
enum class LinkSource {
    Typed,       // written as typed
    PickedFile,  // a file picked from disk: pickedPath holds its full path
    Shortcut,    // the address read from an Internet shortcut file
};

struct QuickLinkFields {
    QString href;
    LinkSource source = LinkSource::Typed;
    QString pickedPath;
    bool fullPath = false;  // a picked file goes in as a file: URL rather than its name
    QString target;
    QString name;
    QString content;
};

// <A href="..." target="..." name="...">content</A>; empty fields give no attribute. The caret
// stays after the end tag.
QString quickLinkMarkup(const QuickLinkFields& f, const TagCaseOptions& options);

// The address an Internet shortcut (".url") file holds: key URL of section [InternetShortcut],
// read as the INI text it is. Nothing when the file cannot be read or has no such key.
std::optional<QString> readInternetShortcut(const QString& path);
// The folder the favourites picker starts in: the user's favourites or bookmarks folder under
// home when one exists, else empty.
QString favouritesFolder(const QString& home);

// ---------------------------------------------------------------- Quick Image

enum class ImagePath { NameOnly = 0, LocalPath = 1, Relative = 2 };

struct QuickImageFields {
    QString source;  // the picture's file name
    QString path;    // its full local path
    // Whether the name and the path came from a picked picture and were not edited since: picked
    // ones are percent-encoded, typed ones written as typed.
    bool sourcePicked = false;
    bool pathPicked = false;
    ImagePath pathOption = ImagePath::NameOnly;
    QString relPath;
    QString width, height, hspace, vspace;
    QString border = QStringLiteral("0");
    QString align;
    QString alt;
    QString useMap;
    bool isMap = false;
};

// <IMG src="..." width=.. height=.. hspace=.. vspace=.. border=.. align="..." alt="..."
// usemap="#..." ismap>. The source is the name, "file:///" and the path, or the relative folder,
// "/" and the name (a leading "/" when the folder is empty). Sizes and spacing are written unquoted as typed; an empty box gives no
// attribute; border "0" gives " border=0 " with its trailing blank; alt is always present.
QString quickImageMarkup(const QuickImageFields& f, const TagCaseOptions& options);

// ---------------------------------------------------------------- Quick Font

struct QuickFontFields {
    QString sign;    // "+" or "-"
    QString number;  // "1" to "7"
    QString face;
    QString color;
};

// True when exactly one of the two size fields is filled.
bool quickFontSizeIncomplete(const QuickFontFields& f);
// <FONT size="+2" face="..." color="...">selection</FONT>.
QString quickFontMarkup(const QuickFontFields& f, const QString& selection, const TagCaseOptions& options);
// The caret goes back before "</FONT>".
constexpr int kQuickFontCaretBack = 7;

// ---------------------------------------------------------------- rule, comment, e-mail

struct RuleFields {
    QString align;
    QString width = QStringLiteral("100");  // per cent
    QString size = QStringLiteral("3");
    bool noShade = false;
};

// <HR align=".." width="..%" size=".." noshade>; a width that reads as 100, a size that reads as
// 3 and an empty box are left out, as are an empty alignment and shading.
QString ruleMarkup(const RuleFields& f, const TagCaseOptions& options);
// "<!-- " text " -->".
QString commentMarkup(const QString& text);
// <A href="mailto:address">description</A>.
QString emailLinkMarkup(const QString& address, const QString& description, const TagCaseOptions& options);

}  // namespace quirnel
