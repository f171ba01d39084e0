#include "core/UndoStore.h"

namespace quirnel {

void PushUndoSnapshot(UndoStore& store, int docIndex, UndoHistory& history, const QByteArray& currentText,
                      bool beforeEdit)
{
    store.UndoDocIndex = docIndex;
    store.UndoLevel = beforeEdit ? history.pushBeforeEdit(currentText, store.UndoLevelCount)
                                 : history.push(currentText, store.UndoLevelCount);
    // Keeps a free level above the top once a history reaches level 10.
    if (store.UndoLevel >= 10)
        store.addLevel();
}

UndoStep beginUndo(UndoStore& store, UndoHistory& history)
{
    UndoStep step;
    const int k = history.highestNonEmpty();
    if (k < 0) {
        store.UndoLevel = 0;
        return step;
    }
    step.any = true;
    step.disableUndo = k <= 1;
    const int t = k > 0 ? k - 1 : 0;
    step.text = history.text(t);
    step.caret = history.caret(t);
    // Level t is taken out (the base stays) together with the level above it.
    history.clearAbove(t > 0 ? t - 1 : 0);
    store.UndoLevel = t + 1;
    return step;
}

void finishUndo(UndoStore&, UndoHistory& history, const UndoStep& step, const QByteArray& shown)
{
    if (!step.any)
        return;
    // Nothing may stay above the base once Undo is off.
    if (step.disableUndo)
        history.clearAbove(0);
    history.noteUndone(shown);
}

void ResetUndoStore(UndoStore& store, const QList<std::pair<UndoHistory*, QByteArray>>& openDocs)
{
    store.UndoLevelCount = 10;
    for (const auto& [history, text] : openDocs) {
        history->clear();
        history->setBase(text, 0);
    }
}

bool undoAvailable(const UndoHistory& history)
{
    return !history.isEmpty(1);
}

}  // namespace quirnel
