#include "platform/ui/RichTextBox.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace quirnel;

TEST(RichTextBox, LineBreaksAreCrLfAndCountTwo)
{
    RichTextBox e;
    e.setText("ab\ncd\r\nef\rgh");
    EXPECT_EQ(e.Text(), "ab\r\ncd\r\nef\r\ngh");
    EXPECT_EQ(e.textLength(), 14);
    e.setSelStart(4);
    EXPECT_EQ(e.SelStart(), 4);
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
    const std::vector<Case> cases = {{1, QString::fromUtf8("a€\r\n😀b")}, {3, QString::fromUtf8("\r\n😀b")},
                                     {5, QString::fromUtf8("😀b")}, {7, "b"}, {8, ""}};
    for (const Case& c : cases) {
        e.setSelStart(c.pos);
        EXPECT_EQ(e.SelStart(), c.pos);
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
    e.setSelText("there\n!");
    EXPECT_EQ(e.Text(), "hello there\r\n!");
    EXPECT_EQ(e.SelStart(), 14);
}

TEST(RichTextBox, SpanExtendsOverCharactersNotInTheSet)
{
    RichTextBox e;
    e.setText("<BODY bgcolor=red>text");
    e.setSelStart(1);
    e.Span(">", true, true);
    EXPECT_EQ(e.SelText(), "BODY bgcolor=red");
    e.setSelStart(5);
    e.Span(" ", true, false);
    EXPECT_EQ(e.SelText(), " ");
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
    QSignalSpy spy(&e, &RichTextBox::Change);
    e.setSelStart(1);
    e.setSelLength(1);
    e.setSelColor(255);
    EXPECT_EQ(spy.count(), 0);
    e.setSelText("x");
    EXPECT_GE(spy.count(), 1);
}

TEST(RichTextBox, NulBytesSurvive)
{
    RichTextBox e;
    e.setText(QString::fromUtf8(QByteArray("a\0b", 3)));
    EXPECT_EQ(e.textBytes(), QByteArray("a\0b", 3));
}
