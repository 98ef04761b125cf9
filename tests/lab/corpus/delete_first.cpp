// call: deleteFirst(head, E)
// list: a b c b
// edit2: b
// expect: ok
#include <string>
using namespace std;

// Removes only the first node equal to E.
void deleteFirst(zveno *&head, const string &E)
{
    if (head == nullptr)
        return;
    if (head->value == E) {
        zveno *p = head;
        head = head->next;
        delete p;
        return;
    }
    zveno *p = head;
    while (p->next != nullptr) {
        if (p->next->value == E) {
            zveno *q = p->next;
            p->next = q->next;
            delete q;
            break;
        }
        p = p->next;
    }
}
