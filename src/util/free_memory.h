// Hands back to the system the pages that other threads freed. The
// allocator keeps freed pages for reuse, but each thread allocates from its
// own arena, so what the worker threads freed is never reused by the main
// thread: without this, a stage that follows the freeing of the workers'
// results would add its memory on top of theirs. The calling thread's own
// freed pages are kept, since it will reuse them.
#pragma once

namespace ordwell {

void release_other_threads_free_memory();

}  // namespace ordwell
