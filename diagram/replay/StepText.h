#pragma once
// A replay's present step in words a student reads: each node named by its
// value as well as its address, each pointer by the variable that holds it.

#include "diagram/replay/Replay.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <optional>

class StepText
{
    Q_DECLARE_TR_FUNCTIONS(StepText)
public:
    // What the step at the replay's position did, in one line; empty at
    // position 0. `shown` gives a value's text; by default its first
    // heardUpTo characters.
    static QString of(const Replay &replay, const std::function<QString(const Text &)> &shown = {});
    // What `store` stores into, at the replay's position: the pointer, or
    // the next of the node it links, by the pointer that holds that node.
    static QString target(const Replay &replay, const Unit1::Stored &store,
                          const std::function<QString(const Text &)> &shown = {});
};

// The tagged pointer that holds `node` at the replay's position, other than
// `except`; none when no pointer holds it.
std::optional<ListSource::Pointer> pointerHolding(const Replay &replay, ListSource::Node node,
                                                  ListSource::Pointer except = ListSource::PointerCount);
