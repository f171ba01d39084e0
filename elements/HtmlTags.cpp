#include "elements/HtmlTags.h"

#include <algorithm>

namespace quirnel {

namespace {

bool isSpace(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f'; }
bool isLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isQuote(QChar c) { return c == u'"' || c == u'\''; }
bool endsName(QChar c) { return isSpace(c) || c == u'/' || c == u'>'; }
bool endsAttributeName(QChar c) { return endsName(c) || c == u'='; }

bool isAsciiUpper(QChar c) { return c >= u'A' && c <= u'Z'; }
QChar asciiLower(QChar c) { return isAsciiUpper(c) ? QChar(c.unicode() + 32) : c; }

// What a start tag's content holds as a browser reads it: markup; text that only the element's
// own end tag ends (the content of SCRIPT, STYLE, TITLE, TEXTAREA and XMP); or text to the end of
// the page (PLAINTEXT). NOFRAMES, NOSCRIPT, NOEMBED and IFRAME hold markup, as their authors
// write it for a browser that does not know them (a frame set page keeps its BODY in NOFRAMES).
enum class Content { Markup, Text, Script, TextToTheEnd };

Content contentOf(const HtmlTag& tag)
{
    if (tag.is(u"script"))
        return Content::Script;
    for (const char16_t* name : {u"style", u"title", u"textarea", u"xmp"})
        if (tag.is(name))
            return Content::Text;
    return tag.is(u"plaintext") ? Content::TextToTheEnd : Content::Markup;
}

class Tokenizer {
public:
    // Names and values are views of the text: a page of many tags is read without an allocation
    // for each of them.
    QStringView part(qsizetype start, qsizetype length) const { return s_.mid(start, length); }

    // Reads text from `from` up to `end`; inside a comment's text a "<!--" opens nothing.
    Tokenizer(const QString& text, qsizetype from, qsizetype end, bool inComment)
        : s_(QStringView(text).left(end)), n_(s_.size()), from_(from), inComment_(inComment)
    {
    }

    HtmlScan run()
    {
        HtmlScan scan;
        QList<HtmlTag>& tags = scan.tags;
        qsizetype i = from_;
        while ((i = s_.indexOf(u'<', i)) >= 0 && i + 1 < n_) {
            const QChar next = s_.at(i + 1);
            const bool comment = s_.mid(i, 4) == u"<!--";
            if (comment && inComment_) {
                i += 4;
                continue;
            }
            if (next == u'!' || next == u'?') {
                const qsizetype start = i;
                i = skipDeclaration(i);
                if (comment)
                    scan.comments.append({start + 4, i < 0 ? n_ : i - 3});
                if (i < 0) {
                    scan.unfinished = start;
                    break;
                }
                continue;
            }
            const bool closing = next == u'/';
            const qsizetype nameStart = closing ? i + 2 : i + 1;
            if (closing && (nameStart == n_ || (!isLetter(s_.at(nameStart)) && s_.at(nameStart) != u'>'))) {
                // "</" before anything but a letter or ">" opens a bogus comment up to the next ">"
                // (at the end of the text, what follows is yet to come).
                const qsizetype start = i;
                i = s_.indexOf(u'>', nameStart);
                if (i < 0) {
                    scan.unfinished = start;
                    break;
                }
                ++i;
                continue;
            }
            if (nameStart >= n_ || !isLetter(s_.at(nameStart))) {
                ++i;  // a "<" in text, or "</>", which a browser drops
                continue;
            }
            HtmlTag tag;
            tag.closing = closing;
            tag.start = i;
            qsizetype p = nameStart;
            while (p < n_ && !endsName(s_.at(p)))
                ++p;
            tag.nameEnd = p;
            tag.name = part(nameStart, p - nameStart);
            readAttributes(tag);
            const bool complete = tag.complete;
            const Content content = closing ? Content::Markup : contentOf(tag);
            i = tag.end;
            tags.append(std::move(tag));
            if (!complete) {
                scan.unfinished = tags.last().start;
                break;
            }
            if (content != Content::Markup) {
                const qsizetype contentStart = i;
                i = content == Content::Text     ? findEndTag(i, tags.last().name)
                    : content == Content::Script ? findScriptEnd(i)
                                                 : -1;
                if (i < 0) {
                    scan.unfinished = contentStart;
                    break;
                }
            }
        }
        return scan;
    }

private:
    // After a comment "<!-- ... -->", or another "<!" or "<?" declaration up to its ">"; -1 when
    // the text ends inside it.
    qsizetype skipDeclaration(qsizetype i) const
    {
        if (s_.mid(i, 4) == u"<!--") {
            const qsizetype e = s_.indexOf(u"-->", i + 4);
            return e < 0 ? -1 : e + 3;
        }
        const qsizetype e = s_.indexOf(u'>', i + 2);
        return e < 0 ? -1 : e + 1;
    }

    // After the ASCII letters from p.
    qsizetype lettersEnd(qsizetype p) const
    {
        while (p < n_ && isLetter(s_.at(p)))
            ++p;
        return p;
    }

    // Whether "</name" stands at p as an end tag: followed by a blank, "/" or ">" (or the end of
    // the text, where its rest is yet to come).
    bool endTagAt(qsizetype p, QStringView name) const
    {
        const qsizetype e = p + 2 + name.size();
        return e <= n_ && s_.at(p + 1) == u'/' && sameTagName(s_.mid(p + 2, name.size()), name)
            && (e == n_ || endsName(s_.at(e)));
    }

    // The "<" of the "</name" that ends text content starting at p; -1 when there is none.
    qsizetype findEndTag(qsizetype p, QStringView name) const
    {
        for (; (p = s_.indexOf(u"</", p)) >= 0; ++p)
            if (endTagAt(p, name))
                return p;
        return -1;
    }

    // Reads the ASCII letters from p: whether they are "script" followed by a blank, "/" or ">"
    // (which then belongs to them). p moves after what was read.
    bool readScriptName(qsizetype& p) const
    {
        const qsizetype e = lettersEnd(p);
        const bool script = e < n_ && endsName(s_.at(e)) && sameTagName(s_.mid(p, e - p), u"script");
        p = script ? e + 1 : e;
        return script;
    }

    // The "<" of the "</script" that ends script content starting at p; -1 when there is none.
    // As in a browser, "<!--" escapes the script: inside it a "<script" starts a double escape
    // that only "</script" ends, so that a script written by the script does not end it; "-->"
    // ends the escape.
    qsizetype findScriptEnd(qsizetype p) const
    {
        enum { Data, Escaped, DoubleEscaped } state = Data;
        int dashes = 0;  // "-" right before p in an escape (two count as a comment's "--")
        while (p < n_) {
            const QChar c = s_.at(p);
            if (state == Data) {
                p = s_.indexOf(u'<', p);
                if (p < 0)
                    return -1;
                if (endTagAt(p, u"script"))
                    return p;
                if (s_.mid(p, 4) == u"<!--") {
                    state = Escaped;
                    dashes = 2;  // "<!-->" ends the escape at once
                    p += 4;
                } else {
                    ++p;
                }
                continue;
            }
            if (c == u'-') {
                dashes = std::min(dashes + 1, 2);
                ++p;
                continue;
            }
            if (c == u'>' && dashes == 2)
                state = Data;
            dashes = 0;
            if (c != u'<') {
                ++p;
                continue;
            }
            if (state == Escaped) {
                if (endTagAt(p, u"script"))
                    return p;
                if (p + 1 < n_ && isLetter(s_.at(p + 1))) {
                    ++p;
                    if (readScriptName(p))  // "<script" starts a double escape
                        state = DoubleEscaped;
                    continue;
                }
            } else if (p + 1 < n_ && s_.at(p + 1) == u'/') {
                p += 2;
                if (readScriptName(p))  // "</script" ends it
                    state = Escaped;
                continue;
            }
            ++p;
        }
        return -1;
    }

    void readAttributes(HtmlTag& tag) const
    {
        qsizetype p = tag.nameEnd;
        for (;;) {
            while (p < n_ && (isSpace(s_.at(p)) || s_.at(p) == u'/'))
                ++p;
            if (p >= n_) {
                tag.complete = false;
                tag.close = tag.end = n_;
                return;
            }
            if (s_.at(p) == u'>') {
                tag.close = p;
                tag.end = p + 1;
                return;
            }
            HtmlAttribute a;
            a.start = p;
            ++p;  // a name may begin with "=" or a quote; it never ends on its first character
            while (p < n_ && !endsAttributeName(s_.at(p)))
                ++p;
            a.name = part(a.start, p - a.start);
            a.end = p;
            qsizetype q = p;
            while (q < n_ && isSpace(s_.at(q)))
                ++q;
            if (q < n_ && s_.at(q) == u'=') {
                ++q;
                while (q < n_ && isSpace(s_.at(q)))
                    ++q;
                a.hasValue = true;
                if (q < n_ && isQuote(s_.at(q))) {
                    a.quote = s_.at(q);
                    a.valueStart = q + 1;
                    const qsizetype e = s_.indexOf(a.quote, q + 1);
                    if (e < 0) {
                        tag.complete = false;
                        tag.close = tag.end = n_;
                        return;
                    }
                    a.valueEnd = e;
                    a.end = e + 1;
                } else {
                    a.valueStart = q;
                    while (q < n_ && !isSpace(s_.at(q)) && s_.at(q) != u'>')
                        ++q;
                    a.valueEnd = a.end = q;
                }
                a.value = part(a.valueStart, a.valueEnd - a.valueStart);
                p = a.end;
            }
            tag.attributes.append(std::move(a));
        }
    }

    const QStringView s_;
    const qsizetype n_;
    const qsizetype from_;
    const bool inComment_;
};

}  // namespace

bool sameTagName(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype k = 0; k < a.size(); ++k)
        if (asciiLower(a[k]) != asciiLower(b[k]))
            return false;
    return true;
}

const HtmlAttribute* HtmlTag::attribute(QStringView n) const
{
    for (const HtmlAttribute& a : attributes)
        if (a.is(n))
            return &a;
    return nullptr;
}

QList<HtmlTag> htmlTags(const QString& text)
{
    return scanHtml(text).tags;
}

HtmlScan scanHtml(const QString& text)
{
    return Tokenizer(text, 0, text.size(), false).run();
}

QList<HtmlTag> htmlTagsInComment(const QString& text, TextRange comment)
{
    return Tokenizer(text, comment.start, comment.end, true).run().tags;
}

bool insideMarkup(const QString& text, qsizetype p)
{
    if (Tokenizer(text, 0, p, false).run().unfinished >= 0)
        return true;
    // Right after the "<" of a tag, comment or declaration that goes on after p. (A "</" before p
    // is unfinished already: whatever follows makes it an end tag or a bogus comment.)
    const QChar next = p < text.size() ? text.at(p) : QChar();
    return QStringView(text).left(p).endsWith(u'<')
        && (isLetter(next) || next == u'/' || next == u'!' || next == u'?');
}

QString applyTextEdits(const QString& text, const QList<TextEdit>& edits)
{
    qsizetype size = text.size();
    for (const TextEdit& e : edits)
        size += e.text.size() - (e.end - e.start);
    QString out;
    out.reserve(size);
    qsizetype from = 0;
    for (const TextEdit& e : edits) {
        out.append(QStringView(text).mid(from, e.start - from));
        out.append(e.text);
        from = e.end;
    }
    out.append(QStringView(text).mid(from));
    return out;
}

const HtmlTag* findTag(const QList<HtmlTag>& tags, QStringView name, bool closing)
{
    for (const HtmlTag& t : tags)
        if (t.closing == closing && t.is(name))
            return &t;
    return nullptr;
}

}  // namespace quirnel
