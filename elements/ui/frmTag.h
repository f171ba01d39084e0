#pragma once
// The Element Editor: composes a piece of markup in its own box from the element and attribute
// lists (or by typing), then OK inserts it into the active document.

#include <QWidget>

class QFrame;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace quirnel {

struct Insertion;
class ToolHost;

class frmTag : public QWidget {
    Q_OBJECT
public:
    // Creates and loads the one instance; elementEditorWindow() then returns it.
    static frmTag* open(ToolHost& host);

    QFrame* Frame1 = nullptr;
    QListWidget* lstTags = nullptr;
    QListWidget* lstAttr = nullptr;
    QPlainTextEdit* txtInsert = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOK = nullptr;

    // The box's text, line breaks as LF.
    QString insertText() const;

    void lstTags_Click();
    void lstTags_DblClick();
    void lstAttr_DblClick();
    void cmdOK_Click();
    void cmdClear_Click();
    void cmdCancel_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit frmTag(ToolHost& host);
    void Form_Load();
    // Writes the text into the box's selection, the caret caretBack characters before its end.
    void writeIntoBox(const Insertion& insertion);

    ToolHost& host_;
};

// The open Element Editor, or nullptr.
frmTag* elementEditorWindow();

}  // namespace quirnel
