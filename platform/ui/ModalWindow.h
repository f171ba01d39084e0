#pragma once
// Modal windows and the keyboard. After a picker or message box the keys go back to the window
// the user was in. A modal window stays up: window managers may offer to minimise any window,
// whatever buttons it asks for; a minimised modal window leaves the program blocked with nothing
// to click, and some window managers hide its owner along with it.

#include <QPointer>
#include <QWidget>

namespace quirnel {

// Keeps the keys where the user is: made when a picker or message box opens, it remembers the
// active window, and makes that window the active one again when it goes, once the box has
// closed. The window system hands the keyboard to the box's owner, which may be another window
// (the main window owns the shared pickers). Nothing happens to a window closed or hidden
// meanwhile.
class ActiveWindowKept {
public:
    ActiveWindowKept();
    ~ActiveWindowKept();
    ActiveWindowKept(const ActiveWindowKept&) = delete;
    ActiveWindowKept& operator=(const ActiveWindowKept&) = delete;

private:
    QPointer<QWidget> window_;
};

// From now on every modal window of the program is brought straight back whenever it is
// minimised. Safe to call more than once.
void keepModalWindowsUp();

}  // namespace quirnel
