// Measures both commands on large inputs against what the toolkit itself needs
// to show the same text. Prints microseconds per line and ratios; run headless:
//
//   QT_QPA_PLATFORM=offscreen build/bench/listlab-bench
//
// With one argument, N, only lists of N lines are measured; with "values", only
// the diagram on long values (a key, a replay step). With --peak WHAT N the
// process runs one operation once and prints its peak resident memory; the
// main run starts such processes to compare memory.

#include "DiagramBench.h"
#include "Median.h"
#include "tests/OwnFunctions.h"
#include "diagram/widgets/UnitDiagram.h"
#include "diagram/widgets/DiagramWindow.h"
#include "lab/Checker.h"
#include "lab/Parser.h"
#include "lab/Run.h"
#include "labwindow/LabWindow.h"
#include "labwindow/UnitLab.h"
#include "platform/Application.h"
#include "window/Unit1.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QProcess>
#include <QTextCursor>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

enum class Kind { Short, Wrapping, Russian };

// N lines of about ten characters; with Wrapping, every third line is long
// enough to wrap in Memo1. Russian is prose of that shape: Cyrillic words with
// the dashes, quotes and other punctuation of Russian text.
QString makeText(int n, Kind kind)
{
    static const QString prose[] = {
        QStringLiteral(" — «ёлка», сказал он"),  QStringLiteral(" „да“… № 5, не ‘так’"),
        QStringLiteral(" – ответ: “нет”, и всё"), QStringLiteral(" (см. № 12) — ещё раз"),
    };
    QString text;
    text.reserve(qsizetype(n) * 24);
    for (int i = 0; i < n; ++i) {
        text += QStringLiteral("%1 %2").arg(kind == Kind::Russian ? u"строка" : u"line").arg(i, 7, 10, QLatin1Char('0'));
        if (kind == Kind::Wrapping && i % 3 == 2)
            text += QStringLiteral(" with words that wrap");
        if (kind == Kind::Russian && i % 3 == 2)
            text += prose[i / 3 % std::size(prose)];
        text += QLatin1Char('\n');
    }
    return text;
}

// Lets the memos finish their work the way the event loop would.
void settle()
{
    QCoreApplication::processEvents();
}

// Microseconds per line of each operation and of its floor, by number of lines.
struct Figures
{
    std::map<int, double> cmd, floor;
};
std::map<std::string, Figures> results;

void report(const std::string &name, int lines, int n, double cmd, double floor)
{
    results[name].cmd[n] = cmd;
    results[name].floor[n] = floor;
    std::printf("%-34s %9d %10.3f %10.3f %7.2f\n", name.c_str(), lines, cmd, floor, cmd / floor);
    std::fflush(stdout);
}

// One timing of `op` after its own `setup`, in microseconds per line.
double timeUs(int lines, const std::function<void()> &setup, const std::function<void()> &op)
{
    setup();
    settle();
    QElapsedTimer t;
    t.start();
    op();
    settle();
    return double(t.nsecsElapsed()) / 1e3 / lines;
}


// An operation: what prepares it and what is timed.
struct Timed
{
    std::function<void()> setup, op;
};

// Medians of `runs` timings of a command and of its floor, taken in turns so
// that the shared machine's changing load falls on both alike.
std::pair<double, double> medianUs(int runs, int lines, const Timed &cmd, const Timed &floor)
{
    std::vector<double> c, f;
    for (int r = 0; r < runs; ++r) {
        c.push_back(timeUs(lines, cmd.setup, cmd.op));
        f.push_back(timeUs(lines, floor.setup, floor.op));
    }
    return {median(c), median(f)};
}

struct Bench
{
    TForm1 form;
    TMemo &twin1; // a memo like Memo1, for the floors
    TMemo &twin2; // a memo like Memo2

    // The diagram window as a user opens it; closed unless a row opens it.
    // It records every press; without it, nothing is recorded.
    DiagramLauncher *diagram;

    explicit Bench(bool recorded = true)
        : twin1(*new TMemo(&form)), twin2(*new TMemo(&form)),
          diagram(recorded ? attachDiagram(&form) : nullptr)
    {
        twin1.setGeometry(form.Memo1->geometry());
        twin2.setGeometry(form.Memo2->geometry());
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            std::fprintf(stderr, "the window was not exposed; memos may lack their width\n");
    }

    // The toolkit's own cost of replacing a memo's text with the same amount
    // and reading it back once.
    void floorCreate(const QString &text)
    {
        twin1.setPlainText(text);
        volatile qsizetype keep = twin1.toPlainText().size();
        (void)keep;
    }

    QString listText() const
    {
        QString s;
        for (Unit1::zveno *n = Unit1::head; n; n = n->next)
            s += fromText(n->value) + QLatin1Char('\n');
        return s;
    }

    void floorTransform(const QString &listing)
    {
        QTextCursor c(twin2.document());
        c.movePosition(QTextCursor::End);
        c.insertText(listing);
    }

    // Ctrl+C on all of Memo1, and the clipboard read once, as a program
    // pasting it would.
    void copyAll()
    {
        form.Memo1->selectAll();
        form.Memo1->copy();
        volatile qsizetype keep = QGuiApplication::clipboard()->text().size();
        (void)keep;
    }
};

long peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

int runPeak(const QString &what, int n)
{
    Bench b(what != QLatin1String("create"));
    const QString text = makeText(n, Kind::Short);
    if (what == QLatin1String("create") || what == QLatin1String("record")) {
        // Pressed twice, as a user presses it: the second press lets go of
        // the first one's list, whose beginning a recording keeps. Without
        // the diagram attached, nothing is recorded.
        for (int press = 0; press < 2; ++press) {
            b.form.Memo1->setPlainText(text);
            settle();
            b.form.Button1->click();
        }
    } else {
        b.twin1.setPlainText(text);
        settle();
        b.floorCreate(text);
    }
    settle();
    std::printf("%ld\n", peakKiB());
    return 0;
}

long peakOf(const QString &what, int n)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--peak"), what, QString::number(n)});
    p.waitForFinished(-1);
    return p.readAllStandardOutput().trimmed().toLong();
}

// Pasting one line with no place to break it into the shown Memo1, against
// pasting the same number of characters in words: Qt lays the first out in
// time quadratic in its length, which is why a longer line than
// TMemo::longestPastedRun is refused. Milliseconds, not microseconds a line.
void measureUnbrokenPaste(Bench &b)
{
    std::printf("%-34s %9s %10s %10s %7s\n", "paste, one line (ms)", "chars", "unbroken", "words", "ratio");
    for (int n : {10'000, 20'000, 30'000, int(TMemo::longestPastedRun), 100'000}) {
        QString unbroken(n, u'a');
        for (int i = 0; i < n; ++i)
            unbroken[i] = QChar(char16_t(u'a' + i % 26));
        const QString words = QStringLiteral("word ").repeated(n / 5);
        auto pasted = [&](const QString &text) {
            return [&b, text] {
                b.form.Memo1->clear();
                QGuiApplication::clipboard()->setText(text);
            };
        };
        // Shown and painted: the layout Qt does to show it is the cost.
        auto paste = [&b] {
            b.form.Memo1->paste();
            b.form.Memo1->repaint();
        };
        // A line above the limit is refused: timed as Qt's own paste would be.
        auto pasteAnyway = [&b, n] {
            if (n <= TMemo::longestPastedRun)
                return b.form.Memo1->paste(), b.form.Memo1->repaint();
            b.form.Memo1->QPlainTextEdit::setPlainText(QGuiApplication::clipboard()->text());
            b.form.Memo1->repaint();
        };
        const auto [slow, fast] = medianUs(3, 1000, {pasted(unbroken), pasteAnyway}, {pasted(words), paste});
        std::printf("%-34s %9d %10.1f %10.1f %7.1f\n", n > TMemo::longestPastedRun ? "  (refused: Qt's own time)" : "",
                    n, slow, fast, slow / fast);
        std::fflush(stdout);
    }
    b.form.Memo1->clear();
}

// The diagram with long values: a node of a million characters, as
// «Преобразование списка» leaves one with such an E1, and the replay of a
// press whose E1 has 200,000. A key or a step must not take the whole value's
// layout: its time stays that of a short one.
void measureLongValues(Bench &b)
{
    QString letters;
    for (int i = 0; i < 1'000'000; ++i)
        letters += QChar(u'a' + i % 26);

    Unit1::emptyList();
    for (const char *v : {"d", "c", "b", "a"})
        Unit1::prepend(v);
    Unit1::startSearch();
    Unit1::linkNewNode(toText(letters)); // after a, where newNode and probe stand
    b.diagram->open();
    // The focus starts at a, the node before the long one; both are in sight.
    const Spread arrows = measureKeys(*b.diagram, 12, Qt::Key_Right, Qt::Key_Left);
    const Spread jumps = measureKeys(*b.diagram, 12, Qt::Key_N, Qt::Key_Home, Qt::AltModifier);
    std::printf("%-34s %9d %10.2f ms, slowest %.2f ms\n", "arrow key, 1M-character value", 1'000'000,
                arrows.medianMs, arrows.maxMs);
    std::printf("%-34s %9d %10.2f ms, slowest %.2f ms\n", "Alt+N and Home, 1M-character value", 1'000'000,
                jumps.medianMs, jumps.maxMs);
    std::fflush(stdout);

    // The press is recorded as the user makes it; the main window is hidden,
    // so that Memo2 does not lay out the long line it gets (Qt's own work).
    b.form.hide();
    b.form.Memo1->setPlainText(QStringLiteral("d\nc\nb\na"));
    b.form.Button1->click();
    b.form.Edit1->setText(letters.left(200'000));
    b.form.Edit2->setText(QStringLiteral("b"));
    b.form.Button2->click();
    const Spread steps = measureReplaySteps(*b.diagram);
    std::printf("%-34s %9d %10.2f ms, slowest %.2f ms of %d steps\n", "replay step, 200k-character E1", 200'000,
                steps.medianMs, steps.maxMs, steps.count);
    std::fflush(stdout);
    b.diagram->window()->close();
    b.form.Memo2->clear();
    b.form.Edit1->clear();
    b.form.Edit2->clear();
    Unit1::emptyList();
    b.form.show();
}

} // namespace

// The lab: a student's source text to a complete run, and the program's own
// Button2Click interpreted against its native, recorded press of the same list.
void measureLab(Bench &b)
{
    const std::string student = R"(using namespace std;
// Deletes every node equal to E, then counts what is left.
int removeAll(zveno *&head, const string &E)
{
    while (head != nullptr && head->value == E) {
        zveno *dead = head;
        head = head->next;
        delete dead;
    }
    int n = 0;
    for (zveno *p = head; p != nullptr; p = p->next) {
        while (p->next != nullptr && p->next->value == E) {
            zveno *dead = p->next;
            p->next = dead->next;
            delete dead;
        }
        ++n;
    }
    return n;
})";
    auto checked = [](const std::string &source) {
        Lab::Diagnostics diagnostics;
        Lab::Program program = Lab::parse(source, diagnostics);
        Lab::check(program, diagnostics);
        if (Lab::hasErrors(diagnostics))
            std::fprintf(stderr, "the benchmark's lab source does not compile\n");
        return program;
    };
    auto ms = [](const std::function<void()> &op, int runs) {
        std::vector<double> t;
        for (int r = 0; r < runs; ++r) {
            QElapsedTimer timer;
            timer.start();
            op();
            t.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        return median(t);
    };
    std::printf("%-34s %9s %10s\n", "lab (ms, median)", "nodes", "time");
    std::printf("%-34s %9d %10.3f\n", "parse and check, a function", 0, ms([&] { checked(student); }, 101));
    for (const int n : {10, 1'000, 100'000}) {
        Lab::State start;
        for (int i = 0; i < n; ++i)
            start.list.push_back(i % 10 == 0 ? "E" : "v" + std::to_string(i));
        start.edit2 = "E";
        const double t = ms([&] {
            const Lab::Program program = checked(student);
            Lab::run(program, Lab::findCall(program, "removeAll"), start);
        }, n >= 100'000 ? 5 : 21);
        std::printf("%-34s %9d %10.3f\n", "source to run, removeAll", n, t);
    }
    // The press as the window runs it, recorded; and as the lab runs the
    // same functions on the same list, taken in turns.
    const int n = 100'000;
    b.form.Memo1->setPlainText(makeText(n, Kind::Short));
    settle();
    b.form.Button1->click();
    settle();
    b.form.Edit1->setText(QStringLiteral("new"));
    b.form.Edit2->setText(QStringLiteral("no such line"));
    Lab::State start;
    for (Unit1::zveno *node = Unit1::head; node; node = node->next)
        start.list.push_back(node->value);
    start.edit1 = b.form.Edit1->Text();
    start.edit2 = b.form.Edit2->Text();
    const Lab::Program own = checked(ownFunctions(QStringLiteral(LISTLAB_UNIT_SOURCE)));
    const Lab::Call press = Lab::findCall(own, "Button2Click");
    std::vector<double> native, interpreted;
    for (int r = 0; r < 5; ++r) {
        b.form.Memo2->Clear();
        settle();
        native.push_back(ms([&] { b.form.Button2->click(); settle(); }, 1));
        interpreted.push_back(ms([&] {
            Lab::Trace trace;
            Lab::run(own, press, start, {}, &trace);
        }, 1));
    }
    std::printf("%-34s %9d %10.3f\n", "Button2Click, native and recorded", n, median(native));
    std::printf("%-34s %9d %10.3f %7.2f\n", "Button2Click, interpreted, traced", n, median(interpreted),
                median(interpreted) / median(native));
    // F5 in the lab window as a student presses it: the program's own
    // Button2Click, checked, run on the main window's list and said.
    QStandardPaths::setTestModeEnabled(true); // the lab keeps its code in a data folder of the benchmark's own
    QFile unit(QStringLiteral(LISTLAB_UNIT_SOURCE));
    const QString unitSource = unit.open(QIODevice::ReadOnly) ? QString::fromUtf8(unit.readAll()) : QString();
    for (const int nodes : {1'000, 100'000}) {
        QFile::remove(LabWindow::keptFile());
        Lab::State list;
        for (int i = 0; i < nodes; ++i)
            list.list.push_back("line " + std::to_string(i));
        list.edit1 = "new";
        list.edit2 = "line 2";
        LabWindow window([&list] { return list; },
                         LabLauncher::ownCode(unitSource, QStringLiteral("Button2Click")));
        std::printf("%-34s %9d %10.3f\n", "F5 in the lab window", nodes,
                    ms([&] { window.run(); }, nodes >= 100'000 ? 5 : 21));
    }
    // And as a student sees it: the main window's 1,000 lines made a list,
    // F5, the replay's last step drawn in the open diagram.
    QFile::remove(LabWindow::keptFile());
    b.form.Memo1->setPlainText(makeText(1'000, Kind::Short));
    settle();
    b.form.Button1->click();
    settle();
    LabLauncher *lab = attachLab(&b.form, b.diagram, QStringLiteral(LISTLAB_UNIT_SOURCE));
    lab->open();
    b.diagram->open();
    settle();
    std::printf("%-34s %9d %10.3f\n", "F5 to the replay drawn", 1'000, ms([&] {
        lab->window()->run();
        settle();
        b.diagram->window()->grab();
    }, 21));
}

int main(int argc, char *argv[])
{
    Application.Initialize(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--peak"))
        return runPeak(args[2], args[3].toInt());

    // One size of list, "values" for the diagram's rows on long values only,
    // or "unbroken" for the paste of one long line only.
    if (args.size() == 2 && args[1] == QLatin1String("unbroken")) {
        {
            Bench b;
            measureUnbrokenPaste(b);
        }
        Application.Finalize();
        return 0;
    }
    if (args.size() == 2 && args[1] == QLatin1String("lab")) {
        {
            Bench b;
            measureLab(b);
        }
        Application.Finalize();
        return 0;
    }
    if (args.size() == 2 && args[1] == QLatin1String("values")) {
        {
            Bench b;
            measureLongValues(b);
        }
        Application.Finalize();
        return 0;
    }
    std::vector<int> sizes = {10'000, 100'000, 1'000'000};
    if (args.size() == 2)
        sizes = {args[1].toInt()};

    std::printf("%-34s %9s %10s %10s %7s\n", "operation", "lines", "us/line", "floor", "ratio");
    for (int n : sizes) {
        const int runs = n >= 1'000'000 ? 3 : 5;
        Bench b;
        Bench plain(false); // the same window without the diagram: its presses are not recorded
        for (Kind kind : {Kind::Short, Kind::Wrapping, Kind::Russian}) {
            const QString text = makeText(n, kind);
            // Pressed as a user presses it: every press is recorded for the replay.
            const Timed create{[&] { b.form.Memo1->setPlainText(text); }, [&] { b.form.Button1->click(); }};
            const auto [cmd, floor] = medianUs(runs, n, create, {[&] { b.twin1.setPlainText(text); },
                                                                 [&] { b.floorCreate(text); }});
            static const char *const names[] = {"Button1Click, short lines", "Button1Click, a third wrap",
                                                "Button1Click, Russian prose"};
            report(names[int(kind)], n, n, cmd, floor);
            // What recording costs: the press of a window that records nothing, in turns with the recorded one.
            // Any handler ends the recorded window's replay: it goes before
            // the timing, so that the row weighs the recording alone.
            const auto unrecordedSetup = [&] {
                Application.Dispatch(nullptr, [] {});
                plain.form.Memo1->setPlainText(text);
            };
            const Timed unrecorded{unrecordedSetup, [&] { plain.form.Button1->click(); }};
            const auto [recorded, notRecorded] = medianUs(runs, n, create, unrecorded);
            report("  recorded, against not recorded", n, n, recorded, notRecorded);
            if (kind == Kind::Short) {
                b.diagram->open();
                const DiagramFigures d = measureDiagram(*b.diagram, n, runs);
                b.diagram->window()->close();
                std::printf("%-34s %9d %10.4f %10.3f %7.4f\n", "diagram refresh", n, d.refreshUsPerNode, cmd,
                            d.refreshUsPerNode / cmd);
                std::printf("%-34s %9d %10.2f ms\n", "diagram frame", n, d.frameMs);
                std::printf("%-34s %9d %10.1f bytes a node\n", "diagram index", n, d.indexBytesPerNode);
            }
            if (kind != Kind::Short) {
                // Each wrapped line comes back as its pieces, each a line of its
                // own, a third more lines than went in: the same command against
                // the floor of the text it leaves.
                const QString shown = b.form.Memo1->toPlainText();
                const auto [again, shownFloor] = medianUs(runs, n, create, {[&] { b.twin1.setPlainText(shown); },
                                                                            [&] { b.floorCreate(shown); }});
                report(kind == Kind::Wrapping ? "  a third wrap, floor of result" : "  Russian prose, floor of result", n,
                       n, again, shownFloor);
            }
        }

        // Button2Click on the list of short lines, E near the end or nowhere,
        // and on the list of Russian prose, E near the end.
        struct Case { const char *name; Kind kind; std::string e; };
        for (const Case &c : {Case{"Button2Click, E near the end", Kind::Short, "line 0000002"},
                              Case{"Button2Click, E nowhere", Kind::Short, "absent"},
                              Case{"Button2Click, Russian prose", Kind::Russian, "строка 0000002"}}) {
            b.form.Memo1->setPlainText(makeText(n, c.kind));
            b.form.Button1Click(&b.form);
            const QString listing = b.listText();
            const int lines = int(listing.count(QLatin1Char('\n')));
            b.form.Edit1->setText(QStringLiteral("new"));
            b.form.Edit2->setText(fromText(c.e));
            const auto [cmd, floor] = medianUs(runs, lines,
                                               {[&] { b.form.Memo2->Clear(); }, [&] { b.form.Button2->click(); }},
                                               {[&] { b.twin2.clear(); }, [&] { b.floorTransform(listing); }});
            report(c.name, lines, n, cmd, floor);
        }

        // Pasting into an empty Memo1 against setting the same text; copying
        // all of it against reading its text once.
        const QString text = makeText(n, Kind::Short);
        const auto [paste, pasteFloor] = medianUs(
            runs, n,
            {[&] { b.form.Memo1->clear(); QGuiApplication::clipboard()->setText(text); }, [&] { b.form.Memo1->paste(); }},
            {[&] { b.twin1.clear(); }, [&] { b.twin1.setPlainText(text); }});
        report("paste, short lines", n, n, paste, pasteFloor);
        b.form.Memo1->setPlainText(text);
        b.twin1.setPlainText(text);
        const auto [copy, copyFloor] = medianUs(runs, n, {[] {}, [&] { b.copyAll(); }},
                                                {[] {}, [&] {
                                                     volatile qsizetype keep = b.twin1.toPlainText().size();
                                                     (void)keep;
                                                 }});
        report("copy, short lines", n, n, copy, copyFloor);
    }

    {
        Bench b;
        measureLongValues(b);
        measureUnbrokenPaste(b);
    }

    // Linear work keeps its time per line: ten times the lines, ten times the time.
    if (sizes.size() > 1) {
        const int small = sizes[sizes.size() - 2], large = sizes.back();
        std::printf("\ngrowth from %d to %d lines (time ratio)\n", small, large);
        for (const auto &[name, f] : results)
            std::printf("%-34s %10.1fx %9.1fx\n", name.c_str(),
                        f.cmd.at(large) * large / (f.cmd.at(small) * small),
                        f.floor.at(large) * large / (f.floor.at(small) * small));
    }

    const int peakN = sizes.back();
    const long cmdPeak = peakOf(QStringLiteral("create"), peakN);
    const long floorPeak = peakOf(QStringLiteral("floor"), peakN);
    std::printf("%-34s %9d %9ld KiB %7ld KiB %6.2f\n", "peak memory, Button1Click", peakN, cmdPeak,
                floorPeak, double(cmdPeak) / double(floorPeak));
    const long recordPeak = peakOf(QStringLiteral("record"), peakN);
    std::printf("%-34s %9d %9ld KiB %7ld KiB %+6ld MiB\n", "peak memory, recorded press", peakN, recordPeak,
                cmdPeak, (recordPeak - cmdPeak) / 1024);
    Application.Finalize();
    return 0;
}
