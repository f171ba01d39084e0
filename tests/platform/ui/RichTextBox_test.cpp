/*
 * Checks a text box built on QScintilla whose positions, lengths and line starts count UTF-16
 * units, while the editor beneath it holds UTF-8 bytes. Fixed cases cover line breaks, selection,
 * wrapping, the Change signal and NULs. The random test edits both through the box and by direct
 * Scintilla messages, then compares the box's answers with the editor's own count, so the box has
 * to keep up with changes it did not make itself. The drop test sends drag events straight to the
 * viewport.
 */
#include "platform/ui/RichTextBox.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <algorithm>
#include <iterator>
#include <random>
#include <gtest/gtest.h>

using namespace quirnel;

TEST(RichTextBox, LineBreaksAreCrLfAndCountTwo)
{
    RichTextBox e;
    // Three breaks of different kinds each become two units: 8 letters and 6 units of breaks make
    // 14. The lines then start at 0, 4, 8 and 12.
    e.setText("ab\ncd\r\nef\rgh");
    EXPECT_EQ(e.Text(), "ab\r\ncd\r\nef\r\ngh");
    EXPECT_EQ(e.textLength(), 14);
    e.setSelStart(4);
    EXPECT_EQ(e.SelStart(), 4);
    // With the caret at 4, -1 asks for the line the caret is on.
    EXPECT_EQ(e.lineFromChar(-1), 1);
    EXPECT_EQ(e.lineIndex(2), 8);
    // A position between CR and LF moves to just before the CR.
    e.setSelStart(3);
    EXPECT_EQ(e.SelStart(), 2);
}

TEST(RichTextBox, PositionsCountUtf16UnitsOfNonAsciiText)
{
    RichTextBox e;
    e.setText(QString::fromUtf8("éa€\r\n😀b"));
    EXPECT_EQ(e.textLength(), 3 + 2 + 3);
    struct Case { qint64 pos; QString selectedToEnd; };
    // The units are é 0, a 1, € 2, CR 3, LF 4, the emoji 5 and 6, b 7, and the end 8. Positions 4
    // and 6 are left out because they fall inside a pair.
    const std::vector<Case> cases = {{1, QString::fromUtf8("a€\r\n😀b")}, {3, QString::fromUtf8("\r\n😀b")},
                                     {5, QString::fromUtf8("😀b")}, {7, "b"}, {8, ""}};
    for (const Case& c : cases) {
        e.setSelStart(c.pos);
        EXPECT_EQ(e.SelStart(), c.pos);
        // Longer than the text that is left, so the selection is cut at the end and SelLength
        // gives the units really selected.
        e.setSelLength(100);
        EXPECT_EQ(e.SelText(), c.selectedToEnd) << c.pos;
        EXPECT_EQ(e.SelLength(), c.selectedToEnd.size()) << c.pos;
    }
}

TEST(RichTextBox, SelTextReplacesTheSelection)
{
    RichTextBox e;
    e.setText("hello world");
    e.setSelStart(6);
    e.setSelLength(5);
    // The LF goes in as CR LF, so the new text is 5 + 2 + 1 units long and the caret ends behind
    // it, at 6 + 8 = 14.
    e.setSelText("there\n!");
    EXPECT_EQ(e.Text(), "hello there\r\n!");
    EXPECT_EQ(e.SelStart(), 14);
}

TEST(RichTextBox, WrapFollowsTheRightMargin)
{
    RichTextBox e;
    e.setRightMargin(0);
    EXPECT_EQ(e.wrapMode(), QsciScintilla::WrapWord);
    e.setRightMargin(RichTextBox::kNoWrapMargin);
    EXPECT_EQ(e.wrapMode(), QsciScintilla::WrapNone);
}

TEST(RichTextBox, ChangeFiresOnEditsOnly)
{
    RichTextBox e;
    e.setText("abc");
    // Made after setText, so that filling the box is not counted.
    QSignalSpy spy(&e, &RichTextBox::Change);
    e.setSelStart(1);
    e.setSelLength(1);
    e.setSelColor(255);
    EXPECT_EQ(spy.count(), 0);
    e.setSelText("x");
    // At least one, as a replacement may be signalled as a deletion and an insertion.
    EXPECT_GE(spy.count(), 1);
}

TEST(RichTextBox, NulBytesSurvive)
{
    RichTextBox e;
    // The length is given because a plain C string would stop at the NUL.
    e.setText(QString::fromUtf8(QByteArray("a\0b", 3)));
    EXPECT_EQ(e.textBytes(), QByteArray("a\0b", 3));
}

// The program counts the editor's lines in UTF-16 units itself. After random edits (line breaks
// split and joined, multi-byte characters, bytes that are no valid UTF-8, whole texts set again)
// every line starts where the editor's own count of the text before it says.
TEST(RichTextBox, LineStartsAgreeWithTheEditorsCountAfterEveryEdit)
{
    // Stray bytes can also join into a character: E6 97 and a lone 80 count three units apart, but
    // side by side they are one character of one unit. A correct count therefore has to look at
    // the bytes around an edit.
    const char* const fragments[] = {"x", "\r\n", "\r", "\n", "\xc3\xa9", "\xe6\x97\xa5\r\n\xf0\x9f\x98\x80",
                                     "a\nb\rc\r\nd", "\xe6\x97", "\x80", "\xed\xa0\x80", "<p>word</p>\r\n"};
    using Sci = QsciScintillaBase;
    RichTextBox e;
    e.setText(QString::fromUtf8("first\r\nsecond \xc3\xa9\r\n\r\nthird \xf0\x9f\x98\x80\r\n"));
    std::mt19937 rng(3);
    const auto below = [&](qint64 n) { return n > 0 ? qint64(rng() % quint64(n)) : 0; };
    const auto unitsBefore = [&](long byte) { return e.SendScintilla(Sci::SCI_COUNTCODEUNITS, 0UL, byte); };
    for (int step = 0; step < 600; ++step) {
        const long length = e.SendScintilla(Sci::SCI_GETLENGTH);
        // Any byte offset will do, even one inside a character or a CR LF.
        const unsigned long pos = static_cast<unsigned long>(below(length + 1));
        // Setting the whole text again happens in only one of eight draws of the last two cases,
        // about one step in 24. More often would hide errors that build up over a run of small
        // edits.
        switch (below(6)) {
        case 0:
        case 1:
            e.SendScintilla(Sci::SCI_INSERTTEXT, pos, fragments[below(std::size(fragments))]);
            break;
        case 2:
            e.SendScintilla(Sci::SCI_DELETERANGE, pos, static_cast<long>(std::min<qint64>(length - pos, below(40))));
            break;
        case 3:
            e.SendScintilla(Sci::SCI_SETSEL, pos, static_cast<long>(std::min<qint64>(length, pos + below(10))));
            // fromUtf8 turns invalid bytes into replacement characters, so unlike the raw insert
            // above this one adds valid text.
            e.setSelText(QString::fromUtf8(fragments[below(std::size(fragments))]));
            break;
        case 4:
            if (below(8) == 0)
                e.setStyledText(e.textBytes(), QByteArray());  // the bytes as they are
            break;
        default:
            if (below(8) == 0)
                e.setText(e.Text());
            break;
        }
        const long lines = e.SendScintilla(Sci::SCI_GETLINECOUNT);
        for (long line = 0; line < lines; ++line) {
            const long start = unitsBefore(e.SendScintilla(Sci::SCI_POSITIONFROMLINE, line));
            ASSERT_EQ(e.lineIndex(line), start) << "step " << step << ", line " << line;
            ASSERT_EQ(e.lineFromChar(start), line) << "step " << step << ", line " << line;
            // The unit before a line's start belongs to the line above, which tests both sides of
            // the boundary.
            if (line > 0)
                ASSERT_EQ(e.lineFromChar(start - 1), line - 1) << "step " << step << ", line " << line;
        }
        ASSERT_EQ(e.textLength(), unitsBefore(e.SendScintilla(Sci::SCI_GETLENGTH))) << "step " << step;
    }
}

// A drop into the document keeps every byte of its text, NULs too, as a paste does,
// and its line breaks become CR LF; dropped from elsewhere, it is one edit at the drop point.
TEST(RichTextBox, ADropKeepsEveryByte)
{
    const struct {
        const char* name;
        QString dropped;
        QByteArray after;
    } cases[] = {
        {"a NUL and a line break", QString::fromUtf8(QByteArray("x\0y\nz", 5)), QByteArray("x\0y\r\nzab", 8)},
        {"a NUL at the end", QString::fromUtf8(QByteArray("x\0", 2)), QByteArray("x\0ab", 4)},
        {"no NUL, as before", QStringLiteral("x\r\ny"), QByteArray("x\r\nyab")},
    };
    RichTextBox e;
    e.resize(300, 200);
    e.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        e.setText(QStringLiteral("ab"));
        // Made anew for each case after the text is set, so it counts only what the drop does.
        QSignalSpy changes(&e, &RichTextBox::Change);
        QMimeData data;
        data.setText(c.dropped);
        const QPoint start(2, 4);  // before "ab"
        QDragEnterEvent enter(start, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The drag has to be accepted on entry before the drop is sent, as in a real drag.
        QApplication::sendEvent(e.viewport(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(start, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(e.viewport(), &drop);
        EXPECT_TRUE(drop.isAccepted());
        EXPECT_EQ(e.textBytes(), c.after);
        EXPECT_GE(changes.count(), 1);
    }
}
