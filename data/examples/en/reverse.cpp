// Reverse the list in place: the same nodes, each link turned back.
void TForm1::Button2Click(TObject *Sender)
{
    zveno *done = nullptr; // the part already reversed
    while (head != nullptr) {
        zveno *rest = head->next; // kept before the link is turned
        head->next = done;
        done = head;
        head = rest;
    }
    head = done;
    for (zveno *r = head; r != nullptr; r = r->next)
        Memo2->Lines.Add(r->value);
}
