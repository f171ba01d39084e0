/*
 * Follows the link editor from its two boxes to the markup in the fake host. Browse fills the
 * address box with an escaped path relative to the document's folder, and OK writes whatever the
 * boxes then hold in the host's tag case. Picker answers are queued before the click that uses
 * them.
 */
#include "support/FakeToolHost.h"
#include "support/WindowTestSupport.h"

#include "styles/ui/frmStyLink.h"

#include <QLineEdit>
#include <QPushButton>

using namespace quirnel;
using namespace quirnel::test;

namespace {

class StyleLinkEditorTest : public WindowFixture {
protected:
    FakeToolHost host;
};

}  // namespace

TEST_F(StyleLinkEditorTest, OkInsertsTheLinkWithTheCaretAfterIt)
{
    // Small element name and capital attribute names, the reverse of the markup in the Browse
    // test.
    host.options = {false, false};
    host.text = "<HEAD></HEAD>";
    // Just after <HEAD>, which is six characters long.
    host.selStart = 6;
    frmStyLink w(host);
    w.show();
    w.txtHref->setText("main.css");
    w.txtTitle->setText("Main");
    w.cmdOK->click();
    const QString link = R"(<link REL="stylesheet" TYPE="text/css" HREF="main.css" TITLE="Main">)";
    ASSERT_EQ(host.inserts.size(), 1);
    EXPECT_EQ(host.inserts[0].TextBuffer, link);
    EXPECT_EQ(host.inserts[0].CaretBackOffset, 0);
    EXPECT_EQ(host.text, "<HEAD>" + link + "</HEAD>");
    EXPECT_EQ(host.caret(), 6 + link.size());
    EXPECT_FALSE(w.isVisible());
}

TEST_F(StyleLinkEditorTest, BrowsedSheetIsAddressedFromTheDocumentAndSafeInTheValue)
{
    host.path = dir.filePath("site/page.html");
    // A single answer is queued, so the second Browse click finds none and counts as cancelled.
    dialogs->answers = {PickerAnswer{true, {dir.filePath("site/css/a\"b.css")}}};
    frmStyLink w(host);
    w.show();
    w.txtHref->setText("old.css");
    w.cmdFind->click();
    ASSERT_EQ(dialogs->requests.size(), 1);
    EXPECT_EQ(dialogs->requests[0].kind, DialogBackend::Open);
    EXPECT_EQ(dialogs->requests[0].filter, "Style Sheets - (*.css)|*.css|All Files - (*.*)|*.*");
    // The picked file replaces the old text. It is addressed from site, the folder of page.html,
    // and its quote becomes %22, which cannot end the href value early.
    EXPECT_EQ(w.txtHref->text(), "css/a%22b.css");

    w.cmdFind->click();  // cancelled: nothing changes
    EXPECT_EQ(w.txtHref->text(), "css/a%22b.css");

    w.cmdOK->click();
    ASSERT_EQ(host.inserts.size(), 1);
    // The title box was left empty, yet the attribute is still written.
    EXPECT_EQ(host.inserts[0].TextBuffer,
              R"(<LINK rel="stylesheet" type="text/css" href="css/a%22b.css" title="">)");
}

TEST_F(StyleLinkEditorTest, CancelInsertsNothing)
{
    frmStyLink w(host);
    w.show();
    w.txtHref->setText("main.css");
    w.cmdCancel->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(host.inserts.isEmpty());
}
