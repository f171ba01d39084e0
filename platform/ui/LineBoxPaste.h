#pragma once
// A paste into a one-line box (every QLineEdit, the boxes of editable lists and spin boxes
// included) takes the offered text up to its first line break and stops at a NUL, as one-line
// boxes do on the platform the program comes from. Qt's own line box would insert the breaks and
// the NUL. It holds for the paste keys (Ctrl+V, Shift+Insert), the context menu's Paste, a
// middle-click paste of the selection and a drop; text without a break or NUL is left to Qt. A
// drop the box cuts is taken as a copy, so that its source keeps every line, and the drag is
// answered as a copy while it moves over the box too (a source in another program may act on that).
// The application object watches all its events with one of these.

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QDragMoveEvent;
class QLineEdit;
class QMimeData;

namespace quirnel {

class LineBoxPaste : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool dragOver(QLineEdit* box, QDragMoveEvent* over);
    void dragEnded();

    // The drag over a line box: its data, and what the box takes of its text when that is cut.
    QPointer<QLineEdit> dragBox_;
    const QMimeData* dragData_ = nullptr;
    std::optional<QString> dragLine_;
};

}  // namespace quirnel
