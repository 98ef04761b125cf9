#include <string>
using namespace std;

void reverse(zveno *&head)
{
    zveno *prev = nullptr, *p = head;
    while (p) {
        zveno *next = p->next;
        p->next = prev;
        prev = p;
        p = next;
    }
    head = prev;
}
