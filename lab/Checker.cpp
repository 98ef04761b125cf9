#include "lab/Checker.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <map>

namespace Lab {

namespace {

constexpr std::array<const char *, UnitGlobalCount> unitGlobals{"head", "cursor", "probe", "newNode",
                                                                 "E",    "E1",     "lineNo", "searching"};
constexpr std::array<Type, UnitGlobalCount> unitGlobalTypes{Type::Node, Type::Node, Type::Node, Type::Node,
                                                            Type::Text, Type::Text, Type::Int,  Type::Bool};
constexpr std::array<const char *, ControlCount> controls{"Memo1", "Memo2", "Edit1", "Edit2"};
constexpr std::array<const char *, 2> handlers{"Button1Click", "Button2Click"};

QString name(const std::string &text)
{
    return QString::fromStdString(text);
}

bool pointerLike(Type t)
{
    return t == Type::Node || t == Type::Null;
}

class Checker
{
    Q_DECLARE_TR_FUNCTIONS(Lab)
public:
    Checker(Program &program, Diagnostics &diagnostics) : program_(program), diagnostics_(diagnostics) {}

    void run()
    {
        for (int g = 0; g < UnitGlobalCount; ++g)
            globals_.push_back({unitGlobals[std::size_t(g)], {unitGlobalTypes[std::size_t(g)]}});
        for (Declarator &d : program_.globals) {
            // Declared after the unit's, in the order of the file: a global's
            // initial value may use the ones before it.
            declareGlobal(d);
        }
        // Functions are seen from their declaration on, as in C++; the form's
        // handlers are declared by the form.
        std::vector<Function> merged;
        for (Function &f : program_.functions)
            declareFunction(f, merged);
        program_.functions = std::move(merged);
        // With every name declared, the globals' initial values, each seeing
        // what is declared before it, then the functions' bodies.
        for (Declarator &d : program_.globals)
            if (d.init && d.slot >= UnitGlobalCount) {
                here_ = d.order;
                expectConvertible(*d.init, d.type, tr("The initial value of %1").arg(name(d.name)));
                expectUnnarrowed(d);
            }
        for (Function &f : program_.functions)
            checkFunction(f);
    }

private:
    struct Variable
    {
        std::string name;
        TypeRef type;
        int order = -1; // the file's own: where it is declared; the unit's: before all
    };
    struct Local
    {
        std::string name;
        TypeRef type;
        int slot;
    };

    void error(Pos pos, const QString &message)
    {
        if (diagnostics_.size() < mostDiagnostics)
            diagnostics_.push_back({Diagnostic::Severity::Error, pos, message});
    }
    void warning(Pos pos, const QString &message)
    {
        if (diagnostics_.size() < mostDiagnostics)
            diagnostics_.push_back({Diagnostic::Severity::Warning, pos, message});
    }

    static QString typeName(TypeRef t)
    {
        QString n;
        switch (t.type) {
        case Type::Error: return QStringLiteral("?");
        case Type::Void: n = QStringLiteral("void"); break;
        case Type::Int: n = QStringLiteral("int"); break;
        case Type::Bool: n = QStringLiteral("bool"); break;
        case Type::Text: n = QStringLiteral("string"); break;
        case Type::Node: n = QStringLiteral("zveno *"); break;
        case Type::Null: n = QStringLiteral("nullptr"); break;
        case Type::Memo: n = QStringLiteral("TMemo *"); break;
        case Type::Lines: n = QStringLiteral("Lines"); break;
        case Type::Edit: n = QStringLiteral("TEdit *"); break;
        case Type::Object: n = QStringLiteral("TObject *"); break;
        case Type::Struct: n = QStringLiteral("zveno"); break;
        case Type::Form: n = QStringLiteral("TForm1 *"); break;
        }
        if (t.constNode)
            n = QStringLiteral("const ") + n;
        else if (t.isConst && t.type == Type::Node)
            n += QStringLiteral("const");
        else if (t.isConst)
            n = QStringLiteral("const ") + n;
        if (t.isRef)
            n += QStringLiteral(" &");
        return n;
    }

    // Declarations.
    void declareGlobal(Declarator &d)
    {
        if (isPreludeName(d.name)) {
            error(d.pos, tr("%1 is a name the lab declares for you: give yours another name.").arg(name(d.name)));
            return;
        }
        if (isUnitGlobal(d.name) >= 0) {
            error(d.pos, tr("%1 is the unit's own variable, declared for you: use it without declaring it.").arg(name(d.name)));
            return;
        }
        if (findGlobal(d.name) >= 0) {
            error(d.pos, tr("%1 is declared twice: give the second its own name.").arg(name(d.name)));
            return;
        }
        if (d.type.isRef) {
            error(d.pos, tr("A reference must refer to a variable: declare %1 without &.").arg(name(d.name)));
            return;
        }
        d.slot = int(globals_.size());
        globals_.push_back({d.name, d.type, d.order});
    }
    static bool isPreludeName(const std::string &n)
    {
        static constexpr std::array<const char *, 11> names{"Form1", "TForm1", "zveno", "Text", "TMemo", "TEdit",
                                                            "TObject", "Memo1", "Memo2", "Edit1", "Edit2"};
        return std::any_of(names.begin(), names.end(), [&](const char *p) { return n == p; });
    }
    static int isUnitGlobal(const std::string &n)
    {
        for (int g = 0; g < UnitGlobalCount; ++g)
            if (n == unitGlobals[std::size_t(g)])
                return g;
        return -1;
    }
    int findGlobal(const std::string &n) const
    {
        for (std::size_t g = 0; g < globals_.size(); ++g)
            if (globals_[g].name == n)
                return int(g);
        return -1;
    }

    // Seen from where it is first declared on, as in C++: in the bodies
    // defined after that, and in a global's initial value after it.
    bool visible(int declaredAt) const { return declaredAt < here_; }

    static bool sameHead(const Function &a, const Function &b)
    {
        if (a.member != b.member || a.result.type != b.result.type || a.params.size() != b.params.size())
            return false;
        for (std::size_t i = 0; i < a.params.size(); ++i)
            if (a.params[i].type.type != b.params[i].type.type || a.params[i].type.isRef != b.params[i].type.isRef)
                return false;
        return true;
    }
    void declareFunction(Function &f, std::vector<Function> &merged)
    {
        if (isUnitGlobal(f.name) >= 0 || isPreludeName(f.name) || findGlobal(f.name) >= 0) {
            error(f.pos, tr("%1 is already a variable's or the lab's name: give the function another name.").arg(name(f.name)));
            return;
        }
        if (f.member) {
            const bool handler = std::find(handlers.begin(), handlers.end(), f.name) != handlers.end();
            if (!handler) {
                error(f.pos, tr("TForm1 has no member %1: its handlers are Button1Click and Button2Click. "
                                "Write a helper as a function of its own, outside the form.")
                                 .arg(name(f.name)));
                return;
            }
            if (f.result.type != Type::Void || f.params.size() != 1 || f.params[0].type.type != Type::Object
                || f.params[0].type.isRef) {
                error(f.pos, tr("A handler is declared as void TForm1::%1(TObject *Sender).").arg(name(f.name)));
                return;
            }
        } else if (std::find(handlers.begin(), handlers.end(), f.name) != handlers.end()) {
            error(f.pos, tr("%1 is the form's handler: write void TForm1::%1(TObject *Sender).").arg(name(f.name)));
            return;
        }
        for (std::size_t i = 0; i < f.params.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (!f.params[i].name.empty() && f.params[i].name == f.params[j].name)
                    error(f.params[i].pos, tr("Two parameters are named %1.").arg(name(f.params[i].name)));
        for (Function &earlier : merged) {
            if (earlier.name != f.name || earlier.member != f.member)
                continue;
            if (!sameHead(earlier, f)) {
                error(f.pos, tr("A second function named %1, with other parameters: give it its own name.").arg(name(f.name)));
                return;
            }
            if (earlier.body && f.body) {
                error(f.pos, tr("%1 is defined twice: keep one of the two.").arg(name(f.name)));
                return;
            }
            if (f.body) {
                // The definition's names are the ones the body uses.
                earlier.params = std::move(f.params);
                earlier.body = std::move(f.body);
                earlier.pos = f.pos;
                earlier.order = f.order;
            }
            return;
        }
        declaredAt_.push_back(f.order);
        merged.push_back(std::move(f));
    }

    // Functions.
    void checkFunction(Function &f)
    {
        if (!f.body)
            return;
        function_ = &f;
        here_ = f.order + 1; // itself included: it may call itself
        scopes_.assign(1, {});
        nextSlot_ = 0;
        maxSlot_ = 0;
        for (Param &p : f.params) {
            const int slot = nextSlot_++;
            if (!p.name.empty())
                scopes_.back().push_back({p.name, p.type, slot});
        }
        maxSlot_ = nextSlot_;
        loops_ = 0;
        statement(*f.body, false);
        f.frameSize = maxSlot_;
        if (f.result.type != Type::Void && !returns(*f.body))
            error(f.body->endPos, tr("%1 does not return a value on every path: end each path with return.").arg(name(f.name)));
        function_ = nullptr;
    }

    // Whether every path through `s` ends in a return (or never ends).
    static bool returns(const Stmt &s)
    {
        switch (s.kind) {
        case Stmt::Kind::Return:
            return true;
        case Stmt::Kind::Block:
            // Up to a break or continue, which leaves the block for the loop's end or next round.
            for (const StmtPtr &c : s.children) {
                if (c->kind == Stmt::Kind::Break || c->kind == Stmt::Kind::Continue)
                    return false;
                if (returns(*c))
                    return true;
            }
            return false;
        case Stmt::Kind::If:
            return s.children.size() == 2 && returns(*s.children[0]) && returns(*s.children[1]);
        case Stmt::Kind::While:
        case Stmt::Kind::For:
            return (!s.expr || alwaysTrue(*s.expr)) && !breaks(*s.children.back());
        case Stmt::Kind::Do:
            return !breaks(*s.children[0]) && (returns(*s.children[0]) || alwaysTrue(*s.expr));
        default:
            return false;
        }
    }
    static bool alwaysTrue(const Expr &e)
    {
        if (e.kind == Expr::Kind::Unary && e.name == "!")
            return alwaysFalse(*e.operands[0]);
        return (e.kind == Expr::Kind::Bool || e.kind == Expr::Kind::Int) && e.number != 0;
    }
    static bool alwaysFalse(const Expr &e)
    {
        if (e.kind == Expr::Kind::Unary && e.name == "!")
            return alwaysTrue(*e.operands[0]);
        return (e.kind == Expr::Kind::Bool || e.kind == Expr::Kind::Int) && e.number == 0;
    }
    // Whether a break in `s` leaves the loop `s` is the body of.
    static bool breaks(const Stmt &s)
    {
        if (s.kind == Stmt::Kind::Break)
            return true;
        if (s.kind == Stmt::Kind::While || s.kind == Stmt::Kind::For || s.kind == Stmt::Kind::Do)
            return false;
        return std::any_of(s.children.begin(), s.children.end(), [](const StmtPtr &c) { return breaks(*c); });
    }

    // Statements.
    void statement(Stmt &s, bool newScope = true)
    {
        switch (s.kind) {
        case Stmt::Kind::Block: {
            if (newScope)
                openScope();
            for (StmtPtr &c : s.children)
                statement(*c);
            if (newScope)
                closeScope();
            break;
        }
        case Stmt::Kind::Decl:
            for (Declarator &d : s.declarators)
                declareLocal(d);
            break;
        case Stmt::Kind::Expr:
            expression(*s.expr);
            if (s.expr->kind == Expr::Kind::Binary && (s.expr->name == "==" || s.expr->name == "!="))
                warning(s.expr->pos, tr("This compares and drops the result: to assign, write =."));
            break;
        case Stmt::Kind::If:
            condition(*s.expr);
            for (StmtPtr &c : s.children)
                scoped(*c);
            break;
        case Stmt::Kind::While:
        case Stmt::Kind::Do:
            if (s.kind == Stmt::Kind::While)
                condition(*s.expr);
            ++loops_;
            scoped(*s.children[0]);
            --loops_;
            if (s.kind == Stmt::Kind::Do)
                condition(*s.expr);
            break;
        case Stmt::Kind::For: {
            openScope();
            statement(*s.children[0]);
            if (s.expr)
                condition(*s.expr);
            if (s.step)
                expression(*s.step);
            ++loops_;
            // Scopes by their index: the vector of them grows as they open.
            const int outerBody = forBody_;
            openScope();
            forBody_ = int(scopes_.size()) - 1;
            statement(*s.children[1], false);
            closeScope();
            forBody_ = outerBody;
            --loops_;
            closeScope();
            break;
        }
        case Stmt::Kind::Break:
        case Stmt::Kind::Continue:
            if (loops_ == 0)
                error(s.pos, s.kind == Stmt::Kind::Break ? tr("break is only for leaving a loop.")
                                                         : tr("continue is only for going on with a loop."));
            break;
        case Stmt::Kind::Return: {
            const TypeRef result = function_->result;
            if (!s.expr) {
                if (result.type != Type::Void)
                    error(s.pos, tr("%1 returns %2: return a value.").arg(name(function_->name), typeName(result)));
            } else if (result.type == Type::Void) {
                expression(*s.expr);
                error(s.expr->pos, tr("%1 is void and returns nothing: write return; alone.").arg(name(function_->name)));
            } else {
                expectConvertible(*s.expr, result, tr("The value %1 returns").arg(name(function_->name)));
            }
            break;
        }
        case Stmt::Kind::Delete:
            expression(*s.expr);
            if (s.expr->type != Type::Node && s.expr->type != Type::Error)
                error(s.expr->pos, tr("delete frees a node: its pointer is a zveno *, not %1.").arg(typeName({s.expr->type})));
            break;
        case Stmt::Kind::Empty:
            break;
        }
    }
    // The body of an if or a loop is a scope of its own, block or not.
    void scoped(Stmt &s)
    {
        openScope();
        statement(s, false);
        closeScope();
    }
    void openScope() { scopes_.emplace_back(); }
    void closeScope()
    {
        nextSlot_ -= int(scopes_.back().size());
        scopes_.pop_back();
    }

    void declareLocal(Declarator &d)
    {
        for (const Local &l : scopes_.back())
            if (l.name == d.name) {
                const bool parameter = scopes_.size() == 1 && l.slot < int(function_->params.size());
                error(d.pos, parameter ? tr("%1 is a parameter: assign to it, or give the local its own name.").arg(name(d.name))
                                       : tr("%1 is declared twice here: give the second its own name, or assign to the first.")
                                             .arg(name(d.name)));
                return;
            }
        // The body of a for may not declare again what its head declares.
        if (forBody_ >= 1 && forBody_ == int(scopes_.size()) - 1)
            for (const Local &l : scopes_[std::size_t(forBody_ - 1)])
                if (l.name == d.name) {
                    error(d.pos, tr("%1 is declared in the head of this for: give the local its own name.").arg(name(d.name)));
                    return;
                }
        if (d.type.isRef && !d.init) {
            error(d.pos, tr("A reference must refer to a variable: give %1 one with =.").arg(name(d.name)));
            return;
        }
        if (d.type.isConst && !d.type.isRef && !d.init) {
            error(d.pos, tr("%1 is const: give it its value where it is declared.").arg(name(d.name)));
            return;
        }
        // Seen from its name on, its own initial value included, as in C++.
        d.slot = nextSlot_++;
        maxSlot_ = std::max(maxSlot_, nextSlot_);
        scopes_.back().push_back({d.name, d.type, d.slot});
        if (d.init) {
            if (d.type.isRef && !d.type.isConst)
                expectLvalue(*d.init, d.type, name(d.name));
            else
                expectConvertible(*d.init, d.type, tr("The initial value of %1").arg(name(d.name)));
            expectUnnarrowed(d);
        }
    }

    void condition(Expr &e)
    {
        if (e.kind == Expr::Kind::Assign && e.name == "=")
            warning(e.pos, tr("This assigns: to compare, write ==."));
        expression(e);
        if (!testable(e.type))
            error(e.pos, tr("A value of type %1 is not true or false: compare it, as in s != \"\".").arg(typeName({e.type})));
    }
    static bool testable(Type t)
    {
        return t == Type::Bool || t == Type::Int || t == Type::Node || t == Type::Null || t == Type::Error;
    }

    // Conversions, as C++ makes them between the lab's types.
    static bool convertible(const Expr &from, Type to)
    {
        const Type t = from.type;
        if (t == Type::Error || to == Type::Error || t == to)
            return t != Type::Void && t != Type::Lines && t != Type::Struct;
        switch (to) {
        case Type::Int: return t == Type::Bool;
        case Type::Bool: return t == Type::Int || t == Type::Node;
        case Type::Node: return t == Type::Null || (from.kind == Expr::Kind::Int && from.number == 0);
        case Type::Memo:
        case Type::Edit:
        case Type::Object: return t == Type::Null || (from.kind == Expr::Kind::Int && from.number == 0);
        default: return false;
        }
    }
    void expectConvertible(Expr &e, TypeRef to, const QString &what)
    {
        expression(e);
        if (convertible(e, to.type)) {
            if (e.constNode && to.type == Type::Node && !to.constNode)
                error(e.pos, tr("%1 is to be a zveno *, and this points to a const node: write const zveno * there.").arg(what));
            return;
        }
        QString hint;
        if (to.type == Type::Text && e.type == Type::Int)
            hint = tr(" A number becomes a text with std::to_string(n).");
        else if (to.type == Type::Text && e.type == Type::Node)
            hint = tr(" The node's text is p->value.");
        else if (to.type == Type::Node && e.type == Type::Int)
            hint = tr(" A pointer to no node is nullptr.");
        error(e.pos, tr("%1 is to be of type %2, and this is of type %3.%4").arg(what, typeName({to.type}), typeName({e.type}), hint));
    }
    // In braces, C++ narrows nothing: an int (but a constant 0 or 1) or a
    // pointer does not become a bool.
    void expectUnnarrowed(const Declarator &d)
    {
        const bool fits = d.init && d.init->kind == Expr::Kind::Int && (d.init->number == 0 || d.init->number == 1);
        if (d.braced && d.init && d.type.type == Type::Bool && !fits
            && (d.init->type == Type::Int || d.init->type == Type::Node))
            error(d.init->pos, tr("In braces a value is not narrowed: this does not become a bool. Write bool %1 = (… != 0);")
                                   .arg(name(d.name)));
    }
    void expectLvalue(Expr &e, TypeRef to, const QString &what)
    {
        expression(e);
        if (e.type == Type::Error)
            return;
        if (!e.lvalue || e.type != to.type || e.constNode != to.constNode)
            error(e.pos, tr("%1 is a reference: it needs a variable of type %2 to refer to, and this is not one.")
                             .arg(what, typeName({to.type})));
        else if (e.lvalueConst)
            error(e.pos, tr("%1 is a reference: it needs a variable that may change, and this one is const.").arg(what));
    }

    // Expressions.
    void expression(Expr &e)
    {
        e.lvalue = false;
        e.lvalueConst = false;
        switch (e.kind) {
        case Expr::Kind::Int: e.type = Type::Int; break;
        case Expr::Kind::Bool: e.type = Type::Bool; break;
        case Expr::Kind::Text: e.type = Type::Text; break;
        case Expr::Kind::Null: e.type = Type::Null; break;
        case Expr::Kind::Name: nameOf(e); break;
        case Expr::Kind::Member: member(e); break;
        case Expr::Kind::Call: call(e); break;
        case Expr::Kind::Index: index(e); break;
        case Expr::Kind::Unary: unary(e); break;
        case Expr::Kind::Postfix: increment(e, *e.operands[0]); break;
        case Expr::Kind::Binary: binary(e); break;
        case Expr::Kind::Assign: assign(e); break;
        case Expr::Kind::New: newNode(e); break;
        }
    }

    std::vector<std::string> namesInSight() const
    {
        std::vector<std::string> names;
        for (const auto &scope : scopes_)
            for (const Local &l : scope)
                names.push_back(l.name);
        for (const Variable &g : globals_)
            if (visible(g.order))
                names.push_back(g.name);
        for (std::size_t f = 0; f < program_.functions.size(); ++f)
            if (visible(declaredAt_[f]))
                names.push_back(program_.functions[f].name);
        if (function_ && function_->member)
            names.insert(names.end(), controls.begin(), controls.end());
        return names;
    }

    void nameOf(Expr &e)
    {
        if (e.name == "std::to_string" || e.name == "std::move") {
            e.type = Type::Error;
            e.binding = {Binding::Kind::Builtin, e.name == "std::move" ? Move : ToString};
            if (!callee_)
                error(e.pos, tr("%1 is called with a value: %1(x).").arg(name(e.name)));
            return;
        }
        for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope)
            for (auto l = scope->rbegin(); l != scope->rend(); ++l)
                if (l->name == e.name) {
                    e.type = l->type.type;
                    e.lvalue = true;
                    e.lvalueConst = l->type.isConst;
                    e.constNode = l->type.constNode;
                    e.binding = {Binding::Kind::Local, l->slot};
                    return;
                }
        if (const int g = findGlobal(e.name); g >= 0 && !visible(globals_[std::size_t(g)].order)) {
            error(e.pos, tr("%1 is declared further down: declare it above its first use.").arg(name(e.name)));
            e.type = Type::Error;
            return;
        }
        if (const int g = findGlobal(e.name); g >= 0) {
            e.type = globals_[std::size_t(g)].type.type;
            e.lvalue = true;
            e.lvalueConst = globals_[std::size_t(g)].type.isConst;
            e.constNode = globals_[std::size_t(g)].type.constNode;
            e.binding = {Binding::Kind::Global, g};
            return;
        }
        if (e.name == "Form1") {
            e.type = Type::Form;
            return;
        }
        for (int c = 0; c < ControlCount; ++c)
            if (e.name == controls[std::size_t(c)]) {
                if (!function_ || !function_->member) {
                    error(e.pos, tr("%1 is the form's: it is seen in the form's handlers. Pass it to this function "
                                    "as a parameter (TMemo *memo), or write Form1->%1.")
                                     .arg(name(e.name)));
                    e.type = Type::Error;
                    return;
                }
                e.type = c <= Memo2 ? Type::Memo : Type::Edit;
                e.binding = {Binding::Kind::Control, c};
                return;
            }
        for (int f = 0; f < int(program_.functions.size()); ++f)
            if (program_.functions[std::size_t(f)].name == e.name) {
                const Function &fn = program_.functions[std::size_t(f)];
                if (fn.member && (!function_ || !function_->member)) {
                    error(e.pos, tr("%1 is the form's handler: it is called by its button.").arg(name(e.name)));
                } else if (!visible(declaredAt_[std::size_t(f)]) && !fn.member) {
                    error(e.pos, tr("%1 is declared further down: declare it above this function, as "
                                    "%2 %1(…);, or move it up.")
                                     .arg(name(e.name), typeName(fn.result)));
                } else {
                    e.binding = {Binding::Kind::Function, f};
                    if (!callee_)
                        error(e.pos, tr("%1 is a function: call it, %1(…).").arg(name(e.name)));
                }
                e.type = Type::Error;
                return;
            }
        e.type = Type::Error;
        const std::string near = nearestName(e.name, namesInSight());
        if (e.name == "to_string" || e.name == "move")
            error(e.pos, tr("%1 is not declared: write std::%1, or using namespace std; at the top of the file.").arg(name(e.name)));
        else if (!near.empty())
            error(e.pos, tr("%1 is not declared: did you mean %2?").arg(name(e.name), name(near)));
        else
            error(e.pos, tr("%1 is not declared: declare it before it is used, as int %1 = 0;.").arg(name(e.name)));
    }

    void member(Expr &e)
    {
        Expr &object = *e.operands[0];
        const bool wasCallee = callee_;
        callee_ = false;
        expression(object);
        callee_ = wasCallee;
        const QString m = name(e.name);
        const Type t = object.type;
        if (t == Type::Error) {
            e.type = Type::Error;
            return;
        }
        auto wrongAccess = [&](const QString &message) {
            error(e.pos, message);
            e.type = Type::Error;
        };
        if (t == Type::Node || t == Type::Struct) {
            const bool pointer = t == Type::Node;
            if (e.name != "value" && e.name != "next") {
                const std::string near = nearestName(e.name, {"value", "next"});
                wrongAccess(near.empty() ? tr("A zveno has no member %1: its members are value and next.").arg(m)
                                         : tr("A zveno has no member %1: did you mean %2?").arg(m, name(near)));
                return;
            }
            if (pointer && !e.arrow) {
                wrongAccess(tr("This is a pointer to a node: its %1 is reached with ->, as in p->%1.").arg(m));
                return;
            }
            if (!pointer && e.arrow) {
                wrongAccess(tr("This is a node, not a pointer: its %1 is reached with ., as in (*p).%1.").arg(m));
                return;
            }
            e.type = e.name == "value" ? Type::Text : Type::Node;
            e.lvalue = true;
            e.lvalueConst = object.constNode; // the node may not change
            e.binding = {Binding::Kind::Field, e.name == "value" ? ValueField : NextField};
            return;
        }
        if (t == Type::Form) {
            for (int c = 0; c < ControlCount; ++c)
                if (e.name == controls[std::size_t(c)]) {
                    if (!e.arrow) {
                        wrongAccess(tr("Form1 is a pointer to the form: its controls are reached with ->, as in Form1->%1.").arg(m));
                        return;
                    }
                    e.type = c <= Memo2 ? Type::Memo : Type::Edit;
                    e.binding = {Binding::Kind::Control, c};
                    return;
                }
            wrongAccess(tr("The form has no control %1 in the lab: it has Memo1, Memo2, Edit1 and Edit2.").arg(m));
            return;
        }
        if (t == Type::Memo || t == Type::Edit) {
            if (!e.arrow) {
                wrongAccess(tr("This is a pointer to a control: its members are reached with ->, as in Memo1->%1.").arg(m));
                return;
            }
            if (t == Type::Memo && e.name == "Lines") {
                e.type = Type::Lines;
                return;
            }
            if ((t == Type::Memo && e.name == "Clear") || (t == Type::Edit && e.name == "Text")) {
                if (!callee_) {
                    wrongAccess(tr("%1 is called: %1().").arg(m));
                    return;
                }
                e.binding = {Binding::Kind::Builtin, t == Type::Memo ? MemoClear : EditText};
                e.type = Type::Error;
                return;
            }
            wrongAccess(t == Type::Memo ? tr("A memo has no member %1 in the lab: it has Lines and Clear().").arg(m)
                                        : tr("An edit has no member %1 in the lab: it has Text().").arg(m));
            return;
        }
        if (t == Type::Lines) {
            if (e.arrow) {
                wrongAccess(tr("The members of Lines are reached with ., as in Memo1->Lines.%1.").arg(m));
                return;
            }
            if (e.name == "Add" || e.name == "Count") {
                if (!callee_) {
                    wrongAccess(tr("%1 is called: %1(…).").arg(m));
                    return;
                }
                e.binding = {Binding::Kind::Builtin, e.name == "Add" ? LinesAdd : LinesCount};
                e.type = Type::Error;
                return;
            }
            wrongAccess(tr("Lines has no member %1 in the lab: it has Add(text), Count() and [i].").arg(m));
            return;
        }
        wrongAccess(tr("A value of type %1 has no members: only nodes, the form and its controls do.").arg(typeName({t})));
    }

    void call(Expr &e)
    {
        Expr &callee = *e.operands[0];
        const bool wasCallee = callee_;
        callee_ = true;
        if (callee.kind == Expr::Kind::Name || callee.kind == Expr::Kind::Member)
            expression(callee);
        callee_ = wasCallee;
        e.type = Type::Error;
        const std::size_t given = e.operands.size() - 1;
        auto arguments = [&](std::initializer_list<Type> wanted, const QString &what) {
            if (given != wanted.size()) {
                error(e.pos, tr("%1 takes %n argument(s).", nullptr, int(wanted.size())).arg(what));
                for (std::size_t i = 1; i < e.operands.size(); ++i)
                    expression(*e.operands[i]);
                return;
            }
            std::size_t i = 1;
            for (const Type t : wanted) {
                if (t == Type::Error)
                    expression(*e.operands[i]);
                else
                    expectConvertible(*e.operands[i], {t}, tr("The argument of %1").arg(what));
                ++i;
            }
        };
        if (callee.binding.kind == Binding::Kind::Builtin) {
            e.binding = callee.binding;
            switch (callee.binding.index) {
            case ToString:
                arguments({Type::Int}, QStringLiteral("std::to_string"));
                e.type = Type::Text;
                break;
            case Move: {
                arguments({Type::Error}, QStringLiteral("std::move"));
                const Type t = given == 1 ? e.operands[1]->type : Type::Error;
                const bool value = t == Type::Int || t == Type::Bool || t == Type::Text || t == Type::Node || t == Type::Null;
                if (t != Type::Error && !value)
                    error(callee.pos, tr("std::move is for a variable's value: an int, a bool, a string or a pointer."));
                e.type = value ? t : Type::Error;
                e.constNode = given == 1 && e.operands[1]->constNode;
                break;
            }
            case LinesAdd:
                arguments({Type::Text}, QStringLiteral("Lines.Add"));
                e.type = Type::Void;
                break;
            case LinesCount:
                arguments({}, QStringLiteral("Lines.Count"));
                e.type = Type::Int;
                break;
            case MemoClear:
                arguments({}, QStringLiteral("Clear"));
                e.type = Type::Void;
                break;
            case EditText:
                arguments({}, QStringLiteral("Text"));
                e.type = Type::Text;
                break;
            }
            return;
        }
        if (callee.binding.kind != Binding::Kind::Function) {
            if (callee.type != Type::Error || (callee.kind != Expr::Kind::Name && callee.kind != Expr::Kind::Member)) {
                if (callee.kind != Expr::Kind::Name && callee.kind != Expr::Kind::Member)
                    expression(callee);
                error(e.pos, tr("Only a function is called: this is of type %1.").arg(typeName({callee.type})));
            }
            for (std::size_t i = 1; i < e.operands.size(); ++i)
                expression(*e.operands[i]);
            return;
        }
        e.binding = callee.binding;
        const Function &f = program_.functions[std::size_t(callee.binding.index)];
        e.type = f.result.type;
        e.constNode = f.result.constNode;
        if (!f.body)
            error(e.pos, tr("%1 is declared but has no body: write the function itself.").arg(name(f.name)));
        if (given != f.params.size()) {
            error(e.pos, tr("%1 takes %n argument(s).", nullptr, int(f.params.size())).arg(name(f.name)));
            for (std::size_t i = 1; i < e.operands.size(); ++i)
                expression(*e.operands[i]);
            return;
        }
        for (std::size_t i = 0; i < given; ++i) {
            const Param &p = f.params[i];
            const QString what = p.name.empty() ? tr("Argument %1 of %2").arg(i + 1).arg(name(f.name))
                                                : tr("The parameter %1 of %2").arg(name(p.name), name(f.name));
            if (p.type.isRef && !p.type.isConst)
                expectLvalue(*e.operands[i + 1], p.type, what);
            else
                expectConvertible(*e.operands[i + 1], p.type, what);
        }
    }

    void index(Expr &e)
    {
        Expr &object = *e.operands[0];
        expression(object);
        expectConvertible(*e.operands[1], {Type::Int}, tr("A line's number"));
        e.type = Type::Error;
        if (object.type == Type::Lines)
            e.type = Type::Text;
        else if (object.type != Type::Error)
            error(e.pos, tr("Only a memo's Lines are numbered with [i]: arrays are not part of the lab's C++."));
    }

    void unary(Expr &e)
    {
        Expr &operand = *e.operands[0];
        if (e.name == "++" || e.name == "--") {
            increment(e, operand);
            e.lvalue = true;
            return;
        }
        expression(operand);
        const Type t = operand.type;
        e.type = Type::Error;
        if (t == Type::Error)
            return;
        if (e.name == "!") {
            if (testable(t))
                e.type = Type::Bool;
            else
                error(e.pos, tr("A value of type %1 is not true or false: compare it, as in s != \"\".").arg(typeName({t})));
        } else if (e.name == "*") {
            if (t == Type::Node) {
                e.type = Type::Struct;
                e.constNode = operand.constNode;
            }
            else
                error(e.pos, tr("Only a pointer to a node is followed with *: this is of type %1.").arg(typeName({t})));
        } else if (t == Type::Int || t == Type::Bool) {
            e.type = Type::Int;
        } else {
            error(e.pos, tr("%1 is for numbers: this is of type %2.").arg(name(e.name), typeName({t})));
        }
    }

    void increment(Expr &e, Expr &operand)
    {
        expression(operand);
        e.type = operand.type == Type::Error ? Type::Error : Type::Int;
        if (operand.type == Type::Error)
            return;
        if (operand.type == Type::Node)
            error(e.pos, tr("Pointer arithmetic is not part of the lab's C++: the next node is p->next."));
        else if (operand.type != Type::Int)
            error(e.pos, tr("%1 is for int variables: this is of type %2.").arg(name(e.name), typeName({operand.type})));
        else if (!operand.lvalue)
            error(e.pos, tr("%1 changes a variable: this is a value.").arg(name(e.name)));
        else if (operand.lvalueConst)
            error(e.pos, tr("%1 changes a variable that may not change (const).").arg(name(e.name)));
    }

    void binary(Expr &e)
    {
        Expr &l = *e.operands[0], &r = *e.operands[1];
        expression(l);
        expression(r);
        const Type a = l.type, b = r.type;
        const std::string &op = e.name;
        e.type = Type::Error;
        if (a == Type::Error || b == Type::Error)
            return;
        auto number = [](Type t) { return t == Type::Int || t == Type::Bool; };
        if (op == "&&" || op == "||") {
            for (const Expr *side : {&l, &r})
                if (!testable(side->type)) {
                    error(side->pos, tr("A value of type %1 is not true or false: compare it, as in s != \"\".").arg(typeName({side->type})));
                    return;
                }
            e.type = Type::Bool;
            return;
        }
        const bool comparison = op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
        if (comparison) {
            const bool literals = l.kind == Expr::Kind::Text && r.kind == Expr::Kind::Text;
            const bool zeroL = l.kind == Expr::Kind::Int && l.number == 0, zeroR = r.kind == Expr::Kind::Int && r.number == 0;
            const bool equality = op == "==" || op == "!=";
            const bool pointers = (pointerLike(a) && (pointerLike(b) || zeroR)) || (pointerLike(b) && zeroL);
            // Pointers are ordered only among themselves, never against nullptr.
            const bool nullInOrder = !equality && (a == Type::Null || b == Type::Null || zeroL || zeroR);
            const bool ok = (number(a) && number(b)) || (a == Type::Text && b == Type::Text && !literals)
                            || (pointers && !nullInOrder);
            if (ok) {
                e.type = Type::Bool;
                return;
            }
            if (literals)
                error(e.pos, tr("Two texts in quotes are not compared in C++: put one in a string variable."));
            else if ((a == Type::Node && b == Type::Text) || (a == Type::Text && b == Type::Node))
                error(e.pos, tr("This compares a pointer to a node with a text: did you mean %1->value %2 %3?")
                                 .arg(describe(a == Type::Node ? l : r), name(op), describe(a == Type::Node ? r : l)));
            else
                error(e.pos, tr("Values of type %1 and %2 are not compared.").arg(typeName({a}), typeName({b})));
            return;
        }
        if (op == "+" && a == Type::Text && b == Type::Text) {
            if (l.kind == Expr::Kind::Text && r.kind == Expr::Kind::Text)
                error(e.pos, tr("Two texts in quotes are not added in C++: write them as one, or put one in a string variable."));
            else
                e.type = Type::Text;
            return;
        }
        if (number(a) && number(b)) {
            e.type = Type::Int;
            return;
        }
        if (a == Type::Node || b == Type::Node)
            error(e.pos, tr("Pointer arithmetic is not part of the lab's C++: the next node is p->next."));
        else if ((a == Type::Text && number(b)) || (number(a) && b == Type::Text))
            error(e.pos, tr("A number is added to a text as one: text + std::to_string(n)."));
        else
            error(e.pos, tr("%1 is not for values of type %2 and %3.").arg(name(op), typeName({a}), typeName({b})));
    }
    static QString describe(const Expr &e)
    {
        return e.kind == Expr::Kind::Name ? name(e.name) : (e.kind == Expr::Kind::Text ? QStringLiteral("\"…\"") : QStringLiteral("p"));
    }

    void assign(Expr &e)
    {
        Expr &target = *e.operands[0], &value = *e.operands[1];
        expression(target);
        e.type = target.type;
        e.lvalue = target.lvalue;
        if (target.type == Type::Error) {
            expression(value);
            return;
        }
        if (!target.lvalue) {
            expression(value);
            error(e.pos, target.type == Type::Text && target.kind == Expr::Kind::Index
                             ? tr("A memo's line is read with Lines[i]; a line is added with Lines.Add(text).")
                             : tr("Only a variable or a node's member is assigned to: this is a value."));
            return;
        }
        if (target.lvalueConst) {
            expression(value);
            error(e.pos, target.kind == Expr::Kind::Member ? tr("This node may not change here: it is reached through a const zveno *.")
                                                            : tr("This variable may not change (const)."));
            return;
        }
        if (e.name == "=") {
            TypeRef to{target.type};
            to.constNode = target.constNode;
            expectConvertible(value, to, tr("What is assigned"));
            e.constNode = target.constNode;
            return;
        }
        expression(value);
        const bool textAdd = e.name == "+=" && target.type == Type::Text && value.type == Type::Text;
        const bool numbers = target.type == Type::Int && (value.type == Type::Int || value.type == Type::Bool);
        if (value.type != Type::Error && !textAdd && !numbers)
            error(e.pos, target.type == Type::Node ? tr("Pointer arithmetic is not part of the lab's C++: the next node is p->next.")
                                                   : tr("%1 is not for values of type %2 and %3.").arg(name(e.name), typeName({target.type}), typeName({value.type})));
    }

    void newNode(Expr &e)
    {
        e.type = Type::Node;
        if (e.operands.size() > 2)
            error(e.pos, tr("A zveno has two members: new zveno{value, next}."));
        if (!e.operands.empty())
            expectConvertible(*e.operands[0], {Type::Text}, tr("A new node's value"));
        if (e.operands.size() >= 2)
            expectConvertible(*e.operands[1], {Type::Node}, tr("A new node's next"));
        for (std::size_t i = 2; i < e.operands.size(); ++i)
            expression(*e.operands[i]);
    }

    Program &program_;
    Diagnostics &diagnostics_;
    std::vector<Variable> globals_;
    std::vector<std::vector<Local>> scopes_;
    Function *function_ = nullptr;
    std::vector<int> declaredAt_; // each merged function's first declaration
    int here_ = 0;                // what is declared before this is seen
    int nextSlot_ = 0, maxSlot_ = 0, loops_ = 0;
    bool callee_ = false;
    int forBody_ = -1; // the scope of the for's body being checked, after its head's
};

} // namespace

void check(Program &program, Diagnostics &diagnostics)
{
    Checker(program, diagnostics).run();
}

const char *unitGlobalName(int global)
{
    return unitGlobals[std::size_t(global)];
}

Type unitGlobalType(int global)
{
    return unitGlobalTypes[std::size_t(global)];
}

const char *controlName(int control)
{
    return controls[std::size_t(control)];
}

} // namespace Lab
