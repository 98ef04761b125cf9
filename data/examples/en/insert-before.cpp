// Insert E1 before the first node equal to E.
void TForm1::Button2Click(TObject *Sender)
{
    E = Edit2->Text();
    E1 = Edit1->Text();
    // p walks the list; prev is the node before it (nullptr while p is head).
    zveno *prev = nullptr;
    zveno *p = head;
    while (p != nullptr && p->value != E) {
        prev = p;
        p = p->next;
    }
    if (p != nullptr) {
        // The new node leads to p; whoever led to p now leads to it.
        zveno *q = new zveno{E1, p};
        if (prev == nullptr)
            head = q; // E was the first: the new node is the first now
        else
            prev->next = q;
    }
    for (zveno *r = head; r != nullptr; r = r->next)
        Memo2->Lines.Add(r->value);
}
