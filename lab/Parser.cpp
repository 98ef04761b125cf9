#include "lab/Parser.h"

#include "lab/Lexer.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <utility>

namespace Lab {

namespace {

StmtPtr newStmt(Stmt::Kind kind, Pos pos)
{
    auto s = std::make_unique<Stmt>();
    s->kind = kind;
    s->pos = pos;
    return s;
}

// Thrown past the statement being read, once its mistake is reported.
struct Unreadable
{
};

class Parser
{
    Q_DECLARE_TR_FUNCTIONS(Lab)
public:
    Parser(std::vector<Token> tokens, Diagnostics &diagnostics) : tokens_(std::move(tokens)), diagnostics_(diagnostics) {}

    Program run()
    {
        Program program;
        while (!atEnd()) {
            try {
                topLevel(program);
            } catch (const Unreadable &) {
                if (stopped_)
                    break;
                skipPastTopLevel();
            }
        }
        return program;
    }

private:
    // Tokens.
    const Token &peek(std::size_t ahead = 0) const { return tokens_[std::min(i_ + ahead, tokens_.size() - 1)]; }
    bool atEnd() const { return peek().kind == Token::Kind::End; }
    bool is(std::string_view text, std::size_t ahead = 0) const
    {
        const Token &t = peek(ahead);
        return (t.kind == Token::Kind::Punct || t.kind == Token::Kind::Identifier) && t.text == text;
    }
    bool isIdentifier(std::size_t ahead = 0) const { return peek(ahead).kind == Token::Kind::Identifier; }
    const Token &take() { return tokens_[std::min(i_++, tokens_.size() - 1)]; }
    const Token &previous() const { return tokens_[i_ == 0 ? 0 : i_ - 1]; }
    bool accept(std::string_view text)
    {
        if (!is(text))
            return false;
        ++i_;
        return true;
    }

    [[noreturn]] void fail(Pos pos, const QString &message)
    {
        if (diagnostics_.size() < mostDiagnostics)
            diagnostics_.push_back({Diagnostic::Severity::Error, pos, message});
        else
            stopped_ = true; // enough said: reading stops
        throw Unreadable{};
    }
    // A missing token is reported where it is missing: after the last token
    // read when the next one is on a later line (a missing ';' at the end of
    // a line), otherwise at the token found instead.
    void expect(std::string_view text)
    {
        if (accept(text))
            return;
        const QString wanted = quotedText(text);
        if (i_ > 0 && peek().pos.line > previous().end.line)
            fail(previous().end, QCoreApplication::translate("Lab", "Expected %1 at the end of this line.").arg(wanted));
        fail(peek().pos, atEnd() ? QCoreApplication::translate("Lab", "Expected %1 before the end of the file.").arg(wanted)
                                 : QCoreApplication::translate("Lab", "Expected %1 before %2.").arg(wanted, quotedText(peek().text)));
    }
    std::string identifier(const QString &what)
    {
        if (!isIdentifier() || isKeyword(peek().text)) {
            if (i_ > 0 && peek().pos.line > previous().end.line)
                fail(previous().end, QCoreApplication::translate("Lab", "Expected %1 at the end of this line.").arg(what));
            fail(peek().pos, atEnd() ? QCoreApplication::translate("Lab", "Expected %1 before the end of the file.").arg(what)
                                     : QCoreApplication::translate("Lab", "Expected %1 before %2.").arg(what, quotedText(peek().text)));
        }
        return take().text;
    }
    static bool isKeyword(const std::string &word)
    {
        // C++'s reserved words: none is a name.
        static constexpr std::array<std::string_view, 73> words{
            "alignas",   "alignof",  "and",      "and_eq",   "asm",       "auto",       "bitand",       "bitor",
            "bool",      "break",    "case",     "catch",    "char",      "char8_t",    "char16_t",     "char32_t",
            "class",     "compl",    "concept",  "const",    "consteval", "constexpr",  "constinit",    "const_cast",
            "continue",  "co_await", "co_return", "co_yield", "decltype", "default",    "delete",       "do",
            "double",    "dynamic_cast", "else", "enum",     "explicit",  "export",     "extern",       "false",
            "float",     "for",      "friend",   "goto",     "if",        "inline",     "int",          "long",
            "mutable",   "namespace", "new",     "noexcept", "not",       "not_eq",     "nullptr",      "operator",
            "or",        "or_eq",    "private",  "protected", "public",   "register",   "reinterpret_cast",
            "requires",  "return",   "short",    "signed",   "sizeof",    "static",     "static_assert", "static_cast"};
        static constexpr std::array<std::string_view, 17> more{
            "struct", "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid",
            "typename", "union", "unsigned", "using", "virtual", "void", "volatile"};
        return std::find(words.begin(), words.end(), word) != words.end()
               || std::find(more.begin(), more.end(), word) != more.end() || word == "wchar_t" || word == "while"
               || word == "xor" || word == "xor_eq";
    }

    // Recovery: on to the next statement, or the next function.
    void skipPastStatement()
    {
        // A token missing at the end of a line: the next line is read afresh.
        if (i_ > start_ && peek().pos.line > previous().end.line)
            return;
        int depth = 0;
        while (!atEnd()) {
            if (depth == 0 && is("}"))
                return;
            const Token &t = take();
            const bool punct = t.kind == Token::Kind::Punct;
            if (punct && t.text == "{") {
                ++depth;
            } else if (punct && t.text == "}") {
                if (--depth == 0)
                    return;
            } else if (punct && t.text == ";" && depth == 0) {
                return;
            }
            if (depth == 0 && peek().pos.line > t.end.line && startsStatement())
                return;
        }
    }
    void skipPastTopLevel()
    {
        int depth = 0;
        while (!atEnd()) {
            const Token &t = take();
            if (t.kind != Token::Kind::Punct)
                continue;
            if (t.text == "{")
                ++depth;
            else if (t.text == "}" && --depth <= 0)
                return;
            else if (t.text == ";" && depth == 0)
                return;
        }
    }
    bool startsStatement() const
    {
        static constexpr std::array<std::string_view, 9> starts{"if", "while", "for", "do", "return", "break",
                                                                "continue", "delete", "}"};
        return std::any_of(starts.begin(), starts.end(), [this](std::string_view s) { return is(s); }) || startsType();
    }

    // Nesting, held within what the stack allows.
    struct Nested
    {
        Parser &parser;
        explicit Nested(Parser &p) : parser(p)
        {
            if (++parser.depth_ > mostNesting) {
                --parser.depth_;
                parser.stopped_ = true;
                parser.fail(parser.peek().pos, tr("This is nested too deeply: more than %1 levels of statements, "
                                                  "parentheses or operators. Split it into statements or functions.")
                                                   .arg(mostNesting));
            }
        }
        ~Nested() { --parser.depth_; }
    };
    // A chain read in a loop (a + b + c..., p->next->next...) nests as deeply
    // as it is long in what is read: each link counts as a level.
    struct Chain
    {
        Parser &parser;
        int links = 0;
        explicit Chain(Parser &p) : parser(p) {}
        void link()
        {
            Nested level(parser); // fails, undone, past the limit
            ++parser.depth_;
            ++links;
        }
        ~Chain() { parser.depth_ -= links; }
    };

    // Things C++ has that the lab does not, refused by name.
    [[noreturn]] void refuse(Pos pos, const QString &what, const QString &instead)
    {
        fail(pos, tr("%1 is not part of the lab's C++: %2").arg(what, instead));
    }
    void refuseUnknownWord()
    {
        const Token &t = peek();
        if (t.kind != Token::Kind::Identifier)
            return;
        const std::string &w = t.text;
        if (w == "template")
            refuse(t.pos, tr("A template"), tr("write the function for the type it is used with."));
        if (w == "class" || w == "union" || w == "enum")
            refuse(t.pos, tr("A type of your own"), tr("the lab has one struct, zveno, declared for you."));
        if (w == "typedef")
            refuse(t.pos, tr("typedef"), tr("write the type itself, such as zveno *."));
        if (w == "switch" || w == "case")
            refuse(t.pos, tr("switch"), tr("use if and else."));
        if (w == "goto")
            refuse(t.pos, tr("goto"), tr("use a loop with break or continue."));
        if (w == "try" || w == "catch" || w == "throw")
            refuse(t.pos, tr("An exception"), tr("return a value that says what happened."));
        if (w == "auto")
            refuse(t.pos, tr("auto"), tr("write the type: int, bool, string or zveno *."));
        if (w == "char" || w == "double" || w == "float" || w == "long" || w == "short" || w == "unsigned"
            || w == "signed")
            refuse(t.pos, quotedText(w), tr("the lab's types are int, bool, string and zveno *."));
        if (w == "sizeof")
            refuse(t.pos, tr("sizeof"), tr("count the nodes by walking the list."));
        if (w == "static_cast" || w == "dynamic_cast" || w == "reinterpret_cast" || w == "const_cast")
            refuse(t.pos, tr("A cast"), tr("the lab's values are used as the types they are."));
        if (w == "cin" || w == "cout" || w == "cerr" || w == "printf" || w == "scanf" || w == "puts" || w == "endl")
            refuse(t.pos, quotedText(w), tr("a line is shown with Memo2->Lines.Add(text) and read with Memo1->Lines[i]."));
        if (w == "malloc" || w == "calloc" || w == "realloc" || w == "free")
            refuse(t.pos, quotedText(w), tr("make a node with new zveno{value} and free it with delete p."));
        if (w == "this")
            refuse(t.pos, tr("this"), tr("name the form's controls directly: Memo1, Edit1."));
    }

    // The standard library's names, unqualified once the file says so.
    void needStd()
    {
        if (!usingStd_)
            fail(peek().pos, tr("%1 is in the namespace std: write std::%1, or using namespace std; at the top of the file.")
                                 .arg(QString::fromStdString(peek().text)));
    }

    // Types.
    bool startsType(std::size_t ahead = 0) const
    {
        static constexpr std::array<std::string_view, 11> names{"const", "int", "bool", "void", "string", "Text",
                                                                "zveno", "struct", "TMemo", "TEdit", "TObject"};
        if (is("std", ahead) && is("::", ahead + 1) && is("string", ahead + 2))
            return true;
        return std::any_of(names.begin(), names.end(), [&](std::string_view n) { return is(n, ahead); });
    }
    // The type before a declarator: const and the name, without * or &.
    TypeRef baseType()
    {
        TypeRef type;
        const Pos at = peek().pos;
        type.isConst = accept("const");
        if (accept("std")) {
            expect("::");
            if (!accept("string"))
                refuse(peek().pos, tr("std::%1").arg(QString::fromStdString(peek().text)),
                       tr("of the standard library the lab has string, to_string and move."));
            type.type = Type::Text;
        } else if (accept("struct")) {
            if (!accept("zveno"))
                refuse(at, tr("A struct of your own"), tr("the lab has one struct, zveno, declared for you."));
            type.type = Type::Node;
        } else if (accept("int")) {
            type.type = Type::Int;
        } else if (accept("bool")) {
            type.type = Type::Bool;
        } else if (accept("void")) {
            type.type = Type::Void;
        } else if (is("string")) {
            needStd();
            take();
            type.type = Type::Text;
        } else if (accept("Text")) {
            type.type = Type::Text;
        } else if (accept("zveno")) {
            type.type = Type::Node;
        } else if (accept("TMemo")) {
            type.type = Type::Memo;
        } else if (accept("TEdit")) {
            type.type = Type::Edit;
        } else if (accept("TObject")) {
            type.type = Type::Object;
        } else {
            refuseUnknownWord();
            fail(at, tr("Expected a type: int, bool, string or zveno *."));
        }
        type.isConst = accept("const") || type.isConst;
        return type;
    }
    // The * and & of one declarator. A zveno is only ever reached by a
    // pointer, as are the controls.
    TypeRef declaratorType(TypeRef type, bool mayBeVoid)
    {
        const Pos at = peek().pos;
        const bool pointer = accept("*");
        if (is("*"))
            refuse(peek().pos, tr("A pointer to a pointer"), tr("pass the pointer by reference: zveno *&p."));
        if (pointer) {
            // const before the * is the node's; after it, the pointer's own.
            type.constNode = type.isConst;
            type.isConst = accept("const");
            if (type.constNode && type.type != Type::Node)
                refuse(at, tr("A pointer to a const control"), tr("write TMemo *, TEdit * or TObject *."));
        }
        type.isRef = accept("&");
        if (is("&&"))
            refuse(peek().pos, tr("An rvalue reference"), tr("take the value, or a const reference: const string &s."));
        const bool pointed = type.type == Type::Node || type.type == Type::Memo || type.type == Type::Edit
                             || type.type == Type::Object;
        if (pointed && !pointer)
            fail(at, type.type == Type::Node ? tr("A zveno is reached by a pointer: write zveno *.")
                                             : tr("A control is reached by a pointer: write TMemo *, TEdit * or TObject *."));
        if (!pointed && pointer)
            refuse(at, tr("A pointer to an int, bool or string"), tr("pointers in the lab point to nodes: zveno *."));
        if (type.type == Type::Void && !mayBeVoid)
            fail(at, tr("A variable cannot be void: give it a type such as int."));
        return type;
    }

    // The file.
    void topLevel(Program &program)
    {
        start_ = i_;
        const Token &t = peek();
        if (t.kind == Token::Kind::Directive) {
            take();
            if (t.text.rfind("#include", 0) != 0 && t.text.rfind("# include", 0) != 0)
                refuse(t.pos, tr("A preprocessor line"), tr("the lab reads #include lines and nothing else."));
            // The standard library's headers, which the lab's names come from.
            const std::size_t open = t.text.find('<'), close = t.text.find('>');
            if (open == std::string::npos || close == std::string::npos || close < open)
                refuse(t.pos, tr("An #include of a file of your own"), tr("the lab is one file: #include <string> and the like only."));
            return;
        }
        if (accept(";"))
            return;
        if (is("using")) {
            take();
            if (accept("namespace")) {
                if (!accept("std"))
                    refuse(peek().pos, tr("A namespace other than std"), tr("write using namespace std; or nothing."));
                expect(";");
                usingStd_ = true;
                return;
            }
            refuse(t.pos, tr("This using declaration"), tr("write using namespace std;."));
        }
        if (is("namespace"))
            refuse(t.pos, tr("A namespace of your own"), tr("write the functions at the top of the file."));
        if (is("struct") && !is("zveno", 1))
            refuse(t.pos, tr("A struct of your own"), tr("the lab has one struct, zveno, declared for you."));
        if (is("struct") && is("zveno", 1) && is("{", 2))
            refuse(t.pos, tr("Declaring zveno again"), tr("it is declared for you: struct zveno { string value; zveno *next; };"));
        if (is("extern"))
            refuse(t.pos, tr("extern"), tr("declare the variable itself: int n = 0;."));
        if (is("static") || is("inline"))
            take(); // no difference in one file
        const TypeRef base = baseType();
        const TypeRef type = declaratorType(base, true);
        bool member = false;
        if (is("TForm1") && is("::", 1)) {
            take();
            take();
            member = true;
        }
        const Pos namePos = peek().pos;
        const std::string name = identifier(tr("a name"));
        if (is("(") || member) {
            program.functions.push_back(function(type, name, namePos, member));
            program.functions.back().order = order_++;
            return;
        }
        if (type.type == Type::Void)
            fail(namePos, tr("A variable cannot be void: give it a type such as int."));
        Declarator first{name, namePos, type, {}, 0, 0};
        const std::size_t before = program.globals.size();
        declarators(base, std::move(first), program.globals);
        for (std::size_t g = before; g < program.globals.size(); ++g)
            program.globals[g].order = order_++;
    }

    Function function(TypeRef result, std::string name, Pos pos, bool member)
    {
        Function f;
        f.name = std::move(name);
        f.pos = pos;
        f.member = member;
        f.result = result;
        if (result.isRef)
            refuse(pos, tr("Returning a reference"), tr("return the value, or change a reference parameter."));
        expect("(");
        if (!(is("void") && is(")", 1)) && !is(")")) {
            do {
                Param p;
                const TypeRef base = baseType();
                p.pos = peek().pos;
                p.type = declaratorType(base, false);
                if (isIdentifier() && !isKeyword(peek().text)) {
                    p.pos = peek().pos;
                    p.name = take().text;
                }
                if (is("="))
                    refuse(peek().pos, tr("A default argument"), tr("pass every argument in the call."));
                if (is("["))
                    refuse(peek().pos, tr("An array"), tr("keep the values in a list of nodes."));
                f.params.push_back(std::move(p));
            } while (accept(","));
        } else {
            accept("void");
        }
        expect(")");
        if (is("const") || is(":"))
            refuse(peek().pos, tr("This part of a function's head"), tr("write the function as void name(parameters) { … }."));
        if (accept(";"))
            return f;
        if (!is("{"))
            expect("{");
        f.body = block();
        return f;
    }

    // One declaration: `first` read, the rest after commas.
    void declarators(TypeRef base, Declarator first, std::vector<Declarator> &into)
    {
        Declarator d = std::move(first);
        while (true) {
            if (is("["))
                refuse(peek().pos, tr("An array"), tr("keep the values in a list of nodes."));
            if (accept("=")) {
                d.init = assignment();
            } else if (is("{")) {
                take();
                d.braced = true;
                if (!is("}"))
                    d.init = assignment();
                expect("}");
            } else if (is("(")) {
                fail(peek().pos, tr("Give a variable its value with =: int n = 0;"));
            }
            into.push_back(std::move(d));
            if (!accept(","))
                break;
            d = Declarator{};
            const TypeRef type = declaratorType(base, false);
            d.pos = peek().pos;
            d.type = type;
            d.name = identifier(tr("a name"));
        }
        expect(";");
    }

    // Statements.
    StmtPtr block()
    {
        Nested nested(*this);
        auto b = newStmt(Stmt::Kind::Block, peek().pos);
        expect("{");
        while (!is("}") && !atEnd()) {
            const std::size_t before = i_;
            try {
                start_ = i_;
                b->children.push_back(statement());
            } catch (const Unreadable &) {
                if (stopped_)
                    throw;
                skipPastStatement();
                if (i_ == before)
                    take();
            }
        }
        b->endLine = peek().pos.line;
        b->endPos = peek().pos;
        expect("}");
        return b;
    }

    StmtPtr statement()
    {
        StmtPtr st = statementItself();
        // Where it ends, for an outline of the file's statements: a block at
        // its brace, any other statement at its last token.
        if (st->kind != Stmt::Kind::Block) {
            st->endPos = previous().pos;
            st->endLine = st->endPos.line;
        }
        return st;
    }

    StmtPtr statementItself()
    {
        Nested nested(*this);
        const Pos at = peek().pos;
        auto s = [&](Stmt::Kind kind) { return newStmt(kind, at); };
        if (is("{"))
            return block();
        if (accept(";"))
            return s(Stmt::Kind::Empty);
        if (accept("if")) {
            auto st = s(Stmt::Kind::If);
            st->expr = condition();
            st->children.push_back(statement());
            if (accept("else"))
                st->children.push_back(statement());
            return st;
        }
        if (accept("while")) {
            auto st = s(Stmt::Kind::While);
            st->expr = condition();
            st->children.push_back(statement());
            return st;
        }
        if (accept("do")) {
            auto st = s(Stmt::Kind::Do);
            st->children.push_back(statement());
            expect("while");
            st->expr = condition();
            expect(";");
            return st;
        }
        if (accept("for")) {
            auto st = s(Stmt::Kind::For);
            expect("(");
            if (accept(";")) {
                st->children.push_back(s(Stmt::Kind::Empty));
            } else if (startsType()) {
                st->children.push_back(declaration());
            } else {
                auto init = s(Stmt::Kind::Expr);
                init->expr = expression();
                expect(";");
                st->children.push_back(std::move(init));
            }
            if (is(":"))
                refuse(peek().pos, tr("A range for"), tr("walk the list with a pointer: for (zveno *p = head; p; p = p->next)."));
            if (!is(";"))
                st->expr = expression();
            expect(";");
            if (!is(")"))
                st->step = expression();
            expect(")");
            st->children.push_back(statement());
            return st;
        }
        if (accept("break")) {
            expect(";");
            return s(Stmt::Kind::Break);
        }
        if (accept("continue")) {
            expect(";");
            return s(Stmt::Kind::Continue);
        }
        if (accept("return")) {
            auto st = s(Stmt::Kind::Return);
            if (!is(";"))
                st->expr = expression();
            expect(";");
            return st;
        }
        if (accept("delete")) {
            auto st = s(Stmt::Kind::Delete);
            if (is("["))
                refuse(peek().pos, tr("delete[]"), tr("the lab has no arrays: free a node with delete p."));
            st->expr = expression();
            expect(";");
            return st;
        }
        if (is("else"))
            fail(at, tr("This else has no if before it: check the braces and semicolons above."));
        if (startsType())
            return declaration();
        refuseUnknownWord();
        if (is("static") || is("struct"))
            refuse(at, quotedText(peek().text), tr("declare the local as int n = 0;."));
        auto st = s(Stmt::Kind::Expr);
        st->expr = expression();
        expect(";");
        return st;
    }

    StmtPtr declaration()
    {
        auto st = newStmt(Stmt::Kind::Decl, peek().pos);
        const TypeRef base = baseType();
        Declarator first;
        first.type = declaratorType(base, false);
        first.pos = peek().pos;
        first.name = identifier(tr("a name"));
        if (is("("))
            fail(peek().pos, tr("A function cannot be declared inside another: declare it at the top of the file."));
        declarators(base, std::move(first), st->declarators);
        return st;
    }

    ExprPtr condition()
    {
        expect("(");
        if (startsType())
            refuse(peek().pos, tr("A declaration in a condition"), tr("declare the variable before it."));
        ExprPtr e = expression();
        expect(")");
        return e;
    }

    // Expressions, loosest first.
    ExprPtr make(Expr::Kind kind, Pos pos, std::string name = {})
    {
        auto e = std::make_unique<Expr>();
        e->kind = kind;
        e->pos = pos;
        e->name = std::move(name);
        return e;
    }
    ExprPtr expression()
    {
        Nested nested(*this);
        ExprPtr e = assignment();
        if (is(","))
            refuse(peek().pos, tr("The comma operator"), tr("write each step as a statement of its own."));
        if (is("?"))
            refuse(peek().pos, tr("The ?: operator"), tr("use if and else."));
        return e;
    }
    ExprPtr assignment()
    {
        ExprPtr left = binary(0);
        static constexpr std::array<std::string_view, 6> ops{"=", "+=", "-=", "*=", "/=", "%="};
        for (const std::string_view op : ops)
            if (is(op)) {
                Nested nested(*this);
                const Pos at = take().pos;
                auto e = make(Expr::Kind::Assign, at, std::string(op));
                e->operands.push_back(std::move(left));
                e->operands.push_back(assignment());
                return e;
            }
        if (is("<<=") || is(">>=") || is("&=") || is("|=") || is("^="))
            refuse(peek().pos, quotedText(peek().text), tr("the lab's ints are added, subtracted, multiplied and divided."));
        return left;
    }
    // Binary operators by precedence: ||, &&, equality, order, +-, */%.
    ExprPtr binary(int level)
    {
        static const std::array<std::vector<std::string_view>, 6> levels{
            {{"||"}, {"&&"}, {"==", "!="}, {"<", "<=", ">", ">="}, {"+", "-"}, {"*", "/", "%"}}};
        if (level == int(levels.size()))
            return unary();
        ExprPtr left = binary(level + 1);
        Chain chain(*this);
        while (true) {
            const auto &ops = levels[std::size_t(level)];
            const auto op = std::find_if(ops.begin(), ops.end(), [this](std::string_view o) { return is(o); });
            if (op == ops.end()) {
                if (level == int(levels.size()) - 1 && (is("<<") || is(">>") || is("&") || is("|") || is("^")))
                    refuse(peek().pos, quotedText(peek().text),
                           is("<<") ? tr("a line is shown with Memo2->Lines.Add(text).")
                                    : tr("the lab's ints are added, subtracted, multiplied and divided."));
                return left;
            }
            chain.link();
            const Pos at = take().pos;
            auto e = make(Expr::Kind::Binary, at, std::string(*op));
            e->operands.push_back(std::move(left));
            e->operands.push_back(binary(level + 1));
            left = std::move(e);
        }
    }
    ExprPtr unary()
    {
        const Pos at = peek().pos;
        for (const std::string_view op : {"!", "-", "+", "*", "++", "--"})
            if (accept(op)) {
                Nested nested(*this);
                auto e = make(Expr::Kind::Unary, at, std::string(op));
                e->operands.push_back(unary());
                return e;
            }
        if (is("&"))
            refuse(at, tr("Taking an address with &"), tr("pass the variable by reference: zveno *&p."));
        if (accept("new"))
            return newNode(at);
        if (is("delete"))
            fail(at, tr("delete is a statement of its own: delete p;"));
        if (is("(") && startsType(1))
            refuse(at, tr("A cast"), tr("the lab's values are used as the types they are."));
        return postfix(primary());
    }
    ExprPtr newNode(Pos at)
    {
        Nested nested(*this);
        auto e = make(Expr::Kind::New, at);
        accept("struct");
        if (!accept("zveno")) {
            if (startsType())
                refuse(at, tr("new of anything but a node"), tr("make a node with new zveno{value}."));
            fail(peek().pos, tr("Expected zveno after new: new zveno{value, next}."));
        }
        if (is("["))
            refuse(peek().pos, tr("An array of nodes"), tr("make one node at a time with new zveno{value}."));
        const bool braces = is("{");
        if (braces || is("(")) {
            e->braces = true;
            take();
            const std::string close = braces ? "}" : ")";
            if (!is(close)) {
                do
                    e->operands.push_back(assignment());
                while (accept(","));
            }
            expect(close);
        }
        return e;
    }
    ExprPtr postfix(ExprPtr e)
    {
        Chain chain(*this);
        while (true) {
            const Pos at = peek().pos;
            if (is("(") || is("[") || is(".") || is("->") || is("++") || is("--"))
                chain.link();
            if (accept("(")) {
                Nested nested(*this);
                auto call = make(Expr::Kind::Call, at);
                call->operands.push_back(std::move(e));
                if (!is(")")) {
                    do
                        call->operands.push_back(assignment());
                    while (accept(","));
                }
                expect(")");
                e = std::move(call);
            } else if (accept("[")) {
                Nested nested(*this);
                auto index = make(Expr::Kind::Index, at);
                index->operands.push_back(std::move(e));
                index->operands.push_back(expression());
                expect("]");
                e = std::move(index);
            } else if (is(".") || is("->")) {
                const bool arrow = take().text == "->";
                auto member = make(Expr::Kind::Member, at);
                member->arrow = arrow;
                member->pos = peek().pos;
                member->name = identifier(tr("a member's name"));
                member->operands.push_back(std::move(e));
                e = std::move(member);
            } else if (is("++") || is("--")) {
                auto post = make(Expr::Kind::Postfix, at, take().text);
                post->operands.push_back(std::move(e));
                e = std::move(post);
            } else {
                return e;
            }
        }
    }
    ExprPtr primary()
    {
        const Token &t = peek();
        if (t.kind == Token::Kind::Number) {
            take();
            auto e = make(Expr::Kind::Int, t.pos);
            e->number = t.number;
            return e;
        }
        if (t.kind == Token::Kind::String) {
            take();
            auto e = make(Expr::Kind::Text, t.pos);
            e->text = t.text;
            // "a" "b" is one text, as in C++.
            while (peek().kind == Token::Kind::String)
                e->text += take().text;
            return e;
        }
        if (t.kind == Token::Kind::Char)
            refuse(t.pos, tr("A character"), tr("write a text in double quotes: \"a\"."));
        if (accept("(")) {
            ExprPtr e = expression();
            expect(")");
            return e;
        }
        if (accept("true") || accept("false")) {
            auto e = make(Expr::Kind::Bool, t.pos);
            e->number = previous().text == "true";
            return e;
        }
        if (accept("nullptr") || accept("NULL"))
            return make(Expr::Kind::Null, t.pos);
        refuseUnknownWord();
        if (is("std") && is("::", 1)) {
            take();
            take();
            const Token &name = peek();
            if (name.kind == Token::Kind::Identifier && (name.text == "to_string" || name.text == "move")) {
                take();
                return make(Expr::Kind::Name, t.pos, "std::" + name.text);
            }
            refuseUnknownWord();
            refuse(name.pos, tr("std::%1").arg(QString::fromStdString(name.text)),
                   tr("of the standard library the lab has string, to_string and move."));
        }
        if (t.kind == Token::Kind::Identifier && (t.text == "to_string" || t.text == "move") && usingStd_) {
            take();
            return make(Expr::Kind::Name, t.pos, "std::" + t.text);
        }
        if (t.kind == Token::Kind::Identifier && !isKeyword(t.text)) {
            take();
            if (is("::"))
                refuse(t.pos, tr("A name with ::"), tr("name the function or variable itself."));
            return make(Expr::Kind::Name, t.pos, t.text);
        }
        if (atEnd())
            fail(t.pos, tr("The file ends in the middle of an expression."));
        if (i_ > 0 && t.pos.line > previous().end.line && (is("}") || startsStatement()))
            fail(previous().end, tr("This line ends in the middle of an expression."));
        fail(t.pos, tr("Expected a value, a name or ( before %1.").arg(quotedText(t.text)));
    }

    std::vector<Token> tokens_;
    Diagnostics &diagnostics_;
    std::size_t i_ = 0, start_ = 0;
    int depth_ = 0;
    bool usingStd_ = false;
    int order_ = 0; // of the file's declarations
    bool stopped_ = false; // reading stops: nested past the limit, or enough said
};

} // namespace

Program parse(std::string_view source, Diagnostics &diagnostics)
{
    return Parser(tokenize(source, diagnostics), diagnostics).run();
}

} // namespace Lab
