#include "ftp/FtpReply.h"

#include <QElapsedTimer>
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
    EXPECT_EQ(quotedFolderBytes("257 \"/d\xe9j\xe0\" is current"), QByteArray("/d\xe9j\xe0"));
    // A download's announced size: the last "(N bytes)" of the 150 reply, or SIZE's answer.
    EXPECT_EQ(announcedSize("150 Opening BINARY mode data connection for a (5 bytes).txt (1234 bytes)."), 1234);
    EXPECT_FALSE(announcedSize("150 File status okay. About to open data connection."));
    EXPECT_EQ(sizeReply("213 5000000000"), 5000000000);
    EXPECT_FALSE(sizeReply("213 unknown"));
    EXPECT_EQ(decodeServerText("caf\xc3\xa9"), QString::fromUtf8("café"));
    EXPECT_EQ(decodeServerText("caf\xe9"), QString::fromLatin1("caf\xe9"));
}

// A hostile server can neither make the reader rescan what it has already seen nor make it keep
// an endless line.
TEST(FtpReply, LongInputIsReadInLinearTimeAndAnEndlessLineIsRefused)
{
    QElapsedTimer clock;
    clock.start();
    FtpReplyReader many;
    QByteArray replies;
    for (int i = 0; i < 200000; ++i)
        replies += "200 reply " + QByteArray::number(i) + "\r\n";
    many.feed(replies);
    int count = 0;
    while (const std::optional<FtpReply> r = many.next())
        count += r->code == 200;
    EXPECT_EQ(count, 200000);

    // A line just under the cap is still a reply, arriving in pieces.
    FtpReplyReader wide;
    const QByteArray longLine = "250 " + QByteArray(FtpReplyReader::kMaxLine - 10, 'w') + "\r\n";
    for (qsizetype at = 0; at < longLine.size(); at += 4096)
        wide.feed(longLine.mid(at, 4096));
    const std::optional<FtpReply> ok = wide.next();
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->code, 250);
    EXPECT_FALSE(wide.tooLong());

    FtpReplyReader endless;
    endless.feed("220 ");
    const QByteArray piece(4096, 'x');
    for (int i = 0; i < 100 * 1024 * 1024 / piece.size(); ++i) {
        endless.feed(piece);
        if (endless.next())
            ADD_FAILURE() << "a reply came out of an endless line";
    }
    EXPECT_TRUE(endless.tooLong());
    EXPECT_FALSE(endless.next());
    EXPECT_LT(clock.elapsed(), 3000);

    // Nor a reply of endless lines.
    FtpReplyReader endlessReply;
    for (int i = 0; i < 200000 && !endlessReply.tooLong(); ++i) {
        endlessReply.feed("220-more and more\r\n");
        if (endlessReply.next())
            ADD_FAILURE() << "a reply came out of endless lines";
    }
    EXPECT_TRUE(endlessReply.tooLong());
}

// Line ends count against a reply's cap like every other byte: a reply of nothing but line ends
// is refused once it reaches the cap.
TEST(FtpReply, LineEndsCountAgainstTheReplyCap)
{
    for (const QByteArray& end : {QByteArray("\n"), QByteArray("\r\n")}) {
        SCOPED_TRACE(end.size());
        FtpReplyReader r;
        r.feed("220-hello\r\n");
        const QByteArray piece = end.repeated(4096);
        qsizetype fed = 0;
        while (fed < 2 * FtpReplyReader::kMaxReply && !r.tooLong()) {
            r.feed(piece);
            fed += piece.size();
            if (r.next())
                ADD_FAILURE() << "a reply came out of endless line ends";
        }
        EXPECT_TRUE(r.tooLong());
        EXPECT_LE(fed, FtpReplyReader::kMaxReply + piece.size());
    }
}
