#include "support/UiTestSupport.h"

#include "core/Workspace.h"
#include "core/ui/Editing.h"
#include "elements/ui/ElementWindows.h"
#include "elements/ui/frmAttr.h"
#include "elements/ui/frmTag.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/Screen.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace quirnel;
using namespace quirnel::test;

namespace {

class ElementWindowsTest : public UiFixture {
protected:
    void TearDown() override
    {
        closeElementWindows();
        UiFixture::TearDown();
    }

    // Starts the main window with the document's text, selection and an undo base of that text.
    RichTextBox& document(const QString& text, qint64 selStart = -1, qint64 selLength = 0)
    {
        if (!w)
            start();
        RichTextBox& e = *w->txtEdit(workspace().ActiveDocIndex);
        e.setText(text);
        e.setSelStart(selStart < 0 ? text.size() : selStart);
        e.setSelLength(selLength);
        w->setChanged(workspace().ActiveDocIndex, false);
        ResetUndoStore(w);
        return e;
    }

    static QListWidgetItem* row(QListWidget* list, const QString& text)
    {
        const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
        if (items.isEmpty())
            return nullptr;
        list->scrollToItem(items.first());
        return items.first();
    }
    static void click(QListWidget* list, const QString& text)
    {
        QListWidgetItem* item = row(list, text);
        ASSERT_TRUE(item) << qPrintable(text);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
    static void doubleClick(QListWidget* list, const QString& text)
    {
        QListWidgetItem* item = row(list, text);
        ASSERT_TRUE(item) << qPrintable(text);
        const QPoint p = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, p);
    }

    bool changed() const { return w->document(workspace().ActiveDocIndex)->changed; }
    static qint64 colourAt(const RichTextBox& e, qint64 pos) { return e.slotColours().value(e.slotAt(pos), -1); }
};

int px(double twips) { return Screen::toPixels(twips); }

}  // namespace

TEST_F(ElementWindowsTest, ElementListFirstOpeningAndItsStoredPlace)
{
    start();
    showElementList();
    frmAttr* list = elementListWindow();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), "Element List");
    EXPECT_EQ(list->parentWidget(), w);
    EXPECT_EQ(list->size(), QSize(px(2000), px(5850)));
    EXPECT_EQ(list->lstTags->count(), 92);
    EXPECT_EQ(list->lstAttr->count(), 0);
    // The main window's lower right corner, kept on the screen.
    const QRect main = w->frameGeometry();
    const QRect screen = Screen::availablePixels();
    EXPECT_NEAR(list->x(), std::min(main.x() + main.width() - list->width(), screen.right() + 1 - list->width()), 2);
    EXPECT_NEAR(list->y(), std::min(main.y() + main.height() - list->height(), screen.bottom() + 1 - list->height()), 2);

    showElementList();
    EXPECT_EQ(elementListWindow(), list) << "one instance";

    list->resize(px(3000), px(1000));
    pump();
    EXPECT_EQ(list->size(), QSize(px(3000), px(2000))) << "minimum height";
    list->move(screen.x() + px(150), screen.y() + px(300));
    list->close();
    EXPECT_EQ(elementListWindow(), nullptr);
    // Stored in twips, as near as whole pixels allow.
    const int pixel = int(Screen::twipsPerPixel()) + 1;
    EXPECT_NEAR(config("frmAttrWidth").toInt(), 3000, pixel);
    EXPECT_NEAR(config("frmAttrHeight").toInt(), 2000, pixel);
    EXPECT_NEAR(config("frmAttrTop").toInt(), 300, pixel);
    EXPECT_NEAR(config("frmAttrLeft").toInt(), 150, pixel);

    // A fresh window takes the stored size and place.
    showElementList();
    frmAttr* again = elementListWindow();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->size(), QSize(px(3000), px(2000)));
    EXPECT_EQ(again->pos(), QPoint(screen.x() + px(150), screen.y() + px(300)));
}

TEST_F(ElementWindowsTest, ElementListStoredPlaceOffTheScreenComesBack)
{
    setConfig("frmAttrTop", "999999");
    setConfig("frmAttrLeft", "-40");
    setConfig("frmAttrWidth", "500");
    start();
    showElementList();
    frmAttr* list = elementListWindow();
    const QRect screen = Screen::availablePixels();
    EXPECT_EQ(list->width(), px(2000));
    EXPECT_EQ(list->x(), screen.x());
    EXPECT_NEAR(list->y(), screen.y() + screen.height() - list->height(), 1);
}

TEST_F(ElementWindowsTest, ElementListWrapsTheDocumentSelection)
{
    const struct {
        const char* name;
        bool upper;
        const char* row;
        const char* text;
        int selStart, selLength;
        const char* result;
        int caret;
    } cases[] = {
        {"word in B", true, "<B>", "say word now", 4, 4, "say <B>word</B> now", 11},
        {"lower case", false, "<b>", "say word now", 4, 4, "say <b>word</b> now", 11},
        {"empty table", true, "<TABLE>", "", 0, 0, "<TABLE></TABLE>", 7},
        {"comment", true, "<!--_-->", "ab", 1, 0, "a<!---->b", 5},
        {"break after one character", true, "<BR>", "xy", 0, 1, "x<BR>\r\n\r\ny", 9},
        {"meta keeps the selection", false, "<meta>", " Name=\"A\"", 0, 9, "<meta Name=\"A\">", 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        workspace().tagCase.ElementsUpperCase = c.upper;
        RichTextBox& e = document(c.text, c.selStart, c.selLength);
        showElementList();
        doubleClick(elementListWindow()->lstTags, c.row);
        EXPECT_EQ(e.Text(), c.result);
        EXPECT_EQ(e.SelStart(), c.caret);
        EXPECT_TRUE(changed());
        closeElementWindows();
    }
}

TEST_F(ElementWindowsTest, AttributeTakesTheColourOfItsPlace)
{
    start();
    const ColorScheme& colours = workspace().colors;
    const struct {
        const char* name;
        ColorMode mode;
        const char* text;
        int caret;
        QString colour;
    } cases[] = {
        {"inside a tag, Full", ColorMode::Full, "<A ", 3, colours.AttributeColor},
        {"inside a tag, Minimal", ColorMode::Minimal, "<A ", 3, colours.ElementColor},
        {"inside a tag, None", ColorMode::None, "<A ", 3, colours.TextColor},
        {"after a tag, Full", ColorMode::Full, "<A>", 3, colours.TextColor},
        {"start of the document, Full", ColorMode::Full, "<A>", 0, colours.TextColor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        workspace().colorMode = c.mode;
        RichTextBox& e = document(c.text, c.caret);
        showElementList();
        frmAttr* list = elementListWindow();
        click(list->lstTags, "<A>");
        doubleClick(list->lstAttr, "href=");
        EXPECT_EQ(e.Text(), QString(c.text).insert(c.caret, "href=\"\""));
        EXPECT_EQ(e.SelStart(), c.caret + 6) << "between the quotes";
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(colourAt(e, c.caret + i), c.colour.toLongLong()) << i;
        EXPECT_TRUE(changed());
        closeElementWindows();
    }

    // A bare switch goes in without quotes.
    RichTextBox& e = document("<TD ");
    showElementList();
    click(elementListWindow()->lstTags, "<TD>");
    doubleClick(elementListWindow()->lstAttr, "nowrap");
    EXPECT_EQ(e.Text(), "<TD nowrap");
    EXPECT_EQ(e.SelStart(), 10);
}

TEST_F(ElementWindowsTest, UndoAfterAnAttributeKeepsIt)
{
    RichTextBox& e = document("<A >", 3);
    showElementList();
    frmAttr* list = elementListWindow();
    click(list->lstTags, "<A>");
    doubleClick(list->lstAttr, "href=");
    doubleClick(list->lstTags, "<I>");
    EXPECT_EQ(e.Text(), "<A href=\"<I></I>\">");
    UndoCommand();
    EXPECT_EQ(e.Text(), "<A href=\"\">");
    UndoCommand();
    EXPECT_EQ(e.Text(), "<A >");
}

TEST_F(ElementWindowsTest, ElementEditorNestsAtTheBoxCaret)
{
    RichTextBox& e = document("say word now", 4, 4);
    showElementEditor();
    frmTag* ed = elementEditorWindow();
    ASSERT_TRUE(ed);
    EXPECT_EQ(ed->windowTitle(), "Quirnel Element Editor");
    EXPECT_EQ(ed->lstTags->count(), 92);

    doubleClick(ed->lstTags, "<B>");
    EXPECT_EQ(ed->insertText(), "<B>word</B>");
    EXPECT_EQ(ed->txtInsert->textCursor().position(), 7);
    doubleClick(ed->lstTags, "<I>");
    EXPECT_EQ(ed->insertText(), "<B>word<I></I></B>");
    EXPECT_EQ(ed->txtInsert->textCursor().position(), 10);
    EXPECT_EQ(ed->lstAttr->count(), 16);
    doubleClick(ed->lstAttr, "title=");
    EXPECT_EQ(ed->insertText(), "<B>word<I>title=\"\"</I></B>");
    EXPECT_EQ(ed->txtInsert->textCursor().position(), 17);
    EXPECT_EQ(e.Text(), "say word now") << "the document waits for OK";
    EXPECT_FALSE(changed());

    QTest::mouseClick(ed->cmdOK, Qt::LeftButton);
    EXPECT_EQ(elementEditorWindow(), nullptr);
    EXPECT_EQ(e.Text(), "say <B>word<I>title=\"\"</I></B>\r\n now");
    EXPECT_TRUE(changed());
    EXPECT_FALSE(config("frmTagTop").isEmpty());
    EXPECT_FALSE(config("frmTagLeft").isEmpty());
    UndoCommand();
    EXPECT_EQ(e.Text(), "say word now");
}

TEST_F(ElementWindowsTest, ElementEditorBreakClearAndCase)
{
    document("xy", 0, 1);
    workspace().tagCase.ElementsUpperCase = false;
    showElementEditor();
    frmTag* ed = elementEditorWindow();
    doubleClick(ed->lstTags, "<br>");
    EXPECT_EQ(ed->insertText(), "x<br>\n") << "one line break in the box";

    QTest::mouseClick(ed->cmdClear, Qt::LeftButton);
    EXPECT_EQ(ed->insertText(), "");
    // Rows filled in lower case insert in the case of the moment; the selection is taken again.
    workspace().tagCase.ElementsUpperCase = true;
    doubleClick(ed->lstTags, "<td>");
    EXPECT_EQ(ed->insertText(), "<TD>x</TD>");
    EXPECT_EQ(ed->txtInsert->textCursor().position(), 5);

    QTest::mouseClick(ed->cmdCancel, Qt::LeftButton);
    EXPECT_EQ(elementEditorWindow(), nullptr);
    EXPECT_EQ(w->txtEdit(1)->Text(), "xy");
}

TEST_F(ElementWindowsTest, ElementEditorEmptySelectionAndEmptyOk)
{
    RichTextBox& e = document("ab", 1);
    showElementEditor();
    frmTag* ed = elementEditorWindow();
    doubleClick(ed->lstTags, "<IMG>");
    EXPECT_EQ(ed->insertText(), "<IMG>");
    EXPECT_EQ(ed->txtInsert->textCursor().position(), 4);
    ed->cmdClear_Click();
    doubleClick(ed->lstTags, "<!--_-->");
    EXPECT_EQ(ed->insertText(), "<!---->");
    EXPECT_EQ(ed->txtInsert->textCursor().position(), 4);
    ed->cmdClear_Click();
    ed->cmdOK_Click();
    EXPECT_EQ(e.Text(), "a\r\nb") << "an empty box inserts one line break";
}

TEST_F(ElementWindowsTest, ElementEditorCentredOverTheMainWindow)
{
    start();
    showElementEditor();
    frmTag* ed = elementEditorWindow();
    EXPECT_EQ(ed->size(), QSize(px(6660), px(3615)));
    const QRect main = w->frameGeometry();
    EXPECT_NEAR(ed->x(), main.x() + main.width() / 2 - ed->width() / 2, 2);
    EXPECT_NEAR(ed->y(), main.y() + main.height() / 2 - ed->height() / 2, 2);
}

TEST_F(ElementWindowsTest, CaseChangeClosesBothAndTheNextOpeningUsesTheNewCase)
{
    start();
    showElementList();
    showElementEditor();
    workspace().tagCase.ElementsUpperCase = false;
    closeElementWindows();
    EXPECT_EQ(elementListWindow(), nullptr);
    EXPECT_EQ(elementEditorWindow(), nullptr);
    EXPECT_FALSE(config("frmAttrTop").isEmpty());
    EXPECT_FALSE(config("frmTagTop").isEmpty());
    showElementList();
    EXPECT_EQ(elementListWindow()->lstTags->item(1)->text(), "<a>");
}
