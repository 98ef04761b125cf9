// call: countRec(head)
// list: a b c d e
// expect: ok
#include <string>
using namespace std;

int countRec(zveno *p)
{
    if (p == nullptr)
        return 0;
    return 1 + countRec(p->next);
}
