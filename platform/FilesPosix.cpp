/*
 * Ignores the file-size signal, and counts free descriptors by really opening them.
 */
#include "platform/Files.h"

#include <csignal>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace Files {

void failWritesPastTheSizeLimit() noexcept
{
    std::signal(SIGXFSZ, SIG_IGN);
}

bool canOpen(int count) noexcept
{
    std::vector<int> opened;
    opened.reserve(std::size_t(count));
    // All stay open until the count is known; closing each at once would just reuse one
    // descriptor.
    for (int i = 0; i < count; ++i) {
        const int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            break;
        opened.push_back(fd);
    }
    for (int fd : opened)
        close(fd);
    return int(opened.size()) == count;
}

} // namespace Files
