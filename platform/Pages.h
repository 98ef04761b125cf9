#pragma once
// Memory taken from the system directly rather than through malloc, which may
// keep freed memory for itself: given back, it is there for whatever asks
// next, malloc included. One file a system implements it.

#include <cstddef>

namespace Memory::Pages {

// `bytes` of memory the system has promised, or null. `touched` makes it
// resident now, for memory that must not fail when it is used later.
void *take(std::size_t bytes, bool touched) noexcept;
void give(void *block, std::size_t bytes) noexcept;

} // namespace Memory::Pages
