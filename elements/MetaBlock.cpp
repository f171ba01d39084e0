#include "elements/MetaBlock.h"

#include "core/StoredNumber.h"
#include "core/TagCase.h"
#include "elements/HtmlTags.h"
#include "platform/ProgramName.h"
#include "platform/SettingsStore.h"

#include <algorithm>

namespace quirnel {

namespace {

const QString kMeta = QStringLiteral("Meta");

QString metaLine(const char* attribute, const QString& name, const QString& content, const TagCaseOptions& o)
{
    return ApplyElementCase(QStringLiteral("<META"), o) + ApplyAttributeCase(QString::fromLatin1(attribute), o)
        + u'"' + name + u'"' + ApplyAttributeCase(QStringLiteral(" content="), o) + u'"' + content + QStringLiteral("\">");
}

// The lines for the filled fields, in their fixed order.
QStringList fieldLines(const MetaFields& f, const TagCaseOptions& o)
{
    QStringList lines;
    const auto add = [&](bool when, const char* attribute, const char* name, const QString& content) {
        if (when)
            lines.append(metaLine(attribute, QString::fromLatin1(name), content, o));
    };
    add(!f.author.isEmpty(), " name=", "author", f.author);
    add(!f.email.isEmpty(), " name=", "contact", f.email);
    add(!f.description.isEmpty(), " name=", "description", f.description);
    add(!f.keywords.isEmpty(), " name=", "keywords", f.keywords);
    add(!f.refresh.isEmpty(), " http-equiv=", "refresh", f.time + QStringLiteral("; URL=") + f.refresh);
    add(!f.base.isEmpty(), " http-equiv=", "content-base", f.base);
    add(!f.expire.isEmpty(), " http-equiv=", "expires", f.expire);
    add(!f.index, " name=", "robots", QStringLiteral("noindex,follow"));
    return lines;
}

bool isInlineBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Whether a removal joins the text before it to the text after it (each as it stands once every
// removal is made) into something new: a "<" held as text that would start a tag with what
// follows, or the end of a comment ("-->", "--!>") that would end it early. (A "</" before a META
// makes a bogus comment of it, which is no element to remove.)
bool removalJoins(QStringView before, QStringView after)
{
    if (before.endsWith(u'<'))
        return true;
    for (QStringView end : {QStringView(u"-->"), QStringView(u"--!>")})
        for (qsizetype k = 1; k < end.size(); ++k)
            if (before.endsWith(end.left(k)) && after.startsWith(end.mid(k)))
                return true;
    return false;
}

// The META elements to remove (in text order), neighbours on one line merged, each grown to its
// whole line when nothing else stands on it. A removal that would join the text around it into
// a tag or a comment's end leaves a blank.
QList<TextEdit> removals(const QString& text, const QList<TextRange>& metas)
{
    QList<TextEdit> ranges;
    for (const TextRange& t : metas) {
        if (!ranges.isEmpty()) {
            qsizetype p = ranges.last().end;
            while (p < t.start && isInlineBlank(text.at(p)))
                ++p;
            if (p == t.start) {
                ranges.last().end = t.end;
                continue;
            }
        }
        ranges.append({t.start, t.end, QString()});
    }
    for (TextEdit& r : ranges) {
        qsizetype b = r.start, e = r.end;
        while (b > 0 && isInlineBlank(text.at(b - 1)))
            --b;
        while (e < text.size() && isInlineBlank(text.at(e)))
            ++e;
        const bool lineStart = b == 0 || text.at(b - 1) == u'\n' || text.at(b - 1) == u'\r';
        if (lineStart) {
            if (e < text.size() && text.at(e) == u'\r')
                ++e;
            if (e < text.size() && text.at(e) == u'\n')
                ++e;
            const bool lineEnd = e == text.size() || text.at(e - 1) == u'\n' || text.at(e - 1) == u'\r';
            if (lineEnd) {
                r.start = b;
                r.end = e;
            }
        }
    }

    // Joins are judged on the text as it stands once every removal is made, as two removals with
    // one "-" between them may form "-->" together: before a removal stands the text written so
    // far (earlier blanks included), after it the rest with every later removal made (a later
    // blank could only part what it meets).
    const QString removed = applyTextEdits(text, ranges);
    QString written;
    written.reserve(removed.size() + ranges.size());
    qsizetype from = 0, cut = 0;
    for (TextEdit& r : ranges) {
        written.append(QStringView(text).mid(from, r.start - from));
        cut += r.end - r.start;
        if (removalJoins(written, QStringView(removed).mid(r.end - cut)))
            r.text = QStringLiteral(" ");
        written.append(r.text);
        from = r.end;
    }
    return ranges;
}

}  // namespace

MetaFields MetaFields::load()
{
    const auto get = [](const char* key, const QString& missing = QString()) {
        return SettingsStore::GetSetting(settingsApp(), kMeta, QString::fromLatin1(key), missing);
    };
    const auto flag = [&](const char* key, bool missing) { return parseStoredBool(get(key)).value_or(missing); };
    MetaFields f;
    f.author = get("Author");
    f.email = get("Email");
    f.expire = get("Expire");
    f.base = get("Base");
    f.refresh = get("Refresh");
    f.time = get("Time", QStringLiteral("0"));
    f.description = get("Description");
    f.keywords = get("Keywords");
    f.index = flag("Yes", true) || !flag("No", false);
    return f;
}

void MetaFields::save() const
{
    const auto put = [](const char* key, const QString& value) {
        SettingsStore::SaveSetting(settingsApp(), kMeta, QString::fromLatin1(key), value);
    };
    put("Author", author);
    put("Email", email);
    put("Expire", expire);
    put("Base", base);
    put("Refresh", refresh);
    put("Time", time);
    put("Description", description);
    put("Keywords", keywords);
    put("Yes", flagText(index));
    put("No", flagText(!index));
}

QString metaInsertBlock(const MetaFields& fields, const TagCaseOptions& options)
{
    QString block;
    const QStringList lines = fieldLines(fields, options);
    // The author line stands first without a line break before it; any other first line gets one.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0 || fields.author.isEmpty())
            block += u'\n';
        block += u'\t' + lines[i] + u'\r';
    }
    return block;
}

std::optional<QString> replaceMetaBlock(const QString& document, const MetaFields& fields,
                                        const TagCaseOptions& options, qsizetype* blockEnd)
{
    const HtmlScan scan = scanHtml(document);
    const QList<HtmlTag>& tags = scan.tags;
    QList<TextRange> metas;
    for (const HtmlTag& t : tags) {
        if (!t.closing && t.is(u"meta")) {
            if (!t.complete)
                return std::nullopt;
            metas.append({t.start, t.end});
        }
    }
    // Those in comments go too; one that the comment ends inside stays, as it has no ">" of its own.
    for (const TextRange& comment : scan.comments)
        for (const HtmlTag& t : htmlTagsInComment(document, comment))
            if (!t.closing && t.is(u"meta") && t.complete)
                metas.append({t.start, t.end});
    std::sort(metas.begin(), metas.end(), [](const TextRange& a, const TextRange& b) { return a.start < b.start; });

    // Where the block goes, as a position in the document before the removals.
    qsizetype at = 0;
    const HtmlTag* head = findTag(tags, u"head");
    const HtmlTag* headEnd = findTag(tags, u"head", true);
    const HtmlTag* html = findTag(tags, u"html");
    if (const HtmlTag* titleEnd = findTag(tags, u"title", true); titleEnd && titleEnd->complete)
        at = titleEnd->end;
    else if (head && head->complete)
        at = head->end;
    else if (headEnd)
        at = headEnd->start;
    else if (html && html->complete)
        at = html->end;
    if (document.mid(at, 2) == u"\r\n")
        at += 2;
    else if (at < document.size() && document.at(at) == u'\n')
        at += 1;

    const QList<TextEdit> ranges = removals(document, metas);
    qsizetype shift = 0;  // what the removals before the place take away
    for (const TextEdit& r : ranges) {
        if (r.end <= at) {
            shift += r.end - r.start - r.text.size();
        } else {
            if (r.start < at)
                at = r.start;
            break;
        }
    }
    at -= shift;
    QString out = applyTextEdits(document, ranges);

    QString block;
    if (at > 0 && out.at(at - 1) != u'\n')
        block += QStringLiteral("\r\n");
    block += u'\t' + metaLine(" name=", QStringLiteral("generator"), QStringLiteral("Quirnel"), options)
        + QStringLiteral("\r\n");
    for (const QString& line : fieldLines(fields, options))
        block += u'\t' + line + QStringLiteral("\r\n");
    out.insert(at, block);
    if (blockEnd)
        *blockEnd = at + block.size();
    return out;
}

}  // namespace quirnel
