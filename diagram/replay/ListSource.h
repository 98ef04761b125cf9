#pragma once
// What the diagram reads of the unit's linked list: its nodes, the pointers
// that walk it and the variables of the commands, named as the unit's table
// names them. It only reads.

#include "window/Unit1Steps.h"

#include <QString>

#include <cstdint>
#include <vector>

class ListSource
{
public:
    using Node = const void *;
    using Pointer = Unit1::Pointer;
    using enum Unit1::Pointer;

    virtual ~ListSource() = default;

    virtual Node pointer(Pointer which) const = 0;
    virtual Node next(Node node) const = 0;
    virtual const Text &value(Node node) const = 0;

    virtual const Text &E() const = 0;
    virtual const Text &E1() const = 0;
    virtual std::int32_t lineNo() const = 0;
    virtual bool searching() const = 0;

    // How many nodes follow `last`, whose next() is null, that are not known:
    // a replay keeps only so much of a list that was let go of.
    virtual std::int64_t nodesLeftOutAfter(Node last) const
    {
        (void)last;
        return 0;
    }

    // Whether `node`, which a pointer holds, is one of the nodes after the
    // last one known (see nodesLeftOutAfter): only its address is known of
    // where it stands.
    virtual bool notKept(Node node) const
    {
        (void)node;
        return false;
    }

    // The pointers a student's code keeps in locals, named as they are said
    // (each call's own); none for the program's own list.
    struct LocalPointer
    {
        QString name;
        Node node;
    };
    virtual std::vector<LocalPointer> localPointers() const { return {}; }
    // The other parameters and locals in scope, for the program's own
    // commands (a student's are the lab window's): a value as it is said,
    // or a text to quote with a note after it.
    struct LocalValue
    {
        QString name;
        QString value;
        const Text *text = nullptr;
        QString note;
    };
    virtual std::vector<LocalValue> localValues() const { return {}; }

    // The list a task expects the run to end with, from head, for a run of
    // a task's test; none otherwise.
    virtual const std::vector<Text> *expected() const { return nullptr; }

    // The node whose link the step shown stored, for a source that is a
    // replay's step and knows it; null otherwise.
    virtual Node changedLink() const { return nullptr; }

    // Whether a walk from head may come back to a node it passed: a
    // student's code may link a list into a circle. The program's own never do.
    virtual bool mayRunRound() const { return false; }

    // How a node is named where a program's node shows its address: by it;
    // a lab run's nodes, which have none of their own, by their number.
    virtual QString address(Node node) const;

    // The node let go of at this moment, which a pointer may still hold:
    // its memory is no longer the program's. A replay knows; memory does not.
    virtual Node freed() const { return nullptr; }

    // What a pointer is for, in a sentence for a tag's tooltip and the
    // legend: in the program's own commands each has one; in a student's
    // code, none is known (empty).
    virtual QString job(Pointer which) const;

    // The names in the unit's source.
    static QString name(Pointer which) { return QString::fromLatin1(Unit1::pointers[which].name); }
    static QString name(Unit1::Variable which) { return QString::fromLatin1(Unit1::variables[which].name); }
};

// The unit's own list, read where the unit keeps it.
class UnitList final : public ListSource
{
public:
    Node pointer(Pointer which) const override { return *Unit1::pointers[which].variable; }
    Node next(Node node) const override { return of(node)->next; }
    const Text &value(Node node) const override { return of(node)->value; }
    const Text &E() const override { return Unit1::E; }
    const Text &E1() const override { return Unit1::E1; }
    std::int32_t lineNo() const override { return Unit1::lineNo; }
    bool searching() const override { return Unit1::searching; }

    // Where a pointer is kept: the table's, or `node`'s link (its address
    // only; nothing is read).
    static const void *pointerAddress(Pointer which) { return Unit1::pointers[which].variable; }
    static const void *linkOf(Node node) { return &of(node)->next; }

private:
    static const Unit1::zveno *of(Node node) { return static_cast<const Unit1::zveno *>(node); }
};
