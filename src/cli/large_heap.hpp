#pragma once

namespace pelgor {

// Prepares the heap of pelgor-cli for a command that builds whole-file texts
// of millions of lines round after round: filling fresh memory costs one
// page fault per 4 KiB, and large blocks are otherwise mapped afresh and
// handed back at every round. The heap is grown in one large step that the
// system is asked to back with huge pages and is kept, so later rounds reuse
// the pages of earlier ones. Freed memory then stays with the process until
// it ends. Where the system or its C library does not take the advice,
// nothing changes. Call once, at the start of main().
void prepareHeapForLargeFiles();

}  // namespace pelgor
