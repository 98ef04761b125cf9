// expect: refused
#include <string>
using namespace std;

void reverse(zveno *&head)
{
    zveno *prev = nullptr, *p = head;
    while (p != nullptr) {
        rest = p->next;
        p->next = prev;
        prev = p;
        p = rest;
    }
    head = prev;
}
