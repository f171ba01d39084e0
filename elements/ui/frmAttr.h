#pragma once
// The Element List: a small modeless window beside the document. A double-click on an element
// row wraps the document's selection in that element; a double-click on an attribute entry
// writes it at the document's caret, coloured as the colour mode colours that place.

#include <QWidget>

class QGroupBox;
class QListWidget;

namespace quirnel {

class ToolHost;

class frmAttr : public QWidget {
    Q_OBJECT
public:
    // Creates and loads the one instance; elementListWindow() then returns it.
    static frmAttr* open(ToolHost& host);

    // Minimum width and height, in twips.
    static constexpr double kMinimumSize = 2000;

    QGroupBox* fraTags = nullptr;
    QListWidget* lstTags = nullptr;
    QGroupBox* fraAttr = nullptr;
    QListWidget* lstAttr = nullptr;

    void lstTags_Click();
    void lstTags_DblClick();
    void lstAttr_DblClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit frmAttr(ToolHost& host);
    void Form_Load();

    ToolHost& host_;
};

// The open Element List, or nullptr.
frmAttr* elementListWindow();

}  // namespace quirnel
