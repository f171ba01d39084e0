/*
 * Checks the table of HTML elements and attributes as plain data, with no window open. The row
 * functions give strings such as the one for A in angle brackets, and the same strings go back in
 * as keys to look up an element or its attributes. Counts and totals fix the size of the table,
 * while sort order, spelling and a few exact lists fix its content. A change to one attribute
 * therefore has to be carried through the count of its element, the grand total and sometimes the
 * exact lists together.
 */
#include "elements/Vocabulary.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace quirnel;

namespace {

// The two flags point in opposite directions: true asks for upper case elements but for lower case
// attributes. So (false, false) gives lower case elements with upper case attributes.
TagCaseOptions caseOptions(bool elementsUpper, bool attributesLower)
{
    TagCaseOptions o;
    o.ElementsUpperCase = elementsUpper;
    o.AttributesLowerCase = attributesLower;
    return o;
}

// An entry that takes a value ends in an equals sign and a bare switch does not, so "href="
// becomes "href" and "nowrap" comes back unchanged. Order is checked on these names because the
// sign would disturb it: "accept" sorts before "accept-charset", but "accept=" sorts after it,
// since the hyphen is below the equals sign.
QString attributeName(const QString& entry)
{
    return entry.endsWith(u'=') ? entry.chopped(1) : entry;
}

}  // namespace

TEST(Vocabulary, ElementRowsAreTheCommentRowThenTheElementsInOrder)
{
    const QStringList& rows = elementRows();
    ASSERT_EQ(rows.size(), 92);
    EXPECT_EQ(rows.first(), "<!--_-->");
    EXPECT_EQ(rows.at(1), "<A>");
    EXPECT_EQ(rows.last(), "<VAR>");
    // Starting at 2 makes the first comparison the one between rows 1 and 2, both elements. The
    // strict comparison also rules out a repeated row.
    for (qsizetype i = 2; i < rows.size(); ++i)
        EXPECT_LT(rows.at(i - 1), rows.at(i)) << i;
    // The order is that of the character codes, in which digits come before letters, so H6 stands
    // directly before HEAD.
    EXPECT_EQ(rows.indexOf("<H6>") + 1, rows.indexOf("<HEAD>"));

    const QStringList lower = elementListRows(caseOptions(false, true));
    ASSERT_EQ(lower.size(), 92);
    EXPECT_EQ(lower.first(), "<!--_-->");
    // Counting from the comment row at 0: A, ABBR, ACRONYM, ADDRESS, APPLET, AREA, B, BASE,
    // BASEFONT, BDO, BIG, and then BLOCKQUOTE at 12. Lower case leaves the positions as they are.
    EXPECT_EQ(lower.at(12), "<blockquote>");
    EXPECT_EQ(elementListRows(caseOptions(true, true)), rows);
}

TEST(Vocabulary, EntryCountsPerElement)
{
    // Elements with the same number of entries share one string, separated by single blanks. The
    // long string is two literals joined by the compiler, so the blank after SMALL is needed to
    // keep it apart from SPAN.
    const struct {
        const char* elements;
        int count;
    } cases[] = {
        {"A", 30},
        {"ABBR ACRONYM ADDRESS B BIG CENTER CITE CODE DD DFN DT EM FIELDSET I KBD NOFRAMES NOSCRIPT S SAMP SMALL "
         "SPAN STRIKE STRONG SUB SUP TT U VAR",
         16},
        {"APPLET", 15}, {"AREA", 26}, {"BASE", 2}, {"BASEFONT", 4}, {"BDO", 6}, {"BLOCKQUOTE Q", 17},
        {"BODY", 24}, {"BR", 5}, {"BUTTON", 24}, {"CAPTION DIV H1 H2 H3 H4 H5 H6 P", 17}, {"COL COLGROUP", 22},
        {"DEL INS", 18}, {"DIR DL MENU", 17}, {"FONT", 9}, {"FORM", 23}, {"FRAME", 12}, {"FRAMESET", 8},
        {"HEAD", 3}, {"HR", 18}, {"HTML", 3}, {"IFRAME", 14}, {"IMG", 27}, {"INPUT", 35}, {"ISINDEX", 7},
        {"LABEL", 20}, {"LEGEND", 18}, {"LI", 18}, {"LINK", 24}, {"MAP", 17}, {"META", 6}, {"OBJECT", 33},
        {"OL", 19}, {"OPTGROUP", 18}, {"OPTION", 20}, {"PARAM", 5}, {"PRE", 17}, {"SCRIPT", 5}, {"SELECT", 24},
        {"STYLE", 5}, {"TABLE", 25}, {"TBODY TFOOT THEAD", 20}, {"TD TH", 30}, {"TEXTAREA", 27}, {"TITLE", 2},
        {"TR", 21}, {"UL", 18},
    };
    int elements = 0;
    for (const auto& c : cases)
        for (const QString& e : QString::fromLatin1(c.elements).split(u' ')) {
            ++elements;
            EXPECT_EQ(attributeEntries(u'<' + e + u'>').size(), c.count) << qPrintable(e);
        }
    // The 92 rows less the comment row. An element dropped from the cases above shows up here.
    EXPECT_EQ(elements, 91);
}

TEST(Vocabulary, TableAsAWhole)
{
    // Checked in both directions: an entry lacks the equals sign exactly when its name is in this
    // set, and at the end each name in the set must have turned up in some element.
    const QSet<QString> bare = {"compact", "ismap", "nohref", "noresize", "noshade", "nowrap", "readonly"};
    QSet<QString> names, bareSeen;
    int total = 0;
    for (const QString& row : elementRows().mid(1)) {
        SCOPED_TRACE(qPrintable(row));
        const QStringList entries = attributeEntries(row);
        total += int(entries.size());
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const QString& entry = entries.at(i);
            // The plain table is in lower case; the user's choice of case is applied by
            // attributeListEntries.
            EXPECT_EQ(entry, entry.toLower());
            const QString name = attributeName(entry);
            EXPECT_EQ(entry.endsWith(u'='), !bare.contains(name)) << qPrintable(entry);
            if (!entry.endsWith(u'='))
                bareSeen.insert(entry);
            names.insert(name);
            if (i > 0)
                EXPECT_LT(attributeName(entries.at(i - 1)), name);  // ascending, no repeats
        }
    }
    // The sum of the counts per element in EntryCountsPerElement, where for example the 28
    // elements with 16 entries give 448. The set below counts a shared name such as "class" once.
    EXPECT_EQ(total, 1523);
    EXPECT_EQ(names.size(), 119);
    EXPECT_EQ(bareSeen, bare);
}

TEST(Vocabulary, ExactEntryLists)
{
    const struct {
        const char* row;
        QStringList entries;
    } cases[] = {
        {"<BASE>", {"href=", "target="}},
        {"<TITLE>", {"dir=", "lang="}},
        {"<PARAM>", {"id=", "name=", "type=", "value=", "valuetype="}},
        {"<HR>", {"align=", "class=", "id=", "noshade", "onclick=", "ondblclick=", "onkeydown=", "onkeypress=",
                  "onkeyup=", "onmousedown=", "onmousemove=", "onmouseout=", "onmouseover=", "onmouseup=", "size=",
                  "style=", "title=", "width="}},
        {"<META>", {"content=", "dir=", "http-equiv=", "lang=", "name=", "scheme="}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(attributeEntries(c.row), c.entries) << c.row;

    const QStringList a = attributeEntries("<A>");
    EXPECT_EQ(a.mid(0, 4), QStringList({"accesskey=", "charset=", "class=", "coords="}));
    // A has 30 entries, so the slice from 26 holds the last four.
    EXPECT_EQ(a.mid(26), QStringList({"tabindex=", "target=", "title=", "type="}));
    const QStringList input = attributeEntries("<INPUT>");
    // Finds the bare switch and takes its neighbours on both sides, which shows that it is sorted
    // by name among the entries with an equals sign.
    EXPECT_EQ(input.mid(input.indexOf("readonly") - 1, 3), QStringList({"onselect=", "readonly", "size="}));
    for (const char* cell : {"<TD>", "<TH>"}) {
        const QStringList td = attributeEntries(cell);
        EXPECT_EQ(td.mid(td.indexOf("nowrap") - 1, 3), QStringList({"lang=", "nowrap", "onclick="}));
    }
    EXPECT_EQ(attributeEntries("<APPLET>").mid(13), QStringList({"vspace=", "width="}));
    EXPECT_EQ(attributeEntries("<P>").mid(0, 2), QStringList({"align=", "class="}));
    EXPECT_EQ(attributeEntries("<FORM>").mid(0, 2), QStringList({"accept-charset=", "action="}));
}

TEST(Vocabulary, AttributesLeftOutOfNotableElements)
{
    // The lists are searched for whole entries, so the equals sign has to be written here exactly
    // as in the table. An absent entry spelled without its sign would pass without checking
    // anything.
    const struct {
        const char* row;
        QStringList absent;
        QStringList present;
    } cases[] = {
        {"<HR>", {"dir=", "lang="}, {}},
        {"<IMG>", {"name="}, {"ismap"}},
        {"<FORM>", {"name=", "accept="}, {"accept-charset="}},
        {"<INPUT>", {"ismap"}, {"accept="}},
        {"<SELECT>", {"accesskey="}, {"onblur=", "onfocus=", "tabindex="}},
        {"<LABEL>", {"tabindex="}, {"accesskey=", "onblur=", "onfocus="}},
        {"<OBJECT>", {"accesskey=", "onblur=", "onfocus="}, {"tabindex=", "declare="}},
        {"<TABLE>", {"datapagesize="}, {}},
        {"<SCRIPT>", {"event=", "for="}, {"defer="}},
    };
    for (const auto& c : cases) {
        const QStringList entries = attributeEntries(c.row);
        for (const QString& e : c.absent)
            EXPECT_FALSE(entries.contains(e)) << c.row << " " << qPrintable(e);
        for (const QString& e : c.present)
            EXPECT_TRUE(entries.contains(e)) << c.row << " " << qPrintable(e);
    }
}

TEST(Vocabulary, RowLookupAcceptsUpperAndLowerCaseOnly)
{
    // An empty element name means that the row is not recognised: mixed case, the comment row, a
    // missing bracket or an unknown name.
    const struct {
        const char* row;
        const char* element;
    } cases[] = {
        {"<TD>", "TD"}, {"<td>", "TD"}, {"<h1>", "H1"}, {"<Td>", ""}, {"<!--_-->", ""},
        {"<", ""},      {"", ""},       {"<XYZ>", ""},  {"TD", ""},   {"<TD", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(elementOfRow(c.row), c.element) << c.row;
    EXPECT_EQ(attributeEntries("<td>"), attributeEntries("<TD>"));
    EXPECT_EQ(attributeEntries("<td>").size(), 30);
    EXPECT_TRUE(attributeEntries("<!--_-->").isEmpty());
    EXPECT_TRUE(attributeEntries("").isEmpty());

    // The attribute case applies to the entries, whatever the case of the row.
    EXPECT_EQ(attributeListEntries("<meta>", caseOptions(false, false)),
              QStringList({"CONTENT=", "DIR=", "HTTP-EQUIV=", "LANG=", "NAME=", "SCHEME="}));
    // A bare switch follows the attribute case too, still without an equals sign.
    EXPECT_TRUE(attributeListEntries("<AREA>", caseOptions(true, false)).contains("NOHREF"));
}
