#pragma once
// The list as it stood after any step of a recorded command. The nodes are
// read from memory, or from the recording where the command let go of them;
// what the steps changed is undone or redone over them.

#include "diagram/replay/ListSource.h"
#include "diagram/replay/Recording.h"
#include "diagram/replay/SteppedRun.h"

#include <QCoreApplication>

#include <memory>
#include <optional>
#include <utility>
#include <unordered_map>

class Replay final : public SteppedRun
{
    Q_DECLARE_TR_FUNCTIONS(Replay)
public:
    // The press of `command`, whose handler is the source's function
    // `handler`, positioned at its last step.
    explicit Replay(std::unique_ptr<Recording> recording, ListPicture::Command command = ListPicture::Command::None,
                    const QString &handler = {});
    Replay(const Replay &) = delete;
    Replay &operator=(const Replay &) = delete;

    const Recording &recording() const { return *recording_; }
    // Steps, numbered 1 to count(); position 0 is the state before the first.
    int count() const override { return recording_->count(); }
    const Recording::Step &step(int k) const { return recording_->step(k); }

    // Shows the list as it stood after step k (0: before the first).
    void seek(int k) override;
    int position() const override { return position_; }
    // The step at the position, or null at position 0.
    const Recording::Step *current() const { return position_ ? &recording_->step(position_) : nullptr; }
    // The list and variables at the position, for the diagram to read.
    const ListSource &state() const override { return state_; }
    // The marks of a transformation are its end's; the nodes its search has
    // passed are marked at each step.
    ListPicture picture() const override;
    int line(int k) const override;
    QString said(const std::function<QString(const Text &)> &shown) const override;
    std::optional<ListSource::Node> askable(int k) const override;
    QString storedInto(int k) const override;
    Touched touched() const override;
    Gap gap() const override;

private:
    class State final : public ListSource
    {
    public:
        explicit State(const Replay &replay) : replay_(replay) {}
        Node pointer(Pointer which) const override;
        Node next(Node node) const override;
        const Text &value(Node node) const override;
        const Text &E() const override;
        const Text &E1() const override;
        std::int32_t lineNo() const override;
        bool searching() const override;
        std::int64_t nodesLeftOutAfter(Node last) const override;
        Node freed() const override;
        bool notKept(Node node) const override;
        Node changedLink() const override;
        std::vector<LocalPointer> localPointers() const override;
        std::vector<LocalValue> localValues() const override;

    private:
        const Replay &replay_;
    };

    using Node = ListSource::Node;
    // The unit's parameters and locals in scope at the position: the running
    // function's, and the handler's around the call to it.
    struct Locals
    {
        std::vector<ListSource::LocalPointer> pointers;
        std::vector<ListSource::LocalValue> values;
    };
    Locals locals() const;
    // locals() at the position, worked out once for the pointers and the values.
    const Locals &localsNow() const;
    mutable std::optional<std::pair<int, Locals>> localsAt_;
    // The step of the running call that stores what its statement reads as
    // `name`, looked for back from the position; null when none is kept.
    const Unit1::Stored *storeReading(const std::string &name) const;
    // What storeReading() last found of a name: the step, how far on the
    // call was seen to go on, in which function.
    struct ReadingFound
    {
        int at = 0, checkedTo = 0;
        const Lab::FunctionOutline *function = nullptr;
    };
    mutable std::unordered_map<std::string, ReadingFound> reading_;
    void rebuild();
    void apply(const Recording::Step &s, bool forward);
    // The node of the list before the command at `node`, while it is that one.
    const Recording::OldNode *old(Node node) const;
    // Whether `next`, an old node's own link, leads to a node that was let go
    // of and not kept.
    bool lost(Node next) const;

    std::unique_ptr<Recording> recording_;
    ListPicture::Command command_;
    std::string handler_;
    int found_ = 0; // the step at which a transformation's search found the node equal to E, or 0
    State state_{*this};
    // What differs from memory at the position: pointers by where they are kept.
    int position_ = 0;
    std::unordered_map<const void *, const void *> changed_;
};
