// libFuzzer target for the file round trip: any bytes opened and saved unedited come back exact;
// after random edits of the editor text (at and between line breaks, never inside a CR LF) the
// saved file reads back with as many line breaks as the edited text has, and with that very text
// when it reads back in the same encoding; a second save of the same text writes the same bytes.

#include "core/TextFile.h"
#include "tests/fuzz/FuzzCheck.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

namespace {

using namespace quirnel;

const char* const kInserted[] = {"", "x", "\r\n", "a\r\nb", "\r\n\r\n", "\xC3\xA9", "<br>"};

// A position moved off the middle of a CR LF and of a surrogate pair.
qsizetype settle(const QString& text, qsizetype pos)
{
    if (pos > 0 && pos < text.size()
        && ((text.at(pos - 1) == u'\r' && text.at(pos) == u'\n') || text.at(pos).isLowSurrogate()))
        --pos;
    return pos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    struct Edit {
        uint32_t at, removed;
        size_t inserted;
    };
    std::vector<Edit> edits(input.ConsumeIntegralInRange<size_t>(0, 4));
    for (Edit& e : edits)
        e = {input.ConsumeIntegral<uint32_t>(), input.ConsumeIntegralInRange<uint32_t>(0, 6),
             input.ConsumeIntegralInRange<size_t>(0, std::size(kInserted) - 1)};
    const std::string rest = input.ConsumeRemainingBytesAsString();
    const QByteArray file(rest.data(), qsizetype(rest.size()));

    const DecodedText opened = decodeText(file);
    QString problem;
    check(encodeForSave(opened.editorText, opened.encoding, opened.lineEnds, &problem, &opened.originalBreaks)
          == file);
    check(problem.isEmpty());

    QString text = QString::fromUtf8(opened.editorText);
    for (const Edit& e : edits) {
        const qsizetype at = settle(text, text.isEmpty() ? 0 : qsizetype(e.at % (text.size() + 1)));
        const qsizetype end = settle(text, std::min(text.size(), at + qsizetype(e.removed)));
        text.replace(at, end - at, QString::fromUtf8(kInserted[e.inserted]));
    }
    const QByteArray edited = text.toUtf8();
    OriginalLineBreaks written;
    const QByteArray saved =
        encodeForSave(edited, opened.encoding, opened.lineEnds, &problem, &opened.originalBreaks, &written);
    check(problem.isEmpty());
    const DecodedText reopened = decodeText(saved);
    check(reopened.editorText.count("\r\n") == edited.count("\r\n"));
    if (reopened.encoding == opened.encoding)
        check(reopened.editorText == edited);
    check(encodeForSave(edited, opened.encoding, opened.lineEnds, nullptr, &written) == saved);
    return 0;
}
