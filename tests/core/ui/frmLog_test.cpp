// The advanced find's log window on the fake host: saving the log through the host's picker.

#include "support/FakeToolHost.h"
#include "support/FileTestSupport.h"
#include "support/WindowTestSupport.h"

#include "core/FindReplace.h"
#include "core/TextFile.h"
#include "core/ui/frmLog.h"

#include <QPushButton>

using namespace quirnel;
using namespace quirnel::test;

namespace {

// Gives the log tests a cleared search state at the start and leaves neither a log window nor a
// replaced file writer behind for the next test.
class LogWindowTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        searchState() = SearchState();  // a log left by an earlier test is not shown
    }
    void TearDown() override
    {
        // Goes before the base teardown; if there is no window, deleting a null pointer does
        // nothing.
        delete logWindow();
        setFileWriterForTests({});
        WindowFixture::TearDown();
    }
};

}  // namespace

TEST_F(LogWindowTest, SaveLogWritesTheLogAndReportsAFailure)
{
    // `file` is what readFile should give for the target afterwards, with "<unreadable>" standing
    // for a file that was not written; `messages` is the number of prompts expected.
    struct Case { const char* what; bool pick; bool failWrite; QByteArray file; int messages; };
    const std::vector<Case> cases = {
        {"saved", true, false, "line one\nline two", 0},
        {"cancelled", false, false, "<unreadable>", 0},
        {"write fails", true, true, "<unreadable>", 1},
    };
    for (const Case& c : cases) {
        // Run by hand so that each case starts with fresh prompts and dialogs. The test framework
        // also runs both around the whole test, so SetUp and TearDown must each bear two runs in a
        // row.
        SetUp();
        FakeToolHost host;
        frmLog& log = loadLogWindow(host);
        EXPECT_EQ(log.parentWidget(), host.hostWindow()) << c.what;
        // Goes in with CR LF, but the saved case expects a bare LF back.
        log.appendLog("line one\r\nline two");
        const QString target = dir.filePath("Quirnel Log.txt");
        // A file left by the case before would bring up the replace question and upset the message
        // count.
        QFile::remove(target);
        // With no answer queued, the fake picker acts as if the user had cancelled.
        if (c.pick)
            host.dialogs->answers.append(PickerAnswer{true, {target}});
        if (c.failWrite)
            setFileWriterForTests([](QIODevice&, const QByteArray&, QString* reason) {
                *reason = "disk full";
                return false;
            });
        log.cmdSave->click();
        // Taken out before the first ASSERT, which would leave the function at once on failure.
        setFileWriterForTests({});
        ASSERT_FALSE(host.dialogs->requests.isEmpty()) << c.what;
        const DialogBackend::Request& r = host.dialogs->requests.last();
        EXPECT_EQ(r.kind, DialogBackend::Save) << c.what;
        EXPECT_EQ(r.fileName, "Quirnel Log.txt") << c.what;
        EXPECT_EQ(r.initDir, QDir::homePath()) << c.what;
        EXPECT_EQ(r.filter, "Log File (*.txt)|*.txt") << c.what;
        EXPECT_EQ(readFile(target), c.file) << c.what;
        // Must stop the test on a mismatch, since the next check reads the first prompt.
        ASSERT_EQ(prompts->shown.size(), c.messages) << c.what;
        if (c.messages)
            EXPECT_TRUE(prompts->shown[0].text.contains("disk full")) << c.what;
        TearDown();
    }
}

// Saving the log over an existing file asks first; No is the default, so Enter keeps the file.
TEST_F(LogWindowTest, SaveLogAsksBeforeReplacingAFile)
{
    FakeToolHost host;
    frmLog& log = loadLogWindow(host);
    log.appendLog("the log");
    const QString target = dir.filePath("old log.txt");
    for (const auto& [answer, kept] : {std::pair{vbNo, "old"}, std::pair{vbYes, "the log"}}) {
        SCOPED_TRACE(kept);
        // Both rounds start from the same old content, so the Yes round does not depend on what No
        // left behind.
        writeFile(target, "old");
        prompts->shown.clear();
        prompts->answers = {answer};
        host.dialogs->answers.append(PickerAnswer{true, {target}});
        log.cmdSave->click();
        ASSERT_EQ(prompts->shown.size(), 1);
        EXPECT_EQ(prompts->shown[0].text, target + " already exists.\r\nDo you want to replace it?");
        EXPECT_EQ(prompts->shown[0].title, "Save Log");
        EXPECT_EQ(prompts->shown[0].style, vbExclamation | vbYesNo | vbDefaultButton2);
        EXPECT_EQ(readFile(target), kept);
    }
}
