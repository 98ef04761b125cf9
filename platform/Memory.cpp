#include "platform/Memory.h"

#include <sys/mman.h>

#include <new>

namespace Memory {

namespace {
// Mapped directly rather than through malloc, which may keep freed memory
// for itself: unmapped, it is there for whatever asks next, malloc included.
void *map(std::size_t bytes, bool touched) noexcept
{
    void *p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | (touched ? MAP_POPULATE : 0),
                   -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}
} // namespace

void ensureAvailable(std::size_t bytes)
{
    if (bytes == 0)
        return;
    // Mapped, not touched: the mapping fails where the allocations would (a
    // cap on the address space, or memory the system will not promise), and
    // touching hundreds of megabytes for a large text would double what the
    // command holds at its peak, and could itself run the system short.
    void *p = map(bytes, false);
    if (!p)
        throw std::bad_alloc();
    munmap(p, bytes);
}

void ensureRoomForText(QStringView text)
{
    // Measured on Qt 6.4: a plain-text document keeps about 520 bytes a
    // paragraph (block, format and layout) and 3.3 bytes a character, and its
    // text buffer grows by doubling; taken generously, as running short
    // inside Qt is what this is for.
    constexpr std::size_t perParagraph = 640, perCharacter = 8, inSight = std::size_t(4) << 20;
    std::size_t paragraphs = 1;
    for (const QChar c : text)
        if (c == u'\n' || c == QChar::ParagraphSeparator || c == u'\r' || c == QChar::LineSeparator)
            ++paragraphs;
    ensureAvailable(paragraphs * perParagraph + std::size_t(text.size()) * perCharacter + inSight);
}

bool Reserve::take() noexcept
{
    if (!block_)
        block_ = map(size, true);
    return block_ != nullptr;
}

void Reserve::release() noexcept
{
    if (block_) {
        munmap(block_, size);
        block_ = nullptr;
    }
}

} // namespace Memory
