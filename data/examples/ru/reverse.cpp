// Перевернуть список на месте: те же узлы, каждая связь развёрнута назад.
void TForm1::Button2Click(TObject *Sender)
{
    zveno *done = nullptr; // уже перевёрнутая часть
    while (head != nullptr) {
        zveno *rest = head->next; // запоминается до того, как связь развёрнута
        head->next = done;
        done = head;
        head = rest;
    }
    head = done;
    for (zveno *r = head; r != nullptr; r = r->next)
        Memo2->Lines.Add(r->value);
}
