/*
 * Keeps the newest text whole in top_ and rebuilds older ones by applying hunks to it. A push
 * compares the new text with top_, turns the old top into a hunk against it, re-expresses the base
 * and only then replaces top_. Going back runs the other way: clearAbove rebuilds the wanted level
 * first, then drops what lay above it. The base hunks and undone_ are all positions in top_, so a
 * change to top_ must convert or discard them.
 */
#include "core/UndoHistory.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace quirnel {

namespace {

constexpr qsizetype ScanBlock = 1024;

// Where two texts differ: they share `prefix` leading and `suffix` trailing bytes, and
// prefix + suffix never exceeds the shorter one.
struct Change {
    qsizetype prefix = 0;
    qsizetype suffix = 0;
};

// Finds the prefix first and lets the suffix use only what is left, so the two can't overlap. For
// "aaa" and "aa" the prefix is 2 and the suffix 0, though the last two bytes match as well.
Change changeBetween(const char* a, qsizetype na, const char* b, qsizetype nb)
{
    const qsizetype shorter = std::min(na, nb);
    qsizetype p = 0;
    // Whole blocks are compared first for speed; the byte loop then finds the exact end inside the
    // first block that differs or the short rest.
    while (p + ScanBlock <= shorter && std::memcmp(a + p, b + p, ScanBlock) == 0)
        p += ScanBlock;
    while (p < shorter && a[p] == b[p])
        ++p;
    const qsizetype limit = shorter - p;
    qsizetype s = 0;
    while (s + ScanBlock <= limit && std::memcmp(a + na - s - ScanBlock, b + nb - s - ScanBlock, ScanBlock) == 0)
        s += ScanBlock;
    while (s < limit && a[na - 1 - s] == b[nb - 1 - s])
        ++s;
    return {p, s};
}

Change changeBetween(const QByteArray& a, const QByteArray& b)
{
    // One shared text (the editor hands out the text it read last until the next edit).
    if (a.constData() == b.constData() && a.size() == b.size())
        return {a.size(), 0};
    return changeBetween(a.constData(), a.size(), b.constData(), b.size());
}

bool isIdentity(const Change& c, const QByteArray& a, const QByteArray& b)
{
    // The size test is needed: "aa" against "aaa" also has prefix + suffix equal to the first
    // size.
    return a.size() == b.size() && c.prefix + c.suffix == a.size();
}

// The hunk that turns `upper` into `lower`, given the change between them.
UndoHistory::Hunk hunkFor(const QByteArray& lower, const QByteArray& upper, const Change& c)
{
    // From upper "abXcd" to lower "abcd" the change is prefix 2, suffix 2, which gives the hunk at
    // 2 with length 1 and no bytes.
    return {c.prefix, upper.size() - c.prefix - c.suffix, lower.mid(c.prefix, lower.size() - c.prefix - c.suffix)};
}

// The text that `upper`[from, to) becomes under the hunks [first, last), which lie within it.
QByteArray applyHunks(const QByteArray& upper, qsizetype from, qsizetype to, const UndoHistory::Hunk* first,
                      const UndoHistory::Hunk* last)
{
    // The exact result size is worked out first, so that the appends below need no reallocation.
    qsizetype size = to - from;
    for (auto h = first; h != last; ++h)
        size += h->bytes.size() - h->len;
    QByteArray out;
    out.reserve(size);
    // Hunk positions count in `upper`, not in the output, so the hunks must be sorted and must not
    // overlap. Each round copies the unchanged run before a hunk, then the hunk's bytes, and skips
    // the bytes they replace.
    qsizetype cursor = from;
    for (auto h = first; h != last; ++h) {
        out.append(upper.constData() + cursor, h->pos - cursor);
        out.append(h->bytes);
        cursor = h->pos + h->len;
    }
    out.append(upper.constData() + cursor, to - cursor);
    return out;
}

QByteArray applyHunks(const QByteArray& upper, const UndoHistory::Hunk* first, const UndoHistory::Hunk* last)
{
    return applyHunks(upper, 0, upper.size(), first, last);
}

}  // namespace

bool UndoHistory::isEmpty(int level) const
{
    if (level == 0)
        return !hasBase_;
    return level < 0 || level > top();
}

int UndoHistory::highestNonEmpty() const
{
    if (top() > 0)
        return top();
    return hasBase_ ? 0 : -1;
}

QByteArray UndoHistory::text(int level) const
{
    if (isEmpty(level))
        return {};
    if (level == top())
        return top_;
    // The base is stored against top_ directly, so one pass is enough however many levels there
    // are.
    if (level == 0)
        return applyHunks(top_, baseDiff_.data(), baseDiff_.data() + baseDiff_.size());
    QByteArray t = top_;
    // Level l sits in levels_[l - 1], and its hunk applies to the text of level l + 1. With three
    // levels, text(1) first makes level 2 from top_, then level 1 from that.
    for (int l = top() - 1; l >= level; --l) {
        const Hunk& h = levels_[l - 1].diff;
        t = applyHunks(t, &h, &h + 1);
    }
    return t;
}

qint64 UndoHistory::caret(int level) const
{
    if (level == 0)
        return baseCaret_;
    return isEmpty(level) ? 0 : levels_[level - 1].caret;
}

void UndoHistory::setCaret(int level, qint64 caret)
{
    if (level == 0)
        baseCaret_ = caret;
    else if (!isEmpty(level))
        levels_[level - 1].caret = caret;
}

void UndoHistory::setBase(const QByteArray& text, qint64 caret)
{
    baseDiff_.clear();
    baseBytes_ = 0;
    // Without levels top_ is the base itself. Otherwise top_ belongs to the highest level and the
    // new base is stored as its difference from it, with no hunk when the two are equal.
    if (top() == 0) {
        top_ = text;
    } else {
        const Change c = changeBetween(text, top_);
        if (!isIdentity(c, text, top_)) {
            baseDiff_.push_back(hunkFor(text, top_, c));
            baseBytes_ = baseDiff_.back().bytes.size();
        }
    }
    hasBase_ = true;
    baseCaret_ = caret;
    undone_.reset();
    topBeforeEdit_ = false;
    enforceCap();
}

void UndoHistory::clear()
{
    undone_.reset();
    topBeforeEdit_ = false;
    top_.clear();
    hasBase_ = false;
    baseCaret_ = 0;
    baseDiff_.clear();
    baseBytes_ = 0;
    levels_.clear();
    levelBytes_ = 0;
}

void UndoHistory::clearAbove(int level)
{
    if (level < 0) {
        clear();
        return;
    }
    undone_.reset();
    topBeforeEdit_ = false;
    if (level >= top())
        return;
    // Must be rebuilt before any level is popped, since it needs the hunks and the old top_.
    QByteArray next = text(level);
    if (level == 0) {
        baseDiff_.clear();
        baseBytes_ = 0;
    } else {
        const Change c = changeBetween(top_, next);
        rebaseOnto(next, c.prefix, c.suffix);
    }
    while (top() > level) {
        levelBytes_ -= levels_.back().diff.bytes.size();
        levels_.pop_back();
    }
    // The new highest level is held whole in top_, so its hunk is dropped and its bytes leave the
    // total.
    if (level > 0) {
        levelBytes_ -= levels_.back().diff.bytes.size();
        levels_.back().diff = {};
    }
    top_ = std::move(next);
}

int UndoHistory::push(const QByteArray& text, int levelCount)
{
    // -1 here means there is not even a base; then an empty text is stored too, although it equals
    // the empty top_.
    const int below = highestNonEmpty();
    if (topBeforeEdit_) {
        topBeforeEdit_ = false;
        if (isIdentity(changeBetween(top_, text), top_, text)) {
            // The edit left the text the Undo showed as it was: nothing of it is kept.
            clearAbove(below - 1);
            noteUndone(text);
            return highestNonEmpty();
        }
    }
    if (undone_) {
        if (below >= 0 && isUndoneText(text))
            return below;
        undone_.reset();
    }
    // Any text that gets this far is measured against top_, and the same change serves the
    // identity test, the old top's hunk and the base.
    const Change c = changeBetween(top_, text);
    if (below >= 0 && isIdentity(c, top_, text))
        return below;
    if (top() >= levelCount)
        return levelCount + 1;
    // The old highest level becomes a hunk against the new text. With no level above the base,
    // rebaseOnto does this for the base instead.
    if (top() > 0) {
        Hunk& h = levels_.back().diff;
        h = hunkFor(top_, text, c);
        levelBytes_ += h.bytes.size();
    }
    // Has to run while top_ still holds the old text, from which it reads the base's bytes.
    rebaseOnto(text, c.prefix, c.suffix);
    levels_.push_back({});
    top_ = text;
    enforceCap();
    // Read after the cap was applied, because dropping old levels lowers the number of the new
    // one.
    return top();
}

int UndoHistory::pushBeforeEdit(const QByteArray& text, int levelCount)
{
    // The exception applies only if the text is the one the Undo showed, a level exists above the
    // base and the text differs from top_; otherwise the rules of push hold.
    if (!undone_ || highestNonEmpty() < 1 || !isUndoneText(text) || isIdentity(changeBetween(top_, text), top_, text))
        return push(text, levelCount);
    // Cleared first, or push would refuse this very text.
    undone_.reset();
    const int level = push(text, levelCount);
    if (level == top())
        topBeforeEdit_ = true;
    else
        noteUndone(text);  // no room: nothing was stored, the text stays refused
    return level;
}

void UndoHistory::noteUndone(const QByteArray& shown)
{
    undone_ = hunkFor(shown, top_, changeBetween(shown, top_));
}

bool UndoHistory::isUndoneText(const QByteArray& text) const
{
    // The caller must have checked that undone_ is set. The text is compared in three parts, head,
    // hunk bytes and tail, without building it; the size test comes first so that memcmp stays
    // within both texts.
    const Hunk& h = *undone_;
    const qsizetype tail = top_.size() - h.pos - h.len;
    return text.size() == h.pos + h.bytes.size() + tail && std::memcmp(text.constData(), top_.constData(), h.pos) == 0
           && std::memcmp(text.constData() + h.pos, h.bytes.constData(), h.bytes.size()) == 0
           && std::memcmp(text.constData() + h.pos + h.bytes.size(), top_.constData() + h.pos + h.len, tail) == 0;
}

// Re-expresses the base against `next`, the text about to become the highest level;
// top_ and next share `prefix` leading and `suffix` trailing bytes.
void UndoHistory::rebaseOnto(const QByteArray& next, qsizetype prefix, qsizetype suffix)
{
    if (!hasBase_ || (next.size() == top_.size() && prefix + suffix == next.size()))
        return;
    // top_[a, b) becomes next[a, b + shift).
    const qsizetype a = prefix;
    const qsizetype b = top_.size() - suffix;
    const qsizetype shift = next.size() - top_.size();

    // The hunks that overlap or touch [a, b) are merged with it into one.
    auto first = std::find_if(baseDiff_.begin(), baseDiff_.end(), [&](const Hunk& h) { return h.pos + h.len >= a; });
    auto last = std::find_if(first, baseDiff_.end(), [&](const Hunk& h) { return h.pos > b; });
    // The span grows to cover the edit and every hunk it meets, so that no hunk is cut in two.
    const qsizetype from = first != last ? std::min(a, first->pos) : a;
    const qsizetype to = first != last ? std::max(b, (last - 1)->pos + (last - 1)->len) : b;

    const QByteArray bytes = applyHunks(top_, from, to, std::to_address(first), std::to_address(last));
    for (auto h = first; h != last; ++h)
        baseBytes_ -= h->bytes.size();

    // Keep only the part that really differs from `next`.
    const qsizetype spanLen = to + shift - from;
    const Change t = changeBetween(bytes.constData(), bytes.size(), next.constData() + from, spanLen);
    Hunk merged{from + t.prefix, spanLen - t.prefix - t.suffix,
                bytes.mid(t.prefix, bytes.size() - t.prefix - t.suffix)};

    // Hunks behind the edit only move. If top_ "abcd" has the base hunk {1, 1, "B"} and next is
    // "XXabcd", the shift is 2: that hunk goes to 3 and a new one {0, 2, ""} is put before it.
    // This must precede the erase, which invalidates `last`.
    for (auto h = last; h != baseDiff_.end(); ++h)
        h->pos += shift;
    auto at = baseDiff_.erase(first, last);
    // Nothing is inserted when the edit brought the base's own text back in this span.
    if (merged.len > 0 || !merged.bytes.isEmpty()) {
        baseBytes_ += merged.bytes.size();
        baseDiff_.insert(at, std::move(merged));
    }
}

qsizetype UndoHistory::memoryBytes() const
{
    // Uses running totals, so code that changes a stored hunk must also adjust baseBytes_ or
    // levelBytes_.
    return top_.size() + baseBytes_ + levelBytes_ + qsizetype(levels_.size() * sizeof(Level))
           + qsizetype(baseDiff_.size() * sizeof(Hunk));
}

void UndoHistory::setMemoryCap(qsizetype bytes)
{
    cap_ = bytes;
    enforceCap();
}

// Drops the oldest levels above the base while over the cap; the base and the newest level stay.
void UndoHistory::enforceCap()
{
    // Dropping the front needs no hunk rewritten, as no other level refers to it, but the levels
    // above each move down by one number.
    while (memoryBytes() > cap_ && levels_.size() >= 2) {
        levelBytes_ -= levels_.front().diff.bytes.size();
        levels_.pop_front();
    }
}

}  // namespace quirnel
