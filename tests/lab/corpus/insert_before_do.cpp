// call: insertBeforeFirst(head, E, E1)
// list: a c b c b
// edit1: x
// edit2: b
// expect: ok
#include <string>
using namespace std;

void insertBeforeFirst(zveno *&head, const Text &E, const Text &E1)
{
    if (head == NULL)
        return;
    if ((*head).value == E) {
        head = new zveno{E1, head};
        return;
    }
    zveno *p = head;
    bool found = false;
    do {
        if (p->next != 0 && p->next->value == E) {
            p->next = new zveno{E1, p->next};
            found = true;
        } else
            p = p->next;
    } while (!found && p != 0);
}
