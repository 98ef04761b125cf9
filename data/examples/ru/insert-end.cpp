// Вставить E1 в конец списка.
void TForm1::Button2Click(TObject *Sender)
{
    E1 = Edit1->Text();
    zveno *q = new zveno{E1, nullptr};
    if (head == nullptr) {
        head = q; // пустой список: новый узел и есть весь список
    } else {
        // Последний узел — тот, у которого next равен nullptr.
        zveno *last = head;
        while (last->next != nullptr)
            last = last->next;
        last->next = q;
    }
    for (zveno *r = head; r != nullptr; r = r->next)
        Memo2->Lines.Add(r->value);
}
