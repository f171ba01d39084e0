#pragma once
// The Horizontal Rule dialog, the Comment Editor and the Email dialog: each builds one piece of
// markup and inserts it in place of the active document's selection.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace quirnel {

class ToolHost;

class frmHR : public QDialog {
    Q_OBJECT
public:
    // Starts with size 3, width 100, no alignment and shading on; centred on the host's window.
    explicit frmHR(ToolHost& host);

    QComboBox* cboAlign = nullptr;
    QLineEdit* txtSize = nullptr;
    QToolButton* UpDnSizeUp = nullptr;
    QToolButton* UpDnSizeDown = nullptr;
    QLineEdit* txtWidth = nullptr;
    QToolButton* UpDnWidthUp = nullptr;
    QToolButton* UpDnWidthDown = nullptr;
    QCheckBox* chkShade = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOK_Click();

private:
    ToolHost& host_;
};

class frmComment : public QDialog {
    Q_OBJECT
public:
    // The box starts with the active document's selection.
    explicit frmComment(ToolHost& host);

    QPlainTextEdit* txtComment = nullptr;
    QPushButton* ComCmdOK = nullptr;
    QPushButton* ComCmdCancel = nullptr;

    void ComCmdOK_Click();

private:
    ToolHost& host_;
};

class frmEmail : public QDialog {
    Q_OBJECT
public:
    // Takes its remembered place ("frmEmailTop", "frmEmailLeft"), by default centred on the
    // host's window.
    explicit frmEmail(ToolHost& host);

    QLineEdit* txtEmail = nullptr;
    QPlainTextEdit* txtDescription = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOK_Click();

private:
    ToolHost& host_;
};

}  // namespace quirnel
