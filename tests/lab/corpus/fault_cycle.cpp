// call: lastToFront(head)
// list: a b c
// expect: fault cycle
#include <string>
using namespace std;

// The old next-to-last node still points at the moved one: a loop.
void lastToFront(zveno *&head)
{
    if (head == nullptr || head->next == nullptr)
        return;
    zveno *p = head;
    while (p->next != nullptr)
        p = p->next;
    p->next = head;
    head = p;
}
