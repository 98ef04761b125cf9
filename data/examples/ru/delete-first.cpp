// Удалить первый узел, равный E, и освободить его.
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
        // Тот, кто вёл к p, ведёт мимо него; затем p освобождается.
        if (prev == nullptr)
            head = p->next;
        else
            prev->next = p->next;
        delete p;
    }
    for (zveno *r = head; r != nullptr; r = r->next)
        Memo2->Lines.Add(r->value);
}
