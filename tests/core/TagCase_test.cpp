/*
 * Checks the re-casing of tag and attribute names, from single pieces up to whole documents, and
 * the storage of the two options behind it. ConvertTagCase edits the text in place and reports
 * whether anything changed; one table drives its QString and its QByteArray form to the same
 * result. The rows mark out what must keep its case: values, text, declarations, and script and
 * style content. The last test works on the real settings file, which it removes before and after.
 */
#include "core/TagCase.h"
#include "platform/ProgramName.h"
#include "platform/SettingsStore.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

using namespace quirnel;

namespace {

// The two flags point in opposite directions: true means upper case for elements but lower case
// for attributes. Both false therefore gives lower-case elements with upper-case attributes.
TagCaseOptions opts(bool elementsUpper, bool attributesLower)
{
    TagCaseOptions o;
    o.ElementsUpperCase = elementsUpper;
    o.AttributesLowerCase = attributesLower;
    return o;
}

const TagCaseOptions kLowerUpper = opts(false, false);  // elements lower, attributes upper
const TagCaseOptions kUpperLower = opts(true, true);    // elements upper, attributes lower

}  // namespace

TEST(TagCase, ApplyCaseForEveryOptionCombination)
{
    struct Case { bool elementsUpper, attributesLower; QString element, attribute; };
    const std::vector<Case> cases = {
        {true, true, "<TABLE", " border="},
        {true, false, "<TABLE", " BORDER="},
        {false, true, "<table", " border="},
        {false, false, "<table", " BORDER="},
    };
    for (const auto& c : cases) {
        const TagCaseOptions o = opts(c.elementsUpper, c.attributesLower);
        SCOPED_TRACE(testing::Message() << c.elementsUpper << c.attributesLower);
        // The element goes in as upper case and the attribute as lower case, so the rows cover
        // both a change and no change for each.
        EXPECT_EQ(ApplyElementCase("<TABLE", o), c.element);
        EXPECT_EQ(ApplyAttributeCase(" border=", o), c.attribute);
    }
    // Only letters change.
    EXPECT_EQ(ApplyElementCase("</H1> ", kLowerUpper), "</h1> ");
    EXPECT_EQ(ApplyAttributeCase(" http-equiv=", kLowerUpper), " HTTP-EQUIV=");
}

TEST(TagCase, ConvertDocumentText)
{
    using C = TagCaseConversion;
    // The conversion chosen decides what happens inside comments. Elements re-cases the tag names
    // there but not their attributes, so "<B class=X>" becomes "<b class=X>"; Attributes and Both
    // leave comments alone. A SCRIPT tag inside a comment does not begin script content, so the
    // next "-->" still ends the comment and the tag after it is converted.
    struct Case { const char* name; C which; TagCaseOptions options; QString in, out; };
    // Quoted values run to the matching quote, so a > or a blank inside them ends nothing, and a
    // missing quote shields the rest of the text. An unquoted value ends at a blank: in
    // "face=Arial, Helvetica size=2" the value is "Arial," and Helvetica counts as the next
    // attribute name, hence HELVETICA. Script content lasts until an end tag with exactly that
    // name, so "</SCRIPTS>" does not close it. A < with no letter after it, or after its slash, is
    // text.
    const std::vector<Case> cases = {
        {"elements to lower, attributes and doctype kept", C::Elements, kLowerUpper,
         "<!DOCTYPE HTML PUBLIC>\r\n<TABLE border=1><TR><TD>X</TD></TR></TABLE>",
         "<!DOCTYPE HTML PUBLIC>\r\n<table border=1><tr><td>X</td></tr></table>"},
        {"attributes to upper, elements kept", C::Attributes, kLowerUpper,
         "<a href=\"my page.htm\" target=_top>Go Home</a>",
         "<a HREF=\"my page.htm\" TARGET=_top>Go Home</a>"},
        {"both, to upper/lower", C::Both, kUpperLower,
         "<Body BgColor=\"#FFFFFF\" onLoad='Init()'>\r\n<p Align=Center>Text Here</p>",
         "<BODY bgcolor=\"#FFFFFF\" onload='Init()'>\r\n<P align=Center>Text Here</P>"},
        {"double-quoted value holding > and blanks", C::Both, kLowerUpper,
         "<IMG alt=\"a > b Cd=Ef\" src=X.gif>",
         "<img ALT=\"a > b Cd=Ef\" SRC=X.gif>"},
        {"single-quoted value holding a double quote and >", C::Both, kLowerUpper,
         "<INPUT value='Say \"Hi\" > Now' name=Q>",
         "<input VALUE='Say \"Hi\" > Now' NAME=Q>"},
        {"a word after an unquoted value list is cased as an attribute name", C::Attributes, kLowerUpper,
         "<font face=Arial, Helvetica size=2>",
         "<font FACE=Arial, HELVETICA SIZE=2>"},
        {"attributes without values, blanks around =, self-closing", C::Both, kLowerUpper,
         "<OPTION Selected value = X Disabled><BR/><HR NoShade />",
         "<option SELECTED VALUE = X DISABLED><br/><hr NOSHADE />"},
        {"attributes on the following lines", C::Attributes, kLowerUpper,
         "<TD\r\n  Width=5\r\n\tVAlign=top>", "<TD\r\n  WIDTH=5\r\n\tVALIGN=top>"},
        {"comments hold tags that stay", C::Both, kLowerUpper,
         "<!-- <B class=x> --><B class=x>", "<!-- <B class=x> --><b CLASS=x>"},
        {"the element conversion re-cases tags inside comments, nothing else there", C::Elements, kLowerUpper,
         "<!-- <B class=X> Text </B> -- still > comment <A HREF=\"<I>\"> --><I>",
         "<!-- <b class=X> Text </b> -- still > comment <a HREF=\"<I>\"> --><i>"},
        {"the element conversion leaves declarations and text inside comments", C::Elements, kUpperLower,
         "<!-- <!doctype html> a < b <3 </ p> -->", "<!-- <!doctype html> a < b <3 </ p> -->"},
        {"the attribute conversion leaves tags inside comments", C::Attributes, kLowerUpper,
         "<!-- <b class=x> -->", "<!-- <b class=x> -->"},
        {"script inside a comment stays comment, its end ends the comment", C::Elements, kLowerUpper,
         "<!-- <SCRIPT> --><B>", "<!-- <script> --><b>"},
        {"script content is left alone", C::Both, kLowerUpper,
         "<SCRIPT Language=JavaScript>for (i=0; i<max; i++) if (a<b) x = '<B Id=q>';</SCRIPT><P>",
         "<script LANGUAGE=JavaScript>for (i=0; i<max; i++) if (a<b) x = '<B Id=q>';</script><p>"},
        {"style content is left alone, end tag any case", C::Elements, kUpperLower,
         "<style>\r\nP > A:hover { color: red }\r\n</Style ><p>",
         "<STYLE>\r\nP > A:hover { color: red }\r\n</STYLE ><P>"},
        {"a </scripts inside script does not end it", C::Elements, kLowerUpper,
         "<SCRIPT>s = '</SCRIPTS><B>';</SCRIPT><B>", "<script>s = '</SCRIPTS><B>';</script><b>"},
        {"< not followed by a letter is text", C::Both, kLowerUpper,
         "1 < 2 <= 3 </ A> <?PHP X ?> <3", "1 < 2 <= 3 </ A> <?PHP X ?> <3"},
        {"text outside tags keeps its case", C::Both, kUpperLower,
         "Some Text <b>Bold Word</b> MORE", "Some Text <B>Bold Word</B> MORE"},
        {"other declarations kept", C::Both, kLowerUpper,
         "<![CDATA[X]]><!ELEMENT Foo><A>", "<![CDATA[X]]><!ELEMENT Foo><a>"},
        {"unfinished tag at the end", C::Both, kLowerUpper, "<P>x<", "<p>x<"},
        {"unfinished attribute at the end", C::Both, kLowerUpper, "<P Class=", "<p CLASS="},
        {"unclosed quote hides the rest", C::Both, kLowerUpper,
         "<A href=\"x><B>", "<a HREF=\"x><B>"},
        {"unclosed comment hides the rest", C::Both, kLowerUpper, "<!-- <B>", "<!-- <B>"},
        {"unclosed comment, element conversion", C::Elements, kLowerUpper, "<!-- <B", "<!-- <b"},
        {"unclosed script hides the rest", C::Both, kLowerUpper, "<SCRIPT>a<B", "<script>a<B"},
        {"non-ASCII text and values kept", C::Both, kLowerUpper,
         "<P Title=\"Größe\">Ünïcode</P>", "<p TITLE=\"Größe\">Ünïcode</p>"},
        {"already in the asked case", C::Both, kUpperLower,
         "<!DOCTYPE html><HTML lang=en><!-- x --><BODY>Text</BODY></HTML>",
         "<!DOCTYPE html><HTML lang=en><!-- x --><BODY>Text</BODY></HTML>"},
        {"empty text", C::Both, kLowerUpper, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows whose two texts are equal expect false: the return value reports a real change, not
        // that tags were found.
        const bool expectChanged = c.in != c.out;

        QString text = c.in;
        EXPECT_EQ(ConvertTagCase(text, c.which, c.options), expectChanged);
        EXPECT_EQ(text, c.out);

        // The same row again as UTF-8 bytes. Non-ASCII letters such as ö take two bytes here but
        // one unit in a QString, and must come through unharmed in both forms.
        QByteArray utf8 = c.in.toUtf8();
        EXPECT_EQ(ConvertTagCase(utf8, c.which, c.options), expectChanged);
        EXPECT_EQ(QString::fromUtf8(utf8), c.out);
    }
}

TEST(TagCase, UnchangedTextIsNotCopied)
{
    // Copying a QString shares its buffer until one of the two is modified. Equal addresses
    // afterwards show that the conversion did not even detach the text, which a single write
    // access would have done.
    const QString original = QString::fromLatin1("<HTML><BODY>x</BODY></HTML>");
    QString text = original;
    EXPECT_FALSE(ConvertTagCase(text, TagCaseConversion::Both, kUpperLower));
    EXPECT_EQ(text.constData(), original.constData());
}

TEST(TagCase, TenMegabytesInOnePass)
{
    const QByteArray unit = "<TABLE Border=1><TR><TD Class=\"A B\">Cell &amp; Text</TD></TR></TABLE>\r\n"
                            "<SCRIPT>if (i<max) x='<B>';</SCRIPT><!-- <I> -->\r\n";
    QByteArray text;
    // Whole units are appended until the size is reached, so the division below leaves no
    // remainder.
    while (text.size() < 10 * 1024 * 1024)
        text += unit;
    const qsizetype units = text.size() / unit.size();

    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(ConvertTagCase(text, TagCaseConversion::Both, kLowerUpper));
    // The limit is in milliseconds of elapsed time, so other load on the machine counts towards
    // it.
    EXPECT_LT(timer.elapsed(), 2000);

    const QByteArray expected = "<table BORDER=1><tr><td CLASS=\"A B\">Cell &amp; Text</td></tr></table>\r\n"
                                "<script>if (i<max) x='<B>';</script><!-- <I> -->\r\n";
    // Each unit has to come out fully converted. If the script or comment state leaked past its
    // end, the following units would keep their old case and the count would fall short.
    EXPECT_EQ(text.count(expected), units);
}

TEST(TagCase, SettingsKeys)
{
    SettingsStore::reset();
    // Starts without a settings file, because the first checks need the keys to be absent.
    QFile::remove(SettingsStore::filePath(settingsApp()));
    // The fallback text "missing" differs from both stored texts, so an absent key cannot pass for
    // True or False.
    const auto get = [](const char* key) {
        return SettingsStore::GetSetting(settingsApp(), "Config", key, "missing");
    };

    // Missing keys: elements upper, attributes lower.
    EXPECT_TRUE(loadTagCaseOptions().ElementsUpperCase);
    EXPECT_TRUE(loadTagCaseOptions().AttributesLowerCase);

    // "TagInfo2" holds the "Attributes UpperCase" check, so it is the inverse of the flag.
    saveTagCaseOptions(kLowerUpper);
    // Both flags are false here, yet the stored texts differ: TagInfo1 follows its flag directly,
    // TagInfo2 is inverted. Loading has to invert it back, which the checks on the loaded flags
    // confirm.
    EXPECT_EQ(get("TagInfo1"), "False");
    EXPECT_EQ(get("TagInfo2"), "True");
    SettingsStore::reset();
    TagCaseOptions back = loadTagCaseOptions();
    EXPECT_FALSE(back.ElementsUpperCase);
    EXPECT_FALSE(back.AttributesLowerCase);

    // The opposite pair rules out a load or save that ignores one of the flags or always gives the
    // same answer.
    saveTagCaseOptions(kUpperLower);
    EXPECT_EQ(get("TagInfo1"), "True");
    EXPECT_EQ(get("TagInfo2"), "False");
    back = loadTagCaseOptions();
    EXPECT_TRUE(back.ElementsUpperCase);
    EXPECT_TRUE(back.AttributesLowerCase);

    // An unreadable value falls back to the default.
    SettingsStore::SaveSetting(settingsApp(), "Config", "TagInfo1", "maybe");
    EXPECT_TRUE(loadTagCaseOptions().ElementsUpperCase);
    QFile::remove(SettingsStore::filePath(settingsApp()));
    SettingsStore::reset();
}
