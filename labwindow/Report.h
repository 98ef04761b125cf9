#pragma once
// A checked task as a student hands it in: the task, the code, each test's
// result, when it was checked and by which version of the program; as plain
// text and as a PDF of the same lines.

#include "lab/Task.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace Report {

QString text(const Lab::Task &task, const QString &code, const Lab::CheckResult &result, const QDateTime &when,
             const QString &codeName);
// A4 pages of `text`, the code's lines in the fixed-width font.
QByteArray pdf(const QString &text, const QString &title);

} // namespace Report
