#pragma once
// A lab task: what a student is asked to write, a reference solution kept
// from them, and the states their code is checked on, against what the
// solution comes to there. A task is plain UTF-8 text a teacher writes in
// any editor (README, "Tasks"); the program's own are written the same way.
// Nothing in it runs but through the lab's interpreter, with its limits.

#include "lab/Diagnostics.h"
#include "lab/Run.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Lab {

struct Task
{
    std::string name;     // as the command line names it: insert-before
    QString title, text;  // in the language asked for, or the first the file has
    std::string start;    // the code the student starts from
    std::string solution; // the reference, never shown
    std::string handler = "Button2Click";
    // The list must be made of the nodes it had, relinked: none made anew.
    bool inPlace = false;
    // Every node the code takes out of the list is deleted: a leak fails.
    bool frees = false;
    struct Test
    {
        QString name;
        State state;
    };
    std::vector<Test> tests;
};

// Why a task file was not read: the line (from 1) and what is wrong there.
struct TaskError
{
    int line = 0;
    QString message;
};

// A task has so many tests at most: each is two runs, and a check waits for them all.
constexpr std::size_t mostTests = 100;

// Reads a task file, its texts in `language` ("en", "ru") where it has them.
std::variant<Task, TaskError> readTask(std::string_view text, const QString &language);

// The language of the program's texts, for tasks and examples: "en" or "ru".
QString taskLanguage();

// The program's own tasks, by name, in the order they are offered.
std::vector<std::string> builtInTaskNames();
// A built-in task by name; none when there is no such task.
std::optional<Task> builtInTask(const std::string &name, const QString &language);

// One test of a student's code: passed, or what differs, said as a student
// reads it; the state it ran from and what the solution came to there.
struct TestResult
{
    QString name;
    bool passed = false;
    QString why;
    State start;
    std::vector<std::string> expectedList;
};

struct CheckResult
{
    // The code's errors, when it does not compile (none of the tests ran);
    // or why it cannot be checked (the task's handler missing).
    Diagnostics errors;
    QString notChecked;
    std::vector<TestResult> tests;
    bool compiled() const { return errors.empty() && notChecked.isEmpty(); }
    // Nothing checked yet.
    bool empty() const { return compiled() && tests.empty(); }
    bool passed() const;
};

// Checks `source` against `task` on each of its tests. The solution is
// checked the same way first: a task whose solution fails a test says so.
// `going`, when given, is asked before each test (its index): false stops
// the check there, with the tests done so far.
CheckResult checkAgainst(const Task &task, const std::string &source, const Limits &limits = {},
                         const std::function<bool(std::size_t test)> &going = {});

} // namespace Lab
