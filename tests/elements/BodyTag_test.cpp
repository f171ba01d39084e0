/*
 * Checks how the six BODY attributes are read from an HTML page and written back into it. Reading
 * gives a state and the field values; rewriting takes a document, the wanted fields, the case
 * options and a caret, and gives either a new document or an error. The larger tests are tables
 * whose rows are named through SCOPED_TRACE, so a failure tells which situation broke. Reading and
 * rewriting lean on each other: a rewritten tag has to read back as a tag, and rewriting it again
 * with the same fields has to change nothing.
 */
#include "elements/BodyTag.h"

#include "support/TagCaseSupport.h"

#include <QElapsedTimer>
#include <algorithm>
#include <gtest/gtest.h>

using namespace quirnel;
using quirnel::test::caseOptions;

namespace {

// Decodes as UTF-8 because one reading case holds U+212A, which takes three bytes there and would
// become three wrong characters in a Latin-1 conversion.
QString L(const char* s) { return QString::fromUtf8(s); }

// A document with the caret the Body Editor opened with marked "|" (at the start when unmarked).
struct Marked {
    // The text with the marker already taken out, as the rewrite gets it.
    QString document;
    // Offset into `document`, so it counts characters after the marker's removal.
    qsizetype caret = 0;
};

// Splits a test text into document and caret: "hello| world" becomes "hello world" with the caret
// at 5, between the word and the blank.
Marked marked(const char* s)
{
    QString d = L(s);
    // indexOf gives -1 for a text with no marker, and max turns that into the start of the
    // document.
    const qsizetype caret = std::max<qsizetype>(d.indexOf(u'|'), 0);
    // Removes every "|", not just the first, so a test document cannot hold one as ordinary text.
    d.remove(u'|');
    return {d, caret};
}

}  // namespace

// A tag counts only where it is markup: a BODY inside a comment or written by a script is passed
// over, and BODYX is a different element. If the text ends within the tag, the state is Unreadable
// and all fields stay empty, even when part of a value was already there.
TEST(BodyTag, ReadingTheStartTag)
{
    const struct {
        const char* name;
        // The U+212A row guards the name comparison. Unicode case folding turns that sign into
        // "k", so a comparison beyond ASCII would take the first attribute for LINK and read "red"
        // instead of "blue".
        const char* document;
        BodyTagState state;
        // In the order background, bgcolor, text, link, vlink, alink. Only bgcolor is completed on
        // reading: BGCOLOR=ffffff gives "#ffffff" while TEXT=000000 stays "000000". "silver" also
        // has six characters, but they are not all hex digits, so it gets no "#".
        BodyFields fields;
    } cases[] = {
        {"empty document", "", BodyTagState::Missing, {}},
        {"no BODY", "<HTML><HEAD></HEAD></HTML>", BodyTagState::Missing, {}},
        {"all six as this dialog writes them",
         "<BODY  background=\"bg.gif\" bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#0000FF\" vlink=\"#800080\" "
         "alink=\"#FF0000\">",
         BodyTagState::Found, {"bg.gif", "#FFFFFF", "#000000", "#0000FF", "#800080", "#FF0000"}},
        {"lower case, values keep their case", "<body bgcolor=\"#aaBBcc\" text=\"Navy\">", BodyTagState::Found,
         {"", "#aaBBcc", "Navy", "", "", ""}},
        {"six hex digits get a # only for the background", "<Body BGCOLOR=ffffff TEXT=000000>",
         BodyTagState::Found, {"", "#ffffff", "000000", "", "", ""}},
        {"a six-letter colour name gets no #", "<body bgcolor=silver>", BodyTagState::Found,
         {"", "silver", "", "", "", ""}},
        {"VLINK and ALINK before LINK: each by its whole name", "<body vlink=\"#111111\" alink=#222222 link='#333333'>",
         BodyTagState::Found, {"", "", "", "#333333", "#111111", "#222222"}},
        {"single quotes, a blank and > inside a value", "<body background='my pics/a>b.gif' text=red>",
         BodyTagState::Found, {"my pics/a>b.gif", "", "red", "", "", ""}},
        {"a name in the page text after the tag is ignored", "<body>\r\nlink=\"#123456\"", BodyTagState::Found, {}},
        {"BODY inside a comment is not the tag", "<!-- <body text=red> -->\r\n<body text=blue>", BodyTagState::Found,
         {"", "", "blue", "", "", ""}},
        {"BODYX is another element", "<bodyx text=red>", BodyTagState::Missing, {}},
        {"a frame set page's BODY in NOFRAMES",
         "<HTML>\r\n<FRAMESET COLS=\"30%,*\">\r\n<FRAME SRC=\"a.htm\">\r\n<NOFRAMES>\r\n<BODY BGCOLOR=\"#FFFF00\" "
         "TEXT=navy>\r\n</BODY>\r\n</NOFRAMES>\r\n</FRAMESET>\r\n</HTML>",
         BodyTagState::Found, {"", "#FFFF00", "navy", "", "", ""}},
        {"a BODY written by a script that also writes a script is no tag",
         "<script><!-- document.write('<script src=\"a.js\"></script><body text=red>'); //--></script>",
         BodyTagState::Missing, {}},
        {"names compare in ASCII case only", "<body lin\u212A=red link=blue>", BodyTagState::Found,
         {"", "", "", "blue", "", ""}},
        {"a tag the text ends in", "<html>\r\n<body bgcolor=\"#FFFFFF", BodyTagState::Unreadable, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BodyReading r = readBodyFields(L(c.document));
        EXPECT_EQ(r.state, c.state);
        EXPECT_EQ(r.fields, c.fields);
    }
}

// The fields are the dialog's own: the text they were read from may be gone or changed after
// the reading (the editor hands out a new copy of its text each time).
TEST(BodyTag, FieldsOutliveTheTextTheyWereReadFrom)
{
    BodyReading r;
    {
        QString document = L("<body background=\"a.gif\" bgcolor=white text=red link='blue'>");
        r = readBodyFields(document);
        // Overwrites the characters while the result is still held. A field that merely pointed
        // into this buffer would now read as x's, and after the block it would point at freed
        // memory.
        document.fill(u'x');
    }
    EXPECT_EQ(r.fields, (BodyFields{"a.gif", "white", "red", "blue", "", ""}));
}

// An existing start tag is edited in place, otherwise a new one is inserted; then an end tag is
// added if there is none. The end tag goes before a real </HTML>, followed by a line break, or
// else right after the last character of the text. Text that only looks like a tag, such as
// </HTML> in a comment, does not count as a place.
TEST(BodyTag, RewritingTheDocument)
{
    const BodyFields none;
    // In field order and with six different values, so that a swapped pair shows in the result.
    const BodyFields all{"bg.gif", "#FFFFFF", "#000000", "#0000FF", "#800080", "#FF0000"};
    const BodyFields colour{"", "#C0C0C0", "", "", "", ""};
// A macro, so that the compiler can join it to the neighbouring string literals in the table. The
// two blanks before background are expected: a newly added background gets two, the other
// attributes one, as the `colour` rows show.
#define ALL_TAG                                                                                              \
    "<BODY  background=\"bg.gif\" bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#0000FF\" vlink=\"#800080\" "         \
    "alink=\"#FF0000\">"
    const struct {
        const char* name;
        // The caret matters only when a new start tag is needed. At a usable place the tag gets a
        // line break on both sides. Inside a tag, comment, script, style, title or text area it
        // would be swallowed, so it goes after </HEAD>, failing that after <HTML>, and failing
        // that to the start. A caret between CR and LF moves back one: in "a\r\nb" it goes from 2
        // to 1, which keeps the pair whole.
        const char* document;
        // Compared with what the tag reads as, not with its raw text: "#ffffff" equals an existing
        // bgcolor=ffffff, so that attribute keeps its spelling. An empty field removes its
        // attribute, and repeats of a name go with the first, since a leftover repeat would
        // otherwise take effect.
        BodyFields fields;
        // Applies to element names that the rewrite adds. Names already in the page keep their
        // case, as with the existing </Body>.
        bool upper;
        // Several rows show repairs next to an edit. Removing text from bgcolor=x text="y"/>
        // leaves a blank, or the slash would join the value x. In bgcolor=> the empty value is
        // written out as "" first, or the new text attribute after it would be read as that value.
        // Likewise nowrap becomes nowrap="" when a removal brings it up against ='x'.
        const char* result;
    } cases[] = {
        {"empty document, empty fields: a line break, the tag, a line break, then the end tag", "", none, true,
         "\r\n<BODY>\r\n</BODY>\r\n"},
        {"empty document, every field", "", all, true, "\r\n" ALL_TAG "\r\n</BODY>\r\n"},
        {"lower-case elements", "", colour, false, "\r\n<body bgcolor=\"#C0C0C0\">\r\n</body>\r\n"},
        {"no BODY: on a line of its own at the caret, end tag right after the text", "hello| world", none, true,
         "hello\r\n<BODY>\r\n world</BODY>\r\n"},
        {"the caret at the start of a line, end tag before </HTML>",
         "<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n</HEAD>\r\n|<P>x</P>\r\n</HTML>\r\n", colour, true,
         "<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n</HEAD>\r\n\r\n<BODY bgcolor=\"#C0C0C0\">\r\n<P>x</P>\r\n"
         "</BODY>\r\n</HTML>\r\n"},
        {"the caret at the end of the text", "<p>x</p>|", none, true, "<p>x</p>\r\n<BODY>\r\n</BODY>\r\n"},
        {"the caret between a CR and its LF goes before the CR", "a\r|\nb", none, true, "a\r\n<BODY>\r\n\r\nb</BODY>\r\n"},
        {"the caret inside a tag: after </HEAD>",
         "<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n</HEAD>\r\n<P|>x</P>\r\n</HTML>\r\n", colour, true,
         "<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n</HEAD>\r\n<BODY bgcolor=\"#C0C0C0\">\r\n<P>x</P>\r\n</BODY>\r\n"
         "</HTML>\r\n"},
        {"the caret inside a value, no HEAD: after <HTML>", "<html lang=e|n>\r\ntext\r\n</html>", none, true,
         "<html lang=en>\r\n<BODY>\r\ntext\r\n</BODY>\r\n</html>"},
        {"the caret inside a comment, no HTML either: at the start", "<!-- | -->\r\ntext", none, true,
         "<BODY>\r\n<!--  -->\r\ntext</BODY>\r\n"},
        {"the caret inside script content", "<html><head><script>if (a|) x();</script></head>\r\n</html>", none,
         true, "<html><head><script>if (a) x();</script></head>\r\n<BODY>\r\n</BODY>\r\n</html>"},
        {"the caret inside style content", "<head><style>p {|}</style></head>", none, true,
         "<head><style>p {}</style></head>\r\n<BODY></BODY>\r\n"},
        {"the caret right after the \"<\" of a tag", "<html><|p>", none, true, "<html>\r\n<BODY><p></BODY>\r\n"},
        {"the caret right after the \"</\" of an end tag", "<html><p>x</|p>", none, true,
         "<html>\r\n<BODY><p>x</p></BODY>\r\n"},
        {"the caret inside a declaration", "<!DOC|TYPE html>\r\n<html>", none, true,
         "<!DOCTYPE html>\r\n<html>\r\n<BODY></BODY>\r\n"},
        {"the caret in the title's text: after </HEAD>",
         "<html>\r\n<head>\r\n<title>My |home page</title>\r\n</head>\r\n</html>", colour, true,
         "<html>\r\n<head>\r\n<title>My home page</title>\r\n</head>\r\n<BODY bgcolor=\"#C0C0C0\">\r\n</BODY>\r\n"
         "</html>"},
        {"the caret in a text area's text", "<html>\r\n<head></head>\r\n<textarea>a|b</textarea>\r\n</html>", none,
         true, "<html>\r\n<head></head>\r\n<BODY>\r\n<textarea>ab</textarea>\r\n</BODY>\r\n</html>"},
        {"the caret right after \"</\" before a blank", "<html><p>x</| p>", none, true,
         "<html>\r\n<BODY><p>x</ p></BODY>\r\n"},
        {"the caret right after \"</\" before a >", "<html>\r\n<p>x</|>y</p>\r\n</html>", none, true,
         "<html>\r\n<BODY>\r\n<p>x</>y</p>\r\n</BODY>\r\n</html>"},
        {"the caret right after a \"</\" that ends the text", "<html></html><p>x</|", none, true,
         "<html>\r\n<BODY></BODY>\r\n</html><p>x</"},
        {"a frame set page's BODY in NOFRAMES is rewritten in place, and its end tag kept",
         "|<HTML>\r\n<FRAMESET COLS=\"30%,*\">\r\n<FRAME SRC=\"a.htm\">\r\n<FRAME SRC=\"b.htm\">\r\n<NOFRAMES>\r\n"
         "<BODY BGCOLOR=\"#FFFF00\">\r\nx\r\n</BODY>\r\n</NOFRAMES>\r\n</FRAMESET>\r\n</HTML>",
         colour, true,
         "<HTML>\r\n<FRAMESET COLS=\"30%,*\">\r\n<FRAME SRC=\"a.htm\">\r\n<FRAME SRC=\"b.htm\">\r\n<NOFRAMES>\r\n"
         "<BODY BGCOLOR=\"#C0C0C0\">\r\nx\r\n</BODY>\r\n</NOFRAMES>\r\n</FRAMESET>\r\n</HTML>"},
        {"the caret in a script after a script it writes: after </HEAD>",
         "<html><head><script><!--\r\ndocument.write('<SCRIPT SRC=\"a.js\"></SCRIPT>');|\r\n//--></script></head>\r\n"
         "</html>",
         none, true,
         "<html><head><script><!--\r\ndocument.write('<SCRIPT SRC=\"a.js\"></SCRIPT>');\r\n//--></script></head>\r\n"
         "<BODY>\r\n</BODY>\r\n</html>"},
        {"a BODY in a title or a text area is text", "<title><body text=red></title><textarea><body></textarea>|",
         none, true, "<title><body text=red></title><textarea><body></textarea>\r\n<BODY>\r\n</BODY>\r\n"},
        {"a \"<\" held as text before the caret", "a <| b", none, true, "a <\r\n<BODY>\r\n b</BODY>\r\n"},
        {"</HEAD> in a comment is not the place", "<!-- </head>| -->\r\n<html>\r\n</html>", none, true,
         "<!-- </head> -->\r\n<html>\r\n<BODY>\r\n</BODY>\r\n</html>"},
        {"other attributes stay in place and order; one value changes",
         "<body onload=\"init()\" bgcolor=#ffffff class=main>\r\n</body>", colour, true,
         "<body onload=\"init()\" bgcolor=\"#C0C0C0\" class=main>\r\n</body>"},
        {"unchanged fields leave the tag exactly as written", "<body bgcolor=ffffff  TEXT='Navy'>\r\n</body>",
         BodyFields{"", "#ffffff", "Navy", "", "", ""}, true, "<body bgcolor=ffffff  TEXT='Navy'>\r\n</body>"},
        {"an emptied field removes its attribute", "<body id=x text=\"red\" bgcolor=\"#FFFFFF\">\r\n</body>",
         BodyFields{"", "#FFFFFF", "", "", "", ""}, true, "<body id=x bgcolor=\"#FFFFFF\">\r\n</body>"},
        {"new attributes go after the last one, in field order", "<BODY id=\"main\">\r\n</BODY>", all, true,
         "<BODY id=\"main\"  background=\"bg.gif\" bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#0000FF\" "
         "vlink=\"#800080\" alink=\"#FF0000\">\r\n</BODY>"},
        {"a bare tag gets what a new one has", "<BODY>\r\n</BODY>", all, true,
         ALL_TAG "\r\n</BODY>"},
        {"LINK is edited apart from VLINK and ALINK", "<body vlink=a alink=b link=c>\r\n</body>",
         BodyFields{"", "", "", "#0000FF", "a", "b"}, true, "<body vlink=a alink=b link=\"#0000FF\">\r\n</body>"},
        {"a repeated name goes with the first", "<body text=a text=b>\r\n</body>",
         BodyFields{"", "", "red", "", "", ""}, true, "<body text=\"red\">\r\n</body>"},
        {"> inside a kept value", "<body title='a>b' text=x>\r\n</body>", BodyFields{"", "", "y", "", "", ""}, true,
         "<body title='a>b' text=\"y\">\r\n</body>"},
        {"missing end tag before </HTML>", "<html><body>\r\n<p>\r\n</HTML>", none, true,
         "<html><body>\r\n<p>\r\n</BODY>\r\n</HTML>"},
        {"missing end tag at the end, right after the text", "<body>\r\ntext", none, false,
         "<body>\r\ntext</body>\r\n"},
        {"</HTML> in a comment is not the place", "<body>\r\n<!-- </html> -->", none, true,
         "<body>\r\n<!-- </html> --></BODY>\r\n"},
        {"an existing end tag in any case is kept", "<body>\r\n</Body>\r\n</html>", none, true,
         "<body>\r\n</Body>\r\n</html>"},
        {"an emptied attribute glued to the next: the tag stays a tag",
         "<body bgcolor=\"#FFFFFF\"text=\"#000000\">\r\n</body>", BodyFields{"", "", "#000000", "", "", ""}, true,
         "<body text=\"#000000\">\r\n</body>"},
        {"the same without an end tag", "<body bgcolor=\"#FFFFFF\"text=\"#000000\">",
         BodyFields{"", "", "#000000", "", "", ""}, true, "<body text=\"#000000\"></BODY>\r\n"},
        {"an emptied attribute glued on both sides leaves a blank", "<body link=\"a\"bgcolor=\"b\"text=\"c\">",
         BodyFields{"", "", "c", "a", "", ""}, true, "<body link=\"a\" text=\"c\"></BODY>\r\n"},
        {"a removed repeat glued to the next does not join it to an unquoted value",
         "<body text=a bgcolor=x text=\"b\"link=c>\r\n</body>", BodyFields{"", "x", "red", "c", "", ""}, true,
         "<body text=\"red\" bgcolor=x link=c>\r\n</body>"},
        {"a removal before \"/>\" keeps the slash off an unquoted value", "<body bgcolor=x text=\"y\"/>\r\n</body>",
         BodyFields{"", "x", "", "", "", ""}, true, "<body bgcolor=x />\r\n</body>"},
        {"new attributes after an empty value do not become that value", "<body bgcolor=>\r\n</body>",
         BodyFields{"", "", "#FF0000", "", "", ""}, true, "<body bgcolor=\"\" text=\"#FF0000\">\r\n</body>"},
        {"the same with a blank before the >", "<body bgcolor= >", BodyFields{"", "", "#FF0000", "", "", ""}, true,
         "<body bgcolor= \"\" text=\"#FF0000\"></BODY>\r\n"},
        {"a bare name brought before a name that begins with \"=\" gets an empty value",
         "<body nowrap text=red ='x' link=a>", BodyFields{"", "", "", "a", "", ""}, true,
         "<body nowrap=\"\" ='x' link=a></BODY>\r\n"},
        {"an empty value that gets a colour", "<body bgcolor=>", BodyFields{"", "#000000", "red", "", "", ""}, true,
         "<body bgcolor=\"#000000\" text=\"red\"></BODY>\r\n"},
        {"a page ending in an unfinished tag after </HTML>", "<body>\r\n</html>\r\n<a href=\"x", none, true,
         "<body>\r\n</BODY>\r\n</html>\r\n<a href=\"x"},
        {"a page ending in a lone <", "<body>\r\na <", none, true, "<body>\r\na <</BODY>\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Marked m = marked(c.document);
        // The repeat call further down passes this same caret, although the text has grown since.
        // That is harmless because it finds the BODY tag of the first call and so has no place to
        // choose.
        const BodyRewrite r = rewriteBodyTag(m.document, c.fields, caseOptions(c.upper), m.caret);
        // Stops here on an error, because the checks after it need a rewritten document.
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.document, L(c.result));
        // What was written reads back as a tag of its own, and a second OK changes nothing.
        EXPECT_EQ(rewriteBodyTag(r.document, c.fields, caseOptions(c.upper), m.caret).document, r.document);
    }
}

#undef ALL_TAG

// With the second option false, added attribute names come out in upper case. The start tag keeps
// its lower-case "<body", as it was already in the page, while the added end tag follows the
// element option.
TEST(BodyTag, AttributeCaseOfNewAttributes)
{
    EXPECT_EQ(rewriteBodyTag("<body>", BodyFields{"a.gif", "", "red", "", "", ""}, caseOptions(true, false), 0).document,
              "<body  BACKGROUND=\"a.gif\" TEXT=\"red\"></BODY>\r\n");
}

// Three refusals: Unreadable when the existing start tag has no end, TagLost when the new values
// would break the start tag, and NoEndTagPlace when the page ends inside some construct, so that
// an appended </BODY> would become part of a value, comment, script or title. A page ending in a
// lone "<" is still accepted in the table above, but one ending in "</" is not.
TEST(BodyTag, RefusedRewritesSayWhy)
{
    const BodyFields none;
    // Written between double quotes this gives text="a" x='"> and so on: the quote after "a"
    // closes the value early, and the single quote opens another that nothing closes, so the tag
    // would run on through the page.
    const BodyFields quotes{"", "", "a\" x='", "", "", ""};
    const struct {
        const char* name;
        const char* document;
        BodyFields fields;
        BodyRewriteError error;
    } cases[] = {
        {"the text ends inside the start tag's value", "<html><body bgcolor=\"#FFFFFF>\r\n</html>", none,
         BodyRewriteError::Unreadable},
        {"the text ends inside the start tag", "<body text=red", none, BodyRewriteError::Unreadable},
        {"a value that opens a quote swallows the page", "<body>\r\n</body>", quotes, BodyRewriteError::TagLost},
        {"the same in a new start tag", "<html>\r\n<p>\r\n</html>", quotes, BodyRewriteError::TagLost},
        {"the page ends inside an attribute value", "<html><head></head>\n<p>Text <a href=\"next.htm", none,
         BodyRewriteError::NoEndTagPlace},
        {"the page ends inside a comment", "<body>\r\n<!-- note", none, BodyRewriteError::NoEndTagPlace},
        {"the page ends inside a declaration", "<body>\r\n<!", none, BodyRewriteError::NoEndTagPlace},
        {"the page ends inside a script", "<body>\r\n<script>if (a < b)", none, BodyRewriteError::NoEndTagPlace},
        {"the page ends inside an end tag", "<body>\r\n</p", none, BodyRewriteError::NoEndTagPlace},
        {"the page ends in a \"</\"", "<body>\r\n<p>x</", none, BodyRewriteError::NoEndTagPlace},
        {"the page ends inside a title's text", "<body>\r\n<title>x", none, BodyRewriteError::NoEndTagPlace},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BodyRewrite r = rewriteBodyTag(L(c.document), c.fields, caseOptions(true), 0);
        EXPECT_EQ(r.error, c.error);
        // The document is empty after a refusal, so a caller has to look at the error before
        // putting it in place of the page.
        EXPECT_TRUE(r.document.isEmpty());
    }
}

// 200,000 repeats of the attributes in a 10 MB tag: the repeats go in one pass (a rewrite that
// copied the text once per repeat took many seconds here).
TEST(BodyTag, RepeatedAttributesAreRewrittenInLinearTime)
{
    QString document = QStringLiteral("<html>\r\n<body");
    // The number is padded to six digits, so each round adds the same 55 characters. The class
    // attribute belongs to none of the six fields and has to survive in between the removed ones.
    for (int i = 0; i < 100000; ++i)
        document += QStringLiteral(" bgcolor=\"#FFFFFF\" text=\"#000000\" class=\"repeat-%1\"").arg(i, 6, 10, QChar(u'0'));
    document += QStringLiteral(">\r\n</body>\r\n</html>\r\n");
    // 100,000 rounds of 55 characters give about 5.5 million; the check makes sure that the time
    // limit below is measured on a text of that size.
    ASSERT_GT(document.size(), 5'000'000);

    QElapsedTimer timer;
    timer.start();
    // Exercises both kinds of removal at once: the first bgcolor gets the new value and its
    // repeats go, while the empty text field takes out every text attribute.
    const BodyRewrite r = rewriteBodyTag(document, BodyFields{"", "#C0C0C0", "", "", "", ""}, caseOptions(true), 0);
    EXPECT_LT(timer.elapsed(), 5000);  // well under a second when the machine is idle
    ASSERT_TRUE(r.ok());
    // Two class attributes in a row show that the bgcolor and text between them are gone and that
    // no extra blanks stayed behind.
    EXPECT_TRUE(r.document.startsWith("<html>\r\n<body bgcolor=\"#C0C0C0\" class=\"repeat-000000\" class="));
    EXPECT_EQ(readBodyFields(r.document).fields, (BodyFields{"", "#C0C0C0", "", "", "", ""}));
}

// The number holds blue in the high byte and red in the low one, the reverse of the written order:
// "#FF8000" has red FF, green 80 and blue 00, which makes 0x0080FF. The "#" may be missing and the
// digits may be in either case, but there must be six of them; a short form, a name or a wrong
// digit gives no colour.
TEST(BodyTag, ColourOfAValue)
{
    EXPECT_EQ(bodyColour("#FF8000"), 0x0080FF);
    EXPECT_EQ(bodyColour("0000ff"), 0xFF0000);
    EXPECT_EQ(bodyColour("#FFF"), std::nullopt);
    EXPECT_EQ(bodyColour("silver"), std::nullopt);
    EXPECT_EQ(bodyColour("#GG0000"), std::nullopt);
}
