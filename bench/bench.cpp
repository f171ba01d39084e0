// Speed and memory of colouring, editing, opening and saving large documents, of listing a large
// remote folder in the FTP window, and the speed of FTP transfers against curl (from pyftpdlib and
// from vsftpd), each against its goal. Run by hand (not in CI): tools/bench [--benchmark_filter=...],
// which installs what is missing (vsftpd) and builds, or build/bench/quirnel-bench [--benchmark_filter=...].
// The last lines give one verdict per goal:
// "goal NAME: measured VALUE, target TARGET, PASS|FAIL". Launch time is measured by tools/bench-launch.
// Sizes are in MiB (1 MB = 1048576 bytes here), times are medians of several repetitions. Edits
// are timed once the editor has settled (its background line wrapping done), as between a
// person's actions. The machine should be otherwise idle: timings follow its load.

#include "app/Commands.h"
#include "app/DocumentCommands.h"
#include "app/MainToolHost.h"
#include "app/frmEditor.h"
#include "core/Document.h"
#include "support/HtmlSample.h"
#include "core/RtfColor.h"
#include "core/TextFile.h"
#include "core/Workspace.h"
#include "core/ui/Editing.h"
#include "ftp/HostProfiles.h"
#include "ftp/PasswordStore.h"
#include "ftp/ui/RemoteList.h"
#include "ftp/ui/frmFtpMain.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Application.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RichTextBox.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <QDeadlineTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace quirnel;

namespace {

constexpr qsizetype kMB = 1024 * 1024;

const QByteArray& sampleHtml(qsizetype bytes)
{
    static std::map<qsizetype, QByteArray> cache;
    auto it = cache.find(bytes);
    if (it == cache.end())
        it = cache.emplace(bytes, generateSampleHtml(bytes)).first;
    return it->second;
}

// The sample page minified: every line break a blank, so the whole page is one line.
const QByteArray& longLineHtml(qsizetype bytes)
{
    static std::map<qsizetype, QByteArray> cache;
    auto it = cache.find(bytes);
    if (it == cache.end()) {
        QByteArray text = sampleHtml(bytes);
        std::replace(text.begin(), text.end(), '\r', ' ');
        std::replace(text.begin(), text.end(), '\n', ' ');
        it = cache.emplace(bytes, text).first;
    }
    return it->second;
}

std::string sizeName(qsizetype bytes)
{
    return std::to_string(bytes / kMB) + "MB";
}

double seconds(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e9;
}

// The main window every editor benchmark works in, and a folder for its files.
struct App {
    QTemporaryDir dir;
    frmEditor* window = nullptr;

    // Writes the sample of this size as a file (once) and returns its path.
    QString sampleFile(qsizetype bytes) { return file("sample-" + sizeName(bytes) + ".html", sampleHtml(bytes)); }
    // The same for the sample on one line.
    QString longLineFile(qsizetype bytes) { return file("oneline-" + sizeName(bytes) + ".html", longLineHtml(bytes)); }

    QString file(const std::string& name, const QByteArray& content)
    {
        const QString path = dir.filePath(QString::fromStdString(name));
        if (!QFile::exists(path)) {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
                qFatal("cannot write %s", qPrintable(path));
        }
        return path;
    }
};

App& app()
{
    static App a;
    return a;
}

RichTextBox& activeEditor()
{
    return *app().window->txtEdit(workspace().documents.ActiveDocIndex);
}

Document& activeDocument()
{
    return *app().window->document(workspace().documents.ActiveDocIndex);
}

// Opens the sample of this size in mode Full as the active document.
void openSample(qsizetype bytes)
{
    workspace().preferences.colorMode = ColorMode::Full;
    if (!OpenDocumentFile(*app().window, app().sampleFile(bytes)))
        qFatal("cannot open the sample");
}

// Closes the active document without questions (what a benchmark changed is not kept).
void closeActive()
{
    app().window->setChanged(workspace().documents.ActiveDocIndex, false);
    CloseActiveDocument(*app().window);
    QApplication::processEvents();
}

// Puts the caret at the start of the line in the middle of the active document, in view.
void caretToMiddle()
{
    RichTextBox& e = activeEditor();
    const long lines = e.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
    e.setSelStart(e.lineIndex(lines / 2));
    e.SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
    e.viewport()->repaint();
    RecordCaretAndLine();
}

// A key press and release sent to the editor, as QTest::keyClick does (the bench does not link
// QtTest).
void keyClick(QWidget& target, Qt::Key key, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&target, &release);
}

// Runs the event loop until the editors' background work is done (Scintilla wraps the lines of a
// new text while idle), as it is between a person's key strokes; false when it never settles.
// longestMs gets the longest single round: how long a key pressed meanwhile would wait.
bool settle(double* longestMs = nullptr)
{
    QElapsedTimer total;
    total.start();
    int quietRounds = 0;
    while (quietRounds < 50) {
        if (total.elapsed() > 120000)
            return false;
        QElapsedTimer round;
        round.start();
        QApplication::processEvents();
        const qint64 ns = round.nsecsElapsed();
        if (longestMs)
            *longestMs = std::max(*longestMs, double(ns) / 1e6);
        quietRounds = ns < 300000 ? quietRounds + 1 : 0;
    }
    return true;
}

// Shows the visible part of the editor as it stands now.
void paintNow(RichTextBox& e)
{
    e.viewport()->repaint();
}

qint64 procStatusKb(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Makes the peak resident size start again from the present size (false: not supported).
bool resetPeakMemory()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// ---------------------------------------------------------------------------------------------

void BM_BuildRtfFull(benchmark::State& state, qsizetype bytes)
{
    const QByteArray escaped = EscapeRtf(sampleHtml(bytes));
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildRtfFull(escaped, 16));
    state.SetBytesProcessed(state.iterations() * bytes);
}

// Ours: text set through ColorDocumentFull, then every byte styled (the editor colours what it
// shows; here it is asked for all, as the lexer below).
void BM_ColorDocumentFull(benchmark::State& state, qsizetype bytes)
{
    const QString text = QString::fromUtf8(sampleHtml(bytes));
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        ColorDocumentFull(text);
        activeEditor().SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
        state.SetIterationTime(seconds(t));
    }
    const RichTextBox& e = activeEditor();
    const long last = e.SendScintilla(QsciScintillaBase::SCI_GETLENGTH) - 1;
    if (e.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(last))
        != colourSlots(sampleHtml(bytes), ColorMode::Full).back())
        state.SkipWithError("the text is not coloured to its end");
}

// QScintilla's HTML lexer: the same text set and styled completely in an editor of its own.
void BM_QsciLexerHTML(benchmark::State& state, qsizetype bytes)
{
    QsciScintilla editor;
    QsciLexerHTML lexer;
    editor.setUtf8(true);
    editor.setLexer(&lexer);
    const QByteArray& text = sampleHtml(bytes);
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        editor.SendScintilla(QsciScintillaBase::SCI_CLEARALL);
        editor.SendScintilla(QsciScintillaBase::SCI_ADDTEXT, static_cast<unsigned long>(text.size()), text.constData());
        editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
        state.SetIterationTime(seconds(t));
    }
    editor.setLexer(nullptr);
}

QByteArray snippet200()
{
    QByteArray s = "<p class=\"note\">";
    while (s.size() < 200 - 6)
        s += " caf\xc3\xa9 <b>news</b>";
    s.truncate(200 - 6);
    while ((uchar(s.back()) & 0xc0) == 0x80 || uchar(s.back()) >= 0xc0)
        s.chop(1);
    s += QByteArray(200 - 6 - s.size(), ' ') + "</p>\r\n";
    return s;
}

// Steady insertions at the caret, in view. The first two after opening are reported apart
// (first_ms, second_ms): they pay one-time costs (the first undo snapshot, the window's first
// changed state).
void BM_InsertSnippet(benchmark::State& state, qsizetype bytes)
{
    openSample(bytes);
    caretToMiddle();
    settle();
    const QString snippet = QString::fromUtf8(snippet200());
    const auto insertTimed = [&] {
        QElapsedTimer t;
        t.start();
        InsertSnippet(snippet);
        return seconds(t);
    };
    state.counters["first_ms"] = insertTimed() * 1e3;
    state.counters["second_ms"] = insertTimed() * 1e3;
    for (auto _ : state)
        state.SetIterationTime(insertTimed());
    closeActive();
}

// Ten snapshots, each after a one-line edit; the store's size against the document's.
void BM_UndoMemory(benchmark::State& state, qsizetype bytes)
{
    for (auto _ : state) {
        openSample(bytes);
        RichTextBox& e = activeEditor();
        const long lines = e.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
        for (int i = 0; i < 10; ++i) {
            e.setSelStart(e.lineIndex(lines * (i + 1) / 12));
            e.setSelText(QStringLiteral("<p>one more line</p>\r\n"));
            PushUndoSnapshot();
        }
        state.counters["snapshots"] = activeDocument().history.highestNonEmpty();
        state.counters["ratio"] = double(activeDocument().history.memoryBytes()) / double(e.textBytes().size());
        closeActive();
    }
}

// Opens the file as the active document, timed until it is painted, with the peak memory against
// the file's size (peak_ratio). With settleAfter the window's idle work then runs until it settles
// (settle_s, and longest_stall_ms, the longest time input would wait), within the peak measured.
void openMeasured(benchmark::State& state, const QString& path, qsizetype bytes, bool settleAfter)
{
    for (auto _ : state) {
        malloc_trim(0);
        const qint64 before = procStatusKb("VmRSS");
        const bool peakKnown = resetPeakMemory();
        QElapsedTimer t;
        t.start();
        workspace().preferences.colorMode = ColorMode::Full;
        if (!OpenDocumentFile(*app().window, path))
            state.SkipWithError("cannot open the file");
        paintNow(activeEditor());
        state.SetIterationTime(seconds(t));
        if (settleAfter) {
            double longest = 0;
            QElapsedTimer settling;
            settling.start();
            if (!settle(&longest))
                state.SkipWithError("the editor never became idle");
            state.counters["settle_s"] = double(settling.elapsed()) / 1000.0;
            state.counters["longest_stall_ms"] = longest;
        }
        const qint64 peak = procStatusKb(peakKnown ? "VmHWM" : "VmRSS");
        state.counters["peak_ratio"] = double(peak - before) * 1024.0 / double(bytes);
        closeActive();
    }
}

void BM_OpenFile(benchmark::State& state, qsizetype bytes)
{
    openMeasured(state, app().sampleFile(bytes), bytes, false);
}

// A minified page (one line), settled after opening.
void BM_OpenLongLine(benchmark::State& state, qsizetype bytes)
{
    openMeasured(state, app().longLineFile(bytes), bytes, true);
}

// A character typed in the middle of a minified page, timed until the view is painted. The idle
// work after each key runs untimed; its longest round (longest_stall_ms) is how long the next
// key would wait.
void BM_TypeInLongLine(benchmark::State& state, qsizetype bytes)
{
    workspace().preferences.colorMode = ColorMode::Full;
    if (!OpenDocumentFile(*app().window, app().longLineFile(bytes))) {
        state.SkipWithError("cannot open the page");
        return;
    }
    RichTextBox& e = activeEditor();
    e.setFocus();
    e.setSelStart(e.textLength() / 2);
    e.SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
    if (!settle())
        state.SkipWithError("the editor never became idle");
    double longest = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        keyClick(e, Qt::Key_X, QStringLiteral("x"));
        paintNow(e);
        state.SetIterationTime(seconds(t));
        settle(&longest);
    }
    state.counters["longest_stall_ms"] = longest;
    closeActive();
}

// Whole-process time of `dd conv=fsync` copying a file into its own folder (the disk's own
// speed for these bytes); negative when dd failed.
double ddSeconds(const QString& source)
{
    const QString copy = QFileInfo(source).dir().filePath(QStringLiteral("dd-copy.html"));
    QProcess dd;
    QElapsedTimer t;
    t.start();
    dd.start(QStringLiteral("dd"), {QStringLiteral("if=") + source, QStringLiteral("of=") + copy,
                                    QStringLiteral("bs=16M"), QStringLiteral("conv=fsync"), QStringLiteral("status=none")});
    const bool ok = dd.waitForFinished(60000) && dd.exitStatus() == QProcess::NormalExit && dd.exitCode() == 0;
    const double s = seconds(t);
    QFile::remove(copy);
    return ok ? s : -1;
}

// Each save is followed by dd writing the same bytes to the same folder (dd_ms), so the two
// are compared under the same load.
void BM_SaveDocument(benchmark::State& state, qsizetype bytes)
{
    openSample(bytes);
    const QString path = activeDocument().path;
    for (auto _ : state) {
        app().window->setChanged(workspace().documents.ActiveDocIndex, true);
        QElapsedTimer t;
        t.start();
        if (SaveDocument(*app().window) != SaveStatus::Saved)
            state.SkipWithError("save failed");
        state.SetIterationTime(seconds(t));
        state.PauseTiming();
        const double dd = ddSeconds(path);
        if (dd < 0)
            state.SkipWithError("dd failed");
        state.counters["dd_ms"] = dd * 1e3;
        state.ResumeTiming();
    }
    closeActive();
}

// Enter after a typed character: the line change recolours; timed until the view is painted.
void BM_EnterRecolours(benchmark::State& state, qsizetype bytes)
{
    openSample(bytes);
    caretToMiddle();
    RichTextBox& e = activeEditor();
    e.setFocus();
    QElapsedTimer settling;
    settling.start();
    if (!settle())
        state.SkipWithError("the editor never became idle");
    state.counters["settle_s"] = double(settling.elapsed()) / 1000.0;
    for (auto _ : state) {
        keyClick(e, Qt::Key_X, QStringLiteral("x"));
        if (!workspace().documents.RecolorPending)
            state.SkipWithError("typing did not arm recolouring");
        settle();
        QElapsedTimer t;
        t.start();
        keyClick(e, Qt::Key_Return, QStringLiteral("\r"));
        paintNow(e);
        state.SetIterationTime(seconds(t));
        if (workspace().documents.RecolorPending)
            state.SkipWithError("Enter did not recolour");
    }
    // The editor shows what a whole-document pass gives.
    const QByteArray text = e.textBytes();
    const QByteArray expected = colourSlots(text, ColorMode::Full);
    const qint64 caret = e.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    for (qint64 i = std::max<qint64>(0, caret - 2000); i < std::min<qint64>(text.size(), caret + 2000); ++i)
        if (e.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(i)) != expected[i]) {
            state.SkipWithError("colours differ from a whole-document pass");
            break;
        }
    closeActive();
}

// ---- A remote folder of 100,000 entries in the FTP window ---------------------------------------

// The start of a pyftpdlib server script.
const QString kPyftpdlibStart = QStringLiteral(
    "import sys, logging\n"
    "from pyftpdlib.authorizers import DummyAuthorizer\n"
    "from pyftpdlib.handlers import FTPHandler\n"
    "from pyftpdlib.servers import FTPServer\n"
    "logging.basicConfig(level=logging.CRITICAL)\n");

// Starts a Python FTP server script that prints its port first; the port, 0 when it did not start.
quint16 startPythonServer(QProcess& server, const QString& script, const QStringList& arguments)
{
    server.setProgram(QStringLiteral("/usr/bin/python3"));
    server.setArguments(QStringList{QStringLiteral("-c"), script} + arguments);
    server.start();
    if (!server.waitForStarted(10000))
        return 0;
    while (!server.canReadLine() && server.waitForReadyRead(10000)) {
    }
    return quint16(server.readLine().trimmed().toUInt());
}

void stopServer(QProcess& server)
{
    server.kill();
    server.waitForFinished(5000);
}

// A server (Debian's pyftpdlib on the loopback) whose folder lists this many files; the lines
// are made once in the server, so the time is the window's.
struct ListingBench {
    QTemporaryDir root;
    QProcess server;
    quint16 port = 0;

    bool start(int entries)
    {
        if (port != 0)
            return true;
        port = startPythonServer(server, kPyftpdlibStart + QStringLiteral(
            "n = int(sys.argv[2])\n"
            "data = ''.join('-rw-r--r--   1 owner    group %10d Jan 23 10:15 page%06d.htm\\r\\n' % (i * 7, i)"
            " for i in range(n)).encode()\n"
            "class H(FTPHandler):\n"
            "    def ftp_LIST(self, path):\n"
            "        self.push_dtp_data(data, cmd='LIST')\n"
            "        return path\n"
            "a = DummyAuthorizer(); a.add_user('alice', 's3cret', sys.argv[1], perm='elr')\n"
            "H.authorizer = a\n"
            "s = FTPServer(('127.0.0.1', 0), H)\n"
            "print(s.address[1], flush=True)\n"
            "s.serve_forever(timeout=0.2)\n"), {root.path(), QString::number(entries)});
        return port != 0;
    }
    ~ListingBench() { stopServer(server); }
};

ListingBench& listingBench()
{
    static ListingBench b;
    return b;
}

// The keyring of the benchmark: the one password, answered at once.
class BenchKeyring : public SecretBackend {
public:
    void read(const QString& key, std::function<void(bool, const QString&)> done) override
    {
        done(true, key.endsWith(QStringLiteral("/pwd")) ? QStringLiteral("s3cret") : QString());
    }
    void write(const QString&, const QString&, std::function<void(bool)> done) override { done(true); }
    void remove(const QString&, std::function<void(bool)> done) override { done(true); }
};

// Connect in the FTP window until the folder's listing is shown and painted; the window's peak
// memory (peak_MB) is counted from before the window opened.
void BM_FtpListing(benchmark::State& state, int entries)
{
    ListingBench& b = listingBench();
    if (!b.start(entries)) {
        state.SkipWithError("cannot start the FTP server");
        return;
    }
    FtpHostProfile profile;
    profile.name = QStringLiteral("Bench");
    profile.address = QStringLiteral("127.0.0.1:") + QString::number(b.port);
    profile.user = QStringLiteral("alice");
    profile.passive = true;
    writeHostProfile(profile);
    SaveSettingValue(QStringLiteral("Ftp"), settingsApp(), QStringLiteral("Sound"), QStringLiteral("0"));
    for (auto _ : state) {
        malloc_trim(0);
        const qint64 before = procStatusKb("VmRSS");
        const bool peakKnown = resetPeakMemory();
        auto* w = new frmFtpMain(mainToolHost(), std::make_unique<PasswordStore>(std::make_unique<BenchKeyring>()));
        w->show();
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        w->cmdConnect->click();
        while ((w->ListView1->count() != entries + 1 || w->busy->isVisible()) && t.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        w->ListView1->view()->viewport()->repaint();
        state.SetIterationTime(seconds(t));
        if (w->ListView1->count() != entries + 1)
            state.SkipWithError("the listing did not arrive");
        const qint64 peak = procStatusKb(peakKnown ? "VmHWM" : "VmRSS");
        state.counters["peak_MB"] = double(peak - before) / 1024.0;
        w->close();
        delete w;
        QApplication::processEvents();
    }
}

// ---- FTP transfers against curl ----------------------------------------------------------------

// A real FTP server on the loopback with a 200 MB file to download and a folder to upload a
// 200 MB file into; our client and curl move the same bytes to and from the same server.
// pyftpdlib (Debian's python3-pyftpdlib) logs in a user; vsftpd (Debian's vsftpd, installed by
// tools/bench) is started on a port of its own with an anonymous login.
enum class FtpServerKind { Pyftpdlib, Vsftpd };

struct FtpBenchServer {
    FtpServerKind kind;
    QTemporaryDir root, local;
    QProcess server;
    quint16 port = 0;
    qsizetype size = 0;
    QString error;

    explicit FtpBenchServer(FtpServerKind k) : kind(k) {}
    ~FtpBenchServer() { stopServer(server); }

    QString user() const { return kind == FtpServerKind::Vsftpd ? QStringLiteral("anonymous") : QStringLiteral("alice"); }
    QString password() const { return kind == FtpServerKind::Vsftpd ? QStringLiteral("bench") : QStringLiteral("s3cret"); }
    // Where an upload goes, relative to the server's root.
    QString uploadName() const { return kind == FtpServerKind::Vsftpd ? QStringLiteral("up/up.bin") : QStringLiteral("up.bin"); }
    QString url(const QString& name) const
    {
        return QStringLiteral("ftp://%1:%2@127.0.0.1:%3/%4").arg(user(), password()).arg(port).arg(name);
    }

    bool start(qsizetype bytes)
    {
        if (port != 0)
            return true;
        if (!error.isEmpty())
            return false;
        size = bytes;
        QByteArray block(kMB, 0);
        for (qsizetype i = 0; i < block.size(); ++i)
            block[i] = char((i * 131 + i / 7) & 0xff);
        for (const QString& path : {root.filePath(QStringLiteral("down.bin")), local.filePath(QStringLiteral("up.bin"))}) {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly))
                return fail(QStringLiteral("cannot write ") + path);
            for (qsizetype written = 0; written < bytes; written += block.size())
                f.write(block);
        }
        return kind == FtpServerKind::Vsftpd ? startVsftpd() : startPyftpdlib();
    }

private:
    bool fail(const QString& why)
    {
        error = why;
        return false;
    }

    bool startPyftpdlib()
    {
        port = startPythonServer(server, kPyftpdlibStart + QStringLiteral(
            "a = DummyAuthorizer(); a.add_user('alice', 's3cret', sys.argv[1], perm='elradfmwMT')\n"
            "FTPHandler.authorizer = a\n"
            "s = FTPServer(('127.0.0.1', 0), FTPHandler)\n"
            "print(s.address[1], flush=True)\n"
            "s.serve_forever(timeout=0.2)\n"), {root.path()});
        return port != 0 || fail(QStringLiteral("pyftpdlib did not start"));
    }

    // The anonymous user may not write the root it is shut into, only the folder "up". Run by
    // someone else than root, vsftpd stays that user and cannot shut anyone in.
    bool startVsftpd()
    {
        const QString program = QStringLiteral("/usr/sbin/vsftpd");
        if (!QFileInfo(program).isExecutable())
            return fail(QStringLiteral("vsftpd is not installed (tools/bench installs it)"));
        const bool asRoot = geteuid() == 0;
        QDir(root.path()).mkdir(QStringLiteral("up"));
        QFile::setPermissions(root.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                               | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                               | QFileDevice::ReadOther | QFileDevice::ExeOther);
        if (asRoot) {
            const passwd* ftp = getpwnam("ftp");
            if (!ftp || chown(QFile::encodeName(root.filePath(QStringLiteral("up"))).constData(), ftp->pw_uid, ftp->pw_gid) != 0)
                return fail(QStringLiteral("no user \"ftp\" for vsftpd's anonymous login"));
        }
        QTcpServer probe;  // a free port, given back for vsftpd
        probe.listen(QHostAddress::LocalHost, 0);
        port = probe.serverPort();
        probe.close();
        QStringList conf = {
            "listen=YES", "listen_ipv6=NO", "listen_address=127.0.0.1", "listen_port=" + QString::number(port),
            "background=NO", "anonymous_enable=YES", "local_enable=NO", "anon_root=" + root.path(),
            "write_enable=YES", "anon_upload_enable=YES", "anon_other_write_enable=YES", "anon_umask=022",
            "no_anon_password=YES", "seccomp_sandbox=NO", "xferlog_enable=NO", "dirmessage_enable=NO",
        };
        if (!asRoot)
            conf << QStringLiteral("run_as_launching_user=YES");
        QFile f(local.filePath(QStringLiteral("vsftpd.conf")));
        if (!f.open(QIODevice::WriteOnly) || f.write((conf.join(u'\n') + u'\n').toUtf8()) < 0)
            return fail(QStringLiteral("cannot write vsftpd.conf"));
        f.close();
        server.setProgram(program);
        server.setArguments({f.fileName()});
        server.start();
        if (!server.waitForStarted(10000))
            return fail(QStringLiteral("cannot start vsftpd"));
        for (QDeadlineTimer deadline(10000); !deadline.hasExpired();) {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, port);
            if (s.waitForConnected(500) && s.waitForReadyRead(2000) && s.readAll().startsWith("220"))
                return true;
            if (server.state() != QProcess::Running)
                break;
            QThread::msleep(50);
        }
        port = 0;
        return fail(QStringLiteral("vsftpd did not start: ") + QString::fromLocal8Bit(server.readAllStandardError()));
    }
};

FtpBenchServer& ftpServer(FtpServerKind kind)
{
    static FtpBenchServer pyftpdlib(FtpServerKind::Pyftpdlib), vsftpd(FtpServerKind::Vsftpd);
    return kind == FtpServerKind::Vsftpd ? vsftpd : pyftpdlib;
}

// One whole session of our client in a process of its own, as curl makes one (bench/ftpsession.cpp):
// log in, change to the upload folder, transfer, quit.
bool ourSession(const FtpBenchServer& b, bool upload, const QString& targetFolder)
{
    QProcess session;
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/quirnel-ftp-session");
    session.start(program, {upload ? QStringLiteral("upload") : QStringLiteral("download"), QStringLiteral("127.0.0.1"),
                            QString::number(b.port), b.user(), b.password(),
                            upload ? b.uploadName() : QStringLiteral("down.bin"),
                            upload ? b.local.filePath(QStringLiteral("up.bin")) : targetFolder});
    return session.waitForFinished(600000) && session.exitStatus() == QProcess::NormalExit && session.exitCode() == 0;
}

bool curlSession(const FtpBenchServer& b, bool upload, const QString& targetFile)
{
    QProcess curl;
    curl.start(QStringLiteral("curl"),
               upload ? QStringList{QStringLiteral("-s"), QStringLiteral("-T"), b.local.filePath(QStringLiteral("up.bin")),
                                    b.url(b.uploadName())}
                      : QStringList{QStringLiteral("-s"), QStringLiteral("-o"), targetFile, b.url(QStringLiteral("down.bin"))});
    return curl.waitForFinished(600000) && curl.exitStatus() == QProcess::NormalExit && curl.exitCode() == 0;
}

// Each repetition moves the file once with curl and once with our client, each a new process
// timed from its start to its end, taking turns as to which goes first, so both meet the machine
// as it is; the time is ours, "vs_curl" is curl's time over ours (our throughput relative to curl's).
void BM_FtpTransfer(benchmark::State& state, bool upload, FtpServerKind kind)
{
    FtpBenchServer& b = ftpServer(kind);
    if (!b.start(200 * kMB)) {
        state.SkipWithError(b.error.toStdString().c_str());
        return;
    }
    static int turn = 0;
    QTemporaryDir target;
    const QString moved = upload ? b.root.filePath(b.uploadName()) : target.filePath(QStringLiteral("down.bin"));
    double ours = 0, curls = 0;
    for (auto _ : state) {
        const bool curlFirst = turn++ % 2 == 1;
        double took[2] = {0, 0};  // curl, ours
        for (const bool withCurl : {curlFirst, !curlFirst}) {
            QFile::remove(moved);  // both write a new file
            QElapsedTimer t;
            t.start();
            const bool ok = withCurl ? curlSession(b, upload, moved) : ourSession(b, upload, target.path());
            took[withCurl ? 0 : 1] = seconds(t);
            if (!ok)
                state.SkipWithError(withCurl ? "curl's transfer failed" : "the transfer failed");
            else if (QFileInfo(moved).size() != b.size)
                state.SkipWithError("the file arrived with another size");
        }
        state.SetIterationTime(took[1]);
        ours += took[1];
        curls += took[0];
    }
    state.counters["MB_per_s"] = benchmark::Counter(double(b.size) / kMB * double(state.iterations()),
                                                    benchmark::Counter::kIsRate);
    state.counters["curl_ms"] = curls * 1e3 / double(state.iterations());
    state.counters["vs_curl"] = ours > 0 ? curls / ours : 0;
}

// ---------------------------------------------------------------------------------------------

// Keeps the median of every benchmark (or its only run) for the verdicts.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    struct Result {
        double seconds = 0;  // per iteration
        std::map<std::string, double> counters;
        bool failed = false;
    };

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const bool only = r.run_type == Run::RT_Iteration && r.repetitions <= 1;
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (!only && !median && !r.error_occurred)
                continue;
            Result& res = results[r.run_name.function_name];
            res.failed = res.failed || r.error_occurred;
            if (r.error_occurred)
                continue;
            res.seconds = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            for (const auto& [name, counter] : r.counters)
                res.counters[name] = counter.value;
        }
    }

    bool ran(const std::string& name) const { return results.count(name) > 0; }

    std::optional<Result> result(const std::string& name) const
    {
        auto it = results.find(name);
        if (it == results.end() || it->second.failed)
            return std::nullopt;
        return it->second;
    }

private:
    std::map<std::string, Result> results;
};

struct Goal {
    std::string name;
    std::vector<std::string> benches;  // the goal is judged when any of them ran
    std::function<std::optional<double>(const GoalReporter&)> measure;
    std::string unit;
    double target = 0;
    bool atMost = true;  // false: at least
};

void printVerdicts(const GoalReporter& reporter, const std::vector<Goal>& goals)
{
    std::printf("\n");
    for (const Goal& g : goals) {
        if (std::none_of(g.benches.begin(), g.benches.end(), [&](const std::string& b) { return reporter.ran(b); }))
            continue;  // left out by --benchmark_filter
        const std::optional<double> v = g.measure(reporter);
        const std::string target = (g.atMost ? "<= " : ">= ") + QByteArray::number(g.target).toStdString() + g.unit;
        if (!v) {
            std::printf("goal %s: measured none (failed), target %s, FAIL\n", g.name.c_str(),
                        target.c_str());
            continue;
        }
        const bool pass = g.atMost ? *v <= g.target : *v >= g.target;
        std::printf("goal %s: measured %.2f%s, target %s, %s\n", g.name.c_str(), *v, g.unit.c_str(), target.c_str(),
                    pass ? "PASS" : "FAIL");
    }
    std::fflush(stdout);
}

std::function<std::optional<double>(const GoalReporter&)> milliseconds(const std::string& bench)
{
    return [bench](const GoalReporter& r) -> std::optional<double> {
        if (auto res = r.result(bench))
            return res->seconds * 1e3;
        return std::nullopt;
    };
}

std::function<std::optional<double>(const GoalReporter&)> counter(const std::string& bench, const std::string& name)
{
    return [bench, name](const GoalReporter& r) -> std::optional<double> {
        if (auto res = r.result(bench); res && res->counters.count(name))
            return res->counters.at(name);
        return std::nullopt;
    };
}

}  // namespace

int main(int argc, char** argv)
{
    // tools/bench-launch takes its page from here: quirnel-bench --write-sample PATH BYTES.
    if (argc == 4 && std::string(argv[1]) == "--write-sample") {
        const QByteArray page = generateSampleHtml(QByteArray(argv[3]).toLongLong());
        QFile f(QString::fromLocal8Bit(argv[2]));
        return f.open(QIODevice::WriteOnly) && f.write(page) == page.size() ? 0 : 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings and everything else the program writes stay in a folder of the run's own.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The program's own application object, so that every event the benchmarks send passes where
    // the program's events pass.
    quirnel::Application qapp(argc, argv);
    benchmark::Initialize(&argc, argv);

    // No box or picker may wait for a person.
    setPrompter(std::make_unique<ScriptedPrompter>());
    CommonDialog::setBackend(std::make_unique<ScriptedDialogBackend>());
    installCommands();
    app().window = new frmEditor(false);
    setMainWindow(app().window);
    app().window->Form_Load(QString());
    QApplication::processEvents();

    std::vector<Goal> goals;
    const auto timed = [](benchmark::internal::Benchmark* b, int iterations, int repetitions) {
        b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(iterations)->Repetitions(repetitions)
            ->ReportAggregatesOnly(true);
    };

    // Opening first, while the process is small: its peak memory is measured.
    timed(benchmark::RegisterBenchmark("OpenFile_10MB", BM_OpenFile, 10 * kMB), 1, 5);
    goals.push_back({"OpenFile_10MB_time", {"OpenFile_10MB"}, milliseconds("OpenFile_10MB"), " ms", 300});
    goals.push_back({"OpenFile_10MB_peak_memory", {"OpenFile_10MB"}, counter("OpenFile_10MB", "peak_ratio"), "x file size", 5});

    // A minified page of 20 MB on one line.
    timed(benchmark::RegisterBenchmark("OpenLongLine_20MB", BM_OpenLongLine, 20 * kMB), 1, 3);
    goals.push_back({"OpenLongLine_20MB_time", {"OpenLongLine_20MB"}, milliseconds("OpenLongLine_20MB"), " ms", 1000});
    goals.push_back({"OpenLongLine_20MB_peak_memory", {"OpenLongLine_20MB"}, counter("OpenLongLine_20MB", "peak_ratio"),
                     "x file size", 5});
    timed(benchmark::RegisterBenchmark("TypeInLongLine_20MB", BM_TypeInLongLine, 20 * kMB), 10, 3);
    goals.push_back({"TypeInLongLine_20MB", {"TypeInLongLine_20MB"}, milliseconds("TypeInLongLine_20MB"), " ms", 50});

    for (qsizetype size : {1 * kMB, 10 * kMB}) {
        const std::string name = "BuildRtfFull_" + sizeName(size);
        benchmark::RegisterBenchmark(name.c_str(), BM_BuildRtfFull, size)
            ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
        goals.push_back({name, {name},
                         [name, size](const GoalReporter& r) -> std::optional<double> {
                             if (auto res = r.result(name))
                                 return double(size) / kMB / res->seconds;
                             return std::nullopt;
                         },
                         " MB/s", 400, false});
    }

    for (qsizetype size : {1 * kMB, 10 * kMB}) {
        const std::string ours = "ColorDocumentFull_" + sizeName(size);
        const std::string lexer = "QsciLexerHTML_" + sizeName(size);
        timed(benchmark::RegisterBenchmark(ours.c_str(), BM_ColorDocumentFull, size), 1, 5);
        timed(benchmark::RegisterBenchmark(lexer.c_str(), BM_QsciLexerHTML, size), 1, 5);
        goals.push_back({"ColorDocumentFull_vs_QsciLexerHTML_" + sizeName(size), {ours, lexer},
                         [ours, lexer](const GoalReporter& r) -> std::optional<double> {
                             auto a = r.result(ours);
                             auto b = r.result(lexer);
                             if (a && b)
                                 return a->seconds / b->seconds;
                             return std::nullopt;
                         },
                         " (ratio ours/lexer)", 0.3});
    }

    timed(benchmark::RegisterBenchmark("InsertSnippet_10MB", BM_InsertSnippet, 10 * kMB), 10, 5);
    goals.push_back({"InsertSnippet_10MB", {"InsertSnippet_10MB"}, milliseconds("InsertSnippet_10MB"), " ms", 5});

    benchmark::RegisterBenchmark("UndoMemory_10MB", BM_UndoMemory, 10 * kMB)->Iterations(1)->Unit(benchmark::kMillisecond);
    goals.push_back({"UndoMemory_10MB", {"UndoMemory_10MB"}, counter("UndoMemory_10MB", "ratio"), "x document size", 2});

    timed(benchmark::RegisterBenchmark("SaveDocument_10MB", BM_SaveDocument, 10 * kMB), 1, 5);
    goals.push_back({"SaveDocument_10MB", {"SaveDocument_10MB"}, milliseconds("SaveDocument_10MB"), " ms", 100});
    goals.push_back({"SaveDocument_10MB_vs_dd_fsync", {"SaveDocument_10MB"},
                     [](const GoalReporter& r) -> std::optional<double> {
                         auto res = r.result("SaveDocument_10MB");
                         if (res && res->counters.count("dd_ms") && res->counters.at("dd_ms") > 0)
                             return res->seconds * 1e3 / res->counters.at("dd_ms");
                         return std::nullopt;
                     },
                     " (ratio save/dd)", 1.5});

    for (qsizetype size : {1 * kMB, 10 * kMB}) {
        const std::string name = "EnterRecolours_" + sizeName(size);
        timed(benchmark::RegisterBenchmark(name.c_str(), BM_EnterRecolours, size), 10, 5);
        goals.push_back({name, {name}, milliseconds(name), " ms", size == kMB ? 16.0 : 50.0});
    }

    // A remote folder of 100,000 entries, listed and shown by the FTP window.
    timed(benchmark::RegisterBenchmark("FtpListing_100k", BM_FtpListing, 100000), 1, 5);
    goals.push_back({"FtpListing_100k_time", {"FtpListing_100k"}, milliseconds("FtpListing_100k"), " ms", 1000});
    goals.push_back({"FtpListing_100k_memory", {"FtpListing_100k"}, counter("FtpListing_100k", "peak_MB"), " MB", 200});

    // FTP transfers of 200 MB over the loopback: our client against curl, same server, same run.
    for (const auto& [kind, server] : {std::pair{FtpServerKind::Pyftpdlib, std::string("pyftpdlib")},
                                       std::pair{FtpServerKind::Vsftpd, std::string("vsftpd")}}) {
        for (const bool upload : {false, true}) {
            const std::string name = std::string(upload ? "FtpUpload_" : "FtpDownload_") + server + "_200MB";
            timed(benchmark::RegisterBenchmark(name.c_str(), BM_FtpTransfer, upload, kind), 1, 9);
            goals.push_back({name + "_vs_curl", {name}, counter(name, "vs_curl"), "x curl's throughput", 0.9, false});
        }
    }

    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printVerdicts(reporter, goals);

    for (int i : app().window->documentIndexes())
        app().window->setChanged(i, false);
    app().window->close();
    delete app().window;
    app().window = nullptr;
    return 0;
}
