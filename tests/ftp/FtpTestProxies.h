#pragma once
// Small firewalls for tests: an FTP login proxy (USER user@host, SITE host, OPEN host, with an
// optional firewall logon) and a SOCKS 5 proxy with a logon. Each records exactly what the
// client sent it and then joins the client to the real server. And a tiny FTP server that says
// what no real server says.

#include <QHostAddress>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>

#include <functional>
#include <memory>

namespace quirnel::test {

// Passes everything `from` receives on to `to`, and its closing too.
inline void forwardSocket(QTcpSocket* from, QTcpSocket* to)
{
    QObject::connect(from, &QTcpSocket::readyRead, to, [from, to] { to->write(from->readAll()); });
    QObject::connect(from, &QTcpSocket::disconnected, to, [to] { to->disconnectFromHost(); });
    if (from->bytesAvailable())
        to->write(from->readAll());
}

// Joins two sockets both ways until either side closes.
inline void pipeSockets(QTcpSocket* a, QTcpSocket* b)
{
    forwardSocket(a, b);
    forwardSocket(b, a);
}

// An FTP proxy that reads the login commands itself: USER/PASS of its own logon, then either
// "USER name@host:port" or "SITE host:port" / "OPEN host:port"; then it logs in upstream.
class FtpLoginProxy : public QObject {
public:
    FtpLoginProxy(QString fwUser, QString fwPassword) : m_fwUser(fwUser), m_fwPassword(fwPassword)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* client = m_server.nextPendingConnection();
            client->setParent(this);
            client->write("220 firewall ready\r\n");
            QObject::connect(client, &QTcpSocket::readyRead, this, [this, client] { onClient(client); });
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    QStringList commands;  // every line the client sent, passwords included

private:
    void onClient(QTcpSocket* client)
    {
        while (client->canReadLine() && !m_joined) {
            const QString line = QString::fromUtf8(client->readLine()).trimmed();
            commands << line;
            const QString verb = line.section(u' ', 0, 0).toUpper();
            const QString arg = line.section(u' ', 1);
            if (verb == "USER" && arg == m_fwUser) {
                client->write("331 firewall password please\r\n");
            } else if (verb == "PASS" && !m_fwLoggedIn && !m_target) {
                m_fwLoggedIn = arg == m_fwPassword;
                client->write(m_fwLoggedIn ? "230 firewall logon ok\r\n" : "530 bad firewall password\r\n");
            } else if (verb == "USER" && arg.contains(u'@')) {
                join(client, arg.section(u'@', -1), "USER " + arg.section(u'@', 0, -2).toUtf8() + "\r\n");
            } else if (verb == "SITE" || verb == "OPEN") {
                join(client, arg, {});
            } else {
                client->write("530 say where to go first\r\n");
            }
        }
    }

    // Connects upstream to host:port, swallows its greeting, sends `first`, then pipes.
    void join(QTcpSocket* client, const QString& target, const QByteArray& first)
    {
        m_target = true;
        m_joined = true;
        auto* up = new QTcpSocket(this);
        up->connectToHost(target.section(u':', 0, 0), quint16(target.section(u':', 1).toUInt()));
        QObject::connect(up, &QTcpSocket::readyRead, this, [this, client, up, first] {
            if (!up->canReadLine())
                return;
            up->readLine();  // the server's 220
            QObject::disconnect(up, &QTcpSocket::readyRead, this, nullptr);
            recordAndPipe(client, up);
            if (first.isEmpty())
                client->write("220 connected\r\n");
            else
                up->write(first);
        });
    }

    void recordAndPipe(QTcpSocket* client, QTcpSocket* up)
    {
        QObject::disconnect(client, &QTcpSocket::readyRead, this, nullptr);
        QObject::connect(client, &QTcpSocket::readyRead, up, [this, client, up] {
            while (client->canReadLine()) {
                const QByteArray line = client->readLine();
                commands << QString::fromUtf8(line).trimmed();
                up->write(line);
            }
        });
        QObject::connect(client, &QTcpSocket::disconnected, up, [up] { up->disconnectFromHost(); });
        forwardSocket(up, client);
        while (client->canReadLine()) {
            const QByteArray line = client->readLine();
            commands << QString::fromUtf8(line).trimmed();
            up->write(line);
        }
    }

    QTcpServer m_server;
    QString m_fwUser, m_fwPassword;
    bool m_fwLoggedIn = false;
    bool m_target = false;
    bool m_joined = false;
};

// SOCKS 5 with user name and password (RFC 1929); records each CONNECT target.
class Socks5Proxy : public QObject {
public:
    Socks5Proxy(QByteArray user, QByteArray password) : m_user(user), m_password(password)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* client = m_server.nextPendingConnection();
            client->setParent(this);
            auto buffer = std::make_shared<QByteArray>();
            auto stage = std::make_shared<int>(0);
            QObject::connect(client, &QTcpSocket::readyRead, this, [this, client, buffer, stage] {
                *buffer += client->readAll();
                step(client, *buffer, *stage);
            });
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    QList<QByteArray> greetings;   // the method offers, as sent
    QList<QByteArray> logons;      // the logon requests, as sent
    QStringList targets;           // "host:port" of each CONNECT

private:
    void step(QTcpSocket* client, QByteArray& b, int& stage)
    {
        if (stage == 0 && b.size() >= 2 && b.size() >= 2 + b[1]) {
            greetings << b.left(2 + b[1]);
            const bool offersLogon = b.mid(2, b[1]).contains('\x02');
            b.remove(0, 2 + b[1]);
            client->write(offersLogon ? QByteArray("\x05\x02", 2) : QByteArray("\x05\xff", 2));
            stage = 1;
        }
        if (stage == 1 && b.size() >= 2 && b.size() >= 3 + b[1] && b.size() >= 3 + b[1] + b[2 + b[1]]) {
            const int total = 3 + b[1] + b[2 + b[1]];
            logons << b.left(total);
            const bool ok = b.mid(2, b[1]) == m_user && b.mid(3 + b[1], b[2 + b[1]]) == m_password;
            b.remove(0, total);
            client->write(ok ? QByteArray("\x01\x00", 2) : QByteArray("\x01\x01", 2));
            stage = ok ? 2 : 9;
        }
        if (stage == 2 && b.size() >= 10 && b[3] == 1) {
            const QString host = QHostAddress(qFromBigEndian<quint32>(b.constData() + 4)).toString();
            const quint16 port = qFromBigEndian<quint16>(b.constData() + 8);
            b.remove(0, 10);
            targets << host + ":" + QString::number(port);
            stage = 3;
            auto* up = new QTcpSocket(this);
            QObject::disconnect(client, &QTcpSocket::readyRead, this, nullptr);
            QObject::connect(up, &QTcpSocket::connected, this, [client, up] {
                client->write(QByteArray("\x05\x00\x00\x01\x7f\x00\x00\x01\x00\x00", 10));
                pipeSockets(client, up);
            });
            up->connectToHost(host, port);
        }
    }

    QTcpServer m_server;
    QByteArray m_user, m_password;
};

// An FTP server of the test's own: it greets, takes any login, answers a verb from `replies`
// when it is there and else with its defaults; RETR says `preliminary`, sends `data` on the
// passive (EPSV) data connection, closes it and then says `final`; LIST does the same with
// `listing`, or, when `endlessListing` is set, sends `listing` over and over until that many
// bytes have gone or the client closes the data connection (`listingSent` counts them).
// `onConnection`, when set, takes over each new control connection instead.
class TinyFtpServer : public QObject {
public:
    TinyFtpServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* control = m_server.nextPendingConnection();
            control->setParent(this);
            if (onConnection)
                return onConnection(control);
            control->write("220 tiny server\r\n");
            QObject::connect(control, &QTcpSocket::readyRead, this, [this, control] { onCommand(control); });
        });
    }
    quint16 port() const { return m_server.serverPort(); }

    // LIST sends one file's line over and over, `bytes` of them unless the client stops it first;
    // ABOR gets no answer of its own, the end of the data connection gives the one answer.
    void listEndlessly(qint64 bytes)
    {
        listing = "-rw-r--r--   1 owner    group           5 Jan 01 12:00 page.htm\r\n";
        endlessListing = bytes;
        replies["ABOR"] = "";
    }

    QMap<QByteArray, QByteArray> replies;
    QByteArray preliminary = "150 Opening data connection.\r\n";
    QByteArray data;
    QByteArray listing;
    QByteArray final = "226 Transfer complete.\r\n";
    qint64 endlessListing = 0;
    qint64 listingSent = 0;
    QList<QByteArray> commands;
    std::function<void(QTcpSocket*)> onConnection;
    // Answers a command line itself when it returns a reply; an empty result leaves the line to
    // the answers above.
    std::function<QByteArray(const QByteArray& line)> answer;

private:
    void onCommand(QTcpSocket* control)
    {
        while (control->canReadLine()) {
            const QByteArray line = control->readLine().trimmed();
            commands << line;
            const QByteArray verb = line.split(' ').value(0).toUpper();
            if (const QByteArray own = answer ? answer(line) : QByteArray(); !own.isEmpty())
                control->write(own);
            else if (replies.contains(verb))
                control->write(replies.value(verb));
            else if (verb == "USER")
                control->write("331 Password please.\r\n");
            else if (verb == "PASS")
                control->write("230 Logged in.\r\n");
            else if (verb == "TYPE")
                control->write("200 Type set.\r\n");
            else if (verb == "PWD")
                control->write("257 \"/\" is the current folder.\r\n");
            else if (verb == "EPSV")
                openData(control);
            else if (verb == "RETR")
                send(control, preliminary, data);
            else if (verb == "LIST")
                send(control, "150 Here comes the listing.\r\n", listing, endlessListing);
            else
                control->write("502 Not implemented.\r\n");
        }
    }

    void openData(QTcpSocket* control)
    {
        auto* listener = new QTcpServer(this);
        listener->listen(QHostAddress::LocalHost, 0);
        m_data = nullptr;
        QObject::connect(listener, &QTcpServer::newConnection, this, [this, listener] {
            m_data = listener->nextPendingConnection();
            m_data->setParent(this);
            listener->close();
            if (m_sending)
                sendData();
        });
        control->write("229 Entering Extended Passive Mode (|||" + QByteArray::number(listener->serverPort()) + "|)\r\n");
    }

    void send(QTcpSocket* control, const QByteArray& reply, const QByteArray& payload, qint64 repeatUpTo = 0)
    {
        m_control = control;
        m_payload = payload;
        m_repeatUpTo = repeatUpTo;
        m_sending = true;
        control->write(reply);
        if (m_data)
            sendData();
    }

    void sendData()
    {
        m_sending = false;
        QTcpSocket* data = m_data;
        QObject::connect(data, &QTcpSocket::disconnected, this, [this] { m_control->write(final); });
        if (m_repeatUpTo > 0) {
            listingSent = 0;
            auto pump = [this, data, upTo = m_repeatUpTo] {
                while (data->state() == QAbstractSocket::ConnectedState && data->bytesToWrite() < 256 * 1024) {
                    if (listingSent >= upTo)
                        return data->disconnectFromHost();
                    data->write(m_payload);
                    listingSent += m_payload.size();
                }
            };
            QObject::connect(data, &QTcpSocket::bytesWritten, this, pump);
            pump();
            return;
        }
        data->write(m_payload);
        data->disconnectFromHost();  // once everything is written
    }

    QTcpServer m_server;
    QTcpSocket* m_control = nullptr;
    QTcpSocket* m_data = nullptr;
    QByteArray m_payload;
    qint64 m_repeatUpTo = 0;
    bool m_sending = false;
};

}  // namespace quirnel::test
