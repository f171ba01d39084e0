#pragma once
// The user-defined buttons dialog: edits the text and tooltip of the fourteen buttons of the
// User toolbar page one at a time and stores them in the settings.

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

namespace quirnel {

class frmEditor;

class frmUserDef : public QDialog {
    Q_OBJECT
public:
    explicit frmUserDef(frmEditor& owner);

    // Shows the stored definition of button 1 on the first tab.
    void Form_Load();
    // Shows the stored definition of button n (1 to 14); unsaved edits are dropped.
    void TabStrip_Click(int n);
    // Stores the shown button's text and tooltip and refreshes the User page's tooltips.
    void cmdOK_Click();
    void cmdCancel_Click();

    // The button whose definition is shown (1 to 14).
    int shownButton() const;

    QTabBar* TabStrip = nullptr;
    QGroupBox* fraUDB = nullptr;
    QPlainTextEdit* txtUDB = nullptr;
    QLabel* lblTip = nullptr;
    QLineEdit* txtTip = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    frmEditor& owner_;
};

// Opens the dialog modally over the main window.
void showUserDef(frmEditor& w);

}  // namespace quirnel
