/*
 * Turns the bytes of the control connection into replies and reads ports, sizes and folder names
 * out of their text. Bytes go in through feed(), and next() is called until it returns nothing,
 * since one feed can complete several replies. An unfinished reply stays in the reader between
 * calls. The value parsers keep no state and return nullopt for text they cannot use.
 */
#include "ftp/FtpReply.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace quirnel {

namespace {

// Returns 0 unless the line starts with a number from 100 to 599; next() relies on 0 never being a
// real code.
int replyCode(const QByteArray& line)
{
    if (line.size() < 3)
        return 0;
    for (int i = 0; i < 3; ++i)
        if (line[i] < '0' || line[i] > '9')
            return 0;
    const int code = line.left(3).toInt();
    return code >= 100 && code < 600 ? code : 0;
}

}  // namespace

QString decodeServerText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() returns a lazy object that converts only when assigned to a QString. With auto
    // here, hasError() would be asked before anything was decoded.
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return QString::fromLatin1(bytes);
    return text;
}

void FtpReplyReader::feed(const QByteArray& bytes)
{
    if (m_tooLong)
        return;
    // Handed-out bytes are dropped once they make up half the buffer, so each byte moves at most
    // a few times however the server splits its replies.
    if (m_start > 0 && m_start >= m_buffer.size() / 2) {
        m_buffer.remove(0, m_start);
        // m_scan indexes the same buffer, so it shifts before m_start is zeroed: with m_start 50
        // and m_scan 80, they become 0 and 30.
        m_scan -= m_start;
        m_start = 0;
    }
    m_buffer += bytes;
}

void FtpReplyReader::clear()
{
    m_buffer.clear();
    m_start = m_scan = 0;
    m_partial = {};
    m_partialSize = 0;
    m_inMultiLine = false;
    m_garbled = false;
    m_tooLong = false;
}

std::optional<FtpReply> FtpReplyReader::next()
{
    while (!m_tooLong) {
        const qsizetype nl = m_buffer.indexOf('\n', m_scan);
        if (nl < 0) {
            m_scan = m_buffer.size();
            if (m_scan - m_start > kMaxLine) {
                m_tooLong = true;
                m_buffer.clear();
                m_start = m_scan = 0;
            }
            return std::nullopt;
        }
        QByteArray line = m_buffer.mid(m_start, nl - m_start);
        const qsizetype lineBytes = nl + 1 - m_start;  // its line end counts too
        m_start = m_scan = nl + 1;
        if (line.size() > kMaxLine) {
            m_tooLong = true;
            break;
        }
        if (line.endsWith('\r'))
            line.chop(1);
        const int code = replyCode(line);
        if (!m_inMultiLine) {
            if (code == 0) {
                // The line is skipped and the flag stays set until clear(); replies after it are
                // still handed out.
                m_garbled = true;
                continue;
            }
            m_partial = {};
            m_partial.code = code;
            m_partial.lines << decodeServerText(line);
            m_partial.raw << line;
            m_partialSize = lineBytes;
            if (line.size() > 3 && line[3] == '-') {
                m_inMultiLine = true;
                continue;
            }
            return m_partial;
        }
        m_partialSize += lineBytes;
        if (m_partialSize > kMaxReply) {
            m_tooLong = true;
            break;
        }
        m_partial.lines << decodeServerText(line);
        m_partial.raw << line;
        // Only the opening code, alone or followed by a blank, ends the reply. After
        // "211-Features", the lines " SIZE" and "211-More" are body, and "211 End" completes a
        // reply of four lines.
        if (code == m_partial.code && (line.size() == 3 || line[3] == ' ')) {
            m_inMultiLine = false;
            return m_partial;
        }
    }
    m_buffer.clear();
    m_start = m_scan = 0;
    m_partial = {};
    return std::nullopt;
}

std::optional<quint16> extendedPassivePort(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(R"(\((.)\1\1(\d{1,5})\1\))"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // Five digits can still spell 99999, hence the range check.
    const int port = m.captured(2).toInt();
    if (port < 1 || port > 65535)
        return std::nullopt;
    return quint16(port);
}

std::optional<quint16> passivePort(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(R"((\d{1,3}),(\d{1,3}),(\d{1,3}),(\d{1,3}),(\d{1,3}),(\d{1,3}))"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int hi = m.captured(5).toInt(), lo = m.captured(6).toInt();
    if (hi > 255 || lo > 255 || hi * 256 + lo == 0)
        return std::nullopt;
    // The last two numbers are the port's high and low byte: 195,80 gives 195 * 256 + 80 = 50000.
    return quint16(hi * 256 + lo);
}

std::optional<qint64> announcedSize(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(R"(\((\d{1,18}) bytes\))"));
    std::optional<qint64> size;
    // The last match wins because a file name earlier in the text may contain such a figure
    // itself. Eighteen digits always fit a qint64.
    for (const QRegularExpressionMatch& m : re.globalMatch(text))
        size = m.captured(1).toLongLong();
    return size;
}

std::optional<qint64> sizeReply(const QString& text)
{
    bool ok = false;
    // Skips the code and its separator: "213 1024" gives 1024, while a bare "213" leaves nothing
    // to convert and fails.
    const qint64 size = text.mid(4).trimmed().toLongLong(&ok);
    return ok && size >= 0 ? std::optional<qint64>(size) : std::nullopt;
}

namespace {

// The text between the first quotation mark and the next one that is not doubled, with doubled
// ones read as one.
template <typename Text>
std::optional<Text> quotedPart(const Text& text)
{
    const qsizetype open = text.indexOf('"');
    if (open < 0)
        return std::nullopt;
    Text folder;
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        if (text[i] != '"') {
            folder += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '"') {
            folder += '"';
            // Steps over the second quote of a pair, so "/a""b" reads as /a"b instead of ending at
            // the pair.
            ++i;
        } else {
            return folder;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> quotedFolder(const QString& text)
{
    return quotedPart(text);
}

std::optional<QByteArray> quotedFolderBytes(const QByteArray& bytes)
{
    return quotedPart(bytes);
}

}  // namespace quirnel
