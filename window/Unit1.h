#pragma once
// The main window and the one linked list of texts it builds and transforms.

#include "platform/Forms.h"

#include "ui_Unit1.h"

#include <cstdint>

namespace Unit1 {

// One node of the list.
struct zveno
{
    Text value;
    zveno *next = nullptr;
};

// The list and the variables that walk it: one of each per process, kept
// between presses of the buttons.
extern zveno *head;     // first node; none when the list is empty
extern zveno *cursor;   // the node being linked in, or the one being listed
extern zveno *probe;    // the search position
extern zveno *newNode;  // the node the transformation adds
extern Text E;          // the element looked for, from Edit2
extern Text E1;         // the new element, from Edit1
extern std::int32_t lineNo; // 1-based Memo1 line being read
extern bool searching;

// The steps the commands take on the list. Each is traced (StepTrace) with
// the line of the command that took it, `at`, for the diagram's replay.
using Where = unsigned;

// Empties the list, releasing its nodes.
void emptyList(Where at = __builtin_LINE());
// Makes a node holding `value` the list's first.
void prepend(Text value, Where at = __builtin_LINE());
// Appends the list from `from` to the memo, one node per line.
void writeList(TMemo *memo, zveno *from, Where at = __builtin_LINE());
// Starts the search at head, with cursor in step with probe.
void startSearch(Where at = __builtin_LINE());
// Probe's value differs from E: moves probe, and cursor with it, to the next node.
void stepForward(Where at = __builtin_LINE());
// Probe's value equals E: links a node holding `value` in after cursor, the
// node probe found.
void linkNewNode(const Text &value, Where at = __builtin_LINE());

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
