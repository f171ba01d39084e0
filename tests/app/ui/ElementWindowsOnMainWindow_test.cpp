// The Element List and the Element Editor opened from the main window's menus: owned by the main
// window, an attribute coloured in the editor as its place is coloured, and Undo after them.

#include "support/ListTestSupport.h"
#include "support/UiTestSupport.h"

#include "core/MenuTables.h"
#include "core/Document.h"
#include "core/Workspace.h"
#include "core/ui/Editing.h"
#include "elements/ui/ElementWindows.h"
#include "elements/ui/frmAttr.h"
#include "elements/ui/frmTag.h"
#include "platform/ui/RichTextBox.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace quirnel;
using namespace quirnel::test;

namespace {

class ElementWindowsOnMainWindowTest : public UiFixture {
protected:
    void TearDown() override
    {
        closeElementWindows();
        UiFixture::TearDown();
    }

    // Starts the main window with the document's text, caret and an undo base of that text.
    RichTextBox& document(const QString& text, qint64 caret)
    {
        if (!w)
            start();
        RichTextBox& e = editor();
        e.setText(text);
        e.setSelStart(caret);
        w->setChanged(workspace().documents.ActiveDocIndex, false);
        ResetUndoStore(w);
        return e;
    }
    // The Element List as the View menu opens it.
    frmAttr& elementList()
    {
        w->menuItem(ViewItem::ElementList)->trigger();
        return *elementListWindow();
    }
    static qint64 colourAt(const RichTextBox& e, qint64 pos) { return e.slotColours().value(e.slotAt(pos), -1); }
};

}  // namespace

TEST_F(ElementWindowsOnMainWindowTest, MenusOpenBothWindowsOwnedByTheMainWindow)
{
    start();
    EXPECT_EQ(elementList().parentWidget(), w);
    w->menuItem(ToolsItem::TagEditor)->trigger();
    ASSERT_TRUE(elementEditorWindow());
    EXPECT_EQ(elementEditorWindow()->parentWidget(), w);
}

// Which colour an attribute takes is the window's choice (tested on the fake host); the main
// window writes it in that colour, in the modes that colour tags.
TEST_F(ElementWindowsOnMainWindowTest, AttributeIsWrittenInTheColourOfItsPlace)
{
    start();
    const ColorScheme& colours = workspace().preferences.colors;
    for (const auto& [mode, colour] : {std::pair{ColorMode::Full, colours.AttributeColor},
                                       std::pair{ColorMode::Minimal, colours.ElementColor}}) {
        SCOPED_TRACE(int(mode));
        workspace().preferences.colorMode = mode;
        RichTextBox& e = document("<A ", 3);
        frmAttr& list = elementList();
        list.lstTags->setCurrentItem(list.lstTags->findItems("<A>", Qt::MatchExactly).first());
        doubleClickRow(list.lstAttr, "href=");
        EXPECT_EQ(e.Text(), "<A href=\"\"");
        EXPECT_EQ(e.SelStart(), 9) << "between the quotes";
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(colourAt(e, 3 + i), colour.toLongLong()) << i;
        EXPECT_TRUE(doc().changed);
        closeElementWindows();
    }
}

// The value typed after the double-click goes between the quotes: the keys are back in the
// document, not in the Element List the user double-clicked in.
TEST_F(ElementWindowsOnMainWindowTest, KeysGoToTheDocumentAfterAnAttribute)
{
    RichTextBox& e = document("<A >", 3);
    frmAttr& list = elementList();
    ASSERT_TRUE(activate(&list));
    clickRow(list.lstTags, "<A>");
    doubleClickRow(list.lstAttr, list.lstAttr->item(0)->text());
    ASSERT_EQ(e.Text(), "<A accesskey=\"\">");
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == w; }, 1000))
        << "the main window is active again";
    EXPECT_EQ(typeLetter(), &e);
    EXPECT_EQ(e.Text(), "<A accesskey=\"q\">");
}

TEST_F(ElementWindowsOnMainWindowTest, UndoAfterAnAttributeKeepsIt)
{
    RichTextBox& e = document("<A >", 3);
    frmAttr& list = elementList();
    list.lstTags->setCurrentItem(list.lstTags->findItems("<A>", Qt::MatchExactly).first());
    doubleClickRow(list.lstAttr, "href=");
    doubleClickRow(list.lstTags, "<I>");
    EXPECT_EQ(e.Text(), "<A href=\"<I></I>\">");
    UndoCommand();
    EXPECT_EQ(e.Text(), "<A href=\"\">");
    UndoCommand();
    EXPECT_EQ(e.Text(), "<A >");
}

TEST_F(ElementWindowsOnMainWindowTest, ElementEditorOkIsOneUndoStep)
{
    RichTextBox& e = document("say word now", 4);
    e.setSelLength(4);
    w->menuItem(ToolsItem::TagEditor)->trigger();
    frmTag* ed = elementEditorWindow();
    ASSERT_TRUE(ed);
    doubleClickRow(ed->lstTags, "<B>");
    QTest::mouseClick(ed->cmdOK, Qt::LeftButton);
    EXPECT_EQ(e.Text(), "say <B>word</B>\r\n now");
    EXPECT_TRUE(doc().changed);
    UndoCommand();
    EXPECT_EQ(e.Text(), "say word now");
}
