#pragma once
// The program's own handlers and unit functions, as the lab runs them; shared
// by the lab's tests and the benchmark.

#include "lab/Outline.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <string>

// The program's own functions, as the lab reads the source the code panel
// shows: each at its own lines, the lines between them blank.
inline std::string ownFunctions(const QString &unitSource)
{
    QFile file(unitSource);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    QStringList kept(lines.size());
    for (const Lab::FunctionOutline &f : Lab::outline(lines.join(u'\n').toStdString()).functions)
        for (int line = f.first; line <= f.last; ++line)
            kept[line - 1] = lines[line - 1];
    return kept.join(u'\n').toStdString();
}
