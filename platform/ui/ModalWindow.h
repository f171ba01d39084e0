#pragma once
// A modal window stays up. Window managers may offer to minimise any window, whatever buttons it
// asks for; a minimised modal window leaves the program blocked with nothing to click, and some
// window managers hide its owner along with it.

class QWidget;

namespace quirnel {

// Brings the window straight back whenever it is minimised while it is modal.
void keepUpWhileModal(QWidget& window);

}  // namespace quirnel
