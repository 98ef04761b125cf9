#include "diagram/replay/StepText.h"

#include "diagram/replay/ListPicture.h"

#include <QObject>

#include <string_view>

using Kind = Unit1::Step::Kind;

namespace {
// Whether two texts differ only in blanks at either end, which the marks
// show but a student easily misses.
bool differInEndBlanksOnly(const Text &a, const Text &b)
{
    auto trimmed = [](std::string_view t) {
        const auto first = t.find_first_not_of(' ');
        return first == std::string_view::npos ? std::string_view() : t.substr(first, t.find_last_not_of(' ') - first + 1);
    };
    return a != b && trimmed(a) == trimmed(b);
}
} // namespace

std::optional<ListSource::Pointer> pointerHolding(const Replay &replay, ListSource::Node node, ListSource::Pointer except)
{
    for (int k = 0; k < ListSource::PointerCount; ++k) {
        const auto which = ListSource::Pointer(k);
        if (which != except && replay.state().pointer(which) == node)
            return which;
    }
    return std::nullopt;
}

QString StepText::of(const Replay &replay, const std::function<QString(const Text &)> &shown)
{
    const Recording::Step *step = replay.current();
    if (!step)
        return {};
    const ListSource &s = replay.state();
    auto quoted = [&shown](const Text &text) {
        if (text.empty())
            return tr("(empty text)");
        return QStringLiteral("«%1»").arg(shown ? shown(text) : shortenedValue(text, heardUpTo));
    };
    // A node by value and address: «apple» (0x…).
    auto node = [&](ListSource::Node n) {
        return tr("node %1 (%2)").arg(quoted(s.value(n)), addressText(n));
    };
    auto text = [&](Unit1::Variable which) -> const Text & { return which == Unit1::VariableE1 ? s.E1() : s.E(); };
    const Unit1::Step &e = step->event;
    switch (e.kind) {
    case Kind::Set:
        if (e.variable == Unit1::VariableLineNo)
            return QStringLiteral("%1 = %2.").arg(ListSource::name(e.variable)).arg(e.count);
        if (e.variable == Unit1::VariableSearching)
            return QStringLiteral("%1 = %2.").arg(ListSource::name(e.variable),
                                                  e.flag ? QStringLiteral("true") : QStringLiteral("false"));
        return QStringLiteral("%1 = %2.").arg(ListSource::name(e.variable), quoted(text(e.variable)));
    case Kind::Compare:
        return (e.flag ? tr("%1->value %2 = %3 %4 byte for byte: the node is found.")
                : differInEndBlanksOnly(s.value(e.node), text(e.variable))
                    ? tr("%1->value %2 ≠ %3 %4: they differ only in blanks at either end; the search goes on.")
                    : tr("%1->value %2 ≠ %3 %4: the search goes on."))
            .arg(ListSource::name(ListSource::Probe), quoted(s.value(e.node)), ListSource::name(e.variable), quoted(text(e.variable)));
    case Kind::Append:
        return QStringLiteral("%1->Lines.Add(%2) — %3").arg(e.memo->objectName(), quoted(s.value(e.node)), node(e.node));
    case Kind::Freed: {
        const QString gone = e.node ? node(e.node) : tr("a node");
        const auto holder = e.node ? pointerHolding(replay, e.node) : std::nullopt;
        const QString deleted = holder ? ListSource::name(*holder) : tr("a pointer");
        if (e.link)
            return tr("delete %1 — %2 is freed; %1 still holds its address, which must not be used.")
                .arg(deleted, gone);
        // The loop's turns between the first and the last ones, summed up.
        const ListSource::Node first = s.pointer(ListSource::Head);
        return tr("The loop frees %n more node(s) the same way, the last of them %1; head = %2.", nullptr, e.count)
            .arg(gone, first ? node(first) : QStringLiteral("null"));
    }
    case Kind::Made:
    case Kind::Store:
        break;
    }

    // A pointer store: named by the variable, or by the node whose link it is.
    QString target;
    if (e.pointer != ListSource::PointerCount) {
        target = ListSource::name(e.pointer);
    } else {
        const auto holder = pointerHolding(replay, e.node);
        target = holder   ? ListSource::name(*holder) + QStringLiteral("->next")
                 : e.node ? tr("next of %1").arg(node(e.node))
                          : tr("next of a node");
    }
    if (!e.to)
        return QStringLiteral("%1 = null.").arg(target);
    if (step->made)
        return tr("A node is made: %1; %2 points to it.").arg(node(e.to), target);
    // What the right side named: the step's own pointer one node on, another
    // pointer, or a link of the node another pointer holds.
    QString from;
    // A pointer still holding the node just let go of is not read through.
    const Recording::Step *before = replay.position() > 1 ? &replay.step(replay.position() - 1) : nullptr;
    const bool fromFreed = before && before->event.kind == Kind::Freed && before->event.node == e.from;
    if (e.from && !fromFreed && s.next(e.from) == e.to && e.pointer != ListSource::PointerCount)
        from = target + QStringLiteral("->next");
    else if (const auto holder = pointerHolding(replay, e.to, e.pointer))
        from = ListSource::name(*holder);
    else
        // The pointer that walks the list first: the link it reads is the one copied.
        for (ListSource::Pointer k : {ListSource::Cursor, ListSource::Probe, ListSource::Head, ListSource::NewNode})
            if (const ListSource::Node at = s.pointer(k); at && at != e.to && s.next(at) == e.to && from.isEmpty())
                from = ListSource::name(k) + QStringLiteral("->next");
    if (from.isEmpty())
        return QStringLiteral("%1 = %2.").arg(target, node(e.to));
    return QStringLiteral("%1 = %2 — %3.").arg(target, from, node(e.to));
}
