#pragma once
// The steps the unit's commands take on its list, as a debugger would see
// them, for whoever replays them. The commands' variables and links are of
// the types below, which report their own assignments with the line of the
// statement that made them: a plain `p = q;` is a step. Nobody listens unless
// a sink is set, and then each step costs one call.
//
// The reports name what they are about by where it is kept (the variable,
// the link, the text); the unit's table (Unit1Trace.h) turns them into steps
// on its own nodes.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace Trace {

struct Report
{
    enum Kind : std::uint8_t {
        Store,   // the pointer at `at` changed from `from` to `to`
        Made,    // a pointer came to be at `at`: the link of a node just made
        Freed,   // the pointer at `at`, holding `from`, ended: the link of a node let go of
        Set,     // the variable at `at` was given the value at `to`, or `flag`
        Compare, // the text at `at` was compared with the variable `to`; `flag`: equal
        Append,  // the text at `at` was appended to the box `to`
    };
    Kind kind;
    bool flag = false;
    std::uint_least32_t line = 0; // of the statement, in the unit's source file
    const void *at = nullptr;
    const void *from = nullptr;
    const void *to = nullptr;
};

// Set by whoever listens; called on the program's one GUI thread.
inline void (*sink)(const Report &) = nullptr;

inline void note(const Report &report)
{
    if (sink)
        sink(report);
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
            sink({Report::Made, false, 0, this});
    }
    // An assignment's right side is made into a parameter, whose constructor
    // learns the statement's line (a defaulted __builtin_LINE(), which both
    // compilers evaluate where the call is; std::source_location is not in
    // every compiler this builds with). Such a copy is no link: it reports
    // nothing of its own.
    Ptr(T *p, std::uint_least32_t at = __builtin_LINE()) noexcept : p_(p), sourceLine_(at) {}
    Ptr(std::nullptr_t, std::uint_least32_t at = __builtin_LINE()) noexcept : sourceLine_(at) {}
    Ptr(const Ptr &other, std::uint_least32_t at = __builtin_LINE()) noexcept : p_(other.p_), sourceLine_(at) {}
    ~Ptr()
    {
        if (sink && !sourceLine_)
            sink({Report::Freed, false, 0, this, p_});
    }

    // Takes its right side by value, so that `p = q` between two of these is
    // reported too. The report comes first: a listener that runs short of
    // memory leaves the assignment undone.
    Ptr &operator=(Ptr source)
    {
        if (sink)
            sink({Report::Store, false, source.sourceLine_, this, p_, source.p_});
        p_ = source.p_;
        return *this;
    }

    operator T *() const noexcept { return p_; }
    T *operator->() const noexcept { return p_; }
    T &operator*() const noexcept { return *p_; }

private:
    T *p_ = nullptr;
    // The line of the statement this is the right side of; 0 for a pointer
    // of the program's own.
    std::uint_least32_t sourceLine_ = 0;
};

// A value assigned with its statement's line, as Traced's assignment takes it.
template <class V>
struct Assigned
{
    V value;
    std::uint_least32_t line;
    Assigned(V v, std::uint_least32_t at = __builtin_LINE()) : value(std::move(v)), line(at) {}
};

// A variable of type V (a text, a flag, a count) that reports each value it
// is given: a text by where the new value is, a flag in the report itself, a
// count by where the variable is (it is read after the report).
template <class V>
class Traced
{
public:
    Traced() = default;
    Traced(const Traced &) = delete;

    Traced &operator=(Assigned<V> a)
    {
        report(a.value, a.line);
        v_ = std::move(a.value);
        return *this;
    }

    operator const V &() const noexcept { return v_; }
    const V &get() const noexcept { return v_; }

private:
    void report(const V &value, std::uint_least32_t line)
    {
        if (!sink)
            return;
        if constexpr (std::is_same_v<V, bool>)
            sink({Report::Set, value, line, this});
        else
            sink({Report::Set, false, line, this, &v_, &value});
    }

    V v_{};
};

// A text compared with a traced text, reported with the comparison's line.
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
    note({Report::Compare, equal, other.line, &value, nullptr, &other.with});
    return equal;
}

template <class V>
bool operator!=(const V &value, std::type_identity_t<Compared<V>> other)
{
    return !(value == other);
}

} // namespace Trace
