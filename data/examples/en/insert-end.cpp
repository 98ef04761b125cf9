// Insert E1 at the end of the list.
void TForm1::Button2Click(TObject *Sender)
{
    E1 = Edit1->Text();
    zveno *q = new zveno{E1, nullptr};
    if (head == nullptr) {
        head = q; // an empty list: the new node is all of it
    } else {
        // The last node is the one whose next is nullptr.
        zveno *last = head;
        while (last->next != nullptr)
            last = last->next;
        last->next = q;
    }
    for (zveno *r = head; r != nullptr; r = r->next)
        Memo2->Lines.Add(r->value);
}
