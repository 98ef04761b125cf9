#include "window/Unit1.h"

#include <utility>

using namespace Unit1;

namespace Unit1 {

Ptr<zveno> head;
Ptr<zveno> cursor;
Ptr<zveno> probe;
Ptr<zveno> newNode;
Traced<Text> E;
Traced<Text> E1;
Traced<std::int32_t> lineNo;
Traced<bool> searching;

void emptyList()
{
    probe = newNode = nullptr;
    // One node at a time from the front, so that what is left is always a
    // list: a recursive release would overflow the stack on a long one.
    while (head) {
        cursor = head;
        head = head->next;
        delete cursor;
    }
    cursor = nullptr;
}

void prepend(Text value)
{
    cursor = new zveno{std::move(value)};
    cursor->next = head;
    head = cursor;
}

void writeList(TMemo *memo, zveno *from)
{
    cursor = from;
    while (cursor) {
        memo->Lines.Add(cursor->value);
        cursor = cursor->next;
    }
}

void startSearch()
{
    probe = head;
    cursor = head;
}

void stepForward()
{
    probe = probe->next;
    cursor = cursor->next;
}

void linkNewNode(const Text &value)
{
    // Made in full before it is linked in, so a failure leaves the list as it was.
    newNode = new zveno{value};
    newNode->next = cursor->next;
    cursor->next = newNode;
}

namespace {
// The list is released when the unit is finalised at exit.
struct Finalization
{
    ~Finalization() { emptyList(); }
} finalization;
} // namespace

} // namespace Unit1

TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent) : TForm(parent)
{
    setupUi(this);
    Button1->OnClick = [this](TObject *Sender) { Button1Click(Sender); };
    Button2->OnClick = [this](TObject *Sender) { Button2Click(Sender); };
    Loaded();
}

void TForm1::Button1Click(TObject *)
{
    emptyList();
    const int n = Memo1->Lines.Count();
    if (n > 0) {
        lineNo = 1;
        for (int i = 0; i < n; ++i) {
            // The line is read before its node is made, so a failed read
            // leaves no node half made.
            prepend(Memo1->Lines[lineNo - 1]);
            lineNo = lineNo + 1;
        }
    }
    Memo1->Clear();
    writeList(Memo1, head);
}

void TForm1::Button2Click(TObject *)
{
    startSearch();
    E = Edit2->Text();
    E1 = Edit1->Text();
    searching = true;
    while (probe && searching) {
        if (probe->value != E) {
            stepForward();
        } else {
            searching = false;
            linkNewNode(E1);
        }
    }
    writeList(Memo2, head);
}
