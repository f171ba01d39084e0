#pragma once
// The frame shapes of the Frame Editor: a page divided into 2 or 3 bands (rows or columns),
// each band into 1 to 3 frames. Reading the count boxes, checking a shape, and where the
// preview puts each frame's box (twips, relative to the preview area).

#include <QList>
#include <QString>
#include <optional>

namespace quirnel {

enum class FrameDirection { Rows, Columns };

constexpr int kMinBands = 2;
constexpr int kMaxBands = 3;
constexpr int kMinFramesPerBand = 1;
constexpr int kMaxFramesPerBand = 3;
constexpr int kMaxFrames = kMaxBands * kMaxFramesPerBand;

// A count box's value: a whole number with nothing but blanks and line breaks around it.
// Anything else (empty, letters, a sign, a fraction) is no count. Numbers too long for an int
// read as INT_MAX, out of every range.
std::optional<int> readCount(const QString& text);

// The whole number a count box's text starts with, after any blanks, as the spinners read it:
// "2x" is 2, "2.5" is 2; 0 when the text starts with no number. Clamped to the range of an int.
int leadingNumber(const QString& text);

// 2 or 3 bands, each of 1 to 3 frames.
bool frameShapeValid(const QList<int>& framesPerBand);

struct TwipsBox {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const TwipsBox&) const = default;
};

// The preview area of a direction (its left and top are 0).
TwipsBox framePreviewArea(FrameDirection direction);

// The boxes of frames 0 .. n-1 in reading order (band by band; left to right in a row, top to
// bottom in a column). Empty when the shape is not valid.
QList<TwipsBox> framePreviewLayout(FrameDirection direction, const QList<int>& framesPerBand);

}  // namespace quirnel
