#pragma once
// The editing routines every window uses on the active document: recording the view, undo
// snapshots and the Undo command, whole-document colouring, snippet insertion and whole-text
// replacement. They work on the slot workspace().documents.ActiveDocIndex of the document host.

#include <QByteArray>
#include <QString>

namespace quirnel {

class DocumentHost;
class RichTextBox;

// Caret, line panel ("Line " + line from 1) and first visible line of the active editor.
void RecordCaretAndLine();

// Stores the active editor's whole text as its document's next undo snapshot.
void PushUndoSnapshot();
// The same with the caret: run before a command changes the text, so that the text before it is
// kept even when typing since the last snapshot was not yet stored, and after, so that the
// changed text is the top snapshot and one Undo returns exactly to the text before the command.
void PushUndoStep();
// The same with the given caret stored with the snapshot.
void PushUndoStep(qint64 caret);
// The first of an edit's two steps (Delete, Cut): the text just before the edit changes it, kept
// also right after an Undo showed it, so that the next Undo takes back that edit alone.
void PushUndoStepBeforeEdit(qint64 caret);
// The Undo command: puts the snapshot below the top back into the active editor.
void UndoCommand();
// Starts the undo store afresh; every open document keeps its present text as base.
void ResetUndoStore(DocumentHost* host);

// Shows TextBuffer in the active editor, coloured in the given mode.
void ColorDocumentNone(const QString& TextBuffer);
void ColorDocumentMinimal(const QString& TextBuffer);
void ColorDocumentFull(const QString& TextBuffer);
// The same in the current colour mode.
void ColorDocument(const QString& TextBuffer);
// The same for a text handed over as UTF-8 (a file just read).
void ColorDocumentText(const QByteArray& utf8);

// Inserts TextBuffer at the caret of the active document, coloured, moves the caret back by
// CaretBackOffset, enables Undo and stores an undo snapshot.
void InsertSnippet(const QString& TextBuffer, int CaretBackOffset = 0);
// Replaces the active document's whole text with TextBuffer, coloured; the old text becomes an
// undo snapshot and the changed mark stays as it was.
void ReplaceDocumentText(const QString& TextBuffer);

// ReplaceDocumentText with the view kept: records the caret and first visible line, replaces the
// text, scrolls back and puts the caret back (clamped to the new text). Returns that caret.
qint64 ReplaceDocumentTextKeepingView(const QString& text);

// Recolours the active document where it stands (the text is unchanged, so caret and view stay)
// and stores its text as an undo snapshot, as a replacement with the same text would.
void RecolorInPlace();

// Applies the workspace's font, colours and background to an editor.
void applyEditorAppearance(RichTextBox& editor);
// Called for every new document editor: connects its change handler.
void EditorCreated(RichTextBox& editor, int index);

}  // namespace quirnel
