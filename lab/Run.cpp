#include "lab/Run.h"

#include "lab/Checker.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <limits>
#include <memory>

namespace Lab {

namespace {

// A pointer: 0 is nullptr, otherwise a node's index + 1.
struct NodeRef
{
    std::uint32_t id = 0;
    bool operator==(const NodeRef &) const = default;
};
struct ControlRef
{
    int control = -1; // -1: nullptr
};
using Value = std::variant<std::monostate, std::int32_t, bool, std::string, NodeRef, ControlRef>;

// Where a variable or a node's member lives.
struct Place
{
    enum class Kind : std::uint8_t { Cell, Value, Next } kind = Kind::Cell;
    std::uint32_t index = 0; // the cell's, or the node's index
};

struct Cell
{
    Value value;
    bool given = false;       // a value was given
    bool alias = false;       // a reference: `to` is what it refers to
    Place to;
    int declaredLine = 0;
};

struct Node
{
    std::string value;
    NodeRef next;
    bool nextGiven = true;
    bool live = true;
    int madeLine = 0, deletedLine = 0; // 0: the list the run started with
};

enum class Flow : std::uint8_t { Normal, Break, Continue, Return };

// Thrown to the top of the run, the state kept as the fault left it.
struct Stop
{
    Fault fault;
};

// A short source text of an expression, to name the pointer a fault is about.
std::string sourceOf(const Expr &e)
{
    switch (e.kind) {
    case Expr::Kind::Name: return e.name;
    case Expr::Kind::Member: return sourceOf(*e.operands[0]) + (e.arrow ? "->" : ".") + e.name;
    case Expr::Kind::Unary: return e.name + sourceOf(*e.operands[0]);
    case Expr::Kind::Null: return "nullptr";
    case Expr::Kind::Call: return sourceOf(*e.operands[0]) + "(…)";
    default: return "…";
    }
}

// The type of a global, the unit's or the file's, by its index.
Type globalType(const Program &program, int global)
{
    if (global < UnitGlobalCount)
        return unitGlobalType(global);
    for (const Declarator &d : program.globals)
        if (d.slot == global)
            return d.type.type;
    return Type::Error;
}

// Of a long text, the first this many bytes go into a step.
constexpr std::size_t stepTextKept = 16 * 1024;

class Runner
{
    Q_DECLARE_TR_FUNCTIONS(Lab)
public:
    Runner(const Program &program, const Limits &limits, Trace *trace)
        : program_(program), limits_(limits), trace_(trace)
    {
    }

    Outcome run(const Call &call, const State &start)
    {
        Outcome outcome;
        state_ = start;
        try {
            begin(start);
            const Function &entry = program_.functions[std::size_t(call.function)];
            entryEnd_ = {entry.body->endLine, 1};
            outcome.returned = callEntry(entry, call.arguments);
            checkListAtEnd();
        } catch (const Stop &stop) {
            outcome.fault = stop.fault;
        }
        outcome.state = std::move(state_);
        outcome.state.list = listFromHead(&outcome.listNodes);
        outcome.leaks = leaks();
        outcome.steps = steps_;
        return outcome;
    }

private:
    [[noreturn]] void fault(Fault::Kind kind, Pos pos, const QString &message, NodeId node = 0)
    {
        throw Stop{{kind, pos, message, node}};
    }

    // The state.
    void begin(const State &start)
    {
        const std::size_t globals = UnitGlobalCount + program_.globals.size();
        cells_.resize(globals);
        for (std::size_t g = 0; g < globals; ++g)
            cells_[g].given = true;
        for (int g = 0; g < UnitGlobalCount; ++g)
            cells_[std::size_t(g)].value = zero(unitGlobalType(g));
        // The file's own globals: zero, then their initial values in order,
        // as the program starts: before any list is made.
        for (std::size_t i = 0; i < program_.globals.size(); ++i) {
            const Declarator &d = program_.globals[i];
            Cell &c = cells_[std::size_t(d.slot)];
            c.value = zero(d.type.type);
            c.declaredLine = d.pos.line;
            if (d.init) {
                Value v = convert(evaluate(*d.init), d.type.type);
                account(textSize(v), d.pos);
                cells_[std::size_t(d.slot)].value = std::move(v);
            }
        }
        // E and E1 hold the edits' texts, as after a press of the transformation
        // button: a function that takes them is run on what the edits say.
        cells_[E].value = start.edit2;
        cells_[E1].value = start.edit1;
        // The list, made as the program made it: its nodes are not the run's to count.
        for (std::size_t i = 0; i < start.list.size(); ++i)
            nodes_.push_back({start.list[i], NodeRef{i + 1 < start.list.size() ? std::uint32_t(i + 2) : 0}, true, true, 0, 0});
        cells_[Head].value = NodeRef{start.list.empty() ? 0 : 1u};
    }
    // A cell going out of use: the memory of its text is the run's again.
    void release(Cell &c, Pos pos)
    {
        if (!c.alias)
            account(-textSize(c.value), pos);
        c.value = std::monostate{};
    }
    static std::int64_t textSize(const Value &v)
    {
        const auto *t = std::get_if<std::string>(&v);
        return t ? std::int64_t(t->size()) : 0;
    }
    // The memory the run's texts hold, counted as they change; and the time
    // a text's copy takes, counted in steps (a step for each KB).
    void account(std::int64_t delta, Pos pos)
    {
        bytes_ += delta;
        if (delta > 0 && bytes_ > limits_.bytes)
            fault(Fault::Kind::Memory, pos,
                  tr("The run's texts take more than %L1 MB here: it stops before it takes the memory.")
                      .arg(limits_.bytes >> 20));
    }
    void copied(std::size_t bytes, Pos pos)
    {
        steps_ += std::int64_t(bytes >> 10);
        step(pos);
    }
    static Value zero(Type t)
    {
        switch (t) {
        case Type::Int: return std::int32_t(0);
        case Type::Bool: return false;
        case Type::Text: return std::string();
        case Type::Node:
        case Type::Null: return NodeRef{};
        case Type::Memo:
        case Type::Edit:
        case Type::Object: return ControlRef{};
        default: return std::monostate{};
        }
    }

    std::vector<std::string> listFromHead(std::vector<NodeId> *ids = nullptr) const
    {
        // As far as the nodes go: a cycle is walked once, a deleted node ends it.
        std::vector<std::string> values;
        std::vector<bool> seen(nodes_.size());
        for (NodeRef p = headNow(); p.id != 0 && !seen[p.id - 1] && nodes_[p.id - 1].live;
             p = nodes_[p.id - 1].nextGiven ? nodes_[p.id - 1].next : NodeRef{}) {
            seen[p.id - 1] = true;
            values.push_back(nodes_[p.id - 1].value);
            if (ids)
                ids->push_back(p.id);
        }
        return values;
    }
    NodeRef headNow() const
    {
        const Value &v = cells_[Head].value;
        return std::holds_alternative<NodeRef>(v) ? std::get<NodeRef>(v) : NodeRef{};
    }
    void checkListAtEnd()
    {
        std::vector<int> placeOf(nodes_.size(), -1);
        int place = 0;
        for (NodeRef p = headNow(); p.id != 0; ++place) {
            if (placeOf[p.id - 1] >= 0)
                fault(Fault::Kind::Cycle, entryEnd_,
                      tr("When the run ends, the list does not end: its node %1 links back to its node %2, and a walk "
                         "along it would never stop.")
                          .arg(place - 1).arg(placeOf[p.id - 1]));
            const Node &n = nodes_[p.id - 1];
            if (!n.live)
                fault(Fault::Kind::Freed, {n.deletedLine, 1},
                      place == 0 ? tr("When the run ends, head points to the node deleted at line %1.").arg(n.deletedLine)
                                 : tr("When the run ends, the list's node %1 links to the node deleted at line %2.")
                                       .arg(place).arg(n.deletedLine),
                      p.id);
            placeOf[p.id - 1] = place;
            if (!n.nextGiven)
                fault(Fault::Kind::Uninitialised, {n.madeLine, 1},
                      tr("When the run ends, the list's last node, made at line %1, has a next never given a value: "
                         "make it with new zveno{value, nullptr}.")
                          .arg(n.madeLine));
            p = n.next;
        }
    }
    std::vector<std::string> leaks() const
    {
        // Reached from the unit's pointers, the file's own and a pointer returned.
        std::vector<bool> reached(nodes_.size());
        std::vector<NodeRef> roots;
        for (std::size_t g = 0; g < UnitGlobalCount + program_.globals.size() && g < cells_.size(); ++g)
            if (const NodeRef *p = std::get_if<NodeRef>(&cells_[g].value))
                roots.push_back(*p);
        if (returnedNode_.id != 0)
            roots.push_back(returnedNode_);
        for (NodeRef p : roots)
            while (p.id != 0 && p.id <= nodes_.size() && !reached[p.id - 1]) {
                reached[p.id - 1] = true;
                const Node &n = nodes_[p.id - 1];
                if (!n.live || !n.nextGiven)
                    break;
                p = n.next;
            }
        std::vector<std::string> lost;
        for (std::size_t i = 0; i < nodes_.size(); ++i)
            if (nodes_[i].live && !reached[i])
                lost.push_back(nodes_[i].value);
        return lost;
    }

    // The trace.
    void note(Step step)
    {
        if (trace_)
            trace_->add(std::move(step));
    }
    // The variable a cell holds: a global, or a local of the call whose frame it is in.
    VariableRef variableOf(std::size_t cell) const
    {
        if (frames_.empty() || cell < frames_.front())
            return {false, int(cell), 0};
        const auto frame = std::upper_bound(frames_.begin(), frames_.end(), cell) - 1;
        return {true, int(cell - *frame), int(frame - frames_.begin()) + 1};
    }
    void noteValue(std::size_t cell, const Value &before, const Value &now)
    {
        if (!trace_)
            return;
        const VariableRef variable = variableOf(cell);
        if (const auto *to = std::get_if<NodeRef>(&now)) {
            const auto *from = std::get_if<NodeRef>(&before);
            note(StoreStep{line_, {false, variable, 0}, from ? from->id : 0, to->id});
        } else if (const auto *i = std::get_if<std::int32_t>(&now)) {
            note(SetStep{line_, variable, *i});
        } else if (const auto *b = std::get_if<bool>(&now)) {
            note(SetStep{line_, variable, *b});
        } else if (const auto *t = std::get_if<std::string>(&now)) {
            note(SetStep{line_, variable, t->substr(0, stepTextKept)});
        }
    }

    // Steps: each statement run and each condition tested is one.
    void step(Pos pos)
    {
        if (++steps_ <= limits_.steps)
            return;
        if (loop_)
            fault(Fault::Kind::Endless, loop_->pos,
                  tr("The loop at line %1 ran %L2 times and did not end: the run stops after %L3 steps. "
                     "Check that each time round it comes nearer to its end (p = p->next).")
                      .arg(loop_->pos.line).arg(loopRounds_).arg(limits_.steps));
        fault(Fault::Kind::Endless, pos, tr("The run did not end within %L1 steps.").arg(limits_.steps));
    }

    // Functions.
    Returned callEntry(const Function &f, const std::vector<Argument> &arguments)
    {
        std::vector<Value> args;
        std::vector<std::optional<Place>> aliases;
        for (std::size_t i = 0; i < f.params.size(); ++i) {
            const Argument &a = arguments[i];
            const Param &p = f.params[i];
            aliases.emplace_back();
            switch (a.kind) {
            case Argument::Kind::Global:
                if (p.type.isRef && globalType(program_, a.index) == p.type.type)
                    aliases.back() = Place{Place::Kind::Cell, std::uint32_t(a.index)};
                args.push_back(convert(cells_[std::size_t(a.index)].value, p.type.type));
                break;
            case Argument::Kind::Control: args.emplace_back(ControlRef{a.index}); break;
            case Argument::Kind::Int: args.push_back(convert(a.number, p.type.type)); break;
            case Argument::Kind::Bool: args.push_back(convert(a.number != 0, p.type.type)); break;
            case Argument::Kind::Text: args.emplace_back(a.text); break;
            case Argument::Kind::Null: args.push_back(zero(p.type.type)); break;
            }
        }
        const Value result = invoke(f, args, aliases, f.pos);
        if (const auto *i = std::get_if<std::int32_t>(&result))
            return f.result.type == Type::Bool ? Returned(*i != 0) : Returned(*i);
        if (const auto *b = std::get_if<bool>(&result))
            return f.result.type == Type::Int ? Returned(std::int32_t(*b)) : Returned(*b);
        if (const auto *t = std::get_if<std::string>(&result))
            return *t;
        if (const auto *n = std::get_if<NodeRef>(&result)) {
            if (n->id != 0 && !nodes_[n->id - 1].live)
                fault(Fault::Kind::Freed, {f.body->endLine, 1},
                      tr("%1 returns a pointer to the node deleted at line %2: the node is not there any more.")
                          .arg(QString::fromStdString(f.name)).arg(nodes_[n->id - 1].deletedLine),
                      n->id);
            returnedNode_ = *n;
            if (n->id == 0)
                return std::optional<std::string>();
            return std::optional<std::string>(nodes_[n->id - 1].value);
        }
        return {};
    }
    Value invoke(const Function &f, const std::vector<Value> &args, const std::vector<std::optional<Place>> &aliases, Pos at)
    {
        if (depth_ >= limits_.depth)
            fault(Fault::Kind::Depth, at,
                  tr("Calls are nested %L1 deep, and %2 is called again: a recursion that does not end, or a list "
                     "too long to walk by recursion. Check that it stops (if (p == nullptr) return ...).")
                      .arg(depth_).arg(QString::fromStdString(f.name)));
        const std::size_t base = cells_.size();
        cells_.resize(base + std::size_t(f.frameSize));
        for (std::size_t i = 0; i < args.size(); ++i) {
            Cell &c = cells_[base + i];
            c.declaredLine = f.params[i].pos.line;
            c.given = true;
            if (aliases[i]) {
                c.alias = true;
                c.to = *aliases[i];
            } else {
                c.value = convert(args[i], f.params[i].type.type);
                copied(std::size_t(textSize(c.value)), at);
                account(textSize(c.value), at);
            }
        }
        const std::size_t savedBase = base_;
        const Function *savedFunction = function_;
        const int savedLine = line_;
        const int index = int(&f - program_.functions.data());
        base_ = base;
        function_ = &f;
        ++depth_;
        frames_.push_back(base);
        note(CallStep{line_, index, depth_});
        if (trace_) {
            line_ = f.pos.line;
            for (std::size_t i = 0; i < args.size(); ++i)
                if (!aliases[i])
                    noteValue(base + i, Value(), cells_[base + i].value);
        }
        returnValue_ = std::monostate{};
        execute(*f.body);
        if (f.result.type != Type::Void && std::holds_alternative<std::monostate>(returnValue_))
            fault(Fault::Kind::Uninitialised, {f.body->endLine, 1},
                  tr("%1 ends without returning a value: end each path with return.").arg(QString::fromStdString(f.name)));
        if (trace_) {
            ReturnStep returned{line_, index, depth_, {}};
            if (const auto *i = std::get_if<std::int32_t>(&returnValue_))
                returned.value = *i;
            else if (const auto *b = std::get_if<bool>(&returnValue_))
                returned.value = *b;
            else if (const auto *t = std::get_if<std::string>(&returnValue_))
                returned.value = *t;
            else if (const auto *n = std::get_if<NodeRef>(&returnValue_))
                returned.value = PointerValue{n->id};
            note(std::move(returned));
        }
        frames_.pop_back();
        line_ = savedLine;
        --depth_;
        Value result = std::move(returnValue_);
        returnValue_ = std::monostate{};
        base_ = savedBase;
        function_ = savedFunction;
        for (std::size_t c = base; c < cells_.size(); ++c)
            release(cells_[c], f.pos);
        cells_.resize(base);
        return result;
    }

    // Statements.
    // A statement runs: a step, and the line its stores are at.
    void statementAt(Pos pos)
    {
        step(pos);
        line_ = pos.line;
        note(StatementStep{pos.line});
    }
    bool condition(const Expr &e)
    {
        step(e.pos);
        line_ = e.pos.line;
        const bool value = test(e);
        note(ConditionStep{e.pos.line, value});
        return value;
    }
    // The locals a block declares go out of scope as it ends.
    void endScope(const Stmt &block, int line)
    {
        if (!trace_)
            return;
        int first = -1;
        for (const StmtPtr &c : block.children)
            if (c->kind == Stmt::Kind::Decl && !c->declarators.empty())
                first = first < 0 ? c->declarators.front().slot : std::min(first, c->declarators.front().slot);
        if (first >= 0)
            note(ScopeEndStep{line, depth_, first});
    }

    // Each statement and expression run within another takes the runner's
    // stack: their nesting, calls included, is bounded with it.
    struct Deeper
    {
        Runner &runner;
        Deeper(Runner &r, Pos pos) : runner(r)
        {
            if (++runner.nested_ > runner.limits_.nesting) {
                --runner.nested_;
                runner.fault(Fault::Kind::Depth, pos,
                             tr("The run nests too deeply here: calls within expressions within calls, %L1 levels. "
                                "Check that the recursion stops.")
                                 .arg(runner.limits_.nesting));
            }
        }
        ~Deeper() { --runner.nested_; }
    };

    Flow execute(const Stmt &s)
    {
        Deeper deeper(*this, s.pos);
        switch (s.kind) {
        case Stmt::Kind::Block:
            for (const StmtPtr &c : s.children) {
                const Flow flow = execute(*c);
                if (flow != Flow::Normal) {
                    endScope(s, s.endLine);
                    return flow;
                }
            }
            endScope(s, s.endLine);
            return Flow::Normal;
        case Stmt::Kind::Decl:
            statementAt(s.pos);
            for (const Declarator &d : s.declarators) {
                const std::size_t index = base_ + std::size_t(d.slot);
                // In scope from its name on: its initialiser reads it, if it
                // names it, as holding nothing yet.
                release(cells_[index], d.pos);
                cells_[index] = Cell{};
                cells_[index].declaredLine = d.pos.line;
                Cell fresh;
                fresh.declaredLine = d.pos.line;
                if (d.type.isRef && d.init->lvalue && d.init->type == d.type.type) {
                    fresh.alias = true;
                    fresh.given = true;
                    fresh.to = placeOf(*d.init);
                } else if (d.init) {
                    // A const reference to a value of another kind refers to a copy.
                    fresh.value = convert(evaluate(*d.init), d.type.type);
                    fresh.given = true;
                    copied(std::size_t(textSize(fresh.value)), d.pos);
                    account(textSize(fresh.value), d.pos);
                    if (trace_)
                        noteValue(index, Value(), fresh.value);
                } else {
                    // A string starts empty; an int, a bool and a pointer hold nothing yet.
                    fresh.value = zero(d.type.type);
                    fresh.given = d.type.type == Type::Text;
                }
                cells_[index] = std::move(fresh);
            }
            return Flow::Normal;
        case Stmt::Kind::Expr:
            statementAt(s.pos);
            // s += t as a statement: its value, a copy of the whole text, is not wanted.
            if (s.expr->kind == Expr::Kind::Assign && s.expr->name == "+=" && s.expr->type == Type::Text)
                appendInPlace(*s.expr, false);
            else
                evaluate(*s.expr);
            return Flow::Normal;
        case Stmt::Kind::If:
            if (condition(*s.expr))
                return execute(*s.children[0]);
            return s.children.size() > 1 ? execute(*s.children[1]) : Flow::Normal;
        case Stmt::Kind::While:
        case Stmt::Kind::Do:
        case Stmt::Kind::For:
            return loop(s);
        case Stmt::Kind::Break:
            statementAt(s.pos);
            return Flow::Break;
        case Stmt::Kind::Continue:
            statementAt(s.pos);
            return Flow::Continue;
        case Stmt::Kind::Return:
            statementAt(s.pos);
            if (s.expr)
                returnValue_ = convert(evaluate(*s.expr), function_->result.type);
            return Flow::Return;
        case Stmt::Kind::Delete:
            statementAt(s.pos);
            deleteNode(*s.expr);
            return Flow::Normal;
        case Stmt::Kind::Empty:
            return Flow::Normal;
        }
        return Flow::Normal;
    }

    Flow loop(const Stmt &s)
    {
        const Stmt *outer = loop_;
        const std::int64_t outerRounds = loopRounds_;
        loop_ = &s;
        loopRounds_ = 0;
        Flow result = Flow::Normal;
        if (s.kind == Stmt::Kind::For)
            execute(*s.children[0]);
        const Stmt &body = *s.children.back();
        while (true) {
            if (s.kind != Stmt::Kind::Do || loopRounds_ > 0) {
                if (s.kind == Stmt::Kind::For && loopRounds_ > 0 && s.step) {
                    line_ = s.step->pos.line;
                    evaluate(*s.step);
                }
                if (s.expr) {
                    if (!condition(*s.expr))
                        break;
                } else {
                    step(s.pos);
                }
            }
            ++loopRounds_;
            const Flow flow = execute(body);
            if (flow == Flow::Break)
                break;
            if (flow == Flow::Return) {
                result = Flow::Return;
                break;
            }
            if (s.kind == Stmt::Kind::Do && !condition(*s.expr))
                break;
        }
        // A for's own variable goes with the loop.
        if (s.kind == Stmt::Kind::For && s.children[0]->kind == Stmt::Kind::Decl && trace_)
            note(ScopeEndStep{s.pos.line, depth_, s.children[0]->declarators.front().slot});
        loop_ = outer;
        loopRounds_ = outerRounds;
        return result;
    }

    void deleteNode(const Expr &e)
    {
        const NodeRef p = asNode(evaluate(e));
        if (p.id == 0)
            return; // delete nullptr does nothing
        Node &n = nodes_[p.id - 1];
        if (!n.live)
            fault(Fault::Kind::DoubleDelete, e.pos,
                  tr("%1 points to a node deleted already, at line %2: a node is deleted once.")
                      .arg(QString::fromStdString(sourceOf(e))).arg(n.deletedLine),
                  p.id);
        n.live = false;
        n.deletedLine = e.pos.line;
        account(-std::int64_t(n.value.size()), e.pos);
        std::string().swap(n.value); // its memory is the system's again
        note(FreedStep{line_, p.id});
    }

    // Expressions.
    bool test(const Expr &e) { return truth(evaluate(e)); }
    static bool truth(const Value &v)
    {
        if (const auto *i = std::get_if<std::int32_t>(&v))
            return *i != 0;
        if (const auto *b = std::get_if<bool>(&v))
            return *b;
        if (const auto *n = std::get_if<NodeRef>(&v))
            return n->id != 0;
        if (const auto *c = std::get_if<ControlRef>(&v))
            return c->control >= 0;
        return false;
    }
    static Value convert(Value v, Type to)
    {
        switch (to) {
        case Type::Int:
            if (const auto *b = std::get_if<bool>(&v))
                return std::int32_t(*b);
            return v;
        case Type::Bool:
            return truth(v);
        case Type::Node:
            if (std::holds_alternative<std::int32_t>(v))
                return NodeRef{}; // the literal 0
            return v;
        case Type::Memo:
        case Type::Edit:
        case Type::Object:
            if (!std::holds_alternative<ControlRef>(v))
                return ControlRef{};
            return v;
        default:
            return v;
        }
    }
    static std::int32_t asInt(const Value &v)
    {
        if (const auto *b = std::get_if<bool>(&v))
            return *b;
        return std::get<std::int32_t>(v);
    }
    static NodeRef asNode(const Value &v)
    {
        if (const auto *n = std::get_if<NodeRef>(&v))
            return *n;
        return {};
    }

    // The place an lvalue names, its node checked when it is a member.
    Place placeOf(const Expr &e)
    {
        switch (e.kind) {
        case Expr::Kind::Name: {
            std::size_t index = e.binding.kind == Binding::Kind::Global ? std::size_t(e.binding.index)
                                                                         : base_ + std::size_t(e.binding.index);
            const Cell &c = cells_[index];
            if (c.alias)
                return c.to;
            return {Place::Kind::Cell, std::uint32_t(index)};
        }
        case Expr::Kind::Member: {
            const Expr &object = *e.operands[0];
            const NodeRef p = e.arrow ? asNode(evaluate(object)) : placeOfNode(object);
            const std::uint32_t node = liveNode(p, e.arrow ? object : *object.operands[0], e);
            return {e.binding.index == ValueField ? Place::Kind::Value : Place::Kind::Next, node};
        }
        case Expr::Kind::Assign: { // (a = b), referred to: a, its parts evaluated once
            Place place;
            assign(e, &place);
            return place;
        }
        case Expr::Kind::Unary: { // ++x
            Place place;
            increment(e, true, &place);
            return place;
        }
        default:
            return {};
        }
    }
    // *p, as the object of a member.
    NodeRef placeOfNode(const Expr &deref) { return asNode(evaluate(*deref.operands[0])); }

    // The node a pointer points to, which must be there.
    std::uint32_t liveNode(NodeRef p, const Expr &pointer, const Expr &use)
    {
        const QString name = QString::fromStdString(sourceOf(pointer));
        if (p.id == 0)
            fault(Fault::Kind::Null, use.pos,
                  QCoreApplication::translate("Lab", "%1 is nullptr here: it points to no node, so %2 has none to reach. Test it first: "
                     "if (%1 != nullptr).")
                      .arg(name, QString::fromStdString(sourceOf(use))));
        const Node &n = nodes_[p.id - 1];
        if (!n.live)
            fault(Fault::Kind::Freed, use.pos,
                  QCoreApplication::translate("Lab", "%1 points to a node deleted at line %2: %3 is not there any more. Take what you need from "
                     "a node before deleting it.")
                      .arg(name).arg(n.deletedLine).arg(QString::fromStdString(sourceOf(use))),
                  p.id);
        return p.id - 1;
    }

    // The text at a place that holds one, there and given a value, as read() checks.
    std::string &textAt(const Place &place, const Expr &e)
    {
        if (place.kind == Place::Kind::Value) {
            read(Place{Place::Kind::Next, place.index}, e, false);
            return nodes_[place.index].value;
        }
        if (!cells_[place.index].given)
            read(place, e); // says so
        return std::get<std::string>(cells_[place.index].value);
    }

    Value read(const Place &place, const Expr &e, bool nextToo = true)
    {
        if (place.kind != Place::Kind::Cell && !nodes_[place.index].live)
            fault(Fault::Kind::Freed, e.pos,
                  tr("%1 refers to a member of the node deleted at line %2: the node is not there any more.")
                      .arg(QString::fromStdString(sourceOf(e))).arg(nodes_[place.index].deletedLine),
                  NodeId(place.index + 1));
        if (place.kind == Place::Kind::Value)
            return nodes_[place.index].value;
        if (place.kind == Place::Kind::Next) {
            const Node &n = nodes_[place.index];
            if (!nextToo)
                return std::monostate{};
            if (!n.nextGiven)
                fault(Fault::Kind::Uninitialised, e.pos,
                      tr("%1 is read before it is given a value: the node made at line %2 by new zveno has none. "
                         "Make it with new zveno{value, nullptr}, or give its next a value first.")
                          .arg(QString::fromStdString(sourceOf(e))).arg(n.madeLine));
            return n.next;
        }
        const Cell &c = cells_[place.index];
        if (!c.given)
            fault(Fault::Kind::Uninitialised, e.pos,
                  tr("%1 is read before it is given a value (it is declared at line %2): give it one where it is "
                     "declared.")
                      .arg(QString::fromStdString(sourceOf(e))).arg(c.declaredLine));
        return c.value;
    }
    void write(const Place &place, Value v)
    {
        const Pos at{line_, 1};
        copied(std::size_t(textSize(v)), at);
        if (place.kind != Place::Kind::Cell && !nodes_[place.index].live)
            fault(Fault::Kind::Freed, at,
                  tr("This changes a member of the node deleted at line %1, through a reference to it: the node is "
                     "not there any more.")
                      .arg(nodes_[place.index].deletedLine));
        if (place.kind == Place::Kind::Value) {
            account(textSize(v) - std::int64_t(nodes_[place.index].value.size()), at);
            nodes_[place.index].value = std::get<std::string>(std::move(v));
            if (trace_)
                note(ValueStep{line_, place.index + 1, nodes_[place.index].value.substr(0, stepTextKept)});
        } else if (place.kind == Place::Kind::Next) {
            Node &n = nodes_[place.index];
            const NodeId from = n.nextGiven ? n.next.id : 0;
            n.next = asNode(v);
            n.nextGiven = true;
            note(StoreStep{line_, {true, {}, place.index + 1}, from, n.next.id});
        } else {
            Cell &c = cells_[place.index];
            account(textSize(v) - textSize(c.value), at);
            if (trace_)
                noteValue(place.index, c.given ? c.value : Value(), v);
            c.value = std::move(v);
            c.given = true;
        }
    }
    std::int32_t checked(std::int64_t r, Pos pos, const char *op)
    {
        if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
            fault(Fault::Kind::Overflow, pos,
                  QCoreApplication::translate("Lab", "%1 comes to %L2, past what an int holds (%L3 to %L4).")
                      .arg(QString::fromLatin1(op)).arg(r).arg(std::numeric_limits<std::int32_t>::min())
                      .arg(std::numeric_limits<std::int32_t>::max()));
        return std::int32_t(r);
    }
    std::string joined(std::string a, const std::string &b, Pos pos)
    {
        if (a.size() + b.size() > limits_.textBytes)
            fault(Fault::Kind::Memory, pos,
                  QCoreApplication::translate("Lab", "A text grows past %L1 bytes here: the run stops before it takes the memory.").arg(limits_.textBytes));
        a += b;
        return a;
    }
    Value arithmetic(const std::string &op, const Value &l, const Value &r, Pos pos)
    {
        if (std::holds_alternative<std::string>(l))
            return joined(std::get<std::string>(l), std::get<std::string>(r), pos);
        const std::int64_t a = asInt(l), b = asInt(r);
        if (op == "+")
            return checked(a + b, pos, "+");
        if (op == "-")
            return checked(a - b, pos, "-");
        if (op == "*")
            return checked(a * b, pos, "*");
        if (b == 0)
            fault(Fault::Kind::Division, pos,
                  op == "/" ? tr("Division by zero: the divisor is 0 here.") : tr("The remainder of a division by zero: the divisor is 0 here."));
        if (a == std::numeric_limits<std::int32_t>::min() && b == -1)
            checked(-a, pos, op.c_str());
        return std::int32_t(op == "/" ? a / b : a % b);
    }
    static bool compare(const std::string &op, const Value &l, const Value &r)
    {
        auto order = [&](auto a, auto b) {
            if (op == "==") return a == b;
            if (op == "!=") return a != b;
            if (op == "<") return a < b;
            if (op == "<=") return a <= b;
            if (op == ">") return a > b;
            return a >= b;
        };
        if (std::holds_alternative<std::string>(l))
            return order(std::get<std::string>(l), std::get<std::string>(r));
        if (std::holds_alternative<NodeRef>(l) || std::holds_alternative<NodeRef>(r))
            return order(asNode(l).id, asNode(r).id);
        return order(asInt(l), asInt(r));
    }

    Value evaluate(const Expr &e)
    {
        Deeper deeper(*this, e.pos);
        switch (e.kind) {
        case Expr::Kind::Int: return std::int32_t(e.number);
        case Expr::Kind::Bool: return e.number != 0;
        case Expr::Kind::Text: return e.text;
        case Expr::Kind::Null: return NodeRef{};
        case Expr::Kind::Name:
            if (e.binding.kind == Binding::Kind::Control)
                return ControlRef{e.binding.index};
            if (e.type == Type::Form)
                return ControlRef{}; // Form1 alone: only its controls are used
            return read(placeOf(e), e);
        case Expr::Kind::Member:
            if (e.binding.kind == Binding::Kind::Control)
                return ControlRef{e.binding.index}; // Form1->Memo2
            if (e.type == Type::Lines)
                return evaluate(*e.operands[0]); // Memo1->Lines: the memo's
            return read(placeOf(e), e);
        case Expr::Kind::Call: return call(e);
        case Expr::Kind::Index: return evaluateIndex(e);
        case Expr::Kind::Unary: return evaluateUnary(e);
        case Expr::Kind::Postfix: return increment(e, false);
        case Expr::Kind::Binary: return evaluateBinary(e);
        case Expr::Kind::Assign: return evaluateAssign(e);
        case Expr::Kind::New: return evaluateNew(e);
        }
        return std::monostate{};
    }

    // Off evaluate(), which every expression nests in: its frame stays small.
    [[gnu::noinline]] Value evaluateIndex(const Expr &e)
    {
        const int memo = controlOf(*e.operands[0]->operands[0]);
        const std::int32_t i = asInt(evaluate(*e.operands[1]));
        const auto &lines = linesOf(memo);
        if (i < 0 || std::size_t(i) >= lines.size())
            fault(Fault::Kind::Range, e.pos,
                  tr("%1 has %n line(s), numbered from 0: there is no line %2.", nullptr, int(lines.size()))
                      .arg(QString::fromLatin1(controlName(memo))).arg(i));
        return lines[std::size_t(i)];
    }
    [[gnu::noinline]] Value evaluateUnary(const Expr &e)
    {
        if (e.name == "++" || e.name == "--")
            return increment(e, true);
        const Value v = evaluate(*e.operands[0]);
        if (e.name == "!")
            return !truth(v);
        if (e.name == "-")
            return checked(-std::int64_t(asInt(v)), e.pos, "-");
        if (e.name == "+")
            return asInt(v);
        return v; // *p: its member reads the node
    }
    [[gnu::noinline]] Value evaluateBinary(const Expr &e)
    {
        const std::string &op = e.name;
        if (op == "&&")
            return test(*e.operands[0]) && test(*e.operands[1]);
        if (op == "||")
            return test(*e.operands[0]) || test(*e.operands[1]);
        NodeId leftNode = 0, rightNode = 0;
        const Value l = evaluateNoting(*e.operands[0], leftNode);
        const Value r = evaluateNoting(*e.operands[1], rightNode);
        if (e.type == Type::Bool) {
            const bool result = compare(op, l, r);
            if (trace_ && std::holds_alternative<std::string>(l)) {
                // A node's value compared with a variable, either way round.
                const std::optional<VariableRef> right = variableNamed(*e.operands[1]),
                                                 left = variableNamed(*e.operands[0]);
                if (leftNode && right)
                    note(CompareStep{line_, leftNode, *right, std::get<std::string>(l) == std::get<std::string>(r)});
                else if (rightNode && left)
                    note(CompareStep{line_, rightNode, *left, std::get<std::string>(l) == std::get<std::string>(r)});
            }
            return result;
        }
        return arithmetic(op, l, r, e.pos);
    }
    [[gnu::noinline]] Value evaluateAssign(const Expr &e) { return assign(e); }
    // An assignment, and the place it assigned to, if asked.
    Value assign(const Expr &e, Place *assigned = nullptr)
    {
        const Expr &target = *e.operands[0];
        if (e.name == "+=" && target.type == Type::Text)
            return appendInPlace(e, true, assigned);
        // The value first, then the place, as C++17 orders them.
        Value v = convert(evaluate(*e.operands[1]), target.type);
        const Place place = placeOf(target);
        if (assigned)
            *assigned = place;
        if (e.name != "=")
            v = arithmetic(e.name.substr(0, 1), read(place, target), v, e.pos);
        write(place, v);
        return v;
    }
    [[gnu::noinline]] Value evaluateNew(const Expr &e)
    {
        if (made_ >= limits_.nodes)
            fault(Fault::Kind::Nodes, e.pos,
                  tr("%L1 nodes are made, and another here: a loop that makes nodes without end?").arg(made_));
        Node n;
        n.madeLine = e.pos.line;
        n.nextGiven = e.braces;
        if (!e.operands.empty()) {
            n.value = std::get<std::string>(evaluate(*e.operands[0]));
            copied(n.value.size(), e.pos);
            account(std::int64_t(n.value.size()), e.pos);
        }
        if (e.operands.size() > 1)
            n.next = asNode(convert(evaluate(*e.operands[1]), Type::Node));
        ++made_;
        nodes_.push_back(std::move(n));
        if (trace_)
            note(MadeStep{line_, std::uint32_t(nodes_.size()), nodes_.back().value.substr(0, stepTextKept),
                          nodes_.back().next.id});
        return NodeRef{std::uint32_t(nodes_.size())};
    }

    // An operand's value, and the node whose value it is, if it is one.
    Value evaluateNoting(const Expr &x, NodeId &node)
    {
        if (x.kind == Expr::Kind::Member && x.binding.kind == Binding::Kind::Field && x.binding.index == ValueField) {
            const Place place = placeOf(x);
            node = place.index + 1;
            return read(place, x);
        }
        return evaluate(x);
    }
    std::optional<VariableRef> variableNamed(const Expr &x)
    {
        if (x.kind != Expr::Kind::Name
            || (x.binding.kind != Binding::Kind::Global && x.binding.kind != Binding::Kind::Local))
            return std::nullopt;
        const Place place = placeOf(x);
        if (place.kind != Place::Kind::Cell)
            return std::nullopt;
        return variableOf(place.index);
    }

    // The control a pointer to one holds, which must be there.
    int controlOf(const Expr &pointer)
    {
        const int control = std::get<ControlRef>(evaluate(pointer)).control;
        if (control < 0)
            fault(Fault::Kind::Null, pointer.pos,
                  tr("%1 is nullptr here: it points to no control.").arg(QString::fromStdString(sourceOf(pointer))));
        return control;
    }
    std::vector<std::string> &linesOf(int memo) { return memo == Memo1 ? state_.memo1 : state_.memo2; }

    // s += t: the text grows where it is, as a string does, not copied.
    Value appendInPlace(const Expr &e, bool valueUsed = true, Place *assigned = nullptr)
    {
        const Expr &target = *e.operands[0];
        const std::string more = std::get<std::string>(evaluate(*e.operands[1]));
        const Place place = placeOf(target);
        if (assigned)
            *assigned = place;
        std::string &text = textAt(place, target);
        if (text.size() + more.size() > limits_.textBytes)
            fault(Fault::Kind::Memory, e.pos,
                  tr("A text grows past %L1 bytes here: the run stops before it takes the memory.").arg(limits_.textBytes));
        copied(more.size(), e.pos);
        account(std::int64_t(more.size()), e.pos);
        text += more;
        if (trace_) {
            if (place.kind == Place::Kind::Value)
                note(ValueStep{line_, place.index + 1, text.substr(0, stepTextKept)});
            else
                note(SetStep{line_, variableOf(place.index), text.substr(0, stepTextKept)});
        }
        return valueUsed ? Value(text) : Value();
    }

    Value increment(const Expr &e, bool prefix, Place *incremented = nullptr)
    {
        const Expr &target = *e.operands[0];
        const Place place = placeOf(target);
        if (incremented)
            *incremented = place;
        const std::int32_t before = asInt(read(place, target));
        const std::int32_t after = checked(std::int64_t(before) + (e.name == "++" ? 1 : -1), e.pos, e.name.c_str());
        write(place, after);
        return prefix ? after : before;
    }

    Value call(const Expr &e)
    {
        if (e.binding.kind == Binding::Kind::Builtin) {
            const Expr &callee = *e.operands[0];
            switch (e.binding.index) {
            case ToString: return std::to_string(asInt(evaluate(*e.operands[1])));
            case Move: {
                // A text moved from is left empty, as a string is.
                const Expr &from = *e.operands[1];
                Value v = evaluate(from);
                if (from.lvalue && from.type == Type::Text && !std::get<std::string>(v).empty())
                    write(placeOf(from), std::string());
                return v;
            }
            case LinesAdd: {
                const int memo = controlOf(*callee.operands[0]->operands[0]);
                auto &lines = linesOf(memo);
                NodeId node = 0;
                std::string line = std::get<std::string>(evaluateNoting(*e.operands[1], node));
                if (lines.size() >= limits_.memoLines)
                    fault(Fault::Kind::Memory, e.pos,
                          tr("%1 holds %L2 lines, and one more is added here: a loop that adds lines without end?")
                              .arg(QString::fromLatin1(controlName(memo))).arg(lines.size()));
                if (trace_)
                    note(AppendStep{line_, memo, node, line.substr(0, stepTextKept)});
                copied(line.size(), e.pos);
                account(std::int64_t(line.size()), e.pos);
                lines.push_back(std::move(line));
                return std::monostate{};
            }
            case LinesCount: {
                return std::int32_t(linesOf(controlOf(*callee.operands[0]->operands[0])).size());
            }
            case MemoClear: {
                auto &lines = linesOf(controlOf(*callee.operands[0]));
                for (const std::string &l : lines)
                    account(-std::int64_t(l.size()), e.pos);
                lines.clear();
                return std::monostate{};
            }
            case EditText: {
                return controlOf(*callee.operands[0]) == Edit1 ? state_.edit1 : state_.edit2;
            }
            }
        }
        const Function &f = program_.functions[std::size_t(e.binding.index)];
        std::vector<Value> args;
        std::vector<std::optional<Place>> aliases;
        for (std::size_t i = 0; i < f.params.size(); ++i) {
            const Expr &arg = *e.operands[i + 1];
            const TypeRef &t = f.params[i].type;
            if (t.isRef && arg.lvalue && arg.type == t.type) {
                aliases.emplace_back(placeOf(arg));
                args.emplace_back();
            } else {
                aliases.emplace_back();
                args.push_back(convert(evaluate(arg), t.type));
            }
        }
        return invoke(f, args, aliases, e.pos);
    }

    const Program &program_;
    const Limits &limits_;
    State state_;
    std::vector<Cell> cells_;
    std::vector<Node> nodes_;
    std::size_t base_ = 0;
    const Function *function_ = nullptr;
    Value returnValue_;
    NodeRef returnedNode_;
    int depth_ = 0;
    std::int64_t steps_ = 0, made_ = 0, loopRounds_ = 0;
    const Stmt *loop_ = nullptr;
    Trace *trace_;
    int line_ = 0;                   // of the statement running
    std::vector<std::size_t> frames_; // each call's first cell, by depth from 1
    Pos entryEnd_;
    std::int64_t bytes_ = 0; // the texts' memory: cells', nodes', memos'
    int nested_ = 0; // where the function run ends: what is wrong with the list then is said there
};

} // namespace

const char *kindName(Fault::Kind kind)
{
    switch (kind) {
    case Fault::Kind::Null: return "null";
    case Fault::Kind::Freed: return "freed";
    case Fault::Kind::DoubleDelete: return "double-delete";
    case Fault::Kind::Uninitialised: return "uninitialised";
    case Fault::Kind::Overflow: return "overflow";
    case Fault::Kind::Division: return "division";
    case Fault::Kind::Range: return "range";
    case Fault::Kind::Endless: return "endless";
    case Fault::Kind::Nodes: return "nodes";
    case Fault::Kind::Depth: return "depth";
    case Fault::Kind::Memory: return "memory";
    case Fault::Kind::Cycle: return "cycle";
    }
    return "";
}

namespace {

// One argument of a call written out, or why it cannot be one.
std::optional<Argument> argumentOf(std::string text, const Program &program)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.erase(text.begin());
    while (!text.empty() && blank(text.back()))
        text.pop_back();
    Argument a;
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        a.kind = Argument::Kind::Text;
        a.text = text.substr(1, text.size() - 2);
        return a;
    }
    if (text == "true" || text == "false") {
        a.kind = Argument::Kind::Bool;
        a.number = text == "true";
        return a;
    }
    if (text == "nullptr" || text == "NULL")
        return a;
    bool ok = false;
    const int number = QString::fromStdString(text).toInt(&ok);
    if (ok) {
        a.kind = Argument::Kind::Int;
        a.number = number;
        return a;
    }
    for (int g = 0; g < UnitGlobalCount; ++g)
        if (text == unitGlobalName(g))
            return Argument{Argument::Kind::Global, g, 0, {}};
    for (const Declarator &d : program.globals)
        if (text == d.name)
            return Argument{Argument::Kind::Global, d.slot, 0, {}};
    for (int c = 0; c < ControlCount; ++c)
        if (text == controlName(c))
            return Argument{Argument::Kind::Control, c, 0, {}};
    return std::nullopt;
}

Type typeOf(const Argument &a, const Program &program)
{
    switch (a.kind) {
    case Argument::Kind::Global: return globalType(program, a.index);
    case Argument::Kind::Control: return a.index <= Memo2 ? Type::Memo : Type::Edit;
    case Argument::Kind::Int: return Type::Int;
    case Argument::Kind::Bool: return Type::Bool;
    case Argument::Kind::Text: return Type::Text;
    case Argument::Kind::Null: return Type::Null;
    }
    return Type::Error;
}

bool fits(Type given, Type wanted, const Argument &a)
{
    if (given == wanted)
        return true;
    switch (wanted) {
    case Type::Int: return given == Type::Bool;
    case Type::Bool: return given == Type::Int || given == Type::Node || given == Type::Null;
    case Type::Node: return given == Type::Null || (a.kind == Argument::Kind::Int && a.number == 0);
    case Type::Object: return given == Type::Null;
    default: return false;
    }
}

} // namespace

Call findCall(const Program &program, const std::string &written)
{
    Call call;
    const std::size_t open = written.find('(');
    std::string name = written.substr(0, open);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    for (std::size_t f = 0; f < program.functions.size(); ++f)
        if (program.functions[f].name == name && program.functions[f].body)
            call.function = int(f);
    if (call.function < 0) {
        call.error = QCoreApplication::translate("Lab", "The file has no function %1 to run.").arg(QString::fromStdString(name));
        return call;
    }
    const Function &f = program.functions[std::size_t(call.function)];
    auto fail = [&](const QString &why) {
        call.function = -1;
        call.arguments.clear();
        call.error = why;
        return call;
    };
    if (open != std::string::npos) {
        // Written out: the arguments in order, split at commas outside quotes.
        const std::size_t close = written.rfind(')');
        if (close == std::string::npos || close < open)
            return fail(QCoreApplication::translate("Lab", "The call %1 has no closing parenthesis.").arg(QString::fromStdString(written)));
        const std::string inside = written.substr(open + 1, close - open - 1);
        std::vector<std::string> parts(1);
        bool quoted = false;
        for (const char c : inside) {
            if (c == '"')
                quoted = !quoted;
            if (c == ',' && !quoted)
                parts.emplace_back();
            else
                parts.back() += c;
        }
        if (parts.size() == 1 && parts[0].find_first_not_of(" \t") == std::string::npos)
            parts.clear();
        if (parts.size() != f.params.size())
            return fail(QCoreApplication::translate("Lab", "%1 takes %n argument(s), and the call gives %2.", nullptr,
                                                    int(f.params.size()))
                            .arg(QString::fromStdString(name)).arg(parts.size()));
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const std::optional<Argument> a = argumentOf(parts[i], program);
            const Param &p = f.params[i];
            if (!a)
                return fail(QCoreApplication::translate("Lab", "The argument %1 is none of the unit's variables or controls, nor an int, a text in "
                                      "quotes, true, false or nullptr.")
                                .arg(QString::fromStdString(parts[i])));
            if (p.type.isRef && !p.type.isConst && a->kind != Argument::Kind::Global)
                return fail(QCoreApplication::translate("Lab", "The parameter %1 is a reference: give it one of the unit's variables.")
                                .arg(QString::fromStdString(p.name)));
            if (!fits(typeOf(*a, program), p.type.type, *a))
                return fail(QCoreApplication::translate("Lab", "The argument %1 is not of the type of the parameter %2.")
                                .arg(QString::fromStdString(parts[i]), QString::fromStdString(p.name)));
            call.arguments.push_back(*a);
        }
        return call;
    }
    for (const Param &p : f.params) {
        if (f.member) {
            call.arguments.push_back({});
            continue;
        }
        // By name: the unit's variables, the file's globals, the controls;
        // any other memo is Memo2, where output goes.
        std::optional<Argument> a = argumentOf(p.name, program);
        if (a && (a->kind == Argument::Kind::Global || a->kind == Argument::Kind::Control)
            && fits(typeOf(*a, program), p.type.type, *a)) {
            call.arguments.push_back(*a);
        } else if (p.type.type == Type::Memo) {
            call.arguments.push_back({Argument::Kind::Control, Memo2, 0, {}});
        } else {
            return fail(QCoreApplication::translate("Lab", "%1 cannot be run by its name alone: its parameter %2 is none of the unit's variables "
                                  "(head, cursor, probe, newNode, E, E1, lineNo, searching) or controls. Write the call "
                                  "out, as in %1(head, \"b\").")
                            .arg(QString::fromStdString(name), QString::fromStdString(p.name)));
        }
    }
    return call;
}

std::uint32_t stackFor(const Limits &limits)
{
    // A statement or an expression run takes at most this much of the stack,
    // measured in each build (lab/CMakeLists.txt). Only what is used is taken
    // from the system.
    constexpr std::uint64_t perLevel = LISTLAB_STACK_PER_LEVEL, base = 4 * 1024 * 1024;
    return std::uint32_t(std::min<std::uint64_t>(base + perLevel * std::uint64_t(std::max(limits.nesting, 0)), 1u << 30));
}

Outcome run(const Program &program, const Call &call, const State &start, const Limits &limits, Trace *trace)
{
    // Deep recursion in the code runs deep recursion here: on a thread of its
    // own, with a stack for the deepest calls the limits allow.
    Outcome outcome;
    bool ran = false;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        outcome = Runner(program, limits, trace).run(call, start);
        ran = true;
    }));
    thread->setStackSize(stackFor(limits));
    thread->start();
    thread->wait();
    if (!ran) {
        // No thread with such a stack (the system's memory is short): the
        // run did not start, and says so, the state as it was.
        outcome = Outcome{start, Fault{Fault::Kind::Memory, program.functions[std::size_t(call.function)].pos,
                                       QCoreApplication::translate("Lab", "The run could not start: the system has no "
                                                                          "memory for its stack. Close some programs and "
                                                                          "run it again.")},
                          {}, {}, 0, {}};
    }
    return outcome;
}

} // namespace Lab
