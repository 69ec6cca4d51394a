/*
 * On Linux, rounds the buffer inward to 2 MiB boundaries and asks madvise for huge pages on what
 * lies between; elsewhere it does nothing.
 */
#include "model/large_pages.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

void AdviseLargePages([[maybe_unused]] void* data, [[maybe_unused]] size_t bytes) {
#ifdef __linux__
    constexpr uintptr_t Large = uintptr_t{2} << 20;
    const auto start = (reinterpret_cast<uintptr_t>(data) + Large - 1) & ~(Large - 1);
    const auto end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(Large - 1);
    // A buffer that holds no whole aligned page is left alone.
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#endif
}
