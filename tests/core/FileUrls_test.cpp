#include "core/FileUrls.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace quirnel;

// A reference written for a picked file leads back to that file.
TEST(FileUrls, ReferenceLeadsBackToTheFile)
{
    const QString folder = QStringLiteral("/home/u/site");
    const struct {
        const char* name;
        const char* file;
        const char* reference;
    } cases[] = {
        {"in the folder", "/home/u/site/bg.gif", "bg.gif"},
        {"in a sub-folder", "/home/u/site/img/bg.gif", "img/bg.gif"},
        {"beside the folder", "/home/u/pics/bg.gif", "../pics/bg.gif"},
        {"blank, quote, ampersand, < and %", "/home/u/site/a b\"&<%.gif", "a%20b%22%26%3C%25.gif"},
        {"non-ASCII as UTF-8", "/home/u/site/\xc3\xa9.png", "%C3%A9.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = QString::fromUtf8(c.file);
        EXPECT_EQ(relativeFileUrl(file, folder), c.reference);
        EXPECT_EQ(QDir::cleanPath(fileOfUrl(QString::fromLatin1(c.reference), folder)), file);
    }
    EXPECT_EQ(fileOfUrl("/srv/x.gif", folder), "/srv/x.gif");
    // A leading ":" names a file like any other, not one of the program's resources.
    EXPECT_EQ(fileOfUrl(":pic.gif", folder), "/home/u/site/:pic.gif");
    EXPECT_EQ(fileOfUrl("%3Apic.gif", folder + "/"), "/home/u/site/:pic.gif");
}
