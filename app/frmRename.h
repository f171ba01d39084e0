#pragma once
// The rename dialog of the file panel: offers RenameOldName; OK hands the typed name over in
// RenameNewName, Cancel (or closing the window) clears RenameOldName and sets RenameCancelled.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace quirnel {

class frmRename : public QDialog {
    Q_OBJECT
public:
    explicit frmRename(QWidget* owner);
    QLineEdit* txtNewFileName;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void reject() override;

private:
    void cmdOK_Click();
};

// Shows the dialog modally; true when OK confirmed a usable name in RenameNewName.
bool showRenameDialog(QWidget* owner);

}  // namespace quirnel
