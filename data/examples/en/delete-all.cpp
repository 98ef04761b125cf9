// Delete every node equal to E, freeing each.
void TForm1::Button2Click(TObject *Sender)
{
    E = Edit2->Text();
    // First the ones at the head: each time the next node becomes the first.
    while (head != nullptr && head->value == E) {
        zveno *p = head;
        head = head->next;
        delete p;
    }
    // Then the ones after p: p stays where it is while its next is deleted.
    zveno *p = head;
    while (p != nullptr && p->next != nullptr) {
        if (p->next->value == E) {
            zveno *q = p->next;
            p->next = q->next;
            delete q;
        } else {
            p = p->next;
        }
    }
    for (zveno *r = head; r != nullptr; r = r->next)
        Memo2->Lines.Add(r->value);
}
