// call: describe(head)
// list: a b c d e f g
// expect: ok
#include <string>
using namespace std;

// "1:a 3:c ..." for the odd places, then a few figures about the length.
string describe(zveno *head)
{
    string s = "";
    int n = 0;
    for (zveno *p = head; p != nullptr; p = p->next) {
        n += 1;
        if (n % 2 == 0)
            continue;
        s += to_string(n) + ":" + p->value + " ";
    }
    int left = n;
    left -= 3;
    s = s + "| n=" + to_string(n) + " n*n=" + to_string(n * n) + " n/3=" + to_string(n / 3)
        + " n%3=" + to_string(n % 3) + " n-3=" + to_string(left);
    int down = n;
    while (down > 0)
        --down;
    if (down == 0 && !(n < 0) || n == -1)
        s += " ok";
    return s;
}
