// Every script page loaded in the embedded browser: its script runs without errors and shows
// what it should. Nothing leaves the machine: remote requests are blocked and recorded, and
// navigations and new windows are recorded instead of followed.

#include "scripts/ScriptTemplates.h"

#include <gtest/gtest.h>

#ifdef QUIRNEL_HAVE_WEBENGINE

#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <functional>
#include <memory>
#include <unistd.h>

using namespace quirnel;

namespace {

// Lets a request through only when its scheme is file or data; anything else is both written down
// and stopped. The list is not cleared between pages, so one check at the end of the run covers
// every case.
class RemoteBlocker : public QWebEngineUrlRequestInterceptor {
public:
    QStringList blocked;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QString scheme = info.requestUrl().scheme();
        if (scheme != QLatin1String("file") && scheme != QLatin1String("data")) {
            blocked << info.requestUrl().toString();
            info.block(true);
        }
    }
};

// Turns what a page does to the outside into four string lists that the cases read: script errors,
// alerts, attempts to leave the page and requests for new windows. The overrides replace the
// default behaviour, so nothing opens a dialog or loads another address while a case is running.
class CheckedPage : public QWebEnginePage {
public:
    CheckedPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent)
    {
        // The handler only records the request. As it gives the request no page to open in, no
        // window appears. The address is kept in its encoded form, so an expected value can be
        // compared character by character, %2B included.
        connect(this, &QWebEnginePage::newWindowRequested, this,
                [this](QWebEngineNewWindowRequest& r) { newWindows << QString::fromLatin1(r.requestedUrl().toEncoded()); });
    }
    QStringList errors, alerts, navigations, newWindows;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString&) override
    {
        // An uncaught script exception arrives here as an error-level message. Warnings and plain
        // log output are dropped and do not fail a case.
        if (level == ErrorMessageLevel)
            errors << QStringLiteral("line %1: %2").arg(line).arg(message);
    }
    // The base version would open a modal box and hold the script until someone answered it. Here
    // the alert returns at once and the script runs on.
    void javaScriptAlert(const QUrl&, const QString& message) override { alerts << message; }
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override
    {
        // The page itself arrives as a data URL; anything else is where the script sends the reader.
        if (url.scheme() == QLatin1String("data"))
            return true;
        // Returning false cancels the move, so the page that asked for it stays loaded and a case
        // can still read its text after the jump was recorded.
        navigations << QString::fromLatin1(url.toEncoded());
        return false;
    }
};

class ScriptPagesInBrowser : public ::testing::Test {
protected:
    // The sandbox variable is set here, before the test body creates the first web engine object,
    // because Chromium reads it when it starts.
    void SetUp() override
    {
        // Chromium's sandbox cannot run as root; this test process turns it off for itself.
        if (geteuid() == 0)
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        ASSERT_TRUE(dir.isValid());
    }
    QTemporaryDir dir;
};

// Evaluates a script expression in the page and waits for its value.
QVariant evaluate(QWebEnginePage& page, const QString& js)
{
    QVariant result;
    // runJavaScript returns at once and delivers the value later through the callback. The local
    // event loop keeps events flowing until then, which makes the call look synchronous to the
    // caller.
    QEventLoop loop;
    // Ends the wait after 30 seconds. The result is then still an invalid QVariant, which reads as
    // false, 0 or an empty string. With the loop as receiver, the timer is dropped when an
    // answered call returns.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    page.runJavaScript(js, [&](const QVariant& v) {
        result = v;
        loop.quit();
    });
    loop.exec();
    return result;
}

}  // namespace

TEST_F(ScriptPagesInBrowser, EveryPageRunsAndShowsItsText)
{
    // The cases are divided between these two sets, so pages written with both flags on and with
    // both off are run.
    const TagCaseOptions upper{true, true}, lower{false, false};
    QFile sound(dir.filePath("sound.mid"));
    ASSERT_TRUE(sound.open(QIODevice::WriteOnly));
    // Four bytes are enough: the audio case reads the attributes of the embed element and checks
    // nothing about playback.
    sound.write("MThd");
    sound.close();

    // Takes a set of default fields by value, applies the change and returns the altered copy. A
    // case can so name just the fields that differ, right inside the table.
    const auto fields = [](auto f, auto change) { change(f); return f; };
    // The page is built when the table is made, ready is polled after loading, and check runs
    // last. Where the effect leaves no mark in the document, as with a jump, an alert or a new
    // window, ready is plain "true" and check does the waiting.
    struct Case {
        const char* name;
        ScriptPage page;
        // A script expression that becomes true once the page shows what it should.
        QString ready;
        // Checks made on the page afterwards.
        std::function<void(CheckedPage&)> check;
    };
    // Fits a text such as "Monday, 3 March, 2025": English day name, day without a forced leading
    // zero, capitalised month and a year from 2000 to 2099.
    const QRegularExpression date("^(Sun|Mon|Tues|Wednes|Thurs|Fri|Satur)day, \\d{1,2} [A-Z][a-z]+, 20\\d\\d$");
    const Case cases[] = {
        {"auto jump", autoJumpPage({{"www.example.invalid/next.html", false}, "0.2"}, upper), "true",
         [](CheckedPage& p) {
             EXPECT_TRUE(QTest::qWaitFor([&] { return !p.navigations.isEmpty(); }, 30000));
             EXPECT_EQ(p.navigations.value(0), "http://www.example.invalid/next.html");
             EXPECT_EQ(evaluate(p, "document.body.innerText").toString(),
                       "This page automatically jumps to \"http://www.example.invalid/next.html\" in 0.2 Seconds !");
         }},
        {"auto jump after the default 0 seconds", autoJumpPage({{"www.example.invalid/zero.html", false}, "0"}, lower), "true",
         [](CheckedPage& p) {
             EXPECT_TRUE(QTest::qWaitFor([&] { return !p.navigations.isEmpty(); }, 30000));
             EXPECT_EQ(p.navigations.value(0), "http://www.example.invalid/zero.html");
         }},
        {"browser check passed", browserCheckPage(fields(BrowserCheckFields{}, [](auto& f) { f.netscape = true; f.netscapeVersion = ">=  \"5.0\""; }), upper),
         "document.body.innerText.length > 0",
         [](CheckedPage& p) {
             // Chromium gives its navigator.appName as Netscape, so asking for Netscape is the
             // passing case and asking only for IE, in the next one, the failing case.
             EXPECT_EQ(evaluate(p, "document.body.innerText").toString(), "Entrance OK, your browser meets requirements");
             EXPECT_TRUE(p.alerts.isEmpty());
         }},
        {"browser check failed", browserCheckPage(fields(BrowserCheckFields{}, [](auto& f) { f.ie = true; f.notOk.action = BrowserOutcome::DisplayAlert; }), lower),
         "true",
         [](CheckedPage& p) {
             EXPECT_TRUE(QTest::qWaitFor([&] { return !p.alerts.isEmpty(); }, 30000));
             // Comparing with a list of one entry also shows that the alert has not come twice by
             // now.
             EXPECT_EQ(p.alerts, QStringList{"Entrance failed, your browser doesn't meets requirements"});
         }},
        {"combo", comboPage({{{"First", "www.example.invalid/a.html"}, {"Second", "www.example.invalid/b.html"}}, "Go"}, upper),
         "document.QNCombo.QNcom.options.length == 2",
         [](CheckedPage& p) {
             EXPECT_EQ(evaluate(p, "document.QNCombo.QNcom.options[1].text + '|' + document.QNCombo.elements[1].value").toString(),
                       "Second|Go");
             // Index 1 is the second entry, b.html. The closing "true" gives the call a simple
             // value to return instead of whatever the page's function yields.
             evaluate(p, "document.QNCombo.QNcom.selectedIndex = 1; QuirnelCombo(); true");
             EXPECT_TRUE(QTest::qWaitFor([&] { return !p.navigations.isEmpty(); }, 30000));
             EXPECT_EQ(p.navigations.value(0), "http://www.example.invalid/b.html");
         }},
        {"date", datePage({7}, upper), "document.body.innerText.length > 0",
         [&](CheckedPage& p) {
             const QString shown = evaluate(p, "document.body.innerText").toString();
             EXPECT_TRUE(date.match(shown).hasMatch()) << shown.toStdString();
         }},
        {"audio", audioPage({"sound.mid"}, upper), "document.getElementsByTagName('embed').length == 1",
         [](CheckedPage& p) {
             // getAttribute gives the text as written. The src property would give the full file
             // address instead of "sound.mid".
             EXPECT_EQ(evaluate(p, "var e = document.getElementsByTagName('embed')[0];"
                                   "e.getAttribute('src') + '|' + e.getAttribute('loop') + '|' + e.getAttribute('hidden')").toString(),
                       "sound.mid|true|True");
         }},
        {"text scroller past empty lines",
         textScrollerPage(fields(TextScrollerFields{}, [](auto& f) { f.lines = {"", "Hello", "", "World"}; f.delay = "10"; f.pause = "250"; }), upper),
         "document.QNFormScroll.QNtype.value == 'World_'",
         [](CheckedPage& p) {
             // ready has already seen the last line, "World_", so finding "Hello_" now means the
             // scroller went round to the start and passed the empty first line. The pause of 250
             // ms keeps a full line in the box long enough for the polling to catch it.
             EXPECT_TRUE(QTest::qWaitFor([&] { return evaluate(p, "document.QNFormScroll.QNtype.value").toString() == "Hello_"; }, 30000))
                 << "the lines take turns";
         }},
        {"new window", newWindowPage(fields(NewWindowFields{}, [](auto& f) { f.url.text = "www.example.invalid/menu.html"; }), upper), "true",
         [](CheckedPage& p) {
             EXPECT_TRUE(QTest::qWaitFor([&] { return !p.newWindows.isEmpty(); }, 30000));
             EXPECT_EQ(p.newWindows.value(0), "http://www.example.invalid/menu.html");
         }},
        {"time", timePage(lower), "document.QNForm.QNClock.value.length > 0",
         [](CheckedPage& p) {
             const QString shown = evaluate(p, "document.QNForm.QNClock.value").toString();
             EXPECT_TRUE(QRegularExpression("^\\d{1,2}:\\d\\d:\\d\\d [ap]m$").match(shown).hasMatch()) << shown.toStdString();
         }},
        {"revised date", revisedDatePage({}, upper), "document.body.innerText.length > 0",
         [](CheckedPage& p) {
             const QString shown = evaluate(p, "document.body.innerText").toString();
             // Each part of the time may have a single digit here, as in 9:5:7, unlike the clock
             // page, which must show two-digit minutes and seconds.
             EXPECT_TRUE(QRegularExpression("^Last revised at \\d{1,2}:\\d{1,2}:\\d{1,2} on \\d{1,2}/\\d{1,2}/20\\d\\d using Quirnel$")
                             .match(shown).hasMatch()) << shown.toStdString();
         }},
        {"revised date without the time",
         revisedDatePage(fields(RevisedDateFields{}, [](auto& f) { f.withTime = false; f.on = "Last revised on"; }), lower),
         "document.body.innerText.length > 0",
         [](CheckedPage& p) {
             const QString shown = evaluate(p, "document.body.innerText").toString();
             EXPECT_TRUE(QRegularExpression("^Last revised on \\d{1,2}/\\d{1,2}/20\\d\\d using Quirnel$").match(shown).hasMatch())
                 << shown.toStdString();
         }},
        {"search", searchPage(fields(SearchFields{}, [](auto& f) { f.engines.fill(true); }), upper),
         "document.QNfoundForm != undefined",
         [](CheckedPage& p) {
             EXPECT_EQ(evaluate(p, "Array.from(document.QNfoundForm.service.options).map(o => o.text).join(',')").toString(),
                       "AltaVista,Yahoo,DejaNews,Excite,HotBot,Infoseek,Lycos,Magellan,WebCrawler");
             EXPECT_EQ(evaluate(p, "document.activeElement.name").toString(), "query");
             // A query that begins with a blank; the form itself is never sent.
             evaluate(p, "document.QNfoundForm.query.value = ' hello  big+world';"
                         "document.QNfoundForm.service.selectedIndex = 1; HandleForm(document.QNfoundForm); true");
             EXPECT_TRUE(QTest::qWaitFor([&] { return !p.newWindows.isEmpty(); }, 30000));
             // The leading blank becomes "+", the two blanks between the words become one "+", and
             // the typed plus sign becomes "%2B" so that it is not read as a blank.
             EXPECT_EQ(p.newWindows.value(0), "https://search.yahoo.com/search?p=+hello+big%2Bworld");
             EXPECT_TRUE(p.navigations.isEmpty());
         }},
        {"search with no engine", searchPage({}, lower), "document.QNfoundForm != undefined",
         [](CheckedPage& p) { EXPECT_EQ(evaluate(p, "document.QNfoundForm.service.options.length").toInt(), 0); }},
        {"auto scroll", autoScrollPage({20, "0"}, upper), "moveID > 0",
         [](CheckedPage& p) { EXPECT_EQ(evaluate(p, "browserOK").toBool(), true); }},
        {"status text past empty boxes",
         statusTextPage(fields(StatusTextFields{}, [](auto& f) { f.messages = {"One", "", "Three"}; f.writeDelay = "50"; }), upper),
         "window.status == 'Three'",
         [](CheckedPage& p) {
             // ready waited for the last message. Seeing the first one again shows that the empty
             // message between them does not stop the round.
             EXPECT_TRUE(QTest::qWaitFor([&] { return evaluate(p, "window.status").toString() == "One"; }, 30000))
                 << "the messages take turns";
         }},
        {"status flash", statusTextPage(fields(StatusTextFields{}, [](auto& f) { f.flash = true; f.flashDelay = "250"; }), lower),
         "window.status == 'This is the first line of text. '",
         [](CheckedPage& p) {
             EXPECT_TRUE(QTest::qWaitFor([&] { return evaluate(p, "window.status").toString().isEmpty(); }, 30000));
         }},
    };

    // Declared before the view so that it is destroyed after it: a page uses its profile and has
    // to be gone first.
    QWebEngineProfile profile;  // off the record: nothing is kept on disk
    RemoteBlocker blocker;
    profile.setUrlRequestInterceptor(&blocker);
    // One view for every page: each page load starts its scripts afresh.
    auto view = std::make_unique<QWebEngineView>();
    // The view is the parent of the page and deletes it, so the raw pointer needs no delete.
    auto* page = new CheckedPage(&profile, view.get());
    view->setPage(page);
    view->resize(800, 600);
    view->show();
    bool loaded = false, ok = false;
    // Two flags keep a finished load apart from a good one. A load that fails ends the wait at
    // once and is reported by ok, instead of using up the whole minute.
    QObject::connect(page, &QWebEnginePage::loadFinished, page, [&](bool success) {
        loaded = true;
        ok = success;
    });
    for (const Case& c : cases) {
        ASSERT_TRUE(c.page.ok()) << c.name;
        page->errors.clear();
        page->alerts.clear();
        page->navigations.clear();
        page->newWindows.clear();
        // Without this reset the wait below would return at once on the result of the previous
        // page.
        loaded = ok = false;
        // The slash at the end makes the base address a folder. With it, sound.mid resolves to a
        // file inside the temporary folder; without it, the last part of the path would be
        // replaced and the name looked up one level higher.
        page->setHtml(c.page.text, QUrl::fromLocalFile(dir.path() + '/'));
        ASSERT_TRUE(QTest::qWaitFor([&] { return loaded; }, 60000)) << c.name;
        EXPECT_TRUE(ok) << c.name;
        EXPECT_TRUE(QTest::qWaitFor([&] { return evaluate(*page, c.ready).toBool(); }, 30000))
            << c.name << ": " << c.ready.toStdString();
        c.check(*page);
        QTest::qWait(200);  // errors from the last timer runs
        EXPECT_TRUE(page->errors.isEmpty()) << c.name << ": " << page->errors.join('\n').toStdString();
    }
    EXPECT_TRUE(blocker.blocked.isEmpty()) << blocker.blocked.join('\n').toStdString();
}

#else

// Carries the same suite and test name as the browser version, so a build without the browser
// lists the test as skipped rather than leaving it out.
TEST(ScriptPagesInBrowser, EveryPageRunsAndShowsItsText)
{
    GTEST_SKIP() << "built without the embedded browser";
}

#endif
