// The editor: long lines shown in pieces. The soft breaks ending the pieces are line breaks in
// the editor's text only; everything given out (text, positions, lines, colours) leaves them out.
#include "platform/ui/RichTextBox.h"

#include "platform/MemoryPages.h"

#include <algorithm>
#include <cstring>

namespace quirnel {

namespace {

// Where a piece of a long line starting at p ends: after the last '>' (else blank) of its second
// half, else at a character start.
const char* pieceEnd(const char* p, const char* lineEnd)
{
    const char* cut = p + RichTextBox::kPiece;
    for (const char* q = cut; q > p + RichTextBox::kPiece / 2; --q)
        if (q[-1] == '>')
            return q;
    for (const char* q = cut; q > p + RichTextBox::kPiece / 2; --q)
        if (q[-1] == ' ')
            return q;
    while (cut > p + 1 && (static_cast<unsigned char>(*cut) & 0xc0) == 0x80)
        --cut;
    return cut < lineEnd ? cut : lineEnd;
}

}  // namespace

QByteArray RichTextBox::withSoftBreaks(const QByteArray& text, QByteArray* slotBytes, std::vector<qint64>& soft)
{
    soft.clear();
    const char* const begin = text.constData();
    const char* const end = begin + text.size();
    // Long lines are rare: look for one before copying anything.
    bool anyLong = false;
    for (const char* p = begin; p < end && !anyLong;) {
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        const char* lineEnd = lf ? lf : end;
        anyLong = lineEnd - p > kLongLine;
        p = lf ? lf + 1 : end;
    }
    if (!anyLong)
        return text;
    const bool haveSlots = slotBytes && slotBytes->size() == text.size();
    QByteArray out;
    out.reserve(text.size() + text.size() / (kPiece / 2) * 2 + 2);
    QByteArray outSlots;
    if (haveSlots)
        outSlots.reserve(out.capacity());
    const auto copy = [&](const char* from, const char* to) {
        out.append(from, to - from);
        if (haveSlots)
            outSlots.append(slotBytes->constData() + (from - begin), to - from);
    };
    for (const char* p = begin; p < end;) {
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        const char* next = lf ? lf + 1 : end;
        const char* lineEnd = (lf && lf > p && lf[-1] == '\r') ? lf - 1 : (lf ? lf : end);
        if (lineEnd - p > kLongLine) {
            while (lineEnd - p > kPiece) {
                const char* cut = pieceEnd(p, lineEnd);
                if (cut >= lineEnd)
                    break;
                copy(p, cut);
                soft.push_back(out.size());
                out.append("\r\n", 2);
                if (haveSlots)
                    outSlots.append(2, outSlots.isEmpty() ? '\0' : outSlots.back());
                p = cut;
            }
        }
        copy(p, next);
        p = next;
    }
    if (haveSlots)
        *slotBytes = outSlots;
    return out;
}

void RichTextBox::moveSoftBreaks(bool insertion, qint64 pos, qint64 length)
{
    if (soft_.empty() || length <= 0)
        return;
    // The first soft break the edit touches or that lies after it.
    auto it = std::lower_bound(soft_.begin(), soft_.end(), pos - 1);
    if (insertion) {
        if (it != soft_.end() && *it < pos)  // into a soft break: it is gone
            it = soft_.erase(it);
        for (; it != soft_.end(); ++it)
            *it += length;
        return;
    }
    auto gone = it;
    while (gone != soft_.end() && *gone < pos + length)
        ++gone;
    it = soft_.erase(it, gone);
    for (; it != soft_.end(); ++it)
        *it -= length;
}

qsizetype RichTextBox::softCountWhere(const std::function<bool(qsizetype)>& holds) const
{
    qsizetype lo = 0, hi = qsizetype(soft_.size());
    while (lo < hi) {
        const qsizetype mid = (lo + hi) / 2;
        if (holds(mid))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

qsizetype RichTextBox::softBefore(qint64 byte) const
{
    return std::lower_bound(soft_.begin(), soft_.end(), byte) - soft_.begin();
}

qint64 RichTextBox::softLine(qsizetype i) const
{
    // The editor line a soft break ends, less the soft breaks ending lines before it.
    auto* self = const_cast<RichTextBox*>(this);
    return self->SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(soft_[size_t(i)])) - i;
}

qint64 RichTextBox::softPos(qsizetype i) const
{
    auto* self = const_cast<RichTextBox*>(this);
    const long line = self->SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(soft_[size_t(i)]));
    const qint64 next = lines16().start(line + 1);
    return next - 2 - 2 * qint64(i);
}

QByteArray RichTextBox::editorBytes(qint64 from, qint64 to, bool withoutSoft) const
{
    // Read in the parts around the editor's gap, which then stays where the typing is.
    auto* self = const_cast<RichTextBox*>(this);
    const long len = self->SendScintilla(SCI_GETLENGTH);
    from = std::clamp<qint64>(from, 0, len);
    to = std::clamp<qint64>(to, from, len);
    const qint64 gap = self->SendScintilla(SCI_GETGAPPOSITION);
    // The soft breaks left out, each cut to the range.
    std::vector<std::pair<qint64, qint64>> skip;
    if (withoutSoft)
        for (auto it = std::lower_bound(soft_.begin(), soft_.end(), from - 1); it != soft_.end() && *it < to; ++it)
            skip.emplace_back(std::max(*it, from), std::min(*it + 2, to));
    qint64 size = to - from;
    for (const auto& [a, b] : skip)
        size -= b - a;
    QByteArray out(size, Qt::Uninitialized);
    adviseHugePages(out.data(), size);  // a large copy faults in far fewer pages
    char* o = out.data();
    const auto copy = [&](qint64 a, qint64 b) {
        for (const auto& [x, y] : {std::pair{a, std::min(b, std::max(a, gap))}, std::pair{std::max(a, gap), b}})
            if (y > x) {
                std::memcpy(o, reinterpret_cast<const char*>(self->SendScintilla(
                                   SCI_GETRANGEPOINTER, static_cast<unsigned long>(x), static_cast<long>(y - x))),
                            size_t(y - x));
                o += y - x;
            }
    };
    qint64 at = from;
    for (const auto& [a, b] : skip) {
        copy(at, a);
        at = b;
    }
    copy(at, to);
    return out;
}

QMimeData* RichTextBox::toMimeData(const QByteArray& text, bool rectangular) const
{
    auto* self = const_cast<RichTextBox*>(this);
    const qint64 from = self->SendScintilla(SCI_GETSELECTIONSTART);
    const qint64 to = self->SendScintilla(SCI_GETSELECTIONEND);
    // Copy, cut and drag hand out the main selection's bytes, which the editor gives with every
    // NUL made a space: the bytes themselves are handed out, NULs too, as Edit › Copy does.
    if (rectangular || to - from != text.size())
        return QsciScintilla::toMimeData(text, rectangular);
    return QsciScintilla::toMimeData(editorBytes(from, to, true), rectangular);
}

QByteArray RichTextBox::stripSoft(const QByteArray& bytes, qint64 from) const
{
    const qint64 to = from + bytes.size();
    auto it = std::lower_bound(soft_.begin(), soft_.end(), from - 1);
    if (it == soft_.end() || *it >= to)
        return bytes;
    QByteArray out;
    out.reserve(bytes.size());
    qint64 at = from;
    for (; it != soft_.end() && *it < to; ++it) {
        const qint64 s = std::max(*it, from);
        out.append(bytes.constData() + (at - from), qsizetype(std::max<qint64>(0, s - at)));
        at = std::max(at, std::min(*it + 2, to));
    }
    out.append(bytes.constData() + (at - from), qsizetype(to - at));
    return out;
}

qint64 RichTextBox::realLineEnd(qint64 byte)
{
    const long lines = SendScintilla(SCI_GETLINECOUNT);
    for (long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(byte)); line + 1 < lines; ++line) {
        const qint64 next = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 1));
        if (!std::binary_search(soft_.begin(), soft_.end(), next - 2))
            return next;
    }
    return SendScintilla(SCI_GETLENGTH);
}

qint64 RichTextBox::colourAcrossSoft(qsizetype line, qint64 start, qint64 end, const LineColouring& colouring,
                                     const std::function<bool(qint64, bool)>& goOn)
{
    // The soft breaks in the range, as offsets of the real text before which each stands.
    const auto first = std::lower_bound(soft_.begin(), soft_.end(), start);
    const auto last = std::lower_bound(first, soft_.end(), end);
    std::vector<qint64> at;
    at.reserve(size_t(last - first));
    for (auto it = first; it != last; ++it)
        at.push_back(*it - start - 2 * qint64(it - first));
    // The real text: a part of the text as it was set while it still stands, else a copy.
    QByteArray copied;
    QByteArrayView text;
    if (!setText_.isEmpty()) {
        const qint64 realStart = start - 2 * qint64(first - soft_.begin());
        text = QByteArrayView(setText_).sliced(realStart, end - start - 2 * qint64(at.size()));
    } else {
        copied = editorBytes(start, end, true);
        text = copied;
    }
    // A real offset as an editor one: after every soft break standing before it.
    const auto editorOffset = [&](qint64 real) {
        return real + 2 * qint64(std::lower_bound(at.begin(), at.end(), real) - at.begin());
    };
    // Room for the slots in the editor's offsets; they are spread out in place afterwards.
    QByteArray editorSlots(end - start, Qt::Uninitialized);
    const qsizetype stop = colouring.colour(text, lineStates_[size_t(line)], editorSlots.data(),
                                            [&](qsizetype offset, LineState state) {
        const qint64 e = start + editorOffset(offset);
        const auto l = size_t(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(e)));
        const bool same = lineStates_[l] == state;
        lineStates_[l] = state;
        return goOn(e, same);
    });
    const qsizetype realSize = text.size();
    copied = QByteArray();
    // From the last soft break back: a soft break takes the slot of the byte before it.
    const qint64 editorStop = stop >= realSize ? end - start : editorOffset(stop);
    qint64 realEnd = stop;
    const auto past = stop >= realSize ? at.end() : std::lower_bound(at.begin(), at.end(), qint64(stop));
    for (auto k = past; k != at.begin();) {
        --k;
        const qint64 real = *k;
        const qint64 shift = 2 * qint64(k - at.begin() + 1);
        std::memmove(editorSlots.data() + real + shift, editorSlots.constData() + real, size_t(realEnd - real));
        const char s = real > 0 ? editorSlots[real - 1] : '\0';
        editorSlots[real + shift - 2] = editorSlots[real + shift - 1] = s;
        realEnd = real;
    }
    editorSlots.truncate(editorStop);
    styleOwn(start, editorSlots);
    return start + editorStop;
}

}  // namespace quirnel
