#include "ftp/FtpReply.h"

#include <gtest/gtest.h>

using namespace quirnel;

TEST(FtpReply, AssemblesRepliesFromPieces)
{
    FtpReplyReader r;
    r.feed("220-Welcome\r\n220-second line\r\n  still text\r\n220 ready\r\n33");
    std::optional<FtpReply> a = r.next();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->code, 220);
    EXPECT_EQ(a->lines.size(), 3 + 1);
    EXPECT_FALSE(r.next());
    r.feed("1 Password required\n150-a\r\n150 b\r\n");
    std::optional<FtpReply> b = r.next();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->code, 331);
    EXPECT_TRUE(b->intermediate());
    std::optional<FtpReply> c = r.next();
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->preliminary());
    EXPECT_EQ(c->text(), "150-a\n150 b");
    EXPECT_FALSE(r.garbled());
    r.feed("HTTP/1.1 400 Bad\r\n");
    EXPECT_FALSE(r.next());
    EXPECT_TRUE(r.garbled());
}

TEST(FtpReply, ValuesCarriedByReplies)
{
    EXPECT_EQ(extendedPassivePort("229 Entering Extended Passive Mode (|||6446|)"), 6446);
    EXPECT_EQ(extendedPassivePort("229 ok (!!!21!)"), 21);
    EXPECT_FALSE(extendedPassivePort("229 (|||0|)"));
    EXPECT_FALSE(extendedPassivePort("229 (|||70000|)"));
    // The address in a PASV reply is never used, only its port.
    EXPECT_EQ(passivePort("227 Entering Passive Mode (10,1,2,3,19,137)."), 19 * 256 + 137);
    EXPECT_EQ(passivePort("227 =192,168,0,1,0,21"), 21);
    EXPECT_FALSE(passivePort("227 (1,2,3,4,300,1)"));
    EXPECT_EQ(quotedFolder("257 \"/home/a \"\"b\"\"\" is current"), "/home/a \"b\"");
    EXPECT_EQ(quotedFolder("257 \"/\""), "/");
    EXPECT_FALSE(quotedFolder("257 no quotes"));
    EXPECT_EQ(decodeServerText("caf\xc3\xa9"), QString::fromUtf8("café"));
    EXPECT_EQ(decodeServerText("caf\xe9"), QString::fromLatin1("caf\xe9"));
}
