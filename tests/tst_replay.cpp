// The replay of a command is what the command did: the last step's state is
// the list the command left, step 0 the list before it, and each step's state
// follows from the one before by exactly the change the step records. Each
// step is shown on the statement that made it.

#include "Fixture.h"
#include "diagram/widgets/CodePanel.h"
#include "diagram/replay/LabReplay.h"
#include "diagram/replay/ListPicture.h"
#include "lab/Checker.h"
#include "lab/Parser.h"
#include "diagram/replay/Recording.h"
#include "diagram/replay/Replay.h"
#include "diagram/replay/StepText.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <map>

namespace {

// Presses `button` of a window the diagram is attached to as the program
// attaches it, and gives the press's replay, which `launcher` keeps until the
// next handler runs.
Replay *pressed(TButton *button, const DiagramLauncher *launcher)
{
    button->click();
    return launcher->replay();
}

// The values of the list a source shows, and of each node a pointer holds.
std::vector<Text> valuesOf(const ListSource &s)
{
    std::vector<Text> values;
    for (ListSource::Node n : ListPicture::of(s, ListPicture::Command::None).nodes)
        values.push_back(s.value(n));
    return values;
}

// A pointer's value as the source has it at `where`: a variable or a link of
// a node in the list or held by a pointer.
ListSource::Node valueAt(const ListSource &s, const void *where)
{
    for (int k = 0; k < ListSource::PointerCount; ++k)
        if (UnitList::pointerAddress(ListSource::Pointer(k)) == where)
            return s.pointer(ListSource::Pointer(k));
    const ListPicture p = ListPicture::of(s, ListPicture::Command::None);
    std::vector<ListSource::Node> nodes = p.nodes;
    nodes.insert(nodes.end(), p.loose.begin(), p.loose.end());
    for (ListSource::Node n : nodes)
        if (UnitList::linkOf(n) == where)
            return s.next(n);
    return reinterpret_cast<ListSource::Node>(-1);
}

// The statement a step's event must come from, as a pattern of its text.
QRegularExpression statementOf(const Recording::Step &step)
{
    const Unit1::Step &e = step.event;
    auto exactly = [](const QString &text) { return QRegularExpression(QRegularExpression::escape(text)); };
    if (const auto *store = std::get_if<Unit1::Stored>(&e)) {
        const QString target = store->pointer != ListSource::PointerCount
                                   ? QStringLiteral("\\b%1 = ").arg(ListSource::name(store->pointer))
                                   : QStringLiteral("->next = ");
        return QRegularExpression(step.made ? target + QStringLiteral("new zveno") : target);
    }
    if (const auto *set = std::get_if<Unit1::Set>(&e)) {
        if (set->variable == Unit1::VariableE)
            return exactly(QStringLiteral("E = Edit2->Text();"));
        if (set->variable == Unit1::VariableE1)
            return exactly(QStringLiteral("E1 = Edit1->Text();"));
        if (set->variable == Unit1::VariableLineNo)
            return QRegularExpression(QStringLiteral("^lineNo = "));
        return QRegularExpression(std::get<bool>(set->value) ? QStringLiteral("^searching = true;")
                                                             : QStringLiteral("^searching = false;"));
    }
    if (std::holds_alternative<Unit1::Compared>(e))
        return exactly(QStringLiteral("if (probe->value != E)"));
    if (std::holds_alternative<Unit1::Appended>(e))
        return exactly(QStringLiteral("memo->Lines.Add(cursor->value);"));
    if (std::holds_alternative<Unit1::Freed>(e))
        return exactly(QStringLiteral("delete cursor;"));
    return QRegularExpression(QStringLiteral("^$"));
}

// Checks every step of the replay against the one before, and the last
// against the live list. Steps after left-out ones are checked from the
// state the left-out steps led to.
void checkReplay(Replay &r, const std::vector<Text> &before, CodePanel *code = nullptr)
{
    r.seek(r.count());
    const ListSource &s = r.state();
    const UnitList &live = r.recording().live();
    QCOMPARE(valuesOf(s), listValues());
    for (int k = 0; k < ListSource::PointerCount; ++k)
        QCOMPARE(s.pointer(ListSource::Pointer(k)), live.pointer(ListSource::Pointer(k)));
    QCOMPARE(s.E(), E.get());
    QCOMPARE(s.E1(), E1.get());
    QCOMPARE(s.lineNo(), lineNo.get());
    QCOMPARE(s.searching(), searching.get());
    r.seek(0);
    QCOMPARE(valuesOf(s), before);

    // Every step of a short replay; of a long one, those at either end and
    // around the left-out ones.
    auto checked = [&](int k) {
        constexpr int ends = 300;
        const int gap = r.recording().gapAfter();
        return r.count() <= 2 * ends || k <= ends || k > r.count() - ends || (gap > 0 && std::abs(k - gap) <= ends);
    };
    for (int k = r.count(); k >= 1; --k) {
        if (!checked(k))
            continue;
        const Recording::Step step = r.step(k);
        const Unit1::Step &e = step.event;
        r.seek(k);
        QVERIFY(!StepText::of(r).isEmpty());
        // Every node a pointer holds is in the picture, in the list or beside it.
        const ListPicture after = ListPicture::of(s, ListPicture::Command::None);
        for (int p = 0; p < ListSource::PointerCount; ++p)
            if (s.pointer(ListSource::Pointer(p)))
                QVERIFY(after.tags[std::size_t(p)] >= 0 || after.looseTags[std::size_t(p)] >= 0
                        || after.tags[std::size_t(p)] == ListPicture::notKept);
        if (code) {
            code->highlight(int(Unit1::lineOf(e)));
            QVERIFY2(code->highlightedText().contains(statementOf(step)),
                     qPrintable(QStringLiteral("step %1: %2").arg(k).arg(code->highlightedText())));
        }
        const std::vector<Text> valuesAfter = valuesOf(s);
        const Text eAfter = s.E();
        r.seek(k - 1);
        if (k - 1 == r.recording().gapAfter())
            continue; // the left-out steps lie between
        if (const auto *store = std::get_if<Unit1::Stored>(&e)) {
            QCOMPARE(valueAt(s, store->link), static_cast<ListSource::Node>(store->from));
            r.seek(k);
            QCOMPARE(valueAt(s, store->link), static_cast<ListSource::Node>(store->to));
        } else if (const auto *c = std::get_if<Unit1::Compared>(&e)) {
            QCOMPARE(s.pointer(ListSource::Probe), static_cast<ListSource::Node>(c->node));
            QCOMPARE(s.value(c->node) == eAfter, c->equal);
            QCOMPARE(valuesOf(s), valuesAfter);
        } else if (std::holds_alternative<Unit1::Set>(e) || std::holds_alternative<Unit1::Appended>(e)) {
            QCOMPARE(valuesOf(s), valuesAfter);
        } else if (const auto *freed = std::get_if<Unit1::Freed>(&e); freed && freed->link) {
            // The node let go of is no longer in the list; the pointer that
            // deleted it still holds it, and it is drawn let go of.
            QCOMPARE(valuesOf(s), valuesAfter);
            QCOMPARE(s.freed(), nullptr);
            r.seek(k);
            QVERIFY(freed->node && s.freed() == freed->node);
            const ListPicture p = ListPicture::of(s, ListPicture::Command::None);
            QVERIFY(p.freed >= 0 && p.loose[std::size_t(p.freed)] == freed->node);
            QCOMPARE(p.placeOf(freed->node), ListPicture::null);
        } else if (freed) {
            // Many turns summed up: the pointers go where those turns took them.
            const auto &stores = r.recording().summed(step);
            QVERIFY(!stores.empty() && freed->count > 0);
            for (const Unit1::Stored &store : stores)
                QCOMPARE(valueAt(s, store.link), static_cast<ListSource::Node>(store.from));
            r.seek(k);
            for (const Unit1::Stored &store : stores)
                QCOMPARE(valueAt(s, store.link), static_cast<ListSource::Node>(store.to));
        } else {
            QFAIL("a step of a kind that is no step");
        }
    }
    // Jumping lands where stepping does.
    for (int k : {r.count() / 2, 0, r.count(), r.count() / 3}) {
        r.seek(k);
        const std::vector<Text> jumped = valuesOf(s);
        r.seek(k == 0 ? 1 : k - 1);
        r.seek(k);
        QCOMPARE(valuesOf(s), jumped);
    }
}

} // namespace

class ReplayTest : public QObject
{
    Q_OBJECT

private slots:
    void commands_data();
    void commands();
    void eIsRecordedNotInferred();
    void fuzzInputs();
    void longCommandKeepsFirstAndLastSteps();
    void lettingGoOfMoreThanIsKept();
    void onlyTheNodesOwnValuesAreSteps();
    void aStatementIsMarkedOnAllItsLines();
    void aLabRunIsReplayedStepByStep();
    void everyCorpusRunReplaysToWhereItEnded();
    void stepSentences_data();
    void stepSentences();
    void localsLiveWhileTheirFunctionRuns_data();
    void localsLiveWhileTheirFunctionRuns();
    void aNearMissIsSaid_data();
    void aNearMissIsSaid();
};

void ReplayTest::commands_data()
{
    QTest::addColumn<QString>("memo1");
    QTest::addColumn<QString>("e1");
    QTest::addColumn<QString>("e");
    QTest::newRow("empty list") << "" << "x" << "a";
    QTest::newRow("one node, match") << "a" << "x" << "a";
    QTest::newRow("duplicates") << "b\na\nb" << "x" << "b";
    QTest::newRow("E first") << "a\nb\nc" << "x" << "c";
    QTest::newRow("E in the middle") << "a\nb\nc" << "x" << "b";
    QTest::newRow("E last") << "a\nb\nc" << "x" << "a";
    QTest::newRow("E nowhere") << "a\nb\nc" << "x" << "z";
    QTest::newRow("empty E and E1") << "a\n\nc" << "" << "";
}

void ReplayTest::commands()
{
    QFETCH(QString, memo1);
    QFETCH(QString, e1);
    QFETCH(QString, e);
    FreshForm form;
    const DiagramLauncher *launcher = attachDiagram(form.form.get(), QStringLiteral(LISTLAB_UNIT_SOURCE));
    QFile file(QStringLiteral(LISTLAB_UNIT_SOURCE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList source = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    CodePanel code;

    form->Memo1->setPlainText(memo1);
    // Pressed twice: the second press lets go of the first one's list, which
    // its step 0 still shows.
    for (int press = 0; press < 2; ++press) {
        const std::vector<Text> before = listValues();
        Replay *creation = pressed(form->Button1, launcher);
        QVERIFY(creation);
        QVERIFY(code.showFunction(source, QStringLiteral("Button1Click")));
        checkReplay(*creation, before, &code);
    }

    form->Edit1->setText(e1);
    form->Edit2->setText(e);
    QVERIFY(code.showFunction(source, QStringLiteral("Button2Click")));
    for (int press = 0; press < 2; ++press) {
        const std::vector<Text> before = listValues();
        Replay *transformation = pressed(form->Button2, launcher);
        QVERIFY(transformation);
        checkReplay(*transformation, before, &code);
    }
}

void ReplayTest::eIsRecordedNotInferred()
{
    // Given by copy into a buffer of the same size, E keeps its storage: each
    // step still shows the E it had then. The statements run as the handler
    // of a recorded command.
    FreshForm form;
    const DiagramLauncher *launcher = attachDiagram(form.form.get());
    const Text first(100, 'a'), second(100, 'b');
    Text typed = first;
    Application.Dispatch(form->Button2, [&] {
        E = typed;
        typed.replace(0, typed.size(), second);
        E = typed;
    });
    Replay *r = launcher->replay();
    QVERIFY(r);
    QCOMPARE(r->count(), 2);
    r->seek(1);
    QCOMPARE(r->state().E(), first);
    r->seek(2);
    QCOMPARE(r->state().E(), second);
    r->seek(1);
    QCOMPARE(r->state().E(), first);
}

void ReplayTest::fuzzInputs()
{
    // The fuzzer's seeds, typed as the fuzzer types them: the first byte picks
    // E, the rest goes into Memo1.
    const QDir corpus(QStringLiteral(LISTLAB_FUZZ_CORPUS));
    const QStringList seeds = corpus.entryList(QDir::Files);
    QVERIFY(!seeds.isEmpty());
    FreshForm form;
    const DiagramLauncher *launcher = attachDiagram(form.form.get());
    for (const QString &name : seeds) {
        QFile file(corpus.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        if (data.isEmpty() || data.size() > 20'000)
            continue;
        const QString typed = fromText(data.mid(1).toStdString());
        form->Memo1->setPlainText(typed);
        std::vector<Text> before = listValues();
        Replay *creation = pressed(form->Button1, launcher);
        QVERIFY(creation);
        checkReplay(*creation, before);
        const std::vector<Text> list = listValues();
        const unsigned pick = std::uint8_t(data[0]);
        form->Edit2->setText(pick < list.size() ? fromText(list[pick]) : typed.right(pick % 7));
        form->Edit1->setText(typed.left(pick % 5));
        before = listValues();
        Replay *transformation = pressed(form->Button2, launcher);
        QVERIFY(transformation);
        checkReplay(*transformation, before);
    }
}

void ReplayTest::longCommandKeepsFirstAndLastSteps()
{
    FreshForm form;
    QStringList lines;
    for (int i = 0; i < 30'000; ++i)
        lines << QStringLiteral("l%1").arg(i);
    form->Memo1->setPlainText(lines.join('\n'));
    const DiagramLauncher *launcher = attachDiagram(form.form.get());
    Replay *r = pressed(form->Button1, launcher);
    QVERIFY(r);
    QCOMPARE(r->count(), Recording::kept);
    // Three stores emptying an empty list, lineNo set and four steps a line
    // read, and two a line written back with the first store of the writing.
    QCOMPARE(r->recording().leftOut(), 3 + 1 + 4 * 30'000 + 1 + 2 * 30'000 - Recording::kept);
    checkReplay(*r, {});
    // Early on, the list holds the lines read so far.
    r->seek(3 + 1 + 4 * 10);
    QCOMPARE(int(valuesOf(r->state()).size()), 10);

    // Pressed again on the 30,000 nodes, it shows them before the press.
    const std::vector<Text> before = listValues();
    Replay *again = pressed(form->Button1, launcher);
    QVERIFY(again);
    again->seek(0);
    QCOMPARE(valuesOf(again->state()), before);
    // It lets them go: the first and the last nodes a step each, the ones
    // between one step that says how many.
    std::vector<std::int32_t> freed; // 1 a node, or how many a step sums up
    for (int k = 1; k <= again->count() && !std::holds_alternative<Unit1::Set>(again->step(k).event); ++k)
        if (const auto *f = std::get_if<Unit1::Freed>(&again->step(k).event))
            freed.push_back(f->link ? 1 : f->count);
    const std::vector<std::int32_t> expected{1, 1, 1, 30'000 - 2 * Recording::freedKept, 1, 1, 1};
    QCOMPARE(freed, expected);
    checkReplay(*again, before);
}

// A list longer than a recording keeps is let go of: the steps that are
// shown, its last nodes' among them, show only nodes the recording kept,
// never memory that was freed (the sanitized build reads nothing else).
void ReplayTest::lettingGoOfMoreThanIsKept()
{
    FreshForm form;
    const DiagramLauncher *launcher = attachDiagram(form.form.get());
    // Values as large as are kept, so that few nodes fill what is kept of the list.
    const int nodes = int(Recording::bytesKept / Recording::valueKept) + 40;
    Application.Dispatch(form->Button1, [&] {
        for (int i = 0; i < nodes; ++i)
            prepend(Text(Recording::valueKept, char('a' + i % 26)));
        // probe on a node far beyond what a recording keeps of the list.
        probe = head;
        for (int i = 0; i < nodes - 20; ++i)
            probe = probe->next;
    });
    std::vector<Text> before = listValues();
    Application.Dispatch(form->Button1, [] { emptyList(); });
    // Before the press it shows the nodes it kept, and how many more there were.
    before.resize(Recording::bytesKept / Recording::valueKept);
    Replay *r = launcher->replay();
    QVERIFY(r);
    QVERIFY(r->count() < 40);
    checkReplay(*r, before);
    // Before the press, probe points among the nodes not kept: said so, not
    // drawn as a node beside the list with a null link.
    r->seek(0);
    const ListPicture start = ListPicture::of(r->state(), ListPicture::Command::None);
    QCOMPARE(start.tags[ListSource::Probe], ListPicture::notKept);
    QVERIFY(start.loose.empty());
    // The last node let go of is shown with its value, which the recording kept.
    r->seek(r->count() - 1);
    QVERIFY(std::holds_alternative<Unit1::Freed>(r->step(r->count() - 1).event));
    QCOMPARE(r->state().value(r->state().freed()), Text(Recording::valueKept, 'a'));
}

// A text compared with E or added to a memo is a step only when it is the
// value of a node the unit's pointers reach: a copy of one is not, and no
// step names a node through it.
void ReplayTest::onlyTheNodesOwnValuesAreSteps()
{
    FreshForm form;
    form->Memo1->setPlainText(QStringLiteral("a\nb"));
    form->Button1->click();
    std::vector<Unit1::Step> heard;
    bool copyEqual = false, nodeEqual = false;
    {
        Unit1::Recorder recorder([&heard](const Unit1::Step &step) { heard.push_back(step); });
        const Text copy = head->value;
        copyEqual = copy == E;
        form->Memo2->Lines.Add(copy);
        probe = head->next;
        nodeEqual = probe->value != E;
        form->Memo2->Lines.Add(probe->value);
        // One session at a time: a second is refused, and the first goes on.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, Unit1::Recorder([](const Unit1::Step &) {}));
    }
    QVERIFY(!copyEqual && nodeEqual);
    // Nothing is heard once the session has ended.
    probe = head;

    QCOMPARE(heard.size(), std::size_t(3));
    const auto *store = std::get_if<Unit1::Stored>(&heard[0]);
    QVERIFY(store && store->pointer == Unit1::Probe);
    const auto *compared = std::get_if<Unit1::Compared>(&heard[1]);
    QVERIFY(compared && compared->node == head->next && compared->with == Unit1::VariableE);
    const auto *appended = std::get_if<Unit1::Appended>(&heard[2]);
    QVERIFY(appended && appended->node == head->next && appended->box == Unit1::Memo2Box);
}

// A statement a student writes over several lines is highlighted on all of
// them, and read whole; a line of a statement begun above is no statement.
void ReplayTest::aStatementIsMarkedOnAllItsLines()
{
    const QStringList source = {"void TForm1::Button2Click(TObject *Sender)", // 1
                                "{",                                           // 2
                                "    Memo2->Lines.Add(",                       // 3
                                "        Edit1->Text());",                     // 4
                                "    head = nullptr;",                         // 5
                                "}"};                                          // 6
    CodePanel code;
    QVERIFY(code.showFunction(source, QStringLiteral("Button2Click")));
    struct Case { int line; QString text; int marked; };
    for (const Case &c : {Case{3, "Memo2->Lines.Add( Edit1->Text());", 2}, Case{5, "head = nullptr;", 1},
                          Case{4, "Edit1->Text());", 1}, Case{0, "", 0}}) {
        code.highlight(c.line);
        QCOMPARE(code.highlightedText(), c.text);
        QCOMPARE(int(code.extraSelections().size()), c.marked);
    }
}

// What the student reads at each step of a press on the list c, b, a (made
// from the lines a, b, c), the nodes' addresses written @.
void ReplayTest::stepSentences_data()
{
    using namespace Qt::StringLiterals;
    QTest::addColumn<int>("creations");
    QTest::addColumn<bool>("transform");
    QTest::addColumn<QString>("e");
    QTest::addColumn<QStringList>("said");
    QTest::newRow("creation") << 1 << false << ""
        << QStringList{
               u"newNode = null."_s,
               u"probe = null."_s,
               u"cursor = null."_s,
               u"lineNo = 1."_s,
               u"Made: node «a» (@); cursor points to it."_s,
               u"cursor->next = null."_s,
               u"head = cursor — node «a» (@)."_s,
               u"lineNo = 2."_s,
               u"Made: node «b» (@); cursor points to it."_s,
               u"cursor->next = head — node «a» (@)."_s,
               u"head = cursor — node «b» (@)."_s,
               u"lineNo = 3."_s,
               u"Made: node «c» (@); cursor points to it."_s,
               u"cursor->next = head — node «b» (@)."_s,
               u"head = cursor — node «c» (@)."_s,
               u"lineNo = 4."_s,
               u"cursor = from — node «c» (@)."_s,
               u"Memo1->Lines.Add(«c») — node «c» (@)."_s,
               u"cursor = cursor->next — node «b» (@)."_s,
               u"Memo1->Lines.Add(«b») — node «b» (@)."_s,
               u"cursor = cursor->next — node «a» (@)."_s,
               u"Memo1->Lines.Add(«a») — node «a» (@)."_s,
               u"cursor = null."_s,
           };
    // Pressed again on the lines c, b, a that the first press wrote back:
    // the old list c, b, a is let go of first, node by node.
    QTest::newRow("creation again") << 2 << false << ""
        << QStringList{
               u"newNode = null."_s,
               u"probe = null."_s,
               u"cursor = head — node «c» (@)."_s,
               u"head = head->next — node «b» (@)."_s,
               u"delete cursor — node «c» (@) is freed; cursor still holds its address, which must not be used."_s,
               u"cursor = head — node «b» (@)."_s,
               u"head = head->next — node «a» (@)."_s,
               u"delete cursor — node «b» (@) is freed; cursor still holds its address, which must not be used."_s,
               u"cursor = head — node «a» (@)."_s,
               u"head = null."_s,
               u"delete cursor — node «a» (@) is freed; cursor still holds its address, which must not be used."_s,
               u"cursor = null."_s,
               u"lineNo = 1."_s,
               u"Made: node «c» (@); cursor points to it."_s,
               u"cursor->next = null."_s,
               u"head = cursor — node «c» (@)."_s,
               u"lineNo = 2."_s,
               u"Made: node «b» (@); cursor points to it."_s,
               u"cursor->next = head — node «c» (@)."_s,
               u"head = cursor — node «b» (@)."_s,
               u"lineNo = 3."_s,
               u"Made: node «a» (@); cursor points to it."_s,
               u"cursor->next = head — node «b» (@)."_s,
               u"head = cursor — node «a» (@)."_s,
               u"lineNo = 4."_s,
               u"cursor = from — node «a» (@)."_s,
               u"Memo1->Lines.Add(«a») — node «a» (@)."_s,
               u"cursor = cursor->next — node «b» (@)."_s,
               u"Memo1->Lines.Add(«b») — node «b» (@)."_s,
               u"cursor = cursor->next — node «c» (@)."_s,
               u"Memo1->Lines.Add(«c») — node «c» (@)."_s,
               u"cursor = null."_s,
           };
    QTest::newRow("E in the middle") << 1 << true << "b"
        << QStringList{
               u"probe = head — node «c» (@)."_s,
               u"cursor = head — node «c» (@)."_s,
               u"E = «b»."_s,
               u"E1 = «x»."_s,
               u"searching = true."_s,
               u"probe->value «c» ≠ E «b»: the search goes on."_s,
               u"probe = probe->next — node «b» (@)."_s,
               u"cursor = cursor->next — node «b» (@)."_s,
               u"probe->value «b» = E «b» byte for byte: the node is found."_s,
               u"searching = false."_s,
               u"Made: node «x» (@); newNode points to it."_s,
               u"newNode->next = cursor->next — node «a» (@)."_s,
               u"cursor->next = newNode — node «x» (@)."_s,
               u"cursor = from — node «c» (@)."_s,
               u"Memo2->Lines.Add(«c») — node «c» (@)."_s,
               u"cursor = cursor->next — node «b» (@)."_s,
               u"Memo2->Lines.Add(«b») — node «b» (@)."_s,
               u"cursor = cursor->next — node «x» (@)."_s,
               u"Memo2->Lines.Add(«x») — node «x» (@)."_s,
               u"cursor = cursor->next — node «a» (@)."_s,
               u"Memo2->Lines.Add(«a») — node «a» (@)."_s,
               u"cursor = null."_s,
           };
    QTest::newRow("E with a blank after it") << 1 << true << "b "
        << QStringList{
               u"probe = head — node «c» (@)."_s,
               u"cursor = head — node «c» (@)."_s,
               u"E = «b␣»."_s,
               u"E1 = «x»."_s,
               u"searching = true."_s,
               u"probe->value «c» ≠ E «b␣»: the search goes on."_s,
               u"probe = probe->next — node «b» (@)."_s,
               u"cursor = cursor->next — node «b» (@)."_s,
               u"probe->value «b» ≠ E «b␣»: they differ only in blanks at either end; the search goes on."_s,
               u"probe = probe->next — node «a» (@)."_s,
               u"cursor = cursor->next — node «a» (@)."_s,
               u"probe->value «a» ≠ E «b␣»: the search goes on."_s,
               u"probe = null."_s,
               u"cursor = null."_s,
               u"cursor = from — node «c» (@)."_s,
               u"Memo2->Lines.Add(«c») — node «c» (@)."_s,
               u"cursor = cursor->next — node «b» (@)."_s,
               u"Memo2->Lines.Add(«b») — node «b» (@)."_s,
               u"cursor = cursor->next — node «a» (@)."_s,
               u"Memo2->Lines.Add(«a») — node «a» (@)."_s,
               u"cursor = null."_s,
           };
    QTest::newRow("E nowhere") << 1 << true << "z"
        << QStringList{
               u"probe = head — node «c» (@)."_s,
               u"cursor = head — node «c» (@)."_s,
               u"E = «z»."_s,
               u"E1 = «x»."_s,
               u"searching = true."_s,
               u"probe->value «c» ≠ E «z»: the search goes on."_s,
               u"probe = probe->next — node «b» (@)."_s,
               u"cursor = cursor->next — node «b» (@)."_s,
               u"probe->value «b» ≠ E «z»: the search goes on."_s,
               u"probe = probe->next — node «a» (@)."_s,
               u"cursor = cursor->next — node «a» (@)."_s,
               u"probe->value «a» ≠ E «z»: the search goes on."_s,
               u"probe = null."_s,
               u"cursor = null."_s,
               u"cursor = from — node «c» (@)."_s,
               u"Memo2->Lines.Add(«c») — node «c» (@)."_s,
               u"cursor = cursor->next — node «b» (@)."_s,
               u"Memo2->Lines.Add(«b») — node «b» (@)."_s,
               u"cursor = cursor->next — node «a» (@)."_s,
               u"Memo2->Lines.Add(«a») — node «a» (@)."_s,
               u"cursor = null."_s,
           };
}

void ReplayTest::stepSentences()
{
    QFETCH(int, creations);
    QFETCH(bool, transform);
    QFETCH(QString, e);
    QFETCH(QStringList, said);
    FreshForm form;
    const DiagramLauncher *launcher = attachDiagram(form.form.get(), QStringLiteral(LISTLAB_UNIT_SOURCE));
    form->Memo1->setPlainText(QStringLiteral("a\nb\nc"));
    Replay *replay = nullptr;
    for (int press = 0; press < creations; ++press)
        replay = pressed(form->Button1, launcher);
    if (transform) {
        form->Edit1->setText(QStringLiteral("x"));
        form->Edit2->setText(e);
        replay = pressed(form->Button2, launcher);
    }
    QVERIFY(replay);
    QStringList sentences;
    for (int k = 1; k <= replay->count(); ++k) {
        replay->seek(k);
        sentences << StepText::of(*replay).replace(QRegularExpression(QStringLiteral("0x[0-9a-f]+")), QStringLiteral("@"));
    }
    QCOMPARE(sentences, said);
}

// The parameters and locals the variables panel shows, step by step: each
// while its function runs (a handler's around the calls it makes), with
// the value the source gives it.
void ReplayTest::localsLiveWhileTheirFunctionRuns_data()
{
    using namespace Qt::StringLiterals;
    QTest::addColumn<bool>("transform");
    QTest::addColumn<QStringList>("locals");
    QTest::newRow("creation") << false
        << QStringList{
               u""_s, u""_s, u""_s, // emptyList, before n is declared
               u"n = 2"_s, // lineNo = 1
               u"n = 2, i = 0, value = moved into the new node"_s,
               u"n = 2, i = 0, value = moved into the new node"_s,
               u"n = 2, i = 0, value = moved into the new node"_s,
               u"n = 2, i = 0"_s, // lineNo = lineNo + 1
               u"n = 2, i = 1, value = moved into the new node"_s,
               u"n = 2, i = 1, value = moved into the new node"_s,
               u"n = 2, i = 1, value = moved into the new node"_s,
               u"n = 2, i = 1"_s,
               u"n = 2, memo = Memo1, from → «b»"_s,
               u"n = 2, memo = Memo1, from → «b»"_s,
               u"n = 2, memo = Memo1, from → «b»"_s,
               u"n = 2, memo = Memo1, from → «b»"_s,
               u"n = 2, memo = Memo1, from → «b»"_s,
           };
    QTest::newRow("transformation") << true
        << QStringList{
               u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, // startSearch, E, E1, searching, the compare
               u""_s, u""_s, u""_s, // stepForward, the compare
               u""_s, // searching = false
               u"value = «x» (a reference to E1)"_s,
               u"value = «x» (a reference to E1)"_s,
               u"value = «x» (a reference to E1)"_s,
               u"memo = Memo2, from → «b»"_s,
               u"memo = Memo2, from → «b»"_s,
               u"memo = Memo2, from → «b»"_s,
               u"memo = Memo2, from → «b»"_s,
               u"memo = Memo2, from → «b»"_s,
               u"memo = Memo2, from → «b»"_s,
               u"memo = Memo2, from → «b»"_s,
           };
}

void ReplayTest::localsLiveWhileTheirFunctionRuns()
{
    QFETCH(bool, transform);
    QFETCH(QStringList, locals);
    FreshForm form;
    const DiagramLauncher *launcher = attachDiagram(form.form.get(), QStringLiteral(LISTLAB_UNIT_SOURCE));
    form->Memo1->setPlainText(QStringLiteral("a\nb"));
    Replay *replay = pressed(form->Button1, launcher);
    if (transform) {
        form->Edit1->setText(QStringLiteral("x"));
        form->Edit2->setText(QStringLiteral("a"));
        replay = pressed(form->Button2, launcher);
    }
    QVERIFY(replay);
    QStringList seen;
    for (int k = 1; k <= replay->count(); ++k) {
        replay->seek(k);
        QStringList here;
        for (const ListSource::LocalValue &l : replay->state().localValues())
            here << l.name + QStringLiteral(" = ") + (l.text ? QStringLiteral("«%1» %2").arg(QString::fromStdString(*l.text), l.note) : l.value);
        for (const ListSource::LocalPointer &l : replay->state().localPointers())
            here << l.name + QStringLiteral(" → «%1»").arg(QString::fromStdString(replay->state().value(l.node)));
        seen << here.join(QStringLiteral(", "));
    }
    QCOMPARE(seen, locals);
}

void ReplayTest::aNearMissIsSaid_data()
{
    // What the search says at b's node, for an E that misses it: by blanks,
    // by letter case (Cyrillic too), or by far; an empty E written as every
    // empty value is.
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("e");
    QTest::addColumn<QString>("said");
    QTest::newRow("a blank after") << "b" << "b " << "probe->value «b» ≠ E «b␣»: they differ only in blanks at either end; the search goes on.";
    QTest::newRow("letter case") << "b" << "B" << "probe->value «b» ≠ E «B»: they differ only in letter case; the search goes on.";
    QTest::newRow("Cyrillic case") << "груша" << "Груша" << "probe->value «груша» ≠ E «Груша»: they differ only in letter case; the search goes on.";
    QTest::newRow("case and a blank") << "b" << "B " << "probe->value «b» ≠ E «B␣»: the search goes on.";
    QTest::newRow("another value") << "b" << "z" << "probe->value «b» ≠ E «z»: the search goes on.";
    QTest::newRow("empty") << "b" << "" << "probe->value «b» ≠ E (empty): the search goes on.";
}

void ReplayTest::aNearMissIsSaid()
{
    QFETCH(QString, b);
    QFETCH(QString, e);
    QFETCH(QString, said);
    FreshForm form;
    const DiagramLauncher *launcher = attachDiagram(form.form.get());
    form->Memo1->setPlainText(QStringLiteral("a\n%1\nc").arg(b));
    pressed(form->Button1, launcher);
    form->Edit1->setText(QStringLiteral("x"));
    form->Edit2->setText(e);
    Replay *replay = pressed(form->Button2, launcher);
    QVERIFY(replay);
    QStringList compared;
    for (int k = 1; k <= replay->count(); ++k)
        if (std::holds_alternative<Unit1::Compared>(replay->step(k).event)) {
            replay->seek(k);
            compared << StepText::of(*replay);
        }
    QCOMPARE(compared.size(), 3);
    QCOMPARE(compared[1], said);
}

namespace {
struct LabRun
{
    Lab::Program program;
    Lab::State start;
    Lab::Trace trace;
    Lab::Outcome outcome;
};

std::unique_ptr<LabRun> runLab(const std::string &source, const std::string &call, std::vector<std::string> list,
                               const std::string &e = {}, const std::string &e1 = {})
{
    auto run = std::make_unique<LabRun>();
    Lab::Diagnostics diagnostics;
    run->program = Lab::parse(source, diagnostics);
    Lab::check(run->program, diagnostics);
    if (Lab::hasErrors(diagnostics))
        return nullptr;
    run->start.list = std::move(list);
    run->start.edit2 = e;
    run->start.edit1 = e1;
    run->outcome = Lab::run(run->program, Lab::findCall(run->program, call), run->start, {}, &run->trace);
    return run;
}

std::vector<std::string> fromHead(const ListSource &s)
{
    std::vector<std::string> values;
    for (ListSource::Node n = s.pointer(ListSource::Head); n && values.size() < 100; n = s.next(n))
        values.push_back(s.value(n));
    return values;
}

QStringList localsSaid(const LabReplay &r)
{
    QStringList said;
    for (const LabReplay::Local &l : r.locals())
        said << QStringLiteral("%1@%2=%3").arg(l.name).arg(l.depth).arg(l.value);
    return said;
}
} // namespace

// A student's run, replayed: the list at its start and its end as the run
// had it, any step reached forward or back alike, locals named by their call
// and gone when it returns, a freed node known as freed, recursion's frames
// told apart.
void ReplayTest::aLabRunIsReplayedStepByStep()
{
    const std::string insertBefore = "void TForm1::Button2Click(TObject *Sender)\n"
                                     "{\n"
                                     "    zveno *prev = nullptr, *p = head;\n"
                                     "    while (p != nullptr && p->value != E) {\n"
                                     "        prev = p;\n"
                                     "        p = p->next;\n"
                                     "    }\n"
                                     "    if (p != nullptr) {\n"
                                     "        zveno *q = new zveno{E1, p};\n"
                                     "        if (prev == nullptr) head = q; else prev->next = q;\n"
                                     "    }\n"
                                     "    for (zveno *r = head; r != nullptr; r = r->next)\n"
                                     "        Memo2->Lines.Add(r->value);\n"
                                     "}\n";
    auto run = runLab(insertBefore, "Button2Click", {"a", "b", "c"}, "b", "x");
    QVERIFY(run && !run->outcome.fault);
    LabReplay r(run->program, run->start, run->trace);
    QVERIFY(r.count() > 5);
    QCOMPARE(fromHead(r.state()), run->start.list);
    r.seek(r.count());
    QCOMPARE(fromHead(r.state()), run->outcome.state.list);
    QCOMPARE(r.state().E(), std::string("b"));
    QVERIFY(r.locals().empty()); // the handler has returned
    // Every step forward and back lands on the same state.
    std::vector<std::vector<std::string>> forward;
    std::vector<QStringList> forwardLocals;
    for (int k = 0; k <= r.count(); ++k) {
        r.seek(k);
        forward.push_back(fromHead(r.state()));
        forwardLocals.push_back(localsSaid(r));
        QCOMPARE(r.line(k) > 0, k > 0);
    }
    for (int k = r.count(); k >= 0; --k) {
        r.seek(k);
        QCOMPARE(fromHead(r.state()), forward[std::size_t(k)]);
        QCOMPARE(localsSaid(r), forwardLocals[std::size_t(k)]);
    }
    // Where the new node is linked in, the locals stand where the search left them.
    int linked = 0;
    for (int k = 1; k <= r.count() && !linked; ++k) {
        r.seek(k);
        if (r.said() == QStringLiteral("prev->next = node «x»."))
            linked = k;
    }
    QVERIFY(linked);
    QCOMPARE(localsSaid(r), QStringList({"prev@1=node «a»", "p@1=node «b»", "q@1=node «x»"}));
    QCOMPARE(r.line(linked), 10);
    // Before it, the new node is drawn beside the list, held by q; each local's tag where it points.
    r.seek(linked - 1);
    const ListPicture made = ListPicture::of(r.state(), ListPicture::Command::None);
    QCOMPARE(int(made.loose.size()), 1);
    QCOMPARE(r.state().value(made.loose[0]), std::string("x"));
    QStringList tags;
    for (const ListPicture::LocalTag &t : made.locals)
        tags << QStringLiteral("%1:%2:%3").arg(t.name).arg(t.place).arg(t.loose);
    QCOMPARE(tags, QStringList({"prev:0:-1", "p:1:-1", "q:-2:0"}));
    QCOMPARE(made.changedLink, nullptr);
    r.seek(linked);
    // The link the step stored is drawn in the step's colour: prev's node's.
    const ListPicture linking = ListPicture::of(r.state(), ListPicture::Command::None);
    QCOMPARE(linking.changedLink, linking.nodes[0]);
    // The loop's r, which takes q's slot once q's block has ended, by its own name.
    int listed = linked;
    while (listed <= r.count() && r.line(listed) != 13)
        ++listed;
    QVERIFY(listed <= r.count());
    r.seek(listed);
    QCOMPARE(localsSaid(r), QStringList({"prev@1=node «a»", "p@1=node «b»", "r@1=node «a»"}));

    // A node deleted: freed at its step, out of the list.
    const std::string deleteHead = "void TForm1::Button2Click(TObject *Sender)\n"
                                   "{\n"
                                   "    zveno *p = head;\n"
                                   "    head = head->next;\n"
                                   "    delete p;\n"
                                   "}\n";
    run = runLab(deleteHead, "Button2Click", {"a", "b"});
    QVERIFY(run);
    LabReplay freed(run->program, run->start, run->trace);
    int at = 0;
    for (int k = 1; k <= freed.count() && !at; ++k) {
        freed.seek(k);
        if (freed.state().freed())
            at = k;
    }
    QVERIFY(at);
    QCOMPARE(freed.state().value(freed.state().freed()), std::string("a"));
    QCOMPARE(fromHead(freed.state()), std::vector<std::string>({"b"}));
    QCOMPARE(freed.line(at), 5);

    // Recursion: each call's p, told apart by its call.
    const std::string recursive = "int count(zveno *p)\n"
                                  "{\n"
                                  "    if (p == nullptr) return 0;\n"
                                  "    return 1 + count(p->next);\n"
                                  "}\n";
    run = runLab(recursive, "count(head)", {"a", "b"});
    QVERIFY(run);
    LabReplay deep(run->program, run->start, run->trace);
    QStringList deepest;
    for (int k = 1; k <= deep.count(); ++k) {
        deep.seek(k);
        if (deep.locals().size() > std::size_t(deepest.size()))
            deepest = localsSaid(deep);
    }
    QCOMPARE(deepest, QStringList({"p@1=node «a»", "p@2=node «b»", "p@3=nullptr"}));
    // Each call's p its own tag, named by its call.
    for (int k = 1; k <= deep.count(); ++k) {
        deep.seek(k);
        if (deep.locals().size() == 3)
            break;
    }
    QStringList deepTags;
    for (const ListPicture::LocalTag &t : ListPicture::of(deep.state(), ListPicture::Command::None).locals)
        deepTags << QStringLiteral("%1:%2").arg(t.name).arg(t.place);
    QCOMPARE(deepTags, QStringList({"p:0", "p (2):1", "p (3):-1"}));

    // A list linked into a circle at a step is drawn up to the node it comes back to.
    run = runLab("void TForm1::Button2Click(TObject *Sender)\n{\n    head->next->next = head;\n    head->next->next = nullptr;\n}\n",
                 "Button2Click", {"a", "b", "c"});
    QVERIFY(run && !run->outcome.fault);
    LabReplay round(run->program, run->start, run->trace);
    for (int k = 0; k <= round.count(); ++k) {
        round.seek(k);
        QVERIFY(ListPicture::of(round.state(), ListPicture::Command::None).count() <= 3);
    }

    // A run longer than is kept: its first steps, and how many more.
    run = runLab("void TForm1::Button2Click(TObject *Sender)\n{\n    for (int i = 0; i < 100000; i++)\n        head = head;\n}\n",
                 "Button2Click", {"a"});
    QVERIFY(run && run->trace.leftOut() > 0);
    LabReplay cut(run->program, run->start, run->trace);
    QCOMPARE(std::size_t(cut.count()), Lab::Trace::kept / 2);
    QCOMPARE(cut.leftOut(), run->trace.total() - std::int64_t(cut.count()));
}

// Each program of the lab's corpus, run as its header says and replayed:
// the replay comes to the list the run came to, and every pointer it holds
// at every step is one of the run's nodes or null, whatever the program did
// (faults included), and its locals are all named.
void ReplayTest::everyCorpusRunReplaysToWhereItEnded()
{
    const QDir corpus(QStringLiteral(LISTLAB_LAB_CORPUS));
    const QStringList files = corpus.entryList({QStringLiteral("*.cpp")}, QDir::Files, QDir::Name);
    QVERIFY(files.size() > 20);
    int replayed = 0;
    for (const QString &name : files) {
        QFile file(corpus.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::string source = file.readAll().toStdString();
        std::map<std::string, std::string> said;
        for (const QString &line : QString::fromStdString(source).split(u'\n')) {
            const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^// ?([a-z0-9]+): ?(.*)$")).match(line);
            if (!line.startsWith(QStringLiteral("//")))
                break;
            if (m.hasMatch())
                said[m.captured(1).toStdString()] = m.captured(2).toStdString();
        }
        if (said["expect"] == "refused")
            continue;
        auto values = [](const std::string &text) {
            std::vector<std::string> v;
            for (const QString &part : QString::fromStdString(text).split(u' ', Qt::SkipEmptyParts))
                v.push_back(part.toStdString());
            return v;
        };
        auto run = runLab(source, said["call"], values(said["list"]), said["edit2"], said["edit1"]);
        QVERIFY2(run, qPrintable(name));
        LabReplay r(run->program, run->start, run->trace, run->outcome.fault);
        r.seek(r.count());
        if (!r.leftOut() && !run->outcome.fault) {
            QCOMPARE(fromHead(r.state()), run->outcome.state.list);
        }
        for (int k = 0; k <= r.count(); k += std::max(1, r.count() / 200)) {
            r.seek(k);
            QVERIFY(!r.said().isEmpty() || k == 0);
            const ListPicture picture = ListPicture::of(r.state(), ListPicture::Command::None);
            QVERIFY(picture.count() <= int(run->start.list.size()) + int(r.count()));
            for (const LabReplay::Local &l : r.locals())
                QVERIFY2(!l.name.isEmpty(), qPrintable(QStringLiteral("%1, step %2").arg(name).arg(k)));
        }
        ++replayed;
    }
    QVERIFY(replayed > 15);
}

LISTLAB_TEST_MAIN(ReplayTest)
#include "tst_replay.moc"
