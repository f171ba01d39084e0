/*
 * Checks three text helpers: the start page built in a chosen letter case, the conversion of a
 * colour number to HTML notation, and the test for usable names.
 */
#include "core/ToolsText.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace quirnel;

TEST(ToolsText, StartPageInTheChosenCase)
{
    const QString upper = startPageText({true, true});
    const QStringList lines = upper.split("\r\n");
    ASSERT_EQ(lines.size(), 15);
    EXPECT_EQ(lines[0], "<!-- This document was created using Quirnel-->");
    EXPECT_EQ(lines[1], "<!DOCTYPE html public \"-//W3C//DTD HTML 4.0 Transitional//EN\" "
                        "\"http://www.w3.org/TR/REC-html40/loose.dtd\">");
    EXPECT_EQ(lines[4], "\t<TITLE>Untitled</TITLE>");
    EXPECT_EQ(lines[5], "\t<META name=\"generator\" content=\"Quirnel\">");
    EXPECT_EQ(lines[6], "\t<META name=\"author\" content=\"\">");
    EXPECT_EQ(lines[11], "");
    EXPECT_EQ(lines[14], "</HTML>");
    EXPECT_FALSE(upper.endsWith("\r\n"));

    // Elements lower, attributes upper: only the names change.
    const QStringList other = startPageText({false, false}).split("\r\n");
    EXPECT_EQ(other[1], "<!doctype html public \"-//W3C//DTD HTML 4.0 Transitional//EN\" "
                        "\"http://www.w3.org/TR/REC-html40/loose.dtd\">");
    EXPECT_EQ(other[5], "\t<meta NAME=\"generator\" CONTENT=\"Quirnel\">");
    EXPECT_EQ(other[4], "\t<title>Untitled</title>");
}

TEST(ToolsText, HtmlColourValues)
{
    // The lowest byte is red and the highest blue, the reverse of the HTML order. 10612985 is
    // A1F0F9 in hexadecimal and so becomes #F9F0A1.
    const std::vector<std::pair<qint64, QString>> cases = {
        {255, "#FF0000"}, {65280, "#00FF00"}, {16711680, "#0000FF"}, {0, "#000000"}, {10612985, "#F9F0A1"}};
    for (const auto& [colour, text] : cases)
        EXPECT_EQ(htmlColourValue(colour), text);
}

TEST(ToolsText, UsableNames)
{
    // The zero character is appended separately because a string literal would end at it. Dots are
    // refused only when they are the whole name, so "..x" passes, and a backslash is an ordinary
    // character here.
    for (const QString& bad : {QString(), QString("."), QString(".."), QString("a/b"), QString("a") + QChar(0)})
        EXPECT_FALSE(isUsableName(bad)) << bad.toStdString();
    for (const QString& good : {QString("docs"), QString("my pages"), QString("..x"), QString("a\\b")})
        EXPECT_TRUE(isUsableName(good)) << good.toStdString();
}
