// call: orderings(head)
// list: a b c d e f g h i j k l m
// expect: fault overflow
#include <string>
using namespace std;

// How many ways the nodes could be ordered: n! for n nodes.
int orderings(zveno *head)
{
    int n = 0;
    for (zveno *p = head; p != nullptr; p = p->next)
        n++;
    int f = 1;
    for (int i = 2; i <= n; i++)
        f *= i; // FAULT
    return f;
}
