#pragma once
// What the lab says of a student's program: where, and what, in the user's
// language.

#include "lab/Ast.h"

#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace Lab {

struct Diagnostic
{
    enum class Severity : std::uint8_t { Error, Warning };
    Severity severity = Severity::Error;
    Pos pos;
    QString message;
};

using Diagnostics = std::vector<Diagnostic>;

// So many are said of one file at most: past them, the rest would only repeat.
constexpr std::size_t mostDiagnostics = 100;

bool hasErrors(const Diagnostics &diagnostics);

// A source's lines, found once for all that is said of it.
class SourceLines
{
public:
    explicit SourceLines(std::string_view source);
    std::string_view line(int number) const; // from 1; empty past the end
private:
    std::vector<std::string_view> lines_;
};

// As a compiler reports it: "line:column: error: message", the source line,
// and a caret under the column.
QString formatted(const Diagnostic &diagnostic, const SourceLines &source);
QString formatted(const Diagnostic &diagnostic, std::string_view source);

// A text of the lab's, its UTF-8 bytes, as a message shows it; and quoted:
// «text», or emptyText() for an empty one, which has nothing to put in «».
QString fromBytes(std::string_view text);
QString quotedText(std::string_view text);
// How an empty value is written, in a node, a step's line, a panel or a message alike.
QString emptyText();

// The column of a byte offset into `line`, in characters (UTF-8), from 1.
int columnOf(std::string_view line, std::size_t offset);

// The names of `candidates` nearest `name`, as a compiler's "did you mean":
// at most two letters apart, and fewer than half of it; empty when none is.
std::string nearestName(const std::string &name, const std::vector<std::string> &candidates);

} // namespace Lab
