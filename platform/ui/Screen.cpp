/*
 * Measures the primary screen, asked anew on each call, and converts between pixels and twips;
 * with no primary screen it works with 96 logical pixels per inch, 24 bits and 1024 by 768.
 */
#include "platform/ui/Screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace quirnel::Screen {

namespace {
QScreen* primary() { return QGuiApplication::primaryScreen(); }
}

double logicalDpi()
{
    QScreen* s = primary();
    return s ? s->logicalDotsPerInchX() : 96.0;
}

bool IsSmallFontsScreen()
{
    return std::lround(logicalDpi()) == 96;
}

double GetScreenColorCount()
{
    QScreen* s = primary();
    const int depth = s ? s->depth() : 24;
    return std::pow(2.0, depth);
}

double twipsPerPixel()
{
    return 1440.0 / logicalDpi();
}

// At 96 pixels per inch a pixel is 15 twips, so 100 twips are 6.67 pixels and round to 7.
int toPixels(double twips)
{
    return static_cast<int>(std::lround(twips / twipsPerPixel()));
}

double toTwips(int pixels)
{
    return pixels * twipsPerPixel();
}

QRect availablePixels()
{
    QScreen* s = primary();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

double widthTwips() { return toTwips(availablePixels().width()); }
double heightTwips() { return toTwips(availablePixels().height()); }

}  // namespace quirnel::Screen
