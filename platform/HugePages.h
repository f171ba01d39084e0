#pragma once
// Large buffers that are written once from start to end fault in far fewer pages when the
// system backs them with huge pages. A hint only: without support it does nothing.

#include <QtGlobal>

namespace quirnel {

// Asks for huge pages under a buffer of at least a few megabytes.
void adviseHugePages(void* data, qsizetype size);

}  // namespace quirnel
