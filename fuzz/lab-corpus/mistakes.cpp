void f(zveno *p, std::string E)
{
    int n = 0
    if (p != E) p = p.nxt;
    cout << n;
    g(n);
}
int g(int a) { if (a) return 1; }
