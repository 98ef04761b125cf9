#include "lab/CommandLine.h"

#include "lab/Checker.h"
#include "lab/Parser.h"
#include "lab/Run.h"
#include "lab/Task.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>

namespace Lab {

namespace {

const QString runName = QStringLiteral("run"), callName = QStringLiteral("call"),
              listName = QStringLiteral("list-file"), memoName = QStringLiteral("memo1-file"),
              edit1Name = QStringLiteral("edit1"), edit2Name = QStringLiteral("edit2"), jsonName = QStringLiteral("json"),
              checkName = QStringLiteral("check");

// A lab file, or a state's, is a few pages: a larger one is a mistake.
constexpr qint64 largestFile = 16 * 1024 * 1024;

class Messages
{
    Q_DECLARE_TR_FUNCTIONS(Lab)
public:
    static QString cannotRead(const QString &file, const QString &why)
    {
        return tr("Cannot read %1: %2").arg(file, why);
    }
};

std::optional<std::string> readFile(const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s\n", qPrintable(Messages::cannotRead(name, file.errorString())));
        return std::nullopt;
    }
    if (file.size() > largestFile) {
        std::fprintf(stderr, "%s\n",
                     qPrintable(Messages::cannotRead(
                         name, QCoreApplication::translate("Lab", "it is larger than %L1 bytes.").arg(largestFile))));
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

// One value a line; a line's end is LF or CR LF, and the last line may have none.
std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

QJsonArray array(const std::vector<std::string> &values)
{
    QJsonArray a;
    for (const std::string &v : values)
        a.append(fromBytes(v));
    return a;
}

QJsonValue returnedValue(const Returned &returned)
{
    return std::visit(
        [](const auto &v) -> QJsonValue {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return QJsonValue::Null;
            else if constexpr (std::is_same_v<T, std::int32_t>)
                return v;
            else if constexpr (std::is_same_v<T, bool>)
                return v;
            else if constexpr (std::is_same_v<T, std::string>)
                return fromBytes(v);
            else
                return v ? QJsonValue(QJsonObject{{QStringLiteral("value"), fromBytes(*v)}}) : QJsonValue(QJsonValue::Null);
        },
        returned);
}

void print(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

} // namespace

void addRunOptions(QCommandLineParser &parser)
{
    parser.addOptions({
        {runName, QCoreApplication::translate("Lab", "Runs a lab file's function on a state given below, without a window."),
         QCoreApplication::translate("Lab", "file.cpp")},
        {callName, QCoreApplication::translate("Lab", "The function --run calls (Button2Click when not given)."),
         QCoreApplication::translate("Lab", "name")},
        {listName, QCoreApplication::translate("Lab", "The list --run starts from: one value a line, from head."),
         QCoreApplication::translate("Lab", "file")},
        {memoName, QCoreApplication::translate("Lab", "Memo1's lines for --run."), QCoreApplication::translate("Lab", "file")},
        {edit1Name, QCoreApplication::translate("Lab", "Edit1's text for --run; E1 starts as it."), QCoreApplication::translate("Lab", "text")},
        {edit2Name, QCoreApplication::translate("Lab", "Edit2's text for --run; E starts as it."), QCoreApplication::translate("Lab", "text")},
        {jsonName, QCoreApplication::translate("Lab", "--run prints what it came to as one JSON object; --check, an array "
                                                      "of one object a file.")},
        {checkName, QCoreApplication::translate("Lab", "Checks the lab files given after the options against a task: one "
                                                       "of the program's (insert-before, delete-first, delete-all, reverse, "
                                                       "count, insert-end, move-to-front, dedupe) or a task file."),
         QCoreApplication::translate("Lab", "task")},
    });
}

namespace {

bool asked(const QString &option)
{
    const QStringList arguments = QCoreApplication::arguments();
    return std::any_of(arguments.begin(), arguments.end(), [&](const QString &a) {
        return a == QLatin1String("--") + option || a.startsWith(QLatin1String("--") + option + QLatin1Char('='));
    });
}

void say(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

std::optional<int> answerCheck(const QCommandLineParser &parser, const QString &unread)
{
    constexpr int passed = 0, failed = 1, refused = 2, usage = 3;
    const QStringList files = parser.positionalArguments();
    if (!unread.isEmpty() || files.isEmpty()) {
        say(unread.isEmpty() ? QCoreApplication::translate("Lab", "--check needs a task and the files to check: "
                                                                  "listlab --check insert-before lab.cpp")
                             : unread);
        return usage;
    }
    // A task file by that name, or one of the program's own.
    const QString taskName = parser.value(checkName);
    std::optional<Task> task;
    if (QFile::exists(taskName)) {
        const std::optional<std::string> text = readFile(taskName);
        if (!text)
            return usage;
        auto read = readTask(*text, taskLanguage());
        if (const auto *error = std::get_if<TaskError>(&read)) {
            say(QStringLiteral("%1:%2: %3").arg(taskName).arg(error->line).arg(error->message));
            return usage;
        }
        task = std::get<Task>(std::move(read));
    } else {
        task = builtInTask(taskName.toStdString(), taskLanguage());
    }
    if (!task) {
        QStringList names;
        for (const std::string &n : builtInTaskNames())
            names << QString::fromStdString(n);
        say(QCoreApplication::translate("Lab", "No task %1: neither a file nor one of the program's (%2).")
                .arg(taskName, names.join(QStringLiteral(", "))));
        return usage;
    }
    const bool json = parser.isSet(jsonName);
    QJsonArray results;
    QByteArray text;
    int status = passed;
    for (const QString &file : files) {
        const std::optional<std::string> source = readFile(file);
        if (!source)
            return usage;
        const CheckResult result = checkAgainst(*task, *source);
        QJsonArray tests;
        for (const TestResult &t : result.tests)
            tests.append(QJsonObject{{QStringLiteral("name"), t.name}, {QStringLiteral("passed"), t.passed},
                                     {QStringLiteral("why"), t.why}});
        QJsonObject one{{QStringLiteral("file"), file}, {QStringLiteral("passed"), result.passed()},
                        {QStringLiteral("tests"), tests}};
        if (!result.compiled()) {
            status = refused;
            const SourceLines lines(*source);
            QJsonArray errors;
            QStringList said;
            for (const Diagnostic &d : result.errors) {
                errors.append(QJsonObject{{QStringLiteral("line"), d.pos.line}, {QStringLiteral("column"), d.pos.column},
                                          {QStringLiteral("message"), d.message}});
                said << formatted(d, lines);
            }
            if (!result.notChecked.isEmpty()) {
                errors.append(QJsonObject{{QStringLiteral("message"), result.notChecked}});
                said << result.notChecked;
            }
            one.insert(QStringLiteral("errors"), errors);
            text += QCoreApplication::translate("Lab", "%1: not checked: it does not compile").arg(file).toUtf8() + '\n';
            for (const QString &s : said)
                text += "  " + s.toUtf8() + '\n';
        } else {
            if (!result.passed() && status == passed)
                status = failed;
            const auto right = std::count_if(result.tests.begin(), result.tests.end(), [](const TestResult &t) { return t.passed; });
            text += QCoreApplication::translate("Lab", "%1: %2 of %n test(s) passed", nullptr, int(result.tests.size()))
                        .arg(file)
                        .arg(right)
                        .toUtf8()
                    + '\n';
            for (const TestResult &t : result.tests)
                text += (t.passed ? QCoreApplication::translate("Lab", "  passed: %1").arg(t.name)
                                  : QCoreApplication::translate("Lab", "  FAILED: %1: %2").arg(t.name, t.why))
                            .toUtf8()
                        + '\n';
        }
        results.append(one);
    }
    print(json ? QJsonDocument(results).toJson(QJsonDocument::Compact) + '\n' : text);
    return status;
}

} // namespace

std::optional<int> answerRun(const QCommandLineParser &parser, const QString &unread)
{
    constexpr int ran = 0, faulted = 1, refused = 2, usage = 3;
    if (asked(checkName) && !asked(runName))
        return answerCheck(parser, unread);
    if (!asked(runName))
        return std::nullopt;
    if (!unread.isEmpty() || !parser.isSet(runName)) {
        std::fprintf(stderr, "%s\n", qPrintable(unread.isEmpty() ? QCoreApplication::translate("Lab", "--run needs a file.") : unread));
        return usage;
    }
    const std::optional<std::string> source = readFile(parser.value(runName));
    State start;
    if (!source)
        return usage;
    for (const auto &[option, lines] : {std::pair{listName, &start.list}, std::pair{memoName, &start.memo1}})
        if (parser.isSet(option)) {
            const std::optional<std::string> text = readFile(parser.value(option));
            if (!text)
                return usage;
            *lines = linesOf(*text);
        }
    start.edit1 = parser.value(edit1Name).toStdString();
    start.edit2 = parser.value(edit2Name).toStdString();

    Diagnostics diagnostics;
    Program program = parse(*source, diagnostics);
    if (!hasErrors(diagnostics))
        check(program, diagnostics);
    const bool json = parser.isSet(jsonName);
    const SourceLines lines(*source);
    QJsonArray errors, warnings;
    for (const Diagnostic &d : diagnostics) {
        QJsonObject o{{QStringLiteral("line"), d.pos.line}, {QStringLiteral("column"), d.pos.column},
                      {QStringLiteral("message"), d.message}};
        (d.severity == Diagnostic::Severity::Error ? errors : warnings).append(o);
        if (!json)
            std::fprintf(stderr, "%s\n", formatted(d, lines).toUtf8().constData());
    }
    QJsonObject result{{QStringLiteral("errors"), errors}, {QStringLiteral("warnings"), warnings}};
    if (hasErrors(diagnostics)) {
        if (json)
            print(QJsonDocument(result).toJson(QJsonDocument::Compact) + '\n');
        return refused;
    }
    const std::string name = parser.isSet(callName) ? parser.value(callName).toStdString() : "Button2Click";
    const Call call = findCall(program, name);
    if (call.function < 0) {
        std::fprintf(stderr, "%s\n", call.error.toUtf8().constData());
        return usage;
    }
    const Outcome outcome = run(program, call, start);
    QJsonValue fault = QJsonValue::Null;
    if (outcome.fault)
        fault = QJsonObject{{QStringLiteral("line"), outcome.fault->pos.line},
                            {QStringLiteral("kind"), QString::fromLatin1(kindName(outcome.fault->kind))},
                            {QStringLiteral("message"), outcome.fault->message}};
    result.insert(QStringLiteral("fault"), fault);
    result.insert(QStringLiteral("leaks"), array(outcome.leaks));
    result.insert(QStringLiteral("list"), array(outcome.state.list));
    result.insert(QStringLiteral("memo1"), array(outcome.state.memo1));
    result.insert(QStringLiteral("memo2"), array(outcome.state.memo2));
    result.insert(QStringLiteral("return"), returnedValue(outcome.returned));
    result.insert(QStringLiteral("steps"), double(outcome.steps));
    if (json) {
        print(QJsonDocument(result).toJson(QJsonDocument::Compact) + '\n');
    } else {
        if (outcome.fault)
            std::fprintf(stderr, "%s\n",
                         formatted({Diagnostic::Severity::Error, outcome.fault->pos, outcome.fault->message}, lines)
                             .toUtf8()
                             .constData());
        QByteArray text;
        for (const auto &[label, values] : {std::pair{"list", &outcome.state.list}, std::pair{"Memo1", &outcome.state.memo1},
                                            std::pair{"Memo2", &outcome.state.memo2}}) {
            text += QByteArray(label) + ':';
            for (const std::string &v : *values)
                text += ' ' + QByteArray(v.data(), qsizetype(v.size()));
            text += '\n';
        }
        if (!outcome.leaks.empty())
            text += QCoreApplication::translate("Lab", "%n node(s) lost without delete.", nullptr, int(outcome.leaks.size()))
                        .toUtf8() + '\n';
        print(text);
    }
    return outcome.fault ? faulted : ran;
}

} // namespace Lab
