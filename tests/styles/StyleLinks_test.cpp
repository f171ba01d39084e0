/*
 * Checks the two text functions for linking a style sheet. styleLinkMarkup turns an address and a
 * title into a LINK element, and relativeFileUrl turns a picked file into an address seen from a
 * folder. Escaping belongs to the second function: the first writes its values unchanged.
 */
#include "styles/StyleLinks.h"

#include <gtest/gtest.h>

using namespace quirnel;

namespace {

TEST(StyleLinks, LinkElementInTheTagCase)
{
    struct Row { const char* name; const char* href; const char* title; TagCaseOptions options; const char* expected; };
    // The first flag set gives a capital element name, while the second flag set gives small
    // attribute names, so {false, false} yields link with REL.
    const Row rows[] = {
        {"default case", "main.css", "Main", {true, true},
         R"(<LINK rel="stylesheet" type="text/css" href="main.css" title="Main">)"},
        {"lower elements, upper attributes; values keep their case", "main.css", "Main", {false, false},
         R"(<link REL="stylesheet" TYPE="text/css" HREF="main.css" TITLE="Main">)"},
        {"empty boxes still give both attributes", "", "", {true, true},
         R"(<LINK rel="stylesheet" type="text/css" href="" title="">)"},
        {"typed text goes in as typed", "a b.css", "Tom & Jerry", {true, true},
         R"(<LINK rel="stylesheet" type="text/css" href="a b.css" title="Tom & Jerry">)"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(styleLinkMarkup(QString::fromUtf8(r.href), QString::fromUtf8(r.title), r.options).toStdString(),
                  r.expected)
            << r.name;
}

TEST(StyleLinks, PickedFileRelativeToTheFolderAndSafeInAnAttribute)
{
    struct Row { const char* file; const char* folder; const char* expected; };
    // From /site/pages the way to /other climbs two folders, hence ../../other/main.css.
    // Characters outside ASCII are escaped byte by byte in UTF-8, so the accented letter becomes
    // %C3%A9.
    const Row rows[] = {
        {"/site/main.css", "/site", "main.css"},
        {"/site/css/main.css", "/site", "css/main.css"},
        {"/other/main.css", "/site/pages", "../../other/main.css"},
        {"/site/my sheet.css", "/site", "my%20sheet.css"},
        {"/site/a\"b<c>&d.css", "/site", "a%22b%3Cc%3E%26d.css"},
        {"/site/caf\xc3\xa9.css", "/site", "caf%C3%A9.css"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(relativeFileUrl(QString::fromUtf8(r.file), QString::fromUtf8(r.folder)).toStdString(), r.expected)
            << r.file;
}

}  // namespace
