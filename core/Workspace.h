#pragma once
// The process-wide state that windows hand to one another: the snippet hand-over, the view
// record, the colour scheme and mode, tag case, the active document and the dialog hand-overs.
// One object, reached through workspace().

#include "core/Preferences.h"
#include "core/UndoStore.h"
#include "platform/ProgramName.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace quirnel {

// Text to insert at the caret and how far to move the caret back afterwards.
struct SnippetHandover {
    QString TextBuffer;
    int CaretBackOffset = 0;  // reset to 0 after each use
};

// The active editor's caret, line and scroll position as last recorded.
struct EditorViewSnapshot {
    qint64 LastCaret = 0;
    qint64 SavedCaret = 0;       // full width: never cut to 16 bits
    qint64 FirstVisibleLine = 1; // counted from 1
};

struct StyleRuleHandover {
    QString StyleRuleKind;   // "class" or "id"
    QString StyleRuleSuffix;
    QString StyleRuleText;
};

struct FolderPickerHandover {
    QString PickerOwnerWindow;
    qint64 FolderPicked = 0;
    QString PickedFolderBuffer;
    int PickedFolderEnd = 0;
};

struct RenameHandover {
    QString RenameOldName, RenameNewName, RenameOldPath, RenameNewPath, SelectedFileName;
    bool RenameCancelled = false;
};

struct Workspace {
    SnippetHandover snippet;
    bool Recoloring = false;
    // Edited since the last recolouring; recolour at the next line change or click.
    bool RecolorPending = false;
    // The caret's line (from 1) recorded by the last key-down.
    qint64 KeyDownLine = 1;
    UndoStore undo;
    EditorViewSnapshot view;
    ColorScheme colors;
    ColorMode colorMode = ColorMode::Full;
    TagCaseOptions tagCase;
    QString EditorFontName = QStringLiteral("MS Sans Serif");
    QString EditorFontSize = QStringLiteral("8");
    int ActiveDocIndex = 0;
    int ProceedFlag = -1;
    QString PromptText;
    QString PanelDrive, PanelFolder;
    QString ExternalBrowserPath0, ExternalBrowserPath1, ExternalBrowserPath2;
    StyleRuleHandover styleRule;
    int FontListTarget = 0;
    FolderPickerHandover folderPicker;
    RenameHandover rename;
    QString NewFolderName;
};

// The one workspace of the process.
Workspace& workspace();

}  // namespace quirnel
