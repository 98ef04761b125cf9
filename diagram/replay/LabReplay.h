#pragma once
// A lab run, replayed: the list, the unit's variables and the run's locals
// after any of its steps, as the diagram reads a list (ListSource), and each
// step in words. It keeps its own copy of what it needs: the run's program,
// state and steps may go.

#include "diagram/replay/ListSource.h"
#include "diagram/replay/SteppedRun.h"
#include "lab/Ast.h"
#include "lab/Run.h"
#include "lab/Steps.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class LabReplay final : public SteppedRun
{
public:
    // A run that `fault` stopped ends with a step of the fault's own: at its
    // line, the state as the last step left it, said in its message.
    LabReplay(const Lab::Program &program, const Lab::State &start, const Lab::Trace &trace,
              const std::optional<Lab::Fault> &fault = std::nullopt);
    LabReplay(const LabReplay &) = delete;
    LabReplay &operator=(const LabReplay &) = delete;

    // The steps replayed, 1 to count(); of a run whose middle steps were
    // left out, the first ones (leftOut() says how many more there were).
    int count() const override { return int(steps_.size()) + (fault_ ? 1 : 0); }
    std::int64_t leftOut() const { return leftOut_; }
    int position() const override { return position_; }
    // The state after step k; 0: before the first.
    void seek(int k) override;
    const ListSource &state() const override { return state_; }
    ListPicture picture() const override;

    // Step k's statement line; the current step in words, as the state it
    // left names things (empty before the first).
    int line(int k) const override;
    QString said(const std::function<QString(const Text &)> &shown = {}) const override;
    std::optional<ListSource::Node> askable(int k) const override;
    QString storedInto(int k) const override;
    Touched touched() const override;
    Gap gap() const override { return {leftOut_, count(), false}; }
    // A task's test replayed: the list its solution ends with, drawn beside.
    void setExpected(std::vector<Text> list) { expected_ = std::move(list); }

    // A local in scope after the current step: its name, the call it is of
    // (from 1), and its value: a node, or the text of a scalar's.
    struct Local
    {
        QString name;
        int depth = 0;
        bool pointer = false;
        ListSource::Node node = nullptr;
        QString value;
    };
    std::vector<Local> locals() const;

private:
    struct NodeState
    {
        Text value;
        Lab::NodeId next = 0;
        bool live = true;
    };
    using Scalar = std::variant<std::monostate, Lab::NodeId, std::int32_t, bool, std::string>;
    struct LocalState
    {
        int depth, slot;
        Scalar value;
        std::string name;
    };
    // A local as the function declares it: its slot, which locals of sibling
    // blocks share, and where.
    struct Declared
    {
        int slot, line;
        std::string name;
    };

    class State final : public ListSource
    {
    public:
        explicit State(const LabReplay &r) : r_(r) {}
        Node pointer(Pointer which) const override;
        Node next(Node node) const override;
        const Text &value(Node node) const override;
        const Text &E() const override { return text(Lab::E); }
        const Text &E1() const override { return text(Lab::E1); }
        std::int32_t lineNo() const override;
        bool searching() const override;
        Node freed() const override;
        bool mayRunRound() const override { return true; }
        Node changedLink() const override;
        std::vector<LocalPointer> localPointers() const override;
        QString address(Node node) const override;
        // A student's code gives the unit's pointers jobs of its own.
        QString job(Pointer) const override { return {}; }
        const std::vector<Text> *expected() const override { return r_.expected_ ? &*r_.expected_ : nullptr; }

    private:
        const Text &text(int global) const;
        const LabReplay &r_;
    };

    void reset();
    void apply(const Lab::Step &step);
    void set(const Lab::VariableRef &variable, Scalar value, int line);
    ListSource::Node handle(Lab::NodeId id) const;
    // A variable's name; a local not in scope yet by the declaration that
    // gives it its first value at `line`.
    QString variableName(const Lab::VariableRef &variable, int line = 0) const;
    std::string declaredName(const Lab::VariableRef &variable, int line) const;
    // A variable's value at the position; null for a local out of scope.
    const Scalar *valueOf(const Lab::VariableRef &variable) const;
    using Shown = std::function<QString(const Text &)>;
    QString nodeName(Lab::NodeId id, const Shown &shown = {}) const;
    // A node's next, named as the code most likely names it: by a pointer
    // in scope that holds the node (the running call's locals first, then
    // the globals), or by the node's value.
    QString linkName(Lab::NodeId id, const Shown &shown = {}) const;
    // The step at the position, or null before the first and at a fault.
    const Lab::Step *current() const;

    // What the run started from, and its steps.
    std::vector<Text> startList_;
    Lab::State start_;
    std::vector<Lab::Step> steps_;
    std::int64_t leftOut_ = 0;
    std::optional<Lab::Fault> fault_;
    std::optional<std::vector<Text>> expected_;
    // The program's names: the file's globals, each function's and its locals' by slot.
    std::vector<std::string> globalNames_;
    std::vector<std::string> functionNames_;
    std::vector<int> functionLines_;
    std::vector<std::vector<Declared>> declared_; // of each function, in the order written

    // The state after position_ steps.
    int position_ = 0;
    std::vector<NodeState> nodes_; // by id - 1; as many as the run ever had, so handles stay
    std::size_t nodeCount_ = 0;
    std::vector<Scalar> globals_;
    std::vector<LocalState> locals_;
    std::vector<int> callOf_; // the function of each call depth, from 1
    State state_{*this};
};
