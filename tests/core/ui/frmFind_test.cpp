#include "support/UiTestSupport.h"

#include "core/FindReplace.h"
#include "core/Workspace.h"
#include "core/ui/Editing.h"
#include "core/ui/frmFind.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/Screen.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace quirnel;
using namespace quirnel::test;

namespace {

class FindWindowTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        searchState() = SearchState();
    }
    void TearDown() override
    {
        if (frmFind* f = findWindow())
            delete f;
        UiFixture::TearDown();
    }

    // A started main window showing a saved document with this text, and the Find window open.
    frmFind& open(const QByteArray& text)
    {
        start(writeFile("page.html", text));
        showFindWindow();
        return *findWindow();
    }
    RichTextBox& editor() { return *w->txtEdit(workspace().ActiveDocIndex); }
    bool changed() { return w->document(workspace().ActiveDocIndex)->changed; }
    bool undoEnabled() { return w->menuItem(EditItem::Undo)->isEnabled(); }
    QString lastMessage() { return prompts->shown.isEmpty() ? QString() : prompts->shown.last().text; }
};

}  // namespace

struct FindHitsCase { bool matchCase; QList<qint64> hits; };
class FindHitsTest : public FindWindowTest, public ::testing::WithParamInterface<FindHitsCase> {};

TEST_P(FindHitsTest, FindSelectsHitsInTurnAndStopsAtTheEnd)
{
    const FindHitsCase& c = GetParam();
    frmFind& f = open("cat Cat cat");
    f.txtFind->setText("cat");
    f.chkCase->setChecked(c.matchCase);
    for (qint64 hit : c.hits) {
        f.cmdFind->click();
        EXPECT_EQ(editor().SelStart(), hit);
        EXPECT_EQ(editor().SelLength(), 3);
    }
    EXPECT_TRUE(prompts->shown.isEmpty());
    f.cmdFind->click();
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(prompts->shown[0].text, "Search for \"cat\" not found !");
    EXPECT_EQ(prompts->shown[0].title, "Quirnel Version 2");
    EXPECT_EQ(prompts->shown[0].style, vbInformation);
    EXPECT_EQ(editor().SelStart(), c.hits.last());  // no wrap round, selection kept
    EXPECT_EQ(editor().SelLength(), 3);
    EXPECT_FALSE(changed());
}

INSTANTIATE_TEST_SUITE_P(MatchCase, FindHitsTest,
                         ::testing::Values(FindHitsCase{false, {0, 4, 8}}, FindHitsCase{true, {0, 8}}));

// A hit far down is shown with lines of context around it, not on the last visible row, and the
// status bar names its line, as a caret move by the user does.
TEST_F(FindWindowTest, HitIsShownWithContextAndItsLineInTheStatusBar)
{
    QByteArray text;
    for (int i = 1; i <= 200; ++i)
        text += (i == 60 || i == 120 ? QByteArray("needle") : "line " + QByteArray::number(i)) + "\r\n";
    frmFind& f = open(text);
    f.txtFind->setText("needle");
    for (const qint64 line : {59, 119}) {
        SCOPED_TRACE(line);
        f.cmdFind->click();
        ASSERT_EQ(editor().lineFromChar(editor().SelStart()), line);
        const qint64 first = editor().firstVisibleLine();
        const qint64 rows = editor().SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
        ASSERT_GT(rows, 8);
        EXPECT_GE(line, first + 3);
        EXPECT_LE(line, first + rows - 1 - 3);
        EXPECT_EQ(w->panelText(3), QStringLiteral("Line %1").arg(line + 1));
    }
}

TEST_F(FindWindowTest, ReplaceGoesOnAfterTheInsertedTextSoAdjacentHitsAreAllReplaced)
{
    frmFind& f = open("aaaa");
    f.txtFind->setText("a");
    f.txtReplace->setText("b");
    f.cmdFind->click();
    for (int i = 0; i < 4; ++i)
        f.cmdReplace->click();
    EXPECT_EQ(editor().Text(), "bbbb");
    EXPECT_EQ(lastMessage(), "Search for \"a\" completed :\r\r       4 items replaced.");
    EXPECT_EQ(searchState().ReplaceCount, 0);
    EXPECT_TRUE(changed());
    EXPECT_TRUE(undoEnabled());
    UndoCommand();
    EXPECT_EQ(editor().Text(), "bbba");
}

TEST_F(FindWindowTest, ReplaceOnlyReplacesASelectedHitUnderTheCurrentMatchCase)
{
    frmFind& f = open("ABC abc");
    f.txtFind->setText("abc");
    f.txtReplace->setText("x");
    f.chkCase->setChecked(true);
    editor().setSelStart(0);
    editor().setSelLength(3);  // "ABC": no hit while Match Case is on
    f.cmdReplace->click();
    EXPECT_EQ(editor().Text(), "ABC abc");
    EXPECT_EQ(editor().SelStart(), 4);
    EXPECT_EQ(editor().SelLength(), 3);
    EXPECT_FALSE(changed());
    EXPECT_FALSE(undoEnabled());

    f.cmdReplace->click();
    EXPECT_EQ(editor().Text(), "ABC x");
    EXPECT_EQ(lastMessage(), "Search for \"abc\" completed :\r\r       1 item replaced.");
    EXPECT_TRUE(changed());
    UndoCommand();
    EXPECT_EQ(editor().Text(), "ABC abc");
}

struct ReplaceAllCase { bool matchCase; QString expected; QString message; };
class ReplaceAllTest : public FindWindowTest, public ::testing::WithParamInterface<ReplaceAllCase> {};

TEST_P(ReplaceAllTest, ReplaceAllHonoursMatchCaseAndKeepsTheCaret)
{
    const ReplaceAllCase& c = GetParam();
    frmFind& f = open("Ab ab AB\r\nab");
    f.txtFind->setText("ab");
    f.txtReplace->setText("x");
    f.chkCase->setChecked(c.matchCase);
    editor().setSelStart(editor().textLength());  // every hit lies before the caret
    const qint64 caret = editor().SelStart();
    f.cmdReplaceAll->click();
    EXPECT_EQ(editor().Text(), c.expected);
    EXPECT_EQ(lastMessage(), c.message);
    EXPECT_EQ(editor().SelStart(), std::min<qint64>(caret, c.expected.size()));
    EXPECT_TRUE(changed());
    EXPECT_TRUE(undoEnabled());
    UndoCommand();
    EXPECT_EQ(editor().Text(), "Ab ab AB\r\nab");
}

INSTANTIATE_TEST_SUITE_P(
    MatchCase, ReplaceAllTest,
    ::testing::Values(
        ReplaceAllCase{false, "x x x\r\nx", "Search for \"ab\" completed :\r\r       4 items replaced."},
        ReplaceAllCase{true, "Ab x AB\r\nx", "Search for \"ab\" completed :\r\r       2 items replaced."}));

TEST_F(FindWindowTest, ReplaceAllWithNothingToReplaceOnlyReports)
{
    frmFind& f = open("abc");
    f.txtFind->setText("ABC");
    f.txtReplace->setText("x");
    f.chkCase->setChecked(true);
    f.cmdReplaceAll->click();
    EXPECT_EQ(editor().Text(), "abc");
    EXPECT_EQ(lastMessage(), "Search for \"ABC\" not found !");
    EXPECT_FALSE(changed());
    EXPECT_FALSE(undoEnabled());
}

TEST_F(FindWindowTest, OpeningPresetsTheSearch)
{
    start(writeFile("page.html", "abc abc"));
    editor().setSelStart(4);
    showFindWindow();
    frmFind* f = findWindow();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->txtFind->text(), "");  // nothing selected, no earlier search
    EXPECT_FALSE(f->cmdFind->isEnabled());
    EXPECT_FALSE(f->cmdReplaceAll->isEnabled());
    EXPECT_EQ(editor().SelStart(), 4);
    f->close();

    searchState().FindMatchCase = 1;
    editor().setSelStart(5);
    editor().setSelLength(2);
    showFindWindow();
    f = findWindow();
    EXPECT_EQ(f->txtFind->text(), "bc");
    EXPECT_TRUE(f->chkCase->isChecked());
    EXPECT_TRUE(f->cmdReplace->isEnabled());
    EXPECT_EQ(editor().SelStart(), 0);
    f->cmdFind->click();  // the new search starts at the top
    EXPECT_EQ(editor().SelStart(), 1);
}

class CloseKeyTest : public FindWindowTest, public ::testing::WithParamInterface<Qt::Key> {};

TEST_P(CloseKeyTest, EnterAndEscCloseLikeCancelAndThePlaceIsRemembered)
{
    setConfig("frmFindTop", "1500");
    setConfig("frmFindLeft", "3000");
    frmFind& f = open("abc");
    f.txtFind->setText("b");
    f.chkCase->setChecked(true);
    f.move(f.pos() + QPoint(10, 20));
    QTest::keyClick(f.txtFind, GetParam());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(searchState().FindText, "b");
    EXPECT_EQ(searchState().FindMatchCase, 1);
    EXPECT_NEAR(config("frmFindTop").toDouble(), 1500 + Screen::toTwips(20), Screen::twipsPerPixel());
    EXPECT_NEAR(config("frmFindLeft").toDouble(), 3000 + Screen::toTwips(10), Screen::twipsPerPixel());
}

INSTANTIATE_TEST_SUITE_P(Keys, CloseKeyTest, ::testing::Values(Qt::Key_Escape, Qt::Key_Return));

TEST_F(FindWindowTest, TitleBarCloseKeepsTheSearchStateButSavesThePlace)
{
    frmFind& f = open("abc");
    f.txtFind->setText("c");
    f.close();
    EXPECT_EQ(searchState().FindText, "");
    EXPECT_FALSE(config("frmFindTop").isEmpty());
    EXPECT_FALSE(config("frmFindLeft").isEmpty());
}

TEST_F(FindWindowTest, SelectionAcrossALineBreakIsSearchedAsItStands)
{
    start(writeFile("page.html", "x\r\nab\r\ncd ab\r\ncd"));
    editor().setSelStart(3);
    editor().setSelLength(6);
    showFindWindow();
    frmFind* f = findWindow();
    EXPECT_EQ(f->txtFind->text(), "ab\r\ncd");
    f->cmdFind->click();
    EXPECT_EQ(editor().SelStart(), 3);
    f->cmdFind->click();
    EXPECT_EQ(editor().SelStart(), 10);
}
