/*
 * Checks the META elements written from a set of fields. metaInsertBlock() builds a block from the
 * fields alone, while replaceMetaBlock() drops the METAs a document already has and puts a
 * generator line and the new block at one place, or returns an empty optional when a META outside
 * comments has no end. A second replacement must leave the result as it is. The fields also make a
 * round trip through the settings store, using the same filled set as the block tests.
 */
#include "elements/MetaBlock.h"
#include "platform/ProgramName.h"
#include "platform/SettingsStore.h"

#include <QElapsedTimer>
#include <QFile>
#include "support/TagCaseSupport.h"

#include <gtest/gtest.h>

using namespace quirnel;
using quirnel::test::caseOptions;

namespace {

// Gives the fields values other than their defaults, so that one lost on the way to the markup or
// the store shows. index is false because the default, true, writes no robots line.
MetaFields everything()
{
    MetaFields f;
    f.author = "Ann";
    f.email = "ann@example.org";
    f.expire = "Tue, 01 Jan 2030";
    f.base = "http://example.org/";
    f.refresh = "next.htm";
    f.time = "5";
    f.description = "A page";
    f.keywords = "a, b";
    f.index = false;
    return f;
}

// Takes a plain function pointer, so the lambdas passed in must not capture anything.
MetaFields with(void (*set)(MetaFields&))
{
    MetaFields f;
    set(f);
    return f;
}

// A macro rather than a constant, because the rows join it with neighbouring string literals at
// compile time.
#define GENERATOR "\t<META name=\"generator\" content=\"Quirnel\">\r\n"

}  // namespace

// An element ends with CR, and the LF comes at the start of the next one. The author line has no
// LF before it, so a block without an author begins with one. The refresh line joins two fields, 5
// and next.htm giving "5; URL=next.htm", and depends on the address: a time alone writes nothing.
TEST(MetaBlock, InsertBlock)
{
    const struct {
        const char* name;
        MetaFields fields;
        // upper puts element names in capitals and lower puts attribute names in small letters:
        // true, true gives META name, and false, false gives meta NAME.
        bool upper, lower;
        const char* block;
    } cases[] = {
        {"every field, in the fixed order", everything(), true, true,
         "\t<META name=\"author\" content=\"Ann\">\r"
         "\n\t<META name=\"contact\" content=\"ann@example.org\">\r"
         "\n\t<META name=\"description\" content=\"A page\">\r"
         "\n\t<META name=\"keywords\" content=\"a, b\">\r"
         "\n\t<META http-equiv=\"refresh\" content=\"5; URL=next.htm\">\r"
         "\n\t<META http-equiv=\"content-base\" content=\"http://example.org/\">\r"
         "\n\t<META http-equiv=\"expires\" content=\"Tue, 01 Jan 2030\">\r"
         "\n\t<META name=\"robots\" content=\"noindex,follow\">\r"},
        {"every field empty, robots Yes: nothing", MetaFields{}, true, true, ""},
        {"without author the block begins with a line break",
         with([](MetaFields& f) { f.keywords = "k"; }), true, true, "\n\t<META name=\"keywords\" content=\"k\">\r"},
        {"a refresh time without an address writes nothing", with([](MetaFields& f) { f.time = "30"; }), true, true,
         ""},
        {"time 0 with an address", with([](MetaFields& f) { f.refresh = "a.htm"; }), true, true,
         "\n\t<META http-equiv=\"refresh\" content=\"0; URL=a.htm\">\r"},
        {"robots No", with([](MetaFields& f) { f.index = false; }), true, true,
         "\n\t<META name=\"robots\" content=\"noindex,follow\">\r"},
        {"values as typed, a multi-line description stays so",
         with([](MetaFields& f) { f.description = "One & \"two\"\r\nthree"; }), true, true,
         "\n\t<META name=\"description\" content=\"One & \"two\"\r\nthree\">\r"},
        {"lower-case elements, upper-case attributes", with([](MetaFields& f) { f.author = "Ann"; }), false, false,
         "\t<meta NAME=\"author\" CONTENT=\"Ann\">\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(metaInsertBlock(c.fields, caseOptions(c.upper, c.lower)), QString::fromLatin1(c.block));
    }
}

// The block goes to the first of these that exists: after the line of the TITLE end tag, after the
// HEAD start tag, before the HEAD end tag, after the HTML start tag, the start of the document. A
// line break is put in where other text shares the line. A META alone on its line takes the line
// with it; elsewhere just the tag goes. METAs in script, style, title and text area content are
// text and stay.
TEST(MetaBlock, ReplaceBlock)
{
    const MetaFields none;
    const MetaFields ann = with([](MetaFields& f) { f.author = "Ann"; });
    // Taking a tag out may join its two sides into new markup, and then a blank takes its place.
    // With one "-" between two METAs, plain removal would leave two hyphens and a > together and
    // end the comment before "kept"; the blank left for the first META prevents that, and the
    // second needs none. Likewise a < in front of "meta name=b" would become an element.
    const struct {
        const char* name;
        const char* document;
        MetaFields fields;
        const char* result;
    } cases[] = {
        {"old METAs go, the block follows the </TITLE> line",
         "<HTML>\r\n<HEAD>\r\n<META name=\"author\" content=\"Old\">\r\n<TITLE>t</TITLE>\r\n"
         "<meta http-equiv=refresh content=\"1\">\r\n</HEAD>\r\n</HTML>",
         ann,
         "<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n" GENERATOR "\t<META name=\"author\" content=\"Ann\">\r\n"
         "</HEAD>\r\n</HTML>"},
        {"</TITLE> with text behind it on its line", "<head><title>t</title></head>", none,
         "<head><title>t</title>\r\n" GENERATOR "</head>"},
        {"a </TITLE> in a comment does not count", "<head>\r\n<!-- </title> -->\r\n</head>", none,
         "<head>\r\n" GENERATOR "<!-- </title> -->\r\n</head>"},
        {"every field empty keeps only the generator", "<head>\r\n<meta name=a content=b>\r\n</head>", none,
         "<head>\r\n" GENERATOR "</head>"},
        {"no TITLE: after <HEAD>, with text on its line", "<head><base href=x></head>", none,
         "<head>\r\n" GENERATOR "<base href=x></head>"},
        {"no HEAD start tag: before </HEAD>", "<base href=x>\r\n</head>", none,
         "<base href=x>\r\n" GENERATOR "</head>"},
        {"</HEAD> in mid-line", "<base href=x></HEAD>", none, "<base href=x>\r\n" GENERATOR "</HEAD>"},
        {"no HEAD at all: after <HTML>", "<html>\r\n<body>", none, "<html>\r\n" GENERATOR "<body>"},
        {"no HTML either: at the start", "text", none, GENERATOR "text"},
        {"empty document", "", none, GENERATOR},
        {"META in a comment goes too, in SCRIPT it stays; > inside a value",
         "<head>\r\n<!-- <meta name=a content=b> -->\r\n<script>var s='<meta name=\"x\">';</script>\r\n"
         "<META name=\"d\" content=\"a>b\">\r\n</head>",
         none,
         "<head>\r\n" GENERATOR "<!--  -->\r\n<script>var s='<meta name=\"x\">';</script>\r\n</head>"},
        {"a commented META on a line of its own goes with its line",
         "<head>\r\n<!--\r\n\t<META name=\"author\" content=\"Old\">\r\n-->\r\n</head>", ann,
         "<head>\r\n" GENERATOR "\t<META name=\"author\" content=\"Ann\">\r\n<!--\r\n-->\r\n</head>"},
        {"commented METAs before the place, in any case", "<html>\r\n<!-- <Meta a><META b> -->\r\n<head><title>t</title>\r\n</head>",
         none, "<html>\r\n<!--  -->\r\n<head><title>t</title>\r\n" GENERATOR "</head>"},
        {"a removal in a comment does not end it early", "<head>\r\n<!-- a -<meta a>-> <p>b</p> -->\r\n</head>", none,
         "<head>\r\n" GENERATOR "<!-- a - -> <p>b</p> -->\r\n</head>"},
        {"nor with \"--\" before it", "<head>\r\n<!-- a --<meta a>> b -->\r\n</head>", none,
         "<head>\r\n" GENERATOR "<!-- a -- > b -->\r\n</head>"},
        {"a \"<!--\" inside a comment opens nothing", "<head>\r\n<!-- <!-- <meta a> -->\r\n</head>", none,
         "<head>\r\n" GENERATOR "<!-- <!--  -->\r\n</head>"},
        {"a commented META that the comment ends inside stays", "<head>\r\n<!-- <meta name=a -->\r\n</head>", none,
         "<head>\r\n" GENERATOR "<!-- <meta name=a -->\r\n</head>"},
        {"a META in a comment the page ends inside goes", "<head></head>\r\n<!-- <meta a>", none,
         "<head>\r\n" GENERATOR "</head>\r\n<!-- "},
        {"META in STYLE content stays", "<head>\r\n<style>/* <meta a> */</style>\r\n</head>", none,
         "<head>\r\n" GENERATOR "<style>/* <meta a> */</style>\r\n</head>"},
        {"two METAs with nothing between both go", "<head><meta a><META b>text</head>", none,
         "<head>\r\n" GENERATOR "text</head>"},
        {"a META amid text leaves the text", "<head>\r\n<base href=x> <meta name=a> x\r\n</head>", none,
         "<head>\r\n" GENERATOR "<base href=x>  x\r\n</head>"},
        {"a META before <HEAD> goes too", "<meta name=a>\r\n<head>\r\n</head>", none,
         "<head>\r\n" GENERATOR "</head>"},
        {"a removal after a \"<\" does not make a new element of what follows",
         "<head><<meta name=a>meta name=b></head>", none, "<head>\r\n" GENERATOR "< meta name=b></head>"},
        {"a \"</\" before a META makes a bogus comment of it, which stays", "<head>\r\n<p>x</<META a>p>\r\n</head>",
         none, "<head>\r\n" GENERATOR "<p>x</<META a>p>\r\n</head>"},
        {"a META in a text area is text and stays",
         "<head><title>t</title></head>\r\n<body><textarea><meta name=a></textarea>", none,
         "<head><title>t</title>\r\n" GENERATOR "</head>\r\n<body><textarea><meta name=a></textarea>"},
        {"so does one in a title", "<head><title><meta name=a></title>\r\n</head>", none,
         "<head><title><meta name=a></title>\r\n" GENERATOR "</head>"},
        {"METAs in NOSCRIPT and NOFRAMES go",
         "<head><title>t</title>\r\n<noscript><meta http-equiv=refresh content=\"0; URL=a.htm\"></noscript>\r\n"
         "</head>\r\n<noframes>\r\n<meta name=a>\r\n</noframes>",
         none, "<head><title>t</title>\r\n" GENERATOR "<noscript></noscript>\r\n</head>\r\n<noframes>\r\n</noframes>"},
        {"a META written by a script that also writes a script stays",
         "<head><title>t</title>\r\n<script><!--\r\ndocument.write('<SCRIPT SRC=\"a.js\"></SCRIPT>');\r\n"
         "document.write('<meta name=\"a\" content=\"b\">');\r\n//--></script>\r\n</head>",
         none,
         "<head><title>t</title>\r\n" GENERATOR "<script><!--\r\ndocument.write('<SCRIPT SRC=\"a.js\"></SCRIPT>');\r\n"
         "document.write('<meta name=\"a\" content=\"b\">');\r\n//--></script>\r\n</head>"},
        {"two removals with one \"-\" between them do not end a comment early",
         "<head>\r\n<!-- old -<meta a>-<meta b>> kept -->\r\n</head>", none,
         "<head>\r\n" GENERATOR "<!-- old - -> kept -->\r\n</head>"},
        {"nor with one \"!\" between them", "<head>\r\n<!-- old --<meta a>!<meta b>> kept -->\r\n</head>", none,
         "<head>\r\n" GENERATOR "<!-- old -- !> kept -->\r\n</head>"},
        {"nor before a \"!\"", "<head>\r\n<<meta a>!-- x -->\r\n</head>", none,
         "<head>\r\n" GENERATOR "< !-- x -->\r\n</head>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QString> r = replaceMetaBlock(QString::fromLatin1(c.document), c.fields, caseOptions(true));
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(*r, QString::fromLatin1(c.result));
        // The second run removes the lines the first one wrote and writes them again at the same
        // place, so a stray blank or line break that piled up would show here.
        EXPECT_EQ(replaceMetaBlock(*r, c.fields, caseOptions(true)), r) << "replacing twice";
    }
}

TEST(MetaBlock, ReplacingTwiceGivesTheSameDocument)
{
    const QString doc = QStringLiteral("<html>\r\n<head>\r\n\t<title>t</title>\r\n</head>\r\n</html>\r\n");
    // With these options the elements are written in small letters, so the second run must
    // recognise that form as well.
    const QString once = *replaceMetaBlock(doc, everything(), caseOptions(false, false));
    EXPECT_TRUE(once.startsWith("<html>\r\n<head>\r\n\t<title>t</title>\r\n\t<meta NAME=\"generator\" CONTENT=\"Quirnel\">\r\n"));
    EXPECT_EQ(*replaceMetaBlock(once, everything(), caseOptions(false, false)), once);
}

// A 10 MB page of 200,000 META elements: they go in one pass (a replacement that copied the text
// once per element took many seconds here).
TEST(MetaBlock, ManyMetaElementsAreReplacedInLinearTime)
{
    QString document = QStringLiteral("<html>\r\n<head>\r\n");
    // arg() fills both markers with the number padded to six digits. A line has 72 characters,
    // which makes 14.4 million for the loop.
    for (int i = 0; i < 200000; ++i)
        document += QStringLiteral("<meta name=\"keywords\" content=\"page %1, web, words\"> <p>%1</p>\r\n").arg(i, 6, 10, QChar(u'0'));
    document += QStringLiteral("</head>\r\n</html>\r\n");
    ASSERT_GT(document.size(), 10'000'000);

    // The clock starts once the document is built, so building it does not count against the
    // limit.
    QElapsedTimer timer;
    timer.start();
    const std::optional<QString> r = replaceMetaBlock(document, MetaFields{}, caseOptions(true));
    EXPECT_LT(timer.elapsed(), 5000);  // well under a second when the machine is idle
    ASSERT_TRUE(r.has_value());
    // The paragraph shares its line with the META, so the line stays, and with it the blank that
    // stood between them.
    EXPECT_TRUE(r->startsWith("<html>\r\n<head>\r\n" GENERATOR " <p>000000</p>\r\n <p>000001</p>\r\n"));
    EXPECT_EQ(r->count(u"<META"), 1);
}

// In the first text the open quote swallows the rest, in the second the text stops before the >.
// Where the element ends is unknown, so the result is an empty optional rather than a document cut
// at a guess.
TEST(MetaBlock, UnreadableMetaChangesNothing)
{
    EXPECT_FALSE(replaceMetaBlock("<head>\r\n<meta name=\"a></head>", MetaFields{}, caseOptions(true)));
    EXPECT_FALSE(replaceMetaBlock("<head>\r\n<meta name=a", MetaFields{}, caseOptions(true)));
}

TEST(MetaBlock, SettingsRoundTrip)
{
    SettingsStore::reset();
    QFile::remove(SettingsStore::filePath(settingsApp()));
    EXPECT_EQ(MetaFields::load(), MetaFields{});

    // Since these values differ from the defaults, a field that save() or load() leaves out makes
    // the comparison fail.
    everything().save();
    EXPECT_EQ(MetaFields::load(), everything());
    // Reads the raw strings, which pins the stored form and not just the round trip. The single
    // index flag is kept as two opposite keys: false stores False under Yes and True under No.
    const auto stored = [](const char* key) { return SettingsStore::GetSetting(settingsApp(), "Meta", key); };
    EXPECT_EQ(stored("Yes"), "False");
    EXPECT_EQ(stored("No"), "True");
    EXPECT_EQ(stored("Time"), "5");
    EXPECT_EQ(stored("Email"), "ann@example.org");

    // Removes what the test stored, so that these fields do not stay behind for a later test.
    QFile::remove(SettingsStore::filePath(settingsApp()));
    SettingsStore::reset();
}
