// call: reverse(head)
// list: a b c d
// expect: ok
#include <string>
using namespace std;

void reverse(zveno *&head)
{
    zveno *prev = nullptr, *p = head, *rest;
    while (p != nullptr) {
        rest = p->next;
        p->next = prev;
        prev = p;
        p = rest;
    }
    head = prev;
}
