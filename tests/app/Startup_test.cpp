#include "app/Startup.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quirnel;

namespace {

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

}  // namespace

TEST(StartupPreload, TheCommandLineFileIsHandedOutDecodedOnceAndOnlyForItsOwnPath)
{
    QTemporaryDir dir;
    const QByteArray bytes = "\xEF\xBB\xBF<p>caf\xC3\xA9\r\nb</p>\nc\r\n";
    const QString path = writeFile(dir, QStringLiteral("page.html"), bytes);
    preloadCommandLineFile(u'"' + path + u'"');  // quoted, as a command line may give it
    EXPECT_FALSE(takePreloadedFile(dir.filePath(QStringLiteral("other.html"))));
    const std::optional<DecodedText> text = takePreloadedFile(path);
    ASSERT_TRUE(text);
    const DecodedText expected = decodeText(bytes);
    EXPECT_EQ(text->editorText, expected.editorText);
    EXPECT_EQ(text->encoding, TextEncoding::Utf8Bom);
    EXPECT_EQ(text->lineEnds, expected.lineEnds);
    EXPECT_EQ(text->originalBreaks.kinds, expected.originalBreaks.kinds);
    EXPECT_FALSE(takePreloadedFile(path));
}

TEST(StartupPreload, OnlyADocumentIsReadAhead)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("picture.png"), "\x89PNG\r\n");
    preloadCommandLineFile(path);
    EXPECT_FALSE(takePreloadedFile(path));
}

TEST(StartupPreload, AFileThatCannotBeReadIsLeftToTheWindowsOwnReadWhichReportsIt)
{
    QTemporaryDir dir;
    for (const QString& path : {dir.filePath(QStringLiteral("missing.html")), dir.path()}) {
        preloadCommandLineFile(path);
        EXPECT_FALSE(takePreloadedFile(path)) << path.toStdString();
    }
}
