#pragma once
// One FTP connection as the FTP window drives it, without widgets: the login (and the visit to
// the host's start folder), listings, folder commands, and the runs that download, upload or
// delete a queue of files one after another.
//
// A listing, folder change or transfer cut off by a lost line, or a transfer whose data broke
// off or arrived short, is tried again kRetries times, retryDelay() apart (on a new login in the
// same remote folder when the line went); then the loss is reported. Deletions, renames and new
// or removed folders are never repeated: the first attempt may have gone through. Every refusal
// ends its run and names the files the run did not reach.

#include "ftp/FtpClient.h"
#include "ftp/ListingParser.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class QTimer;

namespace quirnel {

// What a login needs.
struct FtpLogin {
    QString address;
    quint16 port = 21;
    QString user;
    QString password;
    FirewallSettings firewall;
    TransferMode type = TransferMode::Binary;
    bool passiveOff = false;
    QString startFolder;  // visited after the login; empty: the login folder is listed
};

// A profile's address: "host", or "host:port" for another port. A bare IPv6 address keeps its
// colons.
std::pair<QString, quint16> splitHostAndPort(const QString& address);

// The message for a failed request: the reply's number and text, or the words the FTP window
// uses for the common failures.
QString ftpErrorMessage(int op, int error, const QString& text);

class FtpSession : public QObject {
    Q_OBJECT
public:
    enum class Run { None, Download, Upload, Delete };
    enum class Outcome { Completed, Refused, Aborted };
    // How a run ended. After a refusal, error and text are the failed request's, and notDone
    // names the files the run did not reach, the refused one first.
    struct RunEnd {
        Run run = Run::None;
        Outcome outcome = Outcome::Completed;
        int op = 0;
        int error = 0;
        QString text;
        QStringList notDone;
    };

    static constexpr int kRetries = 2;
    static constexpr int kRetryDelayMs = 2000;

    explicit FtpSession(QObject* parent = nullptr);
    ~FtpSession() override;

    FtpClient& client() { return *m_client; }
    // The wait before a cut-off command is tried again.
    void setRetryDelay(int ms);
    int retryDelay() const;

    bool connected() const;  // logged in
    // Connecting, logged in, or waiting to try again: Connect is not offered.
    bool inUse() const;
    Run run() const { return m_run; }
    // No run and no rename waiting for the server's word: another command may start.
    bool idle() const { return m_run == Run::None && !m_rename; }
    // The current remote folder as the server last named it.
    QString remoteFolder() const { return m_folder; }

    // Logs in; the start folder is visited and listed (else the login folder).
    void open(const FtpLogin& login);
    // Disconnect: drops the run and every request and closes the line.
    void close();
    // Abort: stops the running transfer and closes the line.
    void abort();

    void changeFolder(const RemoteName& folder);
    void parentFolder();
    void makeFolder(const QString& name);
    void removeFolder(const RemoteName& folder);
    void rename(const RemoteName& from, const QString& to);
    // The same onto a name the listing does not show (a server may hide dot files): the server
    // is asked first whether it holds `to`; when it does, the rename goes ahead only when
    // mayReplace() says so. When the server cannot say, the rename goes ahead.
    void renameUnlisted(const RemoteName& from, const QString& to, std::function<bool()> mayReplace);

    // The runs; each starts only while logged in and no other run is under way. Downloads land
    // in localFolder under their remote names.
    void download(const QList<RemoteEntry>& files, const QString& localFolder);
    void upload(const QStringList& localPaths);
    void deleteFiles(const QList<RemoteEntry>& files);

signals:
    // connected(), inUse() or run() may have changed.
    void stateChanged();
    void folderChanged(const QString& folder);
    // A listing was asked for (the old one is gone), and its entries once it arrived.
    void listingStarted();
    void listed(const RemoteListing& listing);
    // The next file of a run is on its way (size -1 when unknown), and a download has landed.
    void fileStarted(Run run, const QString& name, qint64 size);
    void fileReceived(const QString& name);
    void runEnded(const FtpSession::RunEnd& end);
    // A request outside a run failed (a refused login, a folder that could not be made).
    void refused(int op, int error, const QString& text);
    // A cut-off command will be tried again after retryDelay(): attempt of kRetries. lineLost
    // tells a lost line from a transfer that broke off.
    void retryScheduled(bool lineLost, int attempt);
    // The line is gone for good after `tried` attempts to get it back (none when it went during
    // the login, or during a command that is never repeated); the run (if any) with it.
    void lineLost(Run run, int tried);
    // The line closed (Disconnect, Abort, a refused login, a timeout).
    void closed();

private:
    enum class Retry { None, Waiting, Reconnecting, Returning };
    struct PendingRename {
        RemoteName from;
        QString to;
        std::function<bool()> mayReplace;
    };
    struct QueuedFile {
        RemoteName remote;
        QString local;  // uploads: the full local path
        qint64 size = -1;
    };

    void onResult(int op, int error, const QString& text);
    void onSuccess(int op);
    void onFailure(int op, int error, const QString& text);
    void onNameFound(int error, const QString& text);
    bool retryOrReportLoss(int op, int error);
    void retryNow();
    void resumeInterrupted();
    void reportLoss();
    void forgetLine();
    void stopRetrying();
    void listNow();
    void startRun(Run run, QList<QueuedFile> files);
    void next();
    void endRun(Outcome outcome, int op = 0, int error = 0, const QString& text = {});

    FtpClient* m_client;
    QTimer* m_timer;
    QString m_startFolder;
    bool m_open = false;
    bool m_visitStart = false;
    QString m_folder;
    RemoteName m_folderName;  // the same folder as the server's bytes
    Run m_run = Run::None;
    std::optional<PendingRename> m_rename;  // asked whether its new name is taken
    QList<QueuedFile> m_queue;
    qsizetype m_pos = -1;
    QString m_localFolder;
    Retry m_retry = Retry::None;
    int m_retries = 0;  // attempts since the command last went through
};

}  // namespace quirnel
