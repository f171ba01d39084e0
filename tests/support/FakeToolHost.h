#pragma once
// A tool-window host for window tests: a document held as plain text with a selection, every
// insertion and replacement recorded, message boxes and pickers answered from queues.

#include "core/ui/ToolHost.h"
#include "platform/ui/CommonDialog.h"

#include <QList>
#include <QMap>
#include <QWidget>
#include <algorithm>
#include <memory>

namespace quirnel::test {

class FakeToolHost : public ToolHost {
public:
    FakeToolHost();
    ~FakeToolHost() override;

    struct Insertion { QString TextBuffer; int CaretBackOffset; };
    struct Message { QString text; int style; QString title; };

    // The active document. Line breaks are CR LF, as in the editor.
    QString text;
    qint64 selStart = 0, selLength = 0;
    QString path;                 // empty: untitled
    QString panel = QStringLiteral("/tmp");
    bool changed = false;
    TagCaseOptions options;
    ColorMode mode = ColorMode::Full;
    ColorScheme scheme;
    qint64 lastCaret = 0;         // the recorded caret
    int focusRequests = 0;
    // Plain-text writes with their colour, and every range selected as found.
    struct PlainInsertion { QString text; int CaretBackOffset; std::optional<qint64> colour; };
    QList<PlainInsertion> plainInserts;
    struct Range { qint64 start, length; };
    QList<Range> found;
    int undoSteps = 0;            // undo steps the host was asked to keep
    QList<QString> selectionWrites;  // texts written into the selection as typing would
    // The open documents with a file, and the active slot with every activation asked for.
    QList<OpenFile> files;
    int active = 1;
    QList<int> activations;
    // Slots shown again from their files: the file's bytes read as UTF-8 become the text.
    QList<int> reloads;
    // The other open documents by slot. Activating one of them makes its text and changed mark
    // those above (caret at the start), and keeps the document it leaves here.
    struct OtherDocument { QString text; bool changed = false; };
    QMap<int, OtherDocument> others;
    QString textOf(int index) const { return index == active ? text : others.value(index).text; }
    bool changedOf(int index) const { return index == active ? changed : others.value(index).changed; }
    QStringList selectors;
    // New documents opened; while atLimit, NewDocument refuses.
    QStringList newDocuments;
    bool atLimit = false;

    QList<Insertion> inserts;
    QList<QString> replacements;
    QList<Message> messages;
    QList<int> answers;           // message box answers; dry: vbOK (1)
    int panelRefreshes = 0;
    ScriptedDialogBackend* dialogs = nullptr;  // the test program's one scripted backend

    // The text as the caret leaves it: the caret position after the last insertion.
    qint64 caret() const { return selStart; }

    QWidget* hostWindow() override { return &window_; }
    void InsertSnippet(const QString& TextBuffer, int CaretBackOffset = 0) override;
    void ReplaceDocumentText(const QString& TextBuffer, std::optional<qint64> caret = std::nullopt) override;
    bool NewDocument(const QString& text) override;
    QString selectedText() override { return text.mid(selStart, selLength); }
    QString documentText() override { return text; }
    QString documentText(int index) override { return textOf(index); }
    QString documentPath() override { return path; }
    QString documentFolder() override;
    QList<OpenFile> openFiles() override { return files; }
    int activeDocument() override { return active; }
    void activateDocument(int index) override;
    bool reloadDocument(int index) override;
    qint64 caret() override { return selStart; }
    void setCaret(qint64 position) override { selStart = caretAt(position); selLength = 0; }
    qint64 recordedCaret() override { return lastCaret; }
    void recordCaret() override { lastCaret = selStart; }
    void focusDocument() override { ++focusRequests; }
    void InsertPlainText(const QString& text, int CaretBackOffset = 0,
                         std::optional<qint64> colour = std::nullopt) override;
    void writeSelection(const QString& text) override;
    void selectFound(qint64 start, qint64 length) override;
    void replaceSelection(const QString& text) override;
    QString panelFolder() override { return panel; }
    void refreshFilePanel() override { ++panelRefreshes; }
    TagCaseOptions tagCase() override { return options; }
    ColorMode colorMode() override { return mode; }
    ColorScheme colors() override { return scheme; }
    QStringList selectorList() override { return selectors; }
    CommonDialog& commonDialog() override { return *dialog_; }
    int MsgBox(const QString& text, int style = 0, const QString& title = QString()) override;

private:
    // A caret position as the editor takes it: within the text, never between a CR and its LF
    // (it goes before the CR).
    qint64 caretAt(qint64 position) const;

    QWidget window_;
    std::unique_ptr<CommonDialog> dialog_;
};

// Normalises generated text to the editor's line breaks: a lone LF or CR becomes CR LF.
QString toEditorLineBreaks(const QString& text);

}  // namespace quirnel::test
