#include "lab/Task.h"

#include "lab/Checker.h"
#include "lab/Parser.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <map>

namespace Lab {

namespace {

QString tr(const char *text, const char *comment = nullptr, int n = -1)
{
    return QCoreApplication::translate("Lab", text, comment, n);
}

// A file's lines, each without its end (LF or CR LF).
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The texts of a test's line: each in double quotes, with \" \\ \n \t; none
// when it is not so written.
std::optional<std::vector<std::string>> quotedTexts(std::string_view s)
{
    std::vector<std::string> texts;
    for (s = trimmed(s); !s.empty(); s = trimmed(s)) {
        if (s.front() != '"')
            return std::nullopt;
        std::string text;
        std::size_t i = 1;
        for (; i < s.size() && s[i] != '"'; ++i) {
            if (s[i] != '\\') {
                text += s[i];
                continue;
            }
            if (++i == s.size())
                return std::nullopt;
            switch (s[i]) {
            case '"': text += '"'; break;
            case '\\': text += '\\'; break;
            case 'n': text += '\n'; break;
            case 't': text += '\t'; break;
            default: return std::nullopt;
            }
        }
        if (i == s.size())
            return std::nullopt;
        texts.push_back(std::move(text));
        s.remove_prefix(i + 1);
    }
    return texts;
}

std::optional<bool> yesOrNo(std::string_view s)
{
    if (s == "yes")
        return true;
    if (s == "no")
        return false;
    return std::nullopt;
}

// The code or text of a section: its lines as written, blank lines at its end left out.
std::string joined(const std::vector<std::string_view> &lines)
{
    std::size_t end = lines.size();
    while (end > 0 && trimmed(lines[end - 1]).empty())
        --end;
    std::string text;
    for (std::size_t i = 0; i < end; ++i)
        text.append(lines[i]).append("\n");
    return text;
}

// The first difference between the list expected and the one the code left,
// said as a student reads it; empty when there is none.
QString listDifference(const std::vector<std::string> &expected, const std::vector<std::string> &got)
{
    std::size_t i = 0;
    while (i < expected.size() && i < got.size() && expected[i] == got[i])
        ++i;
    if (i == expected.size() && i == got.size())
        return {};
    const QString where = i == 0 ? tr("at the head") : tr("after %1").arg(quotedText(got[i - 1]));
    if (i == got.size())
        return tr("node %1 is missing %2").arg(quotedText(expected[i]), where);
    if (i == expected.size())
        return tr("node %1 is one too many, %2").arg(quotedText(got[i]), where);
    return tr("%1, %2 was expected, got %3").arg(where, quotedText(expected[i]), quotedText(got[i]));
}

QString memoDifference(const char *memo, const std::vector<std::string> &expected, const std::vector<std::string> &got)
{
    std::size_t i = 0;
    while (i < expected.size() && i < got.size() && expected[i] == got[i])
        ++i;
    if (i == expected.size() && i == got.size())
        return {};
    const QString name = QLatin1String(memo);
    if (i == got.size())
        return tr("%1 lacks line %2, %3").arg(name).arg(i + 1).arg(quotedText(expected[i]));
    if (i == expected.size())
        return tr("%1 has a line too many: line %2, %3").arg(name).arg(i + 1).arg(quotedText(got[i]));
    return tr("%1's line %2: %3 was expected, got %4").arg(name).arg(i + 1).arg(quotedText(expected[i]), quotedText(got[i]));
}

QString faultSaid(const Fault &fault)
{
    return tr("stopped at line %1: %2").arg(fault.pos.line).arg(fault.message);
}

// Why `got` is not what `expected` is, for `task` run from `start`; empty when it is.
QString difference(const Task &task, const State &start, const Outcome &expected, const Outcome &got)
{
    if (got.fault)
        return faultSaid(*got.fault);
    if (QString why = listDifference(expected.state.list, got.state.list); !why.isEmpty())
        return why;
    if (QString why = memoDifference("Memo2", expected.state.memo2, got.state.memo2); !why.isEmpty())
        return why;
    if (QString why = memoDifference("Memo1", expected.state.memo1, got.state.memo1); !why.isEmpty())
        return why;
    if (task.inPlace)
        for (std::size_t i = 0; i < got.listNodes.size(); ++i)
            if (got.listNodes[i] > start.list.size())
                return tr("node %1 is a new one: the task asks for the list's own nodes, relinked, not a list built anew")
                    .arg(quotedText(got.state.list[i]));
    if (task.frees && !got.leaks.empty()) {
        QStringList nodes;
        for (const std::string &leak : got.leaks)
            nodes << quotedText(leak);
        return tr("leak: not deleted when taken out of the list: %1").arg(nodes.join(QStringLiteral(", ")));
    }
    return {};
}

struct Compiled
{
    Program program;
    Diagnostics errors;
    Call call;
};

Compiled compiled(const std::string &source, const std::string &handler)
{
    Compiled c;
    Diagnostics diagnostics;
    c.program = parse(source, diagnostics);
    if (!hasErrors(diagnostics))
        check(c.program, diagnostics);
    std::copy_if(diagnostics.begin(), diagnostics.end(), std::back_inserter(c.errors),
                 [](const Diagnostic &d) { return d.severity == Diagnostic::Severity::Error; });
    if (c.errors.empty())
        c.call = findCall(c.program, handler);
    return c;
}

} // namespace

bool CheckResult::passed() const
{
    return compiled() && !tests.empty()
           && std::all_of(tests.begin(), tests.end(), [](const TestResult &t) { return t.passed; });
}

std::variant<Task, TaskError> readTask(std::string_view text, const QString &language)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    const std::vector<std::string_view> lines = linesOf(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        [[maybe_unused]] const QString decoded = utf8(QByteArrayView(lines[i].data(), qsizetype(lines[i].size())));
        if (utf8.hasError())
            return TaskError{int(i + 1), tr("this line is not UTF-8 text")};
    }
    Task task;
    std::map<QString, QString> titles, texts; // by language
    std::map<QString, std::string> starts;     // by language; "" for any
    bool hasSolution = false;
    static const QRegularExpression section(
        QStringLiteral("^\\[(text ([a-z]{2})|start(?: ([a-z]{2}))?|solution|test (.+))\\]\\s*$"));
    static const QRegularExpression name(QStringLiteral("^[a-z0-9][a-z0-9-]*$"));
    auto error = [](int line, const QString &message) { return TaskError{line, message}; };

    // The header, then each section in turn: its line and lines.
    std::size_t i = 0;
    for (; i < lines.size(); ++i) {
        if (section.match(fromBytes(std::string(lines[i]))).hasMatch())
            break;
        const std::string_view s = trimmed(lines[i]);
        if (s.empty() || s.front() == '#')
            continue;
        const std::size_t colon = s.find(':');
        if (colon == std::string_view::npos)
            return error(int(i + 1), tr("expected «key: value», or a section such as [start]"));
        const std::string key(trimmed(s.substr(0, colon)));
        const std::string_view value = trimmed(s.substr(colon + 1));
        const QString v = fromBytes(std::string(value));
        if (key == "name") {
            if (!name.match(v).hasMatch())
                return error(int(i + 1), tr("a task's name is lower-case letters, digits and dashes: insert-before"));
            task.name = value;
        } else if (key.rfind("title ", 0) == 0 && key.size() == 8) {
            titles[QString::fromStdString(key.substr(6))] = v;
        } else if (key == "handler") {
            task.handler = value;
        } else if (key == "in place" || key == "frees") {
            const std::optional<bool> yes = yesOrNo(value);
            if (!yes)
                return error(int(i + 1), tr("«%1» is yes or no").arg(QString::fromStdString(key)));
            (key == "frees" ? task.frees : task.inPlace) = *yes;
        } else {
            return error(int(i + 1), tr("unknown key «%1»: a task has name, title en, title ru, handler, in place and frees")
                                         .arg(QString::fromStdString(key)));
        }
    }
    while (i < lines.size()) {
        const int headerLine = int(i + 1);
        const QRegularExpressionMatch m = section.match(fromBytes(std::string(lines[i])));
        std::vector<std::string_view> body;
        for (++i; i < lines.size() && !section.match(fromBytes(std::string(lines[i]))).hasMatch(); ++i)
            body.push_back(lines[i]);
        const QString kind = m.captured(1);
        if (kind.startsWith(QLatin1String("text "))) {
            if (texts.count(m.captured(2)))
                return error(headerLine, tr("a second [%1]").arg(kind));
            texts[m.captured(2)] = fromBytes(joined(body));
        } else if (kind.startsWith(QLatin1String("start"))) {
            if (starts.count(m.captured(3)))
                return error(headerLine, tr("a second [%1]").arg(kind));
            starts[m.captured(3)] = joined(body);
        } else if (kind == QLatin1String("solution")) {
            if (hasSolution)
                return error(headerLine, tr("a second [%1]").arg(kind));
            hasSolution = true;
            task.solution = joined(body);
        } else {
            Task::Test test{m.captured(4).trimmed(), {}};
            std::map<std::string, bool> given;
            for (std::size_t k = 0; k < body.size(); ++k) {
                const int at = headerLine + 1 + int(k);
                const std::string_view s = trimmed(body[k]);
                if (s.empty() || s.front() == '#')
                    continue;
                const std::size_t colon = s.find(':');
                const std::string key(colon == std::string_view::npos ? s : trimmed(s.substr(0, colon)));
                // The test's name in another language: «name ru: пустой список».
                if (key.rfind("name ", 0) == 0 && key.size() == 7) {
                    if (QString::fromStdString(key.substr(5)) == language)
                        test.name = fromBytes(std::string(trimmed(s.substr(colon + 1))));
                    continue;
                }
                static const std::map<std::string, std::vector<std::string> State::*> listsOf{
                    {"list", &State::list}, {"memo1", &State::memo1}, {"memo2", &State::memo2}};
                const bool isList = listsOf.count(key) > 0, isEdit = key == "E" || key == "E1";
                if (colon == std::string_view::npos || (!isList && !isEdit))
                    return error(at, tr("a test has list, memo1, memo2, E and E1, each «key: "
                                        "\"value\" …», and its name in another language: «name ru: …»"));
                if (given[key])
                    return error(at, tr("«%1» a second time in this test").arg(QString::fromStdString(key)));
                given[key] = true;
                const auto values = quotedTexts(s.substr(colon + 1));
                if (!values)
                    return error(at, tr("values are written in double quotes, \\\" and \\\\ within them: \"a b\""));
                if (isList) {
                    test.state.*listsOf.at(key) = *values;
                } else {
                    if (values->size() != 1)
                        return error(at, tr("«%1» is one text in double quotes").arg(QString::fromStdString(key)));
                    (key == "E" ? test.state.edit2 : test.state.edit1) = values->front();
                }
            }
            if (task.tests.size() == mostTests)
                return error(headerLine, tr("a task has at most %1 tests").arg(mostTests));
            task.tests.push_back(std::move(test));
        }
    }
    const int end = int(lines.size());
    if (task.name.empty())
        return error(1, tr("the task has no name: «name: insert-before»"));
    if (titles.empty())
        return error(1, tr("the task has no title: «title en: Insert E1 before E»"));
    if (starts.empty() || !hasSolution)
        return error(end, tr("the task needs a [start] and a [solution]"));
    if (task.tests.empty())
        return error(end, tr("the task has no [test …]"));
    task.title = titles.count(language) ? titles[language] : titles.begin()->second;
    task.text = texts.count(language) ? texts[language] : texts.empty() ? QString() : texts.begin()->second;
    task.start = starts.count(language) ? starts[language] : starts.count(QString()) ? starts[QString()] : starts.begin()->second;
    return task;
}

QString taskLanguage()
{
    return QCoreApplication::translate("Lab", "en", "the folder of the examples and tasks written in this language");
}

std::vector<std::string> builtInTaskNames()
{
    return {"insert-before", "delete-first", "delete-all", "reverse", "count", "insert-end", "move-to-front", "dedupe"};
}

std::optional<Task> builtInTask(const std::string &name, const QString &language)
{
    const std::vector<std::string> names = builtInTaskNames();
    if (std::find(names.begin(), names.end(), name) == names.end())
        return std::nullopt;
    QFile file(QStringLiteral(":/tasks/%1.task").arg(QString::fromStdString(name)));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    auto read = readTask(std::string_view(bytes.constData(), std::size_t(bytes.size())), language);
    if (auto *task = std::get_if<Task>(&read))
        return std::move(*task);
    return std::nullopt;
}

CheckResult checkAgainst(const Task &task, const std::string &source, const Limits &limits,
                         const std::function<bool(std::size_t test)> &going)
{
    CheckResult result;
    const Compiled student = compiled(source, task.handler);
    if (!student.errors.empty()) {
        result.errors = student.errors;
        return result;
    }
    if (student.call.function < 0) {
        result.notChecked = student.call.error;
        return result;
    }
    const Compiled reference = compiled(task.solution, task.handler);
    if (!reference.errors.empty() || reference.call.function < 0) {
        result.notChecked = reference.errors.empty()
                                ? tr("The task's own solution has no %1.").arg(QString::fromStdString(task.handler))
                                : tr("The task's own solution does not compile: line %1: %2")
                                      .arg(reference.errors.front().pos.line)
                                      .arg(reference.errors.front().message);
        return result;
    }
    for (const Task::Test &test : task.tests) {
        if (going && !going(result.tests.size()))
            break;
        TestResult r{test.name, false, {}, test.state, {}};
        const Outcome expected = run(reference.program, reference.call, test.state, limits);
        r.expectedList = expected.state.list;
        if (expected.fault) {
            r.why = tr("the task's own solution fails here, %1").arg(faultSaid(*expected.fault));
        } else {
            const Outcome got = run(student.program, student.call, test.state, limits);
            r.why = difference(task, test.state, expected, got);
            r.passed = r.why.isEmpty();
        }
        result.tests.push_back(std::move(r));
    }
    return result;
}

} // namespace Lab
