#include "ftp/FtpClient.h"
#include "ftp/ListingParser.h"

#include "ftp/FtpTestProxies.h"
#include "ftp/FtpTestServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTcpServer>
#include <QTemporaryDir>

using namespace quirnel;
using namespace quirnel::test;

namespace {

QByteArray binarySample(qsizetype size)
{
    QByteArray b(size, 0);
    for (qsizetype i = 0; i < size; ++i)
        b[i] = char((i * 131 + i / 7) & 0xff);
    b.replace(0, 4, QByteArray("\r\n\0\n", 4));
    return b;
}

// Folder entries other than "." and "..", sorted.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

TEST(FtpClient, WholeSessionPassiveAndActive)
{
    for (const bool active : {false, true}) {
        SCOPED_TRACE(active ? "active" : "passive");
        FtpTestServer server;
        ASSERT_TRUE(server.ok());
        QTemporaryDir local;
        FtpClient client;
        client.PassiveOff = active;
        FtpRecorder rec(client);
        ASSERT_TRUE(rec.login(server));
        EXPECT_TRUE(rec.trace.contains("PASS (hidden)"));
        EXPECT_FALSE(rec.trace.join("\n").contains("s3cret"));

        // Requests queue: all of them are asked at once and answered in order.
        client.MakeFolder("site");
        client.ChangeFolder("site");
        client.QueryFolder();
        const QByteArray data = binarySample(3 * 1024 * 1024 + 17);
        writeFile(local.filePath("page one.htm"), data);
        client.SendFile(local.filePath("page one.htm"));
        client.ListFolder();
        for (const int op : {FtpOp::MakeFolder, FtpOp::ChangeFolder, FtpOp::QueryFolder, FtpOp::SendFile, FtpOp::ListFolder}) {
            const FtpResult r = rec.next();
            EXPECT_EQ(r.op, op);
            EXPECT_EQ(r.error, 0) << r.text.toStdString();
        }
        EXPECT_EQ(client.RemoteFolder, "/site");
        EXPECT_EQ(readFile(server.path("site/page one.htm")), data);
        EXPECT_EQ(rec.progress.back(), data.size());
        const RemoteListing listing = parseListing(rec.listing);
        ASSERT_EQ(listing.entries.size(), 2);
        EXPECT_EQ(listing.entries[1].name, "page one.htm");
        EXPECT_EQ(listing.entries[1].size, data.size());

        QTemporaryDir down;
        client.ReceiveFile("page one.htm", down.path());
        EXPECT_EQ(rec.next().error, 0);
        EXPECT_EQ(readFile(down.filePath("page one.htm")), data);
        EXPECT_EQ(entries(down.path()), QStringList{"page one.htm"});

        client.RenameFile("page one.htm", "index.htm");
        client.DeleteFile("index.htm");
        client.ParentFolder();
        client.RemoveFolder("site");
        for (const int op : {FtpOp::RenameFile, FtpOp::DeleteFile, FtpOp::ParentFolder, FtpOp::RemoveFolder}) {
            const FtpResult r = rec.next();
            EXPECT_EQ(r.op, op);
            EXPECT_EQ(r.error, 0) << r.text.toStdString();
        }
        EXPECT_TRUE(entries(server.root()).isEmpty());

        client.CloseConnection();
        const FtpResult closed = rec.next();
        EXPECT_EQ(closed.op, FtpOp::ConnectionClosed);
        EXPECT_EQ(closed.error, 0);
        EXPECT_FALSE(client.isConnected());
    }
}

TEST(FtpClient, AsciiAndBinaryTransfers)
{
    FtpTestServer server;
    ASSERT_TRUE(server.ok());
    QTemporaryDir local;
    FtpClient client;
    FtpRecorder rec(client);
    ASSERT_TRUE(rec.login(server));
    const QByteArray text = "one\ntwo\r\nthree\n";
    writeFile(local.filePath("up.txt"), text);

    struct Case { TransferMode mode; QByteArray onServer, downloaded; };
    const std::vector<Case> cases = {
        // The server keeps LF line ends; in ASCII both sides convert.
        {TransferMode::Ascii, "one\ntwo\nthree\n", "one\ntwo\nthree\n"},
        {TransferMode::Binary, text, text},
    };
    for (const Case& c : cases) {
        client.TransferType = c.mode;
        client.SendFile(local.filePath("up.txt"));
        EXPECT_EQ(rec.next().error, 0);
        EXPECT_EQ(readFile(server.path("up.txt")), c.onServer);
        QTemporaryDir down;
        client.ReceiveFile("up.txt", down.path());
        EXPECT_EQ(rec.next().error, 0);
        EXPECT_EQ(readFile(down.filePath("up.txt")), c.downloaded);
    }
    EXPECT_TRUE(rec.trace.contains("TYPE A"));
    EXPECT_TRUE(rec.trace.contains("TYPE I"));
}

TEST(FtpClient, RefusalsAndUnsafeRequests)
{
    FtpTestServer server;
    ASSERT_TRUE(server.ok());
    QDir(server.root()).mkpath("full");
    writeFile(server.path("full/x.htm"), "x");
    writeFile(server.path("a.htm"), "remote");
    FtpClient client;
    FtpRecorder rec(client);
    ASSERT_TRUE(rec.login(server));
    QTemporaryDir local;

    // A missing file: 550, and no file or temporary file is left behind.
    client.ReceiveFile("missing.htm", local.path());
    EXPECT_EQ(rec.next().error, 20550);
    EXPECT_TRUE(entries(local.path()).isEmpty());

    client.RemoveFolder("full");
    EXPECT_EQ(rec.next().error, 20550);

    // Line breaks and NUL never reach the server.
    const int commandsBefore = rec.trace.size();
    client.DeleteFile("a.htm\r\nDELE full/x.htm");
    client.MakeFolder(QString("x") + QChar(0));
    client.RenameFile("a.htm", "b\n.htm");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rec.next().error, FtpError::BadArgument);
    EXPECT_EQ(rec.trace.size(), commandsBefore);
    EXPECT_TRUE(QFile::exists(server.path("full/x.htm")));

    // Hostile or unusable local names are refused before anything is asked.
    for (const char* name : {"..", "../escape.htm", "a\\b.htm", "."}) {
        client.ReceiveFile("a.htm", local.path(), QString::fromUtf8(name));
        EXPECT_EQ(rec.next().error, FtpError::UnsafeLocalName) << name;
    }
    client.ReceiveFile("../../a.htm", local.path());  // the local name is the last part: a.htm
    EXPECT_EQ(rec.next().error, 0);
    EXPECT_EQ(readFile(local.filePath("a.htm")), "remote");

    // A symbolic link in the target folder is not written through.
    QTemporaryDir elsewhere;
    writeFile(elsewhere.filePath("precious"), "keep");
    ASSERT_TRUE(QFile::link(elsewhere.filePath("precious"), local.filePath("link.htm")));
    client.ReceiveFile("a.htm", local.path(), "link.htm");
    EXPECT_EQ(rec.next().error, FtpError::UnsafeLocalName);
    EXPECT_EQ(readFile(elsewhere.filePath("precious")), "keep");

    // Already connected; requests after closing report that the line is down.
    client.OpenConnection();
    EXPECT_EQ(rec.next().error, FtpError::AlreadyConnected);
    client.CloseConnection();
    EXPECT_EQ(rec.next().op, FtpOp::ConnectionClosed);
    client.ListFolder();
    const FtpResult r = rec.next();
    EXPECT_EQ(r.op, FtpOp::ListFolder);
    EXPECT_EQ(r.error, FtpError::NotConnected);
}

// A server that names its files in Latin-1 gets those bytes back for RETR, RNFR and DELE, and a
// name that begins with ":" is still written inside the chosen folder.
TEST(FtpClient, RemoteNamesGoBackAsTheServerSentThem)
{
    FtpTestServer server("latin1");
    ASSERT_TRUE(server.ok());
    writeRawNamedFile(server.root(), "caf\xe9.txt", "latin one");
    writeRawNamedFile(server.root(), "\xf1o.htm", "latin two");
    writeFile(server.root() + "/:index.html", "colon");
    FtpClient client;
    FtpRecorder rec(client);
    ASSERT_TRUE(rec.login(server));
    client.ListFolder();
    ASSERT_EQ(rec.next().error, 0);
    const RemoteListing listing = parseListing(client.listingBytes());
    QHash<QString, RemoteName> names;
    for (const RemoteEntry& e : listing.entries)
        names[e.name] = e.remote;
    const QString cafe = QString::fromUtf8("caf\u00e9.txt"), eneO = QString::fromUtf8("\u00f1o.htm");
    ASSERT_TRUE(names.contains(cafe)) << listing.entries.size();
    EXPECT_EQ(names[cafe].bytes, QByteArray("caf\xe9.txt"));
    ASSERT_TRUE(names.contains(eneO));
    ASSERT_TRUE(names.contains(":index.html"));

    QTemporaryDir local;
    client.ReceiveFile(names[cafe], local.path());
    EXPECT_EQ(rec.next().error, 0);
    EXPECT_EQ(readFile(local.filePath(cafe)), "latin one");
    client.ReceiveFile(names[":index.html"], local.path());
    EXPECT_EQ(rec.next().error, 0);
    EXPECT_EQ(readFile(local.path() + "/:index.html"), "colon");
    EXPECT_EQ(entries(local.path()), (QStringList{":index.html", cafe}));

    client.RenameFile(names[cafe], RemoteName::typed("renamed.txt"));
    EXPECT_EQ(rec.next().error, 0);
    EXPECT_EQ(readFile(server.path("renamed.txt")), "latin one");
    client.DeleteFile(names[eneO]);
    EXPECT_EQ(rec.next().error, 0);
    EXPECT_FALSE(rawNamedFileExists(server.root(), "\xf1o.htm"));
    EXPECT_TRUE(rec.trace.contains("DELE " + eneO));

}

// The current folder keeps the server's bytes too, so that a new login finds it again whatever
// its encoding.
TEST(FtpClient, TheCurrentFolderKeepsTheServersBytes)
{
    TinyFtpServer server;
    server.replies["PWD"] = "257 \"/d\xe9j\xe0 \"\"vu\"\"\" is the current folder.\r\n";
    server.replies["CWD"] = "250 Folder changed.\r\n";
    FtpClient client;
    FtpRecorder rec(client);
    ASSERT_TRUE(rec.login(server.port()));
    client.QueryFolder();
    EXPECT_EQ(rec.next().error, 0);
    EXPECT_EQ(client.RemoteFolderName.bytes, QByteArray("/d\xe9j\xe0 \"vu\""));
    client.ChangeFolder(client.RemoteFolderName);
    EXPECT_EQ(rec.next().error, 0);
    EXPECT_EQ(server.commands.last(), QByteArray("CWD /d\xe9j\xe0 \"vu\""));
}

// FindName sees names that listings hide (a file or a folder), says which names are free, and
// leaves the current folder as it was; a server that knows neither MDTM nor SIZE cannot say
// whether a file is there, but a folder still shows by its visit.
TEST(FtpClient, FindNameSeesNamesTheListingHides)
{
    constexpr int kNotThere = FtpError::ServerRefusal + 550, kCannotSay = FtpError::ServerRefusal + 500;
    struct Case {
        const char* name;
        int hidden;       // the answer of a server that hides dot files
        int hiddenPlain;  // of one that also knows neither MDTM nor SIZE
    };
    const Case cases[] = {
        {".htaccess", 0, kCannotSay},
        {".git", 0, 0},
        {"page.htm", 0, kCannotSay},
        {"missing.htm", kNotThere, kCannotSay},
    };
    for (const char* mode : {"hidden", "hidden-plain"}) {
        SCOPED_TRACE(mode);
        FtpTestServer server(mode);
        ASSERT_TRUE(server.ok());
        QDir(server.root()).mkpath("www/.git");
        writeFile(server.path("www/.htaccess"), "deny");
        writeFile(server.path("www/page.htm"), "p");
        FtpClient client;
        FtpRecorder rec(client);
        ASSERT_TRUE(rec.login(server));
        client.ChangeFolder("www");
        client.QueryFolder();
        client.ListFolder();
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(rec.next().error, 0);
        ASSERT_EQ(parseListing(rec.listing).entries.size(), 2);  // ". ." and page.htm
        for (const Case& c : cases) {
            client.FindName(RemoteName::typed(c.name));
            const FtpResult r = rec.next();
            EXPECT_EQ(r.op, FtpOp::FindName);
            EXPECT_EQ(r.error, QString(mode) == "hidden" ? c.hidden : c.hiddenPlain) << c.name << ": " << r.text.toStdString();
        }
        client.QueryFolder();
        EXPECT_EQ(rec.next().error, 0);
        EXPECT_EQ(client.RemoteFolder, "/www");
        EXPECT_EQ(readFile(server.path("www/.htaccess")), "deny");
    }
}

TEST(FtpClient, LoginFailuresAndUnreachableServers)
{
    FtpTestServer server;
    ASSERT_TRUE(server.ok());
    FtpClient client;
    FtpRecorder rec(client);
    client.HostAddress = "127.0.0.1";
    client.HostPort = server.port();
    client.LoginUser = "alice";
    client.LoginPassword = "wrong";
    client.OpenConnection();
    FtpResult r = rec.next();
    EXPECT_EQ(r.op, FtpOp::OpenConnection);
    EXPECT_EQ(r.error, 20530);
    EXPECT_FALSE(client.isConnected());

    // Nobody listens on a port we just gave back.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 closedPort = probe.serverPort();
    probe.close();
    client.HostPort = closedPort;
    client.OpenConnection();
    r = rec.next();
    EXPECT_EQ(r.op, FtpOp::OpenConnection);
    EXPECT_EQ(r.error, FtpError::ConnectionRefused);

    // A server that accepts but never greets: the step times out.
    QTcpServer silent;
    silent.listen(QHostAddress::LocalHost, 0);
    client.HostPort = silent.serverPort();
    client.TimeoutMs = 300;
    client.OpenConnection();
    r = rec.next();
    EXPECT_EQ(r.op, FtpOp::OpenConnection);
    EXPECT_EQ(r.error, FtpError::TimedOut);
}

TEST(FtpClient, StalledListingTimesOut)
{
    FtpTestServer server("stall");
    ASSERT_TRUE(server.ok());
    FtpClient client;
    FtpRecorder rec(client);
    ASSERT_TRUE(rec.login(server));
    client.TimeoutMs = 500;
    client.ListFolder();
    const FtpResult r = rec.next();
    EXPECT_EQ(r.op, FtpOp::ListFolder);
    EXPECT_EQ(r.error, FtpError::TimedOut);
    EXPECT_FALSE(client.isConnected());
}

TEST(FtpClient, DroppedConnectionMidDownloadLeavesNoFile)
{
    FtpTestServer server("drop");
    ASSERT_TRUE(server.ok());
    writeFile(server.path("big.bin"), binarySample(8 * 1024 * 1024));
    QTemporaryDir local;
    writeFile(local.filePath("big.bin"), "older copy");
    FtpClient client;
    FtpRecorder rec(client);
    ASSERT_TRUE(rec.login(server));
    client.ReceiveFile("big.bin", local.path());
    client.QueryFolder();  // queued behind the download, dropped with it
    const FtpResult r = rec.next();
    EXPECT_EQ(r.op, FtpOp::ReceiveFile);
    EXPECT_EQ(r.error, FtpError::ConnectionLost) << r.text.toStdString();
    EXPECT_FALSE(rec.progress.empty());
    EXPECT_EQ(readFile(local.filePath("big.bin")), "older copy");
    EXPECT_EQ(entries(local.path()), QStringList{"big.bin"});
    EXPECT_FALSE(client.isConnected());
    EXPECT_EQ(rec.next(500).op, -1);  // nothing more: the queued request went with the line
}

TEST(FtpClient, AbortStopsTheTransferAndKeepsTheLine)
{
    FtpTestServer server("drop");  // throttled, so the download is still running
    ASSERT_TRUE(server.ok());
    writeFile(server.path("big.bin"), binarySample(8 * 1024 * 1024));
    QTemporaryDir local;
    FtpClient client;
    FtpRecorder rec(client);
    ASSERT_TRUE(rec.login(server));
    QObject::connect(&client, &FtpClient::TransferProgress, &client, [&client](qint64) { client.AbortTransfer(); });
    client.ReceiveFile("big.bin", local.path());
    const FtpResult r = rec.next();
    EXPECT_EQ(r.op, FtpOp::ReceiveFile);
    EXPECT_EQ(r.error, FtpError::Aborted);
    EXPECT_TRUE(entries(local.path()).isEmpty());
    EXPECT_TRUE(rec.trace.contains("ABOR"));
    EXPECT_TRUE(client.isConnected());
}

TEST(FtpClient, ActiveModeRefusesStrangers)
{
    // The only peer that may connect is the control connection's; a stranger on another address
    // of this machine is turned away. (127.0.0.2 reaches the loopback on Linux.)
    FtpTestServer server;
    ASSERT_TRUE(server.ok());
    FtpClient client;
    client.PassiveOff = true;
    FtpRecorder rec(client);
    ASSERT_TRUE(rec.login(server));
    QTcpSocket stranger;
    QObject::connect(&client, &FtpClient::TraceLine, &client, [&](const QString& line) {
        if (line.startsWith("PORT ")) {
            const QStringList p = line.mid(5).split(',');
            stranger.bind(QHostAddress("127.0.0.2"));
            stranger.connectToHost(QHostAddress::LocalHost, quint16(p[4].toInt() * 256 + p[5].toInt()));
            stranger.waitForConnected(2000);
            stranger.write("stranger's data");
            stranger.flush();
        }
    });
    client.ListFolder();
    const FtpResult r = rec.next();
    EXPECT_EQ(r.error, 0) << r.text.toStdString();
    EXPECT_TRUE(rec.trace.filter("Refused a data connection from 127.0.0.2").size() == 1);
    EXPECT_FALSE(rec.listing.join("").contains("stranger"));
}

// A download counts as complete only when as many bytes arrived as the server announced: in its
// 150 reply, else in answer to SIZE, else in the listing the caller read. One that falls short
// (or runs over) never replaces the older copy and is reported like a lost line.
TEST(FtpClient, ADownloadIsKeptOnlyWhenTheAnnouncedSizeArrived)
{
    struct Case {
        const char* name;
        QByteArray preliminary;
        QByteArray sizeReply;  // empty: SIZE is not implemented
        qint64 listed;
        qsizetype sent;
        bool kept;
    };
    const QByteArray opening = "150 Opening BINARY mode data connection for a.bin ";
    const QByteArray plain = "150 Here it comes.\r\n";
    const std::vector<Case> cases = {
        {"150 announces, short", opening + "(1000 bytes).\r\n", "", -1, 600, false},
        {"SIZE announces, short", plain, "213 1000\r\n", -1, 600, false},
        {"listing announces, short", plain, "", 1000, 600, false},
        {"more than announced", plain, "213 1000\r\n", -1, 1200, false},
        {"150 before SIZE and listing", opening + "(600 bytes).\r\n", "213 1000\r\n", 1000, 600, true},
        {"SIZE before listing", plain, "213 600\r\n", 1000, 600, true},
        {"all that was announced", opening + "(1000 bytes).\r\n", "213 1000\r\n", 1000, 1000, true},
        {"nothing announced", plain, "", -1, 600, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TinyFtpServer server;
        server.preliminary = c.preliminary;
        if (!c.sizeReply.isEmpty())
            server.replies["SIZE"] = c.sizeReply;
        server.data = binarySample(c.sent);
        QTemporaryDir local;
        writeFile(local.filePath("a.bin"), "older copy");
        const QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QFile::setPermissions(local.filePath("a.bin"), mode);
        FtpClient client;
        FtpRecorder rec(client);
        ASSERT_TRUE(rec.login(server.port()));
        client.ReceiveFile("a.bin", local.path(), {}, c.listed);
        const FtpResult r = rec.next();
        EXPECT_EQ(r.op, FtpOp::ReceiveFile);
        if (c.kept) {
            EXPECT_EQ(r.error, 0) << r.text.toStdString();
            EXPECT_EQ(readFile(local.filePath("a.bin")), server.data);
            EXPECT_EQ(QFileInfo(local.filePath("a.bin")).permissions() & 0x7077, mode);  // the older copy's
            EXPECT_TRUE(client.isConnected());
        } else {
            EXPECT_EQ(r.error, FtpError::ConnectionLost) << r.text.toStdString();
            EXPECT_TRUE(r.text.contains(c.sent < 1000 ? "cut short" : "more than")) << r.text.toStdString();
            EXPECT_EQ(readFile(local.filePath("a.bin")), "older copy");
            EXPECT_FALSE(client.isConnected());
        }
        EXPECT_EQ(entries(local.path()), QStringList{"a.bin"});  // no temporary file left
    }
}

// A reply line that never ends, or a reply of endless line ends, is refused at its cap, quickly,
// and the line is closed.
TEST(FtpClient, AnEndlessReplyIsRefusedAndTheConnectionClosed)
{
    constexpr qint64 kEndless = 100 * 1024 * 1024;
    struct Case {
        QByteArray start;
        char fill;
    };
    for (const Case& c : {Case{"220 ", 'x'}, Case{"220-greeting\r\n", '\n'}}) {
        SCOPED_TRACE(c.start.toStdString());
        TinyFtpServer server;
        qint64 sent = 0;
        bool closed = false;
        server.onConnection = [&](QTcpSocket* s) {
            auto pump = [s, &sent, &c] {
                const QByteArray piece(4096, c.fill);
                while (s->state() == QAbstractSocket::ConnectedState && s->bytesToWrite() < 64 * 1024
                       && sent < kEndless) {
                    s->write(sent == 0 ? c.start + piece : piece);
                    sent += piece.size();
                }
            };
            QObject::connect(s, &QTcpSocket::bytesWritten, s, pump);
            QObject::connect(s, &QTcpSocket::disconnected, s, [&closed] { closed = true; });
            pump();
        };
        FtpClient client;
        FtpRecorder rec(client);
        client.HostAddress = "127.0.0.1";
        client.HostPort = server.port();
        QElapsedTimer clock;
        clock.start();
        client.OpenConnection();
        const FtpResult r = rec.next(10000);
        EXPECT_EQ(r.op, FtpOp::OpenConnection);
        EXPECT_EQ(r.error, FtpError::Protocol);
        EXPECT_TRUE(r.text.contains("too long")) << r.text.toStdString();
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_TRUE(waitFor([&] { return closed; }, 5000));
        EXPECT_LT(sent, kEndless);
        EXPECT_FALSE(client.isConnected());
    }
}

// A listing past its cap is refused with a message that says so; the line stays up and serves
// the next request.
TEST(FtpClient, AnOversizedListingIsRefusedAndTheLineKept)
{
    constexpr qint64 kOffered = 100 * 1024 * 1024;
    TinyFtpServer server;
    server.listEndlessly(kOffered);
    FtpClient client;
    FtpRecorder rec(client);
    ASSERT_TRUE(rec.login(server.port()));
    client.ListFolder();
    const FtpResult r = rec.next(30000);
    EXPECT_EQ(r.op, FtpOp::ListFolder);
    EXPECT_EQ(r.error, FtpError::ListingTooLarge);
    EXPECT_TRUE(r.text.contains("64 MB")) << r.text.toStdString();
    EXPECT_LT(server.listingSent, kOffered);
    EXPECT_TRUE(client.isConnected());
    client.QueryFolder();
    const FtpResult pwd = rec.next();
    EXPECT_EQ(pwd.op, FtpOp::QueryFolder);
    EXPECT_EQ(pwd.error, 0) << pwd.text.toStdString();
}
