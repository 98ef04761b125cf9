#pragma once
// The steps a program takes on its linked data, as a debugger would see them,
// for whoever replays them. Nobody listens unless a sink is set, and then each
// step costs one call. The program writes its pointer stores through store().

#include <cstdint>

namespace StepTrace {

struct Event
{
    enum Kind : std::uint8_t {
        Reset,   // the data was let go of: what was recorded before no longer exists
        Store,   // a pointer at `where` changed from `from` to `to`
        Create,  // the node `where` was made, holding its value
        Compare, // the node `where`'s value was compared; `equal` says how it came out
        Append,  // the node `where`'s value was appended to the box `to`
    };
    Kind kind;
    bool equal = false;
    std::uint_least32_t line = 0; // in the program's source file
    const void *where = nullptr;
    const void *from = nullptr;
    const void *to = nullptr;
};

// Set by whoever records; called on the program's one GUI thread.
inline void (*sink)(const Event &) = nullptr;

// `at` is a line of the program's source file.
inline void note(Event event, unsigned at)
{
    if (sink) {
        event.line = at;
        sink(event);
    }
}

// `pointer = value`, recorded.
template <class T>
void store(T *&pointer, T *value, unsigned at)
{
    if (sink)
        note({Event::Store, false, 0, &pointer, pointer, value}, at);
    pointer = value;
}

} // namespace StepTrace
