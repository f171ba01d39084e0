/*
 * Turns stored text into a range-checked number, a font size or a flag; the last two use
 * parseStoredNumber for their numeric part.
 */
#include "core/StoredNumber.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quirnel {

std::optional<double> parseStoredNumber(const std::optional<QString>& text, double min, double max)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const double d = text->trimmed().toDouble(&ok);
    // NaN compares false with both bounds, so it takes the isfinite test to reject it.
    if (!ok || !std::isfinite(d) || d < min || d > max)
        return std::nullopt;
    return d;
}

double editorFontPoints(const QString& text)
{
    const std::optional<double> points = parseStoredNumber(text, 0, kMaxStoredTwips);
    // "0" gives 8, and so does "2000000", which is out of range; "0.5" is clamped to 1 and "1000"
    // to 400.
    if (!points || !(*points > 0))
        return 8;
    return std::clamp(*points, kMinEditorFontPoints, kMaxEditorFontPoints);
}

std::optional<bool> parseStoredBool(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    // With the full double range allowed, "-1" and "0.5" both read as true.
    if (const auto n = parseStoredNumber(t, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max()))
        return *n != 0;
    return std::nullopt;
}

}  // namespace quirnel
