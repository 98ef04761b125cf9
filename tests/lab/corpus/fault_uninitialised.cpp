// call: countUpTo(head, 2)
// list: a b c
// mode: valgrind
// expect: fault uninitialised
#include <string>
using namespace std;

// n is never set to 0: its first read decides a branch, where the native
// check (valgrind) and the interpreter both name it.
int countUpTo(zveno *head, int k)
{
    int n;
    for (zveno *p = head; p != nullptr; p = p->next)
        if (n < k) // FAULT
            n = n + 1;
    return n;
}
