#pragma once
// The new-folder dialog: asks for a folder name.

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
    // The name accepted with OK; empty until then.
    QString NewFolderName;

private:
    void cmdOK_Click();
};

// Shows the dialog modally, owned by `owner`; returns the name, empty after Cancel.
QString showNewFolderDialog(QWidget* owner);

}  // namespace quirnel
