#include "platform/ui/PlainTextBox.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>

namespace quirnel {

namespace {

// The text offered, empty when there is none (no data at all, or data without text).
QString offeredText(const QMimeData* source)
{
    return source && source->hasText() ? source->text() : QString();
}

}  // namespace

PlainTextBox::PlainTextBox(QWidget* parent) : PlainTextBox(QString(), parent) {}

PlainTextBox::PlainTextBox(const QString& text, QWidget* parent) : QPlainTextEdit(text, parent)
{
    setTabChangesFocus(true);
}

void PlainTextBox::keyPressEvent(QKeyEvent* event)
{
    // Tab moves the focus; Ctrl+Tab, which Qt's box ignores, is how a TAB is typed.
    if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier && !isReadOnly()) {
        insertPlainText(QStringLiteral("\t"));
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void PlainTextBox::timerEvent(QTimerEvent* event)
{
    // The box's only timer scrolls while a selection or a drag is taken past its edge; for a
    // selection it fakes a move with the left button down. After a drag of the selection ended
    // outside the box, no release reached the box to stop it, and each fake move would start a
    // new drag that only a click ends. Once no button is down, it stops (leaving a drag stops it
    // and changes nothing else).
    if (!dragOver_ && !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        QDragLeaveEvent stop;
        QPlainTextEdit::dragLeaveEvent(&stop);
        return;
    }
    QPlainTextEdit::timerEvent(event);
}

void PlainTextBox::dragEnterEvent(QDragEnterEvent* event)
{
    dragOver_ = true;
    QPlainTextEdit::dragEnterEvent(event);
}

void PlainTextBox::dragLeaveEvent(QDragLeaveEvent* event)
{
    dragOver_ = false;
    QPlainTextEdit::dragLeaveEvent(event);
}

void PlainTextBox::dropEvent(QDropEvent* event)
{
    dragOver_ = false;
    QPlainTextEdit::dropEvent(event);
}

bool PlainTextBox::canInsertFromMimeData(const QMimeData* source) const
{
    return !offeredText(source).isEmpty();
}

void PlainTextBox::insertFromMimeData(const QMimeData* source)
{
    const QString text = offeredText(source);
    if (text.isEmpty() || isReadOnly())
        return;
    insertPlainText(text);
}

}  // namespace quirnel
