/*
 * Checks that ScrambleText turns text into decimal digits that UnscrambleText reads back, and that
 * empty text stays empty both ways. For a short text only the first four digits change between
 * calls. Damaged digits give an empty string.
 */
#include "ftp/Scramble.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace quirnel;

TEST(Scramble, RoundTripAndLayout)
{
    struct Case { QString text; qsizetype digits; };
    // From four characters up these lengths are 5n + 5, so tulip gives 30; below four they are 5n
    // + 9, so abc gives 24.
    const std::vector<Case> cases = {
        {"a", 14}, {"abc", 24}, {"abcd", 25}, {"tulip", 30}, {" 1 2 ", 30},
        {QString::fromLatin1("\x01\x01\x01\x01\xff\xff\xff\xff"), 45},
        {QString::fromUtf8("Pässwörd ÿ"), 55}, {QString(30, QChar(0xff)), 155}, {QString(99, u'~'), 500},
    };
    for (const Case& c : cases) {
        const QString s = ScrambleText(c.text);
        EXPECT_EQ(s.size(), c.digits) << c.text.toStdString();
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](QChar ch) { return ch.isDigit(); }));
        EXPECT_EQ(UnscrambleText(s), c.text) << c.text.toStdString();
    }
    EXPECT_EQ(ScrambleText(""), "");
    EXPECT_EQ(UnscrambleText(""), "");
}

TEST(Scramble, ShortTextsDifferOnlyInThePrefix)
{
    QSet<QString> prefixes;
    for (int i = 0; i < 20; ++i) {
        const QString s = ScrambleText("ab");
        EXPECT_EQ(s.mid(4), ScrambleText("ab").mid(4));
        prefixes.insert(s.left(4));
    }
    EXPECT_GT(prefixes.size(), 1);
}

TEST(Scramble, DamagedValuesReadAsEmpty)
{
    const QString good = ScrambleText("secret");
    // The text secret takes 35 digits, so 34 and 36 must both fail.
    for (const QString& bad : {QString("1234"), QString("abcdefghij"), good.mid(1), good + "0",
                               QString("00009900001100")})  // a code above 255
        EXPECT_EQ(UnscrambleText(bad), "") << bad.toStdString();
}
