#pragma once
// A name on an FTP server as the server spells it: its bytes. A name taken from a listing goes
// back to the server exactly as it came, whatever its encoding; a name typed here goes as UTF-8.

#include "ftp/FtpReply.h"

#include <QByteArray>
#include <QString>

#include <utility>

namespace quirnel {

struct RemoteName {
    QByteArray bytes;

    RemoteName() = default;
    explicit RemoteName(QByteArray b) : bytes(std::move(b)) {}
    static RemoteName typed(const QString& name) { return RemoteName(name.toUtf8()); }

    // The name as shown: UTF-8 when the bytes are valid UTF-8, else one character per byte.
    QString text() const { return decodeServerText(bytes); }
    bool isEmpty() const { return bytes.isEmpty(); }
    bool operator==(const RemoteName&) const = default;
};

}  // namespace quirnel
