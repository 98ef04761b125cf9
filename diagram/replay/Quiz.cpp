/*
 * Picks the pointer stores worth a question and scores answers against them.
 */
#include "diagram/replay/Quiz.h"

bool Quiz::asksBefore(const Replay &replay, int k)
{
    return k == replay.position() + 1 && replay.step(k).event.kind == Unit1::Step::Kind::Store
           && !replay.step(k).made;
}

bool Quiz::answer(const Replay &replay, ListSource::Node picked)
{
    // Needs asking_ before its reset below; a null pick matches a stored null.
    const bool right = picked == replay.step(asking_).event.to;
    ++answered_;
    right_ += right;
    asking_ = 0;
    return right;
}
