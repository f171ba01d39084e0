#pragma once
// Numbers and flags kept as text in the settings store. Every stored number is read through
// parseStoredNumber, so a damaged or hand-edited value ("nan", "inf", "1e308") falls back to the
// reader's default instead of reaching a cast or a window size.

#include <QString>
#include <optional>

namespace quirnel {

// Twips a stored position or size may take (about 66,000 pixels either way).
inline constexpr double kMaxStoredTwips = 1'000'000;
// The point sizes the editor draws; stored sizes outside are clamped into this range.
inline constexpr double kMinEditorFontPoints = 1;
inline constexpr double kMaxEditorFontPoints = 400;

// The number the text holds (blanks around it allowed); nullopt when the text is missing, empty,
// not a number, not finite, or outside [min, max].
std::optional<double> parseStoredNumber(const std::optional<QString>& text, double min, double max);

// Converts a stored text to a Boolean as the settings hold them: "True"/"False" in any letter
// case, or an integer (0 false, anything else true). nullopt when it is neither.
std::optional<bool> parseStoredBool(const QString& text);
// A flag as it is stored: "True" or "False".
inline QString flagText(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }

// The editor's font size in points from its stored text: 8 when the text holds no usable
// number or nothing above 0, else the number clamped to what the editor can draw.
double editorFontPoints(const QString& text);

}  // namespace quirnel
