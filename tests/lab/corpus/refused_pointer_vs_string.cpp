// expect: refused
#include <string>
using namespace std;

zveno *find(zveno *head, const string &E)
{
    zveno *p = head;
    while (p != nullptr && p != E)
        p = p->next;
    return p;
}
