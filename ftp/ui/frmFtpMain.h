#pragma once
// "Quirnel FTP": the local folder and files beside the current remote folder, the file and
// folder commands on both sides, transfers of whole selections, a plain-text trace of the
// conversation and the connection buttons. The connection and its runs are an FtpSession; the
// window drives it and shows what it reports. Nothing here blocks on the server.

#include "ftp/FtpSession.h"
#include "ftp/HostProfiles.h"

#include <QWidget>

#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QToolButton;

namespace quirnel {

class PasswordStore;
class RemoteList;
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
    QString remoteFolder() const;
    bool connected() const;
    FtpClient& client() { return m_session->client(); }

    // The host rows as the combo shows them.
    const QList<HostListRow>& hostRows() const { return m_rows; }
    // The host choice: the row becomes the host box's entry and its profile the window's.
    void chooseHost(int row);
    void setLocalFolder(const QString& folder);
    // Makes `pane` the chosen list (as a click on it does).
    void choose(Pane pane);
    // Lays out the panes with the left one x twips wide, kept between 1900 and the window's
    // width - 4020 (the second bound wins on a narrow window); x is changed to the width used.
    void SizeControls(double& x);
    // The pop-up menu of one of the three lists, with the items that fit the entry chosen there.
    void showPopup(QWidget* list, const QPoint& globalPos);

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
    RemoteList* ListView1;
    QProgressBar* busy;
    QPlainTextEdit* txtDebug;
    QLabel* lblStatus;   // left status label
    QLabel* lblPercent;  // right status label
    QSplitter* splitter;
    QToolButton* btnList;
    QToolButton* btnDetails;
    QLabel* imgArrow[3] = {};  // 1: the buttons act on the local files, 2: on the remote ones
    QPushButton *cmdMakeDir, *cmdRemoveDir, *cmdRename, *cmdDelete, *cmdDnload, *cmdUpload;
    QPushButton *cmdConnect, *cmdDisconnect, *cmdSetup, *cmdAbort, *cmdClose;
    QMenu* mnuPopUp;
    // The pop-up's items 1 to 9: MkDir, RmDir, Rename, Delete, -, Upload, Download, -, Set as
    // startup folder.
    QAction* mnuPopUpItem[10] = {};

    // How many times a command cut off by a lost connection is tried again.
    static constexpr int kRetries = FtpSession::kRetries;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fillHosts();
    void followHostBox(int row);
    void refillHostsAfterSetup(int chosen);
    void saveStartupHost();
    void loginWith(const QString& password, const QString& firewallPassword);
    void onTrace(const QString& line);
    void onProgress(qint64 bytes);
    void onListed(const RemoteListing& listing);
    void onFileStarted(FtpSession::Run run, const QString& name, qint64 size);
    void onRunEnded(const FtpSession::RunEnd& end);
    void onRefused(int op, int error, const QString& text);
    void onRetryScheduled(bool lineLost, int attempt);
    void reportLostConnection(FtpSession::Run run, int tried);
    void showRemoteFolder();
    void updateLineControls();
    void setDisconnected();
    void setPanesEnabled(bool on);
    void setBusy(bool on);
    void clearLabels();
    void showArrow(int which);
    void playCompletionSound();
    void refreshLocal();
    void updateCommandButtons();
    const RemoteEntry* remoteEntry() const;
    // The slot of the open document showing this file, if any.
    std::optional<int> documentShowing(const QString& path);
    void onFileReceived(const QString& name);
    void renameCancelled();
    int warn(const QString& text, int style = 0, const QString& title = {});
    bool confirm(const QString& lead, const QString& name);
    // Asks whether the existing file or entry `name` may be replaced.
    bool confirmReplace(const QString& name);

    ToolHost& m_host;
    std::unique_ptr<PasswordStore> m_passwords;
    FtpSession* m_session;
    QList<HostListRow> m_rows;
    FtpHostProfile m_profile;  // the profile of the host box's entry; empty when it has none
    QString m_profileKey;
    bool m_awaitingPassword = false;
    int m_connectNumber = 0;
    Pane m_pane = Pane::None;
    QString m_localFolder;
    qint64 m_expected = -1;
    QString m_progressPrefix;
    double m_splitterTwips = 7140;  // where the user left the splitter
};

}  // namespace quirnel
