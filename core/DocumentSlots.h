#pragma once
// Which document slot indexes are in use, and the geometry of the tab strip in twips.
// Index 0 is the hidden template; documents use 1 and up, with holes where slots were removed.

#include <QList>
#include <QString>
#include <functional>
#include <set>

namespace quirnel {

constexpr int kMaxTabPictures = 110;   // the template included: 109 documents
constexpr int kMaxSlotIndex = 120;     // the range the undo store addresses

// The message shown whenever no further document can be opened.
QString maximumFilesMessage();

class SlotIndexSet {
public:
    SlotIndexSet() { used_.insert(0); }
    bool exists(int index) const { return used_.count(index) > 0; }
    int highest() const { return *used_.rbegin(); }
    // Tab pictures in use, the template included.
    int count() const { return static_cast<int>(used_.size()); }
    int documentCount() const { return count() - 1; }
    bool full() const { return count() >= kMaxTabPictures; }
    void add(int index) { used_.insert(index); }
    void remove(int index) { if (index > 0) used_.erase(index); }
    // Highest index below, 0 when only the template lies below.
    int below(int index) const;
    // Lowest index above, or -1.
    int above(int index) const;
    // Lowest document index, or -1 when there is none.
    int lowestDocument() const { return above(0); }
    // Position among the documents in index order, counted from 1 (0 for the template).
    int positionOf(int index) const;
    QList<int> documents() const;
    // The index a new slot takes: one above the highest in use. When that would leave the undo
    // store's range, the caller renumbers the slots compactly first (needsRenumbering).
    int nextIndex() const { return highest() + 1; }
    bool needsRenumbering() const { return nextIndex() > kMaxSlotIndex; }

private:
    std::set<int> used_;
};

// The tab strip: fraTab's left edge and width, and the scroll bar, in twips.
struct TabStripState {
    double fraTabLeft = 0;
    double fraTabWidth = 0;
    bool hscrollVisible = false;
    int hscrollMax = 0;
    int hscrollValue = 0;
};

// Geometry rules of the strip. W is the document area's width, tabWidth the width of one tab,
// documents the number of document tabs.
namespace TabStrip {
// After a slot was created at the strip's right end.
void afterCreate(TabStripState& s, double tabWidth, int documents, double W);
// After a slot was removed.
void afterRemove(TabStripState& s, double tabWidth, int documents, double W);
// Scrolls the active tab (position n, from 1) into view.
void activate(TabStripState& s, double tabWidth, int documents, double W, int position);
// Re-fits the strip after the window was resized.
void afterResize(TabStripState& s, double tabWidth, int documents, double W, int activePosition);
}  // namespace TabStrip

// Shortens a caption until measure(caption) fits maxWidth: each pass drops a character (or the
// ellipsis and a character) and appends "..."; stops when only "..." is left.
QString FitTabCaption(const QString& caption, double maxWidth, const std::function<double(const QString&)>& measure);

}  // namespace quirnel
