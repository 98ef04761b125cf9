#pragma once
// Completes a parsed lab file: resolves every name, types every expression,
// gives every local its slot, and reports, as a compiler does, what is not
// C++ (a name not declared, a pointer compared with a text, a function that
// does not return on every path) with a hint at what was meant.

#include "lab/Ast.h"
#include "lab/Diagnostics.h"

namespace Lab {

void check(Program &program, Diagnostics &diagnostics);

// The unit's variables and the form's controls, as the lab's files name them.
const char *unitGlobalName(int global);
Type unitGlobalType(int global);
const char *controlName(int control);

} // namespace Lab
