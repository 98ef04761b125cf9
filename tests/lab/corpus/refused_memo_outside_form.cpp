// expect: refused
#include <string>
using namespace std;

// Memo1 belongs to the form: a free function cannot see it.
void show(zveno *head)
{
    for (zveno *p = head; p != nullptr; p = p->next)
        Memo1->Lines.Add(p->value);
}
