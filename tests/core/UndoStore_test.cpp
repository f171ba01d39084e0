#include "core/UndoStore.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <random>
#include <utility>
#include <vector>

using namespace quirnel;

namespace {

// An editor with one document, driven the way the edit commands and the Undo command drive it.
struct EditorSim {
    UndoStore store;
    UndoHistory history;
    QByteArray text;
    qint64 caret = 0;
    // Mirrors the state of the Undo command; edits switch it on, and an undo that reaches the base
    // or a reset switches it off.
    bool undoEnabled = false;

    // An edit that stores a snapshot with its caret (a snippet insertion).
    void edit(const QByteArray& newText, qint64 newCaret)
    {
        text = newText;
        caret = newCaret;
        // The push leaves the level it ended on in store.UndoLevel, so the caret can only be set
        // afterwards. If nothing new was stored, that is the existing top and its caret is
        // replaced: editing "base" to "base" with caret 3 makes a later undo return to 3.
        PushUndoSnapshot(store, 3, history, text);
        history.setCaret(store.UndoLevel, caret);
        undoEnabled = true;
    }
    // An edit that stores the text before and after it (Delete, Cut).
    void editInTwoSteps(const QByteArray& newText, qint64 newCaret)
    {
        // Must run before text and caret change, since it records the state the edit starts from.
        // The last argument marks it as such, which matters right after an undo, when a plain push
        // of the text just shown stores nothing.
        PushUndoSnapshot(store, 3, history, text, true);
        history.setCaret(store.UndoLevel, caret);
        text = newText;
        caret = newCaret;
        PushUndoSnapshot(store, 3, history, text);
        history.setCaret(store.UndoLevel, caret);
        undoEnabled = true;
    }
    void undo()
    {
        // Only chooses the step; the editor's text is still the old one here and must be pushed
        // before it is overwritten.
        const UndoStep step = beginUndo(store, history);
        if (!step.any)
            return;
        if (step.disableUndo)
            undoEnabled = false;
        // No caret is set for this snapshot, so it keeps 0. That is why the walks expect "S2" to
        // come back with caret 0 although it was typed with caret 2.
        PushUndoSnapshot(store, 3, history, text);  // the text before the Undo
        text = step.text;
        caret = step.caret;
        finishUndo(store, history, step, text);
    }
};

// Type changes the text without a snapshot, as plain typing does, and Click moves the base caret
// without an edit.
enum class Op { Edit, TwoSteps, Type, Click, Undo, Reset };

struct Action {
    Op op;
    const char* text = "";  // Edit, Type: the new text; Undo: the text expected afterwards
    qint64 caret = 0;       // Edit, Click: the caret; Undo: the caret expected afterwards
    bool enabled = false;   // Undo: Undo expected enabled afterwards
};

struct WalkCase {
    const char* name;
    // Without a value no base is set and undo has nothing to show; an empty string is a real base
    // that undo restores.
    std::optional<const char*> base;
    std::vector<Action> actions;
};

}  // namespace

TEST(UndoStore, UndoWalks)
{
    // Levels for the undo, edit, undo row: base, S1, S2 shows S1 and becomes base, S2. Adding S3
    // gives base, S2, S3, so the next undo shows S2, and the one after it the base. An undo thus
    // removes the level it shows and stores the text it replaced, which is how undone text can be
    // reached again.
    const std::vector<WalkCase> cases = {
        {"insert then undo restores the base and disables", "<P>",
         {{Op::Edit, "<P><B>", 6}, {Op::Undo, "<P>", 0, false}}},
        {"two inserts, two undos", "base",
         {{Op::Edit, "base1", 5}, {Op::Edit, "base12", 6}, {Op::Undo, "base1", 5, true},
          {Op::Undo, "base", 0, false}}},
        {"undo, edit, undo goes back to the text before the first undo", "base",
         {{Op::Edit, "S1", 1}, {Op::Edit, "S2", 2}, {Op::Undo, "S1", 1, true}, {Op::Edit, "S3", 3},
          {Op::Undo, "S2", 0, true}, {Op::Undo, "base", 0, false}}},
        {"undo with only the base puts it back over typing", "base",
         {{Op::Type, "base typed"}, {Op::Undo, "base", 0, false}, {Op::Undo, "base", 0, false}}},
        {"empty history changes nothing", std::nullopt,
         {{Op::Type, "typed"}, {Op::Undo, "typed", 0, false}}},
        {"empty base is restored as empty", "",
         {{Op::Edit, "<HR>", 4}, {Op::Undo, "", 0, false}}},
        {"caret clicked while Undo is off becomes the base caret", "base",
         {{Op::Click, "", 2}, {Op::Edit, "bXase", 2}, {Op::Undo, "base", 2, false}}},
        {"after a reset undo returns to the text at the reset", "base",
         {{Op::Edit, "S1", 1}, {Op::Edit, "S2", 2}, {Op::Reset}, {Op::Edit, "S3", 3},
          {Op::Undo, "S2", 0, false}}},
        {"the text an undo showed is not stored again, so the next undo goes further back", "base",
         {{Op::Edit, "S1", 1}, {Op::Edit, "S2", 2}, {Op::Undo, "S1", 1, true}, {Op::Edit, "S1", 5},
          {Op::Edit, "S1", 6}, {Op::Undo, "base", 0, false}}},
        {"the text an undo showed at the base is not stored again", "base",
         {{Op::Edit, "S1", 1}, {Op::Undo, "base", 0, false}, {Op::Edit, "base", 3}, {Op::Undo, "base", 3, false}}},
        {"an edit of two steps right after an undo is taken back alone, then the undo with the next", "base",
         {{Op::Edit, "S1", 1}, {Op::Edit, "S2", 2}, {Op::Undo, "S1", 1, true}, {Op::TwoSteps, "S", 0},
          {Op::Undo, "S1", 1, true}, {Op::Undo, "S2", 0, true}, {Op::Undo, "base", 0, false}}},
        {"an edit of two steps that changes nothing after an undo stores nothing", "base",
         {{Op::Edit, "S1", 1}, {Op::Edit, "S2", 2}, {Op::Undo, "S1", 1, true}, {Op::TwoSteps, "S1", 1},
          {Op::Undo, "base", 0, false}}},
        {"an edit of two steps after an undo that reached the base", "base",
         {{Op::Edit, "S1", 1}, {Op::Undo, "base", 0, false}, {Op::TwoSteps, "bas", 3},
          {Op::Undo, "base", 0, false}}},
        {"text before an undo equal to the base is not stored, undo still reaches the base", "base",
         {{Op::Edit, "S1", 1}, {Op::Edit, "base", 4}, {Op::Undo, "S1", 1, true},
          {Op::Undo, "base", 0, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorSim sim;
        if (c.base) {
            sim.text = *c.base;
            sim.history.setBase(sim.text);
        }
        for (std::size_t i = 0; i < c.actions.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "action " << i);
            const Action& a = c.actions[i];
            switch (a.op) {
            case Op::Edit: sim.edit(a.text, a.caret); break;
            case Op::TwoSteps: sim.editInTwoSteps(a.text, a.caret); break;
            case Op::Type: sim.text = a.text; break;
            case Op::Click: sim.history.setCaret(0, a.caret); break;
            case Op::Reset:
                // The current text becomes the new base and the levels above it go, so later undos
                // cannot get behind this point.
                ResetUndoStore(sim.store, {{&sim.history, sim.text}});
                sim.undoEnabled = false;
                break;
            case Op::Undo:
                sim.undo();
                EXPECT_EQ(sim.text, QByteArray(a.text));
                EXPECT_EQ(sim.caret, a.caret);
                EXPECT_EQ(sim.undoEnabled, a.enabled);
                break;
            }
        }
    }
}

TEST(UndoStore, EmptyHistoryUndoResetsTheCursorOnly)
{
    UndoStore store;
    UndoHistory history;
    // Stands for a level left over from another document; an undo on an empty history must still
    // set it back to 0.
    store.UndoLevel = 5;
    EXPECT_FALSE(beginUndo(store, history).any);
    EXPECT_EQ(store.UndoLevel, 0);
    // -1 means that not even a base is stored, whereas 0 means the base alone.
    EXPECT_EQ(history.highestNonEmpty(), -1);
}

TEST(UndoStore, LevelCountGrowsForEveryDocumentFromTheTenthPush)
{
    UndoStore store;
    UndoHistory first, second;
    first.setBase("b");
    second.setBase("b");
    for (int i = 1; i <= 9; ++i)
        PushUndoSnapshot(store, 1, first, QByteArray::number(i));
    EXPECT_EQ(store.UndoLevel, 9);
    // The count starts at 10, and pushes that land on levels 1 to 9 leave it alone.
    EXPECT_EQ(store.UndoLevelCount, 10);

    PushUndoSnapshot(store, 1, first, "10");
    EXPECT_EQ(store.UndoLevel, 10);
    EXPECT_EQ(store.UndoLevelCount, 11);
    PushUndoSnapshot(store, 1, first, "11");
    EXPECT_EQ(store.UndoLevel, 11);
    EXPECT_EQ(store.UndoLevelCount, 12);

    // The other document has the grown count too; its pushes at 10 to 12 grow it further.
    for (int i = 1; i <= 12; ++i)
        PushUndoSnapshot(store, 2, second, QByteArray::number(i));
    EXPECT_EQ(store.UndoDocIndex, 2);
    EXPECT_EQ(second.highestNonEmpty(), 12);
    // Growth depends on the level reached, not on whether the count is used up: levels 10, 11 and
    // 12 add one each and take it from 12 to 15, although 10 and 11 were still below the count.
    EXPECT_EQ(store.UndoLevelCount, 15);

    store.addLevel();  // a caret line change
    EXPECT_EQ(store.UndoLevelCount, 16);

    ResetUndoStore(store, {{&first, "now"}, {&second, "then"}});
    EXPECT_EQ(store.UndoLevelCount, 10);
    EXPECT_EQ(first.highestNonEmpty(), 0);
    EXPECT_EQ(first.text(0), "now");
    EXPECT_EQ(second.text(0), "then");
    EXPECT_EQ(second.caret(0), 0);
}

TEST(UndoHistory, FullHistoryStoresNothing)
{
    UndoHistory h;
    h.setBase("b");
    EXPECT_EQ(h.push("1", 2), 1);
    EXPECT_EQ(h.push("2", 2), 2);
    // A return value one above the limit means refused. Nothing was stored at that level, and the
    // top stays at 2.
    EXPECT_EQ(h.push("3", 2), 3);
    EXPECT_EQ(h.highestNonEmpty(), 2);
    EXPECT_EQ(h.text(2), "2");
    // An identical text still points at the top even when full.
    EXPECT_EQ(h.push("2", 2), 2);
}

TEST(UndoHistory, IdenticalSnapshotIsNotPushed)
{
    UndoHistory h;
    EXPECT_EQ(h.push("", 10), 1);  // an empty text is a snapshot like any other
    EXPECT_EQ(h.push("", 10), 1);
    h.clear();

    h.setBase("base", 7);
    // The base counts as the top when nothing lies above it, so the same text returns level 0 and
    // leaves the base caret at 7.
    EXPECT_EQ(h.push("base", 10), 0);
    EXPECT_EQ(h.caret(0), 7);
    EXPECT_EQ(h.push("one", 10), 1);
    h.setCaret(1, 3);
    EXPECT_EQ(h.push("one", 10), 1);
    EXPECT_EQ(h.caret(1), 3);
    EXPECT_EQ(h.push("base", 10), 2);  // equal to a lower level only: stored
    EXPECT_EQ(h.highestNonEmpty(), 2);
}

TEST(UndoHistory, CaretsOfEmptyLevels)
{
    UndoHistory h;
    h.setCaret(0, 9);  // the base caret is kept without a base text
    h.setCaret(1, 4);  // ignored: nothing stored there
    EXPECT_EQ(h.caret(0), 9);
    EXPECT_EQ(h.push("x", 10), 1);
    // The caret of 4 set before the push did not stick; a new level starts at 0.
    EXPECT_EQ(h.caret(1), 0);
    h.clear();
    EXPECT_EQ(h.caret(0), 0);
}

TEST(UndoHistory, MemoryCapDropsOldestLevelsAboveTheBase)
{
    UndoHistory h;
    const QByteArray base(1000, 'b');
    h.setBase(base, 5);
    h.setMemoryCap(4000);
    // Every snapshot differs from the one above it in whole, so each level costs ~1000 bytes.
    std::vector<QByteArray> pushed;
    for (int i = 0; i < 8; ++i) {
        pushed.push_back(QByteArray(1000, char('c' + i)));
        // Dropping old levels renumbers the remaining ones, so the returned level has to be the
        // number after the drop, or setCaret would hit the wrong snapshot.
        const int level = h.push(pushed.back(), 100);
        h.setCaret(level, i);
        EXPECT_EQ(level, h.highestNonEmpty());
        EXPECT_LE(h.memoryBytes(), 4000);
    }
    const int n = h.highestNonEmpty();
    ASSERT_GE(n, 1);
    // Fewer than 8 levels proves that the cap dropped some; otherwise the checks below would pass
    // without testing it.
    ASSERT_LT(n, 8);
    EXPECT_EQ(h.text(0), base);
    EXPECT_EQ(h.caret(0), 5);
    for (int level = 1; level <= n; ++level) {
        // Maps a level to its push, counting back from the newest. With n = 3, level 1 is
        // pushed[5] and level 3 is pushed[7]. The carets carry the same index, so they must move
        // along with their texts.
        const int i = 8 - n + level - 1;
        EXPECT_EQ(h.text(level), pushed[i]) << level;
        EXPECT_EQ(h.caret(level), i) << level;
    }

    // Base and newest stay even when they alone exceed the cap.
    h.setMemoryCap(10);
    // A lower cap takes effect at once, without waiting for the next push.
    EXPECT_EQ(h.highestNonEmpty(), 1);
    EXPECT_EQ(h.text(1), pushed.back());
    EXPECT_EQ(h.text(0), base);
}

TEST(UndoHistory, LargeTextWithSmallEditsStaysCompactAndFast)
{
    const QByteArray line = "<TR><TD>some cell text in a table row</TD></TR>\r\n";
    QByteArray text;
    text.reserve(10 * 1000 * 1000 + line.size());
    while (text.size() < 10 * 1000 * 1000)
        text += line;
    const qsizetype size = text.size();

    UndoHistory h;
    h.setBase(text);
    std::mt19937 rng(7);
    std::vector<QByteArray> snapshots{text};
    for (int i = 0; i < 10; ++i) {
        // The margin of 100 keeps the 40 replaced bytes inside the text.
        const qsizetype at = std::uniform_int_distribution<qsizetype>(0, text.size() - 100)(rng);
        text.replace(at, 40, QByteArray(60, 'x'));
        snapshots.push_back(text);
        h.push(text, 100);
    }
    // Eleven whole copies would take about eleven times the size, so this bound holds only if
    // levels store differences.
    EXPECT_LE(h.memoryBytes(), 2 * size);
    // Compares with == inside EXPECT_TRUE so that a failure does not print texts of ten megabytes.
    for (int level : {0, 5, 9, 10})
        EXPECT_TRUE(h.text(level) == snapshots[level]) << level;

    // A push that differs by 200 bytes only scans and copies the difference.
    qint64 best = std::numeric_limits<qint64>::max();
    for (int i = 0; i < 5; ++i) {
        text.replace(size / 2 + i * 1000, 200, QByteArray(200, char('0' + i)));
        // The copy shares its data with text until the next replace, which detaches it outside the
        // timed span.
        const QByteArray next = text;
        QElapsedTimer timer;
        timer.start();
        h.push(next, 100);
        best = std::min(best, timer.nsecsElapsed());
    }
    EXPECT_LT(best, 5 * 1000 * 1000);
}

namespace {

// Every level as a whole text: what the history must reproduce.
struct NaiveHistory {
    // Level 0 is there even without a base and then has no value; levels above it have one. The
    // carets list must keep the same length.
    std::vector<std::optional<QByteArray>> levels{std::nullopt};
    std::vector<qint64> carets{0};
    std::optional<QByteArray> undone;  // the text the last Undo showed, until another is pushed
    bool topBeforeEdit = false;        // the top is an edit's first snapshot of that text

    int highest() const
    {
        // A level above the base counts even when the base itself is missing, as after a push into
        // an empty history.
        if (levels.size() > 1)
            return int(levels.size()) - 1;
        return levels[0] ? 0 : -1;
    }
    int push(const QByteArray& t, int count)
    {
        // Second half of a two-step edit. If the text did not change, the first snapshot is taken
        // back and the text counts as just undone again, as if no edit had happened. The exchange
        // clears the flag in either case, so it covers one push only.
        if (std::exchange(topBeforeEdit, false) && *levels[highest()] == t) {
            levels.pop_back();
            carets.pop_back();
            undone = t;
            return highest();
        }
        const int below = highest();
        // Checked before the top, because after an undo the top holds the replaced text and not
        // the one on screen. The mark stays set, so repeated pushes of the shown text store
        // nothing either.
        if (undone && below >= 0 && *undone == t)
            return below;
        undone.reset();
        if (below >= 0 && *levels[below] == t)
            return below;
        // One level is the base, so count is the number of snapshots above it. The undo mark is
        // already gone at this point, even though the push is refused.
        if (int(levels.size()) - 1 >= count)
            return count + 1;
        levels.push_back(t);
        carets.push_back(0);
        return highest();
    }
    int pushBeforeEdit(const QByteArray& t, int count)
    {
        // An ordinary push will do unless the text is the one an undo has just shown and the top
        // above the base holds something else.
        if (!undone || highest() < 1 || *undone != t || *levels[highest()] == t)
            return push(t, count);
        // Without this, push would recognise the shown text and skip it. With base, S2 stored and
        // S1 on screen, the result is base, S2, S1, so the edit that follows can be taken back
        // alone.
        undone.reset();
        const int level = push(t, count);
        // These differ when the history is full, since push then returns count + 1. Nothing was
        // stored, so the mark is put back.
        if (level == highest())
            topBeforeEdit = true;
        else
            undone = t;
        return level;
    }
    void clearAbove(int level)
    {
        // The marks go even when no level is removed; a negative level removes the base as well.
        undone.reset();
        topBeforeEdit = false;
        if (level < 0) {
            levels = {std::nullopt};
            carets = {0};
        } else if (level + 1 < int(levels.size())) {
            levels.resize(level + 1);
            carets.resize(level + 1);
        }
    }
};

// A random edit of `t`: insert, delete or replace a short run from a small alphabet, so that
// edits often touch and overlap earlier ones.
QByteArray randomEdit(const QByteArray& t, std::mt19937& rng)
{
    auto pick = [&](qsizetype lo, qsizetype hi) { return std::uniform_int_distribution<qsizetype>(lo, hi)(rng); };
    static const char alphabet[] = "ab\r\n";
    QByteArray r = t;
    const qsizetype at = pick(0, r.size());
    // Limits the deletion to what is left behind the position, which may be the very end of the
    // text. The result can equal the input, so callers must cope with an edit that changes
    // nothing.
    const qsizetype del = std::min(pick(0, 6), r.size() - at);
    QByteArray ins;
    for (qsizetype n = pick(0, 6); n > 0; --n)
        ins += alphabet[pick(0, 3)];
    r.replace(at, del, ins);
    return r;
}

}  // namespace

TEST(UndoHistory, RandomSequencesMatchWholeTextModel)
{
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 rng(seed);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        UndoHistory h;
        NaiveHistory model;
        QByteArray current = "abab\r\nbaba";
        // Small enough for the random pushes to fill the history, so that refused pushes are
        // compared as well.
        const int count = 12;
        for (int step = 0; step < 1500; ++step) {
            const int op = pick(0, 99);
            if (op < 50) {
                if (pick(0, 9) > 0)
                    current = randomEdit(current, rng);
                ASSERT_EQ(h.push(current, count), model.push(current, count));
            } else if (op < 60) {
                // An edit of two steps, which now and then changes nothing.
                ASSERT_EQ(h.pushBeforeEdit(current, count), model.pushBeforeEdit(current, count));
                if (pick(0, 3) > 0)
                    current = randomEdit(current, rng);
                ASSERT_EQ(h.push(current, count), model.push(current, count));
            } else if (op < 70) {
                // Reaches from -1, which clears everything, to one above the top, which removes no
                // level.
                const int level = pick(-1, model.highest() + 1);
                h.clearAbove(level);
                model.clearAbove(level);
            } else if (op < 78) {
                const int level = model.highest() >= 0 ? pick(0, model.highest()) : 0;
                // The step number serves as caret, so a caret that ends up on the wrong level
                // shows.
                h.setCaret(level, step);
                model.carets[level] = step;
            } else if (op < 85) {
                current = randomEdit(current, rng);
                h.setBase(current, step);
                model.levels[0] = current;
                model.carets[0] = step;
                model.undone.reset();
                model.topBeforeEdit = false;
            } else if (op < 87) {
                h.clear();
                model.clearAbove(-1);
            } else {
                // Undo: the level below the top comes back, the text before it is pushed.
                UndoStore store;
                // A fresh store for each undo keeps the limit at 12; pushes at level 10 and above
                // would otherwise raise it away from the model's.
                store.UndoLevelCount = count;
                // Taken before beginUndo, so that the expected step is worked out from the state
                // ahead of the undo.
                const int k = model.highest();
                const UndoStep u = beginUndo(store, h);
                ASSERT_EQ(u.any, k >= 0);
                if (!u.any)
                    continue;
                const int t = k > 0 ? k - 1 : 0;
                ASSERT_EQ(u.text, model.levels[t].value_or(QByteArray()));
                ASSERT_EQ(u.caret, model.carets[t]);
                // The shown level goes too, unless it is the base. With the top at 5, level 4 is
                // shown, levels 0 to 3 stay, and the current text becomes the new level 4.
                model.clearAbove(t > 0 ? t - 1 : 0);
                PushUndoSnapshot(store, 0, h, current);
                model.push(current, count);
                finishUndo(store, h, u, u.text);
                // This undo reached the base, so the text just pushed is dropped again and nothing
                // is left to undo.
                if (k <= 1)
                    model.clearAbove(0);
                // Has to come last, since both clearAbove and push can clear the mark.
                model.undone = u.text;
                current = u.text;
            }
            ASSERT_EQ(h.highestNonEmpty(), model.highest());
            for (int level = 0; level < int(model.levels.size()); ++level) {
                ASSERT_EQ(h.isEmpty(level), !model.levels[level].has_value()) << level;
                ASSERT_EQ(h.text(level), model.levels[level].value_or(QByteArray())) << level;
                ASSERT_EQ(h.caret(level), model.carets[level]) << level;
            }
            ASSERT_TRUE(h.isEmpty(int(model.levels.size())));
        }
    }
}

TEST(UndoHistory, RandomSequencesUnderMemoryCapKeepNewestLevels)
{
    for (unsigned seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 rng(seed);
        UndoHistory h;
        h.setMemoryCap(2000);
        std::vector<QByteArray> all{QByteArray(300, 'a')};
        h.setBase(all[0]);
        for (int step = 0; step < 1000; ++step) {
            all.push_back(randomEdit(all.back(), rng));
            // An unchanged text would not be stored by push, so it must not enter the list either,
            // or the indices below would shift.
            if (all.back() == all[all.size() - 2]) {
                all.pop_back();
                continue;
            }
            // The huge limit leaves the memory cap as the one reason for levels to disappear.
            const int level = h.push(all.back(), 1 << 30);
            const int n = h.highestNonEmpty();
            ASSERT_EQ(level, n);
            ASSERT_GE(n, 1);
            ASSERT_EQ(h.text(0), all[0]);
            // The levels must be the newest texts without a gap. With 50 texts and n = 4, level 1
            // is all[46] and level 4 is all[49].
            for (int level = 1; level <= n; ++level)
                ASSERT_EQ(h.text(level), all[all.size() - 1 - n + level]) << level;
        }
        EXPECT_LE(h.memoryBytes(), 2000);
    }
}
