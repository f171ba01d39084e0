/*
 * Checks that the generated sample page has exactly the requested size, is the same for the same
 * size and seed, and contains the constructs a syntax colourer has to cope with. The two helpers
 * measure the longest line and test the encoding.
 */
#include "support/HtmlSample.h"

#include <gtest/gtest.h>

#include <QList>
#include <QStringDecoder>

#include <algorithm>

using namespace quirnel;

namespace {

qsizetype longestLine(const QByteArray& text)
{
    qsizetype longest = 0;
    // Splitting at the line feed leaves a carriage return in the line, so CRLF lines count one
    // byte more.
    for (const QByteArray& line : text.split('\n'))
        longest = std::max(longest, line.size());
    return longest;
}

bool validUtf8(const QByteArray& text)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoder works lazily: the conversion runs when its result becomes a QString, so
    // hasError() has to be asked after this line.
    const QString decoded = decoder(text);
    return !decoder.hasError();
}

}  // namespace

TEST(HtmlSample, ExactSizeDeterministicValidUtf8)
{
    for (qsizetype size : {qsizetype(0), qsizetype(1), qsizetype(77), qsizetype(5000), qsizetype(65536)}) {
        SCOPED_TRACE(size);
        const QByteArray html = generateSampleHtml(size, 3);
        EXPECT_EQ(html.size(), size);
        EXPECT_EQ(html, generateSampleHtml(size, 3));
        EXPECT_TRUE(validUtf8(html));
    }
    // Every size cut falls on a character boundary.
    for (qsizetype size = 2000; size < 2300; ++size)
        ASSERT_TRUE(validUtf8(generateSampleHtml(size, 5))) << size;
    // The second argument varies the content, not the size.
    EXPECT_NE(generateSampleHtml(4096, 1), generateSampleHtml(4096, 2));
}

TEST(HtmlSample, HoldsTheFeaturesColouringMustHandle)
{
    const QByteArray html = generateSampleHtml(64 * 1024);
    for (const char* piece : {"<!DOCTYPE", "<!--", "--> still the outer note -->", ">=", " < ", "=\"", "=_blank",
                              "Arial, Helvetica", "\r\n", "\xc3\xa9"})
        EXPECT_TRUE(html.contains(piece)) << piece;
    const qsizetype lf = html.indexOf('\n', html.indexOf(">\n"));
    // A ">" right before the line feed proves that no carriage return stands between them.
    EXPECT_TRUE(lf > 0 && html[lf - 1] == '>');  // LF-only lines
    EXPECT_LT(longestLine(html), 4096);

    const QByteArray large = generateSampleHtml(1024 * 1024);
    // The large sample must contain one very long line, which the 64 KiB sample above must not
    // have.
    EXPECT_GE(longestLine(large), 200 * 1024);
}
