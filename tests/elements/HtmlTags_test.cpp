/*
 * Runs small documents through the HTML tag scanner and compares what it reports with hand-written
 * answers. htmlTags() yields the tags outside comments and raw text, scanHtml() the comment ranges
 * and the place where an unfinished construct began, insideMarkup() tells whether a caret stands
 * in such a construct, and htmlTagsInComment() reads the tags a comment hides. Positions are
 * offsets into the full text, the same kind that applyTextEdits() takes.
 */
#include "elements/HtmlTags.h"

#include <gtest/gtest.h>

using namespace quirnel;

namespace {

// "name" for start tags, "/name" for end tags, "name!" for an incomplete one.
QString outline(const QList<HtmlTag>& tags)
{
    // Names keep the case they have in the text, so a row also checks that nothing is folded.
    QStringList out;
    for (const HtmlTag& t : tags)
        out.append((t.closing ? QStringLiteral("/") : QString()) + t.name.toString() + (t.complete ? QString() : QStringLiteral("!")));
    return out.join(u' ');
}

}  // namespace

// SCRIPT, STYLE, TITLE, TEXTAREA and XMP contribute their own tags and nothing from between, while
// IFRAME, NOEMBED, NOFRAMES and NOSCRIPT hold ordinary markup. Script content needs the most care:
// once a comment is opened in it, a written script start tag makes the next script end tag close
// the written script, and the real end is the one after that, unless the comment closes first.
TEST(HtmlTags, WhichTagsAreSeen)
{
    const struct {
        const char* name;
        const char* text;
        const char* tags;
    } cases[] = {
        {"start and end tags", "<HTML><head></head></HTML>", "HTML head /head /HTML"},
        {"comment hides its tags", "<a><!-- <meta x> --><b>", "a b"},
        {"comment without its end hides the rest", "<a><!-- <meta x>", "a"},
        {"declaration and processing instruction", "<!DOCTYPE html><?xml x?><p>", "p"},
        {"script content holds no tags", "<script>if (a<b) x='<meta>';</script><p>", "script /script p"},
        {"style content, end tag in another case", "<STYLE>p>a{}<meta></style ><i>", "STYLE /style i"},
        {"script name as a prefix is not script", "<scripts><meta></scripts>", "scripts meta /scripts"},
        {"a lone < is text", "a < b <3 <", ""},
        {"> inside a quoted value", "<a title=\"x>y\" b='>'><i>", "a i"},
        {"unclosed tag at the end", "<p><body bgcolor=red", "p body!"},
        {"unclosed quote runs to the end", "<body bgcolor=\"red><p>", "body!"},
        {"title text holds no tags", "<title>a <b>c</b> <meta x></TITLE ><p>", "title /TITLE p"},
        {"text area text holds no tags", "<textarea><meta name=a></textareas></textarea><i>", "textarea /textarea i"},
        {"nor does XMP text", "<xmp><a></XMP><i>", "xmp /XMP i"},
        {"IFRAME, NOEMBED, NOFRAMES and NOSCRIPT hold markup",
         "<iframe><b></iframe><noembed><c></noembed><noframes><d></noframes><noscript><meta x></noscript>",
         "iframe b /iframe noembed c /noembed noframes d /noframes noscript meta /noscript"},
        {"a frame set page keeps its BODY in NOFRAMES",
         "<FRAMESET COLS=\"30%,*\"><FRAME SRC=\"a.htm\"><NOFRAMES><BODY BGCOLOR=\"#FFFF00\">x</BODY></NOFRAMES></FRAMESET>",
         "FRAMESET FRAME NOFRAMES BODY /BODY /NOFRAMES /FRAMESET"},
        {"a script written by a script inside \"<!--\" does not end the script",
         "<SCRIPT><!-- document.write('<SCRIPT SRC=\"a.js\"></SCRIPT>'); document.write('<META NAME=x>'); //--></SCRIPT><p>",
         "SCRIPT /SCRIPT p"},
        {"nor does one written with \"/\" after its name", "<script><!--<script/></script/><meta x>--></script><p>",
         "script /script p"},
        {"outside \"<!--\", \"<script>\" is text", "<script><!-- x --> <script> <meta a></script><p>", "script /script p"},
        {"\"<!-->\" opens and closes the escape at once", "<script><!--><script></script><p>", "script /script p"},
        {"\"-->\" in the written script ends both", "<script><!--<script> --></script><p>", "script /script p"},
        {"inside \"<!--\", the script's end tag ends it", "<script><!-- a</script><p>", "script /script p"},
        {"so it does after the written script's end", "<script><!--<script>x</script>y</script><p>", "script /script p"},
        {"a longer name writes no script", "<script><!-- <scripts></script><p>", "script /script p"},
        {"end tags in ASCII case only", "<script>a</\u017Fcript><meta x></script><style>p{}</\u017Ftyle></style><i>",
         "script /script style /style i"},
        {"text after PLAINTEXT runs to the end", "<p><plaintext><b></plaintext><i>", "p plaintext"},
        {"\"</\" before a non-letter opens a bogus comment up to the next >", "<p>x</ <meta a>y</3><i>", "p i"},
        {"\"</>\" is dropped", "<a></><b>", "a b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // U+017F, the long s, folds to s under Unicode rules, so a comparison that folds beyond
        // ASCII would take it for the end of the script and report the META behind it.
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(outline(htmlTags(text)).toStdString(), c.tags);
    }
}

TEST(HtmlTags, AttributesWithTheirPositions)
{
    // BGColor starts at 7, its value runs from 18 up to 22, and the attribute ends at 23, past the
    // closing quote.
    const QString text = QStringLiteral("<body  BGColor = '#fff' text=\"a b\" nowrap link=x/>");
    const QList<HtmlTag> tags = htmlTags(text);
    ASSERT_EQ(tags.size(), 1);
    const HtmlTag& t = tags.first();
    EXPECT_EQ(t.end, text.size());
    EXPECT_EQ(text.mid(t.start, t.nameEnd - t.start), "<body");
    // A quote of 0 stands for an unquoted or missing value. The slash before the closing > belongs
    // to the unquoted value, hence x/ rather than x.
    const struct {
        const char* name;
        bool hasValue;
        char quote;
        const char* value;
        const char* written;
    } expected[] = {
        {"BGColor", true, '\'', "#fff", "BGColor = '#fff'"},
        {"text", true, '"', "a b", "text=\"a b\""},
        {"nowrap", false, 0, "", "nowrap"},
        {"link", true, 0, "x/", "link=x/"},
    };
    ASSERT_EQ(t.attributes.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].name);
        const HtmlAttribute& a = t.attributes[i];
        EXPECT_EQ(a.name.toString(), expected[i].name);
        EXPECT_EQ(a.hasValue, expected[i].hasValue);
        EXPECT_EQ(a.quote, QChar(expected[i].quote));
        EXPECT_EQ(a.value.toString(), expected[i].value);
        // valueStart and valueEnd leave the quotes out, whereas start and end take in the name,
        // the blanks around the equals sign and the closing quote.
        EXPECT_EQ(text.mid(a.valueStart, a.valueEnd - a.valueStart), a.value.toString());
        EXPECT_EQ(text.mid(a.start, a.end - a.start), expected[i].written);
    }
    // Comparing addresses shows that attribute() returns a pointer into the tag's own list, so it
    // must not outlive the tag. The look-up ignores case but compares the whole name: color does
    // not find BGColor.
    EXPECT_EQ(t.attribute(u"bgcolor"), &t.attributes[0]);
    EXPECT_EQ(t.attribute(u"color"), nullptr);
}

// For a tag, comment or declaration, unfinished is the offset of its <; for raw text content it is
// the first offset after the start tag, so 8 for SCRIPT. A lone < at the end stays text and gives
// -1, but a final </ counts as begun.
TEST(HtmlTags, WhereTheTextEndsInsideMarkup)
{
    const struct {
        const char* name;
        const char* text;
        qsizetype unfinished;  // -1: the text ends in plain text
    } cases[] = {
        {"plain text", "<p>a</p> b", -1},
        {"a lone < is text", "<p>a < b <", -1},
        {"a \"</\" that ends the text begins an end tag or a bogus comment", "<p>a </", 5},
        {"inside a bogus comment", "<p>x</ y", 4},
        {"inside a start tag", "<p>a <a href=x", 5},
        {"inside a quoted value", "<p>a <a href=\"x>y", 5},
        {"inside an end tag", "<p>a</p", 4},
        {"inside a comment", "<p><!-- <b> -", 3},
        {"inside a declaration", "<p><!", 3},
        {"inside a processing instruction", "<?xml x", 0},
        {"inside script content", "<script>if (a < b) {", 8},
        {"right after a style start tag", "<p><style>", 10},
        {"script closed", "<script>x</script>", -1},
        {"inside title text", "<title>My ", 7},
        {"inside text area text, tags and all", "<p><textarea>a <b>", 13},
        {"after a PLAINTEXT start tag, whatever follows", "<plaintext></plaintext>", 11},
        {"title closed", "<title>t</title>", -1},
        {"inside a script after the end of a script it writes", "<script><!-- document.write('<script></script>'); ",
         8},
        {"inside NOFRAMES, plain text", "<noframes><body>x", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(scanHtml(text).unfinished, c.unfinished);
    }
}

// insideMarkup() gets the whole text because what follows the caret counts: right after a < the
// caret is inside when a p comes next, although a text ending in a lone < is plain in the test
// above.
TEST(HtmlTags, WhereTheCaretIsInsideMarkup)
{
    const struct {
        const char* name;
        const char* text;  // the caret at "|"
        bool inside;
    } cases[] = {
        {"plain text", "<p>x|</p>", false},
        {"after a tag", "<title>t</title>|", false},
        {"in a tag", "<p|>", true},
        {"right after the \"<\" of a tag", "<|p>", true},
        {"right after the \"</\" of an end tag", "x</|p>", true},
        {"right after a \"</\" that ends the text", "<p>x</|", true},
        {"right after a \"</\" before a blank", "<p>x</| p>", true},
        {"right after a \"</\" before a >", "<p>x</|>", true},
        {"inside a bogus comment", "<p>x</ |y>", true},
        {"after a bogus comment", "<p>x</ y>|", false},
        {"in title text", "<title>My |home page</title>", true},
        {"in text area text", "<textarea>a|</textarea>", true},
        {"in script text", "<script>x|</script>", true},
        {"after PLAINTEXT", "<plaintext>a|", true},
        {"after a script written by a script, still in the script",
         "<SCRIPT><!-- document.write('<SCRIPT SRC=\"a.js\"></SCRIPT>');| //--></SCRIPT>", true},
        {"in NOFRAMES or NOSCRIPT content", "<noframes><noscript><p>x|</p></noscript></noframes>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString text = QString::fromLatin1(c.text);
        // The marker's index becomes the caret's offset once the marker is gone: in the third row
        // it is 2, between the p and the >.
        const qsizetype caret = text.indexOf(u'|');
        text.remove(caret, 1);
        EXPECT_EQ(insideMarkup(text, caret), c.inside);
    }
}

// A comment's range covers the text between its delimiters, or runs to the end of the text when
// the closing one is missing. A tag is cut off where its comment ends and is then reported as
// incomplete.
TEST(HtmlTags, CommentsAndTheTagsWrittenInThem)
{
    const struct {
        const char* name;
        const char* text;
        const char* comments;  // each comment's text, in brackets
        const char* tags;      // the tags inside the comments
    } cases[] = {
        {"no comment", "<p>a</p>", "", ""},
        {"two comments", "<!--a--><p><!-- <meta x> <b>t</b> -->", "[a][ <meta x> <b>t</b> ]", "meta b /b"},
        {"an empty comment", "<!---->", "[]", ""},
        {"other declarations are no comments", "<!DOCTYPE html><?xml x?>", "", ""},
        {"comments in script content are script", "<script><!-- <meta x> --></script>", "", ""},
        {"a comment the text ends inside runs to the end", "<p><!-- <meta x> <a", "[ <meta x> <a]", "meta a!"},
        {"a tag in a comment ends with the comment", "<!-- <meta name=x --><p>", "[ <meta name=x ]", "meta!"},
        {"\"<!--\" inside a comment opens nothing", "<!-- <!-- <meta x> -->", "[ <!-- <meta x> ]", "meta"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromLatin1(c.text);
        QString comments;
        QList<HtmlTag> inside;
        // The full text goes along with the range so that tags get positions in the document. With
        // two comments the second range starts at 15 and its META at 16, where counting from the
        // comment would give 1.
        for (const TextRange& r : scanHtml(text).comments) {
            comments += u'[' + text.mid(r.start, r.end - r.start) + u']';
            inside += htmlTagsInComment(text, r);
        }
        EXPECT_EQ(comments, QString::fromLatin1(c.comments));
        EXPECT_EQ(outline(inside), QString::fromLatin1(c.tags));
        for (const HtmlTag& t : inside)
            EXPECT_EQ(text.mid(t.start, t.nameEnd - t.start), (t.closing ? "</" : "<") + t.name.toString()) << "positions are the text's";
    }
}

TEST(HtmlTags, EditsInOnePass)
{
    const QString text = QStringLiteral("0123456789");
    EXPECT_EQ(applyTextEdits(text, {}), text);
    // Offsets refer to the text before the edits, which come in ascending order; two at one start
    // apply in list order. So < goes in at 0, 0 to 2 is dropped, | goes in at 5, the character 5
    // becomes five, and > lands at the end.
    EXPECT_EQ(applyTextEdits(text, {{0, 0, "<"}, {0, 2, ""}, {5, 5, "|"}, {5, 6, "five"}, {10, 10, ">"}}),
              "<234|five6789>");
}
