/*
 * Runs the style windows inside the real main window, opened through its menus and toolbars. The
 * tests fetch each window with activeModalWidget after the command that opens it has returned, so
 * one modal window has to be closed before the next is looked up. File pickers are answered from a
 * queue in the fake dialogs, which also records what each picker was asked for.
 */
#include "support/UiTestSupport.h"

#include "app/MenuCommands.h"
#include "app/ToolsCommands.h"
#include "core/Document.h"
#include "core/Workspace.h"
#include "core/ui/Editing.h"
#include "platform/ui/RichTextBox.h"
#include "app/Toolbars.h"
#include "core/ToolbarTables.h"
#include "elements/ui/frmBody.h"
#include "scripts/ui/frmScript.h"
#include "styles/ui/frmStyLink.h"
#include "styles/ui/frmStyles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <functional>

using namespace quirnel;
using namespace quirnel::test;

namespace {

class StyleEditorInMainWindowTest : public UiFixture {};

}  // namespace

TEST_F(StyleEditorInMainWindowTest, ToolsItemOpensItModalAndOneUndoTakesTheWritesAway)
{
    // "1" selects stacked declarations, one to a line, and "0" below turns the indent off. The
    // expected text and caret depend on both, and the window reads them when it is built, so they
    // are stored first.
    setConfig("optStyInline", "1");
    setConfig("chkStyIndent", "0");
    start();
    editor().setText("P {\r\n}");
    // Position 5 is just after the CRLF, in front of the closing brace.
    editor().setSelStart(5);
    ResetUndoStore(w);  // the text above is the base Undo returns to
    runMenuItem(*w, ToolsItem::StyleEditor);
    auto* styles = qobject_cast<frmStyles*>(QApplication::activeModalWidget());
    ASSERT_TRUE(styles);
    styles->fontStyle.tick->click();
    qobject_cast<QComboBox*>(styles->fontStyle.inputs[0])->setEditText("italic");
    styles->fontVariant.tick->click();
    qobject_cast<QComboBox*>(styles->fontVariant.inputs[0])->setEditText("small-caps");
    styles->cmdAddClose->click();
    pump();
    EXPECT_EQ(editor().Text(), "P {\r\nfont-style: italic;\r\nfont-variant: small-caps;\r\n}");
    // The first declaration is 19 characters and the second 25, each followed by a CRLF, which
    // makes 21 and 27.
    EXPECT_EQ(editor().SelStart(), 5 + 21 + 27) << "the caret after the declarations";
    EXPECT_TRUE(doc().changed);
    // Both declarations have to reach the editor as a single undo step, or this one Undo would
    // leave the first of them standing.
    runMenuItem(*w, EditItem::Undo);
    EXPECT_EQ(editor().Text(), "P {\r\n}") << "one Undo takes every declaration away";
}

TEST_F(StyleEditorInMainWindowTest, PickersAfterFileOpenPickOneFile)
{
    // File › Open picks several files; the pickers opened after it pick one each, whatever the
    // shared dialog was last asked for.
    const QString page = writeFile("next.html", "<P>next</P>");
    const QString sheet = writeFile("s1.css", "P {}");
    const QString picture = writeFile("back.gif", "GIF89a");
    start();
    struct Case {
        const char* name;
        QString picked;
        std::function<void()> open;          // opens the window and shows its picker
        std::function<QString()> result;     // what the window took from the picker
    };
    // Looked up afresh on each call, because the modal window is a different one in every case.
    const auto active = [] { return QApplication::activeModalWidget(); };
    const std::vector<Case> cases = {
        {"link editor Browse", sheet,
         [&] {
             // The button is found by its name in the toolbar table, so the test does not depend
             // on its position in the bar.
             const ToolbarButtonSpec* link = findToolbarButton(8, "link");
             w->toolbars()->button(8, link->position)->trigger();
             qobject_cast<frmStyLink*>(active())->cmdFind->click();
         },
         [&] { return qobject_cast<frmStyLink*>(active())->txtHref->text(); }},
        {"style editor background image", picture,
         [&] {
             runMenuItem(*w, ToolsItem::StyleEditor);
             auto* s = qobject_cast<frmStyles*>(active());
             s->TabStrip->setCurrentIndex(5);
             // The tick comes before the Browse click because the inputs of an unticked property
             // are disabled, and click() does nothing on a disabled button.
             s->image.tick->click();
             s->cmdFindImg->click();
         },
         [&] { return qobject_cast<frmStyles*>(active())->txtBkgImg->text(); }},
        {"script editor Auto Jump file", page,
         [&] {
             runMenuItem(*w, ToolsItem::ScriptEditor);
             qobject_cast<frmScript*>(active())->JumpToolBar->actions().first()->trigger();
         },
         [&] { return qobject_cast<frmScript*>(active())->txtHref->text(); }},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++round;
        // The round number gives every case two new file names, such as a1.html and b1.html, so no
        // case asks for a document that an earlier one has already opened.
        const QStringList opened = {writeFile(QString("a%1.html").arg(round), "<P>a</P>"),
                                    writeFile(QString("b%1.html").arg(round), "<P>b</P>")};
        // Emptied so that index 0 is this round's File Open and index 1 the window's own picker.
        dialogs->requests.clear();
        // Answers are used in order: two files for File Open, then the single file for the picker
        // under test.
        dialogs->answers = {PickerAnswer{true, opened}, PickerAnswer{true, {c.picked}}};
        runMenuItem(*w, FileItem::Open);
        c.open();
        ASSERT_EQ(dialogs->requests.size(), 2);
        EXPECT_TRUE(dialogs->requests[0].multiSelect);
        EXPECT_FALSE(dialogs->requests[1].multiSelect);
        ASSERT_TRUE(active());
        // The opened documents and the picked file are written by the same helper into one folder,
        // so the relative address is the bare file name.
        EXPECT_EQ(c.result().toStdString(), QFileInfo(c.picked).fileName().toStdString());
        active()->close();
        pump();
    }
}

// Every colour button of the program shows one picture: the Style Sheet Editor's Color buttons
// (borders, custom colours) show what the Body Editor's colour buttons show.
TEST_F(StyleEditorInMainWindowTest, ColourButtonsShowTheBodyEditorsColourPicture)
{
    start();
    // QIcon has no comparison operator, so both icons are drawn at 16 by 16 and compared as
    // images.
    const auto image = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
    w->toolbars()->button(3, findToolbarButton(3, "Body")->position)->trigger();
    auto* body = qobject_cast<frmBody*>(QApplication::activeModalWidget());
    ASSERT_TRUE(body);
    const QImage colourPicture = image(body->Toolbar[1]->icon());
    // Two null images compare equal, so without this check missing icons would pass the loop
    // below.
    ASSERT_FALSE(colourPicture.isNull());
    // The Body Editor has to go first, or activeModalWidget could still return it instead of the
    // style editor.
    body->cmdCancel->click();
    pump();

    runMenuItem(*w, ToolsItem::StyleEditor);
    auto* styles = qobject_cast<frmStyles*>(QApplication::activeModalWidget());
    ASSERT_TRUE(styles);
    for (QPushButton* b : {styles->cmdBorClr[0], styles->cmdBorClr[1], styles->cmdBorClr[2], styles->cmdBorClr[3],
                           styles->cmdClrCust[0], styles->cmdClrCust[1]}) {
        EXPECT_EQ(b->toolTip(), "Color");
        EXPECT_EQ(image(b->icon()), colourPicture);
    }
    styles->close();
    pump();
}
