// Count the nodes equal to E, into Memo2.
void TForm1::Button2Click(TObject *Sender)
{
    E = Edit2->Text();
    int n = 0;
    for (zveno *p = head; p != nullptr; p = p->next)
        if (p->value == E)
            n++;
    Memo2->Lines.Add(std::to_string(n));
}
