#pragma once
// The Characters window: a grid of 90 special characters. A click on a cell shows the
// character enlarged over it; a click on the enlarged character inserts its character reference
// at the caret of the active document. Modeless; one at a time.

#include <QDialog>
#include <QList>

class QLabel;

namespace quirnel {

class ToolHost;

class frmSpecChar : public QDialog {
    Q_OBJECT
public:
    // Takes its remembered place ("frmSpecCharTop", "frmSpecCharLeft"), by default centred on
    // the host's window.
    explicit frmSpecChar(ToolHost& host);

    QWidget* picContainer = nullptr;
    QList<QLabel*> txtChar;  // by cell index, 0 to 89
    QLabel* txtCharInsert = nullptr;

    // The cell under the pointer is highlighted, every other one plain; the enlarged
    // character hides.
    void txtChar_MouseMove(int index);
    void txtChar_Click(int index);
    void txtCharInsert_Click();
    void Form_Click();
    // The highlighted cell, or -1.
    int highlighted() const { return highlighted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    ToolHost& host_;
    int highlighted_ = -1;
};

// The open Characters window, or nullptr.
frmSpecChar* specialCharactersWindow();
// Opens the window over the host's window, or brings the open one to the front.
void showSpecialCharacters(ToolHost& host);

}  // namespace quirnel
