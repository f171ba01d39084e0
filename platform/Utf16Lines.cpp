#include "platform/Utf16Lines.h"

#include "platform/LineBreaks.h"

#include <algorithm>

namespace quirnel {

namespace {

// Units of bytes that may hold invalid sequences: a valid sequence of four bytes is two units,
// any other valid character one, and every byte of an invalid sequence one.
qint64 unitsOfAnyBytes(const uchar* p, const uchar* end)
{
    qint64 units = 0;
    while (p < end) {
        const uchar c = *p;
        int length = 1;
        if (c >= 0xc2 && c <= 0xf4) {
            const int need = c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
            // The second byte's range depends on the lead: no overlong forms, no surrogates,
            // nothing past U+10FFFF.
            const uchar lo = c == 0xe0 ? 0xa0 : c == 0xf0 ? 0x90 : 0x80;
            const uchar hi = c == 0xed ? 0x9f : c == 0xf4 ? 0x8f : 0xbf;
            bool valid = end - p >= need && p[1] >= lo && p[1] <= hi;
            for (int k = 2; valid && k < need; ++k)
                valid = (p[k] & 0xc0) == 0x80;
            if (valid)
                length = need;
        }
        units += length == 4 ? 2 : 1;
        p += length;
    }
    return units;
}

}  // namespace

qint64 utf16Units(const char* p, const char* end)
{
    // Valid text: every byte but continuation bytes starts a unit, and a four-byte lead starts two.
    const auto* b = reinterpret_cast<const uchar*>(p);
    const auto* e = reinterpret_cast<const uchar*>(end);
    qint64 units = e - b;
    bool ascii = true;
    for (const uchar* q = b; q < e; ++q) {
        units -= (*q & 0xc0) == 0x80;
        units += *q >= 0xf0;
        ascii &= *q < 0x80;
    }
    if (ascii || QByteArrayView(p, end - p).isValidUtf8())
        return units;
    return unitsOfAnyBytes(b, e);
}

Utf16LineStarts Utf16LineStarts::of(QByteArrayView text)
{
    Utf16LineStarts lines;
    lines.starts_.assign(1, 0);
    const char* p = text.data();
    const char* end = p + text.size();
    qint64 at = 0;
    while (true) {
        const char* br = findBreak(p, end);
        if (br == end)
            break;
        const char* next = br + (*br == '\r' && br + 1 < end && br[1] == '\n' ? 2 : 1);
        at += utf16Units(p, next);
        lines.starts_.push_back(at);
        p = next;
    }
    lines.starts_.push_back(at + utf16Units(p, end));
    return lines;
}

qsizetype Utf16LineStarts::lineAt(qint64 pos) const
{
    const auto first = starts_.begin(), last = starts_.end() - 1;
    return std::max<qsizetype>(0, std::upper_bound(first, last, pos) - first - 1);
}

bool Utf16LineStarts::edited(qsizetype first, qsizetype unchanged, qsizetype linesAdded,
                             const std::function<qint64(qsizetype)>& units)
{
    // The entries after `first` up to the old `unchanged` give way to the lines recounted.
    const qsizetype oldUnchanged = unchanged - linesAdded;
    if (first < 0 || first >= unchanged || first >= oldUnchanged || oldUnchanged > lineCount())
        return false;
    const qint64 oldStart = starts_[size_t(oldUnchanged)];
    std::vector<qint64> recounted;
    recounted.reserve(size_t(unchanged - first));
    qint64 at = starts_[size_t(first)];
    for (qsizetype line = first; line < unchanged; ++line) {
        at += units(line);
        recounted.push_back(at);
    }
    const qint64 shift = at - oldStart;
    const auto from = starts_.begin() + first + 1;
    if (linesAdded > 0)
        starts_.insert(from, size_t(linesAdded), 0);
    else if (linesAdded < 0)
        starts_.erase(from, from + (-linesAdded));
    std::copy(recounted.begin(), recounted.end(), starts_.begin() + first + 1);
    if (shift != 0)
        for (auto it = starts_.begin() + unchanged + 1; it != starts_.end(); ++it)
            *it += shift;
    return true;
}

}  // namespace quirnel
