#pragma once
// The FTP component: one control connection to one server, driven as an asynchronous state
// machine. Requests queue in order and each ends with exactly one RequestResult (operation,
// error, text); the caller never waits. Data connections are passive (EPSV, then PASV) or
// active, and always go to the control connection's peer.

#include "ftp/FirewallLogin.h"
#include "ftp/FtpReply.h"
#include "ftp/RemoteName.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>

class QTcpSocket;
class QTcpServer;
class QTimer;

namespace quirnel {

// Operation codes of RequestResult.
namespace FtpOp {
constexpr int ChangeFolder = 4, OpenConnection = 5, MakeFolder = 6, DeleteFile = 7, RemoveFolder = 8,
              ConnectionClosed = 9, QueryFolder = 10, ListFolder = 11, ReceiveFile = 12, ParentFolder = 14,
              SendFile = 15, RenameFile = 19, FindName = 20;
}

// Error numbers of RequestResult (0 is success). A refusal by the server is 20000 + its reply
// code (20550 for 550, 20530 for a refused login).
namespace FtpError {
constexpr int NotConnected = 10038, ConnectionLost = 10054, TimedOut = 10058, NetworkUnreachable = 10065,
              ConnectionRefused = 10061, HostNotFound = 11001, AlreadyConnected = 20602,
              BadArgument = 20501, Aborted = 20426, LocalFile = 20901, UnsafeLocalName = 20902,
              Firewall = 20910, Protocol = 20911, ListingTooLarge = 20912, FolderLost = 20913;
constexpr int ServerRefusal = 20000;  // + reply code
}

enum class TransferMode { Ascii = 0, Binary = 1 };

class FtpClient : public QObject {
    Q_OBJECT
public:
    // A listing larger than this is refused (ListingTooLarge) and the line kept: many times a
    // folder of a hundred thousand entries, and a bound on what a server can make us hold.
    static constexpr qsizetype kMaxListing = 64 * 1024 * 1024;

    explicit FtpClient(QObject* parent = nullptr);
    ~FtpClient() override;

    // Set before OpenConnection.
    QString HostAddress;
    quint16 HostPort = 21;
    QString LoginUser;
    QString LoginPassword;
    FirewallSettings Firewall;
    // Read at each transfer.
    TransferMode TransferType = TransferMode::Binary;
    bool PassiveOff = false;  // active data connections (only without a firewall)
    // Longest wait for any step (a reply, a connection, the next bytes of a transfer).
    int TimeoutMs = 30000;

    // The current remote folder after QueryFolder.
    QString RemoteFolder;
    // The same folder as the server's bytes, to go back to it whatever its encoding.
    RemoteName RemoteFolderName;
    // The lines of the last listing as the server sent them, without line ends.
    const QList<QByteArray>& listingBytes() const { return m_listingBytes; }

    bool isConnected() const;  // logged in
    bool isBusy() const;       // a request is running or queued

    // Requests; each reports RequestResult with its operation code once done. A remote name
    // given as text is sent as UTF-8; a RemoteName (from a listing) as its own bytes.
    void OpenConnection();
    void QueryFolder();
    void ChangeFolder(const QString& folder);
    void ChangeFolder(const RemoteName& folder);
    void ParentFolder();
    void ListFolder();
    void MakeFolder(const QString& folder);
    void RemoveFolder(const QString& folder);
    void RemoveFolder(const RemoteName& folder);
    void DeleteFile(const QString& name);
    void DeleteFile(const RemoteName& name);
    void RenameFile(const QString& oldName, const QString& newName);
    void RenameFile(const RemoteName& oldName, const RemoteName& newName);
    // Asks whether the current folder holds `name`, whether or not listings show it (a server
    // may hide dot files): MDTM, else SIZE, for a file; a visit (CWD there and back to the
    // folder of the last QueryFolder) for a folder. Error 0: it is there; 20550: it is not;
    // FolderLost: the way back failed; any other: the server cannot say.
    void FindName(const RemoteName& name);
    // Downloads `remoteName` into `localFolder` under `localName` (default: the remote name's
    // last part). The name must be usable locally and stays inside the folder; the data goes to
    // a temporary file in that folder that replaces the target only when the whole file has
    // arrived; a symbolic link is never written through. In binary mode the whole file is the
    // size the server announces (its 150 reply, else SIZE, else `listedSize` from the listing,
    // when known); fewer or more bytes end the request like a lost line (ConnectionLost, the
    // connection closed).
    void ReceiveFile(const QString& remoteName, const QString& localFolder, const QString& localName = {},
                     qint64 listedSize = -1);
    void ReceiveFile(const RemoteName& remoteName, const QString& localFolder, const QString& localName = {},
                     qint64 listedSize = -1);
    // Uploads a local file under `remoteName` (default: the local file's name) into the current
    // remote folder.
    void SendFile(const QString& localPath, const QString& remoteName = {});

    // Stops the running transfer (ABOR); its result, error Aborted, follows the server's answer.
    // Queued requests are dropped.
    void AbortTransfer();
    // Drops every queued and running request without their results, says QUIT when the line is
    // idle, closes the connection and reports ConnectionClosed. Safe in any state.
    void CloseConnection();

signals:
    void RequestResult(int operation, int error, const QString& text);
    // One protocol line (commands sent and replies received), without line end. Passwords and
    // firewall secrets never appear: their commands read "PASS (hidden)".
    void TraceLine(const QString& text);
    // A listing has arrived, before its RequestResult.
    void ListingReady(const QStringList& lines);
    // Bytes moved so far by the running transfer.
    void TransferProgress(qint64 bytes);

private:
    struct Request {
        int op;
        QStringList args;        // local paths and names
        QList<QByteArray> names; // remote names, as sent
    };
    struct Transfer;
    using ReplyHandler = std::function<void(const FtpReply&)>;
    enum class Link { Closed, Connecting, Handshake, Greeting, LoggingIn, Ready, Quitting };

    void enqueue(int op, const QStringList& args, const QList<QByteArray>& names = {});
    void startNext();
    void run(const Request& r);
    void finish(int op, int error, const QString& text);
    void command(const QString& verb, const QString& argument, ReplyHandler onFinal,
                 ReplyHandler onPreliminary = {}, bool secret = false);
    void commandBytes(const QString& verb, const QByteArray& argument, ReplyHandler onFinal,
                      ReplyHandler onPreliminary = {}, bool secret = false);
    void simpleCommand(int op, const QString& verb, const QByteArray& argument);
    void findFolder(const QByteArray& name, int fileError, const QString& fileText);
    void restartTimer();

    // Connection and login.
    void connectControl();
    void onControlConnected();
    void onControlReadyRead();
    void onControlLost(int error, const QString& text);
    void onTimeout();
    void login(int group, int step);
    void closeControl();
    void dropEverything();

    // Data connections and transfers.
    void startTransfer(int op, const QString& verb, const QByteArray& argument);
    void ensureType(char type, std::function<void()> then);
    void openPassive(std::function<void()> then);
    void openActive(std::function<void()> then);
    void connectData(quint16 port, std::function<void()> then);
    void onDataReadyRead();
    bool writeAscii(const QByteArray& bytes);
    bool flushBlock();
    bool writeOut(const char* data, qsizetype size);
    void pumpUpload();
    void dataFinished();
    void completeTransferIfDone();
    void endTransfer(bool keepFile);
    void abortTransferWith(int error, const QString& text);
    ReplyHandler abortEndHandler(int op, int error, const QString& text);

    QTcpSocket* m_control = nullptr;
    std::unique_ptr<SocksHandshake> m_handshake;
    FtpReplyReader m_reader;
    ReplyHandler m_onFinal;
    ReplyHandler m_onPreliminary;
    Link m_link = Link::Closed;
    QTimer* m_timer = nullptr;
    std::deque<Request> m_queue;
    std::optional<Request> m_current;
    std::unique_ptr<Transfer> m_transfer;
    QList<QByteArray> m_listingBytes;
    char m_type = 0;              // TYPE last accepted by the server
    bool m_epsvRefused = false;   // the server does not know EPSV: PASV from then on
    bool m_startPending = false;
};

}  // namespace quirnel
