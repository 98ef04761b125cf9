#pragma once
// What the diagram reads of a program's linked list: its nodes, the pointers
// that walk it and the variables of the commands. It only reads.

#include "platform/System.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <type_traits>

class ListSource
{
public:
    using Node = const void *;
    // The pointers the diagram tags, by their part in the commands, in the
    // order it draws their tags: the list's first node, the node being linked
    // in or listed, the search position, the node the transformation adds.
    enum Pointer { Head, Cursor, Probe, NewNode, PointerCount };

    virtual ~ListSource() = default;

    virtual Node pointer(Pointer which) const = 0;
    virtual Node next(Node node) const = 0;
    virtual const Text &value(Node node) const = 0;

    virtual const Text &E() const = 0;
    virtual const Text &E1() const = 0;
    virtual std::int32_t lineNo() const = 0;
    virtual bool searching() const = 0;

    // The pointer's name in the program's source.
    virtual QString name(Pointer which) const = 0;
    // How many nodes follow `last`, whose next() is null, that are not known:
    // a replay keeps only so much of a list that was let go of.
    virtual std::int64_t nodesLeftOutAfter(Node last) const
    {
        (void)last;
        return 0;
    }
};

// The program's own list, read where the program keeps it, with the addresses
// a step trace names things by.
class ListMemory : public ListSource
{
public:
    virtual const void *pointerAddress(Pointer which) const = 0;
    virtual const void *linkOf(Node node) const = 0;
    // The node whose link or value is at the address (arithmetic only: the
    // address is not read).
    virtual Node nodeOfLink(const void *link) const = 0;
    virtual Node nodeOfValue(const void *value) const = 0;

    // The traced variables, by where they are kept.
    enum Variable { VariableE, VariableE1, VariableSearching };
    virtual const void *variableAddress(Variable which) const = 0;

    // The pointer at `address`, if it is one of the tagged ones.
    bool isPointer(const void *address, Pointer *which = nullptr) const
    {
        for (int k = 0; k < PointerCount; ++k)
            if (pointerAddress(Pointer(k)) == address) {
                if (which)
                    *which = Pointer(k);
                return true;
            }
        return false;
    }
};

// A list of `NodeT` (with fields `value` and `next`) and the variables that
// walk it, read where the program keeps them. The variables are given by name:
//
//     NodeListSource<zveno, Traced<Text>, Traced<bool>> list({.head = {"head", head}, ...});
template <class NodeT, class TextVariable = Text, class FlagVariable = bool>
class NodeListSource final : public ListMemory
{
public:
    using Link = std::remove_cvref_t<decltype(NodeT::next)>;
    struct Named
    {
        const char *name;
        const Link &variable;
    };
    struct Variables
    {
        Named head, cursor, probe, newNode;
        const TextVariable &E;
        const TextVariable &E1;
        const std::int32_t &lineNo;
        const FlagVariable &searching;
    };
    explicit NodeListSource(const Variables &variables) : v_(variables) {}

    Node pointer(Pointer which) const override { return static_cast<const NodeT *>(named(which).variable); }
    Node next(Node node) const override { return static_cast<const NodeT *>(of(node)->next); }
    const Text &value(Node node) const override { return of(node)->value; }
    const Text &E() const override { return v_.E; }
    const Text &E1() const override { return v_.E1; }
    std::int32_t lineNo() const override { return v_.lineNo; }
    bool searching() const override { return static_cast<bool>(v_.searching); }
    QString name(Pointer which) const override { return QString::fromLatin1(named(which).name); }

    const void *pointerAddress(Pointer which) const override { return &named(which).variable; }
    const void *linkOf(Node node) const override { return &of(node)->next; }
    Node nodeOfLink(const void *link) const override
    {
        return static_cast<const char *>(link) - offsetof(NodeT, next);
    }
    Node nodeOfValue(const void *value) const override
    {
        return static_cast<const char *>(value) - offsetof(NodeT, value);
    }
    const void *variableAddress(Variable which) const override
    {
        switch (which) {
        case VariableE: return &v_.E;
        case VariableE1: return &v_.E1;
        case VariableSearching: return &v_.searching;
        }
        return nullptr;
    }

private:
    static const NodeT *of(Node node) { return static_cast<const NodeT *>(node); }
    const Named &named(Pointer which) const
    {
        switch (which) {
        case Head: return v_.head;
        case Cursor: return v_.cursor;
        case Probe: return v_.probe;
        default: return v_.newNode;
        }
    }

    Variables v_;
};
