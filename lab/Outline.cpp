#include "lab/Outline.h"

#include "lab/Lexer.h"
#include "lab/Parser.h"

#include <algorithm>

#include <array>

namespace Lab {

namespace {

bool isPunct(const Token &t, std::string_view text)
{
    return t.kind == Token::Kind::Punct && t.text == text;
}

bool isWord(const Token &t, std::string_view text)
{
    return t.kind == Token::Kind::Identifier && t.text == text;
}

// Words followed by a parenthesis that are no call.
bool isStatementWord(const std::string &w)
{
    static constexpr std::array<std::string_view, 9> words{"if", "while", "for", "switch", "return",
                                                           "sizeof", "catch", "delete", "new"};
    for (const std::string_view s : words)
        if (w == s)
            return true;
    return false;
}

// The index of the token that closes the bracket at `open`, or the end.
std::size_t closing(const std::vector<Token> &tokens, std::size_t open)
{
    const std::string opener = tokens[open].text;
    const std::string closer = opener == "(" ? ")" : opener == "{" ? "}" : "]";
    int depth = 0;
    for (std::size_t i = open; i < tokens.size(); ++i) {
        if (isPunct(tokens[i], opener))
            ++depth;
        else if (isPunct(tokens[i], closer) && --depth == 0)
            return i;
    }
    return tokens.size() - 1;
}

// An expression as written, where it is a name, members of one, or nullptr.
std::string written(const Expr &e)
{
    switch (e.kind) {
    case Expr::Kind::Name:
        return e.name;
    case Expr::Kind::Null:
        return "nullptr";
    case Expr::Kind::Member:
        if (const std::string of = written(*e.operands[0]); !of.empty())
            return of + (e.arrow ? "->" : ".") + e.name;
        return {};
    default:
        return {};
    }
}

std::string assignedFrom(const Stmt &s)
{
    if (s.kind != Stmt::Kind::Expr || !s.expr || s.expr->kind != Expr::Kind::Assign || s.expr->name != "=")
        return {};
    const Expr *from = s.expr.get();
    while (from->kind == Expr::Kind::Assign && from->name == "=")
        from = from->operands[1].get();
    return written(*from);
}

// The locals a statement declares, each in scope to the end of `scopeEnd`,
// the line that closes the block or the loop around it.
void addLocals(const Stmt &s, int scopeEnd, std::vector<LocalOutline> &to)
{
    switch (s.kind) {
    case Stmt::Kind::Decl:
        for (const Declarator &d : s.declarators)
            to.push_back({d.name, d.pos.line, scopeEnd});
        return;
    case Stmt::Kind::Block:
        for (const StmtPtr &c : s.children)
            addLocals(*c, s.endLine, to);
        return;
    case Stmt::Kind::For:
        for (const StmtPtr &c : s.children)
            addLocals(*c, s.endLine, to);
        return;
    case Stmt::Kind::If:
    case Stmt::Kind::While:
    case Stmt::Kind::Do:
        for (const StmtPtr &c : s.children)
            addLocals(*c, c->endLine, to);
        return;
    default:
        return;
    }
}

void addStatements(const Stmt &s, std::vector<StatementOutline> &to)
{
    switch (s.kind) {
    case Stmt::Kind::Block:
        for (const StmtPtr &c : s.children)
            addStatements(*c, to);
        return;
    case Stmt::Kind::Empty:
        return;
    case Stmt::Kind::If:
    case Stmt::Kind::While:
        to.push_back({s.pos.line, s.pos.line, {}});
        for (const StmtPtr &c : s.children)
            addStatements(*c, to);
        return;
    case Stmt::Kind::For:
        to.push_back({s.pos.line, s.pos.line, {}}); // its three parts with it
        addStatements(*s.children.back(), to);
        return;
    case Stmt::Kind::Do:
        addStatements(*s.children.front(), to);
        to.push_back({s.endLine, s.endLine, {}});
        return;
    default:
        to.push_back({s.pos.line, s.endLine, assignedFrom(s)});
    }
}

// The statements of each function, as the lab's parser reads the functions
// alone, each at its own lines.
void addStatements(std::string_view source, std::vector<FunctionOutline> &functions)
{
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at <= source.size();) {
        const std::size_t end = std::min(source.find('\n', at), source.size());
        lines.push_back(source.substr(at, end - at));
        at = end + 1;
    }
    std::string kept;
    int line = 1;
    for (const FunctionOutline &f : functions) {
        for (; line < f.first; ++line)
            kept += '\n';
        for (; line <= f.last && line <= int(lines.size()); ++line)
            (kept += lines[std::size_t(line - 1)]) += '\n';
    }
    Diagnostics ignored;
    const Program program = parse(kept, ignored);
    for (const Function &parsed : program.functions) {
        if (!parsed.body)
            continue;
        for (FunctionOutline &f : functions)
            if (f.name == parsed.name && parsed.pos.line >= f.first && parsed.pos.line <= f.last) {
                addStatements(*parsed.body, f.statements);
                for (const Param &p : parsed.params)
                    if (!p.name.empty())
                        f.locals.push_back({p.name, p.pos.line, f.last});
                addLocals(*parsed.body, f.last, f.locals);
                // Read as the parser recovers from an error, a statement may
                // not be the function's own.
                std::erase_if(f.statements, [&f](const StatementOutline &s) { return s.first < f.first || s.last > f.last; });
                std::stable_sort(f.statements.begin(), f.statements.end(),
                                 [](const StatementOutline &a, const StatementOutline &b) { return a.first < b.first; });
            }
    }
}

} // namespace

const FunctionOutline *Outline::functionAround(int line) const
{
    for (const FunctionOutline &f : functions)
        if (line >= f.first && line <= f.last)
            return &f;
    return nullptr;
}

const StatementOutline *Outline::statementAt(int line) const
{
    if (const FunctionOutline *f = functionAround(line))
        for (const StatementOutline &s : f->statements)
            if (s.first == line)
                return &s;
    return nullptr;
}

int Outline::statementAfter(int line) const
{
    const StatementOutline *at = statementAt(line);
    const int end = at ? at->last : line;
    if (const FunctionOutline *f = functionAround(line))
        for (const StatementOutline &s : f->statements)
            if (s.first > end)
                return s.first;
    return 0;
}

Outline outline(std::string_view source)
{
    Diagnostics ignored; // what the lab would say of the file is not asked here
    const std::vector<Token> tokens = tokenize(source, ignored);
    std::vector<FunctionOutline> functions;
    std::size_t itemStart = 0; // the first token of the declaration being read
    for (std::size_t i = 0; i + 1 < tokens.size();) {
        const Token &t = tokens[i];
        if (t.kind == Token::Kind::Directive || isPunct(t, ";") || isPunct(t, "}")) {
            itemStart = ++i;
            continue;
        }
        // A namespace's declarations are the file's own.
        if (isWord(t, "namespace")) {
            std::size_t j = i + 1;
            while (j < tokens.size() && tokens[j].kind == Token::Kind::Identifier)
                ++j;
            if (j < tokens.size() && isPunct(tokens[j], "{")) {
                itemStart = i = j + 1;
                continue;
            }
        }
        // name ( ... ) { ... }: a function's definition; any other braces at
        // this level (a class, an initialiser, a constructor's) are passed over.
        if (t.kind == Token::Kind::Identifier && isPunct(tokens[i + 1], "(")) {
            const std::size_t close = closing(tokens, i + 1);
            // After a constructor's ':' come its members' initialisers, no functions.
            bool initialisers = false;
            for (std::size_t k = itemStart; k < i; ++k)
                initialisers = initialisers || isPunct(tokens[k], ":");
            if (!initialisers && close + 1 < tokens.size() && isPunct(tokens[close + 1], "{")) {
                const std::size_t end = closing(tokens, close + 1);
                FunctionOutline f;
                f.name = t.text;
                f.first = tokens[itemStart].pos.line;
                f.last = tokens[end].pos.line;
                for (std::size_t k = close + 2; k + 1 < end; ++k)
                    if (tokens[k].kind == Token::Kind::Identifier && isPunct(tokens[k + 1], "(")
                        && !isStatementWord(tokens[k].text))
                        f.calls.push_back({tokens[k].text, tokens[k].pos.line});
                functions.push_back(std::move(f));
                itemStart = i = end + 1;
                continue;
            }
            i = close + 1;
            continue;
        }
        if (isPunct(t, "{")) {
            itemStart = i = closing(tokens, i) + 1; // a body of another kind ends its item
            continue;
        }
        ++i;
    }
    addStatements(source, functions);
    return {std::move(functions)};
}

} // namespace Lab
