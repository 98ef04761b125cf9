// call: meanPlace(head, E)
// list: a b c
// edit2: z
// expect: fault division
#include <string>
using namespace std;

// Mean place (1-based) of the nodes equal to E; nobody checked for none.
int meanPlace(zveno *head, const string &E)
{
    int sum = 0, found = 0, place = 0;
    for (zveno *p = head; p != nullptr; p = p->next) {
        place++;
        if (p->value == E) {
            sum += place;
            found++;
        }
    }
    return sum / found; // FAULT
}
