/*
 * Records the steps of a command and shows the list as it was after a chosen one, without copying
 * the list. Memory holds the final state; changed_ lays over it the pointers and links that
 * differed at position_, and State looks there before it reads memory. record() is called as each
 * step happens, then seek() moves about and describe(), line() and the State methods answer for
 * that position. The list must stay in memory and unchanged while a recording is shown, since
 * values and untouched links are read live.
 */
#include "diagram/Replay.h"

#include "diagram/ListPicture.h"

#include <QCoreApplication>
#include <QObject>

#include <algorithm>
#include <cstdlib>

using StepTrace::Event;

Replay::Replay(const ListSource &live) : live_(live)
{
    start();
}

// Forgets the recording and takes the present values as the state before step 1. Each text history
// starts with one version, so index 0 is valid even with no steps.
void Replay::start()
{
    for (int k = 0; k < ListSource::PointerCount; ++k)
        startPointers_[k] = live_.pointer(ListSource::Pointer(k));
    startLineNo_ = live_.lineNo();
    startSearching_ = live_.searching();
    eVersions_ = {live_.E()};
    e1Versions_ = {live_.E1()};
    eSeen_ = e1Seen_ = {};
    head_.clear();
    tail_.clear();
    tailStart_ = 0;
    leftOut_ = 0;
    leftOutLinks_.clear();
    position_ = 0;
    changed_.clear();
}

// Returns the index of the present text, adding a version only when it differs from the last one.
// A text going from A to B and back to A gets versions 0, 1 and 2, as older ones aren't searched.
std::uint32_t Replay::version(std::vector<Text> &versions, const Text &now, Seen &seen)
{
    // A long text is compared only when its storage changed: the program
    // assigns texts by moving a new buffer in, so the same buffer of the same
    // size still holds the same text.
    constexpr std::size_t shortText = 64;
    if (now.size() > shortText && now.data() == seen.data && now.size() == seen.size)
        return std::uint32_t(versions.size() - 1);
    seen = {now.data(), now.size()};
    if (now != versions.back())
        versions.push_back(now);
    return std::uint32_t(versions.size() - 1);
}

// Must be called right after the event took effect, because the variables stored with the step are
// read live here. Keeps the first and the last kept / 2 steps.
void Replay::record(const Event &event)
{
    // Starting over comes first, so the Reset itself becomes step 1 and no step refers to the
    // freed list.
    if (event.kind == Event::Reset)
        start();
    const Step step{event, live_.lineNo(), live_.searching(), version(eVersions_, live_.E(), eSeen_),
                    version(e1Versions_, live_.E1(), e1Seen_)};
    constexpr std::size_t half = kept / 2;
    if (head_.size() < half) {
        head_.push_back(step);
    } else if (tail_.size() < half) {
        tail_.push_back(step);
    } else {
        // The oldest of the last steps is left out; a link it changed is kept,
        // so that the first steps can still be shown as they were.
        Step &oldest = tail_[tailStart_];
        // A store to one of the four pointers needn't be kept: rebuild() restores those from
        // startPointers_ and does the first steps again.
        bool pointer = false;
        for (int k = 0; k < ListSource::PointerCount; ++k)
            pointer = pointer || oldest.event.where == live_.pointerAddress(ListSource::Pointer(k));
        if (oldest.event.kind == Event::Store && !pointer && leftOutLinks_.size() < kept)
            leftOutLinks_.push_back(oldest);
        ++leftOut_;
        // tail_ is a ring whose oldest entry is at tailStart_. With room for three, steps 4, 5, 6
        // become 7, 5, 6, and the oldest is then at index 1.
        oldest = step;
        tailStart_ = (tailStart_ + 1) % half;
    }
    position_ = count();
}

// k runs from 1 to count() and numbers the kept steps only; callers rule out 0 before asking.
const Replay::Step &Replay::step(int k) const
{
    const std::size_t i = std::size_t(k - 1);
    if (i < head_.size())
        return head_[i];
    return tail_[(tailStart_ + i - head_.size()) % tail_.size()];
}

// Other kinds of event change no pointer or link. Undoing must go from the newest step back, so
// that a place stored twice ends with its oldest value.
void Replay::apply(const Step &s, bool forward)
{
    if (s.event.kind == Event::Store)
        changed_[s.event.where] = forward ? s.event.to : s.event.from;
}

void Replay::seek(int k)
{
    k = std::clamp(k, 0, count());
    // The steps on the two sides of the gap have neighbouring numbers, yet left-out steps lie
    // between them. If gapAfter() is 500, going from 500 to 501 needs a rebuild, while 499 to 500
    // doesn't.
    const bool acrossGap = leftOut_ && (std::min(k, position_) <= gapAfter()) != (std::max(k, position_) <= gapAfter());
    if (std::abs(k - position_) == 1 && !acrossGap) {
        // One step: done or undone over the present state.
        if (k > position_)
            apply(step(k), true);
        else
            apply(step(position_), false);
        position_ = k;
        return;
    }
    position_ = k;
    rebuild();
}

void Replay::rebuild()
{
    // An empty overlay means the state after the last step, where the undoing starts.
    changed_.clear();
    const int k = position_;
    if (!leftOut_ || k > gapAfter()) {
        // Memory holds the state after the last step: the later steps undone.
        for (int i = count(); i > k; --i)
            apply(step(i), false);
        return;
    }
    // Before the left-out steps: links as the later steps found them, and the
    // pointers from where they started, with the steps up to k done again.
    for (int i = count(); i > gapAfter(); --i)
        apply(step(i), false);
    for (auto it = leftOutLinks_.rbegin(); it != leftOutLinks_.rend(); ++it)
        apply(*it, false);
    for (int i = gapAfter(); i > k; --i)
        apply(step(i), false);
    // Pointer stores among the left-out steps weren't kept, so undoing can't give the right
    // pointers. They are set to their starting values instead, after the undoing so that nothing
    // overwrites them.
    for (int p = 0; p < ListSource::PointerCount; ++p)
        changed_[live_.pointerAddress(ListSource::Pointer(p))] = startPointers_[p];
    for (int i = 1; i <= k; ++i)
        apply(step(i), true);
}

ListSource::Node Replay::State::pointer(Pointer which) const
{
    const auto found = r_.changed_.find(r_.live_.pointerAddress(which));
    // A stored null is a real value, so what counts is whether an entry exists, not what it holds.
    return found != r_.changed_.end() ? found->second : r_.live_.pointer(which);
}

ListSource::Node Replay::State::next(Node node) const
{
    const auto found = r_.changed_.find(r_.live_.nextAddress(node));
    return found != r_.changed_.end() ? found->second : r_.live_.next(node);
}

const Text &Replay::State::E() const
{
    // Each step carries the version its text had after it; position 0 uses the first version,
    // taken in start().
    return r_.eVersions_[r_.position_ ? r_.step(r_.position_).e : 0];
}

const Text &Replay::State::E1() const
{
    return r_.e1Versions_[r_.position_ ? r_.step(r_.position_).e1 : 0];
}

std::int32_t Replay::State::lineNo() const
{
    return r_.position_ ? r_.step(r_.position_).lineNo : r_.startLineNo_;
}

bool Replay::State::searching() const
{
    return r_.position_ ? r_.step(r_.position_).searching : r_.startSearching_;
}

int Replay::line() const
{
    return position_ ? int(step(position_).event.line) : 0;
}

// Names a node by the first pointer that holds it at this position, or else by its address. The
// store being described is already applied, so its own variable is passed as except; otherwise
// "cursor = head" could read "cursor = cursor".
QString Replay::name(const void *pointer, const void *except) const
{
    if (!pointer)
        return QStringLiteral("null");
    for (int k = 0; k < ListSource::PointerCount; ++k) {
        const auto which = ListSource::Pointer(k);
        if (live_.pointerAddress(which) != except && state_.pointer(which) == pointer)
            return QString::fromLatin1(ListSource::pointerName(which));
    }
    return addressText(pointer);
}

// Tells the step that led to the present position, or nothing at position 0. Values go through
// shown if it is given and are shortened otherwise.
QString Replay::describe(const std::function<QString(const Text &)> &shown) const
{
    if (!position_)
        return {};
    auto tr = [](const char *text) { return QCoreApplication::translate("Replay", text); };
    auto quoted = [&shown](const Text &text) {
        return QStringLiteral("«%1»").arg(shown ? shown(text) : shortenedValue(text, heardUpTo));
    };
    const Event &e = step(position_).event;
    switch (e.kind) {
    case Event::Reset:
        return tr("Старый список освобождён: head = null.");
    case Event::Create:
        return tr("Узел %1 создан, value = %2.").arg(addressText(e.where), quoted(live_.value(e.where)));
    case Event::Compare:
        // E comes from the state, as it may have changed since the comparison, while the node's
        // value is read live.
        return tr(e.equal ? "probe.value %1 = E %2 байт в байт: узел найден."
                          : "probe.value %1 ≠ E %2: ищем дальше.")
            .arg(quoted(live_.value(e.where)), quoted(state_.E()));
    case Event::Append:
        // In an Append, to is the object that received the line, not a node.
        return tr("%1.Lines.Add(%2)")
            .arg(static_cast<const QObject *>(e.to)->objectName(), quoted(live_.value(e.where)));
    case Event::Store:
        break;
    }
    // A pointer store: named by the variable or the node whose link it is.
    QString target;
    // A place that is none of the four variables may be the link of a node that one of them points
    // to. The first match in tag order wins, so if head and cursor share the node, its link is
    // called head.next.
    for (int k = 0; k < ListSource::PointerCount && target.isEmpty(); ++k) {
        const auto which = ListSource::Pointer(k);
        if (live_.pointerAddress(which) == e.where)
            target = QString::fromLatin1(ListSource::pointerName(which));
        else if (const ListSource::Node at = state_.pointer(which); at && live_.nextAddress(at) == e.where)
            target = QString::fromLatin1(ListSource::pointerName(which)) + QStringLiteral(".next");
    }
    if (target.isEmpty())
        target = tr("next узла");
    // A move along the list, such as cursor = cursor.next. The link is read from the state at this
    // step, because a later insertion may have changed it in memory.
    if (e.from && e.to && state_.next(e.from) == e.to)
        return tr("%1 = %1.next: %1 → следующий узел (%2).").arg(target, addressText(e.to));
    return QStringLiteral("%1 = %2").arg(target, name(e.to, e.where));
}
