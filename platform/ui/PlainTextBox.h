#pragma once
// The multi-line plain text box every window uses. Paste (Ctrl+V, Shift+Insert, the context menu,
// a drop) takes only the text of what is offered and inserts nothing when there is none: Qt's own
// paste into a plain text box crashes when the clipboard's owner has gone and the clipboard hands
// over data without any format. Tab and Shift+Tab move on to the next or previous field, as from
// a one-line box, so that Tab reaches a dialog's buttons; Ctrl+Tab types a TAB into the text.
// A drag of its text that ends outside the box ends there: Qt's box would go on scrolling and
// start a new drag by itself every 100 ms, though no button is down.

#include <QPlainTextEdit>

namespace quirnel {

class PlainTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit PlainTextBox(QWidget* parent = nullptr);
    explicit PlainTextBox(const QString& text, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool dragOver_ = false;  // a drag is over the box: its scrolling goes on without a button
};

}  // namespace quirnel
