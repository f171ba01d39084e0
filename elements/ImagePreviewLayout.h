#pragma once
// How the Quick Image dialog lays out its preview for a picture of a given size: how wide the
// dialog grows, which scroll bars show and how far they scroll. All sizes in twips. Widget-free.

namespace quirnel {

struct PreviewLayout {
    double frameWidth = 4695;  // the dialog is 180 wider
    double previewWidth = 3420, previewHeight = 3705;
    double imageHeight = 0;    // set when a single bar shows
    bool hBar = false, vBar = false, corner = false;
    double hBarTop = 3510, hBarWidth = 3225;
    double vBarLeft = 3225, vBarHeight = 3510;
    int hMax = 0, hLarge = 0, hSmall = 0;
    int vMax = 0, vLarge = 0, vSmall = 0;

    double windowWidth() const { return frameWidth + 180; }
    bool operator==(const PreviewLayout&) const = default;
};

// The compact dialog: the preview out of view.
constexpr double kCompactFrameWidth = 4695;

// The layout for a picture W x H twips. A picture exactly as wide as the box and taller than it
// takes the vertical bar; one exactly as high and wider takes the horizontal bar.
PreviewLayout layoutImagePreview(double W, double H);

}  // namespace quirnel
