/*
 * Checks how the text of a firewall port box becomes a number, and the order of the firewall type
 * names.
 */
#include "ftp/FirewallFields.h"

#include <gtest/gtest.h>

using namespace quirnel;

TEST(FirewallFields, PortValues)
{
    struct Case { QString text; std::optional<quint16> expected; };
    // Empty text gives 0, though a typed "0" is rejected. Surrounding spaces are ignored, and
    // 65536 is one past the quint16 limit.
    const Case cases[] = {
        {"", quint16(0)},      {" 1080 ", quint16(1080)}, {"65535", quint16(65535)}, {"65536", std::nullopt},
        {"0", std::nullopt},   {"-1", std::nullopt},      {"21a", std::nullopt},     {"+21", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(firewallPortValue(c.text), c.expected) << c.text.toStdString();
}

TEST(FirewallFields, TypeNamesInTheirStoredOrder)
{
    EXPECT_EQ(firewallTypeNames(), (QStringList{"None", "Socks 4", "Socks 5", "Proxy USER", "Proxy SITE",
                                                "Proxy PROXY", "Proxy OPEN", "Pipe"}));
}
