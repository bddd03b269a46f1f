#include "cli/large_heap.hpp"

#include <array>
#include <cstdint>
#include <cstdlib>  // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace pelgor {

void prepareHeapForLargeFiles() {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    constexpr int Growth = 256 << 20;
    constexpr std::size_t BlockBytes = 64 << 10;  // served from the heap, never mapped apart
    if (::mallopt(M_TOP_PAD, Growth) == 0) {
        return;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    // Small blocks until the heap has taken its large step; they are given
    // back at once, and the grown heap stays for the command to use.
    std::array<void*, 8> blocks{};
    std::size_t taken = 0;
    while (taken < blocks.size() && reinterpret_cast<std::uintptr_t>(::sbrk(0)) - start <
                                        static_cast<std::uintptr_t>(Growth)) {
        blocks[taken++] = std::malloc(BlockBytes);
    }
    const auto end = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (start + page - 1) / page * page;
    if (end > begin) {
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);  // a hint only
    }
    for (std::size_t i = 0; i < taken; ++i) {
        std::free(blocks[i]);
    }
#endif
}

}  // namespace pelgor
