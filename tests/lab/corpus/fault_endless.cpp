// call: insertAfter(head, E, E1)
// list: a b c
// edit1: x
// edit2: c
// expect: fault endless
#include <string>
using namespace std;

// Forgets to move p on, so unless the first node matches it spins forever.
void insertAfter(zveno *&head, const string &E, const string &E1)
{
    zveno *p = head;
    while (p != nullptr) {
        if (p->value == E) {
            p->next = new zveno{E1, p->next};
            break;
        }
    }
}
