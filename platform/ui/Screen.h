#pragma once
// Facts about the screen: logical pixels per inch, colour depth and size, and twip conversion
// (1440 twips to the inch of the screen's logical resolution).

#include <QRect>

namespace quirnel::Screen {

double logicalDpi();
bool IsSmallFontsScreen();       // 96 logical pixels per inch
double GetScreenColorCount();    // 2 to the power of the bits per pixel
double twipsPerPixel();
int toPixels(double twips);
double toTwips(int pixels);
// The available desktop area, in pixels and in twips.
QRect availablePixels();
double widthTwips();
double heightTwips();

}  // namespace quirnel::Screen
