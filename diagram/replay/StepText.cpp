#include "diagram/replay/StepText.h"

#include "diagram/replay/ListPicture.h"

#include <QObject>

std::optional<ListSource::Pointer> pointerHolding(const Replay &replay, ListSource::Node node, ListSource::Pointer except)
{
    for (int k = 0; k < ListSource::PointerCount; ++k) {
        const auto which = ListSource::Pointer(k);
        if (which != except && replay.state().pointer(which) == node)
            return which;
    }
    return std::nullopt;
}

QString StepText::target(const Replay &replay, const Unit1::Stored &e, const std::function<QString(const Text &)> &shown)
{
    if (e.pointer != ListSource::PointerCount)
        return ListSource::name(e.pointer);
    // The unit links through cursor and newNode: named so where head or
    // probe hold the same node.
    for (ListSource::Pointer k : {ListSource::Cursor, ListSource::NewNode, ListSource::Probe, ListSource::Head})
        if (e.node && replay.state().pointer(k) == e.node)
            return ListSource::name(k) + QStringLiteral("->next");
    return e.node ? tr("next of %1").arg(nodeText(replay.state(), e.node, shown)) : tr("next of a node");
}

QString StepText::of(const Replay &replay, const std::function<QString(const Text &)> &shown)
{
    const Recording::Step *step = replay.current();
    if (!step)
        return {};
    const ListSource &s = replay.state();
    auto quoted = [&shown](const Text &text) { return quotedValue(text, shown); };
    auto node = [&](ListSource::Node n) { return nodeText(s, n, shown); };
    auto text = [&](Unit1::Variable which) -> const Text & { return which == Unit1::VariableE1 ? s.E1() : s.E(); };
    if (const auto *set = std::get_if<Unit1::Set>(&step->event)) {
        const QString name = ListSource::name(set->variable);
        if (const auto *count = std::get_if<std::int32_t>(&set->value))
            return QStringLiteral("%1 = %2.").arg(name).arg(*count);
        if (const auto *flag = std::get_if<bool>(&set->value))
            return QStringLiteral("%1 = %2.").arg(name, *flag ? QStringLiteral("true") : QStringLiteral("false"));
        return QStringLiteral("%1 = %2.").arg(name, quoted(text(set->variable)));
    }
    if (const auto *c = std::get_if<Unit1::Compared>(&step->event))
        return (c->equal ? tr("%1->value %2 = %3 %4 byte for byte: the node is found.")
                : [&] {
                      switch (nearMiss(s.value(c->node), text(c->with))) {
                      case NearMiss::EndBlanks:
                          return tr("%1->value %2 ≠ %3 %4: they differ only in blanks at either end; the search goes on.");
                      case NearMiss::LetterCase:
                          return tr("%1->value %2 ≠ %3 %4: they differ only in letter case; the search goes on.");
                      case NearMiss::None:
                          break;
                      }
                      return tr("%1->value %2 ≠ %3 %4: the search goes on.");
                  }())
            .arg(ListSource::name(ListSource::Probe), quoted(s.value(c->node)), ListSource::name(c->with), quoted(text(c->with)));
    if (const auto *a = std::get_if<Unit1::Appended>(&step->event))
        return QStringLiteral("%1->Lines.Add(%2) — %3.")
            .arg(QLatin1String(Unit1::memoNames[a->box]), quoted(s.value(a->node)), node(a->node));
    if (const auto *f = std::get_if<Unit1::Freed>(&step->event)) {
        const QString gone = f->node ? node(f->node) : tr("a node");
        const auto holder = f->node ? pointerHolding(replay, f->node) : std::nullopt;
        const QString deleted = holder ? ListSource::name(*holder) : tr("a pointer");
        if (f->link)
            return tr("delete %1 — %2 is freed; %1 still holds its address, which must not be used.")
                .arg(deleted, gone);
        // The loop's turns between the first and the last ones, summed up.
        const ListSource::Node first = s.pointer(ListSource::Head);
        return tr("The loop frees %n more node(s) the same way, the last of them %1; head = %2.", nullptr, f->count)
            .arg(gone, first ? node(first) : QStringLiteral("null"));
    }
    const auto *store = std::get_if<Unit1::Stored>(&step->event);
    if (!store)
        return {}; // a Made is never kept
    const Unit1::Stored &e = *store;

    // A pointer store: named by the variable, or by the node whose link it is.
    const QString target = StepText::target(replay, e, shown);
    if (!e.to)
        return QStringLiteral("%1 = null.").arg(target);
    if (step->made)
        return tr("Made: %1; %2 points to it.").arg(node(e.to), target);
    // What the right side names: as the statement writes it; where it is
    // not known, the step's own pointer one node on, another pointer, or a
    // link of the node another pointer holds.
    const Lab::StatementOutline *statement = replay.recording().source().statementAt(int(e.line));
    QString from = statement ? QString::fromStdString(statement->assignedFrom) : QString();
    if (from.isEmpty()) {
        // A pointer still holding the node just let go of is not read through.
        const Recording::Step *before = replay.position() > 1 ? &replay.step(replay.position() - 1) : nullptr;
        const auto *freedBefore = before ? std::get_if<Unit1::Freed>(&before->event) : nullptr;
        const bool fromFreed = freedBefore && freedBefore->node == e.from;
        if (e.from && !fromFreed && s.next(e.from) == e.to && e.pointer != ListSource::PointerCount)
            from = target + QStringLiteral("->next");
        else if (const auto holder = pointerHolding(replay, e.to, e.pointer))
            from = ListSource::name(*holder);
        else
            // The pointer that walks the list first: the link it reads is the one copied.
            for (ListSource::Pointer k : {ListSource::Cursor, ListSource::Probe, ListSource::Head, ListSource::NewNode})
                if (const ListSource::Node at = s.pointer(k); at && at != e.to && s.next(at) == e.to && from.isEmpty())
                    from = ListSource::name(k) + QStringLiteral("->next");
    }
    if (from.isEmpty())
        return QStringLiteral("%1 = %2.").arg(target, node(e.to));
    return QStringLiteral("%1 = %2 — %3.").arg(target, from, node(e.to));
}
