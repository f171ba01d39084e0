/*
 * Checks the HTML that the form builders make from filled-in fields. Each builder takes a field
 * struct, and most tests compare its whole output, line breaks included, with a literal. Typed
 * text goes into the markup unchanged, and the case options affect only element and attribute
 * names. The builders differ in what they do with empty fields and in where a description goes,
 * which is what most rows are about.
 */
#include "elements/FormMarkup.h"

#include "support/TagCaseSupport.h"

#include <gtest/gtest.h>

using namespace quirnel;
using quirnel::test::caseOptions;

namespace {

const TagCaseOptions kUpper = caseOptions(true);
const TagCaseOptions kLower = caseOptions(false);
const DescriptionPlace kBefore = DescriptionPlace::BeforeTag;
const DescriptionPlace kAfter = DescriptionPlace::AfterTag;

}  // namespace

// The action attribute is written even when the address is empty, unlike the empty fields of the
// controls below. Mailto puts "mailto:" before the address, while a script address stays as typed,
// with its "&" not escaped. The two line breaks leave an empty line between the tags for the
// form's content.
TEST(FormMarkup, FormElement)
{
    using F = FormElementFields;
    const struct {
        const char* name;
        F fields;
        TagCaseOptions options;
        const char* markup;
    } cases[] = {
        {"defaults, empty address", F{}, kUpper,
         "<FORM method=\"post\" enctype=\"application/x-www-form-urlencoded\" action=\"\">\r\n\r\n</FORM>"},
        {"get, plain text, mailto", F{F::Get, F::PlainText, F::Mailto, "me@example.org"}, kUpper,
         "<FORM method=\"get\" enctype=\"text/plain\" action=\"mailto:me@example.org\">\r\n\r\n</FORM>"},
        {"multi-part to a script, lower case, as typed", F{F::Post, F::MultiPart, F::CgiScript, "/cgi-bin/a?x=1&y"},
         kLower, "<form method=\"post\" enctype=\"multipart/form-data\" action=\"/cgi-bin/a?x=1&y\">\r\n\r\n</form>"},
        {"upper-case attributes", F{}, caseOptions(true, false),
         "<FORM METHOD=\"post\" ENCTYPE=\"application/x-www-form-urlencoded\" ACTION=\"\">\r\n\r\n</FORM>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formElementMarkup(c.fields, c.options), QString::fromLatin1(c.markup));
    }
}

TEST(FormMarkup, RadioAndCheckBox)
{
    const struct {
        const char* name;
        // The first flag chooses a check box over a radio button and the last one adds "checked".
        // Between them come the place of the description, its text, the name and the value; an
        // empty name or value leaves out its attribute.
        ChoiceFields fields;
        TagCaseOptions options;
        const char* markup;
    } cases[] = {
        {"radio before, all filled and checked", {false, kBefore, "Yes", "q1", "y", true}, kUpper,
         "Yes<INPUT type=\"radio\" name=\"q1\" value=\"y\" checked><BR>\r\n"},
        {"check box after", {true, kAfter, "Extra", "x", "1", false}, kUpper,
         "<INPUT type=\"checkbox\" name=\"x\" value=\"1\">Extra<BR>\r\n"},
        {"empty fields write only the type", {false, kBefore, "", "", "", false}, kUpper,
         "<INPUT type=\"radio\"><BR>\r\n"},
        {"lower case, after", {false, kAfter, "a", "", "", true}, kLower, "<input type=\"radio\" checked>a<br>\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(choiceMarkup(c.fields, c.options), QString::fromLatin1(c.markup));
    }
}

// The description is handled differently on the two sides. Before the tag, an empty one adds
// nothing, not even a line break; after the tag, the break behind </SELECT> is written in any
// case, so an empty description leaves <BR> on a line of its own.
TEST(FormMarkup, SelectionList)
{
    const QStringList three{"red", "green", "blue"};
    const struct {
        const char* name;
        // Starts with the flag for multiple choice and ends with the values and the index of the
        // selected one. The index counts from 0, so 1 selects "green", and -1 selects none.
        ListFields fields;
        TagCaseOptions options;
        const char* markup;
    } cases[] = {
        {"three values, the second selected", {false, kBefore, "Colour:", "c", three, 1}, kUpper,
         "Colour:\r\n<SELECT name=\"c\">\r\n\t<OPTION value=\"red\">red\r\n"
         "\t<OPTION value=\"green\" selected>green\r\n\t<OPTION value=\"blue\">blue\r\n</SELECT><BR>\r\n"},
        {"no values, multiple", {true, kBefore, "", "m", {}, -1}, kUpper,
         "<SELECT name=\"m\" multiple>\r\n</SELECT><BR>\r\n"},
        {"after the tag with an empty description", {false, kAfter, "", "", {"a"}, -1}, kUpper,
         "<SELECT>\r\n\t<OPTION value=\"a\">a\r\n</SELECT>\r\n<BR>\r\n"},
        {"after the tag with a description, lower case", {false, kAfter, "Pick", "p", {"a"}, 0}, kLower,
         "<select name=\"p\">\r\n\t<option value=\"a\" selected>a\r\n</select>\r\nPick\r\n<br>\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listMarkup(c.fields, c.options), QString::fromLatin1(c.markup));
    }
}

// A control writes only the attributes of its kind, even if other boxes were filled in: the text
// box drops rows, cols and accept, and the text area drops maxlength and size and puts the value
// between its tags.
TEST(FormMarkup, TextBoxesAndArea)
{
    using T = TextFields;
    const struct {
        const char* name;
        // After kind, place, description, name and value come maxlength, size, rows, cols and
        // accept. The numbers are strings copied as typed, without trimming or range checks, so "
        // 20 ", "ten" and "-1" all reach the markup.
        TextFields fields;
        TagCaseOptions options;
        const char* markup;
    } cases[] = {
        {"text box before, every box typed: no rows, cols or accept",
         {T::TextBox, kBefore, "Name:", "n", "v", "20", "10", "3", "40", "image/*"}, kUpper,
         "Name:<INPUT type=\"text\" name=\"n\" value=\"v\" maxlength=\"20\" size=\"10\"><BR>\r\n"},
        {"password after", {T::Password, kAfter, "Secret", "p", "", "8", "", "", "", ""}, kUpper,
         "<INPUT type=\"password\" name=\"p\" maxlength=\"8\">Secret<BR>\r\n"},
        {"file with accept", {T::File, kBefore, "", "f", "", "", "30", "", "", "image/*"}, kUpper,
         "<INPUT type=\"file\" name=\"f\" size=\"30\" accept=\"image/*\"><BR>\r\n"},
        {"text area: rows and cols, the value as content, no maxlength",
         {T::TextArea, kBefore, "Notes:", "t", "Hello", "99", "5", "4", "40", ""}, kUpper,
         "Notes:<TEXTAREA name=\"t\" rows=\"4\" cols=\"40\">Hello</TEXTAREA><BR>\r\n"},
        {"text area after, lower case", {T::TextArea, kAfter, "N", "", "", "", "", "", "", ""}, kLower,
         "<textarea></textarea>N<br>\r\n"},
        {"numbers typed with blanks around them", {T::TextBox, kBefore, "", "", "", " 20 ", "", "", "", ""}, kUpper,
         "<INPUT type=\"text\" maxlength=\" 20 \"><BR>\r\n"},
        {"size that is no number, as typed", {T::TextBox, kBefore, "", "", "", "", "ten", "", "", ""}, kUpper,
         "<INPUT type=\"text\" size=\"ten\"><BR>\r\n"},
        {"size zero and a negative maxlength", {T::File, kBefore, "", "", "", "-1", "0", "", "", ""}, kUpper,
         "<INPUT type=\"file\" maxlength=\"-1\" size=\"0\"><BR>\r\n"},
        {"rows too large, cols with a fraction", {T::TextArea, kBefore, "", "", "", "", "", "40000", "2.5", ""},
         kUpper, "<TEXTAREA rows=\"40000\" cols=\"2.5\"></TEXTAREA><BR>\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(textMarkup(c.fields, c.options), QString::fromLatin1(c.markup));
    }
}

TEST(FormMarkup, ButtonsAndHidden)
{
    using B = ButtonFields;
    // The picture and alignment are given here on purpose: a submit button has to ignore them, and
    // only the image button writes src and align.
    EXPECT_EQ(buttonMarkup(B{B::Submit, "Send", "go.gif", "top"}, kUpper),
              "<INPUT type=\"submit\" value=\"Send\"><BR>\r\n");
    EXPECT_EQ(buttonMarkup(B{B::Reset, "", "", ""}, kUpper), "<INPUT type=\"reset\"><BR>\r\n");
    EXPECT_EQ(buttonMarkup(B{B::Image, "Go", "go.gif", "middle"}, kUpper),
              "<INPUT type=\"image\" value=\"Go\" src=\"go.gif\" align=\"middle\"><BR>\r\n");
    EXPECT_EQ(buttonMarkup(B{B::Image, "", "", ""}, kLower), "<input type=\"image\"><br>\r\n");
    // A hidden field ends with a line break but no <BR>, unlike the buttons above.
    EXPECT_EQ(hiddenMarkup(HiddenFields{"id", "42"}, kUpper), "<INPUT type=\"hidden\" name=\"id\" value=\"42\">\r\n");
    EXPECT_EQ(hiddenMarkup(HiddenFields{}, kLower), "<input type=\"hidden\">\r\n");
}
