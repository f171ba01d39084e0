/*
 * Checks that firstLineOf cuts a text at the first CR, LF or NUL and returns it whole when there
 * is none, by running a table of named inputs through one loop.
 */
#include "platform/LineBreaks.h"

#include <QString>
#include <gtest/gtest.h>

using namespace quirnel;

TEST(LineBreaks, FirstLineEndsAtABreakOrANul)
{
    // Built from a QChar because a C string converted to QString ends at its first NUL.
    const QString nul(QChar(0));
    const struct {
        const char* name;
        QString text;
        QString line;
    } cases[] = {
        {"no break", QStringLiteral("first.htm"), QStringLiteral("first.htm")},
        {"empty", QString(), QString()},
        {"CR LF", QStringLiteral("first.htm\r\nsecond"), QStringLiteral("first.htm")},
        {"lone LF", QStringLiteral("first.htm\nsecond"), QStringLiteral("first.htm")},
        {"lone CR", QStringLiteral("first.htm\rsecond"), QStringLiteral("first.htm")},
        {"NUL before a break", "first" + nul + ".htm\r\nsecond", QStringLiteral("first")},
        {"break first", QStringLiteral("\nfirst.htm"), QString()},
        {"NUL first", nul + "first.htm", QString()},
        {"trailing break", QStringLiteral("first.htm\r\n"), QStringLiteral("first.htm")},
        {"other controls stay", QStringLiteral("a\tb\x0b" "c"), QStringLiteral("a\tb\x0b" "c")},
        {"characters past the BMP", QStringLiteral("\U0001F600x\ny"), QStringLiteral("\U0001F600x")},
    };
    for (const auto& c : cases) {
        // Adds the case name to a failure message, as the texts themselves hold unprintable
        // characters.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(firstLineOf(c.text).toString(), c.line);
    }
}
