using namespace std;

void removeAll(zveno *&head, const string &E)
{
    while (head && head->value == E) {
        zveno *dead = head;
        head = head->next;
        delete dead;
    }
    for (zveno *p = head; p && p->next;) {
        if (p->next->value == E) {
            zveno *dead = p->next;
            p->next = dead->next;
            delete dead;
        } else {
            p = p->next;
        }
    }
}
