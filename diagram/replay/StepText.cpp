#include "diagram/replay/StepText.h"

#include "diagram/replay/ListPicture.h"

#include <QObject>

using StepTrace::Event;

std::optional<ListSource::Pointer> pointerHolding(const Replay &replay, ListSource::Node node, const void *except)
{
    const ListMemory &live = replay.recording().live();
    for (int k = 0; k < ListSource::PointerCount; ++k) {
        const auto which = ListSource::Pointer(k);
        if (live.pointerAddress(which) != except && replay.state().pointer(which) == node)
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
    const ListMemory &live = replay.recording().live();
    auto quoted = [&shown](const Text &text) {
        if (text.empty())
            return tr("(empty text)");
        return QStringLiteral("«%1»").arg(shown ? shown(text) : shortenedValue(text, heardUpTo));
    };
    // A node by value and address: «apple» (0x…).
    auto node = [&](ListSource::Node n) {
        return tr("node %1 (%2)").arg(quoted(s.value(n)), addressText(n));
    };
    const Event &e = step->event;
    switch (e.kind) {
    case Event::Set:
        if (e.target == live.variableAddress(ListMemory::VariableSearching))
            return QStringLiteral("searching = %1.").arg(e.flag ? QStringLiteral("true") : QStringLiteral("false"));
        return QStringLiteral("%1 = %2.")
            .arg(e.target == live.variableAddress(ListMemory::VariableE) ? QStringLiteral("E") : QStringLiteral("E1"),
                 quoted(e.target == live.variableAddress(ListMemory::VariableE) ? s.E() : s.E1()));
    case Event::Compare: {
        const QString probe = s.name(ListSource::Probe);
        return (e.flag ? tr("%1.value %2 = E %3 byte for byte: the node is found.")
                       : tr("%1.value %2 ≠ E %3: the search goes on."))
            .arg(probe, quoted(s.value(e.target)), quoted(s.E()));
    }
    case Event::Append:
        return QStringLiteral("%1.Lines.Add(%2) — %3")
            .arg(static_cast<const QObject *>(e.to)->objectName(), quoted(s.value(e.target)), node(e.target));
    case Event::Made:
    case Event::Freed:
    case Event::Store:
        break;
    }

    // A pointer store: named by the variable, or by the node whose link it is.
    ListSource::Pointer which;
    QString target;
    if (live.isPointer(e.target, &which)) {
        target = s.name(which);
    } else {
        const ListSource::Node owner = live.nodeOfLink(e.target);
        const auto holder = pointerHolding(replay, owner);
        target = holder ? s.name(*holder) + QStringLiteral(".next") : tr("next of %1").arg(node(owner));
    }
    if (!e.to)
        return QStringLiteral("%1 = null.").arg(target);
    if (step->made)
        return tr("A node is made: %1; %2 points to it.").arg(node(e.to), target);
    // What the right side named: the step's own pointer one node on, another
    // pointer, or a link of the node another pointer holds.
    QString from;
    if (e.from && s.next(e.from) == e.to && live.isPointer(e.target))
        from = target + QStringLiteral(".next");
    else if (const auto holder = pointerHolding(replay, e.to, e.target))
        from = s.name(*holder);
    else
        // The pointer that walks the list first: the link it reads is the one copied.
        for (ListSource::Pointer k : {ListSource::Cursor, ListSource::Probe, ListSource::Head, ListSource::NewNode})
            if (const ListSource::Node at = s.pointer(k); at && at != e.to && s.next(at) == e.to && from.isEmpty())
                from = s.name(k) + QStringLiteral(".next");
    if (from.isEmpty())
        return QStringLiteral("%1 = %2.").arg(target, node(e.to));
    return QStringLiteral("%1 = %2 — %3.").arg(target, from, node(e.to));
}
