#pragma once
// A command's steps, as the unit's recording session hears them, and what
// the replay needs besides: the list and the variables as they stood before
// the first step, and each step's statement. Bounded: of a long command the
// first and the last steps are kept, of a long list its beginning.

#include "diagram/replay/ListSource.h"
#include "lab/Outline.h"

#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

class Recording
{
public:
    // Up to this many steps are kept in full; above it, the first and the
    // last half of it.
    static constexpr int kept = 100'000;
    // Of the list before the command, this many nodes are kept, holding up to
    // so many bytes of values, each value up to valueKept bytes (more than a
    // node or a tooltip shows).
    static constexpr int nodesKept = 50'000;
    static constexpr std::size_t bytesKept = std::size_t(16) << 20;
    static constexpr std::size_t valueKept = 16 * 1024;

    // Starts recording a command on `live` as it stands now; `source` is
    // the outline of the unit's source, which places a delete (whose step
    // reports no line) at the statement after the last one heard.
    Recording(const UnitList &live, const Lab::Outline &source);
    Recording(const Recording &) = delete;
    Recording &operator=(const Recording &) = delete;

    void record(const Unit1::Step &step);
    // Ends the recording: the steps still held back (see freedKept) are
    // added. Called once, when the command has ended.
    void finish();

    // Of a loop that lets a list go, node by node, the steps of the first
    // and the last this many nodes are kept; the nodes between are one step
    // (a Freed whose `link` is null), which does to the pointers what their
    // steps did together.
    static constexpr int freedKept = 3;

    struct Step
    {
        Unit1::Step event;
        std::int32_t lineNo;
        bool searching;
        bool made;            // a Store of a node made just before it
        std::uint32_t e, e1;  // versions of E and E1
        std::int64_t number;  // among all the command's steps, left out or not, from 1
    };

    // Steps kept, numbered 1 to count().
    int count() const { return int(head_.size() + tail_.size()); }
    const Step &step(int k) const;
    // Steps left out between the first and the last kept ones.
    std::int64_t leftOut() const { return leftOut_; }
    // The kept step after which the left-out ones come, or -1.
    int gapAfter() const { return leftOut_ ? int(head_.size()) : -1; }
    // What the pointers went from and to over the steps one step sums up
    // (see freedKept): Stores, one a pointer.
    const std::vector<Unit1::Stored> &summed(const Step &step) const;
    // Links changed by left-out steps, in order.
    const std::vector<Step> &leftOutLinks() const { return leftOutLinks_; }
    // Whether leftOutLinks() lacks some: there were more than it holds.
    bool leftOutLinksCut() const { return leftOutLinksCut_; }

    // A node of the list as it stood before the command.
    struct OldNode
    {
        ListSource::Node next;
        Text value; // its first valueKept bytes
        // The step number from which a node made anew at this address is
        // the one there; the old node was let go of before that.
        std::int64_t remadeFrom = std::numeric_limits<std::int64_t>::max();
        bool freed = false; // let go of: memory no longer holds it
        // Kept beyond the list's kept beginning (one of its last nodes, or
        // one a pointer held): the nodes between are not known.
        bool pastCut = false;
        bool remade() const { return remadeFrom != std::numeric_limits<std::int64_t>::max(); }
    };
    const OldNode *oldNode(ListSource::Node node) const;
    // How many nodes of the old list follow the last one kept.
    std::int64_t oldNodesLeftOut() const { return oldLeftOut_; }
    // Whether nodes of the old list that were not kept have been let go of:
    // then they are not read.
    bool oldNodesFreed() const { return oldFreed_; }

    const UnitList &live() const { return live_; }
    const Lab::Outline &source() const { return source_; }
    // Nodes the command made, in steps left out or not.
    std::int64_t made() const { return made_; }
    const void *startPointer(ListSource::Pointer which) const { return startPointers_[which]; }
    std::int32_t startLineNo() const { return startLineNo_; }
    bool startSearching() const { return startSearching_; }
    const Text &eVersion(std::uint32_t v) const { return eVersions_[v]; }
    const Text &e1Version(std::uint32_t v) const { return e1Versions_[v]; }

private:
    void keepOldList();
    void keepOldNode(ListSource::Node node, bool pastCut);
    // Where a step goes: kept, held back, or summed up (see freedKept).
    void route(Step step);
    void sumUp(const std::vector<Step> &turn);
    void flushFreeing();
    void number(Step step);
    void add(const Step &step);
    // The old list's kept node whose link is at `link`, if it is one; the
    // link's address is known even of a node that was let go of.
    OldNode *oldNodeWithLink(const void *link);
    // Whether `link` may be the link of one of the old list's kept nodes: a
    // bit a node, so that most nodes made or let go of cost no search.
    bool mayBeOld(const void *link) const;
    static std::size_t bitOf(const void *link);

    const UnitList &live_;
    const Lab::Outline &source_;
    Unit1::Line lastLine_ = 0;
    const void *startPointers_[ListSource::PointerCount] = {};
    std::int32_t startLineNo_ = 0;
    bool startSearching_ = false;
    std::vector<Text> eVersions_, e1Versions_;

    std::unordered_map<const void *, OldNode> old_; // by the node's link

    std::vector<std::uint64_t> oldBits_;
    ListSource::Node oldCutAt_ = nullptr;
    std::int64_t oldLeftOut_ = 0;
    bool oldFreed_ = false;

    // The state the steps left, as they come.
    std::int32_t lineNo_ = 0;
    bool searching_ = false;
    std::uint32_t e_ = 0, e1_ = 0;
    const void *justMadeLink_ = nullptr;
    std::int64_t steps_ = 0;
    std::int64_t made_ = 0;

    // A loop letting a list go (see freedKept): nodes freed so far, the
    // steps since the last one, the last nodes' steps, and the sum of the
    // ones between.
    int freedInRun_ = 0;
    int storesSinceFreed_ = 0;
    std::vector<Step> sinceFreed_;
    std::vector<std::vector<Step>> lastFreed_;
    Step sum_{};
    std::int64_t sumCount_ = 0;
    std::vector<Unit1::Stored> sumStores_;
    std::unordered_map<std::int64_t, std::vector<Unit1::Stored>> summed_; // by step number

    std::vector<Step> head_;            // the first steps
    std::vector<Step> tail_;            // the last steps, a ring once full
    std::size_t tailStart_ = 0;         // the oldest step in the ring
    std::int64_t leftOut_ = 0;
    std::vector<Step> leftOutLinks_;
    bool leftOutLinksCut_ = false;
};
