// call: addLast(head, E1)
// list: a b
// edit1: x
// expect: ok
#include <string>
using namespace std;

void addLast(zveno *&head, string v)
{
    zveno *q = new zveno;
    q->value = v;
    q->next = nullptr;
    if (head == nullptr) {
        head = q;
        return;
    }
    zveno *p = head;
    while (p->next != nullptr)
        p = p->next;
    p->next = q;
}
