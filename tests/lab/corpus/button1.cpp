// call: Button1Click
// memo1: one two three
// expect: ok
#include <string>
using namespace std;

// Builds the list from Memo1, each line going to the front, then shows the
// list (so the lines come back reversed).
void TForm1::Button1Click(TObject *Sender)
{
    head = NULL;
    for (int i = 0; i < Memo1->Lines.Count(); i++)
        head = new zveno{Memo1->Lines[i], head};
    Memo1->Clear();
    lineNo = 0;
    for (zveno *p = head; p != NULL; p = p->next) {
        Memo1->Lines.Add(p->value);
        lineNo++;
    }
}
