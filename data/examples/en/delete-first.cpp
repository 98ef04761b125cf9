// Delete the first node equal to E, and free it.
void TForm1::Button2Click(TObject *Sender)
{
    E = Edit2->Text();
    zveno *prev = nullptr;
    zveno *p = head;
    while (p != nullptr && p->value != E) {
        prev = p;
        p = p->next;
    }
    if (p != nullptr) {
        // Whoever led to p leads past it; then p is freed.
        if (prev == nullptr)
            head = p->next;
        else
            prev->next = p->next;
        delete p;
    }
    for (zveno *r = head; r != nullptr; r = r->next)
        Memo2->Lines.Add(r->value);
}
