/*
 * Works out how an FTP login travels through a firewall, without opening a socket itself.
 * firewallPort and loginSequence turn the settings into a port and into groups of commands for the
 * caller to send. SocksHandshake is a small state machine: the caller writes what start() returns,
 * passes the proxy's bytes to feed(), writes what that returns, and repeats until done() or
 * failed(). The caller then takes leftover(), since the proxy's last bytes may be followed by the
 * server's first.
 */
#include "ftp/FirewallLogin.h"

#include <QHostAddress>
#include <QtEndian>

namespace quirnel {

namespace {

LoginGroup userLogin(const QString& user, const QString& password)
{
    return {{QStringLiteral("USER"), user}, {QStringLiteral("PASS"), password, true}};
}

QString hostWithPort(const LoginTarget& t)
{
    return t.port == 21 ? t.host : t.host + QLatin1Char(':') + QString::number(t.port);
}

QByteArray portBytes(quint16 port)
{
    // Network byte order: port 1080 gives the bytes 04 38.
    QByteArray b(2, 0);
    qToBigEndian(port, b.data());
    return b;
}

}  // namespace

bool connectsToFirewall(FirewallType kind)
{
    return kind != FirewallType::None;
}

quint16 firewallPort(const FirewallSettings& firewall)
{
    if (firewall.port != 0)
        return firewall.port;
    return firewall.kind == FirewallType::Socks4 || firewall.kind == FirewallType::Socks5 ? 1080 : 21;
}

// With user u, server h on port 2121 and a firewall logon, the SITE kind gives three groups: the
// firewall's USER and PASS, then SITE h:2121, then USER u and PASS. Separate groups matter,
// because a positive reply skips only the rest of its own group.
QList<LoginGroup> loginSequence(const FirewallSettings& fw, const LoginTarget& t)
{
    QList<LoginGroup> out;
    const bool fwLogin = !fw.logon.isEmpty();
    switch (fw.kind) {
    case FirewallType::None:
    case FirewallType::Socks4:
    case FirewallType::Socks5:
    case FirewallType::Pipe:
        out << userLogin(t.user, t.password);
        break;
    case FirewallType::ProxyUser:
        if (fwLogin)
            out << userLogin(fw.logon, fw.password);
        out << userLogin(t.user + QLatin1Char('@') + hostWithPort(t), t.password);
        break;
    case FirewallType::ProxySite:
    case FirewallType::ProxyOpen:
        if (fwLogin)
            out << userLogin(fw.logon, fw.password);
        out << LoginGroup{{fw.kind == FirewallType::ProxySite ? QStringLiteral("SITE") : QStringLiteral("OPEN"),
                           hostWithPort(t)}};
        out << userLogin(t.user, t.password);
        break;
    case FirewallType::ProxyProxy: {
        // With logon fw the argument reads u@h:2121 fw. ACCT joins the same group, so it is
        // skipped once the server accepts USER or PASS outright.
        LoginGroup g = userLogin(t.user + QLatin1Char('@') + hostWithPort(t) + (fwLogin ? QLatin1Char(' ') + fw.logon : QString()),
                                 t.password);
        if (fwLogin)
            g << LoginCommand{QStringLiteral("ACCT"), fw.password, true};
        out << g;
        break;
    }
    }
    return out;
}

QString socksHostProblem(FirewallType kind, const QString& host)
{
    // A literal address travels in binary form and needs no length check; a name is measured in
    // UTF-8 bytes, so 200 letters of two bytes each count as 400 and are refused.
    if (kind != FirewallType::Socks5 || !QHostAddress(host).isNull())
        return {};
    const qsizetype size = host.toUtf8().size();
    if (size <= 255)
        return {};
    return QStringLiteral("The server name is %1 bytes long; a SOCKS 5 firewall takes names of at most 255 bytes.")
        .arg(size);
}

SocksHandshake::SocksHandshake(FirewallType kind, const QString& host, quint16 port, const QString& user,
                               const QString& password)
    : m_kind(kind), m_host(host), m_port(port), m_user(user.toUtf8()), m_password(password.toUtf8())
{
}

QByteArray SocksHandshake::fail(const QString& why)
{
    m_state = State::Failed;
    m_error = why;
    return {};
}

QByteArray SocksHandshake::start()
{
    if (const QString why = socksHostProblem(m_kind, m_host); !why.isEmpty())
        return fail(why);
    if (m_kind == FirewallType::Socks4) {
        QHostAddress address;
        const bool literal = address.setAddress(m_host) && address.protocol() == QAbstractSocket::IPv4Protocol;
        QByteArray b;
        // Version 4, command CONNECT, port, address, user name and NUL; the NUL is sent even when
        // the user name is empty, as it ends the field.
        b += char(4);
        b += char(1);
        b += portBytes(m_port);
        if (literal) {
            QByteArray ip(4, 0);
            qToBigEndian(address.toIPv4Address(), ip.data());
            b += ip;
        } else {
            b += QByteArray("\0\0\0\1", 4);  // 4a: the proxy resolves the name
        }
        b += m_user;
        b += char(0);
        if (!literal) {
            b += m_host.toUtf8();
            b += char(0);
        }
        m_state = State::Socks4Reply;
        return b;
    }
    m_state = State::Socks5Method;
    // Without a logon name only method 0 (no login) is offered; with one, method 2 (name and
    // password) as well, and the proxy picks.
    if (m_user.isEmpty())
        return QByteArray("\x05\x01\x00", 3);
    return QByteArray("\x05\x02\x00\x02", 4);
}

QByteArray SocksHandshake::connectRequest5() const
{
    QByteArray b("\x05\x01\x00", 3);
    QHostAddress address;
    if (address.setAddress(m_host) && address.protocol() == QAbstractSocket::IPv4Protocol) {
        QByteArray ip(4, 0);
        qToBigEndian(address.toIPv4Address(), ip.data());
        b += char(1);
        b += ip;
    } else if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        const Q_IPV6ADDR ip6 = address.toIPv6Address();
        b += char(4);
        b += QByteArray(reinterpret_cast<const char*>(ip6.c), 16);
    } else {
        const QByteArray name = m_host.toUtf8();
        b += char(3);
        // One length byte: start() has already refused names above 255 bytes.
        b += char(name.size());
        b += name;
    }
    return b + portBytes(m_port);
}

QByteArray SocksHandshake::feed(const QByteArray& bytes)
{
    // Replies can arrive in pieces, so bytes collect here and each state waits for its whole reply
    // before removing it and moving on.
    m_buffer += bytes;
    switch (m_state) {
    case State::Socks4Reply:
        if (m_buffer.size() < 8)
            return {};
        if (m_buffer[1] != char(0x5a))
            return fail(QStringLiteral("The SOCKS 4 firewall refused the connection (code %1).")
                            .arg(static_cast<unsigned char>(m_buffer[1])));
        m_buffer.remove(0, 8);
        m_state = State::Done;
        return {};
    case State::Socks5Method:
        if (m_buffer.size() < 2)
            return {};
        if (m_buffer[0] != char(5))
            return fail(QStringLiteral("The firewall does not speak SOCKS 5."));
        if (m_buffer[1] == char(0)) {
            m_buffer.remove(0, 2);
            m_state = State::Socks5Connect;
            return connectRequest5();
        }
        // A proxy choosing method 2 without having been offered it falls through to the refusal
        // below. Name and password get one length byte each, hence the limit of 255.
        if (m_buffer[1] == char(2) && !m_user.isEmpty()) {
            if (m_user.size() > 255 || m_password.size() > 255)
                return fail(QStringLiteral("The firewall logon name or password is too long."));
            m_buffer.remove(0, 2);
            m_state = State::Socks5Auth;
            QByteArray b;
            b += char(1);
            b += char(m_user.size());
            b += m_user;
            b += char(m_password.size());
            b += m_password;
            return b;
        }
        return fail(QStringLiteral("The SOCKS 5 firewall accepts none of the offered logons."));
    case State::Socks5Auth:
        if (m_buffer.size() < 2)
            return {};
        if (m_buffer[1] != char(0))
            return fail(QStringLiteral("The SOCKS 5 firewall refused the logon name or password."));
        m_buffer.remove(0, 2);
        m_state = State::Socks5Connect;
        return connectRequest5();
    case State::Socks5Connect: {
        // Byte 4 holds the length when the address is a name, so five bytes are needed before the
        // reply's size is known.
        if (m_buffer.size() < 5)
            return {};
        if (m_buffer[1] != char(0))
            return fail(QStringLiteral("The SOCKS 5 firewall refused the connection (code %1).")
                            .arg(static_cast<unsigned char>(m_buffer[1])));
        const char type = m_buffer[3];
        // A name of 11 bytes makes addressSize 12 with its length byte, so the whole reply is 4 +
        // 12 + 2 = 18 bytes; IPv4 gives 10 and IPv6 22.
        const int addressSize = type == 1 ? 4 : type == 4 ? 16 : type == 3 ? 1 + static_cast<unsigned char>(m_buffer[4]) : -1;
        if (addressSize < 0)
            return fail(QStringLiteral("The SOCKS 5 firewall sent a reply that cannot be read."));
        if (m_buffer.size() < 4 + addressSize + 2)
            return {};
        m_buffer.remove(0, 4 + addressSize + 2);
        m_state = State::Done;
        return {};
    }
    case State::Start:
    case State::Done:
    case State::Failed:
        return {};
    }
    return {};
}

}  // namespace quirnel
