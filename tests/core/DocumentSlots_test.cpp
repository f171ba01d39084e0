#include "core/DocumentSlots.h"

#include <gtest/gtest.h>

using namespace quirnel;

TEST(DocumentSlots, IndexesWithHoles)
{
    SlotIndexSet s;
    for (int i : {1, 2, 3, 4})
        s.add(i);
    s.remove(2);
    EXPECT_EQ(s.below(3), 1);
    EXPECT_EQ(s.below(1), 0);
    EXPECT_EQ(s.above(1), 3);
    EXPECT_EQ(s.above(4), -1);
    EXPECT_EQ(s.positionOf(3), 2);
    EXPECT_EQ(s.nextIndex(), 5);
    EXPECT_EQ(s.documents(), (QList<int>{1, 3, 4}));
    s.remove(0);  // the template never goes
    EXPECT_TRUE(s.exists(0));
}

TEST(DocumentSlots, LimitAndRange)
{
    SlotIndexSet s;
    for (int i = 1; i <= 108; ++i)
        s.add(i);
    EXPECT_FALSE(s.full());
    s.add(109);
    EXPECT_TRUE(s.full());  // 110 tab pictures with the template
    SlotIndexSet holes;
    holes.add(120);
    EXPECT_TRUE(holes.needsRenumbering());
    EXPECT_EQ(maximumFilesMessage(),
              "You have opened the maximum allowed\r\nnumber of files. You must first close a file\r\nbefore proceeding!");
}

TEST(DocumentSlots, StripGeometry)
{
    const double tab = 2255, W = 9000;
    TabStripState s;
    TabStrip::afterCreate(s, tab, 2, W);
    EXPECT_FALSE(s.hscrollVisible);
    EXPECT_EQ(s.fraTabWidth, W);

    // Five tabs do not fit: the strip scrolls to its right end.
    TabStrip::afterCreate(s, tab, 5, W);
    EXPECT_TRUE(s.hscrollVisible);
    EXPECT_EQ(s.hscrollMax, std::lround((5 * tab - (W - 54)) / 10));
    EXPECT_EQ(s.hscrollValue, s.hscrollMax);

    // Activating the first tab scrolls it to the left edge.
    TabStrip::activate(s, tab, 5, W, 1);
    EXPECT_EQ(s.fraTabLeft, 0);
    EXPECT_EQ(s.hscrollValue, 0);
    // Activating the last brings its right edge to the visible width.
    TabStrip::activate(s, tab, 5, W, 5);
    EXPECT_EQ(s.fraTabLeft, (W - 54) - 5 * tab);

    // Closing tabs until all fit hides the scroll bar and puts the strip back at the left.
    TabStrip::afterRemove(s, tab, 3, W);
    EXPECT_FALSE(s.hscrollVisible);
    EXPECT_EQ(s.fraTabLeft, 0);

    // A wider window that fits all tabs does the same on resize.
    TabStripState r;
    TabStrip::afterCreate(r, tab, 6, W);
    TabStrip::afterResize(r, tab, 6, 20000, 6);
    EXPECT_FALSE(r.hscrollVisible);
    EXPECT_EQ(r.fraTabLeft, 0);
    // A narrow window keeps the active tab ending at the visible width and shows the scroll bar.
    TabStripState n;
    TabStrip::afterResize(n, tab, 6, W, 6);
    EXPECT_EQ(n.fraTabLeft, (W - 54) - tab * 6);
    EXPECT_TRUE(n.hscrollVisible);
}

TEST(DocumentSlots, FitTabCaption)
{
    const auto perChar = [](const QString& s) { return double(s.size()) * 100; };
    EXPECT_EQ(FitTabCaption("short.htm", 1950, perChar), "short.htm");
    EXPECT_EQ(FitTabCaption("a-very-long-file-name.html", 1000, perChar), "a-very-...");
    // Stops when only the ellipsis is left.
    EXPECT_EQ(FitTabCaption("abcdef", 100, perChar), "...");
}
