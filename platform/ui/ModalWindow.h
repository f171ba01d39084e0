#pragma once
// A modal window stays up. Window managers may offer to minimise any window, whatever buttons it
// asks for; a minimised modal window leaves the program blocked with nothing to click, and some
// window managers hide its owner along with it.

namespace quirnel {

// From now on every modal window of the program is brought straight back whenever it is
// minimised. Safe to call more than once.
void keepModalWindowsUp();

}  // namespace quirnel
