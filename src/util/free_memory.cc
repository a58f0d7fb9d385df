#include "util/free_memory.h"

#include <malloc.h>

#include <cstddef>
#include <string>

// jemalloc's control interface, when the program is linked with it.
extern "C" int mallctl(const char* name, void* old_value, std::size_t* old_size, void* new_value,
                       std::size_t new_size) __attribute__((weak));

namespace ordwell {

void release_other_threads_free_memory() {
  if (mallctl == nullptr) {
    // glibc's allocator: its arenas are trimmed all at once.
    malloc_trim(0);
    return;
  }
  unsigned arenas = 0;
  unsigned own = 0;
  std::size_t size = sizeof(unsigned);
  if (mallctl("arenas.narenas", &arenas, &size, nullptr, 0) != 0) return;
  size = sizeof(unsigned);
  if (mallctl("thread.arena", &own, &size, nullptr, 0) != 0) return;
  for (unsigned arena = 0; arena < arenas; ++arena) {
    if (arena == own) continue;
    std::string name = "arena." + std::to_string(arena) + ".purge";
    mallctl(name.c_str(), nullptr, nullptr, nullptr, 0);
  }
}

}  // namespace ordwell
