#include "window/Unit1.h"

#include "ui_Unit1.h"

zveno *head = nullptr;
zveno *cursor = nullptr;
zveno *probe = nullptr;
zveno *newNode = nullptr;
Text E;
Text E1;
std::int32_t lineNo = 0;
bool searching = false;

TForm1 *Form1 = nullptr;

namespace {

// One node at a time: a recursive release would overflow the stack on a long list.
void releaseNodes(zveno *node)
{
    while (node) {
        zveno *next = node->next;
        delete node;
        node = next;
    }
}

// Appends the list from `from` to the memo, one node per line.
void writeList(TMemo *memo, zveno *from)
{
    cursor = from;
    while (cursor) {
        memo->Lines.Add(cursor->value);
        cursor = cursor->next;
    }
}

// The list is released when the unit is finalised at exit.
struct Finalization
{
    ~Finalization() { emptyList(); }
} finalization;

} // namespace

void emptyList()
{
    releaseNodes(head);
    head = nullptr;
    cursor = probe = newNode = nullptr;
}

TForm1::TForm1(QWidget *parent) : TForm(parent)
{
    Ui::TForm1 ui;
    ui.setupUi(this);
    Edit1 = ui.Edit1;
    Edit2 = ui.Edit2;
    Button1 = ui.Button1;
    Memo1 = ui.Memo1;
    Label1 = ui.Label1;
    Memo2 = ui.Memo2;
    Label2 = ui.Label2;
    Button2 = ui.Button2;
    Label3 = ui.Label3;
    Label4 = ui.Label4;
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
            Text line = Memo1->Lines[lineNo - 1];
            // ::cursor is the list's; a bare cursor would be the widget's mouse cursor.
            ::cursor = new zveno{std::move(line), head};
            head = ::cursor;
            ++lineNo;
        }
    }
    Memo1->Clear();
    writeList(Memo1, head);
}

void TForm1::Button2Click(TObject *)
{
    probe = head;
    E = Edit2->Text();
    E1 = Edit1->Text();
    searching = true;
    // ::cursor walks in step with probe, so the new node goes directly after
    // the first node equal to E.
    ::cursor = head;
    while (probe && searching) {
        if (probe->value != E) {
            probe = probe->next;
            ::cursor = ::cursor->next;
        } else {
            searching = false;
            // Made in full before it is linked in, so a failure leaves the list as it was.
            newNode = new zveno{E1, ::cursor->next};
            ::cursor->next = newNode;
        }
    }
    writeList(Memo2, head);
}
