/*
 * Finds neighbours and positions among the slot indexes in use, lays out the tab strip as plain
 * numbers and shortens tab captions. The index set is ordered, so neighbours are found by
 * searching and positions by counting. The strip functions update a state that the caller keeps
 * between calls: a negative left edge means the strip is scrolled, and the scroll bar holds the
 * same distance in units of ten twips. W - 54 is the visible width they fit the tabs into.
 */
#include "core/DocumentSlots.h"

#include <algorithm>
#include <cmath>

namespace quirnel {

QString maximumFilesMessage()
{
    return QStringLiteral("You have opened the maximum allowed\r\nnumber of files. You must first close a file\r\n"
                          "before proceeding!");
}

int SlotIndexSet::below(int index) const
{
    // Finds the first index not less than the given one, so the entry before it is the highest
    // below. With 0, 1 and 4 in use, both 3 and 4 give 1; the given index need not be in use.
    auto it = used_.lower_bound(index);
    if (it == used_.begin())
        return 0;
    return *std::prev(it);
}

int SlotIndexSet::above(int index) const
{
    // With 0, 1 and 4 in use, 1 gives 4, and 4 gives -1.
    auto it = used_.upper_bound(index);
    return it == used_.end() ? -1 : *it;
}

int SlotIndexSet::positionOf(int index) const
{
    // The template comes first and takes position 0, so documents count from 1 whatever holes lie
    // between them. With 0, 1 and 4 in use, index 4 has position 2; an unused index gives -1.
    int n = 0;
    for (int i : used_) {
        if (i == index)
            return n;
        ++n;
    }
    return -1;
}

QList<int> SlotIndexSet::documents() const
{
    QList<int> out;
    for (int i : used_)
        if (i > 0)
            out.append(i);
    return out;
}

namespace TabStrip {

namespace {
int units(double twips) { return static_cast<int>(std::lround(twips / 10.0)); }
}

void afterCreate(TabStripState& s, double tabWidth, int documents, double W)
{
    const double T = tabWidth * documents;
    if (T > W) {
        s.hscrollVisible = true;
        s.fraTabWidth = T;
    } else if (T < W) {
        s.fraTabWidth = W;
    }
    // With 8 tabs of 1500 and W 9000, the strip is 12000 wide against 8946 visible, so the maximum
    // is 305. The new tab is the rightmost, so the strip scrolls to the end, its left edge at
    // -3050.
    s.hscrollMax = std::max(0, units(T - (W - 54)));
    if (s.hscrollVisible) {
        s.hscrollValue = s.hscrollMax;
        s.fraTabLeft = -10.0 * s.hscrollValue;
    }
}

void afterRemove(TabStripState& s, double tabWidth, int documents, double W)
{
    const double T = tabWidth * documents;
    const double V = W - 54;
    s.fraTabWidth = T;
    // Continuing with 7 tabs: the strip is 10500 wide and the maximum 155, so a scroll value of
    // 305 drops to 155. A left edge of -3050 would leave empty room and moves to 8946 - 10500 =
    // -1554.
    s.hscrollMax = std::max(0, units(T - V));
    if (s.fraTabWidth < V) {
        s.hscrollVisible = false;
        s.fraTabLeft = 0;
        s.fraTabWidth = V;
    }
    if (s.hscrollValue > s.hscrollMax)
        s.hscrollValue = s.hscrollMax;
    // The strip never shows empty room right of the last tab.
    if (s.fraTabLeft < 0 && s.fraTabWidth + s.fraTabLeft < V)
        s.fraTabLeft = std::min(0.0, V - s.fraTabWidth);
}

void activate(TabStripState& s, double tabWidth, int documents, double W, int position)
{
    const double T = tabWidth * documents;
    const double V = W - 54;
    // P and R are the tab's edges within the strip. A tab cut off on the left is brought to the
    // view's left edge, one cut off on the right to its right edge. With tabs of 1500 and 8946
    // visible, position 7 spans 9000 to 10500 and needs a left edge of -1554.
    const double P = (position - 1) * tabWidth;
    const double R = P + tabWidth;
    bool moved = false;
    if (T > W + 54 && s.fraTabLeft < -P) {
        s.fraTabLeft = -P;
        moved = true;
    } else if (T > W + 54 && s.fraTabLeft > V - R) {
        s.fraTabLeft = V - R;
        moved = true;
    }
    if (moved) {
        s.hscrollMax = std::max(0, units(T - V));
        // Here the scroll value follows the left edge; after a creation it is the other way round.
        s.hscrollValue = std::max(0, units(-s.fraTabLeft));
    }
    if (T > V) {
        s.hscrollVisible = true;
        s.fraTabWidth = T;
    } else if (T < V) {
        s.fraTabWidth = V;
    }
}

void afterResize(TabStripState& s, double tabWidth, int documents, double W, int activePosition)
{
    const double V = W - 54;
    const double total = tabWidth * documents;
    const int P = activePosition + 1;  // the active tab is the (P - 1)-th tab
    // As P is one more than the position, P - 2 tab widths give the active tab's left edge and P -
    // 1 its right edge.
    if (total > V && s.fraTabLeft < -(tabWidth * (P - 2))) {
        s.fraTabLeft = -(tabWidth * (P - 2));
        s.hscrollMax = std::max(0, units(total - V));
        s.hscrollValue = std::max(0, units(-s.fraTabLeft));
    } else if (total > V && s.fraTabLeft > V - tabWidth * (P - 1)) {
        s.fraTabLeft = V - tabWidth * (P - 1);
        s.hscrollMax = std::max(0, units(total - V));
        s.hscrollValue = std::max(0, units(-s.fraTabLeft));
    }
    s.fraTabWidth = total;
    s.hscrollMax = std::max(0, units(s.fraTabWidth - V));
    // True when a scrolled strip ends short of the view's right edge, as after widening the
    // window. A strip of 12000 at -3054 with 10000 visible moves to -2000, and the scroll value
    // becomes 200.
    if (s.fraTabWidth > V && s.fraTabWidth < V + std::abs(s.fraTabLeft)) {
        s.fraTabLeft = V - s.fraTabWidth;
        s.hscrollValue = std::max(0, units(std::abs(s.fraTabLeft)));
    }
    if (s.fraTabWidth < V) {
        s.hscrollVisible = false;
        s.fraTabLeft = 0;
        s.fraTabWidth = V;
    } else if (s.fraTabWidth > V) {
        s.hscrollVisible = true;  // the tabs out of view stay within reach
    }
}

}  // namespace TabStrip

QString FitTabCaption(const QString& caption, double maxWidth, const std::function<double(const QString&)>& measure)
{
    QString c = caption;
    const QString dots = QStringLiteral("...");
    // Stopping at the bare dots ends the loop even when they are still too wide. "index.html"
    // becomes "index.htm...", then "index.ht...": four characters go and three dots return, so
    // each such pass is one shorter.
    while (measure(c) > maxWidth && c != dots) {
        // A caption ending in "." already carries the ellipsis: drop it with one more character.
        c.chop(c.endsWith(u'.') ? std::min<qsizetype>(4, c.size()) : 1);
        c += dots;
    }
    return c;
}

}  // namespace quirnel
