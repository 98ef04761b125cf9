#include "window/Unit1Steps.h"

#include "platform/StdCtrls.h"

namespace Unit1 {

namespace {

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

const Ptr<zveno> *linkAt(const void *address)
{
    return static_cast<const Ptr<zveno> *>(address);
}

const zveno *nodeAt(const void *address)
{
    return static_cast<const zveno *>(address);
}

MemoBox boxAt(const void *address)
{
    return static_cast<const TMemo *>(address)->objectName() == QLatin1String(memoNames[Memo2Box]) ? Memo2Box : Memo1Box;
}

} // namespace

void Recorder::heard(const Trace::Report &report)
{
    std::visit(
        [this](const auto &r) {
            using R = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<R, Trace::Stored>) {
                const Pointer pointer = pointerAt(r.link);
                const zveno *node = pointer == PointerCount ? heldNodeWith(&zveno::next, r.link) : nullptr;
                to_(Stored{r.line, linkAt(r.link), pointer, node, nodeAt(r.from), nodeAt(r.to)});
            } else if constexpr (std::is_same_v<R, Trace::Made>) {
                to_(Made{linkAt(r.link)});
            } else if constexpr (std::is_same_v<R, Trace::Freed>) {
                // The node let go of is the one the pointer deleted still holds.
                to_(Freed{0, linkAt(r.link), heldNodeWith(&zveno::next, r.link)});
            } else if constexpr (std::is_same_v<R, Trace::Set>) {
                if (const Variable v = variableAt(r.variable); v != VariableCount)
                    to_(Set{r.line, v, r.value});
            } else if constexpr (std::is_same_v<R, Trace::Compared>) {
                if (const zveno *node = heldNodeWith(&zveno::value, r.text))
                    to_(Compared{r.line, node, variableAt(r.with), r.equal});
            } else if constexpr (std::is_same_v<R, Trace::Appended>) {
                if (const zveno *node = heldNodeWith(&zveno::value, r.text))
                    to_(Appended{r.line, node, boxAt(r.box)});
            }
        },
        report);
}

} // namespace Unit1
