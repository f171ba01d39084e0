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

TEST_F(ExtFindOnHostTest, OpenDocumentsAreRewrittenThroughTheHost)
{
    FakeToolHost host;
    host.files = {{2, QStringLiteral("/nowhere/a.htm")}};
    host.active = 5;
    host.text = QStringLiteral("a-a");
    host.selStart = 2;
    showAdvancedFindWindow(host);
    frmExtFind& w = *advancedFindWindow();
    w.OptRepAll->click();
    ASSERT_EQ(w.fileList(), QStringList({"/nowhere/a.htm"}));
    w.txtFind->setPlainText(QStringLiteral("a"));
    w.txtReplace->setPlainText(QStringLiteral("bb"));
    w.cmdOK_Click();

    ASSERT_EQ(host.replacements, QStringList({"bb-bb"}));
    EXPECT_TRUE(host.changed);
    EXPECT_EQ(host.activations, QList<int>({2, 5}));  // the file's document, then back
    EXPECT_EQ(host.active, 5);
    EXPECT_EQ(host.caret(), 2);
}

}  // namespace
