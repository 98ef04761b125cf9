// call: insertBefore(head, E, E1)
// list: b c b
// edit1: x
// edit2: b
// expect: ok
#include <string>
using namespace std;

// Puts a node holding E1 in front of the first node equal to E.
void insertBefore(zveno *&head, const string &E, const string &E1)
{
    zveno *prev = nullptr, *p = head;
    while (p != nullptr && p->value != E) {
        prev = p;
        p = p->next;
    }
    if (p == nullptr)
        return; // no such node
    zveno *q = new zveno{E1, p};
    if (prev == nullptr)
        head = q;
    else
        prev->next = q;
}
