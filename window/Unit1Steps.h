#pragma once
// The unit's variables in one table, for whoever shows them (the diagram,
// its step text, the tests), and the steps the commands take on the unit's
// own nodes, heard by a recording session while one is open.

#include "window/Unit1List.h"

#include <cstdint>
#include <functional>
#include <variant>

namespace Unit1 {

template <class V>
struct Named
{
    const char *name; // in the unit's source
    V *variable;
};

// The pointers the commands walk the list with, in the order their tags are
// drawn: the list's first node, the node being linked in or listed, the
// search position, the node the transformation adds.
enum Pointer : std::int8_t { Head, Cursor, Probe, NewNode, PointerCount };
inline constexpr Named<Ptr<zveno>> pointers[PointerCount] = {
    {"head", &head},
    {"cursor", &cursor},
    {"probe", &probe},
    {"newNode", &newNode},
};

// The other variables the commands read and set.
enum Variable : std::int8_t { VariableE, VariableE1, VariableLineNo, VariableSearching, VariableCount };
inline constexpr Named<const void> variables[VariableCount] = {
    {"E", &E},
    {"E1", &E1},
    {"lineNo", &lineNo},
    {"searching", &searching},
};

// The boxes the commands write the list to.
enum MemoBox : std::int8_t { Memo1Box, Memo2Box, MemoBoxCount };
inline constexpr const char *memoNames[MemoBoxCount] = {"Memo1", "Memo2"};

// The parameters and locals of the unit's functions whose values a replay
// can tell, by function (none: the press's handler) and name.
enum Local : std::int8_t { LocalLinesRead, LocalLineIndex, LocalListedBox, LocalListedFrom, LocalPrepended, LocalLinked, LocalCount };
struct LocalName
{
    const char *function;
    const char *name;
};
inline constexpr LocalName locals[LocalCount] = {
    {nullptr, "n"},
    {nullptr, "i"},
    {"writeList", "memo"},
    {"writeList", "from"},
    {"prepend", "value"},
    {"linkNewNode", "value"},
};

using Trace::Line;

// The steps a command takes. A replay keeps many: each small.

// A pointer was given a value: one of the table's (`pointer`), or a node's
// link (`node`: whose, when one of the table's pointers holds it).
struct Stored
{
    Line line;
    const Ptr<zveno> *link;
    Pointer pointer;
    const zveno *node, *from, *to;
};
// The link of a node just made came to be.
struct Made
{
    const Ptr<zveno> *link;
};
// A node was let go of: `node`, when one of the table's pointers holds it.
// A delete reports no line of its own (0; a recording places it). A replay
// sums up many as one, of no one `link`, with how many.
struct Freed
{
    Line line;
    const Ptr<zveno> *link;
    const zveno *node;
    std::int32_t count = 1;
};
// A variable of the table other than a pointer was given a value: E's or
// E1's new text, lineNo's count, searching's flag.
struct Set
{
    Line line;
    Variable variable;
    std::variant<const Text *, std::int32_t, bool> value;
};
// A node's value was compared with E or E1.
struct Compared
{
    Line line;
    const zveno *node;
    Variable with;
    bool equal;
};
// A node's value was added to a box.
struct Appended
{
    Line line;
    const zveno *node;
    MemoBox box;
};

using Step = std::variant<Stored, Made, Freed, Set, Compared, Appended>;

// The statement's line a step reports; 0 for none.
inline Line lineOf(const Step &step)
{
    return std::visit([](const auto &s) -> Line {
        if constexpr (requires { s.line; })
            return s.line;
        else
            return 0;
    }, step);
}

// The step as a store to a node's link (none of the table's pointers), or null.
inline const Stored *storeToLink(const Step &step)
{
    const auto *store = std::get_if<Stored>(&step);
    return store && store->pointer == PointerCount ? store : nullptr;
}

// While it lives, the commands' steps go to `to`, in order, each before it is
// done. Only what happens to the table's variables and the nodes they reach
// is a step: a text compared or added that is no node's value is none. One
// at a time (Trace::Session).
class Recorder final : private Trace::Session
{
public:
    explicit Recorder(std::function<void(const Step &)> to) : to_(std::move(to)) {}
    using Session::end;

private:
    void heard(const Trace::Report &report) override;
    std::function<void(const Step &)> to_;
};

} // namespace Unit1
