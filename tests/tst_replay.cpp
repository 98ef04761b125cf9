// The replay of a command is what the command did: the last step's state is
// the list the command left, and each step's state follows from the one before
// by exactly the change the step records.

#include "Fixture.h"
#include "diagram/ListPicture.h"
#include "diagram/Replay.h"

#include <QDir>
#include <QFile>

namespace {

NodeListSource<zveno> &liveList()
{
    static NodeListSource<zveno> live({head, Unit1::cursor, probe, newNode, E, E1, lineNo, searching});
    return live;
}

Replay *recording = nullptr;

// Presses `button` with its steps recorded.
std::unique_ptr<Replay> recorded(TButton *button)
{
    auto replay = std::make_unique<Replay>(liveList());
    recording = replay.get();
    StepTrace::sink = [](const StepTrace::Event &e) { recording->record(e); };
    button->click();
    StepTrace::sink = nullptr;
    return replay;
}

// The list a source shows, node by node.
std::vector<ListSource::Node> nodesOf(const ListSource &s)
{
    return ListPicture::of(s, ListPicture::Command::None).nodes;
}

// A pointer's value as the source has it at `where`: a variable or a link.
ListSource::Node valueAt(const ListSource &s, const void *where, const std::vector<ListSource::Node> &nodes)
{
    for (int k = 0; k < ListSource::PointerCount; ++k)
        if (s.pointerAddress(ListSource::Pointer(k)) == where)
            return s.pointer(ListSource::Pointer(k));
    // A link of a node in the list, or of one a pointer holds before it is linked in.
    std::vector<ListSource::Node> candidates = nodes;
    for (int k = 0; k < ListSource::PointerCount; ++k)
        if (ListSource::Node n = s.pointer(ListSource::Pointer(k)))
            candidates.push_back(n);
    for (ListSource::Node n : candidates)
        if (s.nextAddress(n) == where)
            return s.next(n);
    return reinterpret_cast<ListSource::Node>(-1);
}

// Checks every step of the replay against the one before, and the last
// against the live list. Steps after left-out ones are checked from the
// state the left-out steps led to.
void checkReplay(Replay &r)
{
    r.seek(r.count());
    const ListSource &s = r.state();
    QCOMPARE(nodesOf(s), nodesOf(liveList()));
    for (int k = 0; k < ListSource::PointerCount; ++k)
        QCOMPARE(s.pointer(ListSource::Pointer(k)), liveList().pointer(ListSource::Pointer(k)));
    QCOMPARE(s.E(), E);
    QCOMPARE(s.E1(), E1);
    QCOMPARE(s.lineNo(), lineNo);
    QCOMPARE(s.searching(), searching);

    // Every step of a short replay; of a long one, those at either end and
    // around the left-out ones.
    auto checked = [&](int k) {
        constexpr int ends = 300;
        const int gap = r.gapAfter();
        return r.count() <= 2 * ends || k <= ends || k > r.count() - ends || (gap > 0 && std::abs(k - gap) <= ends);
    };
    for (int k = r.count(); k >= 1; --k) {
        if (!checked(k))
            continue;
        const StepTrace::Event e = r.step(k).event;
        r.seek(k);
        const std::vector<ListSource::Node> after = nodesOf(s);
        QVERIFY(!r.describe().isEmpty());
        QVERIFY(r.line() > 0);
        const ListSource::Node probeAfter = s.pointer(ListSource::Probe);
        const Text eAfter = s.E();
        r.seek(k - 1);
        if (k - 1 == r.gapAfter())
            continue; // the left-out steps lie between
        const std::vector<ListSource::Node> before = nodesOf(s);
        switch (e.kind) {
        case StepTrace::Event::Reset:
            QVERIFY(after.empty());
            break;
        case StepTrace::Event::Store:
            QCOMPARE(valueAt(s, e.where, before), e.from);
            r.seek(k);
            QCOMPARE(valueAt(s, e.where, after), e.to);
            break;
        case StepTrace::Event::Create:
            // A new node, not yet in the list; nothing else changes.
            QVERIFY(std::find(before.begin(), before.end(), e.where) == before.end());
            QCOMPARE(after, before);
            break;
        case StepTrace::Event::Compare:
            QCOMPARE(probeAfter, e.where);
            QCOMPARE(s.value(e.where) == eAfter, e.equal);
            QCOMPARE(after, before);
            break;
        case StepTrace::Event::Append:
            QCOMPARE(after, before);
            break;
        }
    }
    // Jumping lands where stepping does.
    for (int k : {r.count() / 2, 0, r.count(), r.count() / 3}) {
        r.seek(k);
        const std::vector<ListSource::Node> jumped = nodesOf(s);
        r.seek(k == 0 ? 1 : k - 1);
        r.seek(k);
        QCOMPARE(nodesOf(s), jumped);
    }
}

} // namespace

class ReplayTest : public QObject
{
    Q_OBJECT

private slots:
    void commands_data();
    void commands();
    void fuzzInputs();
    void longCommandKeepsFirstAndLastSteps();
};

void ReplayTest::commands_data()
{
    QTest::addColumn<QString>("memo1");
    QTest::addColumn<QString>("e1");
    QTest::addColumn<QString>("e");
    QTest::newRow("empty list") << "" << "x" << "a";
    QTest::newRow("one node, match") << "a" << "x" << "a";
    QTest::newRow("duplicates") << "b\na\nb" << "x" << "b";
    QTest::newRow("match at head") << "a\nb\nc" << "x" << "c";
    QTest::newRow("match in the middle") << "a\nb\nc" << "x" << "b";
    QTest::newRow("match at the end") << "a\nb\nc" << "x" << "a";
    QTest::newRow("no match") << "a\nb\nc" << "x" << "z";
    QTest::newRow("empty E and E1") << "a\n\nc" << "" << "";
}

void ReplayTest::commands()
{
    QFETCH(QString, memo1);
    QFETCH(QString, e1);
    QFETCH(QString, e);
    FreshForm form;
    form->Memo1->setPlainText(memo1);
    std::unique_ptr<Replay> creation = recorded(form->Button1);
    QCOMPARE(creation->step(1).event.kind, StepTrace::Event::Reset);
    checkReplay(*creation);

    form->Edit1->setText(e1);
    form->Edit2->setText(e);
    std::unique_ptr<Replay> transformation = recorded(form->Button2);
    checkReplay(*transformation);
    // Replayed twice over: a second press starts from the first one's list.
    std::unique_ptr<Replay> again = recorded(form->Button2);
    checkReplay(*again);
}

void ReplayTest::fuzzInputs()
{
    // The fuzzer's seeds, typed as the fuzzer types them: the first byte picks
    // E, the rest goes into Memo1.
    const QDir corpus(QStringLiteral(LISTLAB_FUZZ_CORPUS));
    const QStringList seeds = corpus.entryList(QDir::Files);
    QVERIFY(!seeds.isEmpty());
    FreshForm form;
    for (const QString &name : seeds) {
        QFile file(corpus.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        if (data.isEmpty() || data.size() > 20'000)
            continue;
        const QString typed = fromText(data.mid(1).toStdString());
        form->Memo1->setPlainText(typed);
        std::unique_ptr<Replay> creation = recorded(form->Button1);
        checkReplay(*creation);
        const std::vector<Text> list = listValues();
        const unsigned pick = std::uint8_t(data[0]);
        form->Edit2->setText(pick < list.size() ? fromText(list[pick]) : typed.right(pick % 7));
        form->Edit1->setText(typed.left(pick % 5));
        std::unique_ptr<Replay> transformation = recorded(form->Button2);
        checkReplay(*transformation);
    }
}

void ReplayTest::longCommandKeepsFirstAndLastSteps()
{
    FreshForm form;
    QStringList lines;
    for (int i = 0; i < 30'000; ++i)
        lines << QStringLiteral("l%1").arg(i);
    form->Memo1->setPlainText(lines.join('\n'));
    std::unique_ptr<Replay> r = recorded(form->Button1);
    QCOMPARE(r->count(), Replay::kept);
    // A reset, four steps a line and two a line written back, and the first store of the writing.
    QCOMPARE(r->leftOut(), 1 + 4 * 30'000 + 1 + 2 * 30'000 - Replay::kept);
    checkReplay(*r);
    // Early on, the list holds the lines read so far.
    r->seek(1 + 4 * 10);
    QCOMPARE(int(nodesOf(r->state()).size()), 10);
}

LISTLAB_TEST_MAIN(ReplayTest)
#include "tst_replay.moc"
