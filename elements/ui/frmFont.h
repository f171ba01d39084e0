#pragma once
// The Quick Font dialog: wraps the active document's selection in a FONT element with a
// relative size, a face and a colour.

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace quirnel {

class ToolHost;

class frmFont : public QDialog {
    Q_OBJECT
public:
    // Centred on the host's window each time; remembers nothing.
    explicit frmFont(ToolHost& host);

    QGroupBox* FontFrame = nullptr;
    QComboBox* FontComboSize1 = nullptr;
    QComboBox* FontComboSize2 = nullptr;
    QLineEdit* FontTextColor = nullptr;
    QToolButton* FontToolBarColor = nullptr;
    QLineEdit* FontTextFace = nullptr;
    QToolButton* FontToolBarFace = nullptr;
    QPushButton* FontCmdOK = nullptr;
    QPushButton* FontCmdCancel = nullptr;

    void FontToolBarColor_Click();
    void FontToolBarFace_Click();
    void FontCmdOK_Click();

private:
    ToolHost& host_;
};

}  // namespace quirnel
