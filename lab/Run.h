#pragma once
// Runs a checked lab file on its own copy of the program's state: nothing it
// does reaches the program's list or boxes. Every fault a native run would
// meet (or leave unseen) stops the run at its line and says what happened.

#include "lab/Ast.h"
#include "lab/Steps.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Lab {

// What a run starts from and comes to: the list's values from head, the
// memos' lines, the edits' texts.
struct State
{
    std::vector<std::string> list;
    std::vector<std::string> memo1, memo2;
    std::string edit1, edit2;
};

struct Fault
{
    enum class Kind : std::uint8_t {
        Null,          // -> or * on a pointer to no node
        Freed,         // a node used after delete
        DoubleDelete,  // a node deleted twice
        Uninitialised, // a variable, or a node's next, read before it was given a value
        Overflow,      // an int past its range
        Division,      // by zero
        Range,         // a memo's line that is not there
        Endless,       // the step limit reached
        Nodes,         // too many nodes made
        Depth,         // calls nested too deeply
        Memory,        // a text or a memo grown too large
        Cycle,         // the list left running round in a circle
    };
    Kind kind;
    Pos pos;
    QString message;
    NodeId node = 0; // the deleted node a fault of a freed one is about, or 0
};

// The name a fault's kind has on the command line.
const char *kindName(Fault::Kind kind);

// The limits of one run. Measured (README, "The lab"): a step takes about
// 20 ns, so the step limit stops an endless loop within half a second and
// lets Button2Click walk a list of a million nodes; the depth is that of a
// recursion over a list of 10,000 nodes, within the runner's stack (tst_lab).
struct Limits
{
    std::int64_t steps = 20'000'000; // a text's copy costing one more for each KB
    std::int64_t nodes = 2'000'000;  // made by the run, besides the list it starts from
    int depth = 10'000;
    // Statements and expressions run within one another, calls included: the
    // runner's stack is made for them.
    int nesting = 100'000;
    std::size_t textBytes = 10'000'000;  // the longest text
    std::int64_t bytes = 256ll << 20;    // all the run's texts together
    std::size_t memoLines = 2'000'000;   // lines a memo holds
};

// A value a function returns: none for void.
using Returned = std::variant<std::monostate, std::int32_t, bool, std::string, std::optional<std::string> /* a node's value, or nullptr */>;

struct Outcome
{
    State state;
    std::optional<Fault> fault;
    std::vector<std::string> leaks; // the values of nodes no longer reachable and never deleted
    Returned returned;
    std::int64_t steps = 0;
    // The list's nodes at the end, from head: 1 to n those it started with,
    // in their order then; a larger one, a node the run made.
    std::vector<NodeId> listNodes;
};

// The function a run calls, and what it is called with: a handler; a
// function whose parameters are the unit's variables and controls by name
// (head, E, Memo2...); or a call written out, such as find(head, "b") or
// count(head), its arguments the unit's variables, controls, ints, texts in
// quotes, true, false and nullptr.
struct Argument
{
    enum class Kind : std::uint8_t { Global, Control, Int, Bool, Text, Null } kind = Kind::Null;
    int index = 0; // the global's or the control's
    std::int32_t number = 0;
    std::string text;
};
struct Call
{
    int function = -1;
    std::vector<Argument> arguments; // one a parameter
    QString error;                   // why there is none
};
Call findCall(const Program &program, const std::string &written);

// Runs `call` of a checked `program` from `start`; the program may not have
// errors. With a trace, its steps are kept there.
Outcome run(const Program &program, const Call &call, const State &start, const Limits &limits = {},
            Trace *trace = nullptr);

} // namespace Lab
