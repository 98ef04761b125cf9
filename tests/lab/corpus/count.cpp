// call: count(head)
// list: a b c
// expect: ok
#include <string>
using namespace std;

int count(zveno *head)
{
    int n = 0;
    for (zveno *p = head; p != nullptr; p = p->next)
        n++;
    return n;
}
