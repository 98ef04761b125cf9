#include "platform/Pages.h"

#include <windows.h>

#include <cstring>

namespace Memory::Pages {

void *take(std::size_t bytes, bool touched) noexcept
{
    // Committed memory counts against the system's commit limit, which is
    // where Windows runs out: committing it is the promise.
    void *p = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (p && touched)
        std::memset(p, 0, bytes);
    return p;
}

void give(void *block, std::size_t) noexcept
{
    VirtualFree(block, 0, MEM_RELEASE);
}

} // namespace Memory::Pages
