// Advanced Find & Replace on the fake host: the open documents it rewrites come from the host
// and go back through it, and the document that was active comes back with its caret.

#include "core/FindReplace.h"
#include "core/ui/frmExtFind.h"
#include "core/ui/frmLog.h"
#include "support/FakeToolHost.h"
#include "support/WindowTestSupport.h"

#include <QPlainTextEdit>
#include <QRadioButton>

using namespace quirnel;
using namespace quirnel::test;

namespace {

class ExtFindOnHostTest : public WindowFixture {
protected:
    void TearDown() override
    {
        delete advancedFindWindow();
        delete logWindow();
        WindowFixture::TearDown();
    }
};

// Opens the window on the host and replaces "a" with "bb" in every open file, the one at
// /nowhere/a.htm.
void replaceInOpenFiles(FakeToolHost& host)
{
    showAdvancedFindWindow(host);
    frmExtFind& w = *advancedFindWindow();
    w.OptRepAll->click();
    ASSERT_EQ(w.fileList(), QStringList({"/nowhere/a.htm"}));
    w.txtFind->setPlainText(QStringLiteral("a"));
    w.txtReplace->setPlainText(QStringLiteral("bb"));
    w.cmdOK_Click();
}

// Slot 2 holds the open file with fileText; slot 5 is active with activeText, its caret at 2.
void fileBehindActiveDocument(FakeToolHost& host, const QString& fileText, const QString& activeText)
{
    host.files = {{2, QStringLiteral("/nowhere/a.htm")}};
    host.others[2] = {fileText, false};
    host.active = 5;
    host.text = activeText;
    host.selStart = 2;
}

TEST_F(ExtFindOnHostTest, OpenDocumentsAreRewrittenThroughTheHost)
{
    // Slot 5 is active with its caret inside; slot 2 holds the file. Activating a document puts
    // its caret at the start, so slot 5's caret stands at 2 again only if the window restores it.
    FakeToolHost host;
    fileBehindActiveDocument(host, QStringLiteral("a-a"), QStringLiteral("untitled"));
    replaceInOpenFiles(host);

    ASSERT_EQ(host.replacements, QStringList({"bb-bb"}));
    EXPECT_EQ(host.textOf(2), "bb-bb");
    EXPECT_TRUE(host.changedOf(2));
    EXPECT_EQ(host.text, "untitled");
    EXPECT_FALSE(host.changed);
    EXPECT_EQ(host.activations, QList<int>({2, 5}));  // the file's document, then back
    EXPECT_EQ(host.active, 5);
    EXPECT_EQ(host.caret(), 2);
}

// The active document holds the file: the replacement puts its caret at the start, and the
// window puts it back where it stood.
TEST_F(ExtFindOnHostTest, TheActiveDocumentRewrittenKeepsItsCaret)
{
    FakeToolHost host;
    host.files = {{5, QStringLiteral("/nowhere/a.htm")}};
    host.active = 5;
    host.text = QStringLiteral("a-a");
    host.selStart = 2;
    replaceInOpenFiles(host);

    ASSERT_EQ(host.replacements, QStringList({"bb-bb"}));
    EXPECT_EQ(host.active, 5);
    EXPECT_EQ(host.caret(), 2);
}

// An open document without hits stays in the background: neither activated nor rewritten.
TEST_F(ExtFindOnHostTest, AnOpenDocumentWithoutHitsIsNotActivated)
{
    FakeToolHost host;
    fileBehindActiveDocument(host, QStringLiteral("xyz"), QStringLiteral("a-a"));
    replaceInOpenFiles(host);

    EXPECT_TRUE(host.replacements.isEmpty());
    EXPECT_TRUE(host.activations.isEmpty());
    EXPECT_EQ(host.textOf(2), "xyz");
    EXPECT_EQ(host.active, 5);
}

}  // namespace
