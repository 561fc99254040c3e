// The bytes the process holds in heap blocks, as glibc's allocator counts
// them: small blocks from the arenas and large ones mapped on their own.
// Meaningful only with glibc's allocator, so not under the sanitizers
// (whose allocator holds freed blocks back in a quarantine).
//
// glibc counts the freed blocks each thread keeps for reuse (its tcache, up
// to seven of each small size) as in use, which moves the figure by tens of
// kilobytes at random; the tests run with that cache off
// (GLIBC_TUNABLES=glibc.malloc.tcache_count=0, set in CMakeLists.txt).
#pragma once

#include <malloc.h>

#include <cstddef>

namespace memory_test {

inline std::ptrdiff_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<std::ptrdiff_t>(info.uordblks + info.hblkhd);
}

}  // namespace memory_test
