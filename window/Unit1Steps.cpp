#include "window/Unit1Steps.h"

namespace Unit1 {

namespace {

void (*listener)(const Step &) = nullptr;
// The line of the last statement heard.
std::uint_least32_t lastLine = 0;

// The node one of the table's pointers holds whose field `field` is at
// `address`: only the address of the field is taken, nothing is read.
template <class Field>
const zveno *heldNodeWith(Field zveno::*field, const void *address)
{
    for (const auto &p : pointers)
        if (const zveno *node = *p.variable; node && &(node->*field) == address)
            return node;
    return nullptr;
}

Pointer pointerAt(const void *address)
{
    for (int k = 0; k < PointerCount; ++k)
        if (pointers[k].variable == address)
            return Pointer(k);
    return PointerCount;
}

Variable variableAt(const void *address)
{
    for (int k = 0; k < VariableCount; ++k)
        if (variables[k].variable == address)
            return Variable(k);
    return VariableCount;
}

void heard(const Trace::Report &r)
{
    Step step{};
    step.kind = r.kind;
    step.flag = r.flag;
    step.line = r.line;
    switch (r.kind) {
    case Trace::Report::Store:
    case Trace::Report::Made:
    case Trace::Report::Freed:
        step.link = static_cast<const Ptr<zveno> *>(r.at);
        step.pointer = pointerAt(r.at);
        step.from = static_cast<const zveno *>(r.from);
        step.to = static_cast<const zveno *>(r.to);
        if (r.kind == Trace::Report::Store && step.pointer == PointerCount)
            step.node = heldNodeWith(&zveno::next, r.at);
        // A node let go of is the one the pointer deleted still holds. The
        // delete reports no line of its own: it is the statement after the
        // one that moved the list on (tst_replay shows each step's statement).
        if (r.kind == Trace::Report::Freed) {
            step.node = heldNodeWith(&zveno::next, r.at);
            step.line = lastLine + 1;
        }
        break;
    case Trace::Report::Set:
        step.variable = variableAt(r.at);
        if (step.variable == VariableLineNo)
            step.count = *static_cast<const std::int32_t *>(r.to);
        else if (step.variable != VariableSearching)
            step.text = static_cast<const Text *>(r.to);
        break;
    case Trace::Report::Compare:
    case Trace::Report::Append:
        step.node = heldNodeWith(&zveno::value, r.at);
        if (!step.node)
            return;
        if (r.kind == Trace::Report::Append)
            step.memo = static_cast<const TMemo *>(r.to);
        else
            step.variable = variableAt(r.to);
        break;
    }
    if (step.line)
        lastLine = step.line;
    listener(step);
}

void heardAppend(const TMemo &memo, const Text &line, unsigned sourceLine)
{
    Trace::note({Trace::Report::Append, false, sourceLine, &line, nullptr, &memo});
}

} // namespace

void listen(void (*to)(const Step &))
{
    listener = to;
    lastLine = 0;
    Trace::sink = to ? heard : nullptr;
    TMemoLines::Watcher = to ? heardAppend : nullptr;
}

} // namespace Unit1
