#pragma once
// A run replayed step by step, as the diagram's replay steps, asks and saves
// it: a press of one of the program's own commands, or a student's run of
// their own code. Steps are numbered 1 to count(); position 0 is the state
// before the first.

#include "diagram/replay/ListPicture.h"
#include "diagram/replay/ListSource.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class SteppedRun
{
public:
    virtual ~SteppedRun() = default;

    virtual int count() const = 0;
    virtual int position() const = 0;
    // Goes to the state after step k, within 0 to count().
    virtual void seek(int k) = 0;
    // The list, the variables and the locals at the position.
    virtual const ListSource &state() const = 0;
    // The state at the position drawn, with the marks of its step.
    virtual ListPicture picture() const = 0;

    // The line of step k's statement in the run's source; 0 for none.
    virtual int line(int k) const = 0;
    // What the step at the position did, in one line, a value's text as
    // `shown` gives it; empty at position 0.
    virtual QString said(const std::function<QString(const Text &)> &shown) const = 0;

    // Where the pointer or link that step k stores will point, when the
    // learner can be asked it one step before: the node is in sight there
    // (or null). None for a step that stores nothing, or a node just made.
    virtual std::optional<ListSource::Node> askable(int k) const = 0;
    // What step k stores into, named as its step's line names it: a
    // pointer, or a node's next; empty for a step that stores nothing.
    virtual QString storedInto(int k) const = 0;

    // What the step at the position touched, to be brought into sight: the
    // node it points to, compares or lists; the node whose link it stored;
    // whether it made a pointer null.
    struct Touched
    {
        ListSource::Node node = nullptr;
        ListSource::Node linkOf = nullptr;
        bool madeNull = false;
    };
    virtual Touched touched() const = 0;

    // Steps the run took that are not replayed, left out after step `after`;
    // `linksCut`: the steps before them may show some links wrong.
    struct Gap
    {
        std::int64_t leftOut = 0;
        int after = 0;
        bool linksCut = false;
    };
    virtual Gap gap() const = 0;
};
