// The Find & Replace window on the fake host: what it selects, replaces and reports.

#include "support/FakeToolHost.h"
#include "support/WindowTestSupport.h"

#include "core/FindReplace.h"
#include "core/ui/frmFind.h"
#include "platform/ui/Screen.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cctype>

using namespace quirnel;
using namespace quirnel::test;

namespace {

class FindWindowTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        searchState() = SearchState();
    }
    void TearDown() override
    {
        if (frmFind* f = findWindow())
            delete f;
        WindowFixture::TearDown();
    }

    // The host's document holds this text, caret at the start, and the Find window is open.
    frmFind& open(const QString& text)
    {
        host.text = text;
        showFindWindow(host);
        return *findWindow();
    }
    void select(qint64 start, qint64 length)
    {
        host.selStart = start;
        host.selLength = length;
    }
    QString lastMessage() { return prompts->shown.isEmpty() ? QString() : prompts->shown.last().text; }

    FakeToolHost host;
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
        EXPECT_EQ(host.selStart, hit);
        EXPECT_EQ(host.selLength, 3);
    }
    EXPECT_TRUE(prompts->shown.isEmpty());
    f.cmdFind->click();
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(prompts->shown[0].text, "Search for \"cat\" not found !");
    EXPECT_EQ(prompts->shown[0].title, "Quirnel Version 2");
    EXPECT_EQ(prompts->shown[0].style, vbInformation);
    EXPECT_EQ(host.selStart, c.hits.last());  // no wrap round, selection kept
    EXPECT_EQ(host.selLength, 3);
    EXPECT_EQ(host.found.size(), c.hits.size());
    EXPECT_FALSE(host.changed);
}

INSTANTIATE_TEST_SUITE_P(MatchCase, FindHitsTest,
                         ::testing::Values(FindHitsCase{false, {0, 4, 8}}, FindHitsCase{true, {0, 8}}));

// A find goes on one past the caret only while the caret still stands where it was recorded.
TEST_F(FindWindowTest, FindGoesOnPastTheRecordedCaretOnly)
{
    frmFind& f = open("aaa");
    f.txtFind->setText("a");
    f.cmdFind->click();
    EXPECT_EQ(host.selStart, 0);  // a new search starts at the caret itself
    f.cmdFind->click();
    EXPECT_EQ(host.selStart, 1);
    host.selStart = 0;  // moved away from the recorded caret: the search starts there
    host.selLength = 0;
    f.cmdFind->click();
    EXPECT_EQ(host.selStart, 0);
}

TEST_F(FindWindowTest, ReplaceGoesOnAfterTheInsertedTextSoAdjacentHitsAreAllReplaced)
{
    frmFind& f = open("aaaa");
    f.txtFind->setText("a");
    f.txtReplace->setText("b");
    f.cmdFind->click();
    for (int i = 0; i < 4; ++i)
        f.cmdReplace->click();
    EXPECT_EQ(host.text, "bbbb");
    EXPECT_EQ(lastMessage(), "Search for \"a\" completed :\r\r       4 items replaced.");
    EXPECT_EQ(searchState().ReplaceCount, 0);
    EXPECT_TRUE(host.changed);
    EXPECT_EQ(host.undoSteps, 4);  // one per replacement
}

// Replace writes the replacement over whatever is selected, a hit or not, and then finds the
// next hit; with nothing selected it does nothing at all.
struct ReplaceCase {
    const char* name;
    qint64 selStart, selLength;
    QString text;     // after the click
    qint64 foundAt;   // the selection after the click
    QString message;  // shown by the click, empty for none
    int undoSteps;
    friend void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }
};
class ReplaceTest : public FindWindowTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplaceTest, ReplaceActsOnAnySelectionAndOnlyOnOne)
{
    const ReplaceCase& c = GetParam();
    frmFind& f = open("ABC abc");
    f.txtFind->setText("abc");
    f.txtReplace->setText("x");
    f.chkCase->setChecked(true);
    select(c.selStart, c.selLength);
    f.cmdReplace->click();
    EXPECT_EQ(host.text, c.text);
    EXPECT_EQ(host.selStart, c.foundAt);
    EXPECT_EQ(lastMessage(), c.message);
    EXPECT_EQ(host.changed, c.undoSteps > 0);
    EXPECT_EQ(host.undoSteps, c.undoSteps);
}

INSTANTIATE_TEST_SUITE_P(
    Selections, ReplaceTest,
    ::testing::Values(
        ReplaceCase{"nothing selected", 1, 0, "ABC abc", 1, "", 0},
        ReplaceCase{"a hit", 4, 3, "ABC x", 5, "Search for \"abc\" completed :\r\r       1 item replaced.", 1},
        ReplaceCase{"not a hit under Match Case", 0, 3, "x abc", 2, "", 1},
        ReplaceCase{"any text", 2, 3, "ABxbc", 3, "Search for \"abc\" completed :\r\r       1 item replaced.", 1}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

struct ReplaceAllCase {
    bool matchCase;
    qint64 firstHit;  // where the first search stops, and the caret ends
    QString expected;
    QString message;
    friend void PrintTo(const ReplaceAllCase& c, std::ostream* os) { *os << "Match Case " << c.matchCase; }
};
class ReplaceAllTest : public FindWindowTest, public ::testing::WithParamInterface<ReplaceAllCase> {};

// Replace All matches the letter case exactly whatever Match Case says, wherever the caret stands;
// the caret ends on the first hit of its first search.
TEST_P(ReplaceAllTest, ReplaceAllMatchesCaseExactlyAndKeepsTheCaret)
{
    const ReplaceAllCase& c = GetParam();
    frmFind& f = open("Ab ab AB\r\nab");
    f.txtFind->setText("ab");
    f.txtReplace->setText("x");
    f.chkCase->setChecked(c.matchCase);
    host.setCaret(host.text.size());  // every hit lies before the caret
    f.cmdReplaceAll->click();
    EXPECT_EQ(host.replacements, QStringList({c.expected}));  // the whole text in one replacement
    EXPECT_EQ(host.text, c.expected);
    EXPECT_EQ(lastMessage(), c.message);
    EXPECT_EQ(host.selStart, c.firstHit);
    EXPECT_TRUE(host.changed);
}

INSTANTIATE_TEST_SUITE_P(
    MatchCase, ReplaceAllTest,
    ::testing::Values(
        ReplaceAllCase{false, 0, "Ab x AB\r\nx", "Search for \"ab\" completed :\r\r       2 items replaced."},
        ReplaceAllCase{true, 3, "Ab x AB\r\nx", "Search for \"ab\" completed :\r\r       2 items replaced."}));

TEST_F(FindWindowTest, ReplaceAllWithOnlyOtherCasedOccurrencesReplacesNothing)
{
    frmFind& f = open("ABC Abc");
    f.txtFind->setText("abc");
    f.txtReplace->setText("x");
    f.cmdReplaceAll->click();  // Match Case off
    EXPECT_EQ(host.text, "ABC Abc");
    // The first search finds the first of them; the exact-case replacement then finds none.
    EXPECT_EQ(host.selStart, 0);
    EXPECT_EQ(host.selLength, 3);
    EXPECT_EQ(lastMessage(), "Search for \"abc\" not found !");
    EXPECT_TRUE(host.replacements.isEmpty());
    EXPECT_FALSE(host.changed);
}

TEST_F(FindWindowTest, ReplaceAllWithNothingToReplaceOnlyReports)
{
    frmFind& f = open("abc");
    f.txtFind->setText("ABC");
    f.txtReplace->setText("x");
    f.chkCase->setChecked(true);
    f.cmdReplaceAll->click();
    EXPECT_EQ(host.text, "abc");
    EXPECT_EQ(prompts->shown.size(), 1) << "only the first search's message";
    EXPECT_EQ(lastMessage(), "Search for \"ABC\" not found !");
    EXPECT_TRUE(host.replacements.isEmpty());
    EXPECT_FALSE(host.changed);
}

TEST_F(FindWindowTest, OpeningPresetsTheSearch)
{
    host.text = "abc abc";
    host.setCaret(4);
    showFindWindow(host);
    frmFind* f = findWindow();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->parentWidget(), host.hostWindow());
    EXPECT_EQ(f->txtFind->text(), "");  // nothing selected, no earlier search
    EXPECT_FALSE(f->cmdFind->isEnabled());
    EXPECT_FALSE(f->cmdReplaceAll->isEnabled());
    EXPECT_EQ(host.selStart, 4);
    f->close();

    searchState().FindMatchCase = 1;
    select(5, 2);
    showFindWindow(host);
    f = findWindow();
    EXPECT_EQ(f->txtFind->text(), "bc");
    EXPECT_TRUE(f->chkCase->isChecked());
    EXPECT_TRUE(f->cmdReplace->isEnabled());
    EXPECT_EQ(host.selStart, 0);
    f->cmdFind->click();  // the new search starts at the top
    EXPECT_EQ(host.selStart, 1);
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
    host.text = "x\r\nab\r\ncd ab\r\ncd";
    select(3, 6);
    showFindWindow(host);
    frmFind* f = findWindow();
    EXPECT_EQ(f->txtFind->text(), "ab\r\ncd");
    f->cmdFind->click();
    EXPECT_EQ(host.selStart, 3);
    f->cmdFind->click();
    EXPECT_EQ(host.selStart, 10);
}
