#pragma once
// Finding line breaks (CR or LF) in large texts quickly, and where a text's first line ends.

#include <QStringView>
#include <QtGlobal>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace quirnel {

// The first CR or LF from p on (end when none), sixteen bytes at a time.
inline const char* findBreak(const char* p, const char* end)
{
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if (const int bits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))))
            return p + __builtin_ctz(static_cast<unsigned>(bits));
        p += 16;
    }
#endif
    while (p < end && *p != '\r' && *p != '\n')
        ++p;
    return p;
}

// The text before its first CR, LF or NUL: what a one-line box takes of a text pasted into it.
inline QStringView firstLineOf(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (const char16_t c = text[i].unicode(); c == u'\r' || c == u'\n' || c == u'\0')
            return text.first(i);
    return text;
}

}  // namespace quirnel
