#pragma once
// What the diagram reads of a program's linked list: its nodes in memory, the
// pointers that walk it and the variables of the commands. It only reads.

#include "platform/System.h"

#include <cstdint>

class ListSource
{
public:
    using Node = const void *;
    // The pointers the diagram tags, in the order it draws their tags.
    enum Pointer { Head, Cursor, Probe, NewNode, PointerCount };

    virtual ~ListSource() = default;

    virtual Node pointer(Pointer which) const = 0;
    virtual Node next(Node node) const = 0;
    virtual const Text &value(Node node) const = 0;
    // Where the pointer and a node's link are kept, as a step trace names them.
    virtual const void *pointerAddress(Pointer which) const = 0;
    virtual const void *nextAddress(Node node) const = 0;

    virtual const Text &E() const = 0;
    virtual const Text &E1() const = 0;
    virtual std::int32_t lineNo() const = 0;
    virtual bool searching() const = 0;

    static const char *pointerName(Pointer which);
};

// A list of `NodeT` (with fields `value` and `next`) and the variables that
// walk it, read where the program keeps them.
template <class NodeT>
class NodeListSource final : public ListSource
{
public:
    struct State
    {
        NodeT *const &head;
        NodeT *const &cursor;
        NodeT *const &probe;
        NodeT *const &newNode;
        const Text &E;
        const Text &E1;
        const std::int32_t &lineNo;
        const bool &searching;
    };
    explicit NodeListSource(const State &state) : s_(state) {}

    Node pointer(Pointer which) const override { return *address(which); }
    const void *pointerAddress(Pointer which) const override { return address(which); }
    const void *nextAddress(Node node) const override { return &static_cast<const NodeT *>(node)->next; }
    Node next(Node node) const override { return static_cast<const NodeT *>(node)->next; }
    const Text &value(Node node) const override { return static_cast<const NodeT *>(node)->value; }
    const Text &E() const override { return s_.E; }
    const Text &E1() const override { return s_.E1; }
    std::int32_t lineNo() const override { return s_.lineNo; }
    bool searching() const override { return s_.searching; }

private:
    NodeT *const *address(Pointer which) const
    {
        switch (which) {
        case Head: return &s_.head;
        case Cursor: return &s_.cursor;
        case Probe: return &s_.probe;
        default: return &s_.newNode;
        }
    }

    State s_;
};
