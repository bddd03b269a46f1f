#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace pelgor {

// Asks the system to back a fresh buffer of many megabytes with huge memory
// pages. Filling such a buffer otherwise costs one page fault per 4 KiB, which
// dominates the handling of a large file. Only a hint: where the system does
// not take it, nothing changes. Small buffers are left alone.
void adviseHugePages(const void* data, std::size_t bytes);

// reserve() followed by the advice, for the whole-file texts and line lists
// the commands build in memory.
inline void reserveLarge(std::string& text, std::size_t bytes) {
    text.reserve(bytes);
    adviseHugePages(text.data(), text.capacity());
}

template <typename T>
void reserveLarge(std::vector<T>& items, std::size_t count) {
    items.reserve(count);
    adviseHugePages(items.data(), items.capacity() * sizeof(T));
}

// Hands the memory freed since back to the system, where the allocator
// can: after a step that made and let go of millions of small pieces (a
// long traverse's readings), which the allocator would otherwise keep for
// the rest of the run while the next step takes fresh memory.
void returnFreedMemory();

}  // namespace pelgor
