// expect: refused
#include <string>
using namespace std;

int count(zveno *head)
{
    int n = 0;
    zveno *p = head;
    while (p != nullptr) {
        n++;
        p = p.next;
    }
    return n;
}
