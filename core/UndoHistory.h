#pragma once
// One document's undo history: whole-text snapshots with their carets, level 0 the base text
// (as loaded, saved or created), levels 1..m the snapshots pushed by edits, always without gaps.
//
// Storage is compact: the highest level is kept whole, every lower level as the one range in
// which it differs from the level above, and the base as a list of such ranges against the
// highest level (so dropping the oldest levels never needs the base rebuilt). A memory cap drops
// the oldest levels above the base.

#include <QByteArray>
#include <deque>
#include <optional>
#include <vector>

namespace quirnel {

class UndoHistory {
public:
    static constexpr qsizetype DefaultMemoryCap = qsizetype(256) * 1024 * 1024;

    // True when the level holds no snapshot.
    bool isEmpty(int level) const;
    // The highest level holding a snapshot, -1 when the history is empty.
    int highestNonEmpty() const;

    // The level's text (reconstructed), empty for an empty level.
    QByteArray text(int level) const;
    // The caret stored with the level; 0 for an empty level above the base. The base keeps its
    // caret even while it holds no text.
    qint64 caret(int level) const;
    void setCaret(int level, qint64 caret);

    // Level 0 := text with the caret; the levels above stay.
    void setBase(const QByteArray& text, qint64 caret = 0);
    // Every level empty, carets 0.
    void clear();
    // Empties every level above `level` (a negative level empties all).
    void clearAbove(int level);

    // Stores `text` in the lowest empty level from 1 and returns that level. A text identical to
    // the highest snapshot is not stored; the result is then that snapshot's level. Nor is the
    // text an Undo put back (see noteUndone) as long as it is unchanged. When levels
    // 1..levelCount are all taken nothing is stored and the result is levelCount + 1.
    int push(const QByteArray& text, int levelCount);
    // The same for an edit's own first snapshot, the text just before the edit changes it: this
    // one is stored also when it is the text an Undo put back, so that the next Undo takes back
    // that edit alone. When the next push brings the same text (the edit changed nothing), the
    // snapshot is taken out again and the Undo's text stays refused.
    int pushBeforeEdit(const QByteArray& text, int levelCount);

    // An Undo showed `shown`, a text no level holds any more. Until a push brings another text,
    // pushing this one stores nothing: the next Undo must not bring back the highest level (the
    // text from before the Undo) by way of a snapshot of what the Undo showed. Any change to the
    // levels ends this.
    void noteUndone(const QByteArray& shown);

    // Bytes held for texts and their bookkeeping.
    qsizetype memoryBytes() const;
    qsizetype memoryCap() const { return cap_; }
    void setMemoryCap(qsizetype bytes);

    // Bytes [pos, pos + len) of the text above are replaced by `bytes`.
    struct Hunk {
        qsizetype pos = 0;
        qsizetype len = 0;
        QByteArray bytes;
    };

private:
    struct Level {
        Hunk diff;  // against the level above; unused for the highest level
        qint64 caret = 0;
    };

    int top() const { return int(levels_.size()); }
    void rebaseOnto(const QByteArray& next, qsizetype prefix, qsizetype suffix);
    void enforceCap();

    bool isUndoneText(const QByteArray& text) const;

    QByteArray top_;             // text of the highest level (the base when no level is above)
    bool hasBase_ = false;
    qint64 baseCaret_ = 0;
    std::vector<Hunk> baseDiff_;  // base against top_, sorted, never touching one another
    qsizetype baseBytes_ = 0;
    std::deque<Level> levels_;    // levels 1..m
    qsizetype levelBytes_ = 0;
    qsizetype cap_ = DefaultMemoryCap;
    std::optional<Hunk> undone_;  // the text an Undo showed, against top_
    bool topBeforeEdit_ = false;  // the top level is an edit's first snapshot of that text
};

}  // namespace quirnel
