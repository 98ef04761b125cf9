// call: insertAfter(head, E, E1)
// list: a b c
// edit1: x
// edit2: z
// expect: fault null
#include <string>
using namespace std;

// Runs off the end when no node holds E: the loop never checks for nullptr.
void insertAfter(zveno *&head, const string &E, const string &E1)
{
    zveno *p = head;
    while (p->value != E) // FAULT
        p = p->next;
    p->next = new zveno{E1, p->next};
}
