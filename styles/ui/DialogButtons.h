#pragma once
// The Cancel (left) and OK (right, the default button) row of the small style dialogs; Cancel
// closes the dialog.

class QBoxLayout;
class QDialog;
class QPushButton;

namespace quirnel {

void addCancelOkRow(QDialog& dialog, QBoxLayout& layout, QPushButton*& cmdCancel, QPushButton*& cmdOK);

}  // namespace quirnel
