/*
 * Checks how the frame counts a user types are read and judged, and where the preview boxes of a
 * frame set lie. The text readers accept numbers outside the permitted range, and
 * frameShapeValid() is what limits a shape to two or three bands of one to three frames.
 * framePreviewLayout() is tested twice: against worked boxes for chosen shapes, then by general
 * rules over the full list from allShapes(). A box is left, top, width and height in twips.
 */
#include "builders/FrameLayouts.h"

#include <climits>
#include <gtest/gtest.h>

using namespace quirnel;

namespace {

constexpr auto Rows = FrameDirection::Rows;
constexpr auto Columns = FrameDirection::Columns;

// Every shape: rows or columns, 2 or 3 bands, 1 to 3 frames each.
QList<QPair<FrameDirection, QList<int>>> allShapes()
{
    QList<QPair<FrameDirection, QList<int>>> shapes;
    for (FrameDirection d : {Rows, Columns}) {
        for (int a = 1; a <= 3; ++a)
            for (int b = 1; b <= 3; ++b) {
                // Added before the innermost loop, so each pair appears once as a two-band shape.
                // That makes 9 + 27 = 36 shapes per direction and 72 in all.
                shapes.append({d, {a, b}});
                for (int c = 1; c <= 3; ++c)
                    shapes.append({d, {a, b, c}});
            }
    }
    return shapes;
}

}  // namespace

TEST(FrameCounts, ReadCount)
{
    struct Case { const char* text; std::optional<int> value; };
    // White space around the number is dropped and leading zeros are allowed, but a sign, a
    // fraction or trailing text gives no value. Too large a number becomes INT_MAX and not
    // nullopt, so it still counts as a number. 0 and 4 are read as they stand, because the range
    // is not judged here.
    const std::vector<Case> cases = {
        {"2", 2}, {"3", 3}, {" 3 ", 3}, {"\r\n2\r\n", 2}, {"\t1", 1}, {"0", 0}, {"4", 4}, {"007", 7},
        {"99999999999", INT_MAX}, {"2147483648", INT_MAX},
        {"", std::nullopt}, {"  ", std::nullopt}, {"abc", std::nullopt}, {"3abc", std::nullopt},
        {"2.5", std::nullopt}, {"-1", std::nullopt}, {"+2", std::nullopt}, {"2 3", std::nullopt},
        {"\xd9\xa3", std::nullopt},  // a digit of another script
    };
    for (const Case& c : cases)
        EXPECT_EQ(readCount(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(FrameCounts, LeadingNumber)
{
    // What a spinner steps from: the whole number the text starts with, 0 when it starts with none.
    struct Case { const char* text; int value; };
    // More lenient than readCount(): a sign is accepted and reading stops at the first character
    // that does not fit, so 2.5 gives 2 where readCount() gives nothing. Overflow is held at
    // INT_MAX or INT_MIN according to the sign.
    const std::vector<Case> cases = {
        {"2", 2}, {"2x", 2}, {"3 frames", 3}, {" 2", 2}, {"\t1", 1}, {"007", 7}, {"2.5", 2}, {"-1", -1}, {"+2", 2},
        {"", 0}, {"  ", 0}, {"x2", 0}, {"-", 0}, {".5", 0}, {"\xd9\xa3", 0},
        {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(leadingNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(FrameCounts, ShapeValid)
{
    struct Case { QList<int> frames; bool valid; };
    // The false cases break one limit at a time: too few bands, too many, or a count of 4, 0 or -1
    // beside permitted ones.
    const std::vector<Case> cases = {
        {{1, 1}, true}, {{3, 3, 3}, true}, {{2, 1, 3}, true},
        {{}, false}, {{2}, false}, {{1, 1, 1, 1}, false}, {{1, 4}, false}, {{0, 1}, false}, {{1, 1, -1}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frameShapeValid(c.frames), c.valid) << c.frames.size();
}

TEST(FramePreviewLayout, BoxesOfTheWorkedShapes)
{
    struct Case { const char* name; FrameDirection d; QList<int> frames; QList<TwipsBox> boxes; };
    // Bands share the area with small gaps. Two rows are 1290 high and the second starts at 1320,
    // a gap of 30; three rows are 855 high and start at 0, 870 and 1740, a gap of 15. The middle
    // box of a three-frame column starts at 890 when there are two columns and at 880 when there
    // are three. An invalid shape gives an empty list.
    const std::vector<Case> cases = {
        {"rows 1,1", Rows, {1, 1}, {{0, 0, 3915, 1290}, {0, 1320, 3915, 1290}}},
        {"rows 3,1,2", Rows, {3, 1, 2},
         {{0, 0, 1275, 855}, {1290, 0, 1275, 855}, {2580, 0, 1275, 855}, {0, 870, 3915, 855},
          {0, 1740, 1945, 855}, {1975, 1740, 1945, 855}}},
        {"rows 2,2", Rows, {2, 2}, {{0, 0, 1945, 1290}, {1975, 0, 1945, 1290}, {0, 1320, 1945, 1290}, {1975, 1320, 1945, 1290}}},
        {"columns 3,1", Columns, {3, 1},
         {{0, 0, 1980, 865}, {0, 890, 1980, 865}, {0, 1770, 1980, 865}, {2010, 0, 1980, 2685}}},
        {"columns 1,3", Columns, {1, 3},
         {{0, 0, 1980, 2685}, {2010, 0, 1980, 865}, {2010, 890, 1980, 865}, {2010, 1770, 1980, 865}}},
        {"columns 1,2,3", Columns, {1, 2, 3},
         {{0, 0, 1275, 2685}, {1290, 0, 1275, 1300}, {1290, 1330, 1275, 1300},
          {2580, 0, 1275, 865}, {2580, 880, 1275, 865}, {2580, 1770, 1275, 865}}},
        {"four frames in a band", Rows, {1, 4}, {}},
        {"no frames in a band", Columns, {0, 1}, {}},
        {"one band", Rows, {2}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(framePreviewLayout(c.d, c.frames), c.boxes);
    }
    // Nine frames: index 4 is the middle of the middle row, index 1 the middle of the left column.
    const QList<TwipsBox> rows9 = framePreviewLayout(Rows, {3, 3, 3});
    // Stops the test on a wrong size, since the indexing below would run past the end of a shorter
    // list.
    ASSERT_EQ(rows9.size(), 9);
    EXPECT_EQ(rows9[4], (TwipsBox{1290, 870, 1275, 855}));
    EXPECT_EQ(rows9[8], (TwipsBox{2580, 1740, 1275, 855}));
    const QList<TwipsBox> cols9 = framePreviewLayout(Columns, {3, 3, 3});
    ASSERT_EQ(cols9.size(), 9);
    EXPECT_EQ(cols9[1], (TwipsBox{0, 880, 1275, 865}));
    EXPECT_EQ(cols9[8], (TwipsBox{2580, 1770, 1275, 865}));
}

// All 72 shapes: one box per frame in reading order, no two overlapping, none beyond its area
// except the two known overhangs (a two-frame row's second frame by 5, the second of two
// columns by 75).
TEST(FramePreviewLayout, EveryShapeTilesItsArea)
{
    const QList<QPair<FrameDirection, QList<int>>> shapes = allShapes();
    ASSERT_EQ(shapes.size(), 72);
    for (const auto& [d, frames] : shapes) {
        SCOPED_TRACE(testing::Message() << (d == Rows ? "rows" : "columns") << " " << frames.size() << " bands "
                                        << frames[0] << frames[1] << (frames.size() > 2 ? frames[2] : 0));
        const QList<TwipsBox> boxes = framePreviewLayout(d, frames);
        int n = 0;
        for (int f : frames)
            n += f;
        ASSERT_EQ(boxes.size(), n);
        // The area depends on the direction, so it is fetched for each shape.
        const TwipsBox area = framePreviewArea(d);
        for (int i = 0; i < n; ++i) {
            const TwipsBox& b = boxes[i];
            EXPECT_GE(b.left, 0);
            EXPECT_GE(b.top, 0);
            // Height has no tolerance, unlike the width below.
            EXPECT_LE(b.top + b.height, area.height) << i;
            // In a two-frame row the second box ends at 1975 + 1945 = 3920, which is 5 past the
            // width of 3915. The second of two columns ends at 2010 + 1980 = 3990, which is 75
            // past it. Any other positive overhang fails.
            const int overhang = b.left + b.width - area.width;
            EXPECT_TRUE(overhang <= 0 || overhang == 5 || overhang == 75) << i << " " << overhang;
            // Comparing only with earlier boxes visits each pair once and gives the order check
            // below its direction: a comes before b.
            for (int k = 0; k < i; ++k) {
                const TwipsBox& a = boxes[k];
                // Boxes are apart when one ends before or exactly where the other begins on either
                // axis, so touching edges are no overlap.
                const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left
                                   || a.top + a.height <= b.top || b.top + b.height <= a.top;
                EXPECT_TRUE(apart) << k << " and " << i;
                // Reading order: a later frame of the same band lies further along it.
                if (d == Rows && a.top == b.top)
                    EXPECT_LT(a.left, b.left);
                // Frames of one column share their left edge, which is how a band is recognised
                // here without counting frames.
                if (d == Columns && a.left == b.left)
                    EXPECT_LT(a.top, b.top);
            }
        }
    }
}
