// Feeds arbitrary bytes, as a lab file, through its outline, reading,
// checking and running each of its functions on a small state: nothing may
// crash, hang or go past the run's limits, and a fault is always at a line of
// the file.

#include "lab/Checker.h"
#include "lab/Outline.h"
#include "lab/Parser.h"
#include "lab/Run.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view source(reinterpret_cast<const char *>(data), size);
    Lab::Diagnostics diagnostics;
    Lab::Program program = Lab::parse(source, diagnostics);
    if (!Lab::hasErrors(diagnostics))
        Lab::check(program, diagnostics);
    const int lines = int(std::count(source.begin(), source.end(), '\n')) + 1;
    // The functions and statements the code panel would show: within the
    // file, in order.
    int after = 0;
    for (const Lab::FunctionOutline &f : Lab::outline(source).functions) {
        if (f.first < after || f.first > f.last || f.last > lines)
            std::abort();
        after = f.last;
        for (const Lab::FunctionOutline::Call &c : f.calls)
            if (c.line < f.first || c.line > f.last)
                std::abort();
        int statementAfter = f.first;
        for (const Lab::StatementOutline &s : f.statements) {
            if (s.first < statementAfter || s.last < s.first || s.last > f.last)
                std::abort();
            statementAfter = s.first;
        }
    }
    for (const Lab::Diagnostic &d : diagnostics)
        if (d.pos.line < 1 || d.pos.line > lines || d.message.isEmpty())
            std::abort();
    if (Lab::hasErrors(diagnostics))
        return 0;
    // Small limits: each run ends within milliseconds, as the real ones do within a second.
    Lab::Limits limits;
    limits.steps = 20'000;
    limits.nodes = 2'000;
    limits.depth = 200;
    limits.textBytes = 100'000;
    limits.memoLines = 2'000;
    Lab::State start;
    start.list = {"a", "b", "a"};
    start.memo1 = {"x", "y"};
    start.edit1 = "n";
    start.edit2 = "a";
    int runs = 0;
    for (const Lab::Function &f : program.functions) {
        const Lab::Call call = Lab::findCall(program, f.name);
        if (call.function < 0 || ++runs > 4)
            continue;
        const Lab::Outcome outcome = Lab::run(program, call, start, limits);
        if (outcome.steps > limits.steps + 1)
            std::abort();
        if (outcome.fault && (outcome.fault->pos.line < 1 || outcome.fault->pos.line > lines || outcome.fault->message.isEmpty()))
            std::abort();
        if (outcome.state.memo1.size() > limits.memoLines + 2 || outcome.state.memo2.size() > limits.memoLines)
            std::abort();
    }
    return 0;
}
