#pragma once
// The fields of the firewall dialog and their checks. Widget-free.

#include <QString>
#include <QStringList>

#include <optional>

namespace quirnel {

struct FirewallFields {
    int type = 0;      // index in firewallTypeNames(); -1: none chosen
    QString host;
    QString port;      // as typed
    QString logon;
    QString password;
    friend bool operator==(const FirewallFields&, const FirewallFields&) = default;
};

// "None", "Socks 4", "Socks 5", "Proxy USER", "Proxy SITE", "Proxy PROXY", "Proxy OPEN", "Pipe".
const QStringList& firewallTypeNames();

// The port a text names: 0 (the usual port) for an empty text; nullopt when it is not a whole
// number from 1 to 65535.
std::optional<quint16> firewallPortValue(const QString& text);

}  // namespace quirnel
