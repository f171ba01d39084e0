#pragma once
// How a connection gets through a firewall: where the control connection goes, the login
// commands for each kind of FTP proxy, and the SOCKS 4 and SOCKS 5 handshakes.

#include <QByteArray>
#include <QList>
#include <QString>

namespace quirnel {

// The values are stored in host profiles and shown in this order in the firewall dialog.
enum class FirewallType {
    None = 0, Socks4 = 1, Socks5 = 2, ProxyUser = 3, ProxySite = 4, ProxyProxy = 5, ProxyOpen = 6, Pipe = 7,
};

struct FirewallSettings {
    FirewallType kind = FirewallType::None;
    QString host;
    quint16 port = 0;  // 0: the usual port of the kind
    QString logon;
    QString password;
};

// The FTP server and its account.
struct LoginTarget {
    QString host;
    quint16 port = 21;
    QString user;
    QString password;
};

// One command of a login. `secret` marks commands whose argument never reaches the trace.
struct LoginCommand {
    QString verb;
    QString argument;
    bool secret = false;
};

// Commands that are skipped once the server says "230 logged in" inside them (a USER that needs
// no password, for example).
using LoginGroup = QList<LoginCommand>;

// The login commands for this firewall, in order:
// none, SOCKS, pipe: USER user, PASS password;
// proxy USER: [USER logon, PASS fwpassword,] USER user@host, PASS password;
// proxy SITE: [USER logon, PASS fwpassword,] SITE host, USER user, PASS password;
// proxy OPEN: [USER logon, PASS fwpassword,] OPEN host, USER user, PASS password;
// proxy PROXY: USER user@host logon, PASS password, ACCT fwpassword (ACCT only with a logon).
// The firewall's own login (in brackets) is sent when a logon name is given; "host" carries
// ":port" when the server's port is not 21.
QList<LoginGroup> loginSequence(const FirewallSettings& firewall, const LoginTarget& target);

// True for the kinds whose control connection goes to the firewall host instead of the server.
bool connectsToFirewall(FirewallType kind);
// The firewall's port, or the usual one of its kind when none is set (1080 SOCKS, 21 else).
quint16 firewallPort(const FirewallSettings& firewall);

// Why a SOCKS firewall of this kind cannot carry `host`, or empty when it can: SOCKS 5 gives a
// host name one length byte, so at most 255 bytes.
QString socksHostProblem(FirewallType kind, const QString& host);

// The client side of a SOCKS 4 (4a for host names) or SOCKS 5 CONNECT through a proxy.
class SocksHandshake {
public:
    SocksHandshake(FirewallType kind, const QString& host, quint16 port, const QString& user,
                   const QString& password);
    // The bytes that open the handshake; none, and failed(), when the host cannot be carried.
    QByteArray start();
    // Takes the proxy's bytes; returns what to send next (may be empty).
    QByteArray feed(const QByteArray& bytes);
    bool done() const { return m_state == State::Done; }
    bool failed() const { return m_state == State::Failed; }
    QString error() const { return m_error; }
    // Bytes that came after the proxy's last reply (already the server's), once done.
    QByteArray leftover() const { return m_buffer; }

private:
    enum class State { Start, Socks4Reply, Socks5Method, Socks5Auth, Socks5Connect, Done, Failed };
    QByteArray connectRequest5() const;
    QByteArray fail(const QString& why);

    FirewallType m_kind;
    QString m_host;
    quint16 m_port;
    QByteArray m_user, m_password;
    State m_state = State::Start;
    QByteArray m_buffer;
    QString m_error;
};

}  // namespace quirnel
