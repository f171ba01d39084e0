#pragma once
// What the builder windows share: twips to pixels (TwipsGeometry), showing a window modally over
// its host without waiting for it, and the count boxes that only their spinners change.

#include "core/ui/TwipsGeometry.h"

#include <QColor>
#include <QString>

class QDialog;
class QSpinBox;
class QWidget;

namespace quirnel {

class ToolHost;

// Shows the window modal to the application, centred over the host's window (or at its own
// place when centred is false); it deletes itself when it closes and is never left minimised.
// Returns at once.
void showBuilderWindow(QDialog& window, ToolHost& host, bool centred = true);

// Fills a widget's background (or, for an edit box, its text area) with a colour.
void paintBackground(QWidget& widget, const QColor& colour);

// A count from 1 to `maximum`, starting at 1, that only its spinner (arrows, arrow keys, wheel)
// changes: nothing can be typed into it.
QSpinBox* countSpinBox(int maximum, QWidget* parent);

}  // namespace quirnel
