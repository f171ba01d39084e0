#pragma once
// Window geometry given in twips (1440 to the inch of the screen's logical resolution), as the
// windows lay themselves out.

class QLabel;
class QString;
class QWidget;

namespace quirnel {

// A length in twips as screen pixels.
int px(double twips);

// Places a widget at a geometry given in twips.
template <class W>
W* placeTwips(W* widget, double left, double top, double width, double height)
{
    widget->setGeometry(px(left), px(top), px(width), px(height));
    return widget;
}

// A label sized to its text at a place in twips.
QLabel* twipsLabel(const QString& text, QWidget* parent, double left, double top);

}  // namespace quirnel
