// call: deleteFirst(head, E)
// list: b a c
// edit2: b
// expect: fault double-delete
#include <string>
using namespace std;

void deleteFirst(zveno *&head, const string &E)
{
    zveno *prev = nullptr, *p = head;
    while (p != nullptr && p->value != E) {
        prev = p;
        p = p->next;
    }
    if (p == nullptr)
        return;
    if (prev == nullptr) {
        head = p->next;
        delete p;
    } else
        prev->next = p->next;
    delete p; // FAULT
}
