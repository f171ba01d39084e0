#pragma once
// "Link Element Editor": a LINK to an external style sheet at the caret.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace quirnel {

class ToolHost;

class frmStyLink : public QDialog {
    Q_OBJECT
public:
    explicit frmStyLink(ToolHost& host);

    QLineEdit* txtHref = nullptr;
    QLineEdit* txtTitle = nullptr;
    QPushButton* cmdFind = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOK_Click();
    void cmdFind_Click();

private:
    ToolHost& host_;
};

}  // namespace quirnel
