// expect: refused
#include <string>
using namespace std;

void addFirst(zveno *&head, const string &v)
{
    zveno *q = new zveno;
    q->value = v;
    q->nxt = head;
    head = q;
}
