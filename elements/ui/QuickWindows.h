#pragma once
// Pieces the quick dialogs share: how editor text shows in their boxes, their picker buttons.

#include "platform/ui/Screen.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QIcon;
class QLabel;
class QToolButton;
class QWidget;

namespace quirnel {

// Editor text (CR LF line breaks) as a text box holds it (LF).
QString boxText(QString editorText);

// The small pictures of the dialogs' picker buttons.
enum class QuickIcon { File, Favourites, Image, Colour, Font };
QIcon quickIcon(QuickIcon which);
// A flat picker button with its key (object name), tool tip and picture.
QToolButton* pickerButton(QWidget* parent, const QString& key, const QString& tip, QuickIcon icon);
// An editable drop-down with the given list and an empty text.
QComboBox* editableCombo(QWidget* parent, const QStringList& items);

// Geometry given in twips.
template <class W>
W* placeTwips(W* widget, double left, double top, double width, double height)
{
    widget->setGeometry(Screen::toPixels(left), Screen::toPixels(top), Screen::toPixels(width), Screen::toPixels(height));
    return widget;
}
// A label sized to its text at a place in twips.
QLabel* twipsLabel(const QString& text, QWidget* parent, double left, double top);

}  // namespace quirnel
