#pragma once
// What a tool window (a dialog that builds markup, a style or script editor, the FTP window) may
// do to the program. The main window implements it; window tests use a fake host that records
// what it receives. A tool window is handed its host when it opens and reaches nothing else of
// the program.

#include "core/Preferences.h"
#include "core/TagCase.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace quirnel {

class CommonDialog;

class ToolHost {
public:
    virtual ~ToolHost() = default;

    // The window tool windows are owned by and centred on.
    virtual QWidget* hostWindow() = 0;

    // Inserts TextBuffer at the active document's caret in place of the selection, coloured in
    // the current mode, then moves the caret back by CaretBackOffset characters (a negative
    // value moves it forward). The document is marked changed and one Undo restores the text
    // before the insertion. An empty TextBuffer inserts nothing and leaves the selection.
    virtual void InsertSnippet(const QString& TextBuffer, int CaretBackOffset = 0) = 0;
    // Replaces the active document's whole text, coloured, keeping the view; marked changed,
    // one Undo restores the old text with the old caret. The caret stays where it was, or goes to
    // `caret` in the new text when one is given; it is recorded either way.
    virtual void ReplaceDocumentText(const QString& TextBuffer, std::optional<qint64> caret = std::nullopt) = 0;
    // Opens a new document holding text and makes it active. At the document limit the user is
    // told, nothing is written anywhere, and false comes back.
    virtual bool NewDocument(const QString& text) = 0;

    // The active document: its selected text, whole text (line breaks as CR LF), absolute path
    // (empty while untitled) and folder (the file panel's folder while untitled).
    virtual QString selectedText() = 0;
    virtual QString documentText() = 0;
    // The whole text of the open document in slot `index`, without making it active.
    virtual QString documentText(int index) = 0;
    virtual QString documentPath() = 0;
    virtual QString documentFolder() = 0;

    // The open documents that have a file, in tab order: their slot and absolute path.
    struct OpenFile {
        int index;
        QString path;
    };
    virtual QList<OpenFile> openFiles() = 0;
    // The active document's slot, and making another one active as a click on its tab does;
    // the calls above then act on it.
    virtual int activeDocument() = 0;
    virtual void activateDocument(int index) = 0;
    // Shows the open document in slot `index` as its file now stands on disk (after a download
    // replaced the file): the document takes the file's text, encoding and line ends and counts
    // as saved; one Undo brings back the text it held. The active document stays the active one.
    // False, the document left as it was, when the file cannot be read.
    virtual bool reloadDocument(int index) = 0;
    // The active document's caret, read and set (clamped to its text).
    virtual qint64 caret() = 0;
    virtual void setCaret(qint64 position) = 0;
    // The caret as last recorded (by a find, an edit, an insertion), and recording it now. A
    // find that goes on from the recorded caret starts one past it.
    virtual qint64 recordedCaret() = 0;
    virtual void recordCaret() = 0;
    // Gives the active document the keyboard focus, making the main window active.
    virtual void focusDocument() = 0;

    // Writes text in place of the selection as typed text, not coloured as markup (in `colour`
    // when one is given), moves the caret back by CaretBackOffset and gives the document the
    // focus. Marked changed, Undo enabled, the new text its own undo step, the caret recorded.
    virtual void InsertPlainText(const QString& text, int CaretBackOffset = 0,
                                 std::optional<qint64> colour = std::nullopt) = 0;
    // Writes text in place of the selection as typing would: plain, not coloured as markup, and
    // no undo step of its own (the next snapshot takes it along). The editor's change notice marks
    // the document changed and records the caret, which ends after the text.
    virtual void writeSelection(const QString& text) = 0;
    // For finding: selects a found range and shows it with a few lines around it, the status
    // bar following the caret; the caret is recorded.
    virtual void selectFound(qint64 start, qint64 length) = 0;
    // Replaces the selection with text as typed. Marked changed, Undo enabled; one Undo returns
    // to the text before with the caret where the selection started. The caret ends after the
    // new text.
    virtual void replaceSelection(const QString& text) = 0;

    // The file panel's folder, and re-reading its lists after files changed on disk.
    virtual QString panelFolder() = 0;
    virtual void refreshFilePanel() = 0;

    // The tag-case options as they stand now.
    virtual TagCaseOptions tagCase() = 0;
    // The colour mode and colours the documents are shown in.
    virtual ColorMode colorMode() = 0;
    virtual ColorScheme colors() = 0;
    QString elementCase(const QString& literal) { return ApplyElementCase(literal, tagCase()); }
    QString attributeCase(const QString& literal) { return ApplyAttributeCase(literal, tagCase()); }

    // The CSS selectors of the selector list, in the current element case.
    virtual QStringList selectorList() = 0;

    // The shared file, colour, font and printer picker.
    virtual CommonDialog& commonDialog() = 0;
    // A modal message box (MsgBoxStyle / MsgBoxResult codes); an empty title is the program's.
    virtual int MsgBox(const QString& text, int style = 0, const QString& title = QString()) = 0;
};

}  // namespace quirnel
