// call: Button2Click
// list: a b c b
// edit1: x
// edit2: b
// expect: ok
#include <string>
using namespace std;

// Links a node holding Edit1's text after the first node equal to Edit2's
// text, then appends the whole list to Memo2.
void TForm1::Button2Click(TObject *Sender)
{
    Text key = Edit2->Text();
    cursor = head;
    searching = true;
    while (searching && cursor != nullptr) {
        if (cursor->value == key)
            searching = false;
        else
            cursor = cursor->next;
    }
    if (cursor != nullptr) {
        newNode = new zveno{Edit1->Text(), cursor->next};
        cursor->next = newNode;
    }
    for (probe = head; probe != nullptr; probe = probe->next)
        Memo2->Lines.Add(probe->value);
}
