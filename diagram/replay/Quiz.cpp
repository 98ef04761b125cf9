#include "diagram/replay/Quiz.h"

bool Quiz::asksBefore(const SteppedRun &run, int k)
{
    return k == run.position() + 1 && run.askable(k);
}

bool Quiz::answer(const SteppedRun &run, ListSource::Node picked)
{
    const auto to = run.askable(asking_);
    const bool right = to && picked == *to;
    ++answered_;
    right_ += right;
    asking_ = 0;
    return right;
}
