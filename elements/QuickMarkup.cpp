/*
 * Builds HTML text from dialog fields by appending to one string: a start tag in tag-case
 * spelling, then the attributes that apply in a fixed order, then content and end tag where there
 * are any. User values are joined on after the case change, so the options alter element and
 * attribute names but not what was typed. The markup functions keep no state and depend only on
 * their arguments; the two that serve the link dialog's pickers, for shortcut files and the
 * favourites folder, also look at the disk.
 */
#include "elements/QuickMarkup.h"

#include "core/FileUrls.h"
#include "core/HtmlValues.h"
#include "core/TagCase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace quirnel {

namespace {

// attribute literal + a double-quoted value.
QString quoted(const QString& attribute, const QString& value, const TagCaseOptions& options)
{
    // The attribute literal brings its own leading blank and "=". Nothing is escaped here, so a
    // caller that needs escaping does it first, as linkTarget does for picked files and shortcuts.
    return ApplyAttributeCase(attribute, options) + u'"' + value + u'"';
}

// For a picked file the value comes from pickedPath and the text in href is not used. Escaping
// comes after URL encoding, because the encoding leaves characters such as the "&" of a query in
// place.
QString linkTarget(const QuickLinkFields& f)
{
    switch (f.source) {
    case LinkSource::PickedFile:
        return escapeAttributeValue(f.fullPath ? localFileUrl(f.pickedPath)
                                               : fileNameUrl(QFileInfo(f.pickedPath).fileName()));
    case LinkSource::Shortcut:
        return escapeAttributeValue(QUrl(f.href, QUrl::TolerantMode).toString(QUrl::FullyEncoded));
    case LinkSource::Typed: break;
    }
    return f.href;
}

// A number as the dialog compares it: "100.0" reads as 100, "03" as 3; nothing for text that is
// not a number.
std::optional<double> number(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

}  // namespace

QString quickLinkMarkup(const QuickLinkFields& f, const TagCaseOptions& options)
{
    QString s = ApplyElementCase(QStringLiteral("<A"), options);
    // The href box decides whether the attribute appears, even for a picked file whose value is
    // then built from pickedPath.
    if (!f.href.isEmpty())
        s += quoted(QStringLiteral(" href="), linkTarget(f), options);
    if (!f.target.isEmpty())
        s += quoted(QStringLiteral(" target="), f.target, options);
    if (!f.name.isEmpty())
        s += quoted(QStringLiteral(" name="), f.name, options);
    return s + u'>' + f.content + ApplyElementCase(QStringLiteral("</A>"), options);
}

// Scans line by line and stops at the first URL key inside the right section; later ones are not
// looked at.
std::optional<QString> readInternetShortcut(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    bool inSection = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Each section header switches the flag on or off, so a URL key under another section is
        // passed over.
        if (line.startsWith(u'[')) {
            inSection = line.compare(QStringLiteral("[InternetShortcut]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (inSection && eq > 0 && line.left(eq).trimmed().compare(QStringLiteral("URL"), Qt::CaseInsensitive) == 0) {
            const QString url = line.mid(eq + 1).trimmed();
            return url.isEmpty() ? std::nullopt : std::optional<QString>(url);
        }
    }
    return std::nullopt;
}

QString favouritesFolder(const QString& home)
{
    // The order decides when several of these folders exist. A plain file with one of the names is
    // skipped.
    for (const char* name : {"Favorites", "Favourites", "Bookmarks"}) {
        const QString folder = QDir(home).filePath(QString::fromLatin1(name));
        if (QFileInfo(folder).isDir())
            return folder;
    }
    return QString();
}

QString quickImageMarkup(const QuickImageFields& f, const TagCaseOptions& options)
{
    // Serves NameOnly and Relative, and also LocalPath when no path is given.
    const QString name = f.sourcePicked ? fileNameUrl(f.source) : f.source;
    QString src;
    switch (f.pathOption) {
    case ImagePath::NameOnly: src = name; break;
    case ImagePath::LocalPath:
        if (f.path.isEmpty())
            src = name;
        else if (f.pathPicked)
            src = escapeAttributeValue(localFileUrl(f.path));
        else  // one "/" between "file://" and the path, whether it was typed with one or not
            src = QStringLiteral("file://") + (f.path.startsWith(u'/') ? QString() : QStringLiteral("/")) + f.path;
        break;
    case ImagePath::Relative: src = f.relPath + u'/' + name; break;  // an empty folder leaves "/" and the name
    }
    QString s = u'<' + ApplyElementCase(QStringLiteral("IMG"), options) + quoted(QStringLiteral(" src="), src, options);
    // The table holds references into f, not copies, so it must not outlive this call. Its order
    // is the order of the attributes in the result.
    const struct {
        const char* attribute;
        const QString& value;
    } plain[] = {{" width=", f.width}, {" height=", f.height}, {" hspace=", f.hspace}, {" vspace=", f.vspace}};
    for (const auto& p : plain)
        if (!p.value.isEmpty())
            s += ApplyAttributeCase(QString::fromLatin1(p.attribute), options) + p.value;
    // The test is on the text, not the number: "00" takes the second branch and is written without
    // the trailing blank.
    if (f.border == QStringLiteral("0"))
        s += ApplyAttributeCase(QStringLiteral(" border=0 "), options);
    else if (!f.border.isEmpty())
        s += ApplyAttributeCase(QStringLiteral(" border="), options) + f.border;
    if (!f.align.isEmpty())
        s += quoted(QStringLiteral(" align="), f.align, options);
    s += quoted(QStringLiteral(" alt="), f.alt, options);
    // The "#" is added here, so the field holds the bare map name: "nav" becomes "#nav".
    if (!f.useMap.isEmpty())
        s += quoted(QStringLiteral(" usemap="), u'#' + f.useMap, options);
    if (f.isMap)
        s += ApplyAttributeCase(QStringLiteral(" ismap"), options);
    return s + u'>';
}

bool quickFontSizeIncomplete(const QuickFontFields& f)
{
    // Comparing the two booleans acts as an exclusive or: "+" without a number is true, both empty
    // is false. quickFontMarkup drops a half-filled size without notice.
    return f.sign.isEmpty() != f.number.isEmpty();
}

QString quickFontMarkup(const QuickFontFields& f, const QString& selection, const TagCaseOptions& options)
{
    QString s = ApplyElementCase(QStringLiteral("<FONT"), options);
    if (!f.sign.isEmpty() && !f.number.isEmpty())
        s += quoted(QStringLiteral(" size="), f.sign + f.number, options);
    if (!f.face.isEmpty())
        s += quoted(QStringLiteral(" face="), f.face, options);
    if (!f.color.isEmpty())
        s += quoted(QStringLiteral(" color="), f.color, options);
    // The end tag must stay last and seven characters long, since kQuickFontCaretBack counts back
    // over it.
    return s + u'>' + selection + ApplyElementCase(QStringLiteral("</FONT>"), options);
}

QString ruleMarkup(const RuleFields& f, const TagCaseOptions& options)
{
    QString s = ApplyElementCase(QStringLiteral("<HR"), options);
    if (!f.align.isEmpty())
        s += quoted(QStringLiteral(" align="), f.align, options);
    // An optional without a value differs from every number, so text that is not a number is still
    // written. "100.0" is left out, "50" becomes 50%.
    if (!f.width.trimmed().isEmpty() && number(f.width) != 100.0)
        s += quoted(QStringLiteral(" width="), f.width + u'%', options);
    if (!f.size.trimmed().isEmpty() && number(f.size) != 3.0)
        s += quoted(QStringLiteral(" size="), f.size, options);
    if (f.noShade)
        s += ApplyAttributeCase(QStringLiteral(" noshade"), options);
    return s + u'>';
}

QString commentMarkup(const QString& text)
{
    return QStringLiteral("<!-- ") + text + QStringLiteral(" -->");
}

QString emailLinkMarkup(const QString& address, const QString& description, const TagCaseOptions& options)
{
    // A typed link whose address is never empty.
    QuickLinkFields f;
    // With the prefix href is filled even for an empty address, so the attribute is always
    // written.
    f.href = QStringLiteral("mailto:") + address;
    f.content = description;
    return quickLinkMarkup(f, options);
}

}  // namespace quirnel
