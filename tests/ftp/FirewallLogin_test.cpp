/*
 * Tests logging in to an FTP server through a firewall, from the pure pieces up to real
 * connections. loginSequence() turns settings into groups of FTP commands, and SocksHandshake is a
 * byte-level state machine: start() gives the opening bytes, and feed() takes the replies and
 * returns what to send next. The later tests run FtpClient against local proxies that record what
 * they receive. Passwords must reach the proxy but stay out of the client's trace.
 */
#include "ftp/FirewallLogin.h"
#include "ftp/FtpClient.h"

#include "ftp/FtpTestProxies.h"
#include "ftp/FtpTestServer.h"

using namespace quirnel;
using namespace quirnel::test;

namespace {

// Makes command groups easy to compare: one string per group, commands joined by " | ", and "*"
// after a secret one. A USER bob and secret PASS pw group becomes "USER bob | PASS pw*".
QStringList flatten(const QList<LoginGroup>& groups)
{
    QStringList out;
    for (const LoginGroup& g : groups) {
        QStringList part;
        for (const LoginCommand& c : g)
            part << (c.argument.isEmpty() ? c.verb : c.verb + ' ' + c.argument) + (c.secret ? "*" : "");
        out << part.join(" | ");
    }
    return out;
}

}  // namespace

TEST(FirewallLogin, SequencesPerKind)
{
    struct Case { FirewallType kind; QString logon; quint16 port; QStringList expected; };
    // The port is added to the host only when it is not 21, as 2121 shows. A firewall logon gets
    // its own group before the target's login, except for ProxyProxy, which puts it into the USER
    // line and sends its password as ACCT. An empty logon drops these parts.
    const std::vector<Case> cases = {
        {FirewallType::None, "", 21, {"USER bob | PASS pw*"}},
        {FirewallType::Socks5, "fw", 21, {"USER bob | PASS pw*"}},
        {FirewallType::Pipe, "", 21, {"USER bob | PASS pw*"}},
        {FirewallType::ProxyUser, "", 21, {"USER bob@ftp.example | PASS pw*"}},
        {FirewallType::ProxyUser, "fw", 2121, {"USER fw | PASS fwpw*", "USER bob@ftp.example:2121 | PASS pw*"}},
        {FirewallType::ProxySite, "fw", 21, {"USER fw | PASS fwpw*", "SITE ftp.example", "USER bob | PASS pw*"}},
        {FirewallType::ProxyOpen, "", 21, {"OPEN ftp.example", "USER bob | PASS pw*"}},
        {FirewallType::ProxyProxy, "fw", 21, {"USER bob@ftp.example fw | PASS pw* | ACCT fwpw*"}},
        {FirewallType::ProxyProxy, "", 21, {"USER bob@ftp.example | PASS pw*"}},
    };
    for (const Case& c : cases) {
        const FirewallSettings fw{c.kind, "proxy", 0, c.logon, "fwpw"};
        EXPECT_EQ(flatten(loginSequence(fw, {"ftp.example", c.port, "bob", "pw"})), c.expected) << int(c.kind);
    }
    // Port 0 means the default for the kind, 1080 for SOCKS and 21 for an FTP proxy; a given port
    // such as 3128 is kept.
    EXPECT_EQ(firewallPort({FirewallType::Socks4, "p", 0, {}, {}}), 1080);
    EXPECT_EQ(firewallPort({FirewallType::ProxySite, "p", 0, {}, {}}), 21);
    EXPECT_EQ(firewallPort({FirewallType::Socks5, "p", 3128, {}, {}}), 3128);
}

TEST(FirewallLogin, SocksHandshakeBytes)
{
    // SOCKS 4a for a host name, plain SOCKS 4 for an address.
    SocksHandshake four(FirewallType::Socks4, "ftp.example", 21, "fw", "");
    EXPECT_EQ(four.start(), QByteArray("\x04\x01\x00\x15\x00\x00\x00\x01" "fw\0ftp.example\0", 23));
    // The reply is 8 bytes long, with 0x5a for granted. The "220" behind it already belongs to the
    // FTP server's greeting and must be handed on through leftover(), or the client would lose the
    // start of that greeting.
    EXPECT_TRUE(four.feed(QByteArray("\x00\x5a\x00\x00\x00\x00\x00\x00" "220", 11)).isEmpty());
    EXPECT_TRUE(four.done());
    EXPECT_EQ(four.leftover(), "220");
    SocksHandshake refused(FirewallType::Socks4, "10.0.0.1", 21, "", "");
    // A numeric address goes straight into the four address bytes, and an empty user name leaves
    // just its closing NUL: 9 bytes. The 0x5b in the reply means refused.
    EXPECT_EQ(refused.start(), QByteArray("\x04\x01\x00\x15\x0a\x00\x00\x01\x00", 9));
    refused.feed(QByteArray("\x00\x5b\x00\x00\x00\x00\x00\x00", 8));
    EXPECT_TRUE(refused.failed());

    // SOCKS 5 without a logon, by name; a reply arriving in pieces.
    SocksHandshake five(FirewallType::Socks5, "ftp.example", 2121, "", "");
    EXPECT_EQ(five.start(), QByteArray("\x05\x01\x00", 3));
    // Once the proxy accepts "no authentication", the request names the host by type 3 and a
    // length byte, 0x0b = 11. Port 2121 is 0x0849, high byte first, giving 5 + 11 + 2 = 18 bytes.
    EXPECT_EQ(five.feed(QByteArray("\x05\x00", 2)), QByteArray("\x05\x01\x00\x03\x0b" "ftp.example\x08\x49", 18));
    // The reply announces a 4-byte name but brings only "ab". The handshake has to wait for "cd"
    // and the two port bytes before it is done.
    EXPECT_TRUE(five.feed(QByteArray("\x05\x00\x00\x03\x04" "ab", 7)).isEmpty());
    EXPECT_FALSE(five.done());
    five.feed(QByteArray("cd\x00\x15", 4));
    EXPECT_TRUE(five.done());

    // A proxy that wants a logon we do not have.
    SocksHandshake noLogon(FirewallType::Socks5, "h", 21, "", "");
    noLogon.start();
    // Method 2 asks for a user name and password, and none were given.
    noLogon.feed(QByteArray("\x05\x02", 2));
    EXPECT_TRUE(noLogon.failed());
}

TEST(FirewallLogin, FtpProxiesReceiveTheirExactCommands)
{
    FtpTestServer server;
    ASSERT_TRUE(server.ok());
    writeFile(server.path("a.htm"), "hello");
    // The server's own port is part of the target, since the proxies must be told where to
    // connect.
    const QString target = "127.0.0.1:" + QString::number(server.port());
    struct Case { FirewallType kind; QString logon; QStringList expected; };
    const std::vector<Case> cases = {
        {FirewallType::ProxyUser, "fw", {"USER fw", "PASS fwpw", "USER alice@" + target, "PASS s3cret"}},
        {FirewallType::ProxyUser, "", {"USER alice@" + target, "PASS s3cret"}},
        {FirewallType::ProxySite, "fw", {"USER fw", "PASS fwpw", "SITE " + target, "USER alice", "PASS s3cret"}},
        {FirewallType::ProxyOpen, "", {"OPEN " + target, "USER alice", "PASS s3cret"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        FtpLoginProxy proxy("fw", "fwpw");
        FtpClient client;
        client.Firewall = {c.kind, "127.0.0.1", proxy.port(), c.logon, "fwpw"};
        FtpRecorder rec(client);
        ASSERT_TRUE(rec.login(server));
        EXPECT_EQ(proxy.commands, c.expected);
        // A listing after the login shows that the session works through the proxy and not merely
        // that the commands were right.
        client.ListFolder();
        EXPECT_EQ(rec.next().error, 0);
        EXPECT_TRUE(rec.listing.join("\n").contains("a.htm"));
        const QString trace = rec.trace.join("\n");
        EXPECT_FALSE(trace.contains("fwpw") || trace.contains("s3cret")) << trace.toStdString();
    }
}

TEST(FirewallLogin, Socks5ProxyCarriesControlAndData)
{
    FtpTestServer server;
    ASSERT_TRUE(server.ok());
    writeFile(server.path("b.htm"), "through socks");
    Socks5Proxy proxy("fw", "fwpw");
    FtpClient client;
    client.Firewall = {FirewallType::Socks5, "127.0.0.1", proxy.port(), "fw", "fwpw"};
    client.PassiveOff = true;  // a firewall always uses passive data connections
    FtpRecorder rec(client);
    ASSERT_TRUE(rec.login(server));
    QTemporaryDir local;
    client.ReceiveFile("b.htm", local.path());
    EXPECT_EQ(rec.next().error, 0);
    EXPECT_EQ(readFile(local.filePath("b.htm")), "through socks");

    // The proxy is asked for two connections: first the control connection to the server's port,
    // then the data connection for the download.
    ASSERT_EQ(proxy.targets.size(), 2);
    EXPECT_EQ(proxy.targets[0], "127.0.0.1:" + QString::number(server.port()));
    EXPECT_TRUE(proxy.targets[1].startsWith("127.0.0.1:"));
    // With a logon at hand the greeting offers two methods, 0 for none and 2 for user name and
    // password. The logon then carries a length byte before each string: 1 + 1 + 2 + 1 + 4 = 9
    // bytes.
    EXPECT_EQ(proxy.greetings[0], QByteArray("\x05\x02\x00\x02", 4));
    EXPECT_EQ(proxy.logons[0], QByteArray("\x01\x02" "fw\x04" "fwpw", 9));
    EXPECT_FALSE(rec.trace.join("\n").contains("fwpw"));
}

// SOCKS 5 carries a host name behind one length byte: a longer name is refused with a message,
// never sent with its length cut to the low byte.
TEST(FirewallLogin, Socks5RefusesHostNamesLongerThan255Bytes)
{
    struct Case {
        const char* name;
        QString host;
        bool sent;
    };
    // The limit counts UTF-8 bytes, not characters: 128 letters of two bytes make 256 and are
    // refused. For 308 bytes the low byte alone would be 52, a plausible but wrong length.
    const std::vector<Case> cases = {
        {"255 bytes", QString(251, u'a') + ".com", true},
        {"256 bytes", QString(252, u'a') + ".com", false},
        {"128 two-byte letters", QString(128, QChar(0xe9)), false},
        {"308 bytes", QString(304, u'b') + ".net", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SocksHandshake h(FirewallType::Socks5, c.host, 21, "", "");
        const QByteArray opening = h.start();
        if (c.sent) {
            const QByteArray request = h.feed(QByteArray("\x05\x00", 2));
            ASSERT_EQ(request.size(), 5 + 255 + 2);
            // The cast matters where char is signed, as the byte 0xff would then compare as -1 and
            // not 255.
            EXPECT_EQ(static_cast<unsigned char>(request[4]), 255);
            EXPECT_EQ(request.mid(5, 255), c.host.toUtf8());
            continue;
        }
        // The failure shows up in start() already, so no greeting exists that could be sent.
        EXPECT_TRUE(opening.isEmpty());
        EXPECT_TRUE(h.failed());
        EXPECT_TRUE(h.error().contains("255")) << h.error().toStdString();

        // The client says so before it connects anywhere.
        Socks5Proxy proxy("", "");
        FtpClient client;
        client.Firewall = {FirewallType::Socks5, "127.0.0.1", proxy.port(), "", ""};
        client.HostAddress = c.host;
        FtpRecorder rec(client);
        client.OpenConnection();
        const FtpResult r = rec.next();
        EXPECT_EQ(r.op, FtpOp::OpenConnection);
        EXPECT_EQ(r.error, FtpError::Firewall);
        EXPECT_TRUE(r.text.contains("255")) << r.text.toStdString();
        // Lets the event loop handle a connection that may be pending, so that an empty greeting
        // list is real evidence that the proxy heard nothing.
        QCoreApplication::processEvents();
        EXPECT_TRUE(proxy.greetings.isEmpty());
    }
}
