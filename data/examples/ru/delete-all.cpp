// Удалить все узлы, равные E, освобождая каждый.
void TForm1::Button2Click(TObject *Sender)
{
    E = Edit2->Text();
    // Сначала узлы в голове: каждый раз первым становится следующий.
    while (head != nullptr && head->value == E) {
        zveno *p = head;
        head = head->next;
        delete p;
    }
    // Затем узлы после p: p стоит на месте, пока удаляется его следующий.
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
