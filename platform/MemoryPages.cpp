/*
 * Narrows a byte range to page-aligned bounds and hands them to madvise; where the system lacks
 * that advice, the functions do nothing.
 */
#include "platform/MemoryPages.h"

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace quirnel {

void adviseHugePages(void* data, qsizetype size)
{
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    constexpr quintptr kPage = 4096;
    constexpr qsizetype kWorthIt = 4 * 1024 * 1024;
    if (size < kWorthIt)
        return;
    const quintptr first = (quintptr(data) + kPage - 1) & ~(kPage - 1);
    const quintptr last = (quintptr(data) + quintptr(size)) & ~(kPage - 1);
    madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}

void releasePages(void* data, qsizetype size)
{
#if defined(Q_OS_LINUX) && defined(MADV_DONTNEED)
    constexpr quintptr kPage = 4096;
    // The start rounds up and the end down, so neighbours sharing an edge page keep their bytes:
    // address 5000 with size 10000 gives 8192 to 12288.
    const quintptr first = (quintptr(data) + kPage - 1) & ~(kPage - 1);
    const quintptr last = (quintptr(data) + quintptr(size)) & ~(kPage - 1);
    // A range inside one page can put last below first, and the unsigned difference would wrap to
    // a huge length.
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}

}  // namespace quirnel
