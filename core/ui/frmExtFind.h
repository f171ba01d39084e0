#pragma once
// The advanced find window: replaces one text by another in all open documents or in a list of
// files at once, logging what it did. A listed file open in a tab is changed there (undoable,
// left to be saved); in the selected-files mode any other listed file is changed on disk, in the
// open-files mode it is left alone.

#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace quirnel {

class ToolHost;

class frmExtFind : public QDialog {
    Q_OBJECT
public:
    explicit frmExtFind(ToolHost& host);

    QLabel* Label1[2] = {};
    QPlainTextEdit* txtFind = nullptr;
    QPlainTextEdit* txtReplace = nullptr;
    QGroupBox* fraOptions = nullptr;
    QCheckBox* chkCase = nullptr;
    QRadioButton* OptRepAll = nullptr;
    QRadioButton* OptRepSel = nullptr;
    QLabel* labFileList = nullptr;
    QListWidget* lstFiles = nullptr;
    QPushButton* cmdFindFile = nullptr;
    QPushButton* cmdDirectory = nullptr;
    QPushButton* cmdRemove = nullptr;
    QCheckBox* chkLog = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdLog = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOK = nullptr;

    // The listed paths in order.
    QStringList fileList() const;
    // The search and replacement texts with CR LF line breaks.
    QString findText() const;
    QString replacementText() const;

    void OptRepAll_Click();
    void OptRepSel_Click();
    void chkCase_Click();
    void txtFind_Change();
    void txtReplace_Change();
    void cmdFindFile_Click();
    void cmdDirectory_Click();
    void cmdRemove_Click();
    void cmdClear_Click();
    void cmdOK_Click();
    void cmdLog_Click();
    void cmdCancel_Click();

    // FindText and FindMatchCase take the window's search text and Match Case.
    void keepSearchState();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;  // Esc presses OK

private:
    void setFileList(const QStringList& paths);
    void updateOk();
    qint64 replaceInOpenDocument(int index, const QString& find, const QString& replacement);
    // The paths of the open documents that have a file, in tab order.
    QStringList openFilePaths();

    ToolHost& host_;
};

// The loaded advanced find window, or nullptr.
frmExtFind* advancedFindWindow();

// Edit menu "&Advanced Find / Replace": presets the search box, starts a new search and shows
// the window (loading it when needed), centred over the main window.
void showAdvancedFindWindow(ToolHost& host);

// The log window's "Close Advanced Find & Replace": keeps the search text and Match Case, then
// unloads the advanced window and the log window.
void closeAdvancedFindAndLog();

}  // namespace quirnel
