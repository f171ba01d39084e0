/*
 * Runs FTP requests one at a time over a control connection, driven by socket signals. Public
 * calls put a request in m_queue; startNext() moves it to m_current, run() sets it going, reply
 * handlers carry it on, and finish() reports the result and lets the next one start. Listings and
 * file transfers also keep a Transfer, which completes once both the final reply and the end of
 * the data connection have come, in either order. One timer covers the wait for replies and data.
 * A signal's receiver may close the connection, so code after an emit often checks again.
 */
#include "ftp/FtpClient.h"

#include "core/FilePanelRules.h"
#include "ftp/ListingParser.h"

#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quirnel {

namespace {

constexpr qint64 kChunk = 256 * 1024;     // an upload reads the file this much at a time
constexpr qint64 kInFlight = 1024 * 1024;  // and keeps at most this much queued on the socket
constexpr qsizetype kBlock = 1024 * 1024;  // a download goes to the file in blocks of this size

bool holdsLineBreakOrNul(const QString& s)
{
    return s.contains(u'\r') || s.contains(u'\n') || s.contains(QChar(0));
}

bool holdsLineBreakOrNul(const QByteArray& s)
{
    return s.contains('\r') || s.contains('\n') || s.contains('\0');
}

int socketErrorNumber(QAbstractSocket::SocketError e)
{
    switch (e) {
    case QAbstractSocket::HostNotFoundError: return FtpError::HostNotFound;
    case QAbstractSocket::ConnectionRefusedError: return FtpError::ConnectionRefused;
    case QAbstractSocket::NetworkError: return FtpError::NetworkUnreachable;
    case QAbstractSocket::SocketTimeoutError: return FtpError::TimedOut;
    default: return FtpError::ConnectionLost;
    }
}

// A download's part file beside its target "name.<random>.part": always a new file (never one
// that exists), with the target's permissions when it exists and a new file's otherwise.
std::unique_ptr<QFile> createPartFile(const QString& target, QString* error)
{
    // For target page.html a try may give page.html.0004a3f1.part. NewOnly makes open() fail on an
    // existing file, so a clash of names leads to another try, at most 16 in all.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString path =
            target + QStringLiteral(".%1.part").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        auto file = std::make_unique<QFile>(path);
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            const QFileInfo existing(target);
            // The part file later takes the target's place by rename, bringing its own permissions
            // along, so they are copied from the old file now.
            if (existing.exists())
                file->setPermissions(existing.permissions());
            return file;
        }
        *error = file->errorString();
        if (!QFileInfo(path).exists())
            break;  // not a clash of names: the folder refuses
    }
    return nullptr;
}

bool samePeer(const QHostAddress& a, const QHostAddress& b)
{
    // On a dual-stack socket an IPv4 peer can appear in its IPv6-mapped form; the conversion makes
    // both forms compare equal.
    return a.isEqual(b, QHostAddress::ConvertV4MappedToIPv4);
}

}  // namespace

// The state of one listing, download or upload. It lives in m_transfer from run() until
// endTransfer(), and a null m_transfer tells late signals that there is nothing left to do. The
// data socket and the server are plain pointers because Qt parents own them and endTransfer()
// hands them to deleteLater().
struct FtpClient::Transfer {
    int op = 0;
    QTcpSocket* data = nullptr;
    QTcpServer* server = nullptr;
    std::unique_ptr<SocksHandshake> socks;
    std::function<void()> onOpened;
    bool opened = false;     // the data connection stands
    bool started = false;    // the server answered the transfer command with 1xx
    bool replyDone = false;  // the final reply to the transfer command arrived
    bool dataDone = false;   // the data connection has closed
    bool dataBroken = false;
    bool ascii = false;
    bool pendingCR = false;  // ASCII download: a CR at the end of the last chunk
    bool lastWasCR = false;  // ASCII upload: the last byte sent was a CR
    bool inEof = false;
    QByteArray listing;
    std::unique_ptr<QFile> out;  // a download's part file beside its target
    std::unique_ptr<QFile> in;
    QString target;
    // File bytes so far, counted before any ASCII conversion: as received for a download, as read
    // from disk for an upload.
    qint64 bytes = 0;
    qint64 announced = -1;  // binary download: the size the server announced, when it did
    // A download collects its bytes here, one buffer for the whole transfer, up to a block before
    // writing them.
    QByteArray block;
    qsizetype filled = 0;
};

FtpClient::FtpClient(QObject* parent) : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &FtpClient::onTimeout);
}

FtpClient::~FtpClient()
{
    m_queue.clear();
    m_transfer.reset();  // an unfinished download leaves no file behind
    if (m_control)
        disconnect(m_control, nullptr, this, nullptr);
}

bool FtpClient::isConnected() const
{
    return m_link == Link::Ready;
}

bool FtpClient::isBusy() const
{
    return m_current.has_value() || !m_queue.empty();
}

// ---- requests --------------------------------------------------------------------------------

void FtpClient::OpenConnection() { enqueue(FtpOp::OpenConnection, {}); }
void FtpClient::QueryFolder() { enqueue(FtpOp::QueryFolder, {}); }
void FtpClient::ChangeFolder(const QString& folder) { ChangeFolder(RemoteName::typed(folder)); }
void FtpClient::ChangeFolder(const RemoteName& folder) { enqueue(FtpOp::ChangeFolder, {}, {folder.bytes}); }
void FtpClient::ParentFolder() { enqueue(FtpOp::ParentFolder, {}); }
void FtpClient::ListFolder() { enqueue(FtpOp::ListFolder, {}); }
void FtpClient::MakeFolder(const QString& folder) { enqueue(FtpOp::MakeFolder, {}, {folder.toUtf8()}); }
void FtpClient::RemoveFolder(const QString& folder) { RemoveFolder(RemoteName::typed(folder)); }
void FtpClient::RemoveFolder(const RemoteName& folder) { enqueue(FtpOp::RemoveFolder, {}, {folder.bytes}); }
void FtpClient::DeleteFile(const QString& name) { DeleteFile(RemoteName::typed(name)); }
void FtpClient::DeleteFile(const RemoteName& name) { enqueue(FtpOp::DeleteFile, {}, {name.bytes}); }
void FtpClient::RenameFile(const QString& oldName, const QString& newName)
{
    RenameFile(RemoteName::typed(oldName), RemoteName::typed(newName));
}
void FtpClient::RenameFile(const RemoteName& oldName, const RemoteName& newName)
{
    enqueue(FtpOp::RenameFile, {}, {oldName.bytes, newName.bytes});
}
void FtpClient::FindName(const RemoteName& name) { enqueue(FtpOp::FindName, {}, {name.bytes}); }
void FtpClient::ReceiveFile(const QString& remoteName, const QString& localFolder, const QString& localName,
                            qint64 listedSize)
{
    ReceiveFile(RemoteName::typed(remoteName), localFolder, localName, listedSize);
}
void FtpClient::ReceiveFile(const RemoteName& remoteName, const QString& localFolder, const QString& localName,
                            qint64 listedSize)
{
    enqueue(FtpOp::ReceiveFile, {localFolder, localName, QString::number(listedSize)}, {remoteName.bytes});
}
void FtpClient::SendFile(const QString& localPath, const QString& remoteName)
{
    enqueue(FtpOp::SendFile, {localPath},
            {(remoteName.isEmpty() ? QFileInfo(localPath).fileName() : remoteName).toUtf8()});
}

void FtpClient::enqueue(int op, const QStringList& args, const QList<QByteArray>& names)
{
    // The start is posted to the event loop, so a request call returns before its RequestResult
    // can come. m_startPending lets a burst of calls share one post: three calls in a row give one
    // startNext(), and finish() posts the later starts.
    m_queue.push_back({op, args, names});
    if (!m_startPending) {
        m_startPending = true;
        QMetaObject::invokeMethod(this, [this] { m_startPending = false; startNext(); }, Qt::QueuedConnection);
    }
}

void FtpClient::startNext()
{
    if (m_current || m_queue.empty())
        return;
    m_current = m_queue.front();
    m_queue.pop_front();
    run(*m_current);
}

void FtpClient::finish(int op, int error, const QString& text)
{
    // m_current goes first, so isBusy() inside a RequestResult receiver no longer counts this
    // request. The timer keeps running while something else still waits: a handler, a transfer or
    // a QUIT.
    m_current.reset();
    if (!m_onFinal && !m_transfer && m_link != Link::Quitting)
        m_timer->stop();
    emit RequestResult(op, error, text);
    if (!m_startPending && !m_queue.empty()) {
        m_startPending = true;
        QMetaObject::invokeMethod(this, [this] { m_startPending = false; startNext(); }, Qt::QueuedConnection);
    }
}

void FtpClient::run(const Request& r)
{
    // A copy, as r refers to m_current and finish() clears that.
    const int op = r.op;
    QStringList checked = r.args;
    if (op == FtpOp::OpenConnection)
        checked << HostAddress << LoginUser << LoginPassword << Firewall.host << Firewall.logon << Firewall.password;
    // A line break would end the command early and make the rest of the text a second command; a
    // NUL would likewise end a field of the SOCKS 4 request. The whole request is refused before
    // anything is sent. For a new connection the account and firewall fields are checked too,
    // since they end up in the login or the handshake.
    const bool unsendable =
        std::any_of(checked.begin(), checked.end(), [](const QString& a) { return holdsLineBreakOrNul(a); })
        || std::any_of(r.names.begin(), r.names.end(), [](const QByteArray& n) { return holdsLineBreakOrNul(n); });
    if (unsendable)
        return finish(op, FtpError::BadArgument, tr("A name or password holds a line break or NUL and was not sent."));

    if (op == FtpOp::OpenConnection) {
        if (m_link != Link::Closed)
            return finish(op, FtpError::AlreadyConnected, tr("Already connected to the server."));
        if (HostAddress.trimmed().isEmpty())
            return finish(op, FtpError::HostNotFound, tr("No server address is given."));
        if (const QString why = socksHostProblem(Firewall.kind, HostAddress); !why.isEmpty())
            return finish(op, FtpError::Firewall, why);
        return connectControl();
    }
    if (m_link != Link::Ready)
        return finish(op, FtpError::NotConnected, tr("Not connected to a server."));

    switch (op) {
    case FtpOp::QueryFolder:
        command(QStringLiteral("PWD"), {}, [this](const FtpReply& reply) {
            if (!reply.positive())
                return finish(FtpOp::QueryFolder, FtpError::ServerRefusal + reply.code, reply.text());
            // When quotedFolder() finds nothing, the text after the code and its space is taken:
            // 257 /pub gives /pub. RemoteFolder is decoded text, while RemoteFolderName keeps the
            // raw bytes, which can be sent back exactly as the server wrote them.
            RemoteFolder = quotedFolder(reply.text()).value_or(reply.text().mid(4));
            const QByteArray first = reply.raw.value(0);
            RemoteFolderName = RemoteName(quotedFolderBytes(first).value_or(first.mid(4)));
            finish(FtpOp::QueryFolder, 0, reply.text());
        });
        return;
    case FtpOp::ChangeFolder: return simpleCommand(op, QStringLiteral("CWD"), r.names[0]);
    case FtpOp::ParentFolder: return simpleCommand(op, QStringLiteral("CDUP"), {});
    case FtpOp::MakeFolder: return simpleCommand(op, QStringLiteral("MKD"), r.names[0]);
    case FtpOp::RemoveFolder: return simpleCommand(op, QStringLiteral("RMD"), r.names[0]);
    case FtpOp::DeleteFile: return simpleCommand(op, QStringLiteral("DELE"), r.names[0]);
    case FtpOp::RenameFile:
        // RNFR must be answered with an intermediate reply before RNTO may follow. The new name is
        // captured by value, as the lambda runs after this call has returned.
        commandBytes(QStringLiteral("RNFR"), r.names[0], [this, to = r.names[1]](const FtpReply& reply) {
            if (!reply.intermediate())
                return finish(FtpOp::RenameFile, FtpError::ServerRefusal + reply.code, reply.text());
            simpleCommand(FtpOp::RenameFile, QStringLiteral("RNTO"), to);
        });
        return;
    case FtpOp::FindName:
        // Looks for a file first: a positive answer to MDTM or SIZE settles it, while a 550 or a
        // refused SIZE leads on to trying the name as a folder. When that fails with 550 too, the
        // MDTM answer is the one reported.
        commandBytes(QStringLiteral("MDTM"), r.names[0], [this, name = r.names[0]](const FtpReply& mdtm) {
            if (mdtm.positive())
                return finish(FtpOp::FindName, 0, mdtm.text());
            if (mdtm.code == 550)  // no file of that name
                return findFolder(name, FtpError::ServerRefusal + 550, mdtm.text());
            // MDTM unknown here: SIZE, whose refusal says nothing (some servers refuse it in
            // ASCII mode).
            commandBytes(QStringLiteral("SIZE"), name, [this, name, mdtm](const FtpReply& size) {
                if (size.positive())
                    return finish(FtpOp::FindName, 0, size.text());
                findFolder(name, FtpError::ServerRefusal + mdtm.code, mdtm.text());
            });
        });
        return;
    case FtpOp::ListFolder:
        m_transfer = std::make_unique<Transfer>();
        return startTransfer(op, QStringLiteral("LIST"), {});
    case FtpOp::ReceiveFile: {
        const QByteArray& remote = r.names[0];
        const QString name = r.args[1].isEmpty() ? RemoteName(remote).text().section(u'/', -1) : r.args[1];
        const QString& localFolder = r.args[0];
        if (localFolder.isEmpty() || !QFileInfo(localFolder).isDir())
            return finish(op, FtpError::LocalFile, tr("The folder \"%1\" does not exist.").arg(localFolder));
        // Joined as strings: a name such as ":index.html" stays a file in the folder.
        const std::optional<QString> inFolder = nameInFolder(localFolder, name);
        if (!isUsableLocalName(name) || !inFolder)
            return finish(op, FtpError::UnsafeLocalName,
                          tr("The name \"%1\" cannot be used for a file on this computer.").arg(name));
        const QString target = *inFolder;
        if (QFileInfo(target).isSymLink())
            return finish(op, FtpError::UnsafeLocalName,
                          tr("\"%1\" is a symbolic link on this computer and was not replaced.").arg(target));
        QString why;
        std::unique_ptr<QFile> out = createPartFile(target, &why);
        if (!out)
            return finish(op, FtpError::LocalFile, tr("Cannot write \"%1\": %2").arg(target, why));
        m_transfer = std::make_unique<Transfer>();
        m_transfer->out = std::move(out);
        m_transfer->target = target;
        // Starts with the size from the listing; a negative value switches the final size check
        // off. In a binary download a SIZE answer replaces it, and a size in the preliminary reply
        // to RETR replaces that.
        m_transfer->announced = r.args.value(2, QStringLiteral("-1")).toLongLong();
        return startTransfer(op, QStringLiteral("RETR"), remote);
    }
    case FtpOp::SendFile: {
        // Opened before STOR goes out: an unreadable file must not leave an emptied file on the
        // server.
        auto in = std::make_unique<QFile>(r.args[0]);
        if (!in->open(QIODevice::ReadOnly))
            return finish(op, FtpError::LocalFile, tr("Cannot read \"%1\": %2").arg(r.args[0], in->errorString()));
        m_transfer = std::make_unique<Transfer>();
        m_transfer->in = std::move(in);
        return startTransfer(op, QStringLiteral("STOR"), r.names[0]);
    }
    default:
        return finish(op, FtpError::Protocol, tr("Unknown request."));
    }
}

void FtpClient::simpleCommand(int op, const QString& verb, const QByteArray& argument)
{
    // A refusal is reported as ServerRefusal plus the code, so a 550 arrives as ServerRefusal +
    // 550 and the caller can get the code back by subtraction.
    commandBytes(verb, argument, [this, op](const FtpReply& reply) {
        finish(op, reply.positive() ? 0 : FtpError::ServerRefusal + reply.code, reply.text());
    });
}

// The folder half of FindName, after the file half ended with fileError: a folder of that name
// is visited, then the current folder again.
void FtpClient::findFolder(const QByteArray& name, int fileError, const QString& fileText)
{
    // The way back is the folder named in the last QueryFolder answer; CWD and CDUP do not update
    // it, so a QueryFolder has to come between them and FindName.
    const QByteArray back = RemoteFolderName.bytes;
    if (back.isEmpty())  // no way back known: no visit
        return finish(FtpOp::FindName, fileError, fileText);
    commandBytes(QStringLiteral("CWD"), name, [this, back, fileError, fileText](const FtpReply& cwd) {
        if (!cwd.positive())
            return finish(FtpOp::FindName, cwd.code == 550 ? fileError : FtpError::ServerRefusal + cwd.code,
                          cwd.code == 550 ? fileText : cwd.text());
        commandBytes(QStringLiteral("CWD"), back, [this, back](const FtpReply& home) {
            if (!home.positive())
                return finish(FtpOp::FindName, FtpError::FolderLost,
                              tr("The server did not go back to the folder \"%1\".").arg(decodeServerText(back)));
            finish(FtpOp::FindName, 0, home.text());
        });
    });
}

void FtpClient::command(const QString& verb, const QString& argument, ReplyHandler onFinal,
                        ReplyHandler onPreliminary, bool secret)
{
    commandBytes(verb, argument.toUtf8(), std::move(onFinal), std::move(onPreliminary), secret);
}

// Sends the argument's bytes as they are (a remote name keeps the server's own encoding).
void FtpClient::commandBytes(const QString& verb, const QByteArray& argument, ReplyHandler onFinal,
                             ReplyHandler onPreliminary, bool secret)
{
    const QByteArray line = argument.isEmpty() ? verb.toUtf8() : verb.toUtf8() + ' ' + argument;
    emit TraceLine(secret ? verb + QStringLiteral(" (hidden)") : decodeServerText(line));
    if (!m_control)
        return;  // closed by a receiver of the trace
    // There is one pair of handlers, so a command normally goes out only after the one before has
    // had its final reply. ABOR and QUIT differ: they replace the handlers of a command that may
    // still be waiting.
    m_onFinal = std::move(onFinal);
    m_onPreliminary = std::move(onPreliminary);
    m_control->write(line + "\r\n");
    restartTimer();
}

void FtpClient::restartTimer()
{
    // Starting a running timer begins its time anew. Commands and moving data call this, so
    // TimeoutMs limits the silence and not the length of a transfer.
    m_timer->start(TimeoutMs);
}

// ---- control connection ----------------------------------------------------------------------

void FtpClient::connectControl()
{
    m_control = new QTcpSocket(this);
    connect(m_control, &QTcpSocket::connected, this, &FtpClient::onControlConnected);
    connect(m_control, &QTcpSocket::readyRead, this, &FtpClient::onControlReadyRead);
    connect(m_control, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        onControlLost(socketErrorNumber(e), m_control ? m_control->errorString() : QString());
    });
    connect(m_control, &QTcpSocket::disconnected, this, [this] {
        onControlLost(FtpError::ConnectionLost, tr("The server closed the connection."));
    });
    m_link = Link::Connecting;
    // What was learned on an earlier connection does not hold here: half a reply in the reader,
    // the transfer type the server was set to and its refusal of EPSV.
    m_reader.clear();
    m_type = 0;
    m_epsvRefused = false;
    const bool viaFirewall = connectsToFirewall(Firewall.kind);
    const QString host = viaFirewall ? Firewall.host : HostAddress;
    const quint16 port = viaFirewall ? firewallPort(Firewall) : HostPort;
    emit TraceLine(tr("Connecting to %1:%2").arg(host).arg(port));
    restartTimer();
    if (m_control)
        m_control->connectToHost(host, port);
}

void FtpClient::onControlConnected()
{
    // The server speaks first, so its greeting gets a handler with no command sent. Behind SOCKS
    // it arrives only after the handshake, but the handler is set now, as the greeting may come in
    // the same bytes as the proxy's last reply.
    auto greeting = [this](const FtpReply& reply) {
        if (!reply.positive()) {
            closeControl();
            return finish(FtpOp::OpenConnection, FtpError::ServerRefusal + reply.code, reply.text());
        }
        m_link = Link::LoggingIn;
        login(0, 0);
    };
    if (Firewall.kind == FirewallType::Socks4 || Firewall.kind == FirewallType::Socks5) {
        m_link = Link::Handshake;
        m_handshake = std::make_unique<SocksHandshake>(Firewall.kind, HostAddress, HostPort, Firewall.logon,
                                                       Firewall.password);
        m_onFinal = greeting;
        m_control->write(m_handshake->start());
    } else {
        m_link = Link::Greeting;
        m_onFinal = greeting;
    }
    restartTimer();
}

void FtpClient::login(int group, int step)
{
    // Built again from the current settings at each step, so these must stay unchanged until the
    // login ends; group and step are positions in this list.
    const QList<LoginGroup> groups =
        loginSequence(Firewall, {HostAddress, HostPort, LoginUser, LoginPassword});
    if (group >= groups.size()) {
        m_link = Link::Ready;
        return finish(FtpOp::OpenConnection, 0, tr("Logged in."));
    }
    const LoginCommand& c = groups[group][step];
    const bool lastInGroup = step + 1 >= groups[group].size();
    command(c.verb, c.argument, [this, group, step, lastInGroup](const FtpReply& reply) {
        // A positive reply ends the group early: after 230 to USER, PASS is skipped. Running past
        // the last group means logged in. An intermediate reply leads to the next command, but
        // after the group's last command it counts as a refusal, for instance 332 after a final
        // PASS.
        if (reply.positive())
            return login(group + 1, 0);  // 230 and friends end this part of the login
        if (reply.intermediate() && !lastInGroup)
            return login(group, step + 1);
        closeControl();
        finish(FtpOp::OpenConnection, FtpError::ServerRefusal + reply.code, reply.text());
    }, {}, c.secret);
}

void FtpClient::onControlReadyRead()
{
    if (!m_control)
        return;
    QByteArray bytes = m_control->readAll();
    if (m_link == Link::Handshake) {
        const QByteArray answer = m_handshake->feed(bytes);
        if (m_handshake->failed()) {
            const QString why = m_handshake->error();
            closeControl();
            return finish(FtpOp::OpenConnection, FtpError::Firewall, why);
        }
        if (!answer.isEmpty())
            m_control->write(answer);
        restartTimer();
        if (!m_handshake->done())
            return;
        // The proxy's last reply may carry the beginning of the greeting; only these later bytes
        // may reach the reply reader.
        bytes = m_handshake->leftover();
        m_handshake.reset();
        m_link = Link::Greeting;
    }
    m_reader.feed(bytes);
    // A handler or trace receiver can close this connection, or replace it, inside the loop. The
    // QPointer covers a deleted socket and the comparison a new one; without them the loop would
    // go on with a connection that is no longer its own.
    QPointer<QTcpSocket> socket = m_control;
    while (socket && socket == m_control) {
        const std::optional<FtpReply> reply = m_reader.next();
        if (!reply)
            break;
        for (const QString& line : reply->lines)
            emit TraceLine(line);
        if (!socket || socket != m_control)
            return;
        if (reply->preliminary()) {
            if (m_onPreliminary) {
                // A copy, because the handler can start an ABOR that overwrites m_onPreliminary
                // while it is still running.
                const ReplyHandler h = m_onPreliminary;
                h(*reply);
            }
            continue;
        }
        // Moved out and cleared before the call, since the handler often sends the next command
        // and so installs its own handlers.
        ReplyHandler h = std::move(m_onFinal);
        m_onFinal = nullptr;
        m_onPreliminary = nullptr;
        if (h)
            h(*reply);
        else if (m_link != Link::Quitting && !m_transfer && !m_current)
            m_timer->stop();
    }
    if (socket && socket == m_control && m_reader.tooLong())
        onControlLost(FtpError::Protocol, tr("The server sent a reply that is too long (a line of more than %1 KB "
                                             "or a reply of more than %2 KB); the connection was closed.")
                                              .arg(FtpReplyReader::kMaxLine / 1024)
                                              .arg(FtpReplyReader::kMaxReply / 1024));
    else if (socket && socket == m_control && m_reader.garbled())
        onControlLost(FtpError::Protocol, tr("The server sent something that is not an FTP reply."));
}

void FtpClient::onControlLost(int error, const QString& text)
{
    if (!m_control)
        return;
    if (m_link == Link::Quitting) {
        closeControl();
        return finish(FtpOp::ConnectionClosed, 0, tr("Connection closed."));
    }
    // Before Ready, a loss is the failure of OpenConnection. Later it belongs to the running
    // request, or to ConnectionClosed when none runs. op is worked out first because
    // dropEverything() clears m_current.
    const bool connecting = m_link != Link::Ready;
    const int op = connecting ? FtpOp::OpenConnection : m_current ? m_current->op : FtpOp::ConnectionClosed;
    dropEverything();
    closeControl();
    finish(op, error, connecting || error != FtpError::ConnectionLost ? text : tr("The connection to the server was lost."));
}

void FtpClient::onTimeout()
{
    if (m_link == Link::Quitting) {
        closeControl();
        return finish(FtpOp::ConnectionClosed, 0, tr("Connection closed."));
    }
    const QString text = tr("The server did not answer within %1 seconds; the connection was closed.")
                             .arg(TimeoutMs / 1000.0);
    if (m_link != Link::Ready && m_link != Link::Closed) {
        dropEverything();
        closeControl();
        return finish(FtpOp::OpenConnection, FtpError::TimedOut, text);
    }
    if (!m_current)
        return;
    const int op = m_current->op;
    dropEverything();
    closeControl();
    finish(op, FtpError::TimedOut, text);
}

void FtpClient::dropEverything()
{
    // Queued requests vanish without a RequestResult of their own. Callers that need the running
    // op must read it before this call and then report one result themselves.
    m_queue.clear();
    if (m_transfer)
        endTransfer(false);
    m_onFinal = nullptr;
    m_onPreliminary = nullptr;
    m_current.reset();
}

void FtpClient::closeControl()
{
    if (m_control) {
        // Disconnected first, because abort() can emit disconnected and would lead back into
        // onControlLost(). deleteLater() is needed as this can run inside one of the socket's own
        // signals.
        disconnect(m_control, nullptr, this, nullptr);
        m_control->abort();
        m_control->deleteLater();
        m_control = nullptr;
    }
    m_handshake.reset();
    m_reader.clear();
    m_link = Link::Closed;
    m_timer->stop();
}

void FtpClient::CloseConnection()
{
    dropEverything();
    if (m_link == Link::Quitting)
        return;
    if (m_link == Link::Ready && m_control) {
        // Quitting is set before QUIT goes out, so that the server's hang-up, an error or a
        // timeout all count as a proper close.
        m_link = Link::Quitting;
        command(QStringLiteral("QUIT"), {}, [this](const FtpReply&) {
            closeControl();
            finish(FtpOp::ConnectionClosed, 0, tr("Connection closed."));
        });
        // Must come after command(), which started the full time: with a TimeoutMs of 30000 the
        // wait for QUIT is 3 seconds, with 1000 it is 1.
        m_timer->start(std::min(TimeoutMs, 3000));
        return;
    }
    closeControl();
    QMetaObject::invokeMethod(this, [this] { finish(FtpOp::ConnectionClosed, 0, tr("Connection closed.")); },
                              Qt::QueuedConnection);
}

void FtpClient::AbortTransfer()
{
    m_queue.clear();
    abortTransferWith(FtpError::Aborted, tr("Transfer aborted."));
}

void FtpClient::abortTransferWith(int error, const QString& text)
{
    if (!m_transfer || !m_current || m_link != Link::Ready)
        return;
    // The local side ends at once, but m_current stays set until the server has answered ABOR, so
    // no new request mixes its replies with those of the aborted transfer.
    const int op = m_current->op;
    endTransfer(false);
    command(QStringLiteral("ABOR"), {}, abortEndHandler(op, error, text));
}

// The server may answer 426 for the transfer before its 226 for ABOR.
FtpClient::ReplyHandler FtpClient::abortEndHandler(int op, int error, const QString& text)
{
    return [this, op, error, text](const FtpReply& reply) {
        // A 4xx is taken as the transfer's own end and one more reply is awaited. The handler was
        // cleared before this call, so it has to be installed again: 426 then 226 runs it twice
        // and finishes once.
        if (reply.code >= 400 && reply.code < 500) {
            m_onFinal = abortEndHandler(op, error, text);
            restartTimer();
            return;
        }
        finish(op, error, text);
    };
}

// ---- data connections ------------------------------------------------------------------------

void FtpClient::startTransfer(int op, const QString& verb, const QByteArray& argument)
{
    // The steps are chained as callbacks: set the type, ask for SIZE in a binary download, open
    // the data connection, send the verb. A listing goes straight to the data connection. sendVerb
    // and openData are copied into later handlers, so they hold their arguments by value.
    Transfer* t = m_transfer.get();
    t->op = op;
    t->ascii = op != FtpOp::ListFolder && TransferType == TransferMode::Ascii;
    auto sendVerb = [this, op, verb, argument] {
        commandBytes(verb, argument,
                [this, op](const FtpReply& reply) {
                    if (!m_transfer)
                        return;
                    if (!reply.positive()) {
                        endTransfer(false);
                        return finish(op, FtpError::ServerRefusal + reply.code, reply.text());
                    }
                    m_transfer->replyDone = true;
                    completeTransferIfDone();
                },
                [this](const FtpReply& reply) {
                    if (!m_transfer)
                        return;
                    // An upload may begin only now. In passive mode the data connection already
                    // stands; in active mode it may come later, and then its arrival starts the
                    // pumping.
                    m_transfer->started = true;
                    if (m_transfer->op == FtpOp::SendFile)
                        pumpUpload();
                    if (m_transfer->op == FtpOp::ReceiveFile && !m_transfer->ascii)
                        if (const std::optional<qint64> size = announcedSize(reply.text()))
                            m_transfer->announced = *size;
                });
    };
    auto openData = [this, sendVerb] {
        // With a firewall kind set the passive way is taken whatever PassiveOff says, as in active
        // mode the server would have to connect to this computer directly.
        if (PassiveOff && Firewall.kind == FirewallType::None)
            openActive(sendVerb);
        else
            openPassive(sendVerb);
    };
    if (op == FtpOp::ListFolder)
        return openData();
    if (op == FtpOp::ReceiveFile && !t->ascii) {
        // The size the file should arrive with, unless the 150 reply says it.
        return ensureType('I', [this, argument, openData] {
            commandBytes(QStringLiteral("SIZE"), argument, [this, openData](const FtpReply& reply) {
                if (!m_transfer)
                    return;
                if (const std::optional<qint64> size = reply.code == 213 ? sizeReply(reply.text()) : std::nullopt)
                    m_transfer->announced = *size;
                openData();
            });
        });
    }
    ensureType(t->ascii ? 'A' : 'I', openData);
}

void FtpClient::ensureType(char type, std::function<void()> then)
{
    // m_type is 0 on a new connection, so the first file transfer sends TYPE; later ones send it
    // only on a change. It is updated after the server agrees, not before.
    if (m_type == type)
        return then();
    command(QStringLiteral("TYPE"), QString(QLatin1Char(type)), [this, type, then](const FtpReply& reply) {
        if (!reply.positive()) {
            const int op = m_transfer->op;
            endTransfer(false);
            return finish(op, FtpError::ServerRefusal + reply.code, reply.text());
        }
        m_type = type;
        then();
    });
}

void FtpClient::openPassive(std::function<void()> then)
{
    auto pasv = [this, then] {
        command(QStringLiteral("PASV"), {}, [this, then](const FtpReply& reply) {
            const std::optional<quint16> port = reply.positive() ? passivePort(reply.text()) : std::nullopt;
            if (!port) {
                const int op = m_transfer->op;
                endTransfer(false);
                return finish(op, reply.positive() ? FtpError::Protocol : FtpError::ServerRefusal + reply.code,
                              reply.text());
            }
            connectData(*port, then);
        });
    };
    // A server that fails EPSV is asked once per connection; after that, transfers go straight to
    // PASV.
    if (m_epsvRefused)
        return pasv();
    command(QStringLiteral("EPSV"), {}, [this, then, pasv](const FtpReply& reply) {
        const std::optional<quint16> port = reply.positive() ? extendedPassivePort(reply.text()) : std::nullopt;
        if (port)
            return connectData(*port, then);
        m_epsvRefused = true;
        pasv();
    });
}

void FtpClient::connectData(quint16 port, std::function<void()> then)
{
    // The transfer verb waits in onOpened until the connection stands. Behind SOCKS, being
    // connected only means that the proxy was reached: a handshake of its own then asks for the
    // server's data port, and onDataReadyRead() calls onOpened when that is done.
    Transfer* t = m_transfer.get();
    t->data = new QTcpSocket(this);
    t->data->setReadBufferSize(kBlock);  // Qt reads ahead at most one block
    t->onOpened = std::move(then);
    const bool socks = Firewall.kind == FirewallType::Socks4 || Firewall.kind == FirewallType::Socks5;
    connect(t->data, &QTcpSocket::connected, this, [this, socks, port] {
        Transfer* t = m_transfer.get();
        if (socks) {
            t->socks = std::make_unique<SocksHandshake>(Firewall.kind, HostAddress, port, Firewall.logon,
                                                        Firewall.password);
            t->data->write(t->socks->start());
            return;
        }
        t->opened = true;
        t->onOpened();
    });
    connect(t->data, &QTcpSocket::readyRead, this, &FtpClient::onDataReadyRead);
    connect(t->data, &QTcpSocket::bytesWritten, this, [this] { pumpUpload(); });
    connect(t->data, &QTcpSocket::disconnected, this, &FtpClient::dataFinished);
    connect(t->data, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        Transfer* t = m_transfer.get();
        if (!t)
            return;
        // Not open yet covers a refused connection and a proxy that hangs up in the handshake;
        // either ends the request. Later, the server closing the connection is the normal end of
        // the data, while other errors mark it as broken.
        if (!t->opened) {
            const int op = t->op;
            const QString why = t->data->errorString();
            endTransfer(false);
            return finish(op, socketErrorNumber(e), tr("Could not open the data connection: %1").arg(why));
        }
        if (e != QAbstractSocket::RemoteHostClosedError)
            t->dataBroken = true;
        dataFinished();
    });
    // The data connection goes where the control connection goes, whatever the reply named.
    const QHostAddress peer = m_control->peerAddress();
    if (socks)
        t->data->connectToHost(peer, m_control->peerPort());
    else
        t->data->connectToHost(peer, port);
    restartTimer();
}

void FtpClient::openActive(std::function<void()> then)
{
    Transfer* t = m_transfer.get();
    t->server = new QTcpServer(this);
    const QHostAddress local = m_control->localAddress();
    if (!t->server->listen(local, 0)) {
        const int op = t->op;
        const QString why = t->server->errorString();
        endTransfer(false);
        return finish(op, FtpError::LocalFile, tr("Cannot wait for a data connection: %1").arg(why));
    }
    const QHostAddress peer = m_control->peerAddress();
    connect(t->server, &QTcpServer::newConnection, this, [this, peer] {
        Transfer* t = m_transfer.get();
        // Takes the first connection from the control connection's peer; a second one, or one from
        // elsewhere, is dropped and the loop looks at the next.
        while (QTcpSocket* s = t->server->nextPendingConnection()) {
            if (t->data || !samePeer(s->peerAddress(), peer)) {
                emit TraceLine(tr("Refused a data connection from %1").arg(s->peerAddress().toString()));
                s->abort();
                s->deleteLater();
                continue;
            }
            t->data = s;
            t->data->setReadBufferSize(kBlock);
            t->opened = true;
            connect(s, &QTcpSocket::readyRead, this, &FtpClient::onDataReadyRead);
            connect(s, &QTcpSocket::bytesWritten, this, [this] { pumpUpload(); });
            connect(s, &QTcpSocket::disconnected, this, &FtpClient::dataFinished);
            connect(s, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
                if (!m_transfer)
                    return;
                if (e != QAbstractSocket::RemoteHostClosedError)
                    m_transfer->dataBroken = true;
                dataFinished();
            });
            restartTimer();
            if (t->op == FtpOp::SendFile)
                pumpUpload();
            // Data, or even the close, may have come before the signals were connected, and no
            // signal would tell of it again, so both are looked for by hand.
            if (s->bytesAvailable() > 0)
                onDataReadyRead();
            if (m_transfer && s->state() != QAbstractSocket::ConnectedState)
                dataFinished();
            return;
        }
    });
    bool ipv4 = false;
    const quint32 v4 = local.toIPv4Address(&ipv4);
    const quint16 port = t->server->serverPort();
    QString verb, argument;
    if (ipv4) {
        verb = QStringLiteral("PORT");
        // PORT carries the address and port as six decimal bytes: port 50000 is sent as 195,80,
        // since 195 * 256 + 80 = 50000. EPRT takes both as text.
        argument = QStringLiteral("%1,%2,%3,%4,%5,%6")
                       .arg(v4 >> 24).arg((v4 >> 16) & 255).arg((v4 >> 8) & 255).arg(v4 & 255)
                       .arg(port >> 8).arg(port & 255);
    } else {
        verb = QStringLiteral("EPRT");
        argument = QStringLiteral("|2|%1|%2|").arg(local.toString()).arg(port);
    }
    command(verb, argument, [this, then](const FtpReply& reply) {
        if (!reply.positive()) {
            const int op = m_transfer->op;
            endTransfer(false);
            return finish(op, FtpError::ServerRefusal + reply.code, reply.text());
        }
        // The verb goes out without waiting for the data connection, because the server may open
        // that only after receiving the verb.
        then();
    });
}

void FtpClient::onDataReadyRead()
{
    Transfer* t = m_transfer.get();
    if (!t || !t->data)
        return;
    QByteArray leftover;
    if (t->socks) {
        // While the handshake runs, the bytes are the proxy's. Any that follow its last reply are
        // already file or listing data and are kept in leftover, to be stored ahead of the later
        // reads.
        const QByteArray answer = t->socks->feed(t->data->readAll());
        if (t->socks->failed()) {
            const int op = t->op;
            const QString why = t->socks->error();
            endTransfer(false);
            return finish(op, FtpError::Firewall, why);
        }
        if (!answer.isEmpty())
            t->data->write(answer);
        if (!t->socks->done())
            return;
        leftover = t->socks->leftover();
        t->socks.reset();
        t->opened = true;
        t->onOpened();
        if (!m_transfer)
            return;
    }
    if (t->op == FtpOp::ListFolder) {
        const qsizetype before = t->listing.size();
        t->listing += leftover;
        t->listing += t->data->readAll();
        if (t->listing.size() > kMaxListing)
            return abortTransferWith(FtpError::ListingTooLarge,
                                     tr("The listing of this folder is larger than %1 MB and was not read.")
                                         .arg(kMaxListing / (1024 * 1024)));
        if (t->listing.size() > before)
            restartTimer();
        return;
    }
    if (t->op != FtpOp::ReceiveFile) {
        t->data->skip(t->data->bytesAvailable());
        return;
    }
    const qint64 before = t->bytes;
    if (t->ascii) {
        leftover += t->data->readAll();
        t->bytes += leftover.size();
        if (!writeAscii(leftover))
            return;
    } else {
        // Straight into the block, which goes to the file whenever it is full.
        t->bytes += leftover.size();
        if (!leftover.isEmpty() && !writeOut(leftover.constData(), leftover.size()))
            return;
        // The block is allocated once and keeps its size. With 2.5 MiB arriving, two full blocks
        // of 1 MiB are written by this loop and the last 0.5 MiB waits for
        // completeTransferIfDone(). A failed flush normally ends the transfer and destroys t, so
        // the function must return.
        t->block.resize(kBlock);
        for (;;) {
            if (t->filled == kBlock && !flushBlock())
                return;
            const qint64 n = t->data->read(t->block.data() + t->filled, kBlock - t->filled);
            if (n <= 0)
                break;
            t->filled += n;
            t->bytes += n;
        }
    }
    if (t->bytes == before)
        return;
    restartTimer();
    emit TransferProgress(t->bytes);
}

// ASCII download: CR LF becomes LF; a CR at the end of one piece waits for the next.
bool FtpClient::writeAscii(const QByteArray& bytes)
{
    Transfer* t = m_transfer.get();
    QByteArray converted;
    converted.reserve(bytes.size() + 1);
    for (const char c : bytes) {
        // If one piece ends in CR and the next begins with LF, the CR is held back and then
        // dropped, leaving the LF. A CR before something else is kept: CR CR LF gives CR LF. One
        // held CR can be added to a piece, hence the extra byte reserved.
        if (t->pendingCR) {
            t->pendingCR = false;
            if (c != '\n')
                converted += '\r';
        }
        if (c == '\r')
            t->pendingCR = true;
        else
            converted += c;
    }
    return writeOut(converted.constData(), converted.size());
}

bool FtpClient::flushBlock()
{
    Transfer* t = m_transfer.get();
    // filled is set to 0 before the write, as a failed write can end the transfer and destroy t.
    return t->filled == 0 || writeOut(t->block.constData(), std::exchange(t->filled, 0));
}

// Writes a download's bytes to its part file; a failure ends the transfer with the reason.
bool FtpClient::writeOut(const char* data, qsizetype size)
{
    Transfer* t = m_transfer.get();
    // After false the caller has to return at once and leave its Transfer pointer alone, since
    // abortTransferWith() has normally destroyed it.
    if (t->out->write(data, size) == size)
        return true;
    abortTransferWith(FtpError::LocalFile, tr("Cannot write \"%1\": %2").arg(t->target, t->out->errorString()));
    return false;
}

void FtpClient::pumpUpload()
{
    Transfer* t = m_transfer.get();
    // Called whenever one of these conditions may have changed: on bytes written, on the 1xx reply
    // and on an arriving active connection. Nothing is sent until both opened and started hold.
    if (!t || t->op != FtpOp::SendFile || !t->opened || !t->started || t->inEof || !t->data)
        return;
    // From an empty queue, four binary chunks of 256 KiB reach the 1 MiB bound if none leaves
    // meanwhile; bytesWritten brings the function back for more. So a large file need not be held
    // in memory whole.
    while (t->data->bytesToWrite() < kInFlight) {
        // A chunk of its own each time: the socket keeps it as it is instead of copying it.
        QByteArray chunk = t->in->read(kChunk);
        if (chunk.isEmpty()) {
            if (!t->in->atEnd())
                return abortTransferWith(FtpError::LocalFile,
                                         tr("Cannot read \"%1\": %2").arg(t->in->fileName(), t->in->errorString()));
            t->inEof = true;
            // Closing the data connection is how the end of the file is marked.
            // disconnectFromHost() still sends what is queued first.
            t->data->disconnectFromHost();
            return;
        }
        t->bytes += chunk.size();
        if (t->ascii) {
            QByteArray converted;
            converted.reserve(chunk.size() + chunk.size() / 16);
            for (const char c : chunk) {
                // A bare LF becomes CR LF and an existing CR LF stays as it is. lastWasCR outlives
                // the chunk, so a CR ending one chunk and an LF starting the next do not get a
                // second CR.
                if (c == '\n' && !t->lastWasCR)
                    converted += '\r';
                converted += c;
                t->lastWasCR = c == '\r';
            }
            chunk = converted;
        }
        t->data->write(chunk);
        restartTimer();
        emit TransferProgress(t->bytes);
        if (!m_transfer)
            return;
    }
}

void FtpClient::dataFinished()
{
    Transfer* t = m_transfer.get();
    // A broken connection can bring both errorOccurred and disconnected; dataDone lets only the
    // first through.
    if (!t || t->dataDone)
        return;
    // Bytes still in the socket are stored first, or the end of the file would be missing. That
    // can itself end the transfer, hence the second look at m_transfer.
    if (t->data && t->data->bytesAvailable() > 0)
        onDataReadyRead();
    if (!m_transfer)
        return;
    t->dataDone = true;
    completeTransferIfDone();
}

void FtpClient::completeTransferIfDone()
{
    Transfer* t = m_transfer.get();
    // Called by both halves; whichever comes last gets through. With the 226 ahead of the last
    // data, the reply's call returns here and dataFinished() completes the transfer.
    if (!t || !t->replyDone || !t->dataDone)
        return;
    const int op = t->op;
    // A positive reply does not save a broken connection, nor an upload whose connection closed
    // before the whole file had been read. Both are reported like a 426 from the server.
    if (t->dataBroken || (op == FtpOp::SendFile && !t->inEof)) {
        endTransfer(false);
        return finish(op, FtpError::ServerRefusal + 426, tr("The data connection broke off; the transfer is incomplete."));
    }
    if (op == FtpOp::ListFolder) {
        QList<QByteArray> raw = t->listing.split('\n');
        t->listing.clear();
        // Two lines a and b, each ended by CR LF, split into a CR, b CR and an empty piece; the
        // CRs are cut and the empty last piece is dropped, leaving two lines.
        for (QByteArray& line : raw)
            if (line.endsWith('\r'))
                line.chop(1);
        if (!raw.isEmpty() && raw.last().isEmpty())
            raw.removeLast();
        QStringList lines;
        lines.reserve(raw.size());
        for (const QByteArray& line : raw)
            lines << decodeServerText(line);
        // The raw lines are stored before ListingReady, in the same order as the decoded ones, so
        // entry n of one list belongs to entry n of the other.
        m_listingBytes = std::move(raw);
        endTransfer(false);
        emit ListingReady(lines);
        return finish(op, 0, tr("Listing received."));
    }
    if (op == FtpOp::ReceiveFile) {
        if (!flushBlock())
            return;
        // A held CR with no LF after it belongs to the file and is written now.
        if (t->pendingCR)
            t->out->write("\r", 1);
        // Fewer or more bytes than announced: the file is not called complete, and the older
        // copy stays. The caller deals with it as with a lost line, on a new connection.
        if (!t->ascii && t->announced >= 0 && t->bytes != t->announced) {
            const QString why = t->bytes < t->announced
                ? tr("The transfer was cut short: %1 of %2 bytes arrived. The local file was not changed.")
                : tr("The server sent more than it announced: %1 bytes instead of %2. The local file was not changed.");
            const QString text = why.arg(t->bytes).arg(t->announced);
            dropEverything();
            closeControl();
            return finish(op, FtpError::ConnectionLost, text);
        }
        // The target may have become a symbolic link while the data arrived.
        if (QFileInfo(t->target).isSymLink()) {
            const QString target = t->target;
            endTransfer(false);
            return finish(op, FtpError::UnsafeLocalName,
                          tr("\"%1\" is a symbolic link on this computer and was not replaced.").arg(target));
        }
        // In place of the older copy at once; not flushed to disk first, as a download can be
        // fetched again (and waiting for the disk would halve its speed).
        t->out->close();
        // close() writes what QFile still buffers, so a full disk may show only here; the error is
        // checked before the part file may replace the target.
        const bool written = t->out->error() == QFileDevice::NoError;
        if (!written || std::rename(QFile::encodeName(t->out->fileName()).constData(),
                                    QFile::encodeName(t->target).constData()) != 0) {
            const QString why = tr("Cannot write \"%1\": %2")
                                    .arg(t->target, written ? QString::fromLocal8Bit(std::strerror(errno))
                                                            : t->out->errorString());
            endTransfer(false);
            return finish(op, FtpError::LocalFile, why);
        }
        const qint64 bytes = t->bytes;
        endTransfer(true);
        return finish(op, 0, tr("File received (%1 bytes).").arg(bytes));
    }
    const qint64 bytes = t->bytes;
    endTransfer(false);
    finish(op, 0, tr("File sent (%1 bytes).").arg(bytes));
}

void FtpClient::endTransfer(bool keepFile)
{
    // Moved out first, so that code called from here finds no transfer. Signals are cut off before
    // abort(), which could otherwise report this end as a finished or broken connection, and
    // deletion is left to deleteLater() because a socket signal may be running.
    std::unique_ptr<Transfer> t = std::move(m_transfer);
    if (!t)
        return;
    if (t->data) {
        disconnect(t->data, nullptr, this, nullptr);
        t->data->abort();
        t->data->deleteLater();
    }
    if (t->server) {
        disconnect(t->server, nullptr, this, nullptr);
        t->server->close();
        t->server->deleteLater();
    }
    if (t->out && !keepFile) {
        t->out->close();
        QFile::remove(t->out->fileName());  // the part file this transfer made, and only that
    }
}

}  // namespace quirnel
