#pragma once
// listlab --run: runs a lab file without a window, for teachers' scripts and
// for tests, and prints what it came to. listlab --check: checks students'
// files against a task, each test's result and why it failed.

#include <QCommandLineParser>

#include <optional>

namespace Lab {

void addRunOptions(QCommandLineParser &parser);
// The exit status when the command line asked for a run: 0 when it ran to
// its end, 1 on a fault, 2 when the file did not compile, 3 for a usage
// error, such as an option the parser could not read (`unread`).
// For --check: 0 when every file passed, 1 when one failed, 2 when one did
// not compile, 3 for a usage error.
std::optional<int> answerRun(const QCommandLineParser &parser, const QString &unread);

} // namespace Lab
