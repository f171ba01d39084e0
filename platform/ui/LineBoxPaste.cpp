#include "platform/ui/LineBoxPaste.h"

#include "platform/LineBreaks.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

#include <optional>

namespace quirnel {

namespace {

// What the box takes of a text offered to it: its first line. Nothing when the box is read-only
// or the text is all one line; Qt's own handling then does what it always does.
std::optional<QString> firstLineToInsert(const QLineEdit* box, const QString& text)
{
    const QStringView line = firstLineOf(text);
    if (box->isReadOnly() || line.size() == text.size())
        return std::nullopt;
    return line.toString();
}

std::optional<QString> firstLineToPaste(const QLineEdit* box, QClipboard::Mode mode)
{
    return firstLineToInsert(box, QGuiApplication::clipboard()->text(mode));
}

// Ends the box's open undo step, so that what comes next is a step of its own. Qt's box ends it
// when its cursor moves: the cursor goes one place aside and back, the selection kept. An empty
// box has nothing to keep apart.
void endUndoStep(QLineEdit* box)
{
    if (box->text().isEmpty())
        return;
    const int cursor = box->cursorPosition();
    const int start = box->selectionStart();
    const int length = int(box->selectedText().size());
    box->setCursorPosition(cursor > 0 ? cursor - 1 : cursor + 1);
    if (start < 0)
        box->setCursorPosition(cursor);
    else if (cursor == start)
        box->setSelection(start + length, -length);
    else
        box->setSelection(start, length);
}

// Inserts a pasted line as Qt's own paste does: an undo step of its own, neither joined to the
// typing before it nor to the typing after it.
void pasteLine(QLineEdit* box, const QString& line)
{
    endUndoStep(box);
    box->insert(line);
    endUndoStep(box);
}

// The line box that takes the keys sent to `receiver`: the box itself, or the box inside an
// editable list or a spin box, which hand their keys on to it directly.
QLineEdit* keyedBox(QObject* receiver)
{
    if (auto* box = qobject_cast<QLineEdit*>(receiver))
        return box;
    if (auto* list = qobject_cast<QComboBox*>(receiver))
        return list->lineEdit();  // none when the list takes no typing
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(receiver))
        return spin->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    return nullptr;
}

bool pasteKey(QObject* receiver, const QKeyEvent* key)
{
    QLineEdit* box = keyedBox(receiver);
    if (!box || !key->matches(QKeySequence::Paste))
        return false;
    // Where Ctrl+Shift+Insert is a paste key (X11), Qt pastes the selection with it.
    const QClipboard::Mode mode =
        key->key() == Qt::Key_Insert && key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
            ? QClipboard::Selection
            : QClipboard::Clipboard;
    const std::optional<QString> line = firstLineToPaste(box, mode);
    if (line)
        pasteLine(box, *line);
    return line.has_value();
}

// The middle button pastes the selection where it was pressed, as Qt's release does.
bool middleClickPaste(QObject* receiver, const QMouseEvent* click)
{
    auto* box = qobject_cast<QLineEdit*>(receiver);
    if (!box || click->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
        return false;
    const std::optional<QString> line = firstLineToPaste(box, QClipboard::Selection);
    if (line) {
        box->deselect();
        pasteLine(box, *line);
    }
    return line.has_value();
}

// A line box's context menu (its own, or the one an editable list or a spin box shows for it),
// made by the box as it opens: its Paste is Qt's paste, so it is given this one instead.
void takeOverMenuPaste(QObject* shown)
{
    auto* menu = qobject_cast<QMenu*>(shown);
    auto* box = menu ? qobject_cast<QLineEdit*>(menu->parent()) : nullptr;
    if (!box)
        return;
    for (QAction* a : menu->actions())
        // Qt links the item to the box's paste by name or by function, as its version has it.
        if (QObject::disconnect(a, &QAction::triggered, box, &QLineEdit::paste)
            || QObject::disconnect(a, SIGNAL(triggered()), box, SLOT(paste())))
            QObject::connect(a, &QAction::triggered, box, [box] {
                if (const std::optional<QString> line = firstLineToPaste(box, QClipboard::Clipboard))
                    pasteLine(box, *line);
                else
                    box->paste();
            });
}

// A drag event sent to a box for the one the user's drag made: Qt's box takes it as it is.
bool answering = false;

// What a box takes of the text dragged to it (see firstLineToInsert).
std::optional<QString> firstLineToDrop(const QLineEdit* box, const QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!data || !data->hasText())
        return std::nullopt;
    return firstLineToInsert(box, data->text());
}

// A drag coming into the box, moving over it or dropped there, of text it takes only the first line
// of, goes to the box holding that line alone, as a copy: the box takes only part of what was
// dragged, so the source must keep all of it (a move would delete every line the box left out).
// It is answered as a copy all the way, as it comes in and moves over the box too: on X11 a source
// in another program acts on the answer to the last move, not on the drop's. Refused when only a
// move is offered, or when nothing is left to insert: the dragged text stays. Qt's box does the
// rest (its drop caret follows the mouse, the drop inserts the line).
template <class Event>
bool takeAsCopy(QLineEdit* box, Event* event, const std::optional<QString>& line)
{
    if (!line)
        return false;  // one line, or a read-only box: as Qt's box takes it
    if (line->isEmpty() || !(event->possibleActions() & Qt::CopyAction)) {
        event->ignore();
        return true;
    }
    QMimeData first;
    first.setText(*line);
    Event instead(event->position().toPoint(), Qt::CopyAction, &first, event->buttons(), event->modifiers());
    answering = true;
    QCoreApplication::sendEvent(box, &instead);
    answering = false;
    event->setDropAction(Qt::CopyAction);
    event->setAccepted(instead.isAccepted());
    return true;
}

}  // namespace

bool LineBoxPaste::dragOver(QLineEdit* box, QDragMoveEvent* over)
{
    // The text is read as the drag comes in and kept while it moves over the box: the data of a
    // drag from another program is fetched from it at every reading.
    if (over->type() == QEvent::DragEnter || box != dragBox_ || over->mimeData() != dragData_) {
        dragBox_ = box;
        dragData_ = over->mimeData();
        dragLine_ = firstLineToDrop(box, over);
    }
    if (over->type() == QEvent::DragEnter)
        return takeAsCopy(box, static_cast<QDragEnterEvent*>(over), dragLine_);
    return takeAsCopy(box, over, dragLine_);
}

void LineBoxPaste::dragEnded()
{
    dragBox_ = nullptr;
    dragData_ = nullptr;
    dragLine_.reset();
}

bool LineBoxPaste::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return pasteKey(watched, static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonRelease:
        return middleClickPaste(watched, static_cast<QMouseEvent*>(event));
    case QEvent::Show:
        takeOverMenuPaste(watched);
        return false;
    case QEvent::DragEnter:
    case QEvent::DragMove:
        if (auto* box = qobject_cast<QLineEdit*>(watched); box && !answering)
            return dragOver(box, static_cast<QDragMoveEvent*>(event));
        return false;
    case QEvent::DragLeave:
        if (watched == dragBox_)
            dragEnded();
        return false;
    case QEvent::Drop:
        if (auto* box = qobject_cast<QLineEdit*>(watched); box && !answering) {
            auto* drop = static_cast<QDropEvent*>(event);
            dragEnded();
            return takeAsCopy(box, drop, firstLineToDrop(box, drop));
        }
        return false;
    default:
        return false;
    }
}

}  // namespace quirnel
