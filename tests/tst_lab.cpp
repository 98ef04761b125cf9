// The lab's C++: what it runs comes to what the code says, what it refuses
// is reported where the mistake is, and the program's own code, run by it,
// does what the program's presses do.

#include "Fixture.h"
#include "OwnFunctions.h"
#include "lab/Checker.h"
#include "lab/Parser.h"
#include "lab/Run.h"
#include "window/Unit1Steps.h"

#include <set>
#include <unordered_map>


namespace {

struct Ran
{
    Lab::Diagnostics diagnostics;
    Lab::Outcome outcome;
    QString errors() const
    {
        QStringList all;
        for (const Lab::Diagnostic &d : diagnostics)
            all << QStringLiteral("%1:%2: %3").arg(d.pos.line).arg(d.pos.column).arg(d.message);
        return all.join(u'\n');
    }
};

Ran runLab(const std::string &source, const std::string &call, const Lab::State &start, const Lab::Limits &limits = {},
           Lab::Trace *trace = nullptr)
{
    Ran ran;
    Lab::Program program = Lab::parse(source, ran.diagnostics);
    if (!Lab::hasErrors(ran.diagnostics))
        Lab::check(program, ran.diagnostics);
    if (Lab::hasErrors(ran.diagnostics))
        return ran;
    const Lab::Call found = Lab::findCall(program, call);
    if (found.function < 0) {
        ran.diagnostics.push_back({Lab::Diagnostic::Severity::Error, {}, found.error});
        return ran;
    }
    ran.outcome = Lab::run(program, found, start, limits, trace);
    return ran;
}

std::vector<std::string> words(const QString &spaced)
{
    std::vector<std::string> out;
    for (const QString &w : spaced.split(u' ', Qt::SkipEmptyParts))
        out.push_back(w.toStdString());
    return out;
}

QString joined(const std::vector<std::string> &values)
{
    QStringList out;
    for (const std::string &v : values)
        out << QString::fromStdString(v);
    return out.join(u' ');
}

QString returnedText(const Lab::Returned &r)
{
    return std::visit(
        [](const auto &v) -> QString {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return QStringLiteral("void");
            else if constexpr (std::is_same_v<T, std::int32_t>)
                return QString::number(v);
            else if constexpr (std::is_same_v<T, bool>)
                return v ? QStringLiteral("true") : QStringLiteral("false");
            else if constexpr (std::is_same_v<T, std::string>)
                return QStringLiteral("\"%1\"").arg(QString::fromStdString(v));
            else
                return v ? QStringLiteral("node %1").arg(QString::fromStdString(*v)) : QStringLiteral("nullptr");
        },
        r);
}

std::vector<std::string> linesOf(TMemo *memo)
{
    std::vector<std::string> lines;
    for (int i = 0; i < memo->Lines.Count(); ++i)
        lines.push_back(memo->Lines[i]);
    return lines;
}


// A value a step sets, said alike of a press's and of a lab run's.
QString saidValue(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
QString saidValue(std::int32_t v) { return QString::number(v); }
QString saidValue(const std::string &v) { return fromText(v); }
QString saidValue(const Text *v) { return fromText(*v); }

// The steps of a press, as the program's traced variables report them, and
// of a lab run, said alike: the unit's pointers, node links and variables,
// nodes by the order they were first seen (the list's from head first).
class HeardPress
{
public:
    // A delete reports no line: it is placed as a replay's recording places
    // it, by the outline of the unit's source.
    explicit HeardPress(const Lab::Outline &source) : source_(source)
    {
        for (const Unit1::zveno *node = Unit1::head; node; node = node->next)
            id(node);
    }
    QStringList steps;

private:
    int id(const Unit1::zveno *node)
    {
        if (!node)
            return 0;
        const auto [at, fresh] = ids_.try_emplace(node, lastId_ + 1);
        lastId_ += fresh;
        return at->second;
    }
    void add(const Unit1::Step &step)
    {
        if (const Unit1::Line l = Unit1::lineOf(step))
            lastLine_ = l;
        const QString line = QString::number(Unit1::lineOf(step));
        auto name = [](Unit1::Variable v) { return QString::fromLatin1(Unit1::variables[v].name); };
        if (const auto *store = std::get_if<Unit1::Stored>(&step)) {
            const QString at = store->pointer != Unit1::PointerCount
                                   ? QString::fromLatin1(Unit1::pointers[store->pointer].name)
                                   : QStringLiteral("next of #%1").arg(id(store->node));
            const int from = id(store->from);
            // The node just made, whose address may be one freed before.
            if (justMade_ && store->to)
                ids_[store->to] = ++lastId_;
            justMade_ = false;
            const int to = id(store->to);
            steps << QStringLiteral("%1 store %2 #%3 -> #%4").arg(line, at).arg(from).arg(to);
        } else if (std::holds_alternative<Unit1::Made>(step)) {
            steps << QStringLiteral("made");
            justMade_ = true;
        } else if (const auto *freed = std::get_if<Unit1::Freed>(&step)) {
            steps << QStringLiteral("%1 freed #%2").arg(source_.statementAfter(int(lastLine_))).arg(id(freed->node));
        } else if (const auto *set = std::get_if<Unit1::Set>(&step)) {
            const QString value = std::visit([](const auto &v) { return saidValue(v); }, set->value);
            steps << QStringLiteral("%1 set %2 = %3").arg(line, name(set->variable), value);
        } else if (const auto *c = std::get_if<Unit1::Compared>(&step)) {
            steps << QStringLiteral("%1 compare #%2 with %3: %4").arg(line).arg(id(c->node))
                         .arg(name(c->with), c->equal ? "equal" : "differ");
        } else if (const auto *a = std::get_if<Unit1::Appended>(&step)) {
            steps << QStringLiteral("%1 append #%2 to %3").arg(line).arg(id(a->node)).arg(QLatin1String(Unit1::memoNames[a->box]));
        }
    }

    const Lab::Outline &source_;
    std::unordered_map<const Unit1::zveno *, int> ids_;
    int lastId_ = 0;
    bool justMade_ = false;
    Unit1::Line lastLine_ = 0;
    // Last: it hears from the first step on, with the rest made.
    Unit1::Recorder recorder_{[this](const Unit1::Step &step) { add(step); }};
};

QStringList saidAlike(const Lab::Trace &trace)
{
    QStringList steps;
    auto unitName = [](const Lab::VariableRef &v) {
        return v.local || v.index >= Lab::UnitGlobalCount ? QString() : QString::fromLatin1(Lab::unitGlobalName(v.index));
    };
    for (std::size_t i = 0; i < trace.size(); ++i) {
        std::visit(
            [&](const auto &step) {
                using T = std::decay_t<decltype(step)>;
                const QString line = QString::number(step.line);
                if constexpr (std::is_same_v<T, Lab::StoreStep>) {
                    const QString at = step.at.isNext ? QStringLiteral("next of #%1").arg(step.at.node) : unitName(step.at.variable);
                    if (!at.isEmpty())
                        steps << QStringLiteral("%1 store %2 #%3 -> #%4").arg(line, at).arg(step.from).arg(step.to);
                } else if constexpr (std::is_same_v<T, Lab::MadeStep>) {
                    steps << QStringLiteral("made");
                } else if constexpr (std::is_same_v<T, Lab::FreedStep>) {
                    steps << QStringLiteral("%1 freed #%2").arg(line).arg(step.node);
                } else if constexpr (std::is_same_v<T, Lab::SetStep>) {
                    const QString name = unitName(step.variable);
                    const QString value = std::visit([](const auto &v) { return saidValue(v); }, step.value);
                    if (!name.isEmpty())
                        steps << QStringLiteral("%1 set %2 = %3").arg(line, name, value);
                } else if constexpr (std::is_same_v<T, Lab::CompareStep>) {
                    if (!unitName(step.with).isEmpty())
                        steps << QStringLiteral("%1 compare #%2 with %3: %4").arg(line).arg(step.node)
                                     .arg(unitName(step.with), step.equal ? "equal" : "differ");
                } else if constexpr (std::is_same_v<T, Lab::AppendStep>) {
                    if (step.node)
                        steps << QStringLiteral("%1 append #%2 to %3").arg(line).arg(step.node)
                                     .arg(QString::fromLatin1(Lab::controlName(step.memo)));
                }
            },
            trace[i]);
    }
    return steps;
}

} // namespace

class LabTest : public QObject
{
    Q_OBJECT
private slots:
    void programsComeToWhatTheCodeSays_data();
    void programsComeToWhatTheCodeSays();
    void faultsStopAtTheirLine_data();
    void faultsStopAtTheirLine();
    void mistakesAreReportedWhereTheyAre_data();
    void mistakesAreReportedWhereTheyAre();
    void theProgramsOwnCodeDoesWhatItsPressesDoStepByStep();
    void limitsHoldAgainstAnyInput();
    void everyStepIsKept();
    void theFunctionsOfAFileAreFound();
};

void LabTest::programsComeToWhatTheCodeSays_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("listAfter");
    QTest::addColumn<QString>("memo2After");
    QTest::addColumn<QString>("returned");
    QTest::addColumn<QString>("leaks");
    const QString prelude = QStringLiteral("#include <string>\nusing namespace std;\n");
    QTest::newRow("count, for over the list") << prelude + R"(
int count(zveno *head) { int n = 0; for (zveno *p = head; p != nullptr; p = p->next) n++; return n; })"
        << "count" << "a b c" << "a b c" << "" << "3" << "";
    QTest::newRow("recursive count, 0 as null") << prelude + R"(
int count(zveno *head) { if (head == 0) return 0; return 1 + count(head->next); })"
        << "count" << "a b c d" << "a b c d" << "" << "4" << "";
    QTest::newRow("find returns the node") << prelude + R"(
zveno *find(zveno *head, const string &E) { zveno *p = head; while (p && p->value != E) p = p->next; return p; })"
        << "find" << "a b c" << "a b c" << "" << "node b" << "";
    QTest::newRow("reverse in place, two pointers in one declaration") << prelude + R"(
void reverse(zveno *&head) {
    zveno *prev = nullptr, *p = head;
    while (p) { zveno *next = p->next; p->next = prev; prev = p; p = next; }
    head = prev;
})" << "reverse" << "a b c" << "c b a" << "" << "void" << "";
    QTest::newRow("delete every node equal to E") << prelude + R"(
void removeAll(zveno *&head, const string &E) {
    while (head && head->value == E) { zveno *dead = head; head = head->next; delete dead; }
    for (zveno *p = head; p && p->next; ) {
        if (p->next->value == E) { zveno *dead = p->next; p->next = dead->next; delete dead; }
        else p = p->next;
    }
})" << "removeAll" << "b a b b c b" << "a c" << "" << "void" << "";
    QTest::newRow("insert at the end, (*p).next") << prelude + R"(
void append(zveno *&head, const string &E1) {
    zveno *node = new zveno{E1, nullptr};
    if (!head) { head = node; return; }
    zveno *p = head;
    while ((*p).next != NULL) p = (*p).next;
    (*p).next = node;
})" << "append" << "a b" << "a b X" << "" << "void" << "";
    QTest::newRow("handler, texts built with + and to_string, do") << prelude + R"(
void TForm1::Button2Click(TObject *Sender) {
    int i = 0;
    zveno *p = head;
    do {
        Memo2->Lines.Add(to_string(i) + ": " + p->value);
        i += 1;
        p = p->next;
    } while (p != nullptr);
    Memo2->Lines.Add(std::to_string(Memo2->Lines.Count()) + " lines, " + Edit1->Text());
})" << "Button2Click" << "a b" << "a b" << "0: a|1: b|2 lines, X" << "void" << "";
    QTest::newRow("break, continue, %, a global of the file's own") << prelude + R"(
int odd = 0;
int f(zveno *head) {
    int i = 0;
    while (true) {
        ++i;
        if (i % 2 == 0) continue;
        if (i > 7) break;
        odd = odd + i;
    }
    return odd * 10 / 4 - -1;
})" << "f" << "" << "" << "" << "41" << "";
    QTest::newRow("the list let go of leaks its nodes") << prelude + R"(
void TForm1::Button2Click(TObject *Sender) { head = new zveno{"only"}; })"
        << "Button2Click" << "a b" << "only" << "" << "void" << "a b";
    QTest::newRow("a const reference to a value refers to a copy") << prelude + R"(
int f(zveno *head) { const int &n = 5; const string &s = head->value + "!"; if (s == "a!") return n + 1; return n; })"
        << "f" << "a" << "a" << "" << "6" << "";
    QTest::newRow("a text moved from is left empty") << prelude + R"(
void TForm1::Button2Click(TObject *Sender) { string t = std::move(E); Memo2->Lines.Add("[" + E + "]" + t); })"
        << "Button2Click" << "a" << "a" << "[]b" << "void" << "";
    QTest::newRow("a walk through const zveno *, prototypes calling each other") << prelude + R"(
bool odd(int n);
bool even(int n) { if (n == 0) return true; return odd(n - 1); }
bool odd(int n) { if (n == 0) return false; return even(n - 1); }
bool f(const zveno *p) { int n = 0; for (; p; p = p->next) { for (int n = 0; n < 1; n++) {} n++; } return even(n); })"
        << "f(head)" << "a b c d" << "a b c d" << "" << "true" << "";
    QTest::newRow("the file's globals are made before the list") << prelude + R"(
zveno *first = head;
string f(zveno *head) { if (first == nullptr) return "none"; return first->value; })"
        << "f" << "a" << "a" << "" << "\"none\"" << "";
    QTest::newRow("Form1's memo from a function, Lines alone") << prelude + R"(
void show(zveno *p) { if (!p) return; show(p->next); Form1->Memo2->Lines.Add(p->value); }
void TForm1::Button2Click(TObject *Sender) { Memo2->Lines; show(head); })"
        << "Button2Click" << "a b" << "a b" << "b|a" << "void" << "";
    QTest::newRow("a reference to an assignment evaluates its parts once") << prelude + R"(
zveno *pick(TMemo *m, zveno *p) { m->Lines.Add("pick"); return p; }
void TForm1::Button2Click(TObject *Sender) { string &r = (pick(Memo2, head)->value = "x"); r += "y"; ++++lineNo; })"
        << "Button2Click" << "a b" << "xy b" << "pick" << "void" << "";
    QTest::newRow("a global's initial value calls a function above it") << prelude + R"(
int one() { return 1; }
int n = one() + 1;
int f(zveno *head) { return n; })"
        << "f(head)" << "a" << "a" << "" << "2" << "";
    QTest::newRow("texts compare byte for byte") << prelude + R"(
bool f(zveno *head) { return head->value < head->next->value && head->value != "é" && "B" < head->value; })"
        << "f" << "a é" << "a é" << "" << "true" << "";
}

void LabTest::programsComeToWhatTheCodeSays()
{
    QFETCH(QString, source);
    QFETCH(QString, call);
    QFETCH(QString, list);
    Lab::State start;
    start.list = words(list);
    start.edit1 = "X";
    start.edit2 = "b";
    const Ran ran = runLab(source.toStdString(), call.toStdString(), start);
    QVERIFY2(!Lab::hasErrors(ran.diagnostics), qPrintable(ran.errors()));
    QVERIFY2(!ran.outcome.fault, qPrintable(ran.outcome.fault ? ran.outcome.fault->message : QString()));
    QTEST(joined(ran.outcome.state.list), "listAfter");
    QStringList memo2;
    for (const std::string &line : ran.outcome.state.memo2)
        memo2 << QString::fromStdString(line);
    QTEST(memo2.join(u'|'), "memo2After");
    QTEST(returnedText(ran.outcome.returned), "returned");
    QTEST(joined(ran.outcome.leaks), "leaks");
}

void LabTest::faultsStopAtTheirLine_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("says");
    QTest::addColumn<QString>("listAfter");
    // What the list is when the fault stops the run: its first values.
    QTest::newRow("-> on nullptr") << "void f(zveno *&head) {\n zveno *p = head;\n while (p->next != nullptr || p) p = p->next;\n}"
                                   << "null" << 3 << "p is nullptr" << "a b";
    QTest::newRow("use after delete") << "void f(zveno *&head) {\n delete head;\n head = head->next;\n}"
                                      << "freed" << 3 << "deleted at line 2" << "";
    QTest::newRow("delete twice") << "void f(zveno *&head) {\n zveno *p = head; delete p;\n delete head; head = nullptr;\n}"
                                  << "double-delete" << 3 << "deleted already, at line 2" << "";
    QTest::newRow("a local read before it has a value") << "int f(zveno *head) {\n int n;\n n++; return n;\n}"
                                                        << "uninitialised" << 3 << "declared at line 2" << "a b";
    QTest::newRow("new zveno's next never given") << "void f(zveno *&head) {\n zveno *p = new zveno;\n head = p->next;\n}"
                                                  << "uninitialised" << 3 << "new zveno{value, nullptr}" << "a b";
    QTest::newRow("int overflow") << "int f(zveno *head) {\n int n = 2147483647;\n n += 1; return n;\n}"
                                  << "overflow" << 3 << "2,147,483,648" << "a b";
    QTest::newRow("division by zero") << "int f(zveno *head) {\n int z = 0;\n return 5 % z;\n}"
                                      << "division" << 3 << "divisor is 0" << "a b";
    QTest::newRow("a memo's line that is not there") << "void TForm1::Button2Click(TObject *Sender) {\n Memo2->Lines.Add(\"x\");\n Memo1->Lines.Add(Memo2->Lines[1]);\n}"
                                                     << "range" << 3 << "no line 1" << "a b";
    QTest::newRow("a loop that does not end") << "int f(zveno *head) {\n int n = 0;\n while (head) n++;\n return n;\n}"
                                              << "endless" << 3 << "The loop at line 3" << "a b";
    QTest::newRow("a recursion that does not end") << "int f(zveno *head) {\n int n = 0;\n return f(head) + n;\n}"
                                                   << "depth" << 3 << "f is called again" << "a b";
    QTest::newRow("nodes made without end") << "void f(zveno *&head) {\n int i = 0;\n while (true) head = new zveno{\"x\", head};\n}"
                                            << "nodes" << 3 << "nodes are made" << "x x";
    QTest::newRow("a text that doubles without end") << "int f(zveno *head) {\n string s = \"ab\";\n while (true) s = s + s;\n}"
                                                     << "memory" << 3 << "bytes" << "a b";
    QTest::newRow("a reference to a deleted node's value, read") << "string take(zveno *&head, const string &v) {\n zveno *p = head; head = head->next; delete p;\n return v;\n}\nstring f(zveno *&head) { return take(head, head->value); }"
                                                                 << "freed" << 3 << "refers to a member of the node deleted at line 2" << "b";
    QTest::newRow("a reference to a deleted node's value, written") << "void f(zveno *&head) {\n string &v = head->value; zveno *p = head; head = head->next; delete p;\n v = \"x\";\n}"
                                                                    << "freed" << 3 << "node deleted at line 2" << "b";
    QTest::newRow("a deleted node returned") << "zveno *f(zveno *&head) {\n zveno *p = head; head = head->next; delete p;\n return p;\n}"
                                             << "freed" << 4 << "returns a pointer to the node deleted at line 2" << "b";
    QTest::newRow("a local read in its own initial value") << "int f(zveno *head) {\n int lineNo = 1;\n { int lineNo = lineNo + 1; return lineNo; }\n}"
                                                           << "uninitialised" << 3 << "lineNo is read before" << "a b";
    QTest::newRow("a recursion nested in expressions") << "int g(int n) {\n if (n == 0) return 0;\n return 1 + (1 + (1 + (1 + (1 + (1 + (1 + (1 + (1 + (1 + g(n - 1)))))))))) - 10;\n}\nint f(zveno *head) { return g(499); }"
                                                       << "depth" << 3 << "nests too deeply" << "a b";
    QTest::newRow("texts that together take too much") << "void f(zveno *&head) {\n string s = \"0123456789abcdef\";\n while (true) { head = new zveno{s + s + s + s + s + s + s + s + s + s + s + s + s + s + s + s, head}; }\n}"
                                                       << "memory" << 3 << "texts take more than" << "012";
    QTest::newRow("the list left on a deleted node") << "void f(zveno *&head) {\n zveno *p = head->next;\n delete p;\n}"
                                                     << "freed" << 3 << "node 1 links to the node deleted" << "a";
}

void LabTest::faultsStopAtTheirLine()
{
    QFETCH(QString, source);
    QFETCH(QString, kind);
    QFETCH(int, line);
    QFETCH(QString, says);
    Lab::State start;
    start.list = {"a", "b"};
    Lab::Limits limits;
    limits.steps = 200'000; // as the limit acts, only sooner
    limits.nodes = 10'000;
    limits.depth = 500;
    limits.nesting = 4'000;
    limits.textBytes = 1'000'000;
    limits.bytes = 1 << 20;
    const std::string program = "using namespace std; " + source.toStdString();
    const std::string handler = "Button2Click";
    const Ran asHandler = runLab(program, source.contains(QString::fromStdString(handler)) ? handler : "f", start, limits);
    QVERIFY2(!Lab::hasErrors(asHandler.diagnostics), qPrintable(asHandler.errors()));
    const std::optional<Lab::Fault> &fault = asHandler.outcome.fault;
    QVERIFY(fault);
    QCOMPARE(QString::fromLatin1(Lab::kindName(fault->kind)), kind);
    QCOMPARE(fault->pos.line, line);
    QVERIFY2(fault->message.contains(says), qPrintable(fault->message));
    // What the run did up to the fault is kept.
    QTEST(joined(asHandler.outcome.state.list).left(3), "listAfter");
}

void LabTest::mistakesAreReportedWhereTheyAre_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("says");
    QTest::newRow("a missing ; on its line") << "void f() {\n int n = 0\n n++;\n}" << 2 << 11 << "Expected «;» at the end of this line";
    QTest::newRow("a misspelt member") << "void f(zveno *p) {\n p = p->nxt;\n}" << 2 << 9 << "did you mean next?";
    QTest::newRow("a misspelt variable") << "void f(zveno *head) {\n zveno *p = haed;\n}" << 2 << 13 << "did you mean head?";
    QTest::newRow(". for ->") << "void f(zveno *p) {\n p = p.next;\n}" << 2 << 8 << "reached with ->";
    QTest::newRow("a pointer compared with a text") << "bool f(zveno *p, const std::string &E) {\n return p != E;\n}" << 2 << 11
                                                    << "did you mean p->value != E?";
    QTest::newRow("an undeclared variable") << "void f() {\n count = 1;\n}" << 2 << 2 << "count is not declared";
    QTest::newRow("not returning on every path") << "int f(zveno *p) {\n if (p) return 1;\n}" << 3 << 1
                                                 << "does not return a value on every path";
    QTest::newRow("a function called before it is declared") << "void f() { g(); }\nvoid g() {}" << 1 << 12 << "declared further down";
    QTest::newRow("cout") << "void f() {\n cout << 1;\n}" << 2 << 2 << "Memo2->Lines.Add";
    QTest::newRow("an array") << "void f() {\n int a[3];\n}" << 2 << 7 << "An array is not part of the lab's C++";
    QTest::newRow("malloc") << "void f(zveno *p) {\n p = malloc(8);\n}" << 2 << 6 << "new zveno{value}";
    QTest::newRow("a template") << "template <typename T> void f() {}" << 1 << 1 << "A template";
    QTest::newRow("a number added to a text") << "void f(std::string s) {\n s = s + 1;\n}" << 2 << 8 << "std::to_string(n)";
    QTest::newRow("the form's memo outside the form") << "void f() {\n Memo2->Clear();\n}" << 2 << 2 << "Pass it to this function";
    QTest::newRow("string without std") << "void f() {\n string s;\n}" << 2 << 2 << "using namespace std;";
    QTest::newRow("a handler of a name the form lacks") << "void TForm1::Button3Click(TObject *Sender) {}" << 1 << 14
                                                        << "Button1Click and Button2Click";
    // At the parenthesis past the limit.
    QTest::newRow("too deep") << "void f() { int n = " + QString(300, u'(') + "1" + QString(300, u')') + "; }" << 1 << 219
                              << "nested too deeply";
    QTest::newRow("an octal number") << "int f() {\n return 010;\n}" << 2 << 9 << "octal";
    QTest::newRow("an octal escape") << "void f(std::string s) {\n s = \"a\\012\";\n}" << 2 << 8 << "octal";
    QTest::newRow("a number too large for an int") << "bool f() {\n return 2147483648 > 0;\n}" << 2 << 9 << "too large for an int";
    QTest::newRow("std::move of a memo's Lines") << "void TForm1::Button2Click(TObject *Sender) {\n int n = std::move(Memo1->Lines).Count();\n}"
                                                 << 2 << 10 << "std::move is for a variable's value";
    QTest::newRow("a global used above its declaration") << "int f() {\n return count;\n}\nint count = 0;" << 2 << 9
                                                         << "count is declared further down";
    QTest::newRow("a const node changed") << "void f(const zveno *p) {\n p->value = \"x\";\n}" << 2 << 11 << "through a const zveno *";
    QTest::newRow("a const node's pointer given away") << "zveno *f(const zveno *p) {\n zveno *q = p;\n return q;\n}" << 2 << 13
                                                       << "write const zveno * there";
    QTest::newRow("nullptr as a bool") << "void f() {\n bool b = nullptr;\n}" << 2 << 11 << "is to be of type bool";
    QTest::newRow("a pointer ordered against nullptr") << "bool f(zveno *p) {\n return p < nullptr;\n}" << 2 << 11 << "are not compared";
    QTest::newRow("delete nullptr") << "void f() {\n delete nullptr;\n}" << 2 << 9 << "delete frees a node";
    QTest::newRow("a const without its value") << "void f() {\n const int n;\n}" << 2 << 12 << "is const: give it its value";
    QTest::newRow("a word of C++ as a name") << "void f() {\n int and = 1;\n}" << 2 << 6 << "Expected a name";
    QTest::newRow("a function named as the list's head") << "int head() { return 0; }" << 1 << 5 << "give the function another name";
    QTest::newRow("an include of one's own file") << "#include \"list.h\"\nvoid f() {}" << 1 << 1 << "#include <string>";
    QTest::newRow("do while, left by break, returns nothing") << "int f(zveno *p) {\n do { if (!p) break; return 1; } while (false);\n}" << 3 << 1
                                                               << "does not return a value on every path";
    QTest::newRow("a narrowing in braces") << "void f() {\n bool b{5};\n}" << 2 << 9 << "In braces a value is not narrowed";
    QTest::newRow("wrong number of arguments") << "void g(int a) {}\nvoid f() { g(1, 2); }" << 2 << 13 << "takes 1 argument";
}

void LabTest::mistakesAreReportedWhereTheyAre()
{
    QFETCH(QString, source);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, says);
    Lab::Diagnostics diagnostics;
    Lab::Program program = Lab::parse(source.toStdString(), diagnostics);
    if (!Lab::hasErrors(diagnostics))
        Lab::check(program, diagnostics);
    QStringList errors;
    for (const Lab::Diagnostic &d : diagnostics)
        if (d.severity == Lab::Diagnostic::Severity::Error)
            errors << QStringLiteral("%1:%2: %3").arg(d.pos.line).arg(d.pos.column).arg(d.message);
    // One message for the one mistake, where it is.
    QVERIFY2(errors.size() == 1, qPrintable(errors.join(u'\n')));
    QVERIFY2(errors[0].startsWith(QStringLiteral("%1:%2: ").arg(line).arg(column)), qPrintable(errors[0]));
    QVERIFY2(errors[0].contains(says), qPrintable(errors[0]));
}

// The program's handlers and unit functions, from the source the code panel
// shows, run on the state a press starts from, come to what the press does,
// by the same steps.
void LabTest::theProgramsOwnCodeDoesWhatItsPressesDoStepByStep()
{
    const std::string functions = ownFunctions(QStringLiteral(LISTLAB_UNIT_SOURCE));
    QVERIFY(functions.find("void TForm1::Button2Click") != std::string::npos);
    const Lab::Outline outline = Lab::outline(functions);
    struct Case { QString memo1, edit1, edit2; };
    for (const Case &c : {Case{"a\nb\nc", "new", "b"}, Case{"a\nb\nc", "new", "none"}, Case{"", "new", "a"},
                          Case{"x\nx\ny", "", "x"}, Case{QString::fromUtf8("дом\nдым\n\nдом"), "E1", QString::fromUtf8("дом")}}) {
        FreshForm form;
        // A first creation, which the second lets go of.
        form->Memo1->setPlainText("old\nlist");
        form->Button1->click();
        form->Memo1->setPlainText(c.memo1);
        form->Edit1->setText(c.edit1);
        form->Edit2->setText(c.edit2);
        const QString at = QStringLiteral("Memo1 «%1», E1 «%2», E «%3»").arg(c.memo1, c.edit1, c.edit2);
        for (TButton *button : {form->Button1, form->Button2}) {
            Lab::State start;
            start.list = listValues();
            start.memo1 = linesOf(form->Memo1);
            start.memo2 = linesOf(form->Memo2);
            start.edit1 = form->Edit1->Text();
            start.edit2 = form->Edit2->Text();
            QStringList pressed;
            {
                HeardPress heard(outline);
                button->click();
                pressed = heard.steps;
            }
            const std::string handler = button == form->Button1 ? "Button1Click" : "Button2Click";
            Lab::Trace trace;
            const Ran ran = runLab(functions, handler, start, {}, &trace);
            QVERIFY2(!Lab::hasErrors(ran.diagnostics), qPrintable(ran.errors()));
            QVERIFY2(!ran.outcome.fault, qPrintable(at));
            QCOMPARE(ran.outcome.state.list, listValues());
            QCOMPARE(ran.outcome.state.memo1, linesOf(form->Memo1));
            QCOMPARE(ran.outcome.state.memo2, linesOf(form->Memo2));
            // The program frees the list it lets go of, as the code does.
            QVERIFY2(ran.outcome.leaks.empty(), qPrintable(at));
            // Step by step: the same stores, nodes made and freed, values
            // set, compared and listed, at the same lines of the same source.
            const QStringList interpreted = saidAlike(trace);
            for (qsizetype k = 0; k < std::max(pressed.size(), interpreted.size()); ++k)
                QVERIFY2(pressed.value(k) == interpreted.value(k),
                         qPrintable(QStringLiteral("%1, %2, step %3: pressed «%4», interpreted «%5»")
                                        .arg(at, QString::fromStdString(handler)).arg(k + 1)
                                        .arg(pressed.value(k), interpreted.value(k))));
            QVERIFY(!pressed.isEmpty());
        }
    }
}

// Whatever the source, reading, checking and running end, within the limits.
void LabTest::limitsHoldAgainstAnyInput()
{
    // A recursion as deep as the limit lets it go runs within the runner's
    // stack, in every build; one node more, and it is the limit that stops it.
    const std::string recursive = "using namespace std;\nint f(zveno *p) { int n = 1; string s = \"x\";\n"
                                  " if (!p) return 0; return n + f(p->next); }";
    for (const int nodes : {Lab::Limits().depth - 1, Lab::Limits().depth}) {
        Lab::State start;
        start.list.assign(std::size_t(nodes), "v");
        const Ran ran = runLab(recursive, "f(head)", start);
        QVERIFY2(!Lab::hasErrors(ran.diagnostics), qPrintable(ran.errors()));
        if (nodes < Lab::Limits().depth) {
            QVERIFY(!ran.outcome.fault);
            QCOMPARE(std::get<std::int32_t>(ran.outcome.returned), nodes);
        } else {
            QVERIFY(ran.outcome.fault);
            QCOMPARE(ran.outcome.fault->kind, Lab::Fault::Kind::Depth);
            QCOMPARE(ran.outcome.fault->pos.line, 3);
        }
    }

    struct Case { std::string source; QString kind; };
    const std::string deep = "void f() { " + std::string(5000, '{') + std::string(5000, '}') + " }";
    std::string sum = "int f(zveno *head) { return 1", walk = "int f(zveno *head) { zveno *p = head";
    for (int i = 0; i < 100'000; ++i) {
        sum += "+1";
        walk += "->next";
    }
    for (const Case &c : {Case{deep, QString()}, Case{std::string(100000, '('), QString()}, Case{sum + "; }", QString()},
                          Case{walk + "; return 0; }", QString()},
                          Case{"int f(zveno *head) { while (true) {} }", "endless"},
                          Case{"int f(zveno *head) { for (;;) { int x = 0; } }", "endless"},
                          Case{"int f(zveno *head) { int n = 0; while (true) { n = n * 2 + 1; } }", "overflow"}}) {
        Lab::Limits limits;
        limits.steps = 100'000;
        const Ran ran = runLab(c.source, "f", {}, limits);
        if (c.kind.isEmpty()) {
            QVERIFY(Lab::hasErrors(ran.diagnostics));
            continue;
        }
        QVERIFY2(!Lab::hasErrors(ran.diagnostics), qPrintable(ran.errors()));
        QVERIFY(ran.outcome.fault);
        QCOMPARE(QString::fromLatin1(Lab::kindName(ran.outcome.fault->kind)), c.kind);
        QVERIFY(ran.outcome.steps <= limits.steps + 1);
    }
}

// A run's steps: each statement and condition at its line, each local seen
// from its declaration to the end of its scope, parameters and the value
// returned with them, the nodes made by their order.
void LabTest::everyStepIsKept()
{
    const std::string source = "using namespace std;\n"          // 1
                               "zveno *last(zveno *head) {\n"     // 2: head, slot 0
                               "    zveno *p = head;\n"           // 3: p, slot 1
                               "    while (p->next) {\n"          // 4
                               "        string seen = p->value;\n" // 5: seen, slot 2, in the loop's body
                               "        p = p->next;\n"           // 6
                               "    }\n"                           // 7
                               "    int n = 0;\n"                 // 8: n, slot 2 again
                               "    return p;\n"                  // 9
                               "}\n";
    Lab::State start;
    start.list = {"a", "b", "c"};
    Lab::Trace trace;
    const Ran ran = runLab(source, "last(head)", start, {}, &trace);
    QVERIFY2(!Lab::hasErrors(ran.diagnostics), qPrintable(ran.errors()));
    QCOMPARE(returnedText(ran.outcome.returned), QStringLiteral("node c"));
    // The locals in sight at each statement and condition, as the steps say them.
    std::set<int> live;
    QStringList seen;
    for (std::size_t i = 0; i < trace.size(); ++i)
        std::visit(
            [&](const auto &step) {
                using T = std::decay_t<decltype(step)>;
                if constexpr (std::is_same_v<T, Lab::StoreStep>) {
                    if (!step.at.isNext && step.at.variable.local)
                        live.insert(step.at.variable.index);
                } else if constexpr (std::is_same_v<T, Lab::SetStep>) {
                    if (step.variable.local)
                        live.insert(step.variable.index);
                } else if constexpr (std::is_same_v<T, Lab::ScopeEndStep>) {
                    live.erase(live.lower_bound(step.fromSlot), live.end());
                } else if constexpr (std::is_same_v<T, Lab::StatementStep> || std::is_same_v<T, Lab::ConditionStep>) {
                    QStringList inScope;
                    for (const int slot : live)
                        inScope << QString::number(slot);
                    seen << QStringLiteral("%1:%2").arg(step.line).arg(inScope.join(u','));
                } else if constexpr (std::is_same_v<T, Lab::ReturnStep>) {
                    seen << QStringLiteral("return #%1").arg(std::get<Lab::PointerValue>(step.value).node);
                }
            },
            trace[i]);
    QCOMPARE(seen.join(u' '), QStringLiteral("3:0 4:0,1 5:0,1 6:0,1,2 4:0,1 5:0,1 6:0,1,2 4:0,1 8:0,1 9:0,1,2 return #3"));
    QCOMPARE(trace.total(), std::int64_t(trace.size()));

    // Of a long run, the first and the last steps are kept, as of a press.
    Lab::Limits limits;
    limits.steps = 300'000;
    Lab::Trace longTrace;
    const Ran endless = runLab("int f(zveno *head) { int n = 0; while (true) n = n + 1 - 1; }", "f(head)", start, limits,
                               &longTrace);
    QVERIFY(endless.outcome.fault);
    QCOMPARE(longTrace.size(), Lab::Trace::kept);
    QVERIFY(longTrace.leftOut() > 200'000);
    QVERIFY(std::holds_alternative<Lab::CallStep>(longTrace[0]));
    // The last kept is a step of the loop, where the limit stopped it.
    QVERIFY(!std::holds_alternative<Lab::ReturnStep>(longTrace[longTrace.size() - 1]));
    QCOMPARE(std::visit([](const auto &step) { return step.line; }, longTrace[longTrace.size() - 1]), 1);
}

// The functions a file defines and their statements, as the code panel, the
// recording and the tests take them from it: among namespaces, a class with
// functions of its own, a constructor with initialisers and lambdas, and
// declarations of other kinds.
void LabTest::theFunctionsOfAFileAreFound()
{
    const std::string source = "#include <string>\n"                             // 1
                               "namespace Unit {\n"                              // 2
                               "Ptr<zveno> head;\n"                              // 3
                               "void empty()\n"                                  // 4
                               "{\n"                                             // 5
                               "    while (head) { drop(head); }\n"              // 6
                               "}\n"                                             // 7
                               "namespace { struct Later { ~Later() { empty(); } } later; }\n" // 8
                               "} // namespace Unit\n"                           // 9
                               "TForm1::TForm1(QWidget *parent) : TForm(parent)\n" // 10
                               "{\n"                                             // 11
                               "    Button1->OnClick = [this](TObject *s) { Button1Click(s); };\n" // 12
                               "}\n"                                             // 13
                               "void TForm1::Button1Click(TObject *)\n"          // 14
                               "{ if (head) empty(); Memo1->Lines.Add(\"x\"); }\n" // 15
                               "void spread()\n"                                // 16
                               "{\n"                                             // 17
                               "    Memo1->Lines.Add(\n"                         // 18
                               "        E);\n"                                   // 19
                               "    do {\n"                                      // 20
                               "        for (int i = 0;\n"                       // 21
                               "             i < 2; ++i) head = head->next;\n"   // 22
                               "    } while (head);\n"                           // 23
                               "    return;\n"                                   // 24
                               "}\n";                                            // 25
    const Lab::Outline outline = Lab::outline(source);
    QStringList found;
    for (const Lab::FunctionOutline &f : outline.functions) {
        QStringList calls, statements;
        for (const Lab::FunctionOutline::Call &c : f.calls)
            calls << QStringLiteral("%1@%2").arg(QString::fromStdString(c.name)).arg(c.line);
        for (const Lab::StatementOutline &s : f.statements)
            statements << (s.first == s.last ? QString::number(s.first) : QStringLiteral("%1-%2").arg(s.first).arg(s.last));
        found << QStringLiteral("%1 %2-%3 [%4] {%5}")
                     .arg(QString::fromStdString(f.name)).arg(f.first).arg(f.last).arg(calls.join(u' '), statements.join(u' '));
    }
    QCOMPARE(found, QStringList({"empty 4-7 [drop@6] {6 6}", "Button1Click 14-15 [empty@15 Add@15] {15 15 15}",
                                 "spread 16-25 [Add@18] {18-19 21 22 23 24}"}));
    // The statement after one: past all its lines, within its function.
    const std::pair<int, int> after[] = {{18, 21}, {19, 21}, {22, 23}, {24, 0}, {6, 0}, {17, 18}, {30, 0}};
    for (const auto &[line, next] : after)
        QCOMPARE(outline.statementAfter(line), next);
}

LISTLAB_TEST_MAIN(LabTest)
#include "tst_lab.moc"
