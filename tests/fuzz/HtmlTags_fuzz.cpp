// libFuzzer target for the tag tokenizer: any text gives tags that lie in order inside the text,
// each where its "<" stands, with attributes inside the tag and values that are the text between
// their positions; only the last tag may be unfinished, and then the text ends inside it. The
// same holds for comments and the tags written in them.

#include "elements/HtmlTags.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace quirnel;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const HtmlScan scan = scanHtml(text);
    check(htmlTags(text).size() == scan.tags.size());
    qsizetype after = 0;
    for (qsizetype i = 0; i < scan.tags.size(); ++i) {
        const HtmlTag& t = scan.tags[i];
        check(t.start >= after && text.at(t.start) == u'<');
        check(text.mid(t.start + (t.closing ? 2 : 1), t.name.size()) == t.name && !t.name.isEmpty());
        check(t.nameEnd == t.start + (t.closing ? 2 : 1) + t.name.size());
        if (t.complete) {
            check(t.close >= t.nameEnd && t.end == t.close + 1 && text.at(t.close) == u'>');
        } else {
            check(i == scan.tags.size() - 1 && scan.unfinished == t.start && t.end == text.size());
        }
        qsizetype p = t.nameEnd;
        for (const HtmlAttribute& a : t.attributes) {
            check(a.start > p && a.end <= t.close && a.start < a.end);
            check(text.mid(a.start, a.name.size()) == a.name);
            if (a.hasValue) {
                check(a.valueStart <= a.valueEnd && a.valueEnd <= a.end);
                check(text.mid(a.valueStart, a.valueEnd - a.valueStart) == a.value);
                if (!a.quote.isNull())
                    check(text.at(a.valueStart - 1) == a.quote && text.at(a.valueEnd) == a.quote);
            }
            p = a.end - 1;
        }
        after = t.end;
    }
    check(scan.unfinished <= text.size());
    if (scan.unfinished >= 0 && !scan.tags.isEmpty() && scan.tags.last().complete)
        check(scan.unfinished >= scan.tags.last().end);

    // Comments lie in order between "<!--" and "-->", or run to the end of the text they end
    // inside; the tags written in one lie inside it, only the last unfinished.
    after = 0;
    for (const TextRange& r : scan.comments) {
        check(r.start >= after + 4 && text.mid(r.start - 4, 4) == u"<!--" && r.start <= r.end);
        if (scan.unfinished == r.start - 4)
            check(r.end == text.size() && !text.mid(r.start).contains(u"-->"));
        else
            check(text.mid(r.end, 3) == u"-->" && !text.mid(r.start, r.end - r.start).contains(u"-->"));
        const QList<HtmlTag> inside = htmlTagsInComment(text, r);
        qsizetype tagAfter = r.start;
        for (qsizetype i = 0; i < inside.size(); ++i) {
            const HtmlTag& t = inside[i];
            check(t.start >= tagAfter && t.end <= r.end && text.at(t.start) == u'<');
            check(t.complete ? text.at(t.close) == u'>' : i == inside.size() - 1 && t.end == r.end);
            tagAfter = t.end;
        }
        after = r.end + 3;
    }
    return 0;
}
