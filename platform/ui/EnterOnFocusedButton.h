#pragma once
// Enter on a push button that has the focus presses it, in every window, as on the platform the
// program comes from; Space already does. Qt's own button takes Enter only when it is
// auto-default: inside a dialog, unless the dialog turned that off so that Enter in its boxes
// presses no button. Otherwise Enter goes on to the window, which presses its default button or
// nothing, whatever button has the focus. Enter in a box or a list stays the window's. The
// application object watches all its events with one of these.

#include <QObject>

namespace quirnel {

class EnterOnFocusedButton : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace quirnel
