/*
 * Presents one editor window through the ToolHost interface, so a tool window can read, change and
 * move through documents without depending on the window's class. Documents are addressed either
 * as the active one or by index. The only state held here is a reference to the window.
 */
#pragma once
// The main window as the host of tool windows: insertions and replacements go to the active
// document through the editing routines.

#include "core/ui/ToolHost.h"

namespace quirnel {

class frmEditor;

class MainToolHost : public ToolHost {
public:
    explicit MainToolHost(frmEditor& window) : w_(window) {}

    QWidget* hostWindow() override;
    void InsertSnippet(const QString& TextBuffer, int CaretBackOffset = 0) override;
    // The optional caret keeps "no position given" apart from position 0, which is a valid caret.
    void ReplaceDocumentText(const QString& TextBuffer, std::optional<qint64> caret = std::nullopt) override;
    bool NewDocument(const QString& text) override;
    QString selectedText() override;
    QString documentText() override;
    QString documentText(int index) override;
    QString documentPath() override;
    QString documentFolder() override;
    QList<OpenFile> openFiles() override;
    int activeDocument() override;
    void activateDocument(int index) override;
    bool reloadDocument(int index) override;
    qint64 caret() override;
    void setCaret(qint64 position) override;
    qint64 recordedCaret() override;
    void recordCaret() override;
    void focusDocument() override;
    void InsertPlainText(const QString& text, int CaretBackOffset = 0,
                         std::optional<qint64> colour = std::nullopt) override;
    void writeSelection(const QString& text) override;
    void selectFound(qint64 start, qint64 length) override;
    void replaceSelection(const QString& text) override;
    QString panelFolder() override;
    void refreshFilePanel() override;
    TagCaseOptions tagCase() override;
    ColorMode colorMode() override;
    ColorScheme colors() override;
    QStringList selectorList() override;
    CommonDialog& commonDialog() override;
    int MsgBox(const QString& text, int style = 0, const QString& title = QString()) override;

private:
    // Held by reference and not owned, so the window must outlive this host. It also ties the host
    // to that one window for good.
    frmEditor& w_;
};

// The host of the main window chosen at start-up.
ToolHost& mainToolHost();

}  // namespace quirnel
