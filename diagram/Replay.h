#pragma once
// A command's steps, recorded from the program's step trace while the diagram
// is open, and the list as it stood after any of them. The nodes themselves
// are read from memory; what the steps changed is undone or redone over them.

#include "diagram/ListPicture.h"
#include "diagram/ListSource.h"
#include "platform/StepTrace.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

class Replay
{
public:
    // Up to this many steps are kept in full; above it, the first and the
    // last half of it.
    static constexpr int kept = 100'000;

    explicit Replay(const ListSource &live);
    Replay(const Replay &) = delete;
    Replay &operator=(const Replay &) = delete;

    void record(const StepTrace::Event &event);

    // Steps kept, numbered 1 to count(); position 0 is the state before the first.
    int count() const { return int(head_.size() + tail_.size()); }
    // Steps left out between the first and the last kept ones.
    std::int64_t leftOut() const { return leftOut_; }
    // The kept step after which the left-out ones come, or -1.
    int gapAfter() const { return leftOut_ ? int(head_.size()) : -1; }

    struct Step
    {
        StepTrace::Event event;
        std::int32_t lineNo;
        bool searching;
        std::uint32_t e, e1; // versions of E and E1
    };
    const Step &step(int k) const;

    // Shows the list as it stood after step k (0: before the first).
    void seek(int k);
    int position() const { return position_; }
    // The list and variables at the position, for the diagram to read.
    const ListSource &state() const { return state_; }
    // What the step at the position did, in one line; empty at position 0.
    // `shown` gives a value's text in it; by default its first heardUpTo characters.
    QString describe(const std::function<QString(const Text &)> &shown = {}) const;
    // Its line in the program's source file; 0 at position 0.
    int line() const;

private:
    class State final : public ListSource
    {
    public:
        explicit State(const Replay &r) : r_(r) {}
        Node pointer(Pointer which) const override;
        Node next(Node node) const override;
        const Text &value(Node node) const override { return r_.live_.value(node); }
        const void *pointerAddress(Pointer which) const override { return r_.live_.pointerAddress(which); }
        const void *nextAddress(Node node) const override { return r_.live_.nextAddress(node); }
        const Text &E() const override;
        const Text &E1() const override;
        std::int32_t lineNo() const override;
        bool searching() const override;

    private:
        const Replay &r_;
    };

    void start();
    struct Seen
    {
        const char *data = nullptr;
        std::size_t size = 0;
    };
    std::uint32_t version(std::vector<Text> &versions, const Text &now, Seen &seen);
    void rebuild();
    void apply(const Step &s, bool forward);
    QString name(const void *pointer, const void *except) const;

    const ListSource &live_;
    State state_{*this};

    // The variables as the recording started.
    const void *startPointers_[ListSource::PointerCount] = {};
    std::int32_t startLineNo_ = 0;
    bool startSearching_ = false;
    std::vector<Text> eVersions_, e1Versions_;
    Seen eSeen_, e1Seen_;

    std::vector<Step> head_;            // the first steps
    std::vector<Step> tail_;            // the last steps, a ring once full
    std::size_t tailStart_ = 0;         // the oldest step in the ring
    std::int64_t leftOut_ = 0;
    std::vector<Step> leftOutLinks_;    // links changed by left-out steps

    // What differs from memory at the position: pointers by where they are kept.
    int position_ = 0;
    std::unordered_map<const void *, const void *> changed_;
};
