#pragma once
// The new-folder dialog: asks for a folder name; OK stores it in NewFolderName.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace quirnel {

class frmFtpInput : public QDialog {
    Q_OBJECT
public:
    explicit frmFtpInput(QWidget* owner);
    QLineEdit* txtDirectory;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    void cmdOK_Click();
};

// Shows the dialog modally; afterwards NewFolderName holds the name, or is unchanged after Cancel.
void showNewFolderDialog(QWidget* owner);

}  // namespace quirnel
