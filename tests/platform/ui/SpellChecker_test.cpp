/*
 * Checks a spell checker that stops at an unknown word and waits for a decision, first through
 * direct calls and at the end through its dialog. The direct tests set the text, call beginCheck,
 * read notFoundWord and answer it until atEnd turns true; the answer itself moves the checker on
 * to the next unknown word. Other tests let Start run the check as a whole. The fixture's dict
 * hands out the checkers and the user dictionary folder, so two checkers in one test share what
 * was stored.
 */
#include "support/SpellTestSupport.h"

#include "platform/SpellWords.h"
#include "platform/ui/MessageBox.h"

#include <QListWidget>
#include <QSignalSpy>

using namespace quirnel;
using namespace quirnel::test;

namespace {

enum class Decision { Ignore, IgnoreAll, Change, ChangeAll, Add };

struct Step {
    Decision decision;
    // Read only for Change and ChangeAll. The empty default lets the other decisions be written
    // with a single value, as in {Ignore}.
    QString to = {};
};

// One text and the answers given to it. The test notes one word per step, so steps and asked need
// the same length.
struct CheckCase {
    const char* name;
    QString text;
    QList<Step> steps;
    QStringList asked;  // the unknown words, in the order they came up
    QString result;
    // Counts ReplaceWord signals, not decisions: one ChangeAll on three occurrences gives 3, and
    // changing a word to itself gives 0.
    int replaced;
};

void decide(SpellChecker& c, const Step& s)
{
    switch (s.decision) {
    case Decision::Ignore: c.ignore(); break;
    case Decision::IgnoreAll: c.ignoreAll(); break;
    case Decision::Change: c.change(s.to); break;
    case Decision::ChangeAll: c.changeAll(s.to); break;
    case Decision::Add: c.add(); break;
    }
}

class SpellCheckerTest : public ::testing::Test {
protected:
    SpellDictionaryFixture dict;
};

}  // namespace

TEST_F(SpellCheckerTest, DecisionsShapeTheCheckedText)
{
    using enum Decision;
    const std::vector<CheckCase> cases = {
        {"change with other lengths keeps later words in place", "thee catt sat", {{Change, "the"}, {Change, "cat"}},
         {"thee", "catt"}, "the cat sat", 2},
        {"ignore asks again at the next occurrence", "zorp cat zorp", {{Ignore}, {Ignore}}, {"zorp", "zorp"},
         "zorp cat zorp", 0},
        {"ignore all passes every later occurrence of that spelling", "zorp cat zorp Zorp", {{IgnoreAll}, {Ignore}},
         {"zorp", "Zorp"}, "zorp cat zorp Zorp", 0},
        {"change all replaces every later occurrence", "teh cat teh dog teh", {{ChangeAll, "the"}}, {"teh"},
         "the cat the dog the", 3},
        {"add passes later occurrences", "blorf a blorf", {{Add}}, {"blorf"}, "blorf a blorf", 0},
        {"changing to the same word is no replacement", "zorp", {{Change, "zorp"}}, {"zorp"}, "zorp", 0},
        {"markup is never asked about", "<p title=\"zorp\" zorpattr>teh</p><!-- zorp --><script>zorp</script>",
         {{Change, "the"}}, {"teh"}, "<p title=\"zorp\" zorpattr>the</p><!-- zorp --><script>zorp</script>", 1},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto checker = dict.checker();
        // Change All and Add of one case must not reach the next.
        checker->setUserDictionaryFolder(dict.dir.filePath(c.name));
        // Attached before the check begins, so that replacements made on the way to the first
        // unknown word would be counted too.
        QSignalSpy replaced(checker.get(), &SpellChecker::ReplaceWord);
        checker->setText(c.text);
        ASSERT_TRUE(checker->beginCheck());
        QStringList asked;
        for (const Step& s : c.steps) {
            // Stops a case whose check ended too early, before a word is read and answered that is
            // not there.
            ASSERT_FALSE(checker->atEnd());
            asked.append(checker->notFoundWord());
            decide(*checker, s);
        }
        EXPECT_TRUE(checker->atEnd());
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(checker->Text(), c.result);
        EXPECT_EQ(replaced.count(), c.replaced);
    }
}

TEST_F(SpellCheckerTest, UnknownWordComesWithPositionSuggestionsAndContext)
{
    auto checker = dict.checker();
    checker->setText("The cat\r\n<b>sat</b> on teh mat.\r\nand ran");
    ASSERT_TRUE(checker->beginCheck());
    EXPECT_EQ(checker->notFoundWord(), "teh");
    // The position counts from 0 in the raw text, markup and line breaks included: 7 for the first
    // line's letters, 2 for CR LF, 10 for the bold word with its tags and 4 for " on " make 23.
    EXPECT_EQ(checker->notFoundPosition(), 23);
    EXPECT_TRUE(checker->suggestions().contains("the"));
    // The context is the whole line of the word with its tags, but without the CR LF on either
    // side.
    EXPECT_EQ(checker->context(), "<b>sat</b> on teh mat.");
    checker->cancel();
    EXPECT_TRUE(checker->atEnd());
    EXPECT_EQ(checker->Text(), "The cat\r\n<b>sat</b> on teh mat.\r\nand ran");
}

TEST_F(SpellCheckerTest, UserDictionariesPersistAcrossCheckers)
{
    {
        auto first = dict.checker();
        ASSERT_TRUE(first->load());
        // The three files exist as soon as load returns, before a word has been added or
        // corrected.
        for (auto f : {SpellChecker::AddedWords, SpellChecker::Corrections, SpellChecker::ProgramWords})
            EXPECT_TRUE(QFile::exists(dict.userFile(f))) << f;
        first->setText("blorf teh zorp");
        ASSERT_TRUE(first->beginCheck());
        first->add();
        first->changeAll("the");
        first->ignoreAll();
        EXPECT_TRUE(first->atEnd());
    }
    // Read after the first checker is gone, so the words must have reached the disk. A correction
    // is one line, the wrong and the right word with a TAB between them.
    EXPECT_EQ(readDictionaryFile(dict.userFile(SpellChecker::AddedWords)), QStringList{"blorf"});
    EXPECT_EQ(readDictionaryFile(dict.userFile(SpellChecker::Corrections)), QStringList{"teh\tthe"});

    // A new checker knows the added word, corrects on its own and asks about the ignored word.
    auto second = dict.checker();
    QSignalSpy replaced(second.get(), &SpellChecker::ReplaceWord);
    second->setText("blorf teh zorp");
    ASSERT_TRUE(second->beginCheck());
    // The check passes "blorf", corrects "teh" without asking and stops at "zorp", because Ignore
    // All lasts only as long as its checker.
    EXPECT_EQ(second->notFoundWord(), "zorp");
    EXPECT_EQ(second->Text(), "blorf the zorp");
    ASSERT_EQ(replaced.count(), 1);
    EXPECT_EQ(replaced[0], (QVariantList{"teh", "the"}));

    // Without the dialog only the auto-corrections are made.
    second->setShowDialog(false);
    second->setText("teh cat teh zorp");
    // With the dialog off, Start succeeds even though "zorp" is still unknown; it stays in the
    // text as it was.
    EXPECT_TRUE(second->Start());
    EXPECT_EQ(second->Text(), "the cat the zorp");
}

TEST_F(SpellCheckerTest, MissingMainDictionaryIsAnError)
{
    auto checker = dict.checker();
    const QString missing = dict.dir.filePath("none.dic");
    checker->setMainDictionaryFiles(dict.aff, missing);
    checker->setText("teh");
    EXPECT_FALSE(checker->Start());
    // The message has to name the file that could not be found, and the text must stay untouched.
    EXPECT_TRUE(checker->errorString().contains(missing));
    EXPECT_EQ(checker->Text(), "teh");
}

TEST_F(SpellCheckerTest, WordsThatCannotBeStoredAreReported)
{
    auto p = std::make_unique<ScriptedPrompter>();
    // The prompter moves into setPrompter, so this plain pointer is the only way left to read what
    // was shown. Don't use it after another prompter is set at the end of the test.
    ScriptedPrompter* prompts = p.get();
    setPrompter(std::move(p));
    // A plain file at the folder's path keeps the dictionary files from being created inside it.
    SpellDictionaryFixture::write(dict.userFolder, "a file where the folder should be");
    auto checker = dict.checker();
    checker->setText("blorf blorf");
    ASSERT_TRUE(checker->beginCheck());
    checker->add();
    EXPECT_TRUE(checker->atEnd());  // still known for this session
    // One message for the one add; the second "blorf" passes without a question or another
    // message.
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_TRUE(prompts->shown[0].text.contains("userdic.tlx"));
    EXPECT_EQ(prompts->shown[0].style, vbExclamation);
    setPrompter(std::make_unique<ScriptedPrompter>());
}

TEST_F(SpellCheckerTest, DialogShowsTheWordAndPassesDecisions)
{
    auto checker = dict.checker();
    checker->setText("thee cat zorp dgo");
    checker->setShowContext(true);
    checker->setShowDialog(true);
    // The driver must be in place before Start, which has finished with the dialog when it
    // returns. One dialog serves the whole check: each click on a decision loads the next unknown
    // word into the same controls.
    SpellDialogDriver driver({[](SpellDialog& d) {
        EXPECT_EQ(d.txtNotFound->text(), "thee");
        EXPECT_TRUE(d.txtContext->isVisible());
        EXPECT_EQ(d.txtContext->text(), "thee cat zorp dgo");
        // An empty list would have no first item, and the next line would read through a null
        // pointer.
        ASSERT_GT(d.lstSuggestions->count(), 0);
        EXPECT_EQ(d.txtChangeTo->text(), d.lstSuggestions->item(0)->text());
        d.txtChangeTo->clear();
        EXPECT_FALSE(d.cmdChange->isEnabled());
        EXPECT_FALSE(d.cmdChangeAll->isEnabled());
        d.txtChangeTo->setText("the");
        d.cmdChange->click();
        EXPECT_EQ(d.txtNotFound->text(), "zorp");
        d.cmdIgnore->click();
        EXPECT_EQ(d.txtNotFound->text(), "dgo");
        d.lstSuggestions->setCurrentRow(d.lstSuggestions->count() - 1);
        const QString picked = d.lstSuggestions->currentItem()->text();
        EXPECT_EQ(d.txtChangeTo->text(), picked);
        // Cancel ends the check but keeps what was changed before it: "thee" stays corrected,
        // while "dgo" remains although a suggestion was picked.
        d.cmdCancel->click();
        EXPECT_FALSE(d.isVisible());
    }});
    EXPECT_TRUE(checker->Start());
    EXPECT_EQ(driver.dialogsAnswered(), 1);
    EXPECT_EQ(checker->Text(), "the cat zorp dgo");
    EXPECT_TRUE(checker->atEnd());
}
