#pragma once
// The element windows' shared pieces: filling the element and attribute lists, opening and
// closing the Element List (frmAttr) and the Element Editor (frmTag), and the placement both
// remember.

#include "elements/WindowPlace.h"

#include <QString>

class QListWidget;
class QWidget;

namespace quirnel {

class RichTextBox;

// Adds the 92 element rows, each through ApplyElementCase as the options stand now, at the end
// of ElementListTarget; the list is not cleared first.
void FillElementList(QListWidget* ElementListTarget);
// Adds the attribute entries of the row selected in ElementListSource, each through
// ApplyAttributeCase, at the end of AttributeListTarget; nothing for the comment row or when no
// row is selected. The target is not cleared first.
void FillAttributeList(QListWidget* ElementListSource, QListWidget* AttributeListTarget);

// The text of the row selected in a list; empty when no row is selected.
QString selectedRowText(const QListWidget* list);

// Open the Element List or the Element Editor: one instance each, modeless, owned by the main
// window. An open window is brought to the front.
void showElementList();
void showElementEditor();
// Closes both windows. The main window calls it when a tag-case option changes, so that the
// next opening fills the lists in the new case.
void closeElementWindows();

// The active document's editor; nullptr when there is none.
RichTextBox* activeDocumentEditor();
// The window that owns the element windows (the main window), or nullptr.
QWidget* elementWindowOwner();
// The owner's frame in twips from the screen's top left; the screen when there is no owner.
struct TwipsRect {
    double left = 0, top = 0, width = 0, height = 0;
};
TwipsRect ownerPlacement();

// A "Config" value in twips; defaultValue when missing or not a number.
double configTwips(const QString& key, double defaultValue);
void saveConfigTwips(const QString& key, double twips);
// Moves a window to "<name>Top"/"<name>Left" (defaultPlace when missing), kept on the screen.
void placeWindow(QWidget& window, const QString& name, WindowPlace defaultPlace);
// Stores the window's "<name>Top" and "<name>Left".
void saveWindowPlace(const QWidget& window, const QString& name);

}  // namespace quirnel
