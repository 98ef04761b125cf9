#include <string>
using namespace std;

void TForm1::Button2Click(TObject *Sender)
{
    string s = "x";
    for (int i = 0; i < 23; i++)
        s += s;
    for (int i = 0; i < 1000; i++)
        delete new zveno{s, nullptr};
    Memo2->Lines.Add("done");
}
