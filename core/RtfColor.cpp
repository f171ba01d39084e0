#include "core/RtfColor.h"

#include "core/StoredNumber.h"

#include "platform/MemoryPages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace quirnel {

int Red(qint64 colour)
{
    return static_cast<int>(colour & 0xff);
}

int Green(qint64 colour)
{
    return static_cast<int>((colour >> 8) & 0xff);
}

int Blue(qint64 colour)
{
    return static_cast<int>((colour >> 16) & 0xff);
}

QString colorTableEntry(const QString& colourNumber)
{
    bool ok = false;
    qint64 colour = colourNumber.trimmed().toLongLong(&ok);
    if (!ok)
        colour = 0;
    return QStringLiteral("\\red%1\\green%2\\blue%3;").arg(Red(colour)).arg(Green(colour)).arg(Blue(colour));
}

QList<qint64> slotColours(const ColorScheme& c)
{
    return {c.TextColor.toLongLong(), c.ElementColor.toLongLong(), c.AttributeColor.toLongLong(),
            c.ValueColor.toLongLong(), c.CommentColor.toLongLong()};
}

void BuildColorTable(ColorScheme& scheme)
{
    scheme.CommentColorEntry = colorTableEntry(scheme.CommentColor);
    scheme.AttributeColorEntry = colorTableEntry(scheme.AttributeColor);
    scheme.ElementColorEntry = colorTableEntry(scheme.ElementColor);
    scheme.ValueColorEntry = colorTableEntry(scheme.ValueColor);
    scheme.TextColorEntry = colorTableEntry(scheme.TextColor);
}

int rtfSizeField(const QString& editorFontSize)
{
    // RTF counts half-points.
    return static_cast<int>(std::lround(editorFontPoints(editorFontSize) * 2));
}

namespace {

// The font name goes into the font table, where "\", "{" and "}" are syntax and ";" ends the
// name; control bytes would be dropped as line breaks. Those are written as escapes.
QByteArray escapeFontName(const QString& name)
{
    static const char hex[] = "0123456789abcdef";
    QByteArray out;
    for (const char c : name.toUtf8()) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += c;
        } else if (c == ';' || u < 0x20) {
            out += "\\'";
            out += hex[u >> 4];
            out += hex[u & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray tableEntry(const QString& entry, const QString& colour)
{
    return (entry.isEmpty() ? colorTableEntry(colour) : entry).toLatin1();
}

}  // namespace

QByteArray rtfHeader(const QString& fontName, const ColorScheme& scheme, int sizeField)
{
    QByteArray h;
    h.reserve(256);
    h += "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fnil ";
    h += escapeFontName(fontName);
    h += ";}}{\\colortbl";
    h += tableEntry(scheme.TextColorEntry, scheme.TextColor);
    h += tableEntry(scheme.ElementColorEntry, scheme.ElementColor);
    h += tableEntry(scheme.AttributeColorEntry, scheme.AttributeColor);
    h += tableEntry(scheme.ValueColorEntry, scheme.ValueColor);
    h += tableEntry(scheme.CommentColorEntry, scheme.CommentColor);
    h += "}\\deflang1030\\pard \\plain\\f0\\fs";
    h += QByteArray::number(sizeField);
    h += "\\cf0 ";
    return h;
}

QByteArray EscapeRtf(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size() + text.size() / 16 + 16);
    const char* p = text.data();
    const char* const end = p + text.size();
    const char* run = p;
    for (; p < end; ++p) {
        const char c = *p;
        if (c == '\\' || c == '{' || c == '}') {
            out.append(run, p - run);
            out.append('\\');
            out.append(c);
            run = p + 1;
        }
    }
    out.append(run, end - run);
    return out;
}

namespace {

// What a byte means to the colouring pass; 0 is an ordinary byte copied as it is.
enum ByteClass : unsigned char { Ordinary = 0, Cr, Lf, Special, Lt, Gt, Eq, Blank };

// Tables of byte classes: [escape while colouring][inside a tag]. Blanks and "=" only matter
// inside a tag; "\", "{" and "}" only when the pass escapes as it goes.
using ClassTable = std::array<unsigned char, 256>;

constexpr ClassTable makeTable(bool escape, bool inTag)
{
    ClassTable t{};
    t['\r'] = Cr;
    t['\n'] = Lf;
    t['<'] = Lt;
    t['>'] = Gt;
    if (inTag) {
        t['='] = Eq;
        t[' '] = Blank;
    }
    if (escape) {
        t['\\'] = Special;
        t['{'] = Special;
        t['}'] = Special;
    }
    return t;
}

constexpr ClassTable kTables[2][2] = {
    {makeTable(false, false), makeTable(false, true)},
    {makeTable(true, false), makeTable(true, true)},
};

// The first byte from p on that the pass must look at (table: the byte classes in force).
template <bool Escape>
inline const uchar* findSpecial(const uchar* p, const uchar* end, bool inTag, const uchar* table)
{
#ifdef __SSE2__
    // Sixteen bytes at a time; even for the short runs inside markup this beats a byte loop,
    // whose exit branch is hard to predict.
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    const __m128i lt = _mm_set1_epi8('<'), gt = _mm_set1_epi8('>');
    const __m128i eq = _mm_set1_epi8('='), blank = _mm_set1_epi8(' ');
    const __m128i backslash = _mm_set1_epi8('\\'), open = _mm_set1_epi8('{'), close = _mm_set1_epi8('}');
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)),
                                    _mm_or_si128(_mm_cmpeq_epi8(v, lt), _mm_cmpeq_epi8(v, gt)));
        if (inTag)
            hits = _mm_or_si128(hits, _mm_or_si128(_mm_cmpeq_epi8(v, eq), _mm_cmpeq_epi8(v, blank)));
        if constexpr (Escape)
            hits = _mm_or_si128(hits, _mm_or_si128(_mm_cmpeq_epi8(v, backslash),
                                                   _mm_or_si128(_mm_cmpeq_epi8(v, open), _mm_cmpeq_epi8(v, close))));
        if (const int bits = _mm_movemask_epi8(hits))
            return p + __builtin_ctz(static_cast<unsigned>(bits));
        p += 16;
    }
#else
    Q_UNUSED(inTag);
#endif
    while (p < end && !table[*p])
        ++p;
    return p;
}

// The one colouring pass shared by the rich-text writer and the slot computation, from `from`
// (0 or a line start) in `state`, which it leaves as it stands where the pass ends. The sink
// receives: runs of bytes copied unchanged, escaped bytes, line breaks (a CR with the number of
// input bytes it consumes, or a lone LF) and colour changes (a reset sequence with the slot). A
// sink with kReportsLines is also told the state at every line start after `from`, and ends the
// pass there by returning false; the result is where the pass ended. With Escape the pass
// escapes as it goes; the neighbour tests never involve "\", "{" or "}", so the result equals
// running the pass over EscapeRtf's output.
//
// The tests that look back (prevIs) reach at most two bytes back, and from a line start that is
// the line break before it, never anything that decides colours: the state alone carries on.
template <ColorMode Mode, bool Escape, class Sink>
qsizetype colourPass(QByteArrayView input, qsizetype from, ColourState& state, Sink& sink)
{
    const uchar* const begin = reinterpret_cast<const uchar*>(input.data());
    const uchar* const end = begin + input.size();
    const uchar* p = begin + from;
    const uchar* run = p;  // first byte not yet handed to the sink
    int commentDepth = state.commentDepth;
    bool inTag = state.inTag;
    bool inQuotedValue = state.inQuotedValue;
    char slot = state.slot;
    const uchar* table = kTables[Escape][inTag].data();

    const auto prevIs = [&](qsizetype k, char c) { return p - begin >= k && p[-k] == uchar(c); };
    const auto nextIs = [&](qsizetype k, char c) { return end - p > k && p[k] == uchar(c); };
    const auto flush = [&](const uchar* upTo) {
        if (upTo != run)
            sink.text(run, upTo - run, end - run);
        run = upTo;
    };
    const auto colour = [&](ColourSlot s) {
        slot = s;
        sink.colour(s);
    };
    const auto saveState = [&] { state = {commentDepth, inTag, inQuotedValue, slot}; };
    // After a line break: false when the sink ends the pass here.
    const auto lineGoesOn = [&] {
        if constexpr (Sink::kReportsLines) {
            saveState();
            return sink.lineStart(p - begin, state);
        }
        return true;
    };

    for (;;) {
        p = findSpecial<Escape>(p, end, inTag, table);
        if (p == end)
            break;

        switch (table[*p]) {
        case Cr: {
            flush(p);
            const int taken = nextIs(1, '\n') ? 2 : 1;
            sink.crBreak(taken);
            p += taken;
            run = p;
            if (!lineGoesOn())
                return p - begin;
            break;
        }
        case Lf:
            flush(p);
            sink.lfBreak();
            run = ++p;
            if (!lineGoesOn())
                return p - begin;
            break;
        case Special:
            flush(p);
            sink.escaped(*p);
            run = ++p;
            break;
        case Lt:
            if constexpr (Mode == ColorMode::Full) {
                const bool commentOpen = nextIs(1, '!') && nextIs(2, '-');
                if (commentDepth > 0) {
                    if (commentOpen)
                        ++commentDepth;
                    ++p;
                    break;
                }
                flush(p);
                if (commentOpen) {
                    colour(CommentSlot);
                    commentDepth = 1;
                    inTag = false;
                } else {
                    colour(ElementSlot);
                    inTag = !nextIs(1, '!');  // "<!DOCTYPE" and the like have no attributes
                }
                inQuotedValue = false;
                table = kTables[Escape][inTag].data();
            } else {
                if (prevIs(1, '>')) {  // adjacent tags stay in one run
                    ++p;
                    break;
                }
                flush(p);
                colour(Mode == ColorMode::Minimal ? ElementSlot : TextSlot);
            }
            ++p;
            break;
        case Gt:
            if constexpr (Mode == ColorMode::Full) {
                const bool afterDashes = prevIs(1, '-') && prevIs(2, '-');
                if (commentDepth > 0 && afterDashes)
                    --commentDepth;
                if (commentDepth > 0 || nextIs(1, '=')) {
                    ++p;
                    break;
                }
                flush(p);
                colour(afterDashes ? CommentSlot : ElementSlot);
                flush(++p);
                colour(TextSlot);
                inTag = false;
                table = kTables[Escape][0].data();
            } else {
                if (nextIs(1, '=') || nextIs(1, '<')) {  // a comparison, or adjacent tags
                    ++p;
                    break;
                }
                flush(++p);
                colour(TextSlot);
            }
            break;
        case Eq:  // inside a tag, outside comments
            flush(++p);
            colour(ValueSlot);
            if (p < end && *p == '"')
                inQuotedValue = true;
            break;
        case Blank:  // inside a tag, outside comments
            if (prevIs(1, ',') || (inQuotedValue && !prevIs(1, '"'))) {
                ++p;
                break;
            }
            flush(++p);
            colour(AttributeSlot);
            inQuotedValue = false;
            break;
        default:
            ++p;
            break;
        }
    }
    flush(end);
    saveState();
    return input.size();
}

// Writes rich text into one buffer that grows geometrically.
class RtfWriter {
public:
    static constexpr bool kReportsLines = false;

    RtfWriter(qsizetype estimate, int sizeField)
    {
        buf_.resize(std::max<qsizetype>(estimate, 64));
        out_ = buf_.data();
        limit_ = out_ + buf_.size();
        adviseHugePages(buf_.data(), buf_.size());
        for (int slot = 0; slot < kColourSlotCount; ++slot) {
            const QByteArray reset = "\\plain\\f0\\fs" + QByteArray::number(sizeField) + "\\cf"
                + QByteArray::number(slot) + ' ';
            resetSize_[slot] = std::min<qsizetype>(reset.size(), kResetMax);
            std::memcpy(resets_[slot], reset.constData(), size_t(resetSize_[slot]));
        }
    }

    void append(const char* p, qsizetype n)
    {
        reserveMore(n);
        std::memcpy(out_, p, size_t(n));
        out_ += n;
    }
    void append(QByteArrayView bytes) { append(bytes.data(), bytes.size()); }

    // `readable` bytes may be read from p on. Short runs, the common case in markup, are copied
    // as one fixed-size block; the bytes past the run are overwritten by what follows.
    void text(const unsigned char* p, qsizetype n, qsizetype readable)
    {
        if (n <= kShortRun && readable >= kShortRun && limit_ - out_ >= kShortRun) {
            std::memcpy(out_, p, kShortRun);
            out_ += n;
        } else {
            append(reinterpret_cast<const char*>(p), n);
        }
    }
    void escaped(unsigned char c)
    {
        reserveMore(2);
        out_[0] = '\\';
        out_[1] = static_cast<char>(c);
        out_ += 2;
    }
    void crBreak(int) { append("\r\n\\par ", 7); }
    void lfBreak() { append("\n\\par ", 6); }
    void colour(int slot)
    {
        reserveMore(kResetMax);
        std::memcpy(out_, resets_[slot], kResetMax);
        out_ += resetSize_[slot];
    }

    QByteArray finish()
    {
        buf_.resize(out_ - buf_.constData());
        buf_.squeeze();  // shrinks in place
        return std::move(buf_);
    }

private:
    static constexpr qsizetype kResetMax = 32;
    static constexpr qsizetype kShortRun = 32;

    void reserveMore(qsizetype n)
    {
        if (limit_ - out_ < n)
            grow(n);
    }
    void grow(qsizetype n)
    {
        const qsizetype used = out_ - buf_.constData();
        buf_.resize(std::max(buf_.size() * 2, used + n + 4096));
        out_ = buf_.data() + used;
        limit_ = buf_.data() + buf_.size();
        adviseHugePages(buf_.data(), buf_.size());
    }

    QByteArray buf_;
    char* out_ = nullptr;
    char* limit_ = nullptr;
    char resets_[kColourSlotCount][kResetMax] = {};
    qsizetype resetSize_[kColourSlotCount] = {};
};

// Records the slot of every input byte instead of writing rich text.
class SlotWriter {
public:
    static constexpr bool kReportsLines = false;

    SlotWriter(char* out, char slot) : out_(out), slot_(slot) {}
    void text(const unsigned char*, qsizetype n, qsizetype)
    {
        std::memset(out_, slot_, size_t(n));
        out_ += n;
    }
    void escaped(unsigned char) { *out_++ = slot_; }
    void crBreak(int inputBytes)
    {
        std::memset(out_, slot_, size_t(inputBytes));
        out_ += inputBytes;
    }
    void lfBreak() { *out_++ = slot_; }
    void colour(int slot) { slot_ = static_cast<char>(slot); }

private:
    char* out_;
    char slot_;
};

// A SlotWriter that hands the state at every line start to `report` (offset, packed state),
// which returns false to end the pass.
template <class Report>
class LineReportingSlotWriter : public SlotWriter {
public:
    static constexpr bool kReportsLines = true;

    LineReportingSlotWriter(char* out, char slot, Report& report) : SlotWriter(out, slot), report_(report) {}
    bool lineStart(qsizetype offset, const ColourState& state) { return report_(offset, packColourState(state)); }

private:
    Report& report_;
};

template <bool Escape, class Sink>
qsizetype runPass(ColorMode mode, QByteArrayView input, Sink& sink, qsizetype from = 0,
                  ColourState state = ColourState())
{
    switch (mode) {
    case ColorMode::None:
        return colourPass<ColorMode::None, Escape>(input, from, state, sink);
    case ColorMode::Minimal:
        return colourPass<ColorMode::Minimal, Escape>(input, from, state, sink);
    case ColorMode::Full:
        break;
    }
    return colourPass<ColorMode::Full, Escape>(input, from, state, sink);
}

// Room for markup-heavy HTML, where a reset sequence of some twenty bytes follows every few
// bytes of a tag. Growing a large buffer costs more than reserving address space that is never
// touched; finish() gives the rest back.
qsizetype outputEstimate(ColorMode mode, qsizetype inputSize)
{
    return inputSize * (mode == ColorMode::Full ? 5 : 3) + 256;
}

QByteArray buildBody(ColorMode mode, QByteArrayView escaped, int sizeField)
{
    RtfWriter writer(outputEstimate(mode, escaped.size()), sizeField);
    runPass<false>(mode, escaped, writer);
    return writer.finish();
}

QByteArray buildRtf(QByteArrayView text, ColorMode mode, const QString& fontName, const QString& fontSize,
                    const ColorScheme& scheme, QByteArrayView trailer)
{
    const int sizeField = rtfSizeField(fontSize);
    const QByteArray header = rtfHeader(fontName, scheme, sizeField);
    RtfWriter writer(header.size() + outputEstimate(mode, text.size()) + trailer.size(), sizeField);
    writer.append(header);
    runPass<true>(mode, text, writer);
    writer.append(trailer);
    return writer.finish();
}

}  // namespace

QByteArray BuildRtfNone(QByteArrayView escaped, int sizeField)
{
    return buildBody(ColorMode::None, escaped, sizeField);
}

QByteArray BuildRtfMinimal(QByteArrayView escaped, int sizeField)
{
    return buildBody(ColorMode::Minimal, escaped, sizeField);
}

QByteArray BuildRtfFull(QByteArrayView escaped, int sizeField)
{
    return buildBody(ColorMode::Full, escaped, sizeField);
}

QByteArray buildDocumentRtf(QByteArrayView text, ColorMode mode, const QString& fontName,
                            const QString& fontSize, const ColorScheme& scheme)
{
    return buildRtf(text, mode, fontName, fontSize, scheme, "\r\n\\par }");
}

QByteArray buildSnippetRtf(QByteArrayView text, ColorMode mode, const QString& fontName,
                           const QString& fontSize, const ColorScheme& scheme)
{
    return buildRtf(text, mode, fontName, fontSize, scheme, "}");
}

PackedColourState packColourState(const ColourState& state)
{
    if (state.commentDepth < 0 || state.commentDepth >= kMaxPackedCommentDepth)
        return kUnknownColourState;
    // Outside a tag the quoted-value flag no longer matters (the next tag clears it).
    const bool quoted = state.inTag && state.inQuotedValue;
    return quint32(state.slot & 7) | quint32(state.inTag) << 3 | quint32(quoted) << 4
        | quint32(state.commentDepth) << 5;
}

ColourState unpackColourState(PackedColourState packed)
{
    if (packed == kUnknownColourState)
        return {};
    return {int(packed >> 5), bool(packed & 8), bool(packed & 16), char(packed & 7)};
}

QByteArray colourSlots(QByteArrayView text, ColorMode mode)
{
    QByteArray slotBytes(text.size(), Qt::Uninitialized);
    SlotWriter writer(slotBytes.data(), TextSlot);
    runPass<true>(mode, text, writer);
    return slotBytes;
}

qsizetype colourSlotsFrom(QByteArrayView text, ColorMode mode, qsizetype from, PackedColourState state, char* out,
                          const std::function<bool(qsizetype, PackedColourState)>& atLineStart)
{
    const ColourState start = unpackColourState(state);
    LineReportingSlotWriter writer(out, start.slot, atLineStart);
    return runPass<true>(mode, text, writer, from, start);
}

LineColouring lineColouring(ColorMode mode)
{
    LineColouring c;
    c.key = int(mode);
    c.startState = packColourState(ColourState());
    c.colour = [mode](QByteArrayView text, LineState state, char* out,
                      const std::function<bool(qsizetype, LineState)>& atLineStart) {
        return colourSlotsFrom(text, mode, 0, state, out, atLineStart);
    };
    return c;
}

}  // namespace quirnel
