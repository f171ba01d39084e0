#include "ftp/FtpSession.h"

#include "ftp/FtpTestProxies.h"
#include "ftp/FtpTestServer.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

using namespace quirnel;
using namespace quirnel::test;

namespace {

// What a session reports, as it reports it.
struct SessionLog {
    explicit SessionLog(FtpSession& s)
    {
        QObject::connect(&s, &FtpSession::runEnded, [this](const FtpSession::RunEnd& e) { ends.push_back(e); });
        QObject::connect(&s, &FtpSession::refused, [this](int, int error, const QString&) { refusals << error; });
        QObject::connect(&s, &FtpSession::retryScheduled, [this](bool lineLost, int attempt) {
            retries << QStringLiteral("%1 %2").arg(lineLost ? "line" : "transfer").arg(attempt);
        });
        QObject::connect(&s, &FtpSession::lineLost, [this](FtpSession::Run run, int tried) {
            lost.push_back({run, tried});
        });
        QObject::connect(&s, &FtpSession::listed, [this](const RemoteListing& l) { listing = l; ++listings; });
        QObject::connect(&s, &FtpSession::closed, [this] { ++closes; });
        QObject::connect(&s.client(), &FtpClient::TraceLine, [this](const QString& line) { trace << line; });
        QObject::connect(&s.client(), &FtpClient::TransferProgress, [this](qint64) { ++progress; });
    }
    std::vector<FtpSession::RunEnd> ends;
    QList<int> refusals;
    QStringList retries;
    std::vector<std::pair<FtpSession::Run, int>> lost;
    RemoteListing listing;
    int listings = 0;
    int closes = 0;
    int progress = 0;
    QStringList trace;
};

FtpLogin loginFor(quint16 port)
{
    FtpLogin l;
    l.address = QStringLiteral("127.0.0.1");
    l.port = port;
    l.user = QStringLiteral("alice");
    l.password = QStringLiteral("s3cret");
    return l;
}

// Logs in and waits for the first listing.
bool openAndList(FtpSession& session, SessionLog& log, quint16 port)
{
    session.setRetryDelay(50);
    session.open(loginFor(port));
    return waitFor([&] { return log.listings > 0; }) && session.connected();
}

// The entries of the last listing with these names, in listing order.
QList<RemoteEntry> entriesNamed(const SessionLog& log, const QStringList& names)
{
    QList<RemoteEntry> out;
    for (const RemoteEntry& e : log.listing.entries)
        if (names.contains(e.name))
            out.append(e);
    return out;
}

}  // namespace

TEST(FtpSession, AddressesGiveTheirPort)
{
    struct Case { const char* address; const char* host; quint16 port; };
    for (const Case& c : {Case{"ftp.example.com", "ftp.example.com", 21}, Case{" ftp.example.com:2121 ", "ftp.example.com", 2121},
                          Case{"127.0.0.1:0", "127.0.0.1:0", 21}, Case{"host:http", "host:http", 21},
                          Case{"::1", "::1", 21}, Case{"fe80::1:21", "fe80::1:21", 21}}) {
        const auto [host, port] = splitHostAndPort(QString::fromLatin1(c.address));
        EXPECT_EQ(host, QString::fromLatin1(c.host)) << c.address;
        EXPECT_EQ(port, c.port) << c.address;
    }
}

// Each run moves its whole queue when nothing goes wrong; uploads and deletions show the folder
// again afterwards, downloads do not.
TEST(FtpSession, RunsMoveTheirWholeQueue)
{
    FtpTestServer server;
    ASSERT_TRUE(server.ok());
    writeFile(server.path("a.htm"), "aaa");
    writeFile(server.path("b.css"), "bb");
    QTemporaryDir local;
    writeFile(local.filePath("up1.htm"), "u1");
    writeFile(local.filePath("up2.htm"), "u22");
    FtpSession session;
    SessionLog log(session);
    ASSERT_TRUE(openAndList(session, log, server.port()));

    session.download(entriesNamed(log, {"a.htm", "b.css"}), local.path());
    EXPECT_EQ(session.run(), FtpSession::Run::Download);
    ASSERT_TRUE(waitFor([&] { return log.ends.size() == 1; }));
    EXPECT_EQ(log.ends[0].outcome, FtpSession::Outcome::Completed);
    EXPECT_EQ(readFile(local.filePath("a.htm")), "aaa");
    EXPECT_EQ(readFile(local.filePath("b.css")), "bb");
    EXPECT_EQ(log.listings, 1);

    session.upload({local.filePath("up1.htm"), local.filePath("up2.htm")});
    ASSERT_TRUE(waitFor([&] { return log.ends.size() == 2 && log.listings == 2; }));
    EXPECT_EQ(log.ends[1].outcome, FtpSession::Outcome::Completed);
    EXPECT_EQ(readFile(server.path("up2.htm")), "u22");

    session.deleteFiles(entriesNamed(log, {"up1.htm", "up2.htm"}));
    ASSERT_TRUE(waitFor([&] { return log.ends.size() == 3 && log.listings == 3; }));
    EXPECT_FALSE(QFile::exists(server.path("up1.htm")));
    EXPECT_FALSE(QFile::exists(server.path("up2.htm")));
    EXPECT_EQ(session.run(), FtpSession::Run::None);
    EXPECT_TRUE(session.connected());
}

// A refusal ends its run at once, names every file the run did not reach, and leaves the line
// ready for the next run.
TEST(FtpSession, ARefusalEndsItsRunAndNamesWhatWasNotDone)
{
    struct Case {
        const char* what;
        const char* mode;
        FtpSession::Run run;
        QStringList files;
        QStringList notDone;
    };
    const std::vector<Case> cases = {
        {"an upload the server does not allow", "readonly", FtpSession::Run::Upload, {"a.htm", "b.htm", "c.htm"},
         {"a.htm", "b.htm", "c.htm"}},
        {"a download whose second file has gone", "normal", FtpSession::Run::Download, {"a.htm", "b-gone.htm", "c.htm"},
         {"b-gone.htm", "c.htm"}},
        {"a deletion the server does not allow", "readonly", FtpSession::Run::Delete, {"a.htm", "b.htm"},
         {"a.htm", "b.htm"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FtpTestServer server(QString::fromLatin1(c.mode));
        ASSERT_TRUE(server.ok());
        QTemporaryDir local;
        for (const QString& name : c.files) {
            writeFile(server.path(name), name.toUtf8());
            writeFile(local.filePath(name), "local");
        }
        FtpSession session;
        SessionLog log(session);
        ASSERT_TRUE(openAndList(session, log, server.port()));
        QFile::remove(server.path("b-gone.htm"));
        QStringList paths;
        for (const QString& name : c.files)
            paths << local.filePath(name);
        QTemporaryDir target;
        if (c.run == FtpSession::Run::Upload)
            session.upload(paths);
        else if (c.run == FtpSession::Run::Download)
            session.download(entriesNamed(log, c.files), target.path());
        else
            session.deleteFiles(entriesNamed(log, c.files));
        ASSERT_TRUE(waitFor([&] { return !log.ends.empty(); }));
        const FtpSession::RunEnd& end = log.ends[0];
        EXPECT_EQ(end.run, c.run);
        EXPECT_EQ(end.outcome, FtpSession::Outcome::Refused);
        EXPECT_EQ(end.error, FtpError::ServerRefusal + 550) << end.text.toStdString();
        EXPECT_EQ(end.notDone, c.notDone);
        EXPECT_EQ(session.run(), FtpSession::Run::None);
        EXPECT_TRUE(session.connected());
        EXPECT_EQ(log.trace.filter(QRegularExpression("^(RETR|STOR|DELE) ")).size(), c.files.size() - c.notDone.size() + 1);
        for (const QString& name : c.files)
            EXPECT_EQ(QFile::exists(server.path(name)), name != "b-gone.htm") << name.toStdString();

        // The line is still good: the next run goes through.
        log.ends.clear();
        session.download(entriesNamed(log, {c.files[0]}), target.path());
        ASSERT_TRUE(waitFor([&] { return !log.ends.empty(); }));
        EXPECT_EQ(log.ends[0].outcome, FtpSession::Outcome::Completed);
        EXPECT_EQ(readFile(target.filePath(c.files[0])), c.files[0].toUtf8());
    }
}

// A line that keeps dropping is tried again twice, a short wait apart, then the loss is reported
// and nothing is open any more; the older local copy is never replaced by part of the file.
TEST(FtpSession, ALostLineIsTriedAgainThenReported)
{
    FtpTestServer server("drop");
    ASSERT_TRUE(server.ok());
    writeFile(server.path("big.bin"), QByteArray(4 * 1024 * 1024, 'b'));
    QTemporaryDir local;
    writeFile(local.filePath("big.bin"), "older copy");
    FtpSession session;
    SessionLog log(session);
    ASSERT_TRUE(openAndList(session, log, server.port()));
    session.download(entriesNamed(log, {"big.bin"}), local.path());
    ASSERT_TRUE(waitFor([&] { return !log.lost.empty(); }, 40000));
    EXPECT_EQ(log.retries, (QStringList{"line 1", "line 2"}));
    EXPECT_EQ(log.lost[0].first, FtpSession::Run::Download);
    EXPECT_EQ(log.lost[0].second, FtpSession::kRetries);
    EXPECT_EQ(log.trace.filter("RETR ").size(), 1 + FtpSession::kRetries);
    EXPECT_TRUE(log.ends.empty());
    EXPECT_FALSE(session.connected());
    EXPECT_FALSE(session.inUse());
    EXPECT_EQ(session.run(), FtpSession::Run::None);
    EXPECT_EQ(readFile(local.filePath("big.bin")), "older copy");
}

// A line the server closes during the login is lost like any other, at once: it is no refusal,
// and a login is never tried again.
TEST(FtpSession, ALineClosedDuringTheLoginIsLostAndNotTriedAgain)
{
    TinyFtpServer server;
    int connections = 0;
    server.onConnection = [&](QTcpSocket* control) {
        ++connections;
        control->disconnectFromHost();
    };
    FtpSession session;
    SessionLog log(session);
    session.setRetryDelay(50);
    session.open(loginFor(server.port()));
    ASSERT_TRUE(waitFor([&] { return !log.lost.empty(); }));
    waitFor([] { return false; }, 300);
    ASSERT_EQ(log.lost.size(), 1u);
    EXPECT_EQ(log.lost[0].first, FtpSession::Run::None);
    EXPECT_EQ(log.lost[0].second, 0);
    EXPECT_TRUE(log.refusals.isEmpty());
    EXPECT_TRUE(log.retries.isEmpty());
    EXPECT_EQ(connections, 1);
    EXPECT_FALSE(session.connected());
    EXPECT_FALSE(session.inUse());
}

// Abort stops the transfer, ends the run and closes the line; no part of the file is left.
TEST(FtpSession, AbortEndsTheRunAndClosesTheLine)
{
    FtpTestServer server("slow");
    ASSERT_TRUE(server.ok());
    writeFile(server.path("big.bin"), QByteArray(4 * 1024 * 1024, 'b'));
    writeFile(server.path("next.htm"), "n");
    QTemporaryDir local;
    FtpSession session;
    SessionLog log(session);
    ASSERT_TRUE(openAndList(session, log, server.port()));
    session.download(entriesNamed(log, {"big.bin", "next.htm"}), local.path());
    ASSERT_TRUE(waitFor([&] { return log.progress > 0; }));
    session.abort();
    ASSERT_EQ(log.ends.size(), 1u);
    EXPECT_EQ(log.ends[0].outcome, FtpSession::Outcome::Aborted);
    EXPECT_EQ(log.ends[0].notDone, (QStringList{"big.bin", "next.htm"}));
    ASSERT_TRUE(waitFor([&] { return log.closes == 1; }));
    EXPECT_FALSE(session.inUse());
    EXPECT_EQ(QDir(local.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
}

// A download that ends short of the size the server announced is not called complete: it is tried
// again as after a lost line, then reported; the older local copy stays as it was.
TEST(FtpSession, AShortDownloadIsTriedAgainThenReported)
{
    // The server announces 1000 bytes everywhere, sends 400 and still says 226.
    TinyFtpServer server;
    server.replies["CWD"] = "250 Folder changed.\r\n";
    server.replies["SIZE"] = "213 1000\r\n";
    server.listing = "-rw-r--r--   1 owner    group 1000 Jan 23 10:15 f.bin\r\n";
    server.preliminary = "150 Opening BINARY mode data connection for f.bin (1000 bytes)\r\n";
    server.data = QByteArray(400, 's');
    QTemporaryDir local;
    writeFile(local.filePath("f.bin"), "older copy");
    FtpSession session;
    SessionLog log(session);
    ASSERT_TRUE(openAndList(session, log, server.port()));
    session.download(entriesNamed(log, {"f.bin"}), local.path());
    // Cut short, the file is dealt with as on a lost line: a new login, twice, then the loss.
    ASSERT_TRUE(waitFor([&] { return !log.ends.empty() || !log.lost.empty(); }, 40000));
    EXPECT_TRUE(log.ends.empty());
    ASSERT_EQ(log.lost.size(), 1u);
    EXPECT_EQ(log.lost[0].first, FtpSession::Run::Download);
    EXPECT_EQ(log.retries, (QStringList{"line 1", "line 2"}));
    EXPECT_EQ(std::count_if(server.commands.begin(), server.commands.end(),
                            [](const QByteArray& c) { return c.startsWith("RETR "); }),
              1 + FtpSession::kRetries);
    EXPECT_FALSE(session.connected());
    EXPECT_EQ(readFile(local.filePath("f.bin")), "older copy");
    EXPECT_EQ(QDir(local.path()).entryList(QDir::Files), QStringList{"f.bin"}) << "no part file is left";
}

// A rename onto a name the listing does not show waits for the server's word and asks only when
// the name is taken; when the way back from looking at a folder of that name fails, nothing is
// renamed (it could land in another folder) and the session shows where the server is.
TEST(FtpSession, ARenameOntoAnUnlistedNameAsksOnlyWhenTheServerHoldsIt)
{
    FtpTestServer server("hidden");
    ASSERT_TRUE(server.ok());
    writeFile(server.path(".htaccess"), "deny");
    writeFile(server.path("a.htm"), "a");
    writeFile(server.path("b.htm"), "b");
    FtpSession session;
    SessionLog log(session);
    ASSERT_TRUE(openAndList(session, log, server.port()));
    struct Case {
        const char* from;
        const char* to;
        bool answer;   // the user's answer, when asked
        bool asked;
        const char* left;  // what the server holds under `to` afterwards
    };
    const Case cases[] = {
        {"a.htm", ".htaccess", false, true, "deny"},
        {"a.htm", ".htaccess", true, true, "a"},
        {"b.htm", "c.htm", false, false, "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        bool asked = false;
        const int listingsBefore = log.listings;
        session.renameUnlisted(RemoteName::typed(c.from), c.to, [&] {
            asked = true;
            return c.answer;
        });
        EXPECT_FALSE(session.idle());
        ASSERT_TRUE(waitFor([&] { return session.idle() && !session.client().isBusy(); }));
        EXPECT_EQ(asked, c.asked);
        if (c.answer || !c.asked)
            EXPECT_TRUE(waitFor([&] { return log.listings > listingsBefore; }));
        EXPECT_EQ(readFile(server.path(c.to)), c.left);
    }

    TinyFtpServer tiny;
    int visits = 0;
    tiny.answer = [&visits](const QByteArray& line) -> QByteArray {
        if (!line.startsWith("CWD "))
            return {};
        return ++visits == 1 ? "250 Here you are.\r\n" : "550 No way back.\r\n";
    };
    FtpSession lost;
    SessionLog lostLog(lost);
    lost.open(loginFor(tiny.port()));
    ASSERT_TRUE(waitFor([&] { return lost.connected() && !lost.client().isBusy(); }));
    lost.renameUnlisted(RemoteName::typed("a.htm"), "sub", [] { return true; });
    ASSERT_TRUE(waitFor([&] { return lostLog.refusals.contains(FtpError::FolderLost); }));
    EXPECT_TRUE(waitFor([&] { return tiny.commands.count("PWD") == 2 && tiny.commands.count("LIST") == 2; }));
    for (const QByteArray& command : tiny.commands)
        EXPECT_FALSE(command.startsWith("RNFR")) << command.toStdString();
}
