#pragma once

namespace pelgor {

// Prepares the heap of pelgor-cli for files of millions of lines: every line
// a command shows in a pane is a small heap block, and filling fresh heap
// memory costs one page fault per 4 KiB. The heap is grown in one large step
// that the system is asked to back with huge pages, which turns hundreds of
// thousands of page faults into a few hundred. Pages never written to cost
// no memory. Where the system or its C library does not take the advice,
// nothing changes. Call once, at the start of main().
void prepareHeapForLargeFiles();

}  // namespace pelgor
