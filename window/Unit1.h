#pragma once
// The main window and the one linked list of texts it builds and transforms.

#include "platform/Forms.h"

#include <cstdint>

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

// Empties the list, releasing its nodes.
void emptyList();

class TForm1 : public TForm
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

    TEdit *Edit1;
    TEdit *Edit2;
    TButton *Button1;
    TMemo *Memo1;
    TLabel *Label1;
    TMemo *Memo2;
    TLabel *Label2;
    TButton *Button2;
    TLabel *Label3;
    TLabel *Label4;

    // "создание списка": the lines of Memo1 become the list, which Memo1 then shows.
    void Button1Click(TObject *Sender);
    // "Преобразование списка": E1 is linked in after the first node equal to E,
    // and the list is appended to Memo2.
    void Button2Click(TObject *Sender);
};

extern TForm1 *Form1;
