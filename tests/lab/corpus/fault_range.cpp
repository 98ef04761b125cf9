// call: Button1Click
// memo1: one two three
// expect: fault range
#include <string>
using namespace std;

// One line too many: Lines runs from 0 to Count()-1.
void TForm1::Button1Click(TObject *Sender)
{
    head = nullptr;
    for (int i = 0; i <= Memo1->Lines.Count(); i++)
        head = new zveno{Memo1->Lines[i], head}; // FAULT
}
