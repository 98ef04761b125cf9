// expect: refused
#include <string>
using namespace std;

// Text is a function here, not a property: it needs ().
void TForm1::Button2Click(TObject *Sender)
{
    string v = Edit1->Text;
    head = new zveno{v, head};
}
