#pragma once
// Pieces the dialogs of this folder share: how editor text shows in their boxes, their picker
// buttons, how a rewritten document is handed back.

#include <QRadioButton>
#include <QString>

class QIcon;
class QToolButton;
class QWidget;

namespace quirnel {

class ToolHost;

// Editor text (CR LF line breaks) as a text box holds it (LF).
QString boxText(QString editorText);

// The small pictures of the dialogs' picker buttons.
enum class QuickIcon { File, Folder, Favourites, Image, Colour, Font };
QIcon quickIcon(QuickIcon which);
// A flat picker button with its key (object name), tool tip and picture.
QToolButton* pickerButton(QWidget* parent, const QString& key, const QString& tip, QuickIcon icon);
// A radio button whose caption wraps onto further lines where the button is too narrow for it
// (its height must hold them: heightForWidth). A click anywhere on it chooses it.
class WrappingRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    // Where the caption goes in a button of that width, left of it the indicator.
    QRect captionRect(int width, int height) const;
};

// After a dialog rewrote the whole document: `after` replaces `before` when they differ (one Undo
// step), and the caret goes to `caret` in it, recorded either way.
void applyDocumentRewrite(ToolHost& host, const QString& before, const QString& after, qint64 caret);

}  // namespace quirnel
