#include "lab/Diagnostics.h"

#include <QCoreApplication>

#include <algorithm>

namespace Lab {

bool hasErrors(const Diagnostics &diagnostics)
{
    return std::any_of(diagnostics.begin(), diagnostics.end(),
                       [](const Diagnostic &d) { return d.severity == Diagnostic::Severity::Error; });
}

int columnOf(std::string_view line, std::size_t offset)
{
    int column = 1;
    for (std::size_t i = 0; i < offset && i < line.size(); ++i)
        column += (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
    return column;
}

namespace {

// Edits from one name to the other, two letters swapped counting as one.
std::size_t distance(const std::string &a, const std::string &b)
{
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

} // namespace

std::string nearestName(const std::string &name, const std::vector<std::string> &candidates)
{
    std::string best;
    std::size_t bestDistance = 3;
    // A long name is nobody's misspelling: its distance is not worth its cost.
    constexpr std::size_t longest = 64;
    if (name.size() > longest)
        return best;
    for (const std::string &candidate : candidates) {
        if (candidate.size() > longest || std::max(candidate.size(), name.size()) - std::min(candidate.size(), name.size()) > 2)
            continue;
        const std::size_t d = distance(name, candidate);
        if (d < bestDistance && 2 * d < std::max(name.size(), candidate.size())) {
            best = candidate;
            bestDistance = d;
        }
    }
    return best;
}

QString formatted(const Diagnostic &diagnostic, std::string_view source)
{
    return formatted(diagnostic, SourceLines(source));
}

SourceLines::SourceLines(std::string_view source)
{
    std::size_t start = 0;
    while (start <= source.size()) {
        std::size_t end = source.find('\n', start);
        if (end == std::string_view::npos)
            end = source.size();
        std::string_view line = source.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines_.push_back(line);
        start = end + 1;
    }
}

std::string_view SourceLines::line(int number) const
{
    return number >= 1 && std::size_t(number) <= lines_.size() ? lines_[std::size_t(number - 1)] : std::string_view();
}

QString formatted(const Diagnostic &diagnostic, const SourceLines &source)
{
    const QString severity = diagnostic.severity == Diagnostic::Severity::Error
                                 ? QCoreApplication::translate("Lab", "error")
                                 : QCoreApplication::translate("Lab", "warning");
    const std::string_view line = source.line(diagnostic.pos.line);
    QString caret;
    // The caret under the character, tabs kept, so that it lines up as the line shows.
    int column = 1;
    for (std::size_t i = 0; i < line.size() && column < diagnostic.pos.column; ++i) {
        if ((static_cast<unsigned char>(line[i]) & 0xC0) == 0x80)
            continue;
        caret += line[i] == '\t' ? u'\t' : u' ';
        ++column;
    }
    return QStringLiteral("%1:%2: %3: %4\n    %5\n    %6^")
        .arg(diagnostic.pos.line)
        .arg(diagnostic.pos.column)
        .arg(severity, diagnostic.message, QString::fromUtf8(line.data(), qsizetype(line.size())), caret);
}

QString fromBytes(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString quotedText(std::string_view text)
{
    return text.empty() ? emptyText() : QStringLiteral("«%1»").arg(fromBytes(text));
}

QString emptyText()
{
    return QCoreApplication::translate("Lab", "(empty)");
}

} // namespace Lab
