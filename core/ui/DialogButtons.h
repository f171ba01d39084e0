#pragma once
// The OK and Cancel row under a dialog's fields. Each call makes both buttons (in the row's
// order) and lets Cancel close the dialog; the caller connects OK, makes it the default button
// where the window has one (no other window does), and adds the row to its layout.

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace quirnel {

// OK then Cancel, at the right (the quick dialogs).
QHBoxLayout* okCancelRow(QDialog& dialog, QPushButton*& cmdOK, QPushButton*& cmdCancel);
// Cancel (left) then OK (the small style dialogs).
QHBoxLayout* cancelOkRow(QDialog& dialog, QPushButton*& cmdCancel, QPushButton*& cmdOK);

}  // namespace quirnel
