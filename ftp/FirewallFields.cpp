/*
 * Supplies the fixed list of firewall kinds for the dialog and turns the port text typed there
 * into a number.
 */
#include "ftp/FirewallFields.h"

namespace quirnel {

const QStringList& firewallTypeNames()
{
    static const QStringList names = {
        QStringLiteral("None"),        QStringLiteral("Socks 4"),    QStringLiteral("Socks 5"),
        QStringLiteral("Proxy USER"),  QStringLiteral("Proxy SITE"), QStringLiteral("Proxy PROXY"),
        QStringLiteral("Proxy OPEN"),  QStringLiteral("Pipe"),
    };
    return names;
}

std::optional<quint16> firewallPortValue(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return quint16(0);
    // Only ASCII digits pass, so "+21" and "2 1" are refused before toUInt sees them.
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    bool ok = false;
    const uint n = t.toUInt(&ok);
    if (!ok || n < 1 || n > 65535)
        return std::nullopt;
    return quint16(n);
}

}  // namespace quirnel
