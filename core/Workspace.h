#pragma once
// The process-wide state, split by kind: the open documents' state, the user's preferences and
// the hand-overs between a dialog and the code that opened it. One object, reached through
// workspace().

#include "core/Preferences.h"
#include "core/UndoStore.h"
#include "platform/ProgramName.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace quirnel {

// The active editor's caret, line and scroll position as last recorded.
struct EditorViewSnapshot {
    qint64 LastCaret = 0;
    qint64 SavedCaret = 0;       // full width: never cut to 16 bits
    qint64 FirstVisibleLine = 1; // counted from 1
};

// Which document is active and what the editing routines keep between calls.
struct DocumentsState {
    int ActiveDocIndex = 0;
    EditorViewSnapshot view;
    UndoStore undo;
    bool Recoloring = false;
    // Edited since the last recolouring; recolour at the next line change or click.
    bool RecolorPending = false;
    // The caret's line (from 1) recorded by the last key-down.
    qint64 KeyDownLine = 1;
};

struct RenameHandover {
    QString RenameOldName, RenameNewName, RenameOldPath, RenameNewPath, SelectedFileName;
    bool RenameCancelled = false;
};

// What a dialog or a save leaves for the code that started it.
struct Handovers {
    // 0 after a save or close was cancelled, so that the command that asked stops.
    int ProceedFlag = -1;
    RenameHandover rename;
};

struct Workspace {
    DocumentsState documents;
    Preferences preferences;
    Handovers handovers;
};

// The one workspace of the process.
Workspace& workspace();

}  // namespace quirnel
