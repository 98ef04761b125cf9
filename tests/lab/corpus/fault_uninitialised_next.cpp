// call: addLast(head, E1)
// list: a b
// edit1: x
// expect: fault uninitialised
#include <string>
using namespace std;

// q->next is never set, so the list's new end points nowhere; it is only
// followed after the call, when the list is shown.
void addLast(zveno *&head, const string &E1)
{
    zveno *q = new zveno;
    q->value = E1;
    zveno *p = head;
    while (p->next != nullptr)
        p = p->next;
    p->next = q;
}
