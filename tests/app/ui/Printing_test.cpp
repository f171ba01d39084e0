/*
 * Prints editor text into PDF files and judges each job from the file it leaves. Page counts come
 * from the raw bytes, words and their boxes from pdftotext, colours from a page rendered by
 * pdftoppm. Most of the tests call PrintRichText with an editor and printer of their own; the last
 * two go through the File menu with scripted dialog answers. Margins go in as twips and come back
 * as points, so expected positions are divided by twenty first. Tests that must read text are
 * skipped where pdftotext is not installed.
 */
#include "support/UiTestSupport.h"

#include "app/MenuCommands.h"
#include "app/Printing.h"
#include "core/Workspace.h"
#include "platform/ui/RichTextBox.h"

#include <QFile>
#include <QFontMetricsF>
#include <QMap>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace quirnel;
using namespace quirnel::test;

namespace {

// Margins of the File menu's Print, in twips.
constexpr int kLeft = 1444;
// In points the top margin is 1144 / 20 = 57.2 and the other three are 1444 / 20 = 72.2.
constexpr double kTop = 1144, kRight = 1444, kBottom = 1444;
constexpr double kTwipsPerPoint = 20.0;
constexpr double kA4Width = 595.28, kA4Height = 841.89;  // points

// Gives -1 when the file cannot be opened, which tests use to tell "no job was started" from a job
// with pages.
int pdfPageCount(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The lookahead keeps out "/Type /Pages", the node of the page tree, which would otherwise
    // count as one page more. Reading the bytes as Latin-1 gives one character for each byte, so
    // binary streams in the file do not upset the search.
    static const QRegularExpression page(QStringLiteral(R"(/Type\s*/Page(?![A-Za-z]))"));
    return int(QString::fromLatin1(f.readAll()).count(page));
}

// Looks for pdftotext alone; pdftoppm, which the colour test also runs, comes in the same package.
bool havePoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// Neither the exit code nor a timeout is reported. A tool that does not start gives an empty
// string, which the callers turn into an empty list, so tests must check for that before they use
// first().
QString runTool(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Text of each page.
QStringList pdfPages(const QString& path)
{
    // Each page ends in a form feed, so two pages "a\fb\f" split into three pieces. One blank
    // piece at most is dropped from the end: a last page that is really blank still stays in the
    // list, where the tests can find it.
    QStringList pages = runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();  // after the last page's form feed
    return pages;
}

// Coordinates are in points with y growing downwards, so yMin is the top of the word; page counts
// from 1.
struct WordBox { QString word; double xMin, yMin, xMax, yMax; int page; };

// Every word with its box in points from the paper's top-left corner.
QList<WordBox> pdfWords(const QString& path)
{
    const QString html = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // One pattern matches both page starts and words, so the matches come in document order and a
    // running counter is enough to tell which page a word is on.
    static const QRegularExpression re(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<WordBox> words;
    int page = 0;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        words.append({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                      m.captured(4).toDouble(), page});
    }
    return words;
}

// Where two word lists part, or "" when they are equal.
std::string firstDifference(const QStringList& got, const QStringList& want)
{
    // Runs to the end of the longer list. value() gives an empty string past the end, so a missing
    // or surplus word shows too: got "a b" against "a b c" reports word 2 of 3 as "", expected
    // "c". The reported position counts from 0.
    for (qsizetype i = 0; i < std::max(got.size(), want.size()); ++i)
        if (got.value(i) != want.value(i))
            return QStringLiteral("word %1 of %2: \"%3\", expected \"%4\"")
                .arg(i).arg(want.size()).arg(got.value(i), want.value(i)).toStdString();
    return {};
}

// Gives "Line0001 extra", "Line0002 extra" and so on. There is no line break after the last line,
// and the test of the final line break relies on that when it adds its own.
QString numberedLines(int count, const QString& extra)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Line%1 %2").arg(i, 4, 10, QChar(u'0')).arg(extra);
    return lines.join(QStringLiteral("\r\n"));
}

// Gives "w0001 w0002 ..." without a line break, so both the wrapping and the page breaks have to
// fall inside one paragraph.
QString oneLongParagraph(int words)
{
    QStringList w;
    for (int i = 1; i <= words; ++i)
        w << QStringLiteral("w%1").arg(i, 4, 10, QChar(u'0'));
    return w.join(u' ');
}

// The editor and printer here are the test's own, without the main window. SetUp fixes the font
// and the paper, so the positions expected below rest on known values.
class PrintingTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        editor.setEditorFont(QStringLiteral("DejaVu Sans"), 10);
        printer.setPageSize(QPageSize(QPageSize::A4));
        // With zero page margins the printable area is the whole sheet, so its corner and the
        // paper's corner are the same point. The margin test changes this on purpose.
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        printer.setOutputFileName(pdf);
    }

    PrintOutcome print(int left = kLeft, double top = kTop, double right = kRight, double bottom = kBottom)
    {
        return PrintRichText(printer, editor, left, top, right, bottom);
    }

    RichTextBox editor;
    QPrinter printer{QPrinter::HighResolution};
    QTemporaryDir out;
    // Built from `out`, so it has to be declared after it.
    QString pdf = out.filePath(QStringLiteral("out.pdf"));
};

// Compares the printed words with the source words in order. If page two began one character late,
// "w0501" would come out as "0501" and be named as the first difference.
TEST_F(PrintingTest, PrintsEveryCharacterOnceAcrossPages)
{
    if (!havePoppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    struct Case {
        const char* name;
        QString text;
        bool manyPages;
    };
    // Words in order, so a page that starts anywhere but at the first character that did not fit
    // shows as a gap or a repeat. Non-ASCII text has more bytes than characters.
    const Case cases[] = {
        {"one page", QStringLiteral("<p>Hello</p>\r\n<b>world</b>"), false},
        {"lines", numberedLines(300, QStringLiteral("end")), true},
        {"non-ASCII lines", numberedLines(300, QStringLiteral("\u00e4\u00f6\u00fc\u20ac\u00df\u00e9\u00e8\u00ea")), true},
        {"wrapped paragraph", oneLongParagraph(4000), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a job that wrote nothing would be judged by the file of the case before.
        QFile::remove(pdf);
        editor.setText(c.text);
        ASSERT_EQ(print(), PrintOutcome::Printed);
        const QStringList pages = pdfPages(pdf);
        // Two independent counts, one from the page objects and one from the form feeds, have to
        // agree.
        EXPECT_EQ(pdfPageCount(pdf), int(pages.size()));
        EXPECT_EQ(pages.size() > 1, c.manyPages) << pages.size();
        for (const QString& p : pages)
            EXPECT_FALSE(p.trimmed().isEmpty());
        // Splitting at white space drops line breaks, wraps and page ends alike, so the layout
        // does not matter here, only which words come out and in what order.
        QStringList printed;
        for (const QString& p : pages)
            printed << p.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        const QStringList expected = c.text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        EXPECT_EQ(firstDifference(printed, expected), "");
    }
    EXPECT_TRUE(prompts->shown.isEmpty());
}

// Counts raw page objects and reads no text, so it runs without the Poppler tools.
TEST_F(PrintingTest, EmptyDocumentPrintsOneBlankPage)
{
    editor.setText(QString());
    EXPECT_EQ(print(), PrintOutcome::Printed);
    EXPECT_EQ(pdfPageCount(pdf), 1);
}

// The number of lines on a full page is measured first rather than assumed. If it were 50, then 50
// lines with a closing line break must stay on one page, while 51 lines need two.
TEST_F(PrintingTest, FinalLineBreakOfAFullPageStartsNoPage)
{
    if (!havePoppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    editor.setText(numberedLines(300, QStringLiteral("x")));
    ASSERT_EQ(print(), PrintOutcome::Printed);
    // The lines are short enough not to wrap, so each line of extracted text stands for one line
    // of the source. Blank lines that the tool adds are not counted.
    const int perPage = int(pdfPages(pdf).first().split(u'\n', Qt::SkipEmptyParts).size());
    struct Case { QString text; int pages; };
    const Case cases[] = {
        {numberedLines(perPage, QStringLiteral("x")) + QStringLiteral("\r\n"), 1},
        {numberedLines(perPage + 1, QStringLiteral("x")), 2},
    };
    for (const Case& c : cases) {
        editor.setText(c.text);
        ASSERT_EQ(print(), PrintOutcome::Printed);
        EXPECT_EQ(pdfPageCount(pdf), c.pages);
    }
}

// The 3000 words fill the first page, so the text has to reach close to the right and bottom
// margins as well as keep inside them.
TEST_F(PrintingTest, TextStaysInsideTheMarginsMeasuredFromThePaperEdge)
{
    if (!havePoppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    editor.setText(oneLongParagraph(3000));
    // A printer that cannot print near the paper's edge has its printable area offset; the
    // margins still count from the edge (18 points = 360 twips).
    for (double offset : {0.0, 18.0}) {
        SCOPED_TRACE(offset);
        // Moves the corner of the printable area while the expected positions below stay the same.
        // If the margins were counted from that area, the second pass would print 18 points too
        // far right and down.
        printer.setPageMargins(QMarginsF(offset, offset, offset, offset), QPageLayout::Point);
        ASSERT_EQ(print(), PrintOutcome::Printed);
        const QList<WordBox> words = pdfWords(pdf);
        ASSERT_FALSE(words.isEmpty());
        // The text area runs from 72.2 to 595.28 - 72.2 = 523.08 points across and from 57.2 to
        // 841.89 - 72.2 = 769.69 points down.
        const double left = kLeft / kTwipsPerPoint, top = kTop / kTwipsPerPoint;
        const double right = kA4Width - kRight / kTwipsPerPoint, bottom = kA4Height - kBottom / kTwipsPerPoint;
        EXPECT_NEAR(words.first().xMin, left, 1.5);
        EXPECT_NEAR(words.first().yMin, top, 4.0);
        double xMax = 0, yMax = 0;
        // Goes through the words of all pages, so a later page that ignored a margin fails too.
        for (const WordBox& b : words) {
            EXPECT_GE(b.xMin, left - 0.5) << b.word.toStdString();
            EXPECT_GE(b.yMin, top - 0.5) << b.word.toStdString();
            xMax = std::max(xMax, b.xMax);
            yMax = std::max(yMax, b.yMax);
        }
        EXPECT_LE(xMax, right + 0.5);
        EXPECT_GT(xMax, right - 40);  // lines are filled up to the right margin
        EXPECT_LE(yMax, bottom + 0.5);
        EXPECT_GT(yMax, bottom - 40);
    }
}

// Size is judged from the word boxes and colour from pixels, as pdftotext tells nothing about
// colour.
TEST_F(PrintingTest, PrintsWithTheEditorsFontAndColours)
{
    if (!havePoppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    editor.setEditorFont(QStringLiteral("DejaVu Sans"), 30);
    // 16711680 is 0xFF0000: the high byte is blue here. Read the usual RGB way round it would
    // print red, and the pixel count below would stay at zero.
    editor.setSlotColours({16711680, 0, 0, 0, 0});  // blue, red in the low byte
    editor.setText(QStringLiteral("MMMM MMMM"));
    ASSERT_EQ(print(), PrintOutcome::Printed);
    const QList<WordBox> words = pdfWords(pdf);
    ASSERT_FALSE(words.isEmpty());
    // A line of this font is about 1.16 times its size, so 30 points give a box about 34.8 points
    // high.
    EXPECT_NEAR(words.first().yMax - words.first().yMin, 30 * 1.16, 6);

    // The name has no extension because pdftoppm adds ".png" itself, and -singlefile keeps it from
    // adding a page number.
    const QString png = out.filePath(QStringLiteral("page"));
    // At 36 dots per inch a pixel is two points wide, so the A4 page is about 298 by 421 pixels
    // and the loop below stays short.
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("36"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, png});
    const QImage image(png + QStringLiteral(".png"));
    ASSERT_FALSE(image.isNull());
    int blue = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Adds one for each clearly blue pixel. Pale pixels at the smoothed edges of letters
            // fail the red and green limits, so the count covers the inside of the strokes.
            blue += c.blue() > 200 && c.red() < 80 && c.green() < 80;
        }
    EXPECT_GT(blue, 20);
}

// A TAB on paper is as wide as the editor's tab width in blanks, as it is on screen: a line's
// first character moves right by that much, in page units, and two TABs by twice as much.
TEST_F(PrintingTest, TabsIndentByTheEditorsTabWidth)
{
    if (!havePoppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    ASSERT_EQ(editor.SendScintilla(QsciScintillaBase::SCI_GETTABWIDTH), 8);  // the editor's default
    for (int tabWidth : {8, 4}) {
        SCOPED_TRACE(tabWidth);
        // Set on the editor and not passed to print(), so the second pass shows that printing
        // reads the width in force at that moment.
        editor.SendScintilla(QsciScintillaBase::SCI_SETTABWIDTH, static_cast<unsigned long>(tabWidth));
        const QString blanks(tabWidth, u' ');
        // Each line with TABs is followed by a twin with the same indent in blanks: for width 4,
        // "\tx1" and then four blanks and "x2". The words x0 to x4 mark where the text of each
        // line begins.
        editor.setText(QStringList{"x0", "\tx1", blanks + "x2", "\t\tx3", blanks + blanks + "x4"}.join("\r\n"));
        ASSERT_EQ(print(), PrintOutcome::Printed);
        QMap<QString, WordBox> at;
        for (const WordBox& b : pdfWords(pdf))
            at.insert(b.word, b);
        // Five different words were found, so the lookups by name below do not silently create
        // empty boxes.
        ASSERT_EQ(at.size(), 5);
        // One line each, at an even pitch: nothing wrapped.
        const double pitch = at["x1"].yMin - at["x0"].yMin;
        EXPECT_GT(pitch, 5);
        for (int i = 2; i < 5; ++i)
            EXPECT_NEAR(at[QString("x%1").arg(i)].yMin - at[QString("x%1").arg(i - 1)].yMin, pitch, 0.5) << i;

        const QFont font(editor.fontName(), int(editor.fontSize()));
        // Font metrics for the printer are in its device units; 72 / resolution turns them into
        // points. At 1200 dots per inch, 100 units are 6 points.
        const double blank = QFontMetricsF(font, &printer).horizontalAdvance(u' ') * 72 / printer.resolution();
        const double tab = at["x1"].xMin - at["x0"].xMin;
        EXPECT_NEAR(tab, tabWidth * blank, 1.0);
        EXPECT_NEAR(at["x1"].xMin, at["x2"].xMin, 0.5);
        EXPECT_NEAR(at["x3"].xMin - at["x0"].xMin, 2 * tab, 0.5);
        EXPECT_NEAR(at["x3"].xMin, at["x4"].xMin, 0.5);
    }
}

// Two cases leave no area at all and fail before a job starts; the third leaves an area too low
// for a line, which is found only after the job has begun.
TEST_F(PrintingTest, MarginsWithoutRoomEndAndAreReported)
{
    editor.setText(numberedLines(50, QStringLiteral("text")));
    const double paperHeight = kA4Height * kTwipsPerPoint;
    struct Case {
        const char* name;
        int left;
        double top, right, bottom;
        bool jobStarted;
    };
    // The paper is about 11905.6 by 16837.8 twips, so 9000 + 9000 is too much both ways. In the
    // third case the height left is 20 twips, one point, against a 10 point font.
    const Case cases[] = {
        {"wider than the paper", 9000, kTop, 9000, kBottom, false},
        {"taller than the paper", kLeft, 9000, kRight, 9000, false},
        {"no line fits", kLeft, 8000, kRight, paperHeight - 8000 - 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The -1 expected below for jobs that never start holds only if no file is left from
        // earlier.
        QFile::remove(pdf);
        prompts->shown.clear();
        EXPECT_EQ(print(c.left, c.top, c.right, c.bottom), PrintOutcome::NoRoom);
        // One message for the whole job, not one for each line or page that failed to fit.
        ASSERT_EQ(prompts->shown.size(), 1);
        EXPECT_TRUE(prompts->shown[0].text.startsWith("Error in printing5 ")) << prompts->shown[0].text.toStdString();
        EXPECT_EQ(prompts->shown[0].title, "Write this down!");
        EXPECT_EQ(prompts->shown[0].style, vbOKOnly);
        // A started job is ended: the file is complete.
        EXPECT_EQ(pdfPageCount(pdf), c.jobStarted ? 1 : -1);
    }
}

// The width left is 40 twips, two points, less than a single letter needs. Unlike a lack of
// height, this must not end the job as NoRoom.
TEST_F(PrintingTest, NarrowMarginsStillPrintEverything)
{
    editor.setText(QStringLiteral("abc def"));
    const double paperWidth = kA4Width * kTwipsPerPoint;
    EXPECT_EQ(print(5000, kTop, paperWidth - 5000 - 40, kBottom), PrintOutcome::Printed);
    EXPECT_GE(pdfPageCount(pdf), 1);
    EXPECT_TRUE(prompts->shown.isEmpty());
}

// The folder in the output path does not exist, so the printer cannot create its file and the job
// fails at the printer, not in the layout.
TEST_F(PrintingTest, FailingPrinterIsReported)
{
    editor.setText(QStringLiteral("text"));
    printer.setOutputFileName(out.filePath(QStringLiteral("missing/folder/out.pdf")));
    EXPECT_EQ(print(), PrintOutcome::PrinterFailed);
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(prompts->shown[0].text, "Error in printing482 Printer error");
    EXPECT_EQ(prompts->shown[0].title, "Write this down!");
}

// Works on the main window's own printer, pointed at a file so that the job can be inspected.
class PrintMenuTest : public UiFixture {
protected:
    QTemporaryDir out;
    QString pdf = out.filePath(QStringLiteral("menu.pdf"));
};

// The first job, with one copy, measures how many pages a copy has; the second must have three
// times as many.
TEST_F(PrintMenuTest, CopiesMakeOneJobWithTheCopyCount)
{
    frmEditor& m = start();
    m.txtEdit(workspace().documents.ActiveDocIndex)->setText(numberedLines(120, QStringLiteral("x")));
    QPrinter& printer = *m.CMDialog1().printer();
    printer.setOutputFileName(pdf);

    // A scripted answer stands for the user's choice in the print dialog. The answers are queued
    // before the menu item runs, as the dialog takes its answer while the command is under way.
    PickerAnswer one;
    one.accepted = true;
    one.copies = 1;
    dialogs->answers.append(one);
    runMenuItem(m, FileItem::Print);
    const int pagesPerCopy = pdfPageCount(pdf);
    ASSERT_GT(pagesPerCopy, 1);

    PickerAnswer three = one;
    three.copies = 3;
    dialogs->answers.append(three);
    runMenuItem(m, FileItem::Print);
    EXPECT_EQ(printer.copyCount(), 3);
    // PDF output makes no copies of its own, so the job carries the pages three times, collated.
    ASSERT_FALSE(printer.supportsMultipleCopies());
    EXPECT_EQ(pdfPageCount(pdf), 3 * pagesPerCopy);
    if (havePoppler()) {
        const QStringList pages = pdfPages(pdf);
        ASSERT_EQ(pages.size(), 3 * pagesPerCopy);
        // With two pages a copy, the second copy starts at index 2 and the third at index 4. Pages
        // grouped as 1 1 1 2 2 2 would put page two at index 4 and fail.
        EXPECT_TRUE(pages[pagesPerCopy].trimmed().startsWith("Line0001"));
        EXPECT_TRUE(pages[2 * pagesPerCopy].trimmed().startsWith("Line0001"));
    }
    EXPECT_TRUE(prompts->shown.isEmpty());
}

// The output file is set although nothing should be printed, so that a job started by mistake
// would leave a file to find.
TEST_F(PrintMenuTest, CancelledDialogPrintsNothing)
{
    frmEditor& m = start();
    m.txtEdit(workspace().documents.ActiveDocIndex)->setText(QStringLiteral("text"));
    m.CMDialog1().printer()->setOutputFileName(pdf);
    runMenuItem(m, FileItem::Print);  // the scripted dialog has no answer: cancelled
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(prompts->shown.isEmpty());
}

}  // namespace
