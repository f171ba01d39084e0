#include "core/StoredNumber.h"

#include <algorithm>
#include <cmath>

namespace quirnel {

std::optional<double> parseStoredNumber(const std::optional<QString>& text, double min, double max)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const double d = text->trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d) || d < min || d > max)
        return std::nullopt;
    return d;
}

double editorFontPoints(const QString& text)
{
    const std::optional<double> points = parseStoredNumber(text, 0, kMaxStoredTwips);
    if (!points || !(*points > 0))
        return 8;
    return std::clamp(*points, kMinEditorFontPoints, kMaxEditorFontPoints);
}

}  // namespace quirnel
