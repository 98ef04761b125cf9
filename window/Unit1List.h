#pragma once
// The one linked list of texts the main window builds and transforms, and
// the variables and steps of its commands; no widgets (a box is only named).

#include "platform/Trace.h"

#include <cstdint>

class TMemo;

namespace Unit1 {

using Trace::Ptr;
using Trace::Traced;

// One node of the list.
struct zveno
{
    Text value;
    Ptr<zveno> next{};
};

// The list and the variables that walk it: one of each per process, kept
// between presses of the buttons. Their types report every assignment, so
// that the diagram can replay a command statement by statement (the table
// that names them for it: Unit1Steps.h).
extern Ptr<zveno> head;     // first node; none when the list is empty
extern Ptr<zveno> cursor;   // the node being linked in, or the one being listed
extern Ptr<zveno> probe;    // the search position
extern Ptr<zveno> newNode;  // the node the transformation adds
extern Traced<Text> E;      // the element looked for, from Edit2
extern Traced<Text> E1;     // the new element, from Edit1
extern Traced<std::int32_t> lineNo; // 1-based Memo1 line being read
extern Traced<bool> searching;

// The steps the commands take on the list.

// Empties the list, releasing its nodes.
void emptyList();
// Makes a node holding `value` the list's first.
void prepend(Text value);
// Appends the list from `from` to the memo, one node per line.
void writeList(TMemo *memo, zveno *from);
// Starts the search at head, with cursor in step with probe.
void startSearch();
// Probe's value differs from E: moves probe, and cursor with it, to the next node.
void stepForward();
// Probe's value equals E: links a node holding `value` in after cursor, the
// node probe found.
void linkNewNode(const Text &value);

} // namespace Unit1
