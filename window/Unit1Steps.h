#pragma once
// The unit's commands and variables, in one table, for whoever shows them
// (the diagram, its step text, the tests), and the steps the commands take on
// the unit's own nodes, as the traced variables report them.

#include "window/Unit1.h"

#include <cstdint>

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

// The commands, by their buttons, and their handlers' names in the source.
enum Command : std::int8_t { Creation, Transformation, CommandCount };
struct CommandEntry
{
    TButton *TForm1::*button;
    const char *handler;
};
inline constexpr CommandEntry commands[CommandCount] = {
    {&TForm1::Button1, "Button1Click"},
    {&TForm1::Button2, "Button2Click"},
};

// One step a command took. A replay keeps many: small, its fields by size.
struct Step
{
    using Kind = Trace::Report::Kind;
    Kind kind;
    bool flag = false; // Set of searching: its new value; Compare: equal
    // Store, Made, Freed: which of the table's pointers `link` is, if one.
    Pointer pointer = PointerCount;
    // Set: the variable given a value; Compare: the one compared with.
    Variable variable = VariableCount;
    std::uint_least32_t line = 0;
    // Store, Made, Freed: the pointer assigned, made or ended, one of the
    // table's or a node's link.
    const Ptr<zveno> *link = nullptr;
    // Store to a link: the node whose link it is, when one of the table's
    // pointers holds it. Compare, Append: the node whose value it was.
    // Freed: the node let go of, when one of the table's pointers holds it.
    const zveno *node = nullptr;
    // Store: the node the pointer held before, and holds now.
    const zveno *from = nullptr, *to = nullptr;
    union {
        const Text *text = nullptr; // Set of E or E1: the new value
        std::int32_t count;         // Set of lineNo: the new value; Freed of many: how many
        const TMemo *memo;          // Append: the box added to
    };
};

// Starts (or, with null, stops) sending the commands' steps to `to`. Only
// what happens to the table's variables and the nodes they reach is a step:
// a text compared or added that is no node's value is none.
void listen(void (*to)(const Step &));

} // namespace Unit1
