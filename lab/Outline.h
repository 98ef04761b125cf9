#pragma once
// The functions a source file defines, as the lab reads it: where each is,
// what it calls and its statements, for whoever shows, runs or records a
// part of it. The file may hold more than the lab runs (namespaces, classes,
// declarations of other kinds): those are passed over.

#include <string>
#include <string_view>
#include <vector>

namespace Lab {

// A statement as a step reports it: the line it starts on (a loop's or an
// if's head, the condition's line of a do), and the line it ends on.
struct StatementOutline
{
    int first = 0, last = 0;
    // Of an assignment `a = b;`, b as written where it is a name, a chain of
    // members (`head->next`) or nullptr; the last of a chain `a = b = c;`.
    std::string assignedFrom;
};

// A parameter or a local of a function, and the lines it is in scope over.
struct LocalOutline
{
    std::string name;
    int first = 0, last = 0;
};

struct FunctionOutline
{
    std::string name;      // unqualified: Button1Click for TForm1::Button1Click
    int first = 0;         // 1-based line of its head
    int last = 0;          // of its body's closing brace
    struct Call
    {
        std::string name;
        int line = 0;
    };
    std::vector<Call> calls; // in the order they are written
    // In the order they are written, as the lab's parser reads them; none
    // where it cannot.
    std::vector<StatementOutline> statements;
    // Its parameters, then its locals in the order they are declared.
    std::vector<LocalOutline> locals;
};

struct Outline
{
    std::vector<FunctionOutline> functions; // in the order they are written

    // The function whose lines hold `line`, or null.
    const FunctionOutline *functionAround(int line) const;
    // The statement that starts on `line`, or null.
    const StatementOutline *statementAt(int line) const;
    // The first line of the statement written after the one on `line`, in
    // the same function; 0 when there is none.
    int statementAfter(int line) const;
};

Outline outline(std::string_view source);

} // namespace Lab
