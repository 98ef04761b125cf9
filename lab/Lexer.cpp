#include "lab/Lexer.h"

#include <QCoreApplication>

#include <array>
#include <limits>

namespace Lab {

namespace {

class Lexer
{
    Q_DECLARE_TR_FUNCTIONS(Lab)
public:
    Lexer(std::string_view source, Diagnostics &diagnostics) : source_(source), diagnostics_(diagnostics) {}

    std::vector<Token> run()
    {
        std::vector<Token> tokens;
        bool lineStart = true;
        while (true) {
            const bool newLine = skipSpace();
            lineStart = lineStart || newLine;
            Token token;
            token.pos = here();
            if (i_ >= source_.size()) {
                token.end = token.pos;
                tokens.push_back(std::move(token));
                return tokens;
            }
            const char c = source_[i_];
            if (c == '#' && lineStart) {
                const std::size_t end = source_.find('\n', i_);
                token.kind = Token::Kind::Directive;
                token.text = std::string(source_.substr(i_, end == std::string_view::npos ? end : end - i_));
                advanceTo(end == std::string_view::npos ? source_.size() : end);
            } else if (isIdentifierStart(c)) {
                const std::size_t start = i_;
                while (i_ < source_.size() && (isIdentifierStart(source_[i_]) || isDigit(source_[i_])))
                    advance();
                token.kind = Token::Kind::Identifier;
                token.text = std::string(source_.substr(start, i_ - start));
            } else if (isDigit(c)) {
                number(token);
            } else if (c == '"' || c == '\'') {
                quoted(token, c);
            } else {
                punct(token);
            }
            lineStart = false;
            token.end = here();
            tokens.push_back(std::move(token));
        }
    }

private:
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static bool isIdentifierStart(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    }

    Pos here() const { return {line_, column_}; }
    void advance()
    {
        if (source_[i_] == '\n') {
            ++line_;
            column_ = 1;
        } else if ((static_cast<unsigned char>(source_[i_]) & 0xC0) != 0x80) {
            ++column_;
        }
        ++i_;
    }
    void advanceTo(std::size_t end)
    {
        while (i_ < end)
            advance();
    }
    void error(Pos pos, const QString &message)
    {
        if (diagnostics_.size() < mostDiagnostics)
            diagnostics_.push_back({Diagnostic::Severity::Error, pos, message});
    }

    // Whether a line ended on the way.
    bool skipSpace()
    {
        bool newLine = false;
        while (i_ < source_.size()) {
            const char c = source_[i_];
            if (c == '\n') {
                newLine = true;
                advance();
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                advance();
            } else if (source_.substr(i_, 2) == "//") {
                // To the line's end; a \\ ending it joins the next line to the comment, as in C++.
                while (i_ < source_.size()) {
                    if (source_[i_] == '\n') {
                        std::size_t back = i_;
                        if (back > 0 && source_[back - 1] == '\r')
                            --back;
                        if (back == 0 || source_[back - 1] != '\\')
                            break;
                    }
                    advance();
                }
            } else if (source_.substr(i_, 2) == "/*") {
                const Pos start = here();
                const std::size_t end = source_.find("*/", i_ + 2);
                if (end == std::string_view::npos) {
                    error(start, tr("This comment is not closed: end it with */."));
                    advanceTo(source_.size());
                } else {
                    advanceTo(end + 2);
                }
            } else {
                break;
            }
        }
        return newLine;
    }

    void number(Token &token)
    {
        const std::size_t start = i_;
        while (i_ < source_.size() && (isDigit(source_[i_]) || isIdentifierStart(source_[i_]) || source_[i_] == '.'))
            advance();
        const std::string_view digits = source_.substr(start, i_ - start);
        token.kind = Token::Kind::Number;
        token.text = std::string(digits);
        if (digits.size() > 1 && digits[0] == '0') {
            error(token.pos, tr("«%1» starts with 0, which makes it octal in C++: write it without the 0.")
                                 .arg(QString::fromStdString(token.text)));
            return;
        }
        for (const char c : digits) {
            if (!isDigit(c)) {
                error(token.pos, tr("«%1» is not a whole number in decimal: the lab's numbers are ints, such as 0, 1 or 42.")
                                     .arg(QString::fromStdString(token.text)));
                return;
            }
            token.number = token.number * 10 + (c - '0');
            if (token.number > std::int64_t(std::numeric_limits<std::int32_t>::max())) {
                error(token.pos, tr("%1 is too large for an int, which holds at most 2147483647.")
                                     .arg(QString::fromStdString(token.text)));
                token.number = 0;
                return;
            }
        }
    }

    void quoted(Token &token, char quote)
    {
        token.kind = quote == '"' ? Token::Kind::String : Token::Kind::Char;
        advance();
        while (true) {
            if (i_ >= source_.size() || source_[i_] == '\n') {
                error(token.pos, quote == '"' ? tr("This text is not closed: end it with \" on the same line.")
                                              : tr("This character is not closed: end it with ' on the same line."));
                return;
            }
            char c = source_[i_];
            if (c == quote) {
                advance();
                return;
            }
            if (c == '\\') {
                const Pos at = here();
                advance();
                if (i_ >= source_.size())
                    continue;
                static constexpr std::array<std::pair<char, char>, 8> escapes{
                    {{'n', '\n'}, {'t', '\t'}, {'r', '\r'}, {'0', '\0'}, {'\\', '\\'}, {'"', '"'}, {'\'', '\''}, {'?', '?'}}};
                const char e = source_[i_];
                if (e == '0' && i_ + 1 < source_.size() && isDigit(source_[i_ + 1])) {
                    error(at, tr("An escape of digits is octal in C++: write \\n, \\t, or the character itself."));
                }
                bool known = false;
                for (const auto &[name, value] : escapes)
                    if (name == e) {
                        c = value;
                        known = true;
                    }
                if (!known) {
                    error(at, tr("\\%1 is not an escape the lab knows: use \\n, \\t, \\\\, \\\" or \\'.")
                                  .arg(QString::fromUtf8(&source_[i_], 1)));
                    c = e;
                }
            }
            token.text += c;
            advance();
        }
    }

    void punct(Token &token)
    {
        static constexpr std::array<std::string_view, 24> longest{
            "<<=", ">>=", "->", "++", "--", "+=", "-=", "*=", "/=", "%=", "==", "!=", "<=", ">=",
            "&&", "||", "::", "<<", ">>", "&=", "|=", "^=", "...", ".*"};
        for (const std::string_view p : longest)
            if (source_.substr(i_, p.size()) == p) {
                token.kind = Token::Kind::Punct;
                token.text = std::string(p);
                advanceTo(i_ + p.size());
                return;
            }
        token.kind = Token::Kind::Punct;
        // A character outside ASCII is taken whole, so that the message shows it.
        std::size_t length = 1;
        while (i_ + length < source_.size() && (static_cast<unsigned char>(source_[i_ + length]) & 0xC0) == 0x80)
            ++length;
        token.text = std::string(source_.substr(i_, length));
        advanceTo(i_ + length);
    }

    std::string_view source_;
    Diagnostics &diagnostics_;
    std::size_t i_ = 0;
    int line_ = 1, column_ = 1;
};

} // namespace

std::vector<Token> tokenize(std::string_view source, Diagnostics &diagnostics)
{
    return Lexer(source, diagnostics).run();
}

} // namespace Lab
