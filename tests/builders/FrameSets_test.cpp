/*
 * Checks the frameset markup built from a direction, the frames per band, the names, a scrolling
 * value and the no-resize flag. The first test compares whole texts, including tabs and line ends,
 * for chosen shapes, letter cases and invalid input. The second builds the expected lines by its
 * own loops for each of the 72 valid shapes. Both take their frame lines from frameLine(), except
 * where the letter case or the names differ.
 */
#include "builders/FrameSets.h"

#include "support/TagCaseSupport.h"

#include <gtest/gtest.h>

using namespace quirnel;
using quirnel::test::caseOptions;

namespace {

constexpr auto Rows = FrameDirection::Rows;
constexpr auto Columns = FrameDirection::Columns;

// Holds a name for the largest shape. Smaller shapes get the same list, so the tests also rely on
// surplus names being ignored.
QStringList defaultNames()
{
    QStringList names;
    for (int i = 1; i <= kMaxFrames; ++i)
        names.append(QString("Frame %1").arg(i));
    return names;
}

// The indent is two tabs whether or not the frame sits in a nested frameset, so a band of one
// frame is indented like the rest. Text passed as extra lands right before the closing bracket and
// must bring its own leading space.
QString frameLine(int number, const QString& extra = QString())
{
    return QString("\t\t<FRAME name=\"Frame %1\" src=\"\" scrolling=\"AUTO\"%2>\n").arg(number).arg(extra);
}

}  // namespace

TEST(FrameSetMarkup, ExactFrameSets)
{
    const QStringList names = defaultNames();
    struct Case { const char* name; FrameSetSpec spec; TagCaseOptions options; QString expected; };
    // The outer tag gives the cross direction as 100% first and then the sizes of the bands. Two
    // parts read 50%,* and three read 33%,33%,*, the star taking what is left. A band with one
    // frame stands directly in the outer frameset; only bands with more get a nested one, divided
    // in the cross direction. Invalid shapes give an empty text and not a partial frameset.
    const std::vector<Case> cases = {
        {"defaults: rows 1,1", {Rows, {1, 1}, names, "AUTO", false}, caseOptions(true),
         "<FRAMESET cols =\"100%\" rows =\"50%,*\">\n" + frameLine(1) + frameLine(2) + "</FRAMESET>\n"},
        {"rows 1,2,3", {Rows, {1, 2, 3}, names, "AUTO", false}, caseOptions(true),
         "<FRAMESET cols =\"100%\" rows =\"33%,33%,*\">\n" + frameLine(1)
             + "\t<FRAMESET cols =\"50%,*\">\n" + frameLine(2) + frameLine(3) + "\t</FRAMESET>\n"
             + "\t<FRAMESET cols =\"33%,33%,*\">\n" + frameLine(4) + frameLine(5) + frameLine(6) + "\t</FRAMESET>\n"
             + "</FRAMESET>\n"},
        {"columns 1,2,3", {Columns, {1, 2, 3}, names, "AUTO", false}, caseOptions(true),
         "<FRAMESET rows =\"100%\" cols =\"33%,33%,*\">\n" + frameLine(1)
             + "\t<FRAMESET rows =\"50%,*\">\n" + frameLine(2) + frameLine(3) + "\t</FRAMESET>\n"
             + "\t<FRAMESET rows =\"33%,33%,*\">\n" + frameLine(4) + frameLine(5) + frameLine(6) + "\t</FRAMESET>\n"
             + "</FRAMESET>\n"},
        {"columns 3,3", {Columns, {3, 3}, names, "AUTO", false}, caseOptions(true),
         "<FRAMESET rows =\"100%\" cols =\"50%,*\">\n"
             "\t<FRAMESET rows =\"33%,33%,*\">\n" + frameLine(1) + frameLine(2) + frameLine(3) + "\t</FRAMESET>\n"
             "\t<FRAMESET rows =\"33%,33%,*\">\n" + frameLine(4) + frameLine(5) + frameLine(6) + "\t</FRAMESET>\n"
             "</FRAMESET>\n"},
        {"no resize", {Rows, {1, 1}, names, "AUTO", true}, caseOptions(true),
         "<FRAMESET cols =\"100%\" rows =\"50%,*\">\n" + frameLine(1, " noresize") + frameLine(2, " noresize")
             + "</FRAMESET>\n"},
        {"lower-case elements, upper-case attributes; values and names keep their case",
         {Columns, {2, 1}, {"Top", "", "a \"b\" <c>"}, "no", true}, caseOptions(false, false),
         "<frameset ROWS =\"100%\" COLS =\"50%,*\">\n"
         "\t<frameset ROWS =\"50%,*\">\n"
         "\t\t<frame NAME=\"Top\" SRC=\"\" SCROLLING=\"no\" NORESIZE>\n"
         "\t\t<frame NAME=\"\" SRC=\"\" SCROLLING=\"no\" NORESIZE>\n"
         "\t</frameset>\n"
         "\t\t<frame NAME=\"a \"b\" <c>\" SRC=\"\" SCROLLING=\"no\" NORESIZE>\n"
         "</frameset>\n"},
        {"four bands: nothing", {Rows, {1, 1, 1, 1}, names, "AUTO", false}, caseOptions(true), ""},
        {"a band of no frames: nothing", {Rows, {1, 0}, names, "AUTO", false}, caseOptions(true), ""},
        {"a band of four frames: nothing", {Columns, {4, 1, 1}, names, "AUTO", false}, caseOptions(true), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frameSetMarkup(c.spec, c.options), c.expected);
    }
}

// All 72 shapes, line by line: the outer opening, per band a frame or a nested frameset of its
// frames, the names in reading order, the closing line.
TEST(FrameSetMarkup, EveryShape)
{
    const QStringList names = defaultNames();
    // Indexed by the number of parts, so parts[2] divides two bands or two frames and parts[3]
    // divides three.
    const QString parts[] = {"", "100%", "50%,*", "33%,33%,*"};
    int shapes = 0;
    for (FrameDirection d : {Rows, Columns}) {
        // Rows stacks its bands along rows and divides each band along cols; Columns swaps the
        // two.
        const QString main = d == Rows ? "rows" : "cols";
        const QString cross = d == Rows ? "cols" : "rows";
        for (int bands = 2; bands <= 3; ++bands)
            for (int code = 0; code < (bands == 2 ? 9 : 27); ++code) {
                QList<int> frames;
                // Reads code as a number in base 3, lowest digit first, and adds 1 to each digit.
                // With two bands, code 5 gives 5 % 3 + 1 = 3 and then 1 + 1 = 2, so the frames are
                // 3,2. The limits 9 and 27 are 3 to the power of the band count, so each shape
                // comes up exactly once.
                for (int b = 0, rest = code; b < bands; ++b, rest /= 3)
                    frames.append(rest % 3 + 1);
                ++shapes;
                QStringList expected = {QString("<FRAMESET %1 =\"100%\" %2 =\"%3\">").arg(cross, main, parts[bands])};
                // Runs on across the bands instead of restarting, because names are handed out in
                // reading order over the whole set.
                int number = 1;
                for (int f : frames) {
                    // A band of one frame gets no nested frameset, and the same test further down
                    // leaves out its closing line.
                    if (f > 1)
                        expected.append(QString("\t<FRAMESET %1 =\"%2\">").arg(cross, parts[f]));
                    // frameLine() ends in a line break, which is cut off here because the join
                    // below puts one between the lines.
                    for (int k = 0; k < f; ++k, ++number)
                        expected.append(frameLine(number).chopped(1));
                    if (f > 1)
                        expected.append("\t</FRAMESET>");
                }
                expected.append("</FRAMESET>");
                SCOPED_TRACE(testing::Message() << main.toStdString() << " " << frames[0] << frames[1]
                                                << (bands == 3 ? frames[2] : 0));
                // The join leaves the last line open, so one more line break is added to match the
                // markup's ending.
                EXPECT_EQ(frameSetMarkup({d, frames, names, "AUTO", false}, caseOptions(true)),
                          expected.join('\n') + '\n');
            }
    }
    // Guards the loops themselves: 9 + 27 shapes in two directions make 72, so a wrong limit
    // cannot quietly skip some.
    EXPECT_EQ(shapes, 72);
}
