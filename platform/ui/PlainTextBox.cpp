#include "platform/ui/PlainTextBox.h"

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
