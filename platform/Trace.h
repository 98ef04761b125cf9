#pragma once
// The steps a unit's code takes on its variables, as a debugger would see
// them, for whoever replays them. The variables and links are of the types
// below, which report their own assignments with the line of the statement
// that made them: a plain `p = q;` is a step. A box's Lines.Add reports too.
//
// Reports go to the one recording session that lives, and to none while
// none does: then each costs a test of one pointer. A report names what it is
// about by where it is kept (the variable, the link, the text); the unit's
// session (Unit1Steps.h) turns them into steps on its own nodes.

#include "platform/System.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

namespace Trace {

using Line = std::uint_least32_t; // of a statement in the unit's source; 0: none

// The pointer kept at `link` changed from `from` to `to`.
struct Stored { Line line; const void *link; const void *from, *to; };
// A pointer came to be at `link`: the link of a node just made.
struct Made { const void *link; };
// The pointer kept at `link`, holding `held`, ended: the link of a node let go of.
struct Freed { const void *link; const void *held; };
// The variable kept at `variable` is given a value: a text, a count or a flag.
struct Set { Line line; const void *variable; std::variant<const Text *, std::int32_t, bool> value; };
// The text `text` was compared with the variable kept at `with`.
struct Compared { Line line; const Text *text; const void *with; bool equal; };
// The text `text` was appended to the box `box`.
struct Appended { Line line; const Text *text; const void *box; };

using Report = std::variant<Stored, Made, Freed, Set, Compared, Appended>;

// Where reports go while it lives: at most one at a time, on the GUI thread.
// A press's dispatch opens one and closes it when the press has ended.
class Session
{
public:
    Session()
    {
        if (live_)
            throw std::logic_error("a recording session is already open");
        live_ = this;
    }
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;
    virtual ~Session() { end(); }

    // Ends it before it goes: nothing more is heard (a session short of
    // memory gives up this way, from within heard()).
    void end()
    {
        if (live_ == this)
            live_ = nullptr;
    }

    static bool listening() noexcept { return live_; }
    static void note(const Report &report)
    {
        if (live_)
            live_->heard(report);
    }

protected:
    // Called before what is reported is done: a session that runs short of
    // memory leaves it undone.
    virtual void heard(const Report &report) = 0;

private:
    static inline Session *live_ = nullptr;
};

// A pointer to T that reports its assignments, its making (as a node's link)
// and its end (as the link of a node deleted). Reads cost what a plain
// pointer's do.
template <class T>
class Ptr
{
public:
    Ptr()
    {
        if (Session::listening())
            Session::note(Made{this});
    }
    // An assignment's right side is made into a parameter, whose constructor
    // learns the statement's line (a defaulted __builtin_LINE(), which both
    // compilers evaluate where the call is; std::source_location is not in
    // every compiler this builds with). Such a copy is no link: it reports
    // nothing of its own.
    Ptr(T *p, Line at = __builtin_LINE()) noexcept : p_(p), sourceLine_(at) {}
    Ptr(std::nullptr_t, Line at = __builtin_LINE()) noexcept : sourceLine_(at) {}
    Ptr(const Ptr &other, Line at = __builtin_LINE()) noexcept : p_(other.p_), sourceLine_(at) {}
    ~Ptr()
    {
        if (Session::listening() && !sourceLine_)
            Session::note(Freed{this, p_});
    }

    // Takes its right side by value, so that `p = q` between two of these is
    // reported too. The report comes first (see Session::heard).
    Ptr &operator=(Ptr source)
    {
        if (Session::listening())
            Session::note(Stored{source.sourceLine_, this, p_, source.p_});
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
    Line sourceLine_ = 0;
};

// A value assigned with its statement's line, as Traced's assignment takes it.
template <class V>
struct Assigned
{
    V value;
    Line line;
    Assigned(V v, Line at = __builtin_LINE()) : value(std::move(v)), line(at) {}
};

// A variable of type V (a text, a count, a flag) that reports each value it
// is given: a text by where the new value is, a count or a flag by value.
template <class V>
class Traced
{
    static_assert(std::is_same_v<V, Text> || std::is_same_v<V, std::int32_t> || std::is_same_v<V, bool>);

public:
    Traced() = default;
    Traced(const Traced &) = delete;

    Traced &operator=(Assigned<V> a)
    {
        if (Session::listening()) {
            if constexpr (std::is_same_v<V, Text>)
                Session::note(Set{a.line, this, &a.value});
            else
                Session::note(Set{a.line, this, a.value});
        }
        v_ = std::move(a.value);
        return *this;
    }

    operator const V &() const noexcept { return v_; }
    const V &get() const noexcept { return v_; }

private:
    V v_{};
};

// A text compared with a traced text, reported with the comparison's line.
template <class V>
struct Compare
{
    const Traced<V> &with;
    Line line;
    Compare(const Traced<V> &t, Line at = __builtin_LINE()) : with(t), line(at) {}
};

template <class V>
bool operator==(const V &value, std::type_identity_t<Compare<V>> other)
{
    const bool equal = value == other.with.get();
    Session::note(Compared{other.line, &value, &other.with, equal});
    return equal;
}

template <class V>
bool operator!=(const V &value, std::type_identity_t<Compare<V>> other)
{
    return !(value == other);
}

} // namespace Trace
