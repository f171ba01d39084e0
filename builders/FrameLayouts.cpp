/*
 * Reads frame counts from text, checks a page shape and turns a valid one into preview boxes from
 * fixed tables. framePreviewLayout has frameShapeValid pass the counts first, then takes one split
 * across the page for the bands and one along each band for its frames, and pairs their starts
 * into boxes. The two text readers keep no state and differ in strictness: one refuses stray
 * characters, the other stops at them.
 */
#include "builders/FrameLayouts.h"

#include <algorithm>
#include <climits>

namespace quirnel {

namespace {

// Size and starts of n equal parts of a band or of the page, in twips.
struct Split {
    int size;
    QList<int> starts;
};

// Three bands is the fallback for every count but 2, so the count must have passed
// frameShapeValid.
Split bandSplit(FrameDirection direction, int bands)
{
    if (direction == FrameDirection::Rows)
        return bands == 2 ? Split{1290, {0, 1320}} : Split{855, {0, 870, 1740}};
    return bands == 2 ? Split{1980, {0, 2010}} : Split{1275, {0, 1290, 2580}};
}

// The frames along one band. Columns split their height a little differently in the two- and
// three-column layouts (the middle of three frames starts at 890 or 880).
Split frameSplit(FrameDirection direction, int bands, int frames)
{
    if (direction == FrameDirection::Rows) {
        switch (frames) {
        case 1: return {3915, {0}};
        case 2: return {1945, {0, 1975}};
        default: return {1275, {0, 1290, 2580}};
        }
    }
    switch (frames) {
    case 1: return {2685, {0}};
    case 2: return {1300, {0, 1330}};
    default: return {865, {0, bands == 2 ? 890 : 880, 1770}};
    }
}

}  // namespace

std::optional<int> readCount(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    // Only the digits 0 to 9 get this far, so toInt can fail only by overflow: 2147483648 becomes
    // INT_MAX, which frameShapeValid refuses.
    bool ok = false;
    const int value = t.toInt(&ok);
    return ok ? value : INT_MAX;
}

int leadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    const bool negative = i < text.size() && text[i] == u'-';
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    qint64 value = 0;
    // Capping at INT_MAX + 1 keeps a long run of digits from overflowing the qint64, yet still
    // lets -2147483648 come out exactly; the clamp below cuts the positive case to INT_MAX.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min<qint64>(value * 10 + (text[i].unicode() - u'0'), qint64(INT_MAX) + 1);
    return int(std::clamp<qint64>(negative ? -value : value, INT_MIN, INT_MAX));
}

bool frameShapeValid(const QList<int>& framesPerBand)
{
    if (framesPerBand.size() < kMinBands || framesPerBand.size() > kMaxBands)
        return false;
    for (int f : framesPerBand)
        if (f < kMinFramesPerBand || f > kMaxFramesPerBand)
            return false;
    return true;
}

TwipsBox framePreviewArea(FrameDirection direction)
{
    return {0, 0, 3915, direction == FrameDirection::Rows ? 2655 : 2685};
}

QList<TwipsBox> framePreviewLayout(FrameDirection direction, const QList<int>& framesPerBand)
{
    QList<TwipsBox> boxes;
    if (!frameShapeValid(framesPerBand))
        return boxes;
    const int bands = int(framesPerBand.size());
    const Split across = bandSplit(direction, bands);
    for (int b = 0; b < bands; ++b) {
        // Rows with counts 1 and 2: the first band gives (0, 0, 3915, 1290), the second (0, 1320,
        // 1945, 1290) and (1975, 1320, 1945, 1290).
        const Split along = frameSplit(direction, bands, framesPerBand[b]);
        for (int start : along.starts) {
            if (direction == FrameDirection::Rows)
                boxes.append({start, across.starts[b], along.size, across.size});
            else
                boxes.append({across.starts[b], start, across.size, along.size});
        }
    }
    return boxes;
}

}  // namespace quirnel
