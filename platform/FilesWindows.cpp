#include "platform/Files.h"

// Windows has no file-size signal, and its handles are limited only by memory.
namespace Files {

void failWritesPastTheSizeLimit() noexcept {}

bool canOpen(int) noexcept
{
    return true;
}

} // namespace Files
