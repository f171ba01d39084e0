/*
 * Drives the class and id editor from its fields to the text in the fake host. The host supplies
 * the element case and the selector entries when a window is built, so useCase has to run before
 * the constructor wherever a test depends on them. OK either inserts one rule and closes the
 * window, or shows one message and leaves text, caret and window alone. The last test opens the
 * style windows by name through the tool window registry.
 */
#include "support/FakeToolHost.h"
#include "support/WindowTestSupport.h"

#include "core/ui/ToolWindows.h"
#include "styles/Selectors.h"
#include "styles/ui/StyleWindows.h"
#include "styles/ui/frmStyClass.h"
#include "styles/ui/frmStyLink.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace quirnel;
using namespace quirnel::test;

namespace {

class StyleRuleEditorTest : public WindowFixture {
protected:
    FakeToolHost host;

    // Sets the option and the entries together, since the window takes its list from the host and
    // the rule its case from the option. The old entries are cleared first, so a test can switch
    // case repeatedly and still have 91.
    void useCase(bool upperElements)
    {
        host.options.ElementsUpperCase = upperElements;
        host.selectors.clear();
        for (const QString& s : cssSelectors())
            host.selectors.append(upperElements ? s : s.toLower());
    }
};

}  // namespace

TEST_F(StyleRuleEditorTest, KindSetsCaptionAndLabelAndTheListShowsTheElementCase)
{
    useCase(false);
    // Both kinds run through the same checks, because the kind changes only the caption and the
    // label here.
    for (auto [kind, caption, label] : {std::tuple{"class", "Quirnel Class Editor", "Class Name"},
                                        {"id", "Quirnel Id Editor", "ID Name"}}) {
        frmStyClass w(host, QString::fromLatin1(kind));
        EXPECT_EQ(w.windowTitle(), caption);
        EXPECT_EQ(w.lblName->text(), label);
        EXPECT_EQ(w.cboStyClass->count(), 91);
        EXPECT_EQ(w.cboStyClass->itemText(27), "div");
        EXPECT_EQ(w.cboStyClass->currentText(), "") << "no entry chosen";
        EXPECT_TRUE(w.optStyClass[0]->isChecked());
        // The two radio buttons switch the selector list off and on again, so a change of mind
        // leaves it usable.
        w.optStyClass[1]->click();
        EXPECT_FALSE(w.cboStyClass->isEnabled()) << "Document Wide needs no selector";
        w.optStyClass[0]->click();
        EXPECT_TRUE(w.cboStyClass->isEnabled());
    }
}

TEST_F(StyleRuleEditorTest, OkWritesTheRuleWithTheCaretInsideOrRefuses)
{
    const struct {
        const char* name;
        const char* kind;
        bool upper;
        const char* typed;
        bool documentWide;
        const char* selector;
        // The row's outcome hangs on this field: the loop reads its first character, and an empty
        // string selects the branch that expects a message.
        const char* inserted;   // empty: refused with the message
        const char* message;
    } cases[] = {
        {"class document wide", "class", true, "info", true, "", "*.info {\r\n\r\n}\r\n", ""},
        {"id on DIV", "id", true, "main", false, "DIV", "DIV#main {\r\n\r\n}\r\n", ""},
        {"id on div in lower case", "id", false, "main", false, "div", "div#main {\r\n\r\n}\r\n", ""},
        {"class on a pseudo selector", "class", false, "nav", false, "a:hover", "a.nav:hover {\r\n\r\n}\r\n", ""},
        {"empty name before the selector", "class", true, "", false, "", "", "Please enter a name!"},
        {"empty name, document wide", "id", true, "", true, "", "", "Please enter a name!"},
        {"no selector chosen", "class", true, "info", false, "", "", "Please choose a Selector!"},
        {"a selector that builds no rule", "class", true, "info", false, "BLINK", "", "Please choose a Selector!"},
        {"a selector in mixed case", "class", true, "info", false, "Div", "", "Please choose a Selector!"},
    };
    // The name is checked before the selector: with both empty the message asks for a name.
    // Document Wide lifts only the need for a selector, so an empty name is still refused there.
    // An unlisted or mixed case selector gets the same message as an empty one, because neither
    // builds a rule.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useCase(c.upper);
        host.text = "ab\r\ncd";
        host.selStart = 2;
        host.selLength = 0;
        // The host outlives the windows of the loop, so its records are emptied for the counts
        // below to cover one case.
        host.inserts.clear();
        host.messages.clear();
        frmStyClass w(host, QString::fromLatin1(c.kind));
        w.show();
        w.txtName->setText(QString::fromLatin1(c.typed));
        w.optStyClass[c.documentWide ? 1 : 0]->click();
        // setEditText works on a disabled combo too, so the same steps serve the document wide
        // rows.
        w.cboStyClass->setEditText(QString::fromLatin1(c.selector));
        w.cmdOK->click();
        if (*c.inserted) {
            ASSERT_EQ(host.inserts.size(), 1);
            EXPECT_EQ(host.inserts[0].TextBuffer, c.inserted);
            // For *.info the rule is 15 characters long, so the caret expected below is 2 + 15 - 5
            // = 12: right after "ab", the eight characters of the first line and its CRLF.
            EXPECT_EQ(host.text, "ab" + QString::fromLatin1(c.inserted) + "\r\ncd");
            // Four back from the end stands between the empty line's CR and LF; the editor puts
            // the caret before the CR, at the start of the line between the braces.
            EXPECT_EQ(host.caret(), 2 + qsizetype(strlen(c.inserted)) - 5) << "on the line between the braces";
            EXPECT_TRUE(host.messages.isEmpty());
            EXPECT_FALSE(w.isVisible());
        } else {
            EXPECT_TRUE(host.inserts.isEmpty());
            EXPECT_EQ(host.caret(), 2) << "the caret stays";
            ASSERT_EQ(host.messages.size(), 1);
            EXPECT_EQ(host.messages[0].text, c.message);
            EXPECT_EQ(host.messages[0].title, "Incomplete Field Error");
            EXPECT_EQ(host.messages[0].style, 48);
            EXPECT_TRUE(w.isVisible()) << "the window stays open";
        }
    }
}

TEST_F(StyleRuleEditorTest, CancelWritesNothing)
{
    frmStyClass w(host, "class");
    w.show();
    w.txtName->setText("info");
    // Name and Document Wide are set so that OK would have written a rule; the empty insert list
    // is then due to Cancel.
    w.optStyClass[1]->click();
    w.cmdCancel->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(host.inserts.isEmpty());
}

TEST_F(StyleRuleEditorTest, OpenedByNameAsModalWindows)
{
    useCase(true);
    // The names have to be registered before openToolWindow can find them.
    registerStyleWindows();
    // The third value of the request arrives as the kind, which the Id caption below confirms.
    ASSERT_TRUE(openToolWindow("frmStyClass", host, ToolOpenRequest{true, QString(), "id"}));
    auto* rule = qobject_cast<frmStyClass*>(QApplication::activeModalWidget());
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->windowTitle(), "Quirnel Id Editor");
    EXPECT_EQ(rule->parentWidget(), host.hostWindow());
    // Closed before the next window opens, so that the second lookup finds the link editor.
    rule->close();
    pump();

    ASSERT_TRUE(openToolWindow("frmStyLink", host, ToolOpenRequest{true}));
    auto* link = qobject_cast<frmStyLink*>(QApplication::activeModalWidget());
    ASSERT_TRUE(link);
    EXPECT_EQ(link->windowTitle(), "Link Element Editor");
    link->close();
    pump();
}
