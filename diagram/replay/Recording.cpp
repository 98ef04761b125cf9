#include "diagram/replay/Recording.h"

#include <algorithm>

using StepTrace::Event;

Recording::Recording(const ListMemory &live) : live_(live)
{
    for (int k = 0; k < ListSource::PointerCount; ++k) {
        startPointers_[k] = live_.pointer(ListSource::Pointer(k));
        pointers_[k] = live_.pointerAddress(ListSource::Pointer(k));
    }
    startLineNo_ = live_.lineNo();
    startSearching_ = searching_ = live_.searching();
    eVersions_ = {live_.E()};
    e1Versions_ = {live_.E1()};
    keepOldList();
}

void Recording::keepOldList()
{
    // The command may let go of these nodes and make new ones at the same
    // addresses: the replay shows the old ones from here, never from memory
    // that was freed. A bounded beginning is kept, the rest only counted.
    std::size_t bytes = 0;
    ListSource::Node node = live_.pointer(ListSource::Head);
    for (; node && int(old_.size()) < nodesKept && bytes < bytesKept; node = live_.next(node)) {
        const Text &value = live_.value(node);
        const std::size_t size = std::min(value.size(), valueKept);
        old_.emplace(node, OldNode{live_.next(node), value.substr(0, size)});
        bytes += size;
    }
    if (!old_.empty()) {
        oldBits_.assign(std::size_t(1) << 14, 0); // 2^20 bits, 128 KiB
        for (const auto &[old, _] : old_)
            oldBits_[bitOf(old) / 64] |= std::uint64_t(1) << (bitOf(old) % 64);
    }
    oldCutAt_ = node;
    for (; node; node = live_.next(node))
        ++oldLeftOut_;
}

std::size_t Recording::bitOf(ListSource::Node node)
{
    // Nodes lie tens of bytes apart: the bits above those, folded.
    const auto a = reinterpret_cast<std::uintptr_t>(node);
    return ((a >> 5) ^ (a >> 25)) & ((std::size_t(1) << 20) - 1);
}

bool Recording::mayBeOld(ListSource::Node node) const
{
    return !oldBits_.empty() && (oldBits_[bitOf(node) / 64] >> (bitOf(node) % 64)) & 1;
}

bool Recording::isPointer(const void *address) const
{
    return std::find(std::begin(pointers_), std::end(pointers_), address) != std::end(pointers_);
}

const Recording::OldNode *Recording::oldNode(ListSource::Node node) const
{
    if (!mayBeOld(node))
        return nullptr;
    const auto found = old_.find(node);
    return found != old_.end() ? &found->second : nullptr;
}

void Recording::record(const Event &event)
{
    Step step{event, live_.lineNo(), searching_, false, e_, e1_, 0};
    switch (event.kind) {
    case Event::Made:
        justMade_ = live_.nodeOfLink(event.target);
        if (mayBeOld(justMade_))
            if (const auto found = old_.find(justMade_); found != old_.end())
                found->second.remadeFrom = steps_ + 1;
        return;
    case Event::Freed: {
        const ListSource::Node node = live_.nodeOfLink(event.target);
        const auto found = mayBeOld(node) ? old_.find(node) : old_.end();
        if (found != old_.end())
            found->second.freed = true;
        else if (oldCutAt_)
            oldFreed_ = true;
        return;
    }
    case Event::Store:
        step.made = event.to && event.to == justMade_;
        justMade_ = nullptr;
        break;
    case Event::Set:
        if (event.target == live_.variableAddress(ListMemory::VariableSearching)) {
            step.searching = searching_ = event.flag;
        } else if (event.target == live_.variableAddress(ListMemory::VariableE)) {
            eVersions_.push_back(*static_cast<const Text *>(event.to));
            step.e = e_ = std::uint32_t(eVersions_.size() - 1);
        } else if (event.target == live_.variableAddress(ListMemory::VariableE1)) {
            e1Versions_.push_back(*static_cast<const Text *>(event.to));
            step.e1 = e1_ = std::uint32_t(e1Versions_.size() - 1);
        }
        break;
    case Event::Compare:
    case Event::Append:
        step.event.target = live_.nodeOfValue(event.target);
        break;
    }
    step.number = ++steps_;
    add(step);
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
    if (oldest.event.kind == Event::Store && !isPointer(oldest.event.target)) {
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
