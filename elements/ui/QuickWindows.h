#pragma once
// Pieces the quick dialogs share: how editor text shows in their boxes, their picker buttons.

#include <QString>
#include <QStringList>

class QComboBox;
class QIcon;
class QToolButton;
class QWidget;

namespace quirnel {

// Editor text (CR LF line breaks) as a text box holds it (LF).
QString boxText(QString editorText);

// The small pictures of the dialogs' picker buttons.
enum class QuickIcon { File, Folder, Favourites, Image, Colour, Font };
QIcon quickIcon(QuickIcon which);
// A flat picker button with its key (object name), tool tip and picture.
QToolButton* pickerButton(QWidget* parent, const QString& key, const QString& tip, QuickIcon icon);
// An editable drop-down with the given list and an empty text.
QComboBox* editableCombo(QWidget* parent, const QStringList& items);

}  // namespace quirnel
