/*
 * Runs the editing commands against a started main window and checks the text, caret, changed
 * mark, Undo item, colours and line panel they leave behind. Most tests put text in the editor,
 * insert a snippet through the fixture's insert() and read the result back from the editor or from
 * the document. The colouring test instead compares a whole-document pass with a second text box
 * loaded from rich text. Tests that insert twice rely on the caret the first insertion leaves.
 */
#include "support/UiTestSupport.h"

#include "core/Document.h"
#include "core/RtfColor.h"
#include "core/Workspace.h"
#include "core/ui/Editing.h"
#include "platform/ui/RichTextBox.h"

#include <QAction>

using namespace quirnel;
using namespace quirnel::test;

namespace {
class EditingTest : public UiFixture {
protected:
    void insert(const QString& text, int offset = 0)
    {
        InsertSnippet(text, offset);
    }
};
}  // namespace

TEST_F(EditingTest, InsertionPutsTheCaretWhereTheUserTypesNext)
{
    start();
    struct Case {
        const char* name;
        QString before;     // document text
        qint64 selStart, selLength;
        QString snippet;
        int offset;
        QString after;      // document text afterwards
        qint64 caret;
    };
    const QString twenty = "01234567890123456789";
    // The offset counts back from the end of the inserted text. Wrapping "abc" inserts 10
    // characters, so offset 4 puts the caret at 10 - 4 = 6, just before "</B>". A negative offset
    // goes forward: 3 + 11 = 14, cut to 8 when the text ends there. The count is made after line
    // breaks become CR LF: "a\nb" turns into 4 characters, and 4 - 3 = 1.
    const std::vector<Case> cases = {
        {"offset 0: after the text", "xy", 1, 0, "<B>", 0, "x<B>y", 4},
        {"wrapping a selection", "abc", 0, 3, "<B>abc</B>", 4, "<B>abc</B>", 6},
        {"negative: forward into the text after", twenty, 0, 0, "<I>", -11, "<I>" + twenty, 14},
        {"negative past the end: at the end", "12345", 0, 0, "<I>", -11, "<I>12345", 8},
        {"across CR LF counts two", "", 0, 0, "<P>\r\nx", 3, "<P>\r\nx", 3},
        {"landing inside CR LF moves before the CR", "", 0, 0, "<P>\r\nx", 2, "<P>\r\nx", 3},
        {"a lone LF becomes a line break of two", "", 0, 0, "a\nb", 3, "a\r\nb", 1},
        {"a result below 0 stays after the text", "", 0, 0, "ab", 5, "ab", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor().setText(c.before);
        editor().setSelStart(c.selStart);
        editor().setSelLength(c.selLength);
        insert(c.snippet, c.offset);
        EXPECT_EQ(editor().Text(), c.after);
        EXPECT_EQ(editor().SelStart(), c.caret);
    }
}

TEST_F(EditingTest, ChangedMarkAfterInsertionAndReplacement)
{
    start();
    ASSERT_FALSE(doc().changed);
    ReplaceDocumentText("<HTML></HTML>");
    EXPECT_FALSE(doc().changed);  // replacement keeps the mark
    insert("<B>");
    EXPECT_TRUE(doc().changed);
    EXPECT_TRUE(w->menuItem(EditItem::Undo)->isEnabled());
    // The other direction: replacing the text does not clear a mark that is already set.
    ReplaceDocumentText("x");
    EXPECT_TRUE(doc().changed);
}

TEST_F(EditingTest, InsertedTextIsColouredOnItsOwn)
{
    start();
    // An open comment: coloured in its context, the snippet would take the comment's colour.
    // Position 5 is its "<" and 8 its "x".
    editor().setText("<!-- ");
    editor().setSelStart(5);
    insert("<B x=1>");
    EXPECT_EQ(editor().slotAt(5), ElementSlot);
    EXPECT_EQ(editor().slotAt(8), AttributeSlot);
}

TEST_F(EditingTest, UndoWalks)
{
    start();
    // Base "" (a new document), two insertions, then three Undos.
    insert("<A>");
    insert("<B>");
    EXPECT_EQ(editor().Text(), "<A><B>");
    UndoCommand();
    EXPECT_EQ(editor().Text(), "<A>");
    EXPECT_TRUE(w->menuItem(EditItem::Undo)->isEnabled());
    UndoCommand();
    EXPECT_EQ(editor().Text(), "");
    EXPECT_FALSE(w->menuItem(EditItem::Undo)->isEnabled());
    UndoCommand();  // nothing more
    EXPECT_EQ(editor().Text(), "");

    // Undo, then an edit, then Undo: the edit and the first Undo are both undone.
    insert("1");
    insert("2");
    UndoCommand();
    insert("3");
    UndoCommand();
    // The text was "1", then "12", then "1" again after the first Undo. The last Undo goes back
    // past that Undo to "12", not just to the "1" before the edit.
    EXPECT_EQ(editor().Text(), "12");
}

TEST_F(EditingTest, UndoAfterOpeningRestoresTheFileAndItsCaret)
{
    const QString file = writeFile("a.html", "<p>text</p>");
    start(file);
    editor().setSelStart(3);
    insert("<b>");
    UndoCommand();
    EXPECT_EQ(editor().Text(), "<p>text</p>");
    // The caret returns to 0, not to the 3 where the snippet went in.
    EXPECT_EQ(editor().SelStart(), 0);
    EXPECT_FALSE(w->menuItem(EditItem::Undo)->isEnabled());
}

TEST_F(EditingTest, WholeDocumentColouringKeepsTheMarkAndMatchesTheRichText)
{
    start();
    const QByteArray text = "<!DOCTYPE html>\r\n<a href=\"x y\">t</a><!-- c <!-- d --> e -->\r\nif (a >= b)";
    for (ColorMode mode : {ColorMode::None, ColorMode::Minimal, ColorMode::Full}) {
        workspace().preferences.colorMode = mode;
        // Set again for each mode, so the check below shows that colouring does not clear it.
        w->setChanged(1, true);
        ColorDocument(QString::fromUtf8(text));
        EXPECT_TRUE(doc().changed);
        RichTextBox reference;
        reference.setTextRTF(buildDocumentRtf(text, mode, "Arial", "8", workspace().preferences.colors));
        EXPECT_EQ(editor().textBytes(), reference.textBytes());
        EXPECT_EQ(editor().styleBytes(), reference.styleBytes()) << int(mode);
    }
}

TEST_F(EditingTest, LinePanelAndViewRecord)
{
    start();
    editor().setText("a\r\nb\r\nc");
    // Each CR LF counts as two positions, so 6 is the "c" on the third line.
    editor().setSelStart(6);
    RecordCaretAndLine();
    EXPECT_EQ(w->panelText(3), "Line 3");
    EXPECT_EQ(workspace().documents.view.LastCaret, 6);
    EXPECT_EQ(workspace().documents.view.FirstVisibleLine, 1);
    // A caret far beyond 16 bits is kept whole.
    editor().setText(QString(70000, 'x'));
    // Cut to 16 bits, this caret would be recorded as 7.
    editor().setSelStart(65536 + 7);
    RecordCaretAndLine();
    EXPECT_EQ(workspace().documents.view.SavedCaret, 65536 + 7);
}
