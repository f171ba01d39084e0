// The Meta Editor opened from the Tools menu on the main window, replacing the page's META
// elements.

#include "support/UiTestSupport.h"

#include "core/MenuTables.h"
#include "elements/ui/frmMeta.h"
#include "platform/ui/RichTextBox.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace quirnel;
using namespace quirnel::test;

namespace {

class MetaEditorOnMainWindowTest : public UiFixture {};

}  // namespace

// METAs inside NOSCRIPT and NOFRAMES are the page's own and go; one that a script writes (with a
// script it writes before it, in the old "<!--" idiom) is the script's text and stays.
TEST_F(MetaEditorOnMainWindowTest, ReplacingRemovesTheMetasInNoscriptAndNoframesButNotAScriptsOwn)
{
    start();
    RichTextBox& e = editor();
    const QString script = QStringLiteral(
        "<SCRIPT><!--\r\ndocument.write('<SCRIPT SRC=\"a.js\"></SCRIPT>');\r\n"
        "document.write('<META NAME=\"keywords\" CONTENT=\"written\">');\r\n//--></SCRIPT>\r\n");
    e.setText("<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n" + script
              + "<NOSCRIPT><META HTTP-EQUIV=\"refresh\" CONTENT=\"0; URL=plain.htm\"></NOSCRIPT>\r\n</HEAD>\r\n"
                "<FRAMESET COLS=\"30%,*\">\r\n<NOFRAMES>\r\n<META NAME=\"author\" CONTENT=\"Old\">\r\n<BODY>\r\n</BODY>\r\n"
                "</NOFRAMES>\r\n</FRAMESET>\r\n</HTML>");
    w->menuItem(ToolsItem::MetaEditor)->trigger();
    frmMeta* dlg = w->findChild<frmMeta*>();
    ASSERT_TRUE(dlg);
    dlg->txtAuthor->setText("Ann");
    dlg->ChkMeta->click();
    dlg->cmdOK->click();
    const QString expected = QStringLiteral("<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n"
                                            "\t<META name=\"generator\" content=\"Quirnel\">\r\n"
                                            "\t<META name=\"author\" content=\"Ann\">\r\n")
        + script
        + "<NOSCRIPT></NOSCRIPT>\r\n</HEAD>\r\n<FRAMESET COLS=\"30%,*\">\r\n<NOFRAMES>\r\n<BODY>\r\n</BODY>\r\n"
          "</NOFRAMES>\r\n</FRAMESET>\r\n</HTML>";
    EXPECT_EQ(e.Text().toStdString(), expected.toStdString());
}
