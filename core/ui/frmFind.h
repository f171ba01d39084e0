#pragma once
// The Find & Replace window: a small modeless window owned by the main window that finds,
// replaces one hit or every occurrence in the active document. FindNext is the search the Edit
// menu and the window share.

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quirnel {

class ToolHost;

class frmFind : public QDialog {
    Q_OBJECT
public:
    explicit frmFind(ToolHost& host);

    QLabel* Label1[2] = {};
    QLineEdit* txtFind = nullptr;
    QLineEdit* txtReplace = nullptr;
    QCheckBox* chkCase = nullptr;
    QPushButton* cmdFind = nullptr;
    QPushButton* cmdReplace = nullptr;
    QPushButton* cmdReplaceAll = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdFind_Click();
    void cmdReplace_Click();
    void cmdReplaceAll_Click();
    void cmdCancel_Click();
    void chkCase_Click();
    void txtFind_Change();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;  // Esc: the Cancel button

private:
    ToolHost& host_;
};

// The loaded Find & Replace window, or nullptr.
frmFind* findWindow();

// The text the Edit menu puts into a find box: the document's selection, else FindText.
QString findBoxPreset(const QString& selectedText);

// Edit menu "&Find / Replace" (Ctrl+F): presets the find box, starts a new search and shows the
// window (loading it when needed).
void showFindWindow(ToolHost& host);

// Searches the host's active document forward for FindText and selects the hit, or reports the
// end of the search with the count of single replacements.
void FindNext(ToolHost& host);

}  // namespace quirnel
