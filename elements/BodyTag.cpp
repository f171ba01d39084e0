#include "elements/BodyTag.h"

#include "core/TagCase.h"
#include "elements/HtmlTags.h"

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

struct Edit {
    qsizetype start, end;
    QString text;
};

QString applyEdits(QString text, QList<Edit> edits)
{
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.start > b.start; });
    for (const Edit& e : edits)
        text.replace(e.start, e.end - e.start, e.text);
    return text;
}

// The attribute with the blanks before it, so that removing it leaves the tag tidy.
Edit removal(const QString& text, const HtmlTag& tag, const HtmlAttribute& a)
{
    qsizetype start = a.start;
    while (start > tag.nameEnd && isBlank(text.at(start - 1)))
        --start;
    return {start, a.end, QString()};
}

QList<Edit> attributeEdits(const QString& text, const HtmlTag& tag, const BodyFields& fields,
                           const TagCaseOptions& options)
{
    QList<Edit> edits;
    QString added;
    for (const BodyAttribute& def : kAttributes) {
        const QString& want = fields.*def.field;
        QList<const HtmlAttribute*> same;
        for (const HtmlAttribute& a : tag.attributes)
            if (a.is(def.name))
                same.append(&a);
        if (same.isEmpty()) {
            if (!want.isEmpty())
                added += piece(def, want, options);
            continue;
        }
        if (want == shown(def, same.first()->value))
            continue;
        // Repeats of the name would hide the new value from a browser: they go with the first.
        for (qsizetype k = 1; k < same.size(); ++k)
            edits.append(removal(text, tag, *same[k]));
        if (want.isEmpty())
            edits.append(removal(text, tag, *same.first()));
        else
            edits.append({same.first()->start, same.first()->end, same.first()->name + QStringLiteral("=\"") + want + u'"'});
    }
    if (!added.isEmpty()) {
        const qsizetype at = tag.attributes.isEmpty() ? tag.nameEnd : tag.attributes.last().end;
        edits.append({at, at, added});
    }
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
    for (const BodyAttribute& def : kAttributes)
        if (const HtmlAttribute* a = body->attribute(def.name))
            r.fields.*def.field = shown(def, a->value);
    return r;
}

std::optional<QString> rewriteBodyTag(const QString& document, const BodyFields& fields,
                                      const TagCaseOptions& options)
{
    const QList<HtmlTag> tags = htmlTags(document);
    const HtmlTag* body = findTag(tags, u"body");
    if (body && !body->complete)
        return std::nullopt;

    QString out;
    if (body) {
        out = applyEdits(document, attributeEdits(document, *body, fields, options));
    } else {
        const QString tag = newStartTag(fields, options);
        qsizetype at = 0;
        if (const HtmlTag* headEnd = completeTag(tags, u"head", true))
            at = headEnd->end;
        else if (const HtmlTag* html = completeTag(tags, u"html", false))
            at = html->end;
        out = document;
        out.insert(at, at == 0 ? tag + QStringLiteral("\r\n") : QStringLiteral("\r\n") + tag);
    }

    const QList<HtmlTag> now = htmlTags(out);
    if (findTag(now, u"body", true))
        return out;
    const qsizetype bodyEnd = findTag(now, u"body")->end;
    const QString endTag = ApplyElementCase(QStringLiteral("</BODY>"), options);
    for (const HtmlTag& t : now) {
        if (t.closing && t.complete && t.start >= bodyEnd && t.is(u"html")) {
            out.insert(t.start, endTag + QStringLiteral("\r\n"));
            return out;
        }
    }
    if (!out.isEmpty() && !out.endsWith(u'\n'))
        out += QStringLiteral("\r\n");
    return out + endTag + QStringLiteral("\r\n");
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
