#pragma once
// The OK and Cancel row under a dialog's fields. Each call makes both buttons (in the row's
// order), OK the default button, and lets Cancel close the dialog; the caller connects OK and
// adds the row to its layout.

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace quirnel {

// OK then Cancel, at the right (the quick dialogs).
QHBoxLayout* okCancelRow(QDialog& dialog, QPushButton*& cmdOK, QPushButton*& cmdCancel);
// Cancel (left) then OK (the small style dialogs).
QHBoxLayout* cancelOkRow(QDialog& dialog, QPushButton*& cmdCancel, QPushButton*& cmdOK);

}  // namespace quirnel
