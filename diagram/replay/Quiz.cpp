#include "diagram/replay/Quiz.h"

bool Quiz::asksBefore(const Replay &replay, int k)
{
    return k == replay.position() + 1 && std::holds_alternative<Unit1::Stored>(replay.step(k).event)
           && !replay.step(k).made;
}

bool Quiz::answer(const Replay &replay, ListSource::Node picked)
{
    const auto *store = std::get_if<Unit1::Stored>(&replay.step(asking_).event);
    const bool right = store && picked == store->to;
    ++answered_;
    right_ += right;
    asking_ = 0;
    return right;
}
