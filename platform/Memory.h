#pragma once
// Running out of memory without crashing: Qt's document code and Qt's widgets
// cannot unwind from a failed allocation, so what they will need is made sure
// of before they are asked, and the error box has memory kept for it.

#include <QStringView>

class QScreen;

#include <cstddef>

namespace Memory {

// Throws std::bad_alloc unless `bytes` more can be had now: they are mapped
// and given back, so that what is asked right after finds room for them.
void ensureAvailable(std::size_t bytes);

// Throws std::bad_alloc unless a plain-text document can take `text` in, with
// room left to lay out and paint what is in sight.
void ensureRoomForText(QStringView text);

// Throws std::bad_alloc unless a window or dialog as large as `screen`'s
// available area can be made, laid out and painted: its back buffer and
// what Qt's widgets, styles, fonts and threads take besides.
void ensureRoomForWindow(const QScreen *screen);

// Memory held from start-up and given back while the error box shows, so that
// the box does not depend on memory the failure has just used up.
class Reserve
{
public:
    static constexpr std::size_t size = std::size_t(16) << 20;

    Reserve() = default;
    ~Reserve() { release(); }
    Reserve(const Reserve &) = delete;
    Reserve &operator=(const Reserve &) = delete;

    // Takes the reserve if it is not held; false when the memory is not there.
    bool take() noexcept;
    void release() noexcept;
    bool held() const noexcept { return block_ != nullptr; }

private:
    void *block_ = nullptr;
};

} // namespace Memory
