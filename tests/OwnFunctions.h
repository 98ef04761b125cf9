#pragma once
// The program's own handlers and unit functions, as the lab runs them; shared
// by the lab's tests and the benchmark.

#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <string>

// The program's own functions, as its source has them: each from a line
// starting "void " to the closing brace at the start of a line, at its own
// line; the lines between them blank.
inline std::string ownFunctions(const QString &unitSource)
{
    QFile file(unitSource);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString source = QString::fromUtf8(file.readAll());
    QString functions;
    qsizetype from = 0;
    const QRegularExpression function(QStringLiteral("^void [^\\n]*\\n\\{.*?^\\}$"),
                                      QRegularExpression::MultilineOption | QRegularExpression::DotMatchesEverythingOption);
    for (auto matches = function.globalMatch(source); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        functions += QString(source.mid(from, match.capturedStart() - from).count(u'\n'), u'\n') + match.captured();
        from = match.capturedEnd();
    }
    return functions.toStdString() + '\n';
}
