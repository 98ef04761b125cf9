/*
 * Maps and unmaps private anonymous pages directly with the kernel.
 */
#include "platform/Pages.h"

#include <sys/mman.h>

namespace Memory::Pages {

void *take(std::size_t bytes, bool touched) noexcept
{
    void *p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | (touched ? MAP_POPULATE : 0),
                   -1, 0);
    // Callers test for null, but mmap fails with MAP_FAILED.
    return p == MAP_FAILED ? nullptr : p;
}

void give(void *block, std::size_t bytes) noexcept
{
    munmap(block, bytes);
}

} // namespace Memory::Pages
