#pragma once
// The log window of the advanced find and replace: shows the log of the runs (the user may edit
// it) and saves it as a text file.

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

namespace quirnel {

class ToolHost;

class frmLog : public QDialog {
    Q_OBJECT
public:
    explicit frmLog(ToolHost& host);

    QPlainTextEdit* txtLog = nullptr;
    QPushButton* cmdCloseFR = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdSave = nullptr;

    // The log box's text, line breaks CR LF.
    QString logText() const;
    void appendLog(const QString& text);

    void cmdCloseFR_Click();
    void cmdClose_Click();
    void cmdSave_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ToolHost& host_;
};

// The loaded log window, or nullptr.
frmLog* logWindow();
// The log window, loaded hidden when it is not; loading shows ReplaceLog.
frmLog& loadLogWindow(ToolHost& host);
// Shows the log window modeless, owned by the host's window.
void showLogWindow(ToolHost& host);
// Unloads the log window when it is loaded.
void unloadLogWindow();

}  // namespace quirnel
