#pragma once
// A list of the test's own, built by hand, with variables in place of the
// unit's: the diagram reads it as it reads the unit's list, its pointers and
// variables named by the unit's table.

#include "diagram/replay/ListSource.h"

#include <deque>
#include <vector>

struct Node
{
    Text value;
    Node *next = nullptr;
};

struct HandMadeList
{
    // Nodes holding `values`, linked in that order, head at the first.
    explicit HandMadeList(const std::vector<Text> &values)
    {
        for (const Text &v : values)
            nodes.push_back({v});
        for (std::size_t i = 0; i + 1 < nodes.size(); ++i)
            nodes[i].next = &nodes[i + 1];
        head = nodes.empty() ? nullptr : &nodes.front();
    }
    HandMadeList(const HandMadeList &) = delete;
    HandMadeList &operator=(const HandMadeList &) = delete;

    // The node at place i of the list as it is linked now.
    Node *at(int i) const
    {
        Node *n = head;
        while (i-- > 0)
            n = n->next;
        return n;
    }

    std::deque<Node> nodes;
    Node *head = nullptr, *cursor = nullptr, *probe = nullptr, *newNode = nullptr;
    Text E, E1;
    std::int32_t lineNo = 0;
    bool searching = false;

    class Source final : public ListSource
    {
    public:
        explicit Source(const HandMadeList &list) : l_(list) {}
        Node pointer(Pointer which) const override
        {
            const ::Node *const all[] = {l_.head, l_.cursor, l_.probe, l_.newNode};
            return all[which];
        }
        Node next(Node node) const override { return of(node)->next; }
        const Text &value(Node node) const override { return of(node)->value; }
        const Text &E() const override { return l_.E; }
        const Text &E1() const override { return l_.E1; }
        std::int32_t lineNo() const override { return l_.lineNo; }
        bool searching() const override { return l_.searching; }

    private:
        static const ::Node *of(Node node) { return static_cast<const ::Node *>(node); }
        const HandMadeList &l_;
    } source{*this};
};
