#include "app/Startup.h"

#include "support/HtmlSample.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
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

// The program started on a large page on a loaded machine: its first thread (the read-ahead of
// the page) runs a while before the program's main thread goes on. Qt's main thread must still be
// the program's own, or Qt warns, and the window's timers (the status bar's clock, the Paste
// state following the clipboard) refuse to start.
TEST(StartupThreads, QtsMainThreadIsTheProgramsOwnWhenTheReadAheadRunsFirst)
{
    QTemporaryDir home;
    const QString page = writeFile(home, QStringLiteral("large.html"), generateSampleHtml(8 * 1024 * 1024));
    // The window without the browser pane, so that no browser engine starts with the program.
    {
        QSettings settings(home.filePath(QStringLiteral(".config/Quirnel/Quirnel 2.x.ini")), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Config/Option3(0)"), QStringLiteral("False"));
    }
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QUIRNEL_LATE_MAIN_THREAD));
    // Qt names the plugins it loads once its application object is made: the sign that the
    // program got past the point where a wrong main thread is reported.
    env.insert(QStringLiteral("QT_DEBUG_PLUGINS"), QStringLiteral("1"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::SeparateChannels);
    program.start(QStringLiteral(QUIRNEL_PROGRAM), {page});
    ASSERT_TRUE(program.waitForStarted(10000));

    QByteArray errors;
    QDeadlineTimer deadline(30000);
    while (!errors.contains("qt.core.plugin.factoryloader") && program.state() == QProcess::Running && !deadline.hasExpired()) {
        program.waitForReadyRead(100);
        errors += program.readAllStandardError();
    }
    ASSERT_TRUE(errors.contains("qt.core.plugin.factoryloader")) << errors.toStdString();
    // Time for the window to come up and start its timers.
    program.waitForFinished(1500);
    errors += program.readAllStandardError();
    EXPECT_EQ(program.state(), QProcess::Running) << "the program is still up";
    program.kill();
    program.waitForFinished(5000);
    errors += program.readAllStandardError();
    for (const char* fault : {"was not created in the main() thread", "QBasicTimer can only be used",
                              "Timers cannot be started from another thread"})
        EXPECT_FALSE(errors.contains(fault)) << fault;
}
