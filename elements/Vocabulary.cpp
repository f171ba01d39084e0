/*
 * Answers which elements exist and which attributes each one takes, from a compact table expanded
 * on first use. The constructor of the lookup structure merges attribute groups with each
 * element's own attributes, sorts them, and fills a list of display rows and a hash by element
 * name. The public functions read that shared structure: a row's text is turned back into an
 * element name, which is the key to its attributes. Stored names keep one fixed case, and the
 * tag-case options are applied to copies on the way out.
 */
#include "elements/Vocabulary.h"

#include "core/TagCase.h"

#include <QHash>
#include <algorithm>

namespace quirnel {

namespace {

// Attribute groups shared by many elements.
enum Group : unsigned {
    None = 0,
    // One bit per group, so a table row can combine them with "|"; the number in a name is how
    // many attributes the group has. Common16 already contains Core4, Lang2 and Events10.
    // Combining it with one of these would list attributes twice, as the constructor does not
    // remove duplicates.
    Common16 = 1u << 0,
    Core4 = 1u << 1,
    Lang2 = 1u << 2,
    Events10 = 1u << 3,
    Focus4 = 1u << 4,
    CellAlign4 = 1u << 5,
};

const struct {
    Group group;
    const char* members;
} kGroups[] = {
    {Common16, "class dir id lang onclick ondblclick onkeydown onkeypress onkeyup onmousedown onmousemove "
               "onmouseout onmouseover onmouseup style title"},
    {Core4, "class id style title"},
    {Lang2, "dir lang"},
    {Events10, "onclick ondblclick onkeydown onkeypress onkeyup onmousedown onmousemove onmouseout onmouseover "
               "onmouseup"},
    {Focus4, "accesskey onblur onfocus tabindex"},
    {CellAlign4, "align char charoff valign"},
};

// Switches stored without "=".
const char* const kBareAttributes = "compact ismap nohref noresize noshade nowrap readonly";

// The attributes HTML 4.0 Transitional gives each element: the elements of a row share its
// groups and further attributes.
const struct {
    // Upper case, because elementOfRow looks names up in upper case. An element belongs in one row
    // only: a second would replace its attributes in the hash and show its name twice.
    const char* elements;
    unsigned groups;
    // Must not repeat an attribute of the row's groups, for the same reason as with overlapping
    // groups.
    const char* further;
} kElements[] = {
    {"A", Common16 | Focus4, "charset coords href hreflang name rel rev shape target type"},
    {"ABBR ACRONYM ADDRESS B BIG CENTER CITE CODE DD DFN DT EM FIELDSET I KBD NOFRAMES NOSCRIPT S SAMP SMALL "
     "SPAN STRIKE STRONG SUB SUP TT U VAR",
     Common16, ""},
    {"APPLET", Core4, "align alt archive code codebase height hspace name object vspace width"},
    {"AREA", Common16 | Focus4, "alt coords href nohref shape target"},
    {"BASE", None, "href target"},
    {"BASEFONT", None, "color face id size"},
    {"BDO", Core4 | Lang2, ""},
    {"BLOCKQUOTE Q", Common16, "cite"},
    {"BODY", Common16, "alink background bgcolor link onload onunload text vlink"},
    {"BR", Core4, "clear"},
    {"BUTTON", Common16 | Focus4, "disabled name type value"},
    {"CAPTION DIV H1 H2 H3 H4 H5 H6 P", Common16, "align"},
    {"COL COLGROUP", Common16 | CellAlign4, "span width"},
    {"DEL INS", Common16, "cite datetime"},
    {"DIR DL MENU", Common16, "compact"},
    {"FONT", Core4 | Lang2, "color face size"},
    {"FORM", Common16, "accept-charset action enctype method onreset onsubmit target"},
    {"FRAME", Core4, "frameborder longdesc marginheight marginwidth name noresize scrolling src"},
    {"FRAMESET", Core4, "cols onload onunload rows"},
    {"HEAD", Lang2, "profile"},
    {"HR", Core4 | Events10, "align noshade size width"},
    {"HTML", Lang2, "version"},
    {"IFRAME", Core4, "align frameborder height longdesc marginheight marginwidth name scrolling src width"},
    {"IMG", Common16, "align alt border height hspace ismap longdesc src usemap vspace width"},
    {"INPUT", Common16 | Focus4,
     "accept align alt checked disabled maxlength name onchange onselect readonly size src type usemap value"},
    {"ISINDEX", Core4 | Lang2, "prompt"},
    {"LABEL", Common16, "accesskey for onblur onfocus"},
    {"LEGEND", Common16, "accesskey align"},
    {"LI", Common16, "type value"},
    {"LINK", Common16, "charset href hreflang media rel rev target type"},
    {"MAP", Common16, "name"},
    {"META", Lang2, "content http-equiv name scheme"},
    {"OBJECT", Common16,
     "align archive border classid codebase codetype data declare height hspace name standby tabindex type usemap "
     "vspace width"},
    {"OL", Common16, "compact start type"},
    {"OPTGROUP", Common16, "disabled label"},
    {"OPTION", Common16, "disabled label selected value"},
    {"PARAM", None, "id name type value valuetype"},
    {"PRE", Common16, "width"},
    {"SCRIPT", None, "charset defer language src type"},
    {"SELECT", Common16, "disabled multiple name onblur onchange onfocus size tabindex"},
    {"STYLE", Lang2, "media title type"},
    {"TABLE", Common16, "align bgcolor border cellpadding cellspacing frame rules summary width"},
    {"TBODY TFOOT THEAD", Common16 | CellAlign4, ""},
    {"TD TH", Common16 | CellAlign4, "abbr axis bgcolor colspan headers height nowrap rowspan scope width"},
    {"TEXTAREA", Common16 | Focus4, "cols disabled name onchange onselect readonly rows"},
    {"TITLE", Lang2, ""},
    {"TR", Common16 | CellAlign4, "bgcolor"},
    {"UL", Common16, "compact type"},
};

QStringList words(const char* text)
{
    // Skipping empty parts makes "" an empty list. Otherwise a row without further attributes
    // would get one empty name, listed as a lone "=".
    return QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts);
}

struct Vocabulary {
    QStringList rows;
    QHash<QString, QStringList> entries;  // by element name in upper case

    Vocabulary()
    {
        const QStringList bare = words(kBareAttributes);
        QStringList names;
        for (const auto& row : kElements) {
            QStringList attributes = words(row.further);
            for (const auto& g : kGroups)
                if (row.groups & g.group)
                    attributes += words(g.members);
            // Sorted after merging, so group members and the row's own attributes mix: for TR,
            // "bgcolor" lands between "align" and "char".
            std::sort(attributes.begin(), attributes.end());
            QStringList list;
            // An attribute that takes a value gets "=" appended, a switch stays bare: HR lists
            // "noshade" but "size=".
            for (const QString& a : attributes)
                list.append(bare.contains(a) ? a : a + u'=');
            for (const QString& element : words(row.elements)) {
                entries.insert(element, list);
                names.append(element);
            }
        }
        // Elements that share a table row are scattered over the alphabet, so the names are sorted
        // once all rows are read. The comment row is added after that and so stays on top.
        std::sort(names.begin(), names.end());
        rows.append(commentRow());
        for (const QString& n : names)
            rows.append(u'<' + n + u'>');
    }
};

const Vocabulary& vocabulary()
{
    // Built on the first call and never changed, so references into it stay valid.
    static const Vocabulary v;
    return v;
}

}  // namespace

const QString& commentRow()
{
    // The Vocabulary constructor calls this while the static in vocabulary() is still being built,
    // so this function must not use vocabulary() itself.
    static const QString row = QStringLiteral("<!--_-->");
    return row;
}

const QStringList& elementRows()
{
    return vocabulary().rows;
}

QString elementOfRow(const QString& row)
{
    // Three characters are the least that leaves a name between the brackets.
    if (row.size() < 3 || !row.startsWith(u'<') || !row.endsWith(u'>'))
        return {};
    const QString name = row.mid(1, row.size() - 2);
    const QString upper = name.toUpper();
    // Accepts a name wholly in upper or wholly in lower case, so "TABLE" and "table" both give
    // "TABLE", while "Table" gives nothing.
    if (name != upper && name != name.toLower())
        return {};
    // The comment row passes the checks above, but its inner text is no key here, so it yields an
    // empty name too.
    return vocabulary().entries.contains(upper) ? upper : QString();
}

QStringList attributeEntries(const QString& row)
{
    // An empty name is not a key either, so value() returns an empty list and no separate check is
    // needed.
    return vocabulary().entries.value(elementOfRow(row));
}

QStringList elementListRows(const TagCaseOptions& options)
{
    // Made anew on each call, so changed options take effect at the next call and the shared rows
    // stay as they are.
    QStringList rows;
    for (const QString& r : elementRows())
        rows.append(ApplyElementCase(r, options));
    return rows;
}

QStringList attributeListEntries(const QString& row, const TagCaseOptions& options)
{
    QStringList list;
    // The row may come as elementListRows returned it, in upper or lower case, since elementOfRow
    // takes both.
    for (const QString& e : attributeEntries(row))
        list.append(ApplyAttributeCase(e, options));
    return list;
}

}  // namespace quirnel
