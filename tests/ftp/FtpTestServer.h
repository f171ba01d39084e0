#pragma once
// A real FTP server for tests (Debian's pyftpdlib on 127.0.0.1, a free port, a temporary root),
// and a recorder that waits for the results of an FtpClient.

#include "ftp/FtpClient.h"
#include "support/FileTestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <functional>

namespace quirnel::test {

// Modes: "normal"; "slow" sends downloads at 256 KB/s; "drop" closes the connection one second
// into a download of that throttled server; "drop-once" closes the connection at the first RETR and at the first STOR;
// "drop-list-once" closes it at the first LIST;
// "drop-data-once" breaks off the first download's data connection (426); "stall" never
// answers LIST; "hostile" answers LIST with crafted lines whose names climb out of the folder,
// hold a slash, a backslash or a NUL; "latin1" keeps names that are not UTF-8 as their bytes both
// ways (a server whose files are named in Latin-1); "readonly" lets alice read but not write;
// "hidden" leaves names beginning with a dot out of every listing, as vsftpd does by default, and
// "hidden-plain" does that and knows neither MDTM nor SIZE.
inline const char* kFtpServerScript = R"PY(
import sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import DTPHandler, FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer
import logging
logging.basicConfig(level=logging.CRITICAL)
root, kind = sys.argv[1], sys.argv[2]
auth = DummyAuthorizer()
auth.add_user('alice', 's3cret', root, perm='elr' if kind == 'readonly' else 'elradfmwMT')
dropped = set()
def first(what):
    if kind.endswith('-once') and what not in dropped:
        dropped.add(what)
        return True
    return False
class BreakingDTP(DTPHandler):
    def send(self, data):
        if self.file_obj is not None and self.tot_bytes_sent >= 200000 and first('data'):
            self.handle_close()
            return 0
        return DTPHandler.send(self, data)
class Handler(FTPHandler):
    def ftp_STOR(self, file, mode='w'):
        if kind == 'drop-once' and first('STOR'):
            return self.close()
        return FTPHandler.ftp_STOR(self, file, mode)
    def ftp_RETR(self, file):
        if kind == 'drop-once' and first('RETR'):
            return self.close()
        FTPHandler.ftp_RETR(self, file)
        if kind == 'drop':
            self.ioloop.call_later(1.0, self.close)
    def ftp_LIST(self, path):
        if kind == 'stall':
            return
        if kind == 'drop-list-once' and first('LIST'):
            return self.close()
        if kind == 'hostile':
            names = ['good.htm', '../evil.htm', 'sub/inner.htm', '/abs.htm', 'nul\0name.htm',
                     '..\\back.htm', '..']
            lines = ['-rw-r--r--   1 owner    group           5 Jan 01 12:00 ' + n for n in names]
            lines += ['drwxr-xr-x   2 owner    group        4096 Jan 01 12:00 ../up',
                      '01-01-24  12:00PM                    5 ../dos.htm']
            self.push_dtp_data(''.join(l + '\r\n' for l in lines).encode('utf-8'), cmd='LIST')
            return path
        return FTPHandler.ftp_LIST(self, path)
class HidingFS(AbstractedFS):
    def listdir(self, path):
        return [n for n in AbstractedFS.listdir(self, path) if not n.startswith('.')]
Handler.authorizer = auth
if kind.startswith('hidden'):
    Handler.abstracted_fs = HidingFS
if kind == 'hidden-plain':
    Handler.proto_cmds = {k: v for k, v in FTPHandler.proto_cmds.items() if k not in ('MDTM', 'SIZE')}
Handler.banner = 'test server ready'
if kind == 'latin1':
    Handler.unicode_errors = 'surrogateescape'
if kind == 'drop-data-once':
    Handler.dtp_handler = BreakingDTP
    Handler.use_sendfile = False
if kind in ('drop', 'slow'):
    dtp = ThrottledDTPHandler
    dtp.read_limit = 256 * 1024
    dtp.write_limit = 256 * 1024
    Handler.dtp_handler = dtp
server = FTPServer(('127.0.0.1', 0), Handler)
print(server.address[1], flush=True)
server.serve_forever(timeout=0.2)
)PY";

class FtpTestServer {
public:
    explicit FtpTestServer(const QString& mode = QStringLiteral("normal"))
    {
        m_process.setProgram(QStringLiteral("/usr/bin/python3"));
        m_process.setArguments({QStringLiteral("-c"), QString::fromUtf8(kFtpServerScript), m_root.path(), mode});
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
        if (!m_process.waitForStarted(10000))
            return;
        QDeadlineTimer deadline(15000);
        while (!m_process.canReadLine() && !deadline.hasExpired())
            m_process.waitForReadyRead(200);
        m_port = quint16(m_process.readLine().trimmed().toUInt());
    }
    ~FtpTestServer()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool ok() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    QString root() const { return m_root.path(); }
    QString path(const QString& name) const { return m_root.filePath(name); }
    QString errors() { return QString::fromUtf8(m_process.readAllStandardError()); }

private:
    QTemporaryDir m_root;
    QProcess m_process;
    quint16 m_port = 0;
};

// Writes a file whose name is given as bytes (not necessarily UTF-8) into a folder.
inline void writeRawNamedFile(const QString& folder, const QByteArray& name, const QByteArray& content)
{
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path.toStdString();
    EXPECT_EQ(::write(fd, content.constData(), size_t(content.size())), content.size());
    ::close(fd);
}

inline bool rawNamedFileExists(const QString& folder, const QByteArray& name)
{
    return ::access((QFile::encodeName(folder) + '/' + name).constData(), F_OK) == 0;
}

// Runs an event loop of the test's own until done() holds or ms have passed; whether it holds.
inline bool waitFor(const std::function<bool()>& done, int ms = 20000)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

struct FtpResult {
    int op = -1;
    int error = -1;
    QString text;
};

// Records what a client reports and waits for it in an event loop of the test's own.
class FtpRecorder {
public:
    explicit FtpRecorder(FtpClient& client) : m_client(client)
    {
        QObject::connect(&client, &FtpClient::RequestResult, [this](int op, int error, const QString& text) {
            results.push_back({op, error, text});
        });
        QObject::connect(&client, &FtpClient::TraceLine, [this](const QString& line) { trace << line; });
        QObject::connect(&client, &FtpClient::TransferProgress, [this](qint64 bytes) { progress.push_back(bytes); });
        QObject::connect(&client, &FtpClient::ListingReady, [this](const QStringList& lines) { listing = lines; });
    }

    // The next result not yet taken; a failed result (op -1) when none comes in time.
    FtpResult next(int timeoutMs = 20000)
    {
        if (!waitFor([this] { return m_taken < results.size(); }, timeoutMs))
            return {};
        return results[m_taken++];
    }

    // Connects and logs in as alice; fails the test when that does not work.
    bool login(const FtpTestServer& server) { return login(server.port()); }
    bool login(quint16 port)
    {
        m_client.HostAddress = QStringLiteral("127.0.0.1");
        m_client.HostPort = port;
        m_client.LoginUser = QStringLiteral("alice");
        m_client.LoginPassword = QStringLiteral("s3cret");
        m_client.OpenConnection();
        const FtpResult r = next();
        EXPECT_EQ(r.op, FtpOp::OpenConnection);
        EXPECT_EQ(r.error, 0) << r.text.toStdString();
        return r.op == FtpOp::OpenConnection && r.error == 0;
    }

    std::vector<FtpResult> results;
    QStringList trace;
    std::vector<qint64> progress;
    QStringList listing;

private:
    FtpClient& m_client;
    size_t m_taken = 0;
};

}  // namespace quirnel::test
