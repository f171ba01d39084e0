/*
 * Drives the tag-case conversions through their menu items and looks for the wait box from inside
 * the editor's Change signal, the moment when the text is being replaced. A handler records the
 * box's label, and the recorded list is compared after the command returns.
 */
#include "support/UiTestSupport.h"

#include "app/MenuCommands.h"
#include "core/MenuTables.h"
#include "core/Workspace.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/frmMsgBox2.h"

#include <QApplication>
#include <QLabel>

using namespace quirnel;
using namespace quirnel::test;

namespace {

class TagCaseCommandsTest : public UiFixture {};

// The wait box, when one is open.
frmMsgBox2* waitBox()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<frmMsgBox2*>(top))
            return box;
    return nullptr;
}

}  // namespace

// Each conversion shows the wait box, owned by the main window, while it changes the text, and
// the box is gone once the conversion is done.
TEST_F(TagCaseCommandsTest, WaitBoxShowsWhileAConversionRuns)
{
    const std::pair<OptionsTagItem::Item, const char*> conversions[] = {
        {OptionsTagItem::ConvertElements, "<b class=x>y</b>"},
        {OptionsTagItem::ConvertAttributes, "<B CLASS=x>y</B>"},
        {OptionsTagItem::ConvertBoth, "<b CLASS=x>y</b>"},
    };
    for (const auto& [item, converted] : conversions) {
        SCOPED_TRACE(int(item));
        start();
        w->show();
        // The target cases are the opposite of the sample text's, so each conversion leaves a
        // visible trace: ConvertElements turns B into b, ConvertAttributes turns class into CLASS.
        runMenuItem(*w, OptionsTagItem::ElementsLowerCase);
        runMenuItem(*w, OptionsTagItem::AttributesUpperCase);
        editor().setText("<B class=x>y</B>");
        QStringList shown;
        const QMetaObject::Connection c = QObject::connect(&editor(), &RichTextBox::Change, [&] {
            if (frmMsgBox2* box = waitBox(); box && box->isVisible() && box->parentWidget() == w)
                shown.append(box->labText->text());
        });
        runMenuItem(*w, item);
        QObject::disconnect(c);
        EXPECT_EQ(editor().Text(), converted);
        EXPECT_EQ(shown, QStringList{"Please wait ...\r\n\r\nconverting Tag case"});
        pump();
        EXPECT_EQ(waitBox(), nullptr);
        // Each conversion gets a fixture of its own. Ending on SetUp matters, because the
        // framework runs TearDown once more after the test body.
        TearDown();
        SetUp();
    }
}
