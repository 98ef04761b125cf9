// call: clearList(head)
// list: a b a c
// expect: fault freed
#include <string>
using namespace std;

void clearList(zveno *&head)
{
    zveno *p = head;
    while (p != nullptr) {
        delete p;
        p = p->next; // FAULT
    }
    head = nullptr;
}

