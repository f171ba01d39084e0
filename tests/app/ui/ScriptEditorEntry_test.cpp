/*
 * Runs the script editor from the Tools menu and adds a jump script, which has to arrive as a
 * complete new page in the main window. The cases share one window and build on each other, so
 * their order and their document counts belong together.
 */
#include "support/UiTestSupport.h"

#include "app/MenuCommands.h"
#include "app/ToolsCommands.h"
#include "core/Document.h"
#include "platform/ui/RichTextBox.h"
#include "scripts/ui/frmScript.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace quirnel;
using namespace quirnel::test;

namespace {
class ScriptEditorEntryTest : public UiFixture {};
}  // namespace

TEST_F(ScriptEditorEntryTest, AddScriptFileOpensThePageAsANewDocument)
{
    const QString file = writeFile("mine.html", "<P>file</P>");
    start();
    struct Case {
        const char* name;
        QString before;      // the active document's text when the editor opens
        int documents;       // open documents afterwards
        bool fromFile = false;  // the active document is the file, unchanged
    };
    // The count runs on from case to case: the first page takes over the empty document (1), the
    // second is added beside it (2), and the third comes after the file has been opened as a
    // document of its own (3, then 4).
    const Case cases[] = {
        {"an empty untitled document is reused", QString(), 1},
        {"a document with text stays as it was", "<P>mine</P>", 2},
        {"a document from a file stays, and the status bar names the new one", "<P>file</P>", 4, true},
    };
    for (const Case& c : cases) {
        if (c.fromFile) {
            dialogs->answers.append(PickerAnswer{true, {file}});
            w->menuItem(FileItem::Open)->trigger();
            // The status bar names the file before the script is added, so "Untitled" further down
            // is a real change.
            ASSERT_EQ(w->panelText(2), doc().path) << c.name;
        } else {
            editor().setText(c.before);
        }
        ASSERT_TRUE(w->menuItem(ToolsItem::ScriptEditor)->isEnabled()) << c.name;
        runMenuItem(*w, ToolsItem::ScriptEditor);
        // A QPointer turns null when its object is deleted, so the check after the click shows
        // that the dialog is gone and not merely hidden.
        QPointer<frmScript> s = w->findChild<frmScript*>();
        ASSERT_FALSE(s.isNull()) << c.name;
        EXPECT_TRUE(s->isModal()) << c.name;
        s->txtHref->setText("next.html");
        QTest::mouseClick(s->cmdAdd, Qt::LeftButton);
        pump();
        EXPECT_TRUE(s.isNull()) << c.name;
        ASSERT_EQ(w->documentIndexes().size(), c.documents) << c.name;
        const QString page = editor().Text();
        EXPECT_TRUE(page.startsWith("<HTML>\r\n<HEAD>\r\n\r\n<!-- This starts Quirnel Jump Script -->")) << c.name;
        EXPECT_TRUE(page.contains("\tdocument.location.href=\"http://next.html\"\r\n")) << c.name;
        EXPECT_TRUE(page.endsWith("</BODY>\r\n</HTML>")) << c.name;
        EXPECT_EQ(editor().SelStart(), page.size()) << c.name;
        EXPECT_TRUE(doc().changed) << c.name;
        EXPECT_EQ(w->panelText(2), "Untitled") << c.name;
        EXPECT_TRUE(w->menuItem(EditItem::Undo)->isEnabled()) << c.name;
        // The new page is last in the list, so the entry before it is the document that was active
        // until then. In the first case there is no such document.
        if (c.documents > 1)
            EXPECT_EQ(w->txtEdit(w->documentIndexes().at(c.documents - 2))->Text(), c.before) << c.name;
    }
}
