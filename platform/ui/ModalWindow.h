#pragma once
// A modal window stays up. Window managers may offer to minimise any window, whatever buttons it
// asks for; a minimised modal window leaves the program blocked with nothing to click, and some
// window managers hide its owner along with it.

class QWidget;

namespace quirnel {

// Makes a window that opened a modal picker or message box the active window again once that
// closes: the window system hands the keyboard to the box's owner, which may be another window
// (the main window owns the shared pickers). Nothing happens to a hidden window.
void inFrontAgain(QWidget& window);

// From now on every modal window of the program is brought straight back whenever it is
// minimised. Safe to call more than once.
void keepModalWindowsUp();

}  // namespace quirnel
