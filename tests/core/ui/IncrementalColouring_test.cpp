#include "support/HtmlSample.h"
#include "core/RtfColor.h"
#include "platform/ui/RichTextBox.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <random>

using namespace quirnel;

namespace {

// Fragments that open or close what the colouring tracks (comments, tags, quoted values), line
// breaks of every kind and non-ASCII text.
const char* const kFragments[] = {
    "<!--", "-->", "<!-", "--", "-", "<", ">", "<b>", "</p>", "<a href=\"x y\">", "=", "\"", " ",
    ",", "!", ">=", "><", "\r\n", "\r", "\n", "<!-- a\r\nb -->", "x=\"1\r\n2\" y", "é", "日本語", "word",
};

std::string mismatch(const QByteArray& got, const QByteArray& want)
{
    qsizetype i = 0;
    while (i < got.size() && i < want.size() && got[i] == want[i])
        ++i;
    return "first difference at byte " + std::to_string(i) + " of " + std::to_string(want.size());
}

class Editor {
public:
    explicit Editor(RichTextBox& e) : e_(e) {}
    qint64 length() const { return e_.SendScintilla(QsciScintillaBase::SCI_GETLENGTH); }
    // A byte offset moved back off UTF-8 continuation bytes (it may still split a CR LF).
    qint64 boundary(qint64 pos) const
    {
        const QByteArray t = e_.textBytes();
        while (pos > 0 && pos < t.size() && (uchar(t[pos]) & 0xc0) == 0x80)
            --pos;
        return pos;
    }
    void insert(qint64 pos, const QByteArray& bytes)
    {
        e_.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, static_cast<unsigned long>(pos), bytes.constData());
    }
    // Through the editor's own replacement of the selection, which reports edits differently.
    void replace(qint64 pos, qint64 n, const QByteArray& bytes)
    {
        e_.SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(pos), static_cast<long>(pos + n));
        e_.setSelText(QString::fromUtf8(bytes));
    }
    void remove(qint64 pos, qint64 n)
    {
        e_.SendScintilla(QsciScintillaBase::SCI_DELETERANGE, static_cast<unsigned long>(pos), static_cast<long>(n));
    }
    // The styles of the first bytes, once the editor has been asked to colour them (as it asks
    // for what it shows).
    QByteArray shownStyles(qint64 n)
    {
        e_.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, static_cast<long>(n));
        QByteArray out(n, '\0');
        for (qint64 i = 0; i < n; ++i)
            out[i] = char(e_.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(i)));
        return out;
    }
    void paint(qint64 pos, qint64 n, int style)
    {
        e_.SendScintilla(QsciScintillaBase::SCI_STARTSTYLING, static_cast<unsigned long>(pos), 0xffL);
        e_.SendScintilla(QsciScintillaBase::SCI_SETSTYLING, static_cast<unsigned long>(n), static_cast<long>(style));
    }

private:
    RichTextBox& e_;
};

// Gives one of the editor's limits another value for a test.
class Limit {
public:
    Limit(qsizetype& limit, qsizetype value) : limit_(limit), old_(limit) { limit = value; }
    ~Limit() { limit_ = old_; }

private:
    qsizetype& limit_;
    qsizetype old_;
};

}  // namespace

// After random edits (single or several between colourings, near and far from what they open or
// close, splitting CR LF pairs, over non-ASCII text, in the part already coloured or beyond it)
// and foreign styling, recolouring gives exactly the colours of a whole-document pass, in all the
// text or in the part the editor asks for. The same when a text set is coloured on another thread
// (which waits while the editor takes its colours, and is dropped at the first edit or when the
// editor goes).
TEST(IncrementalColouring, EqualsTheWholeDocumentPassAfterEveryEdit)
{
    for (const bool ahead : {false, true})
    for (ColorMode mode : {ColorMode::None, ColorMode::Minimal, ColorMode::Full}) {
        for (quint32 seed : {1u, 2u, 3u}) {
            // Any text coloured ahead, by a thread that keeps 1 KB ahead of the editor.
            const Limit from(RichTextBox::kColourAheadFrom, ahead ? 0 : RichTextBox::kColourAheadFrom);
            const Limit window(RichTextBox::kColourAheadWindow, 1024);
            RichTextBox box;
            Editor ed(box);
            box.setColouredText(generateSampleHtml(12 * 1024, seed), lineColouring(mode));
            std::mt19937 rng(seed * 7919u + quint32(mode));
            const auto below = [&](qint64 n) { return n > 0 ? qint64(rng() % quint64(n)) : 0; };
            for (int step = 0; step < 150; ++step) {
                if (step % 40 == 39)  // the same text afresh: nothing coloured yet
                    box.setColouredText(box.textBytes(), lineColouring(mode));
                const int edits = 1 + int(below(3));
                for (int k = 0; k < edits; ++k) {
                    const qint64 len = ed.length();
                    // A third of the edits land in the first lines, far above most of the text.
                    const qint64 pos = ed.boundary(below(3) == 0 ? below(std::min<qint64>(len, 200)) : below(len + 1));
                    const qint64 end = ed.boundary(std::min(len, pos + 1 + below(below(8) == 0 ? 800 : 12)));
                    const char* fragment = kFragments[below(std::size(kFragments))];
                    switch (below(6)) {
                    case 0:
                    case 1:
                        ed.insert(pos, fragment);
                        break;
                    case 2:
                    case 3:
                        ed.remove(pos, end - pos);
                        break;
                    case 4:
                        ed.replace(pos, below(2) ? end - pos : 0, fragment);
                        break;
                    default:  // colours set by someone else (a snippet's own, the text colour)
                        ed.paint(pos, std::min<qint64>(len - pos, 1 + below(40)), int(below(8)));
                        break;
                    }
                }
                box.recolour(lineColouring(mode));
                QByteArray want = colourSlots(box.textBytes(), mode);
                const bool whole = below(3) == 0;
                if (!whole)
                    want.truncate(below(want.size() + 1));
                const QByteArray got = whole ? box.styleBytes() : ed.shownStyles(want.size());
                ASSERT_TRUE(got == want) << "mode " << int(mode) << ", seed " << seed << ", step " << step << ": "
                                     << mismatch(got, want);
            }
        }
    }
}

// An edit recolours its own surroundings, not the whole text: a style far below it is left alone
// (it was painted without telling the editor, so only a whole restyle would touch it). Edits of
// either kind, adding and removing lines, keep the editor's record of the lines in step.
TEST(IncrementalColouring, LeavesTextBelowTheChangeAlone)
{
    RichTextBox box;
    Editor ed(box);
    box.setColouredText(generateSampleHtml(64 * 1024), lineColouring(ColorMode::Full));
    box.styleBytes();  // all coloured
    const long events = box.SendScintilla(QsciScintillaBase::SCI_GETMODEVENTMASK);
    box.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0UL);
    ed.paint(ed.length() - 10, 1, 7);
    box.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, static_cast<unsigned long>(events));

    const qint64 at = box.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 5UL);
    const std::vector<std::function<void()>> edits = {
        [&] { ed.insert(at, "<i>x</i>\r\n"); },
        [&] { ed.replace(at, 10, "<b>\r\n</b>\r\n"); },
        [&] { ed.remove(at, 12); },
        [&] { ed.replace(at, 0, "<p>\r\n"); },
    };
    for (const auto& edit : edits) {
        edit();
        box.recolour(lineColouring(ColorMode::Full));
        QByteArray want = colourSlots(box.textBytes(), ColorMode::Full);
        want[want.size() - 10] = 7;
        ASSERT_TRUE(box.styleBytes() == want) << mismatch(box.styleBytes(), want);
    }

    // A comment opened above runs on to the end of the text, and the recolouring with it.
    ed.insert(at, "<!--");
    box.recolour(lineColouring(ColorMode::Full));
    EXPECT_TRUE(box.styleBytes() == colourSlots(box.textBytes(), ColorMode::Full));
}

// Another mode, or text set with styles of its own, is coloured whole.
TEST(IncrementalColouring, OtherModeOrForeignTextColoursWhole)
{
    RichTextBox box;
    const QByteArray text = generateSampleHtml(8 * 1024);
    box.setColouredText(text, lineColouring(ColorMode::Minimal));
    box.recolour(lineColouring(ColorMode::Full));
    const QByteArray full = colourSlots(box.textBytes(), ColorMode::Full);
    EXPECT_TRUE(box.styleBytes() == full);
    box.setStyledText(box.textBytes(), QByteArray(full.size(), char(CommentSlot)));
    box.recolour(lineColouring(ColorMode::Full));
    EXPECT_TRUE(box.styleBytes() == full);
}

// A text longer than the blocks it is coloured in gets the colours of one pass, and its line
// states carry on across the blocks.
TEST(IncrementalColouring, LargeTextColoursAsOnePass)
{
    for (ColorMode mode : {ColorMode::Minimal, ColorMode::Full}) {
        RichTextBox box;
        Editor ed(box);
        box.setColouredText(generateSampleHtml(700 * 1024, 5), lineColouring(mode));
        ASSERT_TRUE(box.styleBytes() == colourSlots(box.textBytes(), mode)) << int(mode);
        ed.insert(ed.boundary(ed.length() - 1000), "<a b=\"");
        box.recolour(lineColouring(mode));
        ASSERT_TRUE(box.styleBytes() == colourSlots(box.textBytes(), mode)) << int(mode);
    }
}

// Typed text keeps the colour it was typed in until the next recolouring, whether the editor had
// shown its line already or not.
TEST(IncrementalColouring, EditsKeepTheirColoursUntilRecoloured)
{
    const QByteArray text = "<p>x</p>\r\n<i>y</i>";
    for (bool colouredFirst : {false, true}) {
        RichTextBox box;
        Editor ed(box);
        box.setColouredText(text, lineColouring(ColorMode::Full));
        if (colouredFirst)
            box.styleBytes();
        box.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 2UL);
        QTest::keyClicks(&box, "<b>");
        QByteArray want = colourSlots(box.textBytes(), ColorMode::Full);
        want.replace(2, 3, QByteArray(3, char(TextSlot)));
        EXPECT_EQ(box.styleBytes(), want) << colouredFirst;
        box.recolour(lineColouring(ColorMode::Full));
        EXPECT_EQ(box.styleBytes(), colourSlots(box.textBytes(), ColorMode::Full)) << colouredFirst;
    }
}

TEST(RichTextBox, RichTextGivesTheColoursOfItsSlots)
{
    RichTextBox e;
    ColorScheme scheme;
    BuildColorTable(scheme);
    const QByteArray text = "a<B x=\"1\">b<!-- c -->";
    e.setTextRTF(buildDocumentRtf(text, ColorMode::Full, "Arial", "10", scheme));
    EXPECT_EQ(e.Text(), QString::fromUtf8(text));
    EXPECT_EQ(e.styleBytes(), colourSlots(text, ColorMode::Full));
    EXPECT_EQ(e.slotColours().value(1), 16711680);
    EXPECT_EQ(e.fontName(), "Arial");
    EXPECT_EQ(e.fontSize(), 10);
    // A snippet goes in at the caret coloured on its own.
    e.setSelStart(1);
    e.setSelRTF(buildSnippetRtf("<I>", ColorMode::Full, "Arial", "10", scheme));
    EXPECT_EQ(e.Text(), "a<I><B x=\"1\">b<!-- c -->");
    EXPECT_EQ(e.slotAt(1), ElementSlot);
    EXPECT_EQ(e.SelStart(), 4);
}

namespace {

// Lowers the length past which lines are shown in pieces, for a test.
struct SmallPieces {
    SmallPieces(qsizetype longLine, qsizetype piece)
        : longLine(RichTextBox::kLongLine, longLine), piece(RichTextBox::kPiece, piece)
    {
    }
    Limit longLine, piece;
};

// A page with long lines (its line breaks mostly blanks) and some short ones.
QByteArray minified(qsizetype bytes, quint32 seed)
{
    QByteArray text = generateSampleHtml(bytes, seed);
    for (qsizetype i = 0; i < text.size(); ++i)
        if ((text[i] == '\r' || text[i] == '\n') && i % 97 != 0)
            text[i] = ' ';
    return text;
}

}  // namespace

// Long lines are shown in pieces, yet the text, positions, lines and colours given out are those
// of the text itself, after edits anywhere (across the pieces' ends too) through the positions or
// straight in the editor.
TEST(LongLines, PiecesNeverShowInTextPositionsLinesOrColours)
{
    const SmallPieces small(3000, 400);
    for (ColorMode mode : {ColorMode::Minimal, ColorMode::Full}) {
        RichTextBox box;
        Editor ed(box);
        const QByteArray original = minified(60 * 1024, 7);
        box.setColouredText(original, lineColouring(mode));
        ASSERT_GT(box.softBreakCount(), 10);
        ASSERT_TRUE(box.textBytes() == toCrLf(original));
        std::mt19937 rng(11u + quint32(mode));
        const auto below = [&](qint64 n) { return n > 0 ? qint64(rng() % quint64(n)) : 0; };
        for (int step = 0; step < 60; ++step) {
            const QByteArray text = box.textBytes();
            const QString qtext = QString::fromUtf8(text);
            ASSERT_EQ(box.textLength(), qtext.size()) << step;
            ASSERT_EQ(box.Text(), qtext) << step;
            // Positions and lines of the text itself.
            for (int k = 0; k < 20; ++k) {
                qint64 p = below(qtext.size() + 1);
                if (p > 0 && p < qtext.size() && qtext[p] == u'\n' && qtext[p - 1] == u'\r')
                    --p;
                box.setSelStart(p);
                ASSERT_EQ(box.SelStart(), p) << step;
                // Lines as the editor counts them (a lone CR or LF the raw edits leave ends one too).
                qint64 line = 0, lineStart = 0;
                for (qint64 i = 0; i < p; ++i)
                    if (qtext[i] == u'\n' || (qtext[i] == u'\r' && (i + 1 >= qtext.size() || qtext[i + 1] != u'\n'))) {
                        ++line;
                        lineStart = i + 1;
                    }
                ASSERT_EQ(box.lineFromChar(p), line) << step;
                ASSERT_EQ(box.lineIndex(line), lineStart) << step;
                box.setSelLength(below(3000));
                ASSERT_EQ(box.SelText(), qtext.mid(p, box.SelLength())) << step;
            }
            // An edit: through positions, or straight in the editor's bytes.
            const char* fragment = kFragments[below(std::size(kFragments))];
            if (below(2)) {
                box.setSelStart(below(qtext.size() + 1));
                box.setSelLength(below(below(4) == 0 ? 2000 : 20));
                box.setSelText(QString::fromUtf8(fragment));
            } else {
                const qint64 pos = ed.boundary(below(ed.length() + 1));
                if (below(2))
                    ed.insert(pos, fragment);
                else
                    ed.remove(pos, ed.boundary(std::min(ed.length(), pos + 1 + below(900))) - pos);
            }
            box.recolour(lineColouring(mode));
            const QByteArray got = box.styleBytes();
            const QByteArray want = colourSlots(box.textBytes(), mode);
            ASSERT_TRUE(got == want) << "mode " << int(mode) << ", step " << step << ": " << mismatch(got, want);
        }
    }
}

// A minified page of a few megabytes: the editor lays out short pieces, not the one long line, so
// it opens, shows and takes a key at once (it took seconds for each while the line was whole).
// The editor's own copy and drag hand out the selection as the user sees it: a selection over the
// end of a piece must not carry the soft break into the clipboard or into the place it is dropped.
TEST(LongLines, CopyAndDragLeaveThePiecesOut)
{
    const SmallPieces small(3000, 400);
    RichTextBox box;
    box.setColouredText(minified(20 * 1024, 5), lineColouring(ColorMode::Full));
    ASSERT_GT(box.softBreakCount(), 5);
    const QString text = box.Text();
    box.setSelStart(1000);
    box.setSelLength(3000);
    const QString selected = box.SelText();
    ASSERT_EQ(selected, text.mid(1000, 3000));
    QApplication::clipboard()->clear();
    box.copy();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), selected.toStdString());
    box.cut();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), selected.toStdString());
    EXPECT_EQ(box.Text(), text.left(1000) + text.mid(4000));
}

TEST(LongLines, AMinifiedPageOpensAndTakesAKeyAtOnce)
{
    QByteArray page = generateSampleHtml(4 * 1024 * 1024, 3);
    std::replace(page.begin(), page.end(), '\r', ' ');
    std::replace(page.begin(), page.end(), '\n', ' ');
    RichTextBox box;
    box.resize(600, 400);
    box.show();
    QElapsedTimer t;
    t.start();
    box.setColouredText(page, lineColouring(ColorMode::Full));
    box.viewport()->repaint();
    box.setSelStart(box.textLength() / 2);
    box.SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
    QTest::keyClick(&box, Qt::Key_X);
    box.viewport()->repaint();
    EXPECT_LT(t.elapsed(), 1500);
    const long lines = box.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
    for (long l = 0; l < lines; ++l)
        ASSERT_LE(box.SendScintilla(QsciScintillaBase::SCI_LINELENGTH, static_cast<unsigned long>(l)),
                  RichTextBox::kPiece + 2);
    EXPECT_EQ(box.lineFromChar(box.textLength()), 0);
    EXPECT_EQ(box.textBytes().size(), page.size() + 1);
}
