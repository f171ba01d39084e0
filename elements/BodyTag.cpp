#include "elements/BodyTag.h"

#include "core/TagCase.h"
#include "elements/HtmlTags.h"

#include <algorithm>

namespace quirnel {

namespace {

struct BodyAttribute {
    const char16_t* name;
    const char* literal;  // as written into a new tag, before ApplyAttributeCase
    QString BodyFields::*field;
};

// In the order the fields are written.
const BodyAttribute kAttributes[] = {
    {u"background", "  background=", &BodyFields::image},
    {u"bgcolor", " bgcolor=", &BodyFields::background},
    {u"text", " text=", &BodyFields::text},
    {u"link", " link=", &BodyFields::link},
    {u"vlink", " vlink=", &BodyFields::vlink},
    {u"alink", " alink=", &BodyFields::alink},
};

bool isHexColour(QStringView v)
{
    if (v.size() != 6)
        return false;
    for (QChar c : v)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    return true;
}

// A value as the dialog shows it.
QString shown(const BodyAttribute& a, const QString& value)
{
    if (a.field == &BodyFields::background && isHexColour(value))
        return u'#' + value;
    return value;
}

QString piece(const BodyAttribute& a, const QString& value, const TagCaseOptions& options)
{
    return ApplyAttributeCase(QString::fromLatin1(a.literal), options) + u'"' + value + u'"';
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f'; }

// An attribute's removal. Followed by a blank or the tag's ">", it goes with the blanks before it,
// so that the tag stays tidy. Followed by anything else (an attribute glued to it, "/>"), only the
// attribute goes, and a blank stays between its neighbours: the name stays apart from the next
// attribute, and a value before it does not take in what follows.
TextEdit removal(const QString& text, const HtmlTag& tag, const HtmlAttribute& a)
{
    const QChar after = text.at(a.end);  // a complete tag's ">" comes later
    if (isBlank(after) || after == u'>') {
        qsizetype start = a.start;
        while (start > tag.nameEnd && isBlank(text.at(start - 1)))
            --start;
        return {start, a.end, QString()};
    }
    return {a.start, a.end, isBlank(text.at(a.start - 1)) ? QString() : QStringLiteral(" ")};
}

bool hasEmptyUnquotedValue(const HtmlAttribute& a)
{
    return a.hasValue && a.quote.isNull() && a.valueStart == a.valueEnd;
}

enum class Fate : char { Kept, Rewritten, Removed };

QList<TextEdit> attributeEdits(const QString& text, const HtmlTag& tag, const BodyFields& fields,
                               const TagCaseOptions& options)
{
    const QList<HtmlAttribute>& attributes = tag.attributes;
    QList<Fate> fate(attributes.size(), Fate::Kept);
    QList<TextEdit> edits;
    QString added;
    for (const BodyAttribute& def : kAttributes) {
        const QString& want = fields.*def.field;
        QList<qsizetype> same;
        for (qsizetype i = 0; i < attributes.size(); ++i)
            if (attributes[i].is(def.name))
                same.append(i);
        if (same.isEmpty()) {
            if (!want.isEmpty())
                added += piece(def, want, options);
            continue;
        }
        const HtmlAttribute& first = attributes[same.first()];
        if (want == shown(def, first.value.toString()))
            continue;
        // Repeats of the name would hide the new value from a browser: they go with the first.
        for (qsizetype k = 1; k < same.size(); ++k) {
            fate[same[k]] = Fate::Removed;
            edits.append(removal(text, tag, attributes[same[k]]));
        }
        if (want.isEmpty()) {
            fate[same.first()] = Fate::Removed;
            edits.append(removal(text, tag, first));
        } else {
            fate[same.first()] = Fate::Rewritten;
            edits.append({first.start, first.end, first.name.toString() + QStringLiteral("=\"") + want + u'"'});
        }
    }

    // A name without a value that the removals bring before a name beginning with "=" would take
    // that as its value: it gets an empty one.
    qsizetype previous = -1;
    bool removedBetween = false;
    for (qsizetype i = 0; i < attributes.size(); ++i) {
        if (fate[i] == Fate::Removed) {
            removedBetween = true;
            continue;
        }
        if (removedBetween && previous >= 0 && fate[previous] == Fate::Kept && !attributes[previous].hasValue
            && attributes[i].name.startsWith(u'='))
            edits.append({attributes[previous].end, attributes[previous].end, QStringLiteral("=\"\"")});
        previous = i;
        removedBetween = false;
    }

    if (!added.isEmpty()) {
        if (attributes.isEmpty()) {
            edits.append({tag.nameEnd, tag.nameEnd, added});
        } else {
            // "name=" right before the new attributes would take the first of them as its value.
            const HtmlAttribute& last = attributes.last();
            if (fate.last() == Fate::Kept && hasEmptyUnquotedValue(last))
                edits.append({last.valueStart, last.valueStart, QStringLiteral("\"\"")});
            edits.append({last.end, last.end, added});
        }
    }
    std::stable_sort(edits.begin(), edits.end(), [](const TextEdit& a, const TextEdit& b) {
        return a.start != b.start ? a.start < b.start : a.end < b.end;
    });
    return edits;
}

QString newStartTag(const BodyFields& fields, const TagCaseOptions& options)
{
    QString tag = ApplyElementCase(QStringLiteral("<BODY"), options);
    for (const BodyAttribute& def : kAttributes)
        if (!(fields.*def.field).isEmpty())
            tag += piece(def, fields.*def.field, options);
    return tag + u'>';
}

const HtmlTag* completeTag(const QList<HtmlTag>& tags, QStringView name, bool closing)
{
    const HtmlTag* t = findTag(tags, name, closing);
    return t && t->complete ? t : nullptr;
}

// Where a missing start tag goes: on a line of its own at the caret; when the caret stands inside
// markup, after "</HEAD>" (else after the HTML start tag, else at the start of the text).
TextEdit startTagPlace(const QString& document, const QList<HtmlTag>& tags, qsizetype caret, const QString& tag)
{
    qsizetype at = std::clamp<qsizetype>(caret, 0, document.size());
    if (at > 0 && at < document.size() && document.at(at - 1) == u'\r' && document.at(at) == u'\n')
        --at;  // never between a CR and its LF
    if (!insideMarkup(document, at))
        return {at, at, QStringLiteral("\r\n") + tag + QStringLiteral("\r\n")};
    at = 0;
    if (const HtmlTag* headEnd = completeTag(tags, u"head", true))
        at = headEnd->end;
    else if (const HtmlTag* html = completeTag(tags, u"html", false))
        at = html->end;
    return {at, at, at == 0 ? tag + QStringLiteral("\r\n") : QStringLiteral("\r\n") + tag};
}

}  // namespace

BodyReading readBodyFields(const QString& document)
{
    BodyReading r;
    const QList<HtmlTag> tags = htmlTags(document);
    const HtmlTag* body = findTag(tags, u"body");
    if (!body)
        return r;
    if (!body->complete) {
        r.state = BodyTagState::Unreadable;
        return r;
    }
    r.state = BodyTagState::Found;
    // The tag's values share the document's characters: the fields get a copy of their own, as the
    // document may be gone or changed once they are read.
    for (const BodyAttribute& def : kAttributes)
        if (const HtmlAttribute* a = body->attribute(def.name))
            r.fields.*def.field = shown(def, a->value.toString());
    return r;
}

BodyRewrite rewriteBodyTag(const QString& document, const BodyFields& fields, const TagCaseOptions& options,
                           qsizetype openCaret)
{
    const QList<HtmlTag> tags = htmlTags(document);
    const HtmlTag* body = findTag(tags, u"body");
    if (body && !body->complete)
        return {BodyRewriteError::Unreadable, {}};

    // The text with the new start tag, and where that tag must read back from it.
    QString out;
    qsizetype tagStart = 0, tagEnd = 0;
    if (body) {
        out = applyTextEdits(document, attributeEdits(document, *body, fields, options));
        tagStart = body->start;
        tagEnd = body->end + out.size() - document.size();
    } else {
        const QString tag = newStartTag(fields, options);
        const TextEdit place = startTagPlace(document, tags, openCaret, tag);
        out = applyTextEdits(document, {place});
        tagStart = place.start + place.text.indexOf(tag);
        tagEnd = tagStart + tag.size();
    }

    const HtmlScan now = scanHtml(out);
    const HtmlTag* written = findTag(now.tags, u"body");
    if (!written || !written->complete || written->start != tagStart || written->end != tagEnd)
        return {BodyRewriteError::TagLost, {}};
    if (findTag(now.tags, u"body", true))
        return {BodyRewriteError::None, out, tagEnd};

    const QString endLine = ApplyElementCase(QStringLiteral("</BODY>"), options) + QStringLiteral("\r\n");
    for (const HtmlTag& t : now.tags) {
        if (t.closing && t.complete && t.start >= tagEnd && t.is(u"html")) {
            out.insert(t.start, endLine);
            return {BodyRewriteError::None, out, t.start + endLine.size()};
        }
    }
    // At the end, but never inside a tag, a comment or text content (a script, a title) that the
    // text ends in.
    if (now.unfinished >= 0)
        return {BodyRewriteError::NoEndTagPlace, {}};
    out += endLine;
    return {BodyRewriteError::None, out, out.size()};
}

std::optional<qint64> bodyColour(const QString& value)
{
    const QStringView v = value.startsWith(u'#') ? QStringView(value).mid(1) : QStringView(value);
    if (!isHexColour(v))
        return std::nullopt;
    const qint64 red = v.mid(0, 2).toInt(nullptr, 16);
    const qint64 green = v.mid(2, 2).toInt(nullptr, 16);
    const qint64 blue = v.mid(4, 2).toInt(nullptr, 16);
    return red | (green << 8) | (blue << 16);
}

}  // namespace quirnel
