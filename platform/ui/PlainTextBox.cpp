#include "platform/ui/PlainTextBox.h"

#include <QMimeData>

namespace quirnel {

namespace {

// The text offered, empty when there is none (no data at all, or data without text).
QString offeredText(const QMimeData* source)
{
    return source && source->hasText() ? source->text() : QString();
}

}  // namespace

PlainTextBox::PlainTextBox(QWidget* parent) : QPlainTextEdit(parent) {}

PlainTextBox::PlainTextBox(const QString& text, QWidget* parent) : QPlainTextEdit(text, parent) {}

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
