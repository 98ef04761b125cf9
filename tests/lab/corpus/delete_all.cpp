// call: deleteAll(head, E)
// list: a a b a c a
// edit2: a
// expect: ok
#include <string>
using namespace std;

void deleteAll(zveno *&head, const string &E)
{
    while (head != nullptr && head->value == E) {
        zveno *p = head;
        head = head->next;
        delete p;
    }
    if (head == nullptr)
        return;
    zveno *p = head;
    while (p->next != nullptr) {
        if (p->next->value == E) {
            zveno *q = p->next;
            p->next = q->next;
            delete q;
            continue; // p stays: its new next may match too
        }
        p = p->next;
    }
}
