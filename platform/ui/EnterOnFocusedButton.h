#pragma once
// Enter presses the focused button, or the default button the window names, in every window; the application object watches all its events with one of these.
//
// - Enter on a button that has the focus presses it, as Space does: a push button or a picture
//   button (a tool button) alike. Qt's own push button takes Enter only when it is (auto-)default,
//   and a tool button never does: Enter went on to the window, which pressed its default button.
// - No window has a default button that Qt picks by itself. Qt makes every push button of a
//   dialog auto-default, and a dialog that names none makes its first one the default as it
//   shows; so every push button is made not auto-default before it is first shown. A window names
//   its default with setDefault(true), only where it has one.
// - Enter in a box, a list, an option or a drop-down stays the window's: its named default, the
//   window's own handling of Enter there (pressOnEnter below, or its own), or nothing.

#include <QObject>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace quirnel {

class EnterOnFocusedButton : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Enter as a dialog takes it: Return or Enter alone, or the keypad's Enter.
bool isPlainEnter(const QKeyEvent* key);

// Enter in `box` presses `button`, for a box where Enter acts as OK in a window that has no
// default button. The key then goes no further.
void pressOnEnter(QWidget* box, QAbstractButton* button);

}  // namespace quirnel
