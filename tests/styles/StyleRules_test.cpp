/*
 * Checks the texts behind the class and id editor without a window. The kind selects the caption,
 * the label and the prefix, and classRuleText then takes the prefixed name as its suffix. It
 * attaches that name either to a listed selector or, document wide, to an asterisk.
 */
#include "styles/StyleRules.h"

#include <gtest/gtest.h>

using namespace quirnel;

namespace {

const TagCaseOptions kUpper{true, true};
const TagCaseOptions kLower{false, true};

TEST(StyleRules, KindDecidesCaptionLabelAndPrefix)
{
    struct Row { const char* kind; const char* caption; const char* label; const char* prefix; };
    // The kind is compared with its case, so "Class" falls through to the same placeholder texts
    // and empty prefix as an empty kind.
    const Row rows[] = {
        {"class", "Quirnel Class Editor", "Class Name", "."},
        {"id", "Quirnel Id Editor", "ID Name", "#"},
        {"", "Caption controlled in code", "xxxxx Name", ""},
        {"Class", "Caption controlled in code", "xxxxx Name", ""},
    };
    for (const Row& r : rows) {
        const StyleRuleKindTexts t = styleRuleKindTexts(QString::fromLatin1(r.kind));
        EXPECT_EQ(t.caption, QString::fromLatin1(r.caption)) << r.kind;
        EXPECT_EQ(t.label, QString::fromLatin1(r.label)) << r.kind;
        EXPECT_EQ(t.prefix, QString::fromLatin1(r.prefix)) << r.kind;
    }
}

TEST(StyleRules, RuleOnASelectorOrDocumentWide)
{
    struct Row { const char* name; const char* suffix; bool wide; const char* selector; TagCaseOptions options; const char* expected; };
    // The document wide flag wins over the selector, which is why "nonsense" still gives a rule
    // there. Without the flag, a selector that is empty, unlisted or in mixed case gives an empty
    // string, which a caller can take as a refusal. The suffix is copied unchanged, blank
    // included, as in P.Odd Name.
    const Row rows[] = {
        {"document wide class", ".info", true, "", kUpper, "*.info {\r\n\r\n}\r\n"},
        {"document wide ignores the selector", "#main", true, "nonsense", kLower, "*#main {\r\n\r\n}\r\n"},
        {"id on an element, upper case", "#main", false, "DIV", kUpper, "DIV#main {\r\n\r\n}\r\n"},
        {"id on an element, lower case", "#main", false, "div", kLower, "div#main {\r\n\r\n}\r\n"},
        {"class between element and pseudo part", ".nav", false, "A:HOVER", kLower, "a.nav:hover {\r\n\r\n}\r\n"},
        {"name as typed", ".Odd Name", false, "P", kUpper, "P.Odd Name {\r\n\r\n}\r\n"},
        {"no selector builds no rule", ".info", false, "", kUpper, ""},
        {"unlisted selector builds no rule", ".info", false, "BLINK", kUpper, ""},
        {"mixed case builds no rule", ".info", false, "Div", kUpper, ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(classRuleText(QString::fromLatin1(r.suffix), r.wide, QString::fromLatin1(r.selector), r.options)
                      .toStdString(),
                  r.expected)
            << r.name;
}

}  // namespace
