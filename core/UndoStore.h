#pragma once
// The undo store shared by all documents: the level count common to every history, the document
// the store's operations address and the level cursor. The histories themselves belong to the
// documents (UndoHistory).

#include "core/UndoHistory.h"

#include <QList>
#include <utility>

namespace quirnel {

struct UndoStore {
    int UndoLevelCount = 10;  // highest level of every history
    int UndoDocIndex = 0;     // the document the last push or activation addressed
    int UndoLevel = 0;        // the level the last push wrote, where the caller stores the caret

    // One more level for every document (a push at level 10 and above, a caret line change).
    void addLevel() { ++UndoLevelCount; }
};

// Stores the document's current text as its next snapshot; UndoLevel tells where it went.
// `beforeEdit`: the text just before an edit changes it, stored also when an Undo just showed it.
void PushUndoSnapshot(UndoStore& store, int docIndex, UndoHistory& history, const QByteArray& currentText,
                      bool beforeEdit = false);

// What one Undo puts back.
struct UndoStep {
    bool any = false;          // false: nothing to undo, the editor only gets the focus
    QByteArray text;           // the text to show
    qint64 caret = 0;          // the caret to restore
    bool disableUndo = false;  // the base is reached: Undo is switched off
};

// Undo in two steps. beginUndo takes the level below the highest snapshot out of the history.
// The caller then replaces the editor text, pushing the text from before the Undo (as
// ReplaceDocumentText does), and calls finishUndo with the text now shown; it drops that snapshot
// again when the base was reached, and keeps the shown text from being pushed until it changes.
UndoStep beginUndo(UndoStore& store, UndoHistory& history);
void finishUndo(UndoStore& store, UndoHistory& history, const UndoStep& step, const QByteArray& shown);

// Starts the store afresh: 10 levels, every open document's history holding only its text as base.
void ResetUndoStore(UndoStore& store, const QList<std::pair<UndoHistory*, QByteArray>>& openDocs);

// True when the history holds a snapshot to undo (level 1).
bool undoAvailable(const UndoHistory& history);

}  // namespace quirnel
