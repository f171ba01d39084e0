#pragma once
// Hints to the system about the pages under large buffers. Hints only: without support they do
// nothing.

#include <QtGlobal>

namespace quirnel {

// Large buffers that are written once from start to end fault in far fewer pages when the system
// backs them with huge pages. Asks for them under a buffer of at least a few megabytes.
void adviseHugePages(void* data, qsizetype size);

// Gives the system back the whole pages inside a part of a buffer that is never read again (they
// read as zeros if touched).
void releasePages(void* data, qsizetype size);

}  // namespace quirnel
