/*
 * Turns lengths in twips into screen pixels through Screen, and places labels sized to their text
 * with them.
 */
#include "core/ui/TwipsGeometry.h"

#include "platform/ui/Screen.h"

#include <QLabel>

namespace quirnel {

int px(double twips) { return Screen::toPixels(twips); }

QLabel* twipsLabel(const QString& text, QWidget* parent, double left, double top)
{
    auto* l = new QLabel(text, parent);
    l->move(px(left), px(top));
    l->adjustSize();
    return l;
}

}  // namespace quirnel
