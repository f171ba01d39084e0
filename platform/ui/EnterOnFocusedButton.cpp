#include "platform/ui/EnterOnFocusedButton.h"

#include <QKeyEvent>
#include <QPushButton>

namespace quirnel {

namespace {

// Enter as a dialog takes it: Return or Enter alone, or the keypad's Enter.
bool isEnter(const QKeyEvent* key)
{
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    return key->modifiers() == Qt::NoModifier
        || (key->key() == Qt::Key_Enter && key->modifiers() == Qt::KeypadModifier);
}

}  // namespace

bool EnterOnFocusedButton::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button || !button->hasFocus() || !button->isEnabled() || !isEnter(static_cast<QKeyEvent*>(event)))
        return false;
    event->accept();  // taken here, so that the window does not press its default button as well
    button->click();
    return true;
}

}  // namespace quirnel
