// Lab tasks: the program's own check themselves, catch the usual mistakes
// with a reason a student can act on, a teacher's file is read or refused at
// its line, and `listlab --check` says the same for a class's files.

#include "Fixture.h"
#include "lab/Task.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

class TasksTest : public QObject
{
    Q_OBJECT
private slots:
    void everyBuiltInTaskChecksItsOwnSolution();
    void typicalMistakesFailWithTheirReason_data();
    void typicalMistakesFailWithTheirReason();
    void aTeachersTaskFileIsRead();
    void aMalformedTaskFileIsRefusedAtItsLine_data();
    void aMalformedTaskFileIsRefusedAtItsLine();
    void theCommandLineChecksEachFile();
};

namespace {
Lab::Task builtIn(const char *name, const char *language = "en")
{
    std::optional<Lab::Task> task = Lab::builtInTask(name, QLatin1String(language));
    if (!task)
        qFatal("no built-in task %s", name);
    return std::move(*task);
}

// A handler's body as a student writes it, with the listing the tasks' start code gives.
std::string handler(const char *body, bool listing = true)
{
    return std::string("void TForm1::Button2Click(TObject *Sender)\n{\n") + body
           + (listing ? "    for (zveno *r = head; r != nullptr; r = r->next)\n        Memo2->Lines.Add(r->value);\n" : "")
           + "}\n";
}

QString failures(const Lab::CheckResult &result)
{
    QStringList said;
    for (const Lab::Diagnostic &d : result.errors)
        said << QStringLiteral("line %1: %2").arg(d.pos.line).arg(d.message);
    if (!result.notChecked.isEmpty())
        said << result.notChecked;
    for (const Lab::TestResult &t : result.tests)
        if (!t.passed)
            said << t.name + QStringLiteral(": ") + t.why;
    return said.join(u'\n');
}

QByteArray readAll(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

void TasksTest::everyBuiltInTaskChecksItsOwnSolution()
{
    for (const std::string &name : Lab::builtInTaskNames()) {
        for (const char *language : {"en", "ru"}) {
            const Lab::Task task = builtIn(name.c_str(), language);
            const QString at = QStringLiteral("%1 (%2)").arg(QString::fromStdString(name), QLatin1String(language));
            QCOMPARE(task.name, name);
            QVERIFY2(!task.title.isEmpty() && !task.text.isEmpty(), qPrintable(at));
            // Each language its own words, and the start code's comments too.
            const bool russian = task.text.contains(QStringLiteral("Напишите"));
            QVERIFY2(russian == (QLatin1String(language) == QLatin1String("ru")), qPrintable(at));
            QVERIFY2(QString::fromStdString(task.start).contains(russian ? QStringLiteral("Ваш код") : QStringLiteral("Your code")),
                     qPrintable(at));
            QVERIFY2(task.tests.size() >= 4, qPrintable(at));
            for (const Lab::Task::Test &test : task.tests)
                QVERIFY2(test.name.contains(QRegularExpression(russian ? QStringLiteral("[а-я]") : QStringLiteral("^[A-Za-z ,]+$"))),
                         qPrintable(at + QStringLiteral(": ") + test.name));
            const Lab::CheckResult own = Lab::checkAgainst(task, task.solution);
            QVERIFY2(own.passed(), qPrintable(at + QLatin1Char('\n') + failures(own)));
            // The start compiles and is not a solution: some test tells it apart.
            const Lab::CheckResult start = Lab::checkAgainst(task, task.start);
            QVERIFY2(start.compiled(), qPrintable(at + QLatin1Char('\n') + failures(start)));
            QVERIFY2(!start.passed(), qPrintable(at));
        }
    }
    QVERIFY(!Lab::builtInTask("no-such-task", QStringLiteral("en")));
}

void TasksTest::typicalMistakesFailWithTheirReason_data()
{
    QTest::addColumn<QString>("task");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("test");
    QTest::addColumn<QString>("why");
    const auto row = [](const char *name, const char *task, const std::string &code, const char *test, const char *why) {
        QTest::newRow(name) << QString::fromLatin1(task) << QString::fromStdString(code) << QString::fromUtf8(test)
                            << QString::fromUtf8(why);
    };
    // Insert before E, but the head case forgotten: prev is null there.
    row("insert-before, head forgotten", "insert-before",
        handler("    E = Edit2->Text();\n    E1 = Edit1->Text();\n    zveno *prev = nullptr;\n    zveno *p = head;\n"
                "    while (p != nullptr && p->value != E) {\n        prev = p;\n        p = p->next;\n    }\n"
                "    if (p != nullptr)\n        prev->next = new zveno{E1, p};\n"),
        "E at the head", "prev is nullptr here");
    // After E instead of before: off by one node.
    row("insert-before, one node late", "insert-before",
        handler("    E = Edit2->Text();\n    E1 = Edit1->Text();\n    zveno *p = head;\n"
                "    while (p != nullptr && p->value != E)\n        p = p->next;\n"
                "    if (p != nullptr)\n        p->next = new zveno{E1, p->next};\n"),
        "E at the head", "at the head, «x» was expected, got «b»");
    // Case and blanks ignored where the task says byte for byte.
    row("insert-before, the first node that merely contains E", "insert-before",
        handler("    E = Edit2->Text();\n    E1 = Edit1->Text();\n    zveno *prev = nullptr;\n    zveno *p = head;\n"
                "    while (p != nullptr && p->value != E && p->value != \"B\") {\n        prev = p;\n        p = p->next;\n    }\n"
                "    if (p != nullptr) {\n        zveno *q = new zveno{E1, p};\n"
                "        if (prev == nullptr)\n            head = q;\n        else\n            prev->next = q;\n    }\n"),
        "values that differ from E only in blanks or case", "at the head, «B» was expected, got «x»");
    // Unlinked but never deleted.
    row("delete-first, a leak", "delete-first",
        handler("    E = Edit2->Text();\n    if (head != nullptr && head->value == E)\n        head = head->next;\n"
                "    else\n        for (zveno *p = head; p != nullptr && p->next != nullptr; p = p->next)\n"
                "            if (p->next->value == E) {\n                p->next = p->next->next;\n                break;\n            }\n"),
        "E at the head", "leak: not deleted when taken out of the list: «b»");
    // Deletes the node after the one equal to E.
    row("delete-first, one node late", "delete-first",
        handler("    E = Edit2->Text();\n    for (zveno *p = head; p != nullptr; p = p->next)\n"
                "        if (p->value == E && p->next != nullptr) {\n            zveno *q = p->next;\n"
                "            p->next = q->next;\n            delete q;\n            break;\n        }\n"),
        "E at the head", "at the head, «a» was expected, got «b»");
    // Stops after the first one.
    row("delete-all, only the first", "delete-all",
        handler("    E = Edit2->Text();\n    zveno *prev = nullptr;\n    zveno *p = head;\n"
                "    while (p != nullptr && p->value != E) {\n        prev = p;\n        p = p->next;\n    }\n"
                "    if (p != nullptr) {\n        if (prev == nullptr)\n            head = p->next;\n        else\n"
                "            prev->next = p->next;\n        delete p;\n    }\n"),
        "E in several nodes", "node «b» is one too many, after «c»");
    // A reversed copy: right values, new nodes.
    row("reverse, a list built anew", "reverse",
        handler("    zveno *copy = nullptr;\n    while (head != nullptr) {\n        copy = new zveno{head->value, copy};\n"
                "        zveno *p = head;\n        head = head->next;\n        delete p;\n    }\n    head = copy;\n"),
        "two nodes", "node «b» is a new one");
    // The last link not turned: the old first node still leads on.
    row("reverse, the first node's link kept", "reverse",
        handler("    if (head == nullptr)\n        return;\n    zveno *done = head;\n    zveno *rest = head->next;\n"
                "    while (rest != nullptr) {\n        zveno *after = rest->next;\n        rest->next = done;\n"
                "        done = rest;\n        rest = after;\n    }\n    head = done;\n"),
        "two nodes", "stopped at line");
    // Counting from one.
    row("count, off by one", "count",
        handler("    E = Edit2->Text();\n    int n = 1;\n    for (zveno *p = head; p != nullptr; p = p->next)\n"
                "        if (p->value == E)\n            n++;\n    Memo2->Lines.Add(std::to_string(n));\n", false),
        "the empty list", "Memo2's line 1: «0» was expected, got «1»");
    // The empty list forgotten: last is null.
    row("insert-end, empty list forgotten", "insert-end",
        handler("    E1 = Edit1->Text();\n    zveno *last = head;\n    while (last->next != nullptr)\n"
                "        last = last->next;\n    last->next = new zveno{E1, nullptr};\n"),
        "the empty list", "stopped at line 5");
    // A copy at the head and the old node deleted: the list's values are right.
    row("move-to-front, a copy made", "move-to-front",
        handler("    E = Edit2->Text();\n    zveno *prev = nullptr;\n    zveno *p = head;\n"
                "    while (p != nullptr && p->value != E) {\n        prev = p;\n        p = p->next;\n    }\n"
                "    if (p != nullptr && prev != nullptr) {\n        prev->next = p->next;\n"
                "        head = new zveno{p->value, head};\n        delete p;\n    }\n"),
        "E at the end", "node «b» is a new one");
    // Repeats unlinked, not deleted.
    row("dedupe, a leak", "dedupe",
        handler("    for (zveno *p = head; p != nullptr; p = p->next)\n        for (zveno *q = p; q->next != nullptr;)\n"
                "            if (q->next->value == p->value)\n                q->next = q->next->next;\n"
                "            else\n                q = q->next;\n"),
        "repeats at the end", "leak: not deleted when taken out of the list: «b»");
}

void TasksTest::typicalMistakesFailWithTheirReason()
{
    QFETCH(QString, task);
    QFETCH(QString, code);
    QFETCH(QString, test);
    QFETCH(QString, why);
    const Lab::CheckResult result = Lab::checkAgainst(builtIn(task.toLatin1().constData()), code.toStdString());
    QVERIFY2(result.compiled(), qPrintable(failures(result)));
    QVERIFY(!result.passed());
    const auto failed = std::find_if(result.tests.begin(), result.tests.end(),
                                     [&](const Lab::TestResult &t) { return t.name == test; });
    QVERIFY2(failed != result.tests.end(), qPrintable(test));
    QVERIFY2(!failed->passed && failed->why.contains(why), qPrintable(failures(result)));
    // What it should have come to, for the replay to draw beside the code's.
    QVERIFY(!failed->expectedList.empty() || failed->start.list.empty() || task == QLatin1String("delete-first")
            || task == QLatin1String("delete-all"));
}

void TasksTest::aTeachersTaskFileIsRead()
{
    const QByteArray file = readAll(QStringLiteral(LISTLAB_DATA "/task-example.task"));
    for (const char *language : {"en", "ru"}) {
        auto read = Lab::readTask(std::string_view(file.constData(), std::size_t(file.size())), QLatin1String(language));
        if (const auto *error = std::get_if<Lab::TaskError>(&read))
            QFAIL(qPrintable(QStringLiteral("line %1: %2").arg(error->line).arg(error->message)));
        const Lab::Task &task = std::get<Lab::Task>(read);
        QCOMPARE(task.name, std::string("build-in-order"));
        QCOMPARE(task.handler, std::string("Button1Click"));
        QVERIFY(task.frees && !task.inPlace);
        QCOMPARE(int(task.tests.size()), 3);
        const bool russian = QLatin1String(language) == QLatin1String("ru");
        QCOMPARE(task.tests[1].name, russian ? QStringLiteral("три строки") : QStringLiteral("three lines"));
        QCOMPARE(task.title, russian ? QStringLiteral("Построить список в порядке строк")
                                     : QStringLiteral("Build the list in the order of the lines"));
        QCOMPARE(task.tests[2].state.memo1, (std::vector<std::string>{" a", "", "b "}));
        QCOMPARE(task.tests[0].state.list, std::vector<std::string>{"old"});
        QVERIFY(Lab::checkAgainst(task, task.solution).passed());
        // Building by prepending, as «создание списка» does, fails: the order is reversed.
        const Lab::CheckResult prepending = Lab::checkAgainst(
            task, "void TForm1::Button1Click(TObject *Sender)\n{\n    while (head != nullptr) {\n        zveno *p = head;\n"
                  "        head = head->next;\n        delete p;\n    }\n"
                  "    for (int i = 0; i < Memo1->Lines.Count(); i++)\n        head = new zveno{Memo1->Lines[i], head};\n"
                  "    for (zveno *r = head; r != nullptr; r = r->next)\n        Memo2->Lines.Add(r->value);\n}\n");
        QVERIFY(prepending.compiled() && !prepending.passed());
        QCOMPARE(prepending.tests[1].why, QStringLiteral("at the head, «a» was expected, got «c»"));
    }
}

void TasksTest::aMalformedTaskFileIsRefusedAtItsLine_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("why");
    const QByteArray whole = "name: t\ntitle en: T\n[start]\nvoid TForm1::Button2Click(TObject *Sender)\n{\n}\n"
                             "[solution]\nvoid TForm1::Button2Click(TObject *Sender)\n{\n}\n[test one]\nlist: \"a\"\n";
    QTest::newRow("whole") << whole << 0 << QString();
    QTest::newRow("an unknown key") << QByteArray("name: t\ncolour: red\n") + whole.mid(8) << 2 << QStringLiteral("unknown key «colour»");
    QTest::newRow("no colon") << QByteArray("name: t\njust words\n") << 2 << QStringLiteral("key: value");
    QTest::newRow("a bad name") << QByteArray("name: Insert Before\n") + whole.mid(8) << 1 << QStringLiteral("lower-case");
    QTest::newRow("in place neither yes nor no") << QByteArray("in place: maybe\n") + whole << 1 << QStringLiteral("yes or no");
    QTest::newRow("a value without quotes") << whole + "E: b\n" << 13 << QStringLiteral("double quotes");
    QTest::newRow("an unclosed quote") << whole + "E1: \"x\n" << 13 << QStringLiteral("double quotes");
    QTest::newRow("two texts for E") << whole + "E: \"a\" \"b\"\n" << 13 << QStringLiteral("one text");
    QTest::newRow("a key twice in a test") << whole + "list: \"b\"\n" << 13 << QStringLiteral("a second time");
    QTest::newRow("an unknown key in a test") << whole + "size: 3\n" << 13 << QStringLiteral("a test has list");
    QTest::newRow("a second solution") << whole + "[solution]\n" << 13 << QStringLiteral("a second [solution]");
    QTest::newRow("no test") << whole.left(whole.indexOf("[test")) << 10 << QStringLiteral("no [test");
    QTest::newRow("no name") << whole.mid(8) << 1 << QStringLiteral("no name");
    QTest::newRow("too many tests") << whole + QByteArray("[test t]\n").repeated(100) << 112 << QStringLiteral("at most 100 tests");
    QTest::newRow("not UTF-8") << whole + "E: \"\xff\"\n" << 13 << QStringLiteral("not UTF-8");
}

void TasksTest::aMalformedTaskFileIsRefusedAtItsLine()
{
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(QString, why);
    const auto read = Lab::readTask(std::string_view(text.constData(), std::size_t(text.size())), QStringLiteral("en"));
    if (!line) {
        QVERIFY(std::holds_alternative<Lab::Task>(read));
        return;
    }
    QVERIFY(std::holds_alternative<Lab::TaskError>(read));
    const Lab::TaskError &error = std::get<Lab::TaskError>(read);
    QCOMPARE(error.line, line);
    QVERIFY2(error.message.contains(why), qPrintable(error.message));
}

void TasksTest::theCommandLineChecksEachFile()
{
    const Lab::Task task = builtIn("insert-before");
    QTemporaryDir dir;
    const auto write = [&](const char *name, const QByteArray &bytes) {
        QFile f(dir.filePath(QLatin1String(name)));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", name);
        return f.fileName();
    };
    const QString good = write("good.cpp", QByteArray::fromStdString(task.solution));
    const QString wrong = write("wrong.cpp", QByteArray::fromStdString(task.start));
    const QString broken = write("broken.cpp", "void TForm1::Button2Click(TObject *Sender)\n{\n    hed = nullptr;\n}\n");
    const QString badTask = write("bad.task", "name: t\ncolour: red\n");
    const auto check = [&](const QStringList &arguments) {
        QProcess listlab;
        listlab.setProcessEnvironment([] {
            QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
            e.insert(QStringLiteral("LANGUAGE"), QStringLiteral("C"));
            return e;
        }());
        listlab.start(qEnvironmentVariable("LISTLAB_BINARY"), arguments);
        listlab.waitForFinished(60'000);
        return std::tuple{listlab.exitCode(), listlab.readAllStandardOutput(), listlab.readAllStandardError()};
    };
    struct Case { QStringList arguments; int status; };
    for (const Case &c : {Case{{"--check", "insert-before", good}, 0}, Case{{"--check", "insert-before", good, wrong}, 1},
                          Case{{"--check", "insert-before", wrong, broken, good}, 2}, Case{{"--check", "no-such", good}, 3},
                          Case{{"--check", "insert-before"}, 3}, Case{{"--check", badTask, good}, 3},
                          Case{{"--check", "insert-before", dir.filePath("missing.cpp")}, 3}}) {
        const auto [status, out, err] = check(c.arguments);
        QVERIFY2(status == c.status, qPrintable(c.arguments.join(u' ') + QLatin1Char('\n') + QString::fromUtf8(err)));
    }
    // A malformed task file is named with its line.
    QVERIFY(std::get<2>(check({"--check", badTask, good})).contains(":2: unknown key"));
    // In JSON: one object a file, each test with its reason.
    const auto [status, out, err] = check({"--check", "insert-before", good, wrong, broken, "--json"});
    QCOMPARE(status, 2);
    const QJsonArray files = QJsonDocument::fromJson(out).array();
    QCOMPARE(files.size(), 3);
    QCOMPARE(files[0][QStringLiteral("file")].toString(), good);
    QVERIFY(files[0][QStringLiteral("passed")].toBool());
    QCOMPARE(files[0][QStringLiteral("tests")].toArray().size(), int(task.tests.size()));
    QVERIFY(!files[1][QStringLiteral("passed")].toBool());
    const QJsonObject failed = files[1][QStringLiteral("tests")].toArray()[1].toObject();
    QCOMPARE(failed[QStringLiteral("name")].toString(), QStringLiteral("E at the head"));
    QVERIFY(!failed[QStringLiteral("passed")].toBool());
    QVERIFY2(failed[QStringLiteral("why")].toString().startsWith(QStringLiteral("at the head, «x» was expected")),
             qPrintable(failed[QStringLiteral("why")].toString()));
    QVERIFY(!files[2][QStringLiteral("passed")].toBool());
    QCOMPARE(files[2][QStringLiteral("errors")].toArray()[0][QStringLiteral("line")].toInt(), 3);
}

LISTLAB_TEST_MAIN(TasksTest)
#include "tst_tasks.moc"
