#pragma once
// The main window and the one linked list of texts it builds and transforms.

#include "platform/Forms.h"

#include "window/Trace.h"
#include "ui_Unit1.h"

#include <cstdint>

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

class TForm1 : public TForm, public Ui::TForm1
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

    // "создание списка": the lines of Memo1 become the list, which Memo1 then shows.
    void Button1Click(TObject *Sender);
    // "Преобразование списка": E1 is linked in after the first node equal to E,
    // and the list is appended to Memo2.
    void Button2Click(TObject *Sender);
};

extern TForm1 *Form1;
