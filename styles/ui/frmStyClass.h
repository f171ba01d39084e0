#pragma once
// "Quirnel Class Editor" / "Quirnel Id Editor": an empty class or ID rule at the caret, on a
// chosen selector or document wide.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quirnel {

class ToolHost;

class frmStyClass : public QDialog {
    Q_OBJECT
public:
    // kind: "class" or "id".
    frmStyClass(ToolHost& host, const QString& kind);

    QLabel* lblName = nullptr;
    QLineEdit* txtName = nullptr;
    QRadioButton* optStyClass[2] = {};  // With Selector, Document Wide
    QComboBox* cboStyClass = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOK_Click();

private:
    ToolHost& host_;
    QString prefix_;
};

}  // namespace quirnel
