#pragma once
// The small dialogs that ask for one name (a new folder, a rename): their layout and the check
// that refuses names which cannot be used.

#include <QString>

class QDialog;
class QLineEdit;
class QPushButton;

namespace quirnel {

// Lays out an optional prompt, the name box and OK / Cancel; Enter in the box acts as OK.
void layOutNameInput(QDialog& dialog, const QString& prompt, QLineEdit& box, QPushButton& ok, QPushButton& cancel);

// True when the box holds a usable name; otherwise says why (kind: "a folder name", "a name")
// under the title and puts the focus back into the box.
bool acceptUsableName(QDialog& dialog, QLineEdit& box, const QString& kind, const QString& title);

}  // namespace quirnel
