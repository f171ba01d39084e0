#include "elements/ImagePreviewLayout.h"

#include <cmath>

namespace quirnel {

namespace {

constexpr double kBox = 3420, kBoxHeight = 3705, kBar = 195;
constexpr double kWide = 8220;

// Whole numbers, halves to even.
int whole(double v) { return static_cast<int>(std::nearbyint(v)); }

void setSteps(int& max, int& large, int& small, double value)
{
    max = whole(value);
    large = whole(max / 5.0);
    small = whole(max / 10.0);
}

}  // namespace

PreviewLayout layoutImagePreview(double W, double H)
{
    PreviewLayout l;
    if (W <= kBox && H <= kBoxHeight) {
        l.frameWidth = kCompactFrameWidth + W + 90;
        l.previewWidth = W - 30;
        l.previewHeight = H - 30;
    } else if ((W > kBox && H > kBoxHeight) || (W < kBox && W > kBox - kBar) || (H < kBoxHeight && H > kBoxHeight - kBar)) {
        l.frameWidth = kWide;
        l.corner = l.hBar = l.vBar = true;
        setSteps(l.vMax, l.vLarge, l.vSmall, H - (kBoxHeight - 170));
        setSteps(l.hMax, l.hLarge, l.hSmall, W - (kBox - 170));
    } else if (W <= kBox) {
        // Tall and narrow (a picture exactly as wide as the box included).
        l.frameWidth = kCompactFrameWidth + W + 90 + kBar;
        l.previewWidth = W + kBar;
        l.imageHeight = H;
        l.vBar = true;
        l.vBarLeft = W;
        l.vBarHeight = l.previewHeight;
        setSteps(l.vMax, l.vLarge, l.vSmall, H - (kBoxHeight + 30));
    } else {
        // Wide and short (a picture exactly as high as the box included).
        l.frameWidth = kWide;
        l.previewWidth = kBox;
        l.imageHeight = H;
        l.previewHeight = H + kBar - 30;
        l.hBar = true;
        l.hBarTop = H - 30;
        l.hBarWidth = kBox;
        setSteps(l.hMax, l.hLarge, l.hSmall, W - (kBox + 30));
    }
    return l;
}

}  // namespace quirnel
