/*
 * Checks which words of an HTML text are offered for spell checking and where they lie, then how
 * dictionary and correction files are read and extended. The word table compares readable strings
 * that wordsOf cuts out by position, while a separate test checks the positions themselves. The
 * file tests work in a temporary folder that is removed when they end.
 */
#include "platform/SpellWords.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quirnel;

namespace {

// Cuts the words out of the original text, so a wrong start or length shows up as a wrong word.
QStringList wordsOf(const QString& text)
{
    QStringList out;
    for (const SpellWord& w : checkableWords(text))
        out.append(text.mid(w.start, w.length));
    return out;
}

struct WordsCase {
    const char* name;
    QString text;
    QStringList words;
};

}  // namespace

TEST(SpellWords, CheckableWordsSkipMarkup)
{
    // A word that cannot be read whole is dropped, not shortened: "caf&eacute;" gives nothing, not
    // "caf", and "abc123" does not give "abc". Spacing entities and tags only separate, so
    // "Hel<b>lo</b>" gives "Hel" and "lo".
    const std::vector<WordsCase> cases = {
        {"plain text with apostrophes", QStringLiteral("Teh students' don\u2019t 'quote' it's"),
         {"Teh", "students", "don\u2019t", "quote", "it's"}},
        {"tag names, attribute names and values", R"(<a href="x.html" title='Some tiitle'>Link txt</a>)",
         {"Link", "txt"}},
        {"unquoted attribute value", "<td align=centre valign = top>cell</td>", {"cell"}},
        {"quoted value holding '>'", R"(<img alt="a > b wordz" src=x.gif>after)", {"after"}},
        {"comment", "one <!-- secrit <b>notes</b> --> two", {"one", "two"}},
        {"unclosed comment runs to the end", "ok <!-- never closed", {"ok"}},
        {"script and style contents, any case",
         "<script type=\"text/javascript\">var teh = '<b>x</b>';</script>Text<STYLE>p{colr:red}</Style>end",
         {"Text", "end"}},
        {"unclosed script runs to the end", "a<script>document.wrte()", {"a"}},
        {"doctype and processing instruction", "<!DOCTYPE html PUBLIC \"x\"><?php echo 'a>b' ?>word", {"word"}},
        {"server block", "<% Responce.Write(\"%\") %>done", {"done"}},
        {"entities are not words", "Tom &amp; Jery &copy; 2024 &#169;", {"Tom", "Jery"}},
        {"spacing entities separate words", "more&nbsp;words&#160;here", {"more", "words", "here"}},
        {"letter entities make a word unreadable", "caf&eacute; na&#239;ve &AElig;sir fine", {"fine"}},
        {"words joined to digits or underscores", "abc123 x2 2nd my_var ok", {"ok"}},
        {"web and mail addresses", "see http://www.exmple.com/pagee or mail me@exampel.org, www.foo.com now",
         {"see", "or", "mail", "now"}},
        {"a lone '<' is text", "if a < b then", {"if", "a", "b", "then"}},
        {"end tags split words", "<p>Hel<b>lo</b> wrld</p>", {"Hel", "lo", "wrld"}},
        {"line breaks and non-ASCII letters", "Stra\u00dfe\r\nna\u00efve", {"Stra\u00dfe", "na\u00efve"}},
    };
    for (const WordsCase& c : cases)
        EXPECT_EQ(wordsOf(c.text), c.words) << c.name;
}

TEST(SpellWords, WordPositionsCountUtf16UnitsAndLineBreaks)
{
    const QString text = QStringLiteral("<b>\u00e9t\u00e9</b>\r\n\U0001F600 ok");
    const QList<SpellWord> words = checkableWords(text);
    ASSERT_EQ(words.size(), 2);
    // The tag "<b>" takes positions 0 to 2, so the three-letter word starts at 3.
    EXPECT_EQ(words[0], (SpellWord{3, 3}));
    // "</b>" takes 6 to 9, CR LF 10 and 11, the emoji two units at 12 and 13, and the blank 14,
    // which puts "ok" at 15.
    EXPECT_EQ(words[1], (SpellWord{15, 2}));
}

TEST(SpellWords, DictionaryFilesKeepOneEntryALine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sub/userdic.tlx");
    // A file that does not exist reads as an empty list. Its folder "sub" is missing too, so
    // ensureDictionaryFile has to create both.
    EXPECT_TRUE(readDictionaryFile(path).isEmpty());
    ASSERT_TRUE(ensureDictionaryFile(path));
    {
        // A file edited by hand may end without a line break.
        QFile f(path);
        // The inner block closes the file, which flushes the text to disk before the append below.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("first\n\n  second  ");
    }
    ASSERT_TRUE(appendDictionaryLine(path, QStringLiteral("d\u00e9j\u00e0")));
    // The append has to start a new line first, or the new word would join "second". Blank lines
    // are skipped and surrounding blanks trimmed.
    EXPECT_EQ(readDictionaryFile(path), (QStringList{"first", "second", "d\u00e9j\u00e0"}));

    // Four lines give two pairs: the one without a tab is ignored, and the later "teh" replaces
    // the earlier.
    const QHash<QString, QString> pairs =
        parseCorrections({correctionLine("teh", "the"), "no tab here", correctionLine("teh", "then"),
                          correctionLine("alot", "a lot")});
    EXPECT_EQ(pairs.size(), 2);
    EXPECT_EQ(pairs.value("teh"), "then");
    EXPECT_EQ(pairs.value("alot"), "a lot");
}

TEST(SpellWords, AppendReportsAFolderThatCannotBeWritten)
{
    QTemporaryDir dir;
    // A plain file standing where the folder should be makes the write fail even for a user whom
    // file permissions would not stop.
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString why;
    EXPECT_FALSE(appendDictionaryLine(dir.filePath("file/userdic.tlx"), "word", &why));
    EXPECT_FALSE(why.isEmpty());
}
