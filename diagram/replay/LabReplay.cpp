#include "diagram/replay/LabReplay.h"

#include "diagram/replay/ListPicture.h"
#include "lab/Checker.h"

#include <QCoreApplication>

#include <algorithm>

namespace {
QString tr(const char *text)
{
    return QCoreApplication::translate("LabReplay", text);
}

template <class Declared>
void declaredIn(const Lab::Stmt &s, std::vector<Declared> &locals)
{
    for (const Lab::Declarator &d : s.declarators)
        locals.push_back({d.slot, d.pos.line, d.name});
    for (const Lab::StmtPtr &c : s.children)
        declaredIn(*c, locals);
}

// An int, a bool or a text as a step or a local says it: a text by `shown`,
// or its first heardUpTo characters.
template <class V>
QString scalarText(const V &v, const std::function<QString(const Text &)> &shown = {})
{
    if constexpr (std::is_same_v<V, bool>)
        return v ? QStringLiteral("true") : QStringLiteral("false");
    else if constexpr (std::is_same_v<V, std::int32_t>)
        return QString::number(v);
    else
        return quotedValue(v, shown);
}

template <class T>
int lineOfStep(const T &step)
{
    return step.line;
}
} // namespace

LabReplay::LabReplay(const Lab::Program &program, const Lab::State &start, const Lab::Trace &trace,
                     const std::optional<Lab::Fault> &fault)
    : start_(start)
{
    // Of a run whose middle was left out, the first steps: the state after
    // the last ones cannot be rebuilt from the start without the middle.
    const std::size_t shown = trace.leftOut() > 0 ? std::min(trace.size(), Lab::Trace::kept / 2) : trace.size();
    steps_.reserve(shown);
    std::size_t made = 0;
    for (std::size_t i = 0; i < shown; ++i) {
        steps_.push_back(trace[i]);
        made += std::holds_alternative<Lab::MadeStep>(trace[i]);
    }
    leftOut_ = trace.total() - std::int64_t(shown);
    // Where the steps shown end before the run did, its fault is not the next.
    if (fault && !leftOut_)
        fault_ = fault;
    nodes_.resize(start.list.size() + made);
    for (const Lab::Declarator &d : program.globals) {
        if (globalNames_.size() <= std::size_t(d.slot))
            globalNames_.resize(std::size_t(d.slot) + 1);
        globalNames_[std::size_t(d.slot)] = d.name;
    }
    for (const Lab::Function &f : program.functions) {
        functionNames_.push_back(f.name);
        functionLines_.push_back(f.pos.line);
        std::vector<Declared> locals;
        for (std::size_t i = 0; i < f.params.size(); ++i)
            locals.push_back({int(i), f.pos.line, f.params[i].name});
        if (f.body)
            declaredIn(*f.body, locals);
        declared_.push_back(std::move(locals));
    }
    reset();
}

void LabReplay::reset()
{
    position_ = 0;
    nodeCount_ = start_.list.size();
    for (std::size_t i = 0; i < nodeCount_; ++i)
        nodes_[i] = {start_.list[i], i + 1 < nodeCount_ ? Lab::NodeId(i + 2) : 0, true};
    globals_.assign(Lab::UnitGlobalCount + globalNames_.size(), Scalar());
    for (int g = Lab::Head; g <= Lab::NewNode; ++g)
        globals_[std::size_t(g)] = Lab::NodeId(0);
    globals_[Lab::Head] = Lab::NodeId(nodeCount_ ? 1 : 0);
    globals_[Lab::E] = start_.edit2;
    globals_[Lab::E1] = start_.edit1;
    globals_[Lab::LineNo] = std::int32_t(0);
    globals_[Lab::Searching] = false;
    locals_.clear();
    callOf_.clear();
}

void LabReplay::seek(int k)
{
    k = std::clamp(k, 0, count());
    if (k < position_)
        reset();
    for (; position_ < k; ++position_)
        if (std::size_t(position_) < steps_.size())
            apply(steps_[std::size_t(position_)]);
}

void LabReplay::set(const Lab::VariableRef &v, Scalar value, int line)
{
    if (!v.local) {
        if (std::size_t(v.index) < globals_.size())
            globals_[std::size_t(v.index)] = std::move(value);
        return;
    }
    for (LocalState &l : locals_)
        if (l.depth == v.depth && l.slot == v.index) {
            l.value = std::move(value);
            return;
        }
    locals_.push_back({v.depth, v.index, std::move(value), declaredName(v, line)});
}

std::string LabReplay::declaredName(const Lab::VariableRef &v, int line) const
{
    // Of the declarations with its slot, the last one written at or above
    // the line that first gives it a value (a sibling block's local has the
    // same slot, declared elsewhere).
    std::string name;
    if (v.depth >= 1 && std::size_t(v.depth) <= callOf_.size()) {
        int best = -1;
        for (const Declared &d : declared_[std::size_t(callOf_[std::size_t(v.depth - 1)])])
            if (d.slot == v.index && d.line <= line && d.line >= best) {
                best = d.line;
                name = d.name;
            }
    }
    return name;
}

void LabReplay::apply(const Lab::Step &step)
{
    std::visit(
        [this](const auto &s) {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, Lab::StoreStep>) {
                if (s.at.isNext) {
                    if (s.at.node && s.at.node <= nodes_.size())
                        nodes_[s.at.node - 1].next = s.to;
                } else {
                    set(s.at.variable, s.to, s.line);
                }
            } else if constexpr (std::is_same_v<S, Lab::MadeStep>) {
                if (s.node && s.node <= nodes_.size()) {
                    nodes_[s.node - 1] = {s.value, s.next, true};
                    nodeCount_ = std::max<std::size_t>(nodeCount_, s.node);
                }
            } else if constexpr (std::is_same_v<S, Lab::FreedStep>) {
                if (s.node && s.node <= nodes_.size())
                    nodes_[s.node - 1].live = false;
            } else if constexpr (std::is_same_v<S, Lab::SetStep>) {
                std::visit([&](const auto &v) { set(s.variable, v, s.line); }, s.value);
            } else if constexpr (std::is_same_v<S, Lab::ValueStep>) {
                if (s.node && s.node <= nodes_.size())
                    nodes_[s.node - 1].value = s.value;
            } else if constexpr (std::is_same_v<S, Lab::CallStep>) {
                callOf_.resize(std::size_t(s.depth));
                callOf_.back() = s.function;
                std::erase_if(locals_, [&](const LocalState &l) { return l.depth >= s.depth; });
            } else if constexpr (std::is_same_v<S, Lab::ReturnStep>) {
                std::erase_if(locals_, [&](const LocalState &l) { return l.depth >= s.depth; });
                callOf_.resize(std::size_t(std::max(0, s.depth - 1)));
            } else if constexpr (std::is_same_v<S, Lab::ScopeEndStep>) {
                std::erase_if(locals_, [&](const LocalState &l) { return l.depth == s.depth && l.slot >= s.fromSlot; });
            }
        },
        step);
}

int LabReplay::line(int k) const
{
    if (k < 1 || k > count())
        return 0;
    if (std::size_t(k) > steps_.size())
        return fault_->pos.line;
    const Lab::Step &step = steps_[std::size_t(k - 1)];
    // The first call comes from no line of the file: it is at its function's head.
    if (const auto *call = std::get_if<Lab::CallStep>(&step); call && !call->line)
        return functionLines_[std::size_t(call->function)];
    return std::visit([](const auto &s) { return lineOfStep(s); }, step);
}

ListSource::Node LabReplay::handle(Lab::NodeId id) const
{
    return id && id <= nodes_.size() ? &nodes_[id - 1] : nullptr;
}

QString LabReplay::nodeName(Lab::NodeId id, const Shown &shown) const
{
    if (!id || id > nodes_.size())
        return QStringLiteral("nullptr");
    const Text &value = nodes_[id - 1].value;
    return tr("node %1").arg(quotedValue(value, shown));
}

const Lab::Step *LabReplay::current() const
{
    return position_ >= 1 && std::size_t(position_) <= steps_.size() ? &steps_[std::size_t(position_ - 1)] : nullptr;
}

ListPicture LabReplay::picture() const
{
    return ListPicture::of(state_, ListPicture::Command::None);
}

std::optional<ListSource::Node> LabReplay::askable(int k) const
{
    if (k < 1 || std::size_t(k) > steps_.size())
        return std::nullopt;
    const auto *store = std::get_if<Lab::StoreStep>(&steps_[std::size_t(k - 1)]);
    if (!store)
        return std::nullopt;
    // A node made by the step before is in sight only once a pointer holds it.
    if (const auto *made = k > 1 ? std::get_if<Lab::MadeStep>(&steps_[std::size_t(k - 2)]) : nullptr;
        made && made->node == store->to)
        return std::nullopt;
    return handle(store->to);
}

SteppedRun::Touched LabReplay::touched() const
{
    // At a fault, the node deleted already, or the pointers, the null one among them.
    if (fault_ && position_ == count())
        return {handle(fault_->node), nullptr, fault_->kind == Lab::Fault::Kind::Null};
    const Lab::Step *step = current();
    if (!step)
        return {};
    return std::visit(
        [this](const auto &s) -> Touched {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, Lab::StoreStep>)
                return {handle(s.to), s.at.isNext ? handle(s.at.node) : nullptr, !s.at.isNext && !s.to};
            else if constexpr (std::is_same_v<S, Lab::MadeStep> || std::is_same_v<S, Lab::FreedStep>
                               || std::is_same_v<S, Lab::ValueStep> || std::is_same_v<S, Lab::CompareStep>
                               || std::is_same_v<S, Lab::AppendStep>)
                return {handle(s.node)};
            else
                return {};
        },
        *step);
}

QString LabReplay::variableName(const Lab::VariableRef &v, int line) const
{
    if (!v.local) {
        if (v.index < Lab::UnitGlobalCount)
            return QString::fromLatin1(Lab::unitGlobalName(v.index));
        return std::size_t(v.index) < globalNames_.size() ? QString::fromStdString(globalNames_[std::size_t(v.index)]) : QString();
    }
    for (const LocalState &l : locals_)
        if (l.depth == v.depth && l.slot == v.index)
            return QString::fromStdString(l.name);
    return QString::fromStdString(declaredName(v, line));
}

QString LabReplay::linkName(Lab::NodeId id, const Shown &shown) const
{
    const auto holds = [id](const Scalar &v) {
        const auto *node = std::get_if<Lab::NodeId>(&v);
        return node && *node == id;
    };
    // Only the running call's own locals are in its code's scope.
    const int depth = int(callOf_.size());
    for (auto l = locals_.rbegin(); l != locals_.rend(); ++l)
        if (l->depth == depth && holds(l->value) && !l->name.empty())
            return QString::fromStdString(l->name) + QStringLiteral("->next");
    for (std::size_t g = 0; g < globals_.size(); ++g)
        if (holds(globals_[g]))
            if (const QString name = variableName({false, int(g), 0}); !name.isEmpty())
                return name + QStringLiteral("->next");
    return tr("next of %1").arg(nodeName(id, shown));
}

const LabReplay::Scalar *LabReplay::valueOf(const Lab::VariableRef &v) const
{
    if (!v.local)
        return std::size_t(v.index) < globals_.size() ? &globals_[std::size_t(v.index)] : nullptr;
    for (const LocalState &l : locals_)
        if (l.depth == v.depth && l.slot == v.index)
            return &l.value;
    return nullptr;
}

QString LabReplay::storedInto(int k) const
{
    if (k < 1 || std::size_t(k) > steps_.size())
        return {};
    const auto *store = std::get_if<Lab::StoreStep>(&steps_[std::size_t(k - 1)]);
    if (!store)
        return {};
    // Asked one step before: a local the step declares is not in scope yet.
    return store->at.isNext ? linkName(store->at.node) : variableName(store->at.variable, store->line);
}

QString LabReplay::said(const Shown &shown) const
{
    if (position_ < 1)
        return {};
    if (std::size_t(position_) > steps_.size())
        return fault_->message;
    auto scalar = [&shown](const auto &v) { return scalarText(v, shown); };
    auto nodeName = [this, &shown](Lab::NodeId id) { return this->nodeName(id, shown); };
    return std::visit(
        [&](const auto &s) -> QString {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, Lab::StatementStep>) {
                return tr("Line %1.").arg(s.line);
            } else if constexpr (std::is_same_v<S, Lab::ConditionStep>) {
                return s.value ? tr("The condition is true.") : tr("The condition is false.");
            } else if constexpr (std::is_same_v<S, Lab::StoreStep>) {
                const QString target = s.at.isNext ? linkName(s.at.node, shown) : variableName(s.at.variable);
                return QStringLiteral("%1 = %2.").arg(target, nodeName(s.to));
            } else if constexpr (std::is_same_v<S, Lab::MadeStep>) {
                return tr("%1 is made.").arg(nodeName(s.node));
            } else if constexpr (std::is_same_v<S, Lab::FreedStep>) {
                return tr("delete: %1 is freed; a pointer that still holds it must not be used.").arg(nodeName(s.node));
            } else if constexpr (std::is_same_v<S, Lab::SetStep>) {
                return QStringLiteral("%1 = %2.").arg(variableName(s.variable), std::visit(scalar, s.value));
            } else if constexpr (std::is_same_v<S, Lab::ValueStep>) {
                return tr("The node's value is now %1.").arg(scalar(s.value));
            } else if constexpr (std::is_same_v<S, Lab::CompareStep>) {
                const Scalar *with = valueOf(s.with);
                const auto *text = with ? std::get_if<std::string>(with) : nullptr;
                const NearMiss near = !s.equal && text && s.node && s.node <= nodes_.size()
                                          ? nearMiss(nodes_[s.node - 1].value, *text)
                                          : NearMiss::None;
                return (s.equal                           ? tr("%1 equals %2 byte for byte.")
                        : near == NearMiss::EndBlanks  ? tr("%1 differs from %2 only in blanks at either end.")
                        : near == NearMiss::LetterCase ? tr("%1 differs from %2 only in letter case.")
                                                       : tr("%1 differs from %2."))
                    .arg(nodeName(s.node), variableName(s.with));
            } else if constexpr (std::is_same_v<S, Lab::AppendStep>) {
                return QStringLiteral("%1->Lines.Add(%2).")
                    .arg(QString::fromLatin1(Lab::controlName(s.memo)), scalar(s.text));
            } else if constexpr (std::is_same_v<S, Lab::CallStep>) {
                return tr("%1 is called.").arg(QString::fromStdString(functionNames_[std::size_t(s.function)]));
            } else if constexpr (std::is_same_v<S, Lab::ReturnStep>) {
                const QString name = QString::fromStdString(functionNames_[std::size_t(s.function)]);
                return std::visit(
                    [&](const auto &v) -> QString {
                        using V = std::decay_t<decltype(v)>;
                        if constexpr (std::is_same_v<V, std::monostate>)
                            return tr("%1 returns.").arg(name);
                        else if constexpr (std::is_same_v<V, Lab::PointerValue>)
                            return tr("%1 returns %2.").arg(name, nodeName(v.node));
                        else
                            return tr("%1 returns %2.").arg(name, scalar(v));
                    },
                    s.value);
            } else {
                return tr("Its locals go out of scope.");
            }
        },
        steps_[std::size_t(position_ - 1)]);
}

std::vector<LabReplay::Local> LabReplay::locals() const
{
    std::vector<Local> shown;
    for (const LocalState &l : locals_) {
        Local local;
        local.name = variableName({true, l.slot, l.depth});
        local.depth = l.depth;
        if (const auto *node = std::get_if<Lab::NodeId>(&l.value)) {
            local.pointer = true;
            local.node = handle(*node);
            local.value = nodeName(*node);
        } else if (const auto *i = std::get_if<std::int32_t>(&l.value)) {
            local.value = scalarText(*i);
        } else if (const auto *b = std::get_if<bool>(&l.value)) {
            local.value = scalarText(*b);
        } else if (const auto *t = std::get_if<std::string>(&l.value)) {
            local.value = scalarText(*t);
        }
        if (!local.name.isEmpty())
            shown.push_back(std::move(local));
    }
    return shown;
}

// The state, read as the diagram reads a list.
ListSource::Node LabReplay::State::pointer(Pointer which) const
{
    const auto *id = std::get_if<Lab::NodeId>(&r_.globals_[std::size_t(which)]);
    return id ? r_.handle(*id) : nullptr;
}

ListSource::Node LabReplay::State::next(Node node) const
{
    return r_.handle(static_cast<const NodeState *>(node)->next);
}

const Text &LabReplay::State::value(Node node) const
{
    return static_cast<const NodeState *>(node)->value;
}

const Text &LabReplay::State::text(int global) const
{
    static const Text none;
    const auto *t = std::get_if<std::string>(&r_.globals_[std::size_t(global)]);
    return t ? *t : none;
}

std::int32_t LabReplay::State::lineNo() const
{
    const auto *n = std::get_if<std::int32_t>(&r_.globals_[Lab::LineNo]);
    return n ? *n : 0;
}

bool LabReplay::State::searching() const
{
    const auto *b = std::get_if<bool>(&r_.globals_[Lab::Searching]);
    return b && *b;
}

std::vector<ListSource::LocalPointer> LabReplay::State::localPointers() const
{
    std::vector<LocalPointer> pointers;
    for (const Local &l : r_.locals())
        if (l.pointer)
            pointers.push_back({l.depth > 1 ? QStringLiteral("%1 (%2)").arg(l.name).arg(l.depth) : l.name, l.node});
    return pointers;
}

QString LabReplay::State::address(Node node) const
{
    // The run's own numbering: the list's nodes from head, then each as made.
    return QStringLiteral("#%1").arg(static_cast<const NodeState *>(node) - r_.nodes_.data() + 1);
}

ListSource::Node LabReplay::State::changedLink() const
{
    const Lab::Step *step = r_.current();
    const auto *store = step ? std::get_if<Lab::StoreStep>(step) : nullptr;
    return store && store->at.isNext ? r_.handle(store->at.node) : nullptr;
}

ListSource::Node LabReplay::State::freed() const
{
    // A fault of a node deleted already shows it so.
    if (r_.fault_ && r_.position_ == r_.count())
        return r_.handle(r_.fault_->node);
    const Lab::Step *step = r_.current();
    const auto *f = step ? std::get_if<Lab::FreedStep>(step) : nullptr;
    return f ? r_.handle(f->node) : nullptr;
}
