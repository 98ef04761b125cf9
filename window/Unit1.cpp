#include "window/Unit1.h"

#include "platform/StepTrace.h"

#include <utility>

using namespace Unit1;

namespace Unit1 {

zveno *head = nullptr;
zveno *cursor = nullptr;
zveno *probe = nullptr;
zveno *newNode = nullptr;
Text E;
Text E1;
std::int32_t lineNo = 0;
bool searching = false;

using StepTrace::Event;
using StepTrace::store;

void emptyList(Where at)
{
    // One node at a time: a recursive release would overflow the stack on a long list.
    while (head) {
        zveno *next = head->next;
        delete head;
        head = next;
    }
    cursor = probe = newNode = nullptr;
    StepTrace::note({Event::Reset}, at);
}

void prepend(Text value, Where at)
{
    zveno *made = new zveno{std::move(value)};
    StepTrace::note({Event::Create, false, 0, made}, at);
    store(cursor, made, at);
    store(cursor->next, head, at);
    store(head, cursor, at);
}

void writeList(TMemo *memo, zveno *from, Where at)
{
    store(cursor, from, at);
    while (cursor) {
        memo->Lines.Add(cursor->value);
        StepTrace::note({Event::Append, false, 0, cursor, nullptr, static_cast<QObject *>(memo)}, at);
        store(cursor, cursor->next, at);
    }
}

void startSearch(Where at)
{
    store(probe, head, at);
    store(cursor, head, at);
}

void stepForward(Where at)
{
    StepTrace::note({Event::Compare, false, 0, probe}, at);
    store(probe, probe->next, at);
    store(cursor, cursor->next, at);
}

void linkNewNode(const Text &value, Where at)
{
    StepTrace::note({Event::Compare, true, 0, probe}, at);
    // Made in full before it is linked in, so a failure leaves the list as it was.
    zveno *made = new zveno{value};
    StepTrace::note({Event::Create, false, 0, made}, at);
    store(newNode, made, at);
    store(newNode->next, cursor->next, at);
    store(cursor->next, newNode, at);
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
            ++lineNo;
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
