#pragma once
// The predict quiz over a run's replay: one step on, before a step that
// stores a pointer, the learner is asked where it will point; the answers of
// the run are counted.

#include "diagram/replay/ListSource.h"
#include "diagram/replay/SteppedRun.h"

class Quiz
{
public:
    // Whether going from the replay's position to step k asks first: one step
    // on, onto a pointer store. A node just made cannot be pointed at before
    // it is shown, so its making asks nothing.
    static bool asksBefore(const SteppedRun &run, int k);

    // A new run: nothing asked, nothing answered.
    void restart() { asking_ = right_ = answered_ = 0; }
    void ask(int k) { asking_ = k; }
    // The question goes unanswered (the learner stepped elsewhere).
    void drop() { asking_ = 0; }
    // The learner's pick for the step asked about: the node, or null. Whether
    // it is where the step points.
    bool answer(const SteppedRun &run, ListSource::Node picked);

    // The step asked about, or 0.
    int asking() const { return asking_; }
    int right() const { return right_; }
    int answered() const { return answered_; }

private:
    int asking_ = 0, right_ = 0, answered_ = 0;
};
