/*
 * Drives one FtpClient by issuing requests and reacting to its RequestResult signal. onResult()
 * sorts each result into a success, a failure or the answer to a pending rename, and those
 * handlers issue the follow-up requests. A run walks m_queue with m_pos, and the result of one
 * file starts the next. After a lost line m_retry goes from Waiting through Reconnecting to
 * Returning, while m_retries counts the attempts. Receivers of the signals may call back into the
 * session, so endRun() and reportLoss() reset the state before they emit.
 */
#include "ftp/FtpSession.h"

#include <QFileInfo>
#include <QTimer>

#include <utility>

namespace quirnel {

// Splits only at a single colon followed by a port from 1 to 65535: "host:2121" gives "host" and
// 2121. An IPv6 address has several colons, so it comes back whole with port 21, as does text
// whose port does not parse or is out of range.
std::pair<QString, quint16> splitHostAndPort(const QString& address)
{
    const QString trimmed = address.trimmed();
    if (const qsizetype colon = trimmed.lastIndexOf(u':'); colon > 0 && trimmed.count(u':') == 1) {
        bool ok = false;
        const uint port = trimmed.mid(colon + 1).toUInt(&ok);
        if (ok && port > 0 && port < 65536)
            return {trimmed.left(colon), quint16(port)};
    }
    return {trimmed, 21};
}

QString ftpErrorMessage(int op, int error, const QString& text)
{
    switch (error) {
    case FtpError::NotConnected:
        return QStringLiteral("Invalid socket or not connected to remote");
    case FtpError::NetworkUnreachable:
    case FtpError::HostNotFound:
        return QStringLiteral("Remote host is currently unavailable.\nPlease make sure dial-up connection is working.");
    // A server's refusal arrives as ServerRefusal plus the reply code, so this is reply 550,
    // worded differently when a folder was to be removed.
    case FtpError::ServerRefusal + 550:
        return op == FtpOp::RemoveFolder ? QStringLiteral("Directory is not empty!\nPlease delete files first.")
                                         : QStringLiteral("Requested action not taken. File or directory unavailable.");
    case FtpError::AlreadyConnected:
        return QStringLiteral("Already connected to server.");
    default:
        return QStringLiteral("Error (") + QString::number(error) + QStringLiteral(") ") + text;
    }
}

FtpSession::FtpSession(QObject* parent)
    : QObject(parent), m_client(new FtpClient(this)), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(kRetryDelayMs);
    connect(m_timer, &QTimer::timeout, this, &FtpSession::retryNow);
    connect(m_client, &FtpClient::RequestResult, this, &FtpSession::onResult);
}

FtpSession::~FtpSession()
{
    // The client is a child object and is deleted by the QObject base destructor, after this
    // class's members are gone. A result emitted that late must not reach onResult().
    disconnect(m_client, nullptr, this, nullptr);
}

void FtpSession::setRetryDelay(int ms)
{
    m_timer->setInterval(ms);
}

int FtpSession::retryDelay() const
{
    return m_timer->interval();
}

bool FtpSession::connected() const
{
    return m_client->isConnected();
}

bool FtpSession::inUse() const
{
    return m_open || m_retry != Retry::None;
}

// ---- requests --------------------------------------------------------------------------------

void FtpSession::open(const FtpLogin& login)
{
    forgetLine();  // whatever an earlier login left
    // The client keeps these for every new login of this session.
    m_client->HostAddress = login.address;
    m_client->HostPort = login.port;
    m_client->LoginUser = login.user;
    m_client->LoginPassword = login.password;
    m_client->TransferType = login.type;
    m_client->PassiveOff = login.passiveOff;
    m_client->Firewall = login.firewall;
    m_startFolder = login.startFolder;
    // Good for one login: onSuccess() clears it, so a later reconnect returns to the folder last
    // in use instead.
    m_visitStart = !m_startFolder.isEmpty();
    m_open = true;
    m_client->OpenConnection();
    emit stateChanged();
}

void FtpSession::close()
{
    stopRetrying();
    // Dropped without endRun(), so no runEnded is emitted for a run that Disconnect cuts off.
    m_run = Run::None;
    m_queue.clear();
    m_rename.reset();
    m_client->CloseConnection();
    emit stateChanged();
}

void FtpSession::abort()
{
    const bool transferring = m_run == Run::Download || m_run == Run::Upload;
    stopRetrying();
    // Comes before the queue is cleared, because endRun() reads the unfinished names from it.
    if (transferring)
        endRun(Outcome::Aborted);
    m_run = Run::None;
    m_queue.clear();
    m_rename.reset();
    m_client->AbortTransfer();
    m_client->CloseConnection();
    emit stateChanged();
}

void FtpSession::listNow()
{
    emit listingStarted();
    m_client->ListFolder();
}

void FtpSession::changeFolder(const RemoteName& folder)
{
    m_client->ChangeFolder(folder);
}

void FtpSession::parentFolder()
{
    m_client->ParentFolder();
}

void FtpSession::makeFolder(const QString& name)
{
    m_client->MakeFolder(name);
}

void FtpSession::removeFolder(const RemoteName& folder)
{
    m_client->RemoveFolder(folder);
}

void FtpSession::rename(const RemoteName& from, const QString& to)
{
    m_client->RenameFile(from, RemoteName::typed(to));
}

void FtpSession::renameUnlisted(const RemoteName& from, const QString& to, std::function<bool()> mayReplace)
{
    if (!idle())
        return;
    // Holds the rename until FindName is answered; meanwhile idle() is false and no run can start.
    // onNameFound() picks it up.
    m_rename = PendingRename{from, to, std::move(mayReplace)};
    m_client->FindName(RemoteName::typed(to));
    emit stateChanged();
}

void FtpSession::onNameFound(int error, const QString& text)
{
    // onResult() has checked that a rename is pending, so the dereference is valid. It is emptied
    // first, so a receiver or mayReplace() does not find it still pending.
    const PendingRename r = *std::exchange(m_rename, std::nullopt);
    if (error == FtpError::FolderLost) {
        // Renaming here could reach another folder: show where the server is instead.
        emit refused(FtpOp::FindName, error, text);
        m_client->QueryFolder();
        listNow();
        return;
    }
    // mayReplace() is asked only when error is 0, which means the name was found. Any other error
    // that gets here skips the question and renames.
    if (error != 0 || r.mayReplace())
        m_client->RenameFile(r.from, RemoteName::typed(r.to));
}

// ---- runs ------------------------------------------------------------------------------------

void FtpSession::download(const QList<RemoteEntry>& files, const QString& localFolder)
{
    QList<QueuedFile> queue;
    for (const RemoteEntry& e : files)
        queue.append({e.remote, QString(), e.size});
    m_localFolder = localFolder;
    startRun(Run::Download, queue);
}

void FtpSession::upload(const QStringList& localPaths)
{
    QList<QueuedFile> queue;
    for (const QString& path : localPaths) {
        const QFileInfo info(path);
        queue.append({RemoteName::typed(info.fileName()), path, info.size()});
    }
    startRun(Run::Upload, queue);
}

void FtpSession::deleteFiles(const QList<RemoteEntry>& files)
{
    QList<QueuedFile> queue;
    for (const RemoteEntry& e : files)
        queue.append({e.remote, QString(), e.size});
    startRun(Run::Delete, queue);
}

void FtpSession::startRun(Run run, QList<QueuedFile> files)
{
    if (!connected() || !idle())
        return;
    m_run = run;
    m_queue = std::move(files);
    // next() increments before it reads, so -1 makes the first file index 0.
    m_pos = -1;
    emit stateChanged();
    next();
}

// The next file of the running run, or its end.
void FtpSession::next()
{
    if (m_run == Run::None)
        return;
    // Also true at once for an empty queue, so a run without files still reports Completed.
    if (++m_pos >= m_queue.size())
        return endRun(Outcome::Completed);
    const QueuedFile& f = m_queue[m_pos];
    emit fileStarted(m_run, f.remote.text(), f.size);
    // Has to come before f is used again: ending the run clears m_queue, and f refers into it.
    if (m_run == Run::None)
        return;  // a receiver ended it
    switch (m_run) {
    case Run::Download:
        m_client->ReceiveFile(f.remote, m_localFolder, {}, f.size);  // the listed size, when the server announces none
        break;
    case Run::Upload:
        m_client->SendFile(f.local, f.remote.text());
        break;
    case Run::Delete:
        m_client->DeleteFile(f.remote);
        break;
    case Run::None:
        break;
    }
}

void FtpSession::endRun(Outcome outcome, int op, int error, const QString& text)
{
    // Copies what the signal needs before the members are reset below.
    RunEnd end{m_run, outcome, op, error, text, {}};
    // With five files and a refusal at m_pos 2, the files at 2, 3 and 4 are named. The lower bound
    // of 0 covers a run ended before its first file.
    if (outcome != Outcome::Completed)
        for (qsizetype i = std::max<qsizetype>(0, m_pos); i < m_queue.size(); ++i)
            end.notDone.append(m_queue[i].remote.text());
    // Reset ahead of the signals, so that a receiver finds the session idle and may start another
    // run.
    m_run = Run::None;
    m_queue.clear();
    m_pos = -1;
    emit stateChanged();
    emit runEnded(end);
    // What the server holds has changed (or may have): show it again.
    if (outcome != Outcome::Aborted && (end.run == Run::Upload || end.run == Run::Delete) && connected())
        listNow();
}

// ---- results ---------------------------------------------------------------------------------

void FtpSession::onResult(int op, int error, const QString& text)
{
    // A FindName that fails because the line went down is not an answer about the name, so it
    // takes the ordinary failure path.
    if (op == FtpOp::FindName && m_rename && connected())
        onNameFound(error, text);
    else if (error != 0)
        onFailure(op, error, text);
    else
        onSuccess(op);
    emit stateChanged();
}

void FtpSession::onSuccess(int op)
{
    switch (op) {
    case FtpOp::ConnectionClosed:
        forgetLine();
        emit closed();
        return;
    case FtpOp::OpenConnection:
        if (m_retry == Retry::Reconnecting) {
            // Back to the folder the line was lost in, then the cut-off command again.
            // The folder as the server spelled it, so that a name in any encoding is found again.
            const RemoteName folder = m_folderName.isEmpty() ? RemoteName::typed(m_startFolder) : m_folderName;
            // The start folder is not visited again after a reconnect; it only stands in above
            // when the server had not yet named a folder.
            m_visitStart = false;
            if (folder.isEmpty()) {
                m_client->QueryFolder();
                resumeInterrupted();
            } else {
                // The interrupted work must wait until the server has confirmed the folder, or
                // files would be transferred to or from the login folder. The ChangeFolder result
                // continues it.
                m_retry = Retry::Returning;
                m_client->ChangeFolder(folder);
            }
            return;
        }
        m_client->QueryFolder();
        if (m_visitStart) {
            m_visitStart = false;
            m_client->ChangeFolder(m_startFolder);
        } else {
            listNow();
        }
        return;
    case FtpOp::ChangeFolder:
        // The server is asked for the folder's name, since m_folder and m_folderName are set only
        // from its answer.
        m_client->QueryFolder();
        if (m_retry == Retry::Returning)
            resumeInterrupted();
        else
            listNow();
        return;
    case FtpOp::ParentFolder:
        m_client->QueryFolder();
        listNow();
        return;
    case FtpOp::MakeFolder:
    case FtpOp::RemoveFolder:
    case FtpOp::RenameFile:
        listNow();
        return;
    case FtpOp::QueryFolder:
        m_folder = m_client->RemoteFolder;
        m_folderName = m_client->RemoteFolderName;
        emit folderChanged(m_folder);
        return;
    case FtpOp::ListFolder:
        // The count restarts only once a listing or transfer has gone through, not after a login.
        // A command that breaks the line each time therefore still runs out of attempts, however
        // many logins succeed between.
        m_retries = 0;
        emit listed(parseListing(m_client->listingBytes()));
        return;
    case FtpOp::ReceiveFile:
        m_retries = 0;
        if (m_run == Run::Download && m_pos >= 0 && m_pos < m_queue.size())
            emit fileReceived(m_queue[m_pos].remote.text());
        next();
        return;
    case FtpOp::SendFile:
        m_retries = 0;
        next();
        return;
    case FtpOp::DeleteFile:
        next();
        return;
    default:
        return;
    }
}

void FtpSession::onFailure(int op, int error, const QString& text)
{
    // Read first, because retryOrReportLoss() sets m_retry back to None.
    const bool wasReturning = m_retry == Retry::Returning;
    if (retryOrReportLoss(op, error))
        return;
    // A refused login, or a line the client closed (a timeout): nothing is open any more.
    const bool lineGone = !connected();
    if (lineGone) {
        m_open = false;
        m_rename.reset();
        stopRetrying();
    }
    // A run also ends here when the folder it was to resume in is refused after a reconnect.
    if (m_run != Run::None)
        endRun(Outcome::Refused, op, error, text);
    else
        emit refused(op, error, text);
    if (lineGone) {
        emit closed();
    } else if (wasReturning) {
        // The folder the line was lost in is gone: show where the new login is.
        m_client->QueryFolder();
        listNow();
    }
}

// Returns whether the failure has been dealt with: tried again later, or reported as a loss.
bool FtpSession::retryOrReportLoss(int op, int error)
{
    // Cleared up front; only a newly scheduled attempt sets it again.
    const Retry was = std::exchange(m_retry, Retry::None);
    const bool again = was == Retry::Reconnecting || was == Retry::Returning;
    const bool lineUp = connected();
    // A line the server closes is lost whatever it was doing, the login too (before its greeting,
    // or a firewall that closes it); only a command is tried again.
    const bool lineLost = !lineUp && (again ? error < FtpError::ServerRefusal : error == FtpError::ConnectionLost);
    const bool transfer = op == FtpOp::ReceiveFile || op == FtpOp::SendFile || op == FtpOp::ListFolder;
    // The data connection broke off (426), or a download ended short of its size.
    const bool cutShort = lineUp && transfer
                          && (error == FtpError::ServerRefusal + 426 || error == FtpError::ConnectionLost);
    // Real refusals go back to onFailure(), which ends the run or emits refused.
    if (!lineLost && !cutShort)
        return false;
    static const QList<int> repeatable = {FtpOp::ListFolder,  FtpOp::QueryFolder, FtpOp::ChangeFolder,
                                          FtpOp::ParentFolder, FtpOp::ReceiveFile, FtpOp::SendFile};
    // While retrying, op may be the login itself, which is not in the list, so again admits it.
    // With kRetries 2, the first failure raises m_retries to 1 and the second to 2; the third
    // finds no attempt left. A delete run is excluded whatever op failed.
    if (m_run != Run::Delete && (again || repeatable.contains(op)) && m_retries < kRetries) {
        ++m_retries;
        m_retry = Retry::Waiting;
        m_timer->start();
        emit retryScheduled(lineLost, m_retries);
        return true;
    }
    if (!lineLost) {  // reported like a refusal, which ends the run
        m_retries = 0;
        return false;
    }
    reportLoss();
    return true;
}

void FtpSession::retryNow()
{
    if (m_retry != Retry::Waiting)
        return;
    // The line is still up when only the data connection broke off, so no new login is needed.
    if (connected()) {
        resumeInterrupted();
    } else {
        m_retry = Retry::Reconnecting;
        m_client->OpenConnection();
    }
    emit stateChanged();
}

// Takes up the work after a retry. next() increments m_pos, so it is stepped back first: a file
// cut off at index 3 goes to 2 and is started again at 3, with fileStarted emitted a second time.
// Without a transfer run the current folder is listed. m_retries is left alone so that attempts
// keep adding up.
void FtpSession::resumeInterrupted()
{
    m_retry = Retry::None;
    if (m_run == Run::Download || m_run == Run::Upload) {
        --m_pos;
        next();
    } else {
        listNow();
    }
}

void FtpSession::reportLoss()
{
    // Both values are saved because forgetLine() resets them, and lineLost has to carry them.
    const Run was = m_run;
    const int tried = m_retries;
    forgetLine();
    emit stateChanged();
    emit lineLost(was, tried);
}

// The line is gone: nothing runs, nothing is queued, no folder is current.
void FtpSession::forgetLine()
{
    // Stops the timer too, so that no scheduled attempt logs in again behind a closed session.
    stopRetrying();
    m_open = false;
    m_run = Run::None;
    m_queue.clear();
    m_rename.reset();
    m_folder.clear();
    m_folderName = {};
}

void FtpSession::stopRetrying()
{
    m_timer->stop();
    m_retry = Retry::None;
    m_retries = 0;
}

}  // namespace quirnel
