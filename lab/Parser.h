#pragma once
// Reads a lab file: the functions and declarations of the C++ a linked-list
// lab is written in. What is C++ but not the lab's is refused by name, with
// what to use instead; a syntax error is reported where it is, and reading
// goes on from the next statement.

#include "lab/Ast.h"
#include "lab/Diagnostics.h"

#include <string_view>

namespace Lab {

Program parse(std::string_view source, Diagnostics &diagnostics);

// How deeply statements and expressions may nest: deeper than any lab is
// written, and shallow enough that reading and checking them stays well
// within a thread's stack.
constexpr int mostNesting = 200;

} // namespace Lab
