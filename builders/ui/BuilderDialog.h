#pragma once
// What the builder windows share: twips to pixels (TwipsGeometry), showing a window modally over
// its host without waiting for it, and refusing a count box whose text is not a count of its range.

#include "core/ui/TwipsGeometry.h"

#include <QColor>
#include <QString>

class QDialog;
class QSpinBox;
class QWidget;

namespace quirnel {

class ToolHost;

// Shows the window modal to the application, centred over the host's window (or at its own
// place when centred is false); it deletes itself when it closes. Returns at once.
void showBuilderWindow(QDialog& window, ToolHost& host, bool centred = true);

// Window flags of the builders: a fixed border with a title and a close box.
constexpr Qt::WindowFlags kBuilderWindowFlags =
    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// Fills a widget's background (or, for an edit box, its text area) with a colour.
void paintBackground(QWidget& widget, const QColor& colour);

// A spin box for a count from 1 to `maximum`, starting at 1; typing is allowed, but only
// digits that can make a count of the range are taken.
QSpinBox* countSpinBox(int maximum, QWidget* parent);

// True when the spin box holds a count of its range; otherwise tells the user (naming what is
// counted, "number of rows"), gives the box the focus and returns false.
bool countAccepted(QSpinBox& box, const QString& what, ToolHost& host, const QString& title);

}  // namespace quirnel
