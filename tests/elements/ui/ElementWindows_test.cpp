// The Element List and the Element Editor on the fake host: placement, the lists in the host's
// tag case, and what they hand the host.

#include "support/FakeToolHost.h"
#include "support/ListTestSupport.h"
#include "support/WindowTestSupport.h"

#include "elements/ui/ElementWindows.h"
#include "elements/ui/frmAttr.h"
#include "elements/ui/frmTag.h"
#include "platform/ui/Screen.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace quirnel;
using namespace quirnel::test;

namespace {

// Gives the tests a fresh fake host whose main window has a known place, because several expected
// positions are worked out from that window. The host sits in a pointer so that TearDown can
// choose when it goes.
class ElementWindowsTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        host = std::make_unique<FakeToolHost>();
        // The owner stands where a main window would.
        const QRect screen = Screen::availablePixels();
        host->hostWindow()->setGeometry(screen.x() + 40, screen.y() + 30, 800, 600);
    }
    void TearDown() override
    {
        // The windows go first: they are children of the host's window, and closing them writes
        // their place to the configuration, so the host and the base fixture must still be there.
        closeElementWindows();
        host.reset();
        WindowFixture::TearDown();
    }

    // The host's document with this text and selection (the caret at the end by default).
    void document(const QString& text, qint64 selStart = -1, qint64 selLength = 0)
    {
        host->text = text;
        // A negative start stands for the end of the text, so document("<TD ") puts the caret at
        // 4.
        host->selStart = selStart < 0 ? text.size() : selStart;
        host->selLength = selLength;
        // Cleared so that a true value seen later comes from the insertion and not from this
        // preparation.
        host->changed = false;
    }

    // Inside the class the member's name hides the free function, so the call has to name the
    // namespace.
    void showElementList() { quirnel::showElementList(*host); }
    void showElementEditor() { quirnel::showElementEditor(*host); }

    std::unique_ptr<FakeToolHost> host;
};

// Window sizes are written in twips, 1440 to the inch, and the pixel count depends on the screen.
// At 96 dots per inch a pixel is 15 twips, so 2000 twips are a little over 133 pixels.
int px(double twips) { return Screen::toPixels(twips); }

}  // namespace

TEST_F(ElementWindowsTest, ElementListFirstOpeningAndItsStoredPlace)
{
    showElementList();
    frmAttr* list = elementListWindow();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), "Element List");
    EXPECT_EQ(list->parentWidget(), host->hostWindow());
    EXPECT_EQ(list->size(), QSize(px(2000), px(5850)));
    EXPECT_EQ(list->lstTags->count(), 92);
    // The attribute list stays empty until an element is chosen.
    EXPECT_EQ(list->lstAttr->count(), 0);
    // The owner's lower right corner, kept on the screen.
    const QRect main = host->hostWindow()->frameGeometry();
    const QRect screen = Screen::availablePixels();
    // The smaller of two left edges: the one that lines up the right edges of both windows, and
    // the last one that still fits on the screen. QRect::right() is the last column inside the
    // rectangle, hence the + 1.
    EXPECT_NEAR(list->x(), std::min(main.x() + main.width() - list->width(), screen.right() + 1 - list->width()), 2);
    EXPECT_NEAR(list->y(), std::min(main.y() + main.height() - list->height(), screen.bottom() + 1 - list->height()), 2);

    showElementList();
    EXPECT_EQ(elementListWindow(), list) << "one instance";

    // The height asked for lies below the minimum of 2000 twips and is raised to it, while the
    // width of 3000 is taken as it is.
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
    // The place is stored relative to the usable area of the screen: the window was moved to
    // screen.y() plus 300 twips, and 300 is what is kept.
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
    // Three stored values that cannot be used as they stand. The top is pulled back until the
    // window ends at the lower edge of the screen, the left goes to the screen's left edge, and
    // the width is raised to the minimum of 2000 twips. No height is stored, so the window chooses
    // its own.
    setConfig("frmAttrTop", "999999");
    setConfig("frmAttrLeft", "-40");
    setConfig("frmAttrWidth", "500");
    showElementList();
    frmAttr* list = elementListWindow();
    const QRect screen = Screen::availablePixels();
    EXPECT_EQ(list->width(), px(2000));
    EXPECT_EQ(list->x(), screen.x());
    EXPECT_NEAR(list->y(), screen.y() + screen.height() - list->height(), 1);
}

TEST_F(ElementWindowsTest, ElementListWrapsTheDocumentSelection)
{
    // The caret is counted in the resulting document. In the first case 4 characters before the
    // tag, 3 of the tag and 4 of the word make 11, just before the end tag. The break puts the
    // caret after its two line breaks: 1 + 4 + 4 = 9. The selection for meta brings its own
    // leading blank, and 5 + 9 = 14 leaves the caret before the closing bracket.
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
        // Set before the window opens, since the rows are filled in with the tag case at that
        // moment and the row is looked up by its text.
        host->options.ElementsUpperCase = c.upper;
        document(c.text, c.selStart, c.selLength);
        // The counter runs on through the cases, so the check compares with its value before the
        // click.
        const int focus = host->focusRequests;
        showElementList();
        doubleClickRow(elementListWindow()->lstTags, c.row);
        EXPECT_EQ(host->text, c.result);
        EXPECT_EQ(host->selStart, c.caret);
        EXPECT_TRUE(host->changed);
        EXPECT_EQ(host->inserts.size(), 1);
        EXPECT_GT(host->focusRequests, focus) << "the document has the focus again";
        host->inserts.clear();
        // Closing makes the next case open a new window, filled in its own tag case.
        closeElementWindows();
    }
}

TEST_F(ElementWindowsTest, AttributeTakesTheColourOfItsPlace)
{
    const ColorScheme& colours = host->scheme;
    // At position 3 the caret is still inside the open tag in "<A " but already behind the bracket
    // in "<A>". Only the inside depends on the mode: Full uses the attribute colour, Minimal falls
    // back to the element colour, and None to the text colour.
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
        host->mode = c.mode;
        document(c.text, c.caret);
        // A value that no caret can have, so that the check after the click shows that the click
        // recorded the position.
        host->lastCaret = -1;
        showElementList();
        frmAttr* list = elementListWindow();
        clickRow(list->lstTags, "<A>");
        EXPECT_EQ(host->lastCaret, c.caret) << "a click on a list records the caret";
        doubleClickRow(list->lstAttr, "href=");
        EXPECT_EQ(host->text, QString(c.text).insert(c.caret, "href=\"\""));
        // The name, the equals sign and the first quote are 6 characters.
        EXPECT_EQ(host->selStart, c.caret + 6) << "between the quotes";
        ASSERT_EQ(host->plainInserts.size(), 1);
        // The scheme holds a colour as decimal text, whereas the insertion carries it as a number.
        EXPECT_EQ(host->plainInserts[0].colour, c.colour.toLongLong());
        EXPECT_TRUE(host->changed);
        host->plainInserts.clear();
        closeElementWindows();
    }

    // A bare switch goes in without quotes.
    document("<TD ");
    showElementList();
    clickRow(elementListWindow()->lstTags, "<TD>");
    doubleClickRow(elementListWindow()->lstAttr, "nowrap");
    EXPECT_EQ(host->text, "<TD nowrap");
    // Four characters were there before and the switch adds six, so the caret ends up behind it.
    EXPECT_EQ(host->selStart, 10);
}

TEST_F(ElementWindowsTest, ElementEditorNestsAtTheBoxCaret)
{
    document("say word now", 4, 4);
    showElementEditor();
    frmTag* ed = elementEditorWindow();
    ASSERT_TRUE(ed);
    EXPECT_EQ(ed->parentWidget(), host->hostWindow());
    EXPECT_EQ(ed->windowTitle(), "Quirnel Element Editor");
    EXPECT_EQ(ed->lstTags->count(), 92);

    // The first element wraps the document's selection. The next one goes in at the caret of the
    // box, which stands before the end tag, and so nests inside the first.
    doubleClickRow(ed->lstTags, "<B>");
    EXPECT_EQ(ed->insertText(), "<B>word</B>");
    EXPECT_EQ(ed->txtInsert->textCursor().position(), 7);
    doubleClickRow(ed->lstTags, "<I>");
    EXPECT_EQ(ed->insertText(), "<B>word<I></I></B>");
    // The caret moves on from 7 by the three characters of the new start tag.
    EXPECT_EQ(ed->txtInsert->textCursor().position(), 10);
    EXPECT_EQ(ed->lstAttr->count(), 16);
    doubleClickRow(ed->lstAttr, "title=");
    EXPECT_EQ(ed->insertText(), "<B>word<I>title=\"\"</I></B>");
    // From 10 the caret passes the name, the equals sign and the first quote, 7 characters, and
    // stands between the quotes.
    EXPECT_EQ(ed->txtInsert->textCursor().position(), 17);
    EXPECT_EQ(host->text, "say word now") << "the document waits for OK";
    EXPECT_FALSE(host->changed);

    QTest::mouseClick(ed->cmdOK, Qt::LeftButton);
    EXPECT_EQ(elementEditorWindow(), nullptr);
    EXPECT_EQ(host->text, "say <B>word<I>title=\"\"</I></B>\r\n now");
    ASSERT_EQ(host->inserts.size(), 1);  // one insertion: one Undo takes it back
    // OK adds one line break to the content of the box. It is handed over as a single newline
    // character and arrives in the document as carriage return and newline.
    EXPECT_EQ(host->inserts[0].TextBuffer, "<B>word<I>title=\"\"</I></B>\n");
    EXPECT_EQ(host->inserts[0].CaretBackOffset, 0);
    EXPECT_TRUE(host->changed);
    // Closing with OK stores the place as well.
    EXPECT_FALSE(config("frmTagTop").isEmpty());
    EXPECT_FALSE(config("frmTagLeft").isEmpty());
}

TEST_F(ElementWindowsTest, ElementEditorBreakClearAndCase)
{
    document("xy", 0, 1);
    host->options.ElementsUpperCase = false;
    showElementEditor();
    frmTag* ed = elementEditorWindow();
    doubleClickRow(ed->lstTags, "<br>");
    // Where the Element List writes two line breaks after BR, the editor writes one.
    EXPECT_EQ(ed->insertText(), "x<br>\n") << "one line break in the box";

    QTest::mouseClick(ed->cmdClear, Qt::LeftButton);
    EXPECT_EQ(ed->insertText(), "");
    // Rows filled in lower case insert in the case of the moment; the selection is taken again.
    host->options.ElementsUpperCase = true;
    // The row text serves merely as a key and is found in either case. The case of the inserted
    // tag comes from the option as it is now, so a lower case row gives upper case tags.
    doubleClickRow(ed->lstTags, "<td>");
    EXPECT_EQ(ed->insertText(), "<TD>x</TD>");
    EXPECT_EQ(ed->txtInsert->textCursor().position(), 5);

    QTest::mouseClick(ed->cmdCancel, Qt::LeftButton);
    EXPECT_EQ(elementEditorWindow(), nullptr);
    EXPECT_EQ(host->text, "xy");
    EXPECT_TRUE(host->inserts.isEmpty());
}

TEST_F(ElementWindowsTest, ElementEditorEmptySelectionAndEmptyOk)
{
    document("ab", 1);
    showElementEditor();
    frmTag* ed = elementEditorWindow();
    doubleClickRow(ed->lstTags, "<IMG>");
    // IMG has no end tag, so the caret at 4 stands before the closing bracket, where attributes
    // can follow.
    EXPECT_EQ(ed->insertText(), "<IMG>");
    EXPECT_EQ(ed->txtInsert->textCursor().position(), 4);
    ed->cmdClear_Click();
    doubleClickRow(ed->lstTags, "<!--_-->");
    EXPECT_EQ(ed->insertText(), "<!---->");
    // Position 4 is the middle of the empty comment, between its opening and closing marks.
    EXPECT_EQ(ed->txtInsert->textCursor().position(), 4);
    ed->cmdClear_Click();
    // The box is empty again here, so what is inserted is just the line break that OK adds.
    ed->cmdOK_Click();
    EXPECT_EQ(host->text, "a\r\nb") << "an empty box inserts one line break";
}

TEST_F(ElementWindowsTest, ElementEditorCentredOverItsOwner)
{
    showElementEditor();
    frmTag* ed = elementEditorWindow();
    EXPECT_EQ(ed->size(), QSize(px(6660), px(3615)));
    const QRect main = host->hostWindow()->frameGeometry();
    // Half of each width is rounded down on its own and the frame may add to the difference, hence
    // the tolerance of two pixels.
    EXPECT_NEAR(ed->x(), main.x() + main.width() / 2 - ed->width() / 2, 2);
    EXPECT_NEAR(ed->y(), main.y() + main.height() / 2 - ed->height() / 2, 2);
}

TEST_F(ElementWindowsTest, CaseChangeClosesBothAndTheNextOpeningUsesTheNewCase)
{
    showElementList();
    showElementEditor();
    host->options.ElementsUpperCase = false;
    // Changing the option does not touch the open windows; this call closes them, and both store
    // their place as they do when the user closes them.
    closeElementWindows();
    EXPECT_EQ(elementListWindow(), nullptr);
    EXPECT_EQ(elementEditorWindow(), nullptr);
    EXPECT_FALSE(config("frmAttrTop").isEmpty());
    EXPECT_FALSE(config("frmTagTop").isEmpty());
    showElementList();
    // Item 0 is the comment row, which looks the same in either case, so the first element is the
    // one to look at.
    EXPECT_EQ(elementListWindow()->lstTags->item(1)->text(), "<a>");
}
