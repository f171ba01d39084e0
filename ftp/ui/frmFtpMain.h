#pragma once
// "Quirnel FTP": the local folder and files beside the current remote folder, the file and
// folder commands on both sides, transfers of whole selections, a plain-text trace of the
// conversation and the connection buttons. Everything waits on the FTP component's results; the
// window never blocks.

#include "ftp/HostProfiles.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QToolButton;
class QTimer;
class QTreeWidget;

namespace quirnel {

class FtpClient;
class PasswordStore;
class ToolHost;

class frmFtpMain : public QWidget {
    Q_OBJECT
public:
    // `passwords` may be handed in (tests); without one the system keyring is used.
    explicit frmFtpMain(ToolHost& host, std::unique_ptr<PasswordStore> passwords = nullptr);
    ~frmFtpMain() override;

    // Opens the one FTP window, or brings it forward.
    static frmFtpMain* open(ToolHost& host);

    // The list the user chose last; the commands act on it.
    enum class Pane { None, LocalFolder, LocalFile, Remote };
    Pane pane() const { return m_pane; }
    QString localFolder() const { return m_localFolder; }
    QString remoteFolder() const { return m_remoteFolder; }
    bool connected() const;
    FtpClient& client() { return *m_client; }

    // The host rows as the combo shows them.
    const QList<HostListRow>& hostRows() const { return m_rows; }
    void chooseHost(int row);
    void setLocalFolder(const QString& folder);
    // Makes `pane` the chosen list (as a click on it does).
    void choose(Pane pane);

    // Commands (buttons and the pop-up menu).
    void cmdConnect_Click();
    void cmdDisconnect_Click();
    void cmdAbort_Click();
    void cmdSetup_Click();
    void cmdMakeDir_Click();
    void cmdRemoveDir_Click();
    void cmdRename_Click();
    void cmdDelete_Click();
    void cmdUpload_Click();
    void cmdDnload_Click();
    void setAsStartupFolder();
    void openRemoteEntry();

    QComboBox* cboRemoteHost;
    QComboBox* cboSound;
    QLabel* lblCurDirectory;
    QLabel* lblLocalPath;
    QListWidget* dirLocal;
    QListWidget* filLocal;
    QTreeWidget* ListView1;
    QProgressBar* busy;
    QPlainTextEdit* txtDebug;
    QLabel* lblStatus;   // left status label
    QLabel* lblPercent;  // right status label
    QSplitter* splitter;
    QToolButton* btnList;
    QToolButton* btnDetails;
    QPushButton *cmdMakeDir, *cmdRemoveDir, *cmdRename, *cmdDelete, *cmdDnload, *cmdUpload;
    QPushButton *cmdConnect, *cmdDisconnect, *cmdSetup, *cmdAbort, *cmdClose;
    QMenu* mnuPopUp;
    QTimer* Timer1;  // the wait before a lost connection is tried again

    // How many times a command cut off by a lost connection is tried again.
    static constexpr int kRetries = 2;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum class Run { None, Download, Upload, Delete };
    // Trying again after a lost connection: waiting for Timer1, logging in again, returning to
    // the remote folder.
    enum class Retry { None, Waiting, Reconnecting, Returning };

    void fillHosts();
    void refillHostsAfterSetup(int chosen);
    void onResult(int op, int error, const QString& text);
    void onTrace(const QString& line);
    void onProgress(qint64 bytes);
    void onListing();
    void openConnection();
    bool retryOrReportLoss(int op, int error);
    void retryNow();
    void resumeInterrupted();
    void reportLostConnection();
    void relistRemote();
    // Connect, the host box and Setup while the line is in use or not; Disconnect the other way.
    void setLineControls(bool inUse);
    // No reconnection or resend pending any more.
    void stopRetrying();
    void setDisconnected();
    void setPanesEnabled(bool on);
    void setBusy(bool on);
    void clearLabels();
    void nextDownload();
    void nextUpload();
    // Starts the queued transfers (m_queue) of a download or upload run; endRun closes it.
    void startRun(Run run);
    void endRun();
    void playCompletionSound();
    void refreshLocal();
    void showPopup(QWidget* list, const QPoint& at);
    void updateCommandButtons();
    QString remoteName() const;
    bool remoteIsFolder() const;
    int warn(const QString& text, int style = 0);
    bool confirm(const QString& lead, const QString& name);

    ToolHost& m_host;
    std::unique_ptr<PasswordStore> m_passwords;
    FtpClient* m_client;
    QList<HostListRow> m_rows;
    FtpHostProfile m_profile;
    QString m_password;
    QString m_firewallPassword;
    int m_passwordLoad = 0;
    Pane m_pane = Pane::None;
    QString m_localFolder;
    QString m_remoteFolder;
    bool m_hasStartFolder = false;
    bool m_removingFolder = false;
    bool m_closing = false;
    Run m_run = Run::None;
    QStringList m_queue;      // names (remote) or full paths (local) of the running run
    QList<qint64> m_sizes;    // their sizes, -1 when unknown
    int m_queuePos = 0;
    qint64 m_expected = -1;
    QString m_progressPrefix;
    Retry m_retry = Retry::None;
    int m_retries = 0;  // attempts since the command last went through
};

}  // namespace quirnel
