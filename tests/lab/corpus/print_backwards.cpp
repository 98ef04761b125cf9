// call: printBackwards(head)
// list: a b c
// expect: ok
#include <string>
using namespace std;

// The rest of the list goes out first, so Memo2 shows it last to first.
void printBackwards(zveno *p)
{
    if (!p)
        return;
    printBackwards(p->next);
    Form1->Memo2->Lines.Add(p->value);
}
