#pragma once
// A small HTML tokenizer for the windows that rewrite a document's own tags (the BODY start tag,
// the META block): the tags of a text with their attributes and exact positions, read as an
// HTML 4 author writes a page and a browser shows it. Comments, "<!" and "<?" declarations, bogus
// comments ("</" before anything but a letter or ">") and the content that a browser reads as text
// hold no tags: the content of SCRIPT, STYLE, TITLE, TEXTAREA and XMP up to the element's own end
// tag (in a script, not an end tag written inside its "<!--" escape by a script it writes), and
// everything after a PLAINTEXT start tag. NOFRAMES, NOSCRIPT, NOEMBED and IFRAME hold markup. Names
// compare in ASCII case only, as a browser's do. The markup written inside a comment is read on
// request. Widget-free.

#include <QList>
#include <QString>
#include <QStringView>

namespace quirnel {

// Whether two tag or attribute names are the same, ignoring the case of ASCII letters only, as a
// browser does: a long s (U+017F) is no "s", the Kelvin sign no "k".
bool sameTagName(QStringView a, QStringView b);

struct HtmlAttribute {
    QStringView name;            // as written
    qsizetype start = 0;         // first character of the name
    qsizetype end = 0;           // after the value (after its closing quote), or after the name
    bool hasValue = false;
    QChar quote;                 // '"' or '\'', null for an unquoted value
    qsizetype valueStart = 0;    // the value without its quotes
    qsizetype valueEnd = 0;
    QStringView value;

    bool is(QStringView n) const { return sameTagName(name, n); }
};

struct HtmlTag {
    QStringView name;            // as written, without "<" and "/"
    bool closing = false;        // an end tag "</name"
    qsizetype start = 0;         // the "<"
    qsizetype nameEnd = 0;       // after the name
    qsizetype close = 0;         // the tag's ">" (a "/" right before it belongs to it: "/>")
    qsizetype end = 0;           // after the ">"
    bool complete = true;        // false: the text ends before the tag's ">"
    QList<HtmlAttribute> attributes;

    bool is(QStringView n) const { return sameTagName(name, n); }
    // The first attribute of that name (case ignored); nullptr when there is none.
    const HtmlAttribute* attribute(QStringView n) const;
};

}  // namespace quirnel

// Both hold only Qt's relocatable containers: a growing list moves them as bytes.
Q_DECLARE_TYPEINFO(quirnel::HtmlAttribute, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(quirnel::HtmlTag, Q_RELOCATABLE_TYPE);

namespace quirnel {

// Every start and end tag of the text, in order. A tag that the text ends inside is the last
// one and is marked incomplete. Names and values are views of the text's characters: the text must
// stay as it is while they are in use (a temporary text is refused at compile time), and a name or
// value kept beyond that is copied with toString().
QList<HtmlTag> htmlTags(const QString& text);
QList<HtmlTag> htmlTags(QString&&) = delete;

// The characters text[start, end).
struct TextRange {
    qsizetype start = 0;
    qsizetype end = 0;
};

struct HtmlScan {
    QList<HtmlTag> tags;       // as htmlTags gives them
    QList<TextRange> comments; // the text of each comment between "<!--" and "-->" (to the end of
                               // the text for a comment the text ends in)
    qsizetype unfinished = -1; // where the tag, comment, declaration or text content (SCRIPT,
                               // TITLE...) that the text ends inside begins, or a "</" that ends
                               // the text; -1 when it ends in plain text
};

HtmlScan scanHtml(const QString& text);
HtmlScan scanHtml(QString&&) = delete;

// The tags written inside a comment (commented-out markup), as htmlTags finds them in a page;
// positions are the text's.
QList<HtmlTag> htmlTagsInComment(const QString& text, TextRange comment);
QList<HtmlTag> htmlTagsInComment(QString&&, TextRange) = delete;

// Whether position p (0 to the text's size) lies inside markup: inside a tag (its name,
// attributes or values), a comment, declaration or bogus comment, right after a "</", or inside
// the text content of SCRIPT, STYLE, TITLE, TEXTAREA and the like.
bool insideMarkup(const QString& text, qsizetype p);

// A replacement of text[start, end); an insertion when start == end.
struct TextEdit {
    qsizetype start = 0;
    qsizetype end = 0;
    QString text;
};

// The text with the edits made in one pass. Edits are sorted by start and do not overlap; an
// insertion at the start of a replacement comes before it in the list.
QString applyTextEdits(const QString& text, const QList<TextEdit>& edits);

// The first start tag (or end tag) of that name; nullptr when there is none.
const HtmlTag* findTag(const QList<HtmlTag>& tags, QStringView name, bool closing = false);

}  // namespace quirnel
