/*
 * Runs the spell check command on the active document, with a dictionary made for the test and a
 * driver that answers the correction dialogs from scripts. The checker is installed before each
 * test and taken out after it. A test opens its text from a file, queues the answers, calls the
 * command, and then compares text, selection, changed mark and prompts. The driver has to exist
 * before the command is called, because the dialogs come up while the command runs.
 */
#include "support/SpellTestSupport.h"
#include "support/UiTestSupport.h"

#include "app/SpellCheckCommand.h"
#include "core/Workspace.h"
#include "core/ui/Editing.h"
#include "platform/ui/RichTextBox.h"

#include <QAction>

using namespace quirnel;
using namespace quirnel::test;

namespace {

const QString kTitle = QStringLiteral("Quirnel Spell Check");
const QString kQuestion = QStringLiteral("The highlighted text spelling has been checked...\r\n"
                                         "Would you like to check the entire document?");
const QString kCompleted = QStringLiteral("Spell check has been completed!");

class SpellCheckCommandTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // Replaces the program's checker, so which words count as wrong depends on the fixture's
        // word list and not on the machine's dictionaries.
        setWSpell1(dict.checker());
    }
    void TearDown() override
    {
        // The checker goes first, while the window and the dictionary files of the fixture still
        // exist.
        setWSpell1(nullptr);
        UiFixture::TearDown();
    }
    // Starts the window with a saved (unchanged) document holding the text.
    RichTextBox& open(const QByteArray& text)
    {
        start("\"" + writeFile("page.html", text) + "\"");
        return *w->txtEdit(1);
    }
    // The texts in the order shown, so comparing the whole list also proves that no other prompt
    // came up.
    QStringList promptTexts() const
    {
        QStringList texts;
        for (const auto& s : prompts->shown)
            texts.append(s.text);
        return texts;
    }

    SpellDictionaryFixture dict;
};

}  // namespace

TEST_F(SpellCheckCommandTest, EmptyDocumentIsOnlyReported)
{
    start();
    // No scripts: the test expects no dialog, and the count of answered dialogs below confirms it.
    SpellDialogDriver driver({});
    SpellCheckActiveDocument();
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(prompts->shown[0].text, "No text in window to spell check!");
    EXPECT_EQ(prompts->shown[0].style, vbExclamation);
    EXPECT_EQ(prompts->shown[0].title, kTitle);
    EXPECT_EQ(driver.dialogsAnswered(), 0);
}

TEST_F(SpellCheckCommandTest, MissingDictionaryIsReportedAndNothingChecked)
{
    RichTextBox& e = open("teh cat");
    auto checker = dict.checker();
    // The word list is there but the affix file is not, so the failure comes from one missing
    // file, and the message has to name it.
    checker->setMainDictionaryFiles(dict.dir.filePath("gone.aff"), dict.dic);
    setWSpell1(std::move(checker));
    SpellDialogDriver driver({});
    SpellCheckActiveDocument();
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_TRUE(prompts->shown[0].text.contains("gone.aff"));
    EXPECT_EQ(prompts->shown[0].title, kTitle);
    EXPECT_EQ(driver.dialogsAnswered(), 0);
    EXPECT_EQ(e.Text(), "teh cat");
    EXPECT_FALSE(w->document(1)->changed);
}

TEST_F(SpellCheckCommandTest, WholeDocumentIsCorrectedInPlace)
{
    // "teh" in the attribute and "zorp" in the comment are unknown words too, but the check must
    // pass over markup and ask about "Teh" and "dgo" alone.
    const QString original = "<p class=\"teh\">Teh cat sat</p>\r\n<b>dgo</b> ran\r\n<!-- zorp -->";
    RichTextBox& e = open(original.toUtf8());
    // The caret stands just before "-->", behind both corrections. These keep the length of the
    // words, so the same offset must hold afterwards.
    const qint64 caret = original.size() - 3;
    e.setSelStart(caret);
    QStringList asked;
    SpellDialogDriver driver({SpellDialogDriver::press(&asked, {Change, Change}, {"The", "dog"})});

    SpellCheckActiveDocument();

    const QString corrected = "<p class=\"teh\">The cat sat</p>\r\n<b>dog</b> ran\r\n<!-- zorp -->";
    EXPECT_EQ(asked, (QStringList{"Teh", "dgo"}));
    EXPECT_EQ(e.Text(), corrected);
    EXPECT_TRUE(w->document(1)->changed);
    EXPECT_EQ(e.SelStart(), caret);
    EXPECT_EQ(e.SelLength(), 0);
    EXPECT_EQ(promptTexts(), QStringList{kCompleted});
    EXPECT_EQ(prompts->shown[0].style, vbInformation);
}

TEST_F(SpellCheckCommandTest, UndoBringsBackTheTextFromBeforeTheCheck)
{
    RichTextBox& e = open("saved");
    // Undo has to return to this text and not to "saved", so the command must take a snapshot of
    // its own before it corrects anything.
    e.setText("cat teh");  // typing that no snapshot holds yet
    SpellDialogDriver driver({SpellDialogDriver::press(nullptr, {Change}, {"the"})});
    SpellCheckActiveDocument();
    ASSERT_EQ(e.Text(), "cat the");
    ASSERT_TRUE(w->menuItem(EditItem::Undo)->isEnabled());
    UndoCommand();
    EXPECT_EQ(e.Text(), "cat teh");
}

TEST_F(SpellCheckCommandTest, WholeDocumentWithoutCorrectionsStaysUnchanged)
{
    RichTextBox& e = open("teh cat zorp");
    QStringList asked;
    // Ignore and Add both leave the text as it is, so neither may mark the document as changed.
    SpellDialogDriver driver({SpellDialogDriver::press(&asked, {Ignore, Add})});
    SpellCheckActiveDocument();
    EXPECT_EQ(asked, (QStringList{"teh", "zorp"}));
    EXPECT_EQ(e.Text(), "teh cat zorp");
    EXPECT_FALSE(w->document(1)->changed);
    EXPECT_EQ(promptTexts(), QStringList{kCompleted});
}

// The selection "teh cat dgo" starts at offset 10 and is 11 characters long, with an unknown
// "zorp" on either side that the first check must not ask about.
TEST_F(SpellCheckCommandTest, SelectionIsCheckedThenTheDocumentOnRequest)
{
    struct Case {
        const char* name;
        SpellDialogDriver::Script selectionScript;
        int answer;
        QString text;
        bool changed;
        qint64 selLength;          // after the command
        QStringList askedInWhole;  // words the whole-document check asked about
    };
    const QString original = "zorp ran\r\nteh cat dgo\r\nzorp";
    const qint64 c = original.indexOf("teh");
    const qint64 len = QString("teh cat dgo").size();
    QStringList asked;
    // In the third case "there" is two characters longer than "teh" and "dog" as long as "dgo", so
    // the selection grows from 11 to 13. In the last case the whole check asks about "dgo" again,
    // although it was ignored in the selection, but not about the corrected "the".
    const std::vector<Case> cases = {
        {"a correction marks the document and stays selected",
         SpellDialogDriver::press(nullptr, {Change, Ignore}, {"the"}), vbNo, "zorp ran\r\nthe cat dgo\r\nzorp", true,
         len, {}},
        {"nothing corrected leaves the document unmarked", SpellDialogDriver::press(nullptr, {Ignore, Ignore}), vbNo,
         original, false, len, {}},
        {"a longer word widens the selection", SpellDialogDriver::press(nullptr, {Change, Change}, {"there", "dog"}),
         vbNo, "zorp ran\r\nthere cat dog\r\nzorp", true, len + 2, {}},
        {"yes goes on with the whole document",
         SpellDialogDriver::press(nullptr, {Change, Ignore}, {"the"}), vbYes, "zorp ran\r\nthe cat dgo\r\nzorp", true,
         0, {"zorp", "dgo", "zorp"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RichTextBox& e = open(original.toUtf8());
        e.setSelStart(c);
        e.setSelLength(len);
        prompts->answers = {k.answer};
        asked.clear();
        // The first script serves the check of the selection, the second the whole document. After
        // vbNo the second is not used, and `asked` must stay empty.
        SpellDialogDriver driver({k.selectionScript, SpellDialogDriver::press(&asked, {Ignore, Ignore, Ignore})});

        SpellCheckActiveDocument();

        EXPECT_EQ(e.Text(), k.text);
        EXPECT_EQ(w->document(1)->changed, k.changed);
        EXPECT_EQ(e.SelStart(), c);
        EXPECT_EQ(e.SelLength(), k.selLength);
        EXPECT_EQ(asked, k.askedInWhole);
        ASSERT_GE(prompts->shown.size(), 1);
        EXPECT_EQ(prompts->shown[0].text, kQuestion);
        EXPECT_EQ(prompts->shown[0].style, vbYesNo);
        EXPECT_EQ(prompts->shown[0].title, kTitle);
        // The closing message belongs to the whole document check; after vbNo the question is
        // followed by no such message.
        EXPECT_EQ(promptTexts().contains(kCompleted), k.answer == vbYes);
        // Each case needs a new window, as open() takes document 1, and an empty list of prompts,
        // as the question is looked for at index 0.
        TearDown();
        SetUp();
    }
}
