#pragma once
// Replies of an FTP server's control connection: assembling (multi-line replies included) and
// reading the values that some replies carry.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace quirnel {

struct FtpReply {
    int code = 0;
    QStringList lines;  // every line as received, without line ends
    QList<QByteArray> raw;  // the same lines as the server's bytes

    QString text() const { return lines.join(QLatin1Char('\n')); }
    bool preliminary() const { return code >= 100 && code < 200; }
    bool positive() const { return code >= 200 && code < 300; }
    bool intermediate() const { return code >= 300 && code < 400; }
    bool negative() const { return code >= 400; }
};

// Collects control-connection bytes and hands out complete replies in order. Each byte is looked
// at once; a line longer than kMaxLine or a reply longer than kMaxReply is refused. Every byte
// counts against the caps, line ends included.
class FtpReplyReader {
public:
    static constexpr qsizetype kMaxLine = 64 * 1024;
    static constexpr qsizetype kMaxReply = 1024 * 1024;

    void feed(const QByteArray& bytes);
    std::optional<FtpReply> next();
    // True when the server sent something that is no reply (the connection is then unusable).
    bool garbled() const { return m_garbled; }
    // True when a line or a reply ran past its cap; nothing more is kept or handed out.
    bool tooLong() const { return m_tooLong; }
    void clear();

private:
    QByteArray m_buffer;
    qsizetype m_start = 0;  // first byte not yet handed out
    qsizetype m_scan = 0;   // bytes before this one hold no line feed after m_start
    FtpReply m_partial;
    qsizetype m_partialSize = 0;
    bool m_inMultiLine = false;
    bool m_garbled = false;
    bool m_tooLong = false;
};

// The port of a "229 Entering Extended Passive Mode (|||port|)" reply.
std::optional<quint16> extendedPassivePort(const QString& text);
// The port of a "227 Entering Passive Mode (h1,h2,h3,h4,p1,p2)" reply; the address is not used.
std::optional<quint16> passivePort(const QString& text);
// The size in a "150 ... (N bytes)" reply (the last such figure).
std::optional<qint64> announcedSize(const QString& text);
// The size in a "213 N" reply to SIZE.
std::optional<qint64> sizeReply(const QString& text);
// The folder of a "257 "/path" ..." reply (doubled quotes stand for one).
std::optional<QString> quotedFolder(const QString& text);
std::optional<QByteArray> quotedFolderBytes(const QByteArray& bytes);

// Text of a server reply or a command argument: UTF-8 when valid, else one character per byte.
QString decodeServerText(const QByteArray& bytes);

}  // namespace quirnel
