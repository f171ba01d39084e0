// libFuzzer target for the Meta Editor's replacement of the META block. The input is the page; its
// last bytes also choose the fields. The replacement is refused only for a META element that the
// page ends inside; otherwise every other tag of the page stays as it was (no removal joins the
// text around it into a new element, no comment ends early), the block is the only META left,
// also in comments, and replacing again changes nothing.

#include "elements/HtmlTags.h"
#include "elements/MetaBlock.h"
#include "tests/fuzz/FuzzCheck.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

namespace {

using namespace quirnel;

const char* const kValues[] = {"", "Ann", "a, b", "x>y", "<b>", "\r\n", "'", "http://example.org/"};

QStringList outlineWithoutMeta(const QString& text)
{
    QStringList out;
    for (const HtmlTag& t : htmlTags(text))
        if (t.closing || !t.is(u"meta"))
            out << (t.closing ? QStringLiteral("/") : QString()) + t.name.toString();
    return out;
}

qsizetype metaCount(const QString& text)
{
    qsizetype n = 0;
    for (const HtmlTag& t : htmlTags(text))
        n += !t.closing && t.is(u"meta");
    return n;
}

// The META elements written whole in comments.
qsizetype commentedMetaCount(const QString& text)
{
    qsizetype n = 0;
    for (const TextRange& comment : scanHtml(text).comments)
        for (const HtmlTag& t : htmlTagsInComment(text, comment))
            n += !t.closing && t.is(u"meta") && t.complete;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString document = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    FuzzedDataProvider choices(data, size);
    MetaFields fields;
    for (QString MetaFields::*field : {&MetaFields::author, &MetaFields::email, &MetaFields::expire,
                                       &MetaFields::base, &MetaFields::refresh, &MetaFields::description,
                                       &MetaFields::keywords})
        fields.*field = QString::fromUtf8(kValues[choices.ConsumeIntegralInRange<size_t>(0, std::size(kValues) - 1)]);
    fields.index = choices.ConsumeBool();
    TagCaseOptions options;
    options.ElementsUpperCase = choices.ConsumeBool();
    options.AttributesLowerCase = choices.ConsumeBool();

    const std::optional<QString> r = replaceMetaBlock(document, fields, options);
    if (!r) {
        bool unfinishedMeta = false;
        for (const HtmlTag& t : htmlTags(document))
            unfinishedMeta |= !t.closing && t.is(u"meta") && !t.complete;
        check(unfinishedMeta);
        return 0;
    }
    check(outlineWithoutMeta(*r) == outlineWithoutMeta(document));
    check(metaCount(*r) == 1 + metaInsertBlock(fields, options).count(u'\t'));
    check(commentedMetaCount(*r) == 0);
    check(scanHtml(*r).comments.size() == scanHtml(document).comments.size());
    check(replaceMetaBlock(*r, fields, options) == r);
    return 0;
}
