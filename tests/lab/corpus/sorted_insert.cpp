// call: insertSorted(head, E1)
// list: apple cherry plum
// edit1: banana
// expect: ok
#include <string>
using namespace std;

// Keeps an alphabetical list alphabetical.
void insertSorted(zveno *&head, const string &v)
{
    if (head == nullptr || v < head->value) {
        head = new zveno{v, head};
        return;
    }
    zveno *p = head;
    while (p->next != nullptr && p->next->value <= v)
        p = p->next;
    p->next = new zveno{v, p->next};
}
