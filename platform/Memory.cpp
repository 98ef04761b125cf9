#include "platform/Memory.h"

#include "platform/Pages.h"

#include <QScreen>

#include <algorithm>
#include <new>

namespace Memory {

void ensureAvailable(std::size_t bytes)
{
    if (bytes == 0)
        return;
    // Mapped, not touched: the mapping fails where the allocations would (a
    // cap on the address space, or memory the system will not promise), and
    // touching hundreds of megabytes for a large text would double what the
    // command holds at its peak, and could itself run the system short.
    void *p = Pages::take(bytes, false);
    if (!p)
        throw std::bad_alloc();
    Pages::give(p, bytes);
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

void ensureRoomForWindow(const QScreen *screen)
{
    // A back buffer is 4 bytes a pixel, and a resize holds the old one and
    // the new; the widgets, and a file dialog's folder-listing thread, whose
    // stack is address space too, are given a generous 32 MiB besides.
    // tst_outofmemory's sweep finds every open and dialog whole above it.
    constexpr std::size_t widgets = std::size_t(32) << 20, perPixel = 8;
    const QSize size = screen ? screen->availableGeometry().size() * screen->devicePixelRatio() : QSize();
    ensureAvailable(widgets + std::size_t(std::max(0, size.width())) * std::size_t(std::max(0, size.height())) * perPixel);
}

bool Reserve::take() noexcept
{
    if (!block_)
        block_ = Pages::take(size, true);
    return block_ != nullptr;
}

void Reserve::release() noexcept
{
    if (block_) {
        Pages::give(block_, size);
        block_ = nullptr;
    }
}

} // namespace Memory
