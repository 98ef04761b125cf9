#pragma once
// The steps a program takes on its linked data, as a debugger would see them,
// for whoever replays them. The program's variables and links are of the
// types below, which report their own assignments with the line of the
// statement that made them: a plain `p = q;` is a step. Nobody listens unless
// a sink is set, and then each step costs one call.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>

namespace StepTrace {

struct Event
{
    enum Kind : std::uint8_t {
        Store,   // the pointer at `target` changed from `from` to `to`
        Made,    // a pointer came to be at `target`: the link of a node just made
        Freed,   // the pointer at `target`, holding `from`, ended: the link of a node let go of
        Set,     // the variable at `target` was given the value at `to` (a text), or `flag`
        Compare, // the text at `target` (a node's value) was compared; `flag`: equal
        Append,  // the text at `target` (a node's value) was appended to the box `to`
    };
    Kind kind;
    bool flag = false;
    std::uint_least32_t line = 0; // of the statement, in the program's source file
    const void *target = nullptr;
    const void *from = nullptr;
    const void *to = nullptr;
};

// Set by whoever records (through listen); called on the program's one GUI thread.
inline void (*sink)(const Event &) = nullptr;

inline void note(const Event &event)
{
    if (sink)
        sink(event);
}

namespace detail {
// An assignment's right side is copied into a parameter, whose constructor
// learns the statement's line (a defaulted __builtin_LINE(), which both
// compilers evaluate where the call is; std::source_location is not in every
// compiler this builds with). The copies live on the stack for the length of
// the statement, last made first gone: they are not links being let go of.
inline std::uint_least32_t assignedAt = 0;
inline const void *copies[8];
inline int copiesLive = 0;

inline void copied(const void *copy, std::uint_least32_t line)
{
    if (!sink)
        return;
    assignedAt = line;
    if (copiesLive < int(std::size(copies)))
        copies[copiesLive++] = copy;
}

inline bool wasCopy(const void *object)
{
    if (copiesLive > 0 && copies[copiesLive - 1] == object) {
        --copiesLive;
        return true;
    }
    return false;
}
} // namespace detail

// Starts (or, with null, stops) sending the steps to `to`.
inline void listen(void (*to)(const Event &))
{
    detail::copiesLive = 0;
    sink = to;
}

// A pointer to T that reports its assignments, its making (as a node's link)
// and its end (as the link of a node deleted). Reads cost what a plain
// pointer's do.
template <class T>
class Ptr
{
public:
    Ptr() noexcept
    {
        if (sink)
            sink({Event::Made, false, 0, this});
    }
    Ptr(T *p, std::uint_least32_t at = __builtin_LINE()) noexcept : p_(p)
    {
        detail::copied(this, at);
    }
    Ptr(std::nullptr_t, std::uint_least32_t at = __builtin_LINE()) noexcept
    {
        detail::copied(this, at);
    }
    Ptr(const Ptr &other, std::uint_least32_t at = __builtin_LINE()) noexcept : p_(other.p_)
    {
        detail::copied(this, at);
    }
    ~Ptr()
    {
        if (sink && !detail::wasCopy(this))
            sink({Event::Freed, false, 0, this, p_});
    }

    // Takes its right side by value, so that `p = q` between two of these is
    // reported too. The report comes first: a recorder that runs short of
    // memory leaves the assignment undone.
    Ptr &operator=(Ptr value)
    {
        if (sink)
            sink({Event::Store, false, detail::assignedAt, this, p_, value.p_});
        p_ = value.p_;
        return *this;
    }

    operator T *() const noexcept { return p_; }
    T *operator->() const noexcept { return p_; }
    T &operator*() const noexcept { return *p_; }

private:
    T *p_ = nullptr;
};

// A value assigned with its statement's line, as Traced's assignment takes it.
template <class V>
struct Assigned
{
    V value;
    std::uint_least32_t line;
    Assigned(V v, std::uint_least32_t at = __builtin_LINE()) : value(std::move(v)), line(at) {}
};

// A variable of type V (a text, a flag) that reports each value it is given.
template <class V>
class Traced
{
public:
    Traced() = default;
    Traced(const Traced &) = delete;

    Traced &operator=(Assigned<V> a)
    {
        if (sink) {
            if constexpr (std::is_same_v<V, bool>)
                sink({Event::Set, a.value, a.line, this});
            else
                sink({Event::Set, false, a.line, this, &v_, &a.value});
        }
        v_ = std::move(a.value);
        return *this;
    }

    operator const V &() const noexcept { return v_; }
    const V &get() const noexcept { return v_; }

private:
    V v_{};
};

// A node's value compared with a traced text, reported with the comparison's line.
template <class V>
struct Compared
{
    const Traced<V> &with;
    std::uint_least32_t line;
    Compared(const Traced<V> &t, std::uint_least32_t at = __builtin_LINE()) : with(t), line(at) {}
};

template <class V>
bool operator==(const V &value, std::type_identity_t<Compared<V>> other)
{
    const bool equal = value == other.with.get();
    note({Event::Compare, equal, other.line, &value});
    return equal;
}

template <class V>
bool operator!=(const V &value, std::type_identity_t<Compared<V>> other)
{
    return !(value == other);
}

} // namespace StepTrace
