// call: find(head, E)
// list: a b c b
// edit2: b
// expect: ok
#include <string>
using namespace std;

zveno *find(zveno *head, const string &E)
{
    zveno *p = head;
    while (p != nullptr) {
        if (p->value == E)
            return p;
        p = p->next;
    }
    return nullptr;
}
