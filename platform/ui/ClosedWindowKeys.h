#pragma once
// Keys the X server addressed to a window the program has destroyed since. The user typed them
// while that window still had the keyboard (a dialog just closed by Enter, then the next words);
// they are read once the window is gone, and Qt would drop them for want of a window. They go on
// to the window of the moment instead: the active window, or, until the window manager has moved
// the keyboard on, the window that owned the one destroyed.
// The application object installs one on X11 and tells it of every window that closes.

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace quirnel {

// The window that takes the keys `closed` leaves: the active window, or, until the window manager
// has moved the keyboard on, the nearest of `owner` and its owners still open. Null when none is.
QWidget* heirOfClosedWindow(const QWidget* closed, QWidget* owner);

class ClosedWindowKeys : public QAbstractNativeEventFilter {
public:
    // Remembers who takes the keys of `window`, which has just closed, once it is destroyed.
    void noteClosed(const QWidget* window);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QHash<WId, QPointer<QWidget>> owners_;  // closed windows' X windows, and the windows owning them
};

}  // namespace quirnel
