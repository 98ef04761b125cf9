// expect: refused
#include <string>
using namespace std;

int count(zveno *head)
{
    int n = 0;
    for (zveno *p = head; p != nullptr; p = p->next)
        n++;
    return n;
}

void TForm1::Button2Click(TObject *Sender)
{
    Memo2->Lines.Add(to_string(count(head, Edit2->Text())));
}
