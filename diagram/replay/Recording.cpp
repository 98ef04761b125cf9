#include "diagram/replay/Recording.h"

#include <algorithm>

namespace {
// A step that stores to a pointer, or null.
const Unit1::Stored *storeOf(const Unit1::Step &step)
{
    return std::get_if<Unit1::Stored>(&step);
}
} // namespace

Recording::Recording(const UnitList &live, const Lab::Outline &source) : live_(live), source_(source)
{
    for (int k = 0; k < ListSource::PointerCount; ++k)
        startPointers_[k] = live_.pointer(ListSource::Pointer(k));
    startLineNo_ = lineNo_ = live_.lineNo();
    startSearching_ = searching_ = live_.searching();
    eVersions_ = {live_.E()};
    e1Versions_ = {live_.E1()};
    keepOldList();
}

void Recording::keepOldList()
{
    // The command may let go of these nodes and make new ones at the same
    // addresses: the replay shows the old ones from here, never from memory
    // that was freed. A bounded beginning is kept, the rest only counted;
    // and the nodes a replay shows beyond that beginning: those the pointers
    // hold, and the last ones, which the steps that let the list go end on.
    std::size_t bytes = 0;
    ListSource::Node node = live_.pointer(ListSource::Head);
    for (; node && int(old_.size()) < nodesKept && bytes < bytesKept; node = live_.next(node)) {
        keepOldNode(node, false);
        bytes += std::min(live_.value(node).size(), valueKept);
    }
    oldCutAt_ = node;
    std::vector<ListSource::Node> last(freedKept + 1);
    for (; node; node = live_.next(node))
        last[std::size_t(oldLeftOut_++ % std::int64_t(last.size()))] = node;
    for (ListSource::Node n : last)
        if (n)
            keepOldNode(n, true);
    for (const void *held : startPointers_)
        if (held)
            keepOldNode(held, true);
    if (!old_.empty()) {
        oldBits_.assign(std::size_t(1) << 14, 0); // 2^20 bits, 128 KiB
        for (const auto &[link, _] : old_)
            oldBits_[bitOf(link) / 64] |= std::uint64_t(1) << (bitOf(link) % 64);
    }
}

void Recording::keepOldNode(ListSource::Node node, bool pastCut)
{
    const Text &value = live_.value(node);
    OldNode old{live_.next(node), value.substr(0, std::min(value.size(), valueKept))};
    old.pastCut = pastCut;
    old_.emplace(UnitList::linkOf(node), std::move(old));
}

std::size_t Recording::bitOf(const void *link)
{
    // Nodes lie tens of bytes apart: the bits above those, folded.
    const auto a = reinterpret_cast<std::uintptr_t>(link);
    return ((a >> 5) ^ (a >> 25)) & ((std::size_t(1) << 20) - 1);
}

bool Recording::mayBeOld(const void *link) const
{
    return !oldBits_.empty() && (oldBits_[bitOf(link) / 64] >> (bitOf(link) % 64)) & 1;
}

Recording::OldNode *Recording::oldNodeWithLink(const void *link)
{
    if (!mayBeOld(link))
        return nullptr;
    const auto found = old_.find(link);
    return found != old_.end() ? &found->second : nullptr;
}

const Recording::OldNode *Recording::oldNode(ListSource::Node node) const
{
    return const_cast<Recording *>(this)->oldNodeWithLink(UnitList::linkOf(node));
}

void Recording::record(const Unit1::Step &event)
{
    Step step{event, lineNo_, searching_, false, e_, e1_, 0};
    if (const Unit1::Line line = Unit1::lineOf(event))
        lastLine_ = line;
    if (const auto *made = std::get_if<Unit1::Made>(&event)) {
        justMadeLink_ = made->link;
        ++made_;
        return;
    }
    if (auto *freed = std::get_if<Unit1::Freed>(&step.event)) {
        if (OldNode *old = oldNodeWithLink(freed->link))
            old->freed = true;
        else if (oldCutAt_)
            oldFreed_ = true;
        // The delete is the statement after the one that moved the list on
        // (tst_replay shows each step's statement).
        freed->line = Unit1::Line(source_.statementAfter(int(lastLine_)));
    } else if (const Unit1::Stored *store = storeOf(event)) {
        step.made = store->to && UnitList::linkOf(store->to) == justMadeLink_;
        justMadeLink_ = nullptr;
    } else if (const auto *set = std::get_if<Unit1::Set>(&event)) {
        switch (set->variable) {
        case Unit1::VariableLineNo:
            step.lineNo = lineNo_ = std::get<std::int32_t>(set->value);
            break;
        case Unit1::VariableSearching:
            step.searching = searching_ = std::get<bool>(set->value);
            break;
        case Unit1::VariableE:
            eVersions_.push_back(*std::get<const Text *>(set->value));
            step.e = e_ = std::uint32_t(eVersions_.size() - 1);
            break;
        case Unit1::VariableE1:
            e1Versions_.push_back(*std::get<const Text *>(set->value));
            step.e1 = e1_ = std::uint32_t(e1Versions_.size() - 1);
            break;
        case Unit1::VariableCount:
            return;
        }
    }
    route(step);
}

void Recording::route(Step step)
{
    // A loop letting a list go takes a turn a node: two pointer stores and
    // a delete (`cursor = head; head = head->next; delete cursor;`); a step
    // of another kind, or a third store, ends it. Past the first turns, a
    // turn's steps are held back until its node is freed, and only the last
    // turns' are kept; the stores after the last delete wait for the step
    // that ends the loop, or for finish().
    if (std::holds_alternative<Unit1::Freed>(step.event)) {
        ++freedInRun_;
        storesSinceFreed_ = 0;
        if (freedInRun_ <= freedKept) {
            number(step);
            return;
        }
        sinceFreed_.push_back(step);
        lastFreed_.push_back(std::move(sinceFreed_));
        sinceFreed_.clear();
        if (lastFreed_.size() > std::size_t(freedKept)) {
            sumUp(lastFreed_.front());
            lastFreed_.erase(lastFreed_.begin());
        }
        return;
    }
    const Unit1::Stored *store = storeOf(step.event);
    const bool turn = store && !step.made && store->pointer != Unit1::PointerCount;
    if (freedInRun_ > 0 && turn && storesSinceFreed_ < 2) {
        ++storesSinceFreed_;
        if (freedInRun_ < freedKept)
            number(step);
        else
            sinceFreed_.push_back(step);
        return;
    }
    if (freedInRun_ > 0)
        flushFreeing();
    number(step);
}

void Recording::sumUp(const std::vector<Step> &turn)
{
    for (const Step &s : turn) {
        const Unit1::Stored *store = storeOf(s.event);
        if (!store) { // the turn's Freed
            sum_ = s;
            ++sumCount_;
            continue;
        }
        const auto same = std::find_if(sumStores_.begin(), sumStores_.end(),
                                       [&](const Unit1::Stored &e) { return e.link == store->link; });
        if (same == sumStores_.end())
            sumStores_.push_back(*store);
        else
            same->to = store->to;
    }
}

void Recording::flushFreeing()
{
    freedInRun_ = 0;
    storesSinceFreed_ = 0;
    if (sumCount_ > 0) {
        // The sum: a Freed of no one link, on the last node it let go of.
        auto &freed = std::get<Unit1::Freed>(sum_.event);
        freed.link = nullptr;
        freed.count = std::int32_t(std::min<std::int64_t>(sumCount_, std::numeric_limits<std::int32_t>::max()));
        number(sum_);
        summed_.emplace(steps_, std::move(sumStores_));
        sumStores_.clear();
        sumCount_ = 0;
    }
    for (const std::vector<Step> &steps : lastFreed_)
        for (const Step &s : steps)
            number(s);
    lastFreed_.clear();
    for (const Step &s : sinceFreed_)
        number(s);
    sinceFreed_.clear();
}

void Recording::finish()
{
    flushFreeing();
}

void Recording::number(Step step)
{
    // A node made anew where an old one was: from this step on, the address
    // is the new node's.
    if (step.made)
        if (OldNode *old = oldNodeWithLink(UnitList::linkOf(storeOf(step.event)->to)))
            old->remadeFrom = steps_ + 1;
    step.number = ++steps_;
    add(step);
}

const std::vector<Unit1::Stored> &Recording::summed(const Step &step) const
{
    static const std::vector<Unit1::Stored> none;
    const auto *freed = std::get_if<Unit1::Freed>(&step.event);
    if (!freed || freed->link)
        return none;
    const auto found = summed_.find(step.number);
    return found != summed_.end() ? found->second : none;
}

void Recording::add(const Step &step)
{
    constexpr std::size_t half = kept / 2;
    if (head_.size() < half) {
        head_.push_back(step);
        return;
    }
    if (tail_.size() < half) {
        tail_.push_back(step);
        return;
    }
    // The oldest of the last steps is left out; a link it changed is kept, so
    // that the first steps can still be shown as they were.
    Step &oldest = tail_[tailStart_];
    if (const Unit1::Stored *store = storeOf(oldest.event); store && store->pointer == Unit1::PointerCount) {
        if (leftOutLinks_.size() < std::size_t(kept))
            leftOutLinks_.push_back(oldest);
        else
            leftOutLinksCut_ = true;
    }
    ++leftOut_;
    oldest = step;
    tailStart_ = (tailStart_ + 1) % half;
}

const Recording::Step &Recording::step(int k) const
{
    const std::size_t i = std::size_t(k - 1);
    if (i < head_.size())
        return head_[i];
    return tail_[(tailStart_ + i - head_.size()) % tail_.size()];
}
