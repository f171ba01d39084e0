// libFuzzer target for the Body Editor's reading and rewriting of the BODY start tag. The input is
// the page; its last bytes also choose what the user does with each field. A rewrite either
// succeeds or is refused for a reason the page or the typed values give; a successful one leaves
// every other tag of the page as it was, reads back with the fields as written, has its
// "</BODY>", and changes nothing when repeated.

#include "elements/BodyTag.h"
#include "elements/HtmlTags.h"
#include "tests/fuzz/FuzzCheck.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

namespace {

using namespace quirnel;

QString BodyFields::*const kFields[] = {&BodyFields::image, &BodyFields::background, &BodyFields::text,
                                         &BodyFields::link,  &BodyFields::vlink,      &BodyFields::alink};

const char* const kValues[] = {"",  "#FFFFFF", "ffffff", "red", "bg image.gif", "x>y", "'", "=", "a=b c", "</body>",
                               "\r\n", "\"", "a\" x='", "<!--"};

// The tags of a text without the first BODY start tag and, when asked, the first BODY end tag.
QStringList outline(const QString& text, bool withoutEndTag)
{
    QStringList out;
    bool start = false, end = !withoutEndTag;
    for (const HtmlTag& t : htmlTags(text)) {
        if (t.is(u"body") && !t.closing && !start) {
            start = true;
            continue;
        }
        if (t.is(u"body") && t.closing && !end) {
            end = true;
            continue;
        }
        out << (t.closing ? QStringLiteral("/") : QString()) + t.name.toString();
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString document = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    FuzzedDataProvider choices(data, size);
    const BodyReading reading = readBodyFields(document);

    BodyFields fields = reading.fields;
    bool typedQuote = false;
    for (QString BodyFields::*field : kFields) {
        const size_t pick = choices.ConsumeIntegralInRange<size_t>(0, std::size(kValues));
        if (pick == std::size(kValues))
            continue;  // the field as it was read
        fields.*field = QString::fromUtf8(kValues[pick]);
        typedQuote |= fields.*field != reading.fields.*field && (fields.*field).contains(u'"');
    }
    TagCaseOptions options;
    options.ElementsUpperCase = choices.ConsumeBool();
    options.AttributesLowerCase = choices.ConsumeBool();
    const qsizetype caret = choices.ConsumeIntegralInRange<qsizetype>(0, document.size() + 1);

    const BodyRewrite r = rewriteBodyTag(document, fields, options, caret);
    const bool hadEndTag = findTag(htmlTags(document), u"body", true) != nullptr;
    switch (r.error) {
    case BodyRewriteError::Unreadable: check(reading.state == BodyTagState::Unreadable); return 0;
    case BodyRewriteError::TagLost: check(typedQuote); return 0;
    case BodyRewriteError::NoEndTagPlace: check(!hadEndTag && scanHtml(document).unfinished >= 0); return 0;
    case BodyRewriteError::None: break;
    }
    check(reading.state != BodyTagState::Unreadable);
    check(outline(r.document, !hadEndTag) == outline(document, false));
    check(findTag(htmlTags(r.document), u"body", true) != nullptr);
    if (typedQuote)
        return 0;
    BodyFields expected = fields;
    if (expected.background.size() == 6 && bodyColour(expected.background))  // six digits read with a "#"
        expected.background.prepend(u'#');
    const BodyReading again = readBodyFields(r.document);
    check(again.state == BodyTagState::Found && again.fields == expected);
    const BodyRewrite twice = rewriteBodyTag(r.document, fields, options, caret);
    check(twice.ok() && twice.document == r.document);
    return 0;
}
