// Вставить E1 перед первым узлом, равным E.
void TForm1::Button2Click(TObject *Sender)
{
    E = Edit2->Text();
    E1 = Edit1->Text();
    // p идёт по списку; prev — узел перед ним (nullptr, пока p — голова).
    zveno *prev = nullptr;
    zveno *p = head;
    while (p != nullptr && p->value != E) {
        prev = p;
        p = p->next;
    }
    if (p != nullptr) {
        // Новый узел ведёт к p; тот, кто вёл к p, теперь ведёт к нему.
        zveno *q = new zveno{E1, p};
        if (prev == nullptr)
            head = q; // E был первым: теперь первый — новый узел
        else
            prev->next = q;
    }
    for (zveno *r = head; r != nullptr; r = r->next)
        Memo2->Lines.Add(r->value);
}
