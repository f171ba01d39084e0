#include "platform/ui/EnterOnFocusedButton.h"

#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace quirnel {

namespace {

// The buttons Enter presses when they have the focus: push buttons and picture buttons, not
// check boxes or option buttons.
QAbstractButton* pressableButton(QObject* watched)
{
    if (auto* push = qobject_cast<QPushButton*>(watched))
        return push;
    if (auto* tool = qobject_cast<QToolButton*>(watched))
        return tool;
    return nullptr;
}

// Presses its button on Enter in the box it watches.
class PressOnEnter : public QObject {
public:
    PressOnEnter(QWidget* box, QAbstractButton* button) : QObject(box), button_(button) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !isPlainEnter(static_cast<QKeyEvent*>(event)))
            return false;
        event->accept();
        if (button_ && button_->isEnabled())
            button_->click();
        return true;
    }

private:
    QPointer<QAbstractButton> button_;
};

}  // namespace

bool isPlainEnter(const QKeyEvent* key)
{
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    return key->modifiers() == Qt::NoModifier
        || (key->key() == Qt::Key_Enter && key->modifiers() == Qt::KeypadModifier);
}

void pressOnEnter(QWidget* box, QAbstractButton* button)
{
    box->installEventFilter(new PressOnEnter(box, button));
}

bool EnterOnFocusedButton::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Polish) {
        // Before the button is first shown, so before its dialog picks a default among them.
        if (auto* push = qobject_cast<QPushButton*>(watched))
            push->setAutoDefault(false);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    QAbstractButton* button = pressableButton(watched);
    if (!button || !button->hasFocus() || !button->isEnabled() || !isPlainEnter(static_cast<QKeyEvent*>(event)))
        return false;
    event->accept();  // taken here, so that the window does not press its default button as well
    button->click();
    return true;
}

}  // namespace quirnel
