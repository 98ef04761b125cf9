#include "diagram/replay/Replay.h"

#include "diagram/replay/StepText.h"

#include <algorithm>
#include <cstdlib>

Replay::Replay(std::unique_ptr<Recording> recording, ListPicture::Command command, const QString &handler)
    : recording_(std::move(recording)), command_(command), handler_(handler.toStdString())
{
    position_ = count();
    for (int k = 1; k <= count() && command_ == ListPicture::Command::Transformation && !found_; ++k)
        if (const auto *c = std::get_if<Unit1::Compared>(&step(k).event); c && c->equal)
            found_ = k;
}

ListPicture Replay::picture() const
{
    const int k = position_;
    ListPicture picture = ListPicture::of(state_, k == count() ? command_ : ListPicture::Command::None);
    // The nodes the search has passed: all before probe while it searches;
    // from the step that finds the node equal to E, that node is marked and
    // the ones before it stay passed.
    if (command_ == ListPicture::Command::Transformation && k > 0) {
        if (found_ && k >= found_) {
            picture.matched = picture.placeOf(std::get<Unit1::Compared>(step(found_).event).node);
            // Found beyond the nodes drawn: every node drawn was passed.
            picture.visited = picture.matched >= 0 ? picture.matched : picture.count();
        } else if (state_.searching()) {
            const int probe = picture.tags[ListSource::Probe];
            picture.visited = probe >= 0 ? probe : (probe == ListPicture::null || probe == ListPicture::notKept ? picture.count() : 0);
        }
    }
    return picture;
}

int Replay::line(int k) const
{
    return k >= 1 && k <= count() ? int(Unit1::lineOf(step(k).event)) : 0;
}

QString Replay::said(const std::function<QString(const Text &)> &shown) const
{
    return StepText::of(*this, shown);
}

std::optional<ListSource::Node> Replay::askable(int k) const
{
    if (k < 1 || k > count() || step(k).made)
        return std::nullopt;
    const auto *store = std::get_if<Unit1::Stored>(&step(k).event);
    return store ? std::optional(store->to) : std::nullopt;
}

QString Replay::storedInto(int k) const
{
    if (k < 1 || k > count())
        return {};
    const auto *store = std::get_if<Unit1::Stored>(&step(k).event);
    return store ? StepText::target(*this, *store) : QString();
}

SteppedRun::Touched Replay::touched() const
{
    const Recording::Step *s = current();
    if (!s)
        return {};
    if (const auto *store = std::get_if<Unit1::Stored>(&s->event)) {
        const bool link = store->pointer == ListSource::PointerCount;
        return {store->to, link ? store->node : nullptr, !link && !store->to};
    }
    if (const auto *c = std::get_if<Unit1::Compared>(&s->event))
        return {c->node};
    if (const auto *a = std::get_if<Unit1::Appended>(&s->event))
        return {a->node};
    return {};
}

SteppedRun::Gap Replay::gap() const
{
    return {recording_->leftOut(), recording_->gapAfter(), recording_->leftOutLinksCut()};
}

void Replay::apply(const Recording::Step &s, bool forward)
{
    if (const auto *store = std::get_if<Unit1::Stored>(&s.event))
        changed_[store->link] = forward ? store->to : store->from;
    for (const Unit1::Stored &store : recording_->summed(s))
        changed_[store.link] = forward ? store.to : store.from;
}

void Replay::seek(int k)
{
    k = std::clamp(k, 0, count());
    const int gap = recording_->gapAfter();
    // True when the move passes the left-out steps, whose stores no single step carries. With the
    // gap after step 3, going from 3 to 4 rebuilds, while 2 to 3 stays a single step.
    const bool acrossGap = recording_->leftOut() && (std::min(k, position_) <= gap) != (std::max(k, position_) <= gap);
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
    changed_.clear();
    const int k = position_;
    const int gap = recording_->gapAfter();
    if (!recording_->leftOut() || k > gap) {
        // Memory holds the state after the last step: the later steps undone.
        for (int i = count(); i > k; --i)
            apply(step(i), false);
        return;
    }
    // Before the left-out steps: links as the later steps found them, and the
    // pointers from where they started, with the steps up to k done again.
    for (int i = count(); i > gap; --i)
        apply(step(i), false);
    const auto &links = recording_->leftOutLinks();
    for (auto it = links.rbegin(); it != links.rend(); ++it)
        apply(*it, false);
    for (int i = gap; i > k; --i)
        apply(step(i), false);
    // Must follow the undoing above, which also writes pointers. With 10 steps, the gap after 4
    // and k = 2, steps 10 to 5, the left-out links, then 4 and 3 are undone; the pointers are
    // reset and steps 1 and 2 redone.
    for (int p = 0; p < ListSource::PointerCount; ++p)
        changed_[UnitList::pointerAddress(ListSource::Pointer(p))] = recording_->startPointer(ListSource::Pointer(p));
    for (int i = 1; i <= k; ++i)
        apply(step(i), true);
}

const Recording::OldNode *Replay::old(Node node) const
{
    const Recording::OldNode *o = recording_->oldNode(node);
    if (!o)
        return nullptr;
    // Compared by the step's own number, not its position. With remadeFrom 7, the old node still
    // stands at number 6 and is gone at 7.
    const std::int64_t now = position_ ? step(position_).number : 0;
    return now < o->remadeFrom ? o : nullptr;
}

bool Replay::lost(Node next) const
{
    return next && recording_->oldNodesFreed() && !recording_->oldNode(next);
}

ListSource::Node Replay::State::pointer(Pointer which) const
{
    const auto found = replay_.changed_.find(UnitList::pointerAddress(which));
    return found != replay_.changed_.end() ? found->second : replay_.recording_->live().pointer(which);
}

ListSource::Node Replay::State::next(Node node) const
{
    const Recording::OldNode *o = replay_.old(node);
    // Before an address was made anew, the stores to its link are the new
    // node's, not this one's.
    if (o && o->remade())
        return replay_.lost(o->next) ? nullptr : o->next;
    // Looked up before the freed node's recorded link, so that a link the steps changed before the
    // node was freed reads as it was at this position.
    const auto found = replay_.changed_.find(UnitList::linkOf(node));
    if (found != replay_.changed_.end())
        return found->second;
    // Memory that was freed is never read.
    if (o && o->freed)
        return replay_.lost(o->next) ? nullptr : o->next;
    return replay_.recording_->live().next(node);
}

const Text &Replay::State::value(Node node) const
{
    const Recording::OldNode *o = replay_.old(node);
    return o && (o->freed || o->remade()) ? o->value : replay_.recording_->live().value(node);
}

std::int64_t Replay::State::nodesLeftOutAfter(Node last) const
{
    const Recording::OldNode *o = replay_.old(last);
    // A lost link proves at least one node is missing, so a recorded total of 0 still gives 1.
    return o && replay_.lost(o->next) ? std::max<std::int64_t>(replay_.recording_->oldNodesLeftOut(), 1) : 0;
}

bool Replay::State::notKept(Node node) const
{
    const Recording::OldNode *o = replay_.old(node);
    return o && o->pastCut;
}

ListSource::Node Replay::State::changedLink() const
{
    const Recording::Step *s = replay_.current();
    const Unit1::Stored *store = s ? Unit1::storeToLink(s->event) : nullptr;
    return store ? store->node : nullptr;
}

ListSource::Node Replay::State::freed() const
{
    const Recording::Step *s = replay_.current();
    const auto *freed = s ? std::get_if<Unit1::Freed>(&s->event) : nullptr;
    return freed ? freed->node : nullptr;
}

std::vector<ListSource::LocalPointer> Replay::State::localPointers() const
{
    return replay_.localsNow().pointers;
}

std::vector<ListSource::LocalValue> Replay::State::localValues() const
{
    return replay_.localsNow().values;
}

const Replay::Locals &Replay::localsNow() const
{
    if (!localsAt_ || localsAt_->first != position_)
        localsAt_.emplace(position_, locals());
    return localsAt_->second;
}

const Unit1::Stored *Replay::storeReading(const std::string &name) const
{
    const Lab::Outline &source = recording_->source();
    const Lab::FunctionOutline *running = source.functionAround(line(position_));
    // Stepping on through a call, only the steps since the last look are
    // looked at: a listing's call is two steps a node.
    ReadingFound &found = reading_[name];
    if (found.at > 0 && found.at <= position_ && found.function == running) {
        bool same = true;
        for (int k = std::max(found.checkedTo + 1, found.at); k <= position_ && same; ++k)
            same = source.functionAround(line(k)) == running && k - 1 != recording_->gapAfter();
        if (same) {
            found.checkedTo = std::max(found.checkedTo, position_);
            return std::get_if<Unit1::Stored>(&step(found.at).event);
        }
    }
    found = {};
    for (int k = position_; k >= 1 && source.functionAround(line(k)) == running; --k) {
        const Lab::StatementOutline *s = source.statementAt(line(k));
        const auto *store = std::get_if<Unit1::Stored>(&step(k).event);
        if (store && s && s->assignedFrom == name) {
            found = {k, position_, running};
            return store;
        }
        if (k - 1 == recording_->gapAfter())
            break; // the call's earlier steps may be left out
    }
    return nullptr;
}

Replay::Locals Replay::locals() const
{
    Locals in;
    const int at = line(position_);
    const Lab::Outline &source = recording_->source();
    const Lab::FunctionOutline *running = source.functionAround(at);
    if (!running)
        return in;
    const Lab::FunctionOutline *handler = nullptr;
    for (const Lab::FunctionOutline &f : source.functions)
        if (f.name == handler_)
            handler = &f;
    // Where the handler stands: at the step, or at its call of the running function.
    int handlerAt = running == handler ? at : 0;
    if (handler && !handlerAt)
        for (const Lab::FunctionOutline::Call &c : handler->calls)
            if (c.name == running->name && !handlerAt)
                handlerAt = c.line;

    // What each one holds, as the unit's statements give it; one the
    // replay cannot tell is left out rather than guessed.
    const Recording::Step *now = current();
    auto add = [&](const Lab::FunctionOutline &f, const std::string &name) {
        const auto known = std::find_if(std::begin(Unit1::locals), std::end(Unit1::locals), [&](const Unit1::LocalName &l) {
            return l.name == name && (l.function ? f.name == l.function : &f == handler);
        });
        const QString said = QString::fromStdString(name);
        switch (Unit1::Local(known - std::begin(Unit1::locals))) {
        case Unit1::LocalLinesRead:
            // The lines read, each one a node made.
            in.values.push_back({said, QString::number(recording_->made()), nullptr, {}});
            break;
        case Unit1::LocalLineIndex: {
            // lineNo is i + 1 until the loop's last statement moves it on.
            const auto *set = now ? std::get_if<Unit1::Set>(&now->event) : nullptr;
            const bool movedOn = set && set->variable == Unit1::VariableLineNo && int(set->line) == at && running == handler;
            in.values.push_back({said, QString::number(state_.lineNo() - (movedOn ? 2 : 1)), nullptr, {}});
            break;
        }
        case Unit1::LocalListedBox: {
            const bool creation = command_ == ListPicture::Command::Creation;
            in.values.push_back({said, QLatin1String(Unit1::memoNames[creation ? Unit1::Memo1Box : Unit1::Memo2Box]), nullptr, {}});
            break;
        }
        case Unit1::LocalListedFrom:
            if (const Unit1::Stored *store = storeReading(name))
                in.pointers.push_back({said, store->to});
            break;
        case Unit1::LocalPrepended: in.values.push_back({said, tr("moved into the new node"), nullptr, {}}); break;
        case Unit1::LocalLinked: in.values.push_back({said, {}, &state_.E1(), tr("(a reference to E1)")}); break;
        case Unit1::LocalCount: break;
        }
    };
    auto inScope = [](const Lab::LocalOutline &l, int line) { return line >= l.first && line <= l.last; };
    if (handler && handlerAt)
        for (const Lab::LocalOutline &l : handler->locals)
            if (inScope(l, handlerAt))
                add(*handler, l.name);
    if (running != handler)
        for (const Lab::LocalOutline &l : running->locals)
            if (inScope(l, at))
                add(*running, l.name);
    return in;
}

const Text &Replay::State::E() const
{
    return replay_.recording_->eVersion(replay_.position_ ? replay_.step(replay_.position_).e : 0);
}

const Text &Replay::State::E1() const
{
    return replay_.recording_->e1Version(replay_.position_ ? replay_.step(replay_.position_).e1 : 0);
}

std::int32_t Replay::State::lineNo() const
{
    return replay_.position_ ? replay_.step(replay_.position_).lineNo : replay_.recording_->startLineNo();
}

bool Replay::State::searching() const
{
    return replay_.position_ ? replay_.step(replay_.position_).searching : replay_.recording_->startSearching();
}
