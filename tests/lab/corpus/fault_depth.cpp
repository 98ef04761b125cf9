// call: starsFor(head)
// list: a b c
// expect: fault depth
#include <string>
using namespace std;

// A row of n stars, with the stop at 0 left out.
string stars(int n)
{
    return "*" + stars(n - 1); // FAULT
}

string starsFor(zveno *head)
{
    int n = 0;
    for (zveno *p = head; p != nullptr; p = p->next)
        n++;
    return stars(n);
}
