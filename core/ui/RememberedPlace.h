#pragma once
// Where the tool windows appear: the place a window remembers under "<name>Top" and "<name>Left"
// in "Config" (twips, kept on the screen), the centre of its owner or the middle of the screen.

#include "core/WindowPlace.h"

#include <QString>

class QDialog;
class QWidget;

namespace quirnel {

// The owner's frame in twips from the screen's top left; the screen when there is no owner.
struct TwipsRect {
    double left = 0, top = 0, width = 0, height = 0;
};
TwipsRect ownerPlacement(const QWidget* owner);
// The place that centres the window on its owner (the screen when there is none).
WindowPlace centredOn(const QWidget& window, const QWidget* owner);

// A "Config" value in twips; defaultValue when missing or not a number.
double configTwips(const QString& key, double defaultValue);
void saveConfigTwips(const QString& key, double twips);
// Moves a window to "<name>Top"/"<name>Left" (defaultPlace when missing), kept on the screen.
void placeWindow(QWidget& window, const QString& name, WindowPlace defaultPlace);
// Moves a window that remembers no place to the centre of its owner, kept on the screen.
void centreOnOwner(QWidget& window, const QWidget* owner);
// Moves a window to the middle of the available screen area; across only when vertically is
// false.
void centreOnScreen(QWidget& window, bool vertically = true);
// Stores the window's "<name>Top" and "<name>Left".
void saveWindowPlace(const QWidget& window, const QString& name);
// Shows the owner and makes it the active window again, as a closing tool window hands back to it.
void showOwnerAgain(QWidget* owner);
// Moves a dialog to its remembered place (placeWindow) and stores the place whenever it closes.
void rememberDialogPlace(QDialog& dialog, const QString& name, WindowPlace defaultPlace);

}  // namespace quirnel
