#pragma once
// What a run did, step by step, for the replay and the tests: typed steps
// naming the unit's variables, the run's locals and its nodes. A node is
// named by its place in the order the run knew it: the list it started
// from first, from head, then each node as `new` made it.

#include <cstdint>
#include <deque>
#include <string>
#include <variant>
#include <vector>

namespace Lab {

using NodeId = std::uint32_t; // 0: nullptr

// A variable: one of the unit's or the file's globals (index as the
// checker numbers them), or a local of a call (its depth, from 1, and slot).
struct VariableRef
{
    bool local = false;
    int index = 0;
    int depth = 0;
    bool operator==(const VariableRef &) const = default;
};

// A pointer: a variable's, or a node's next (when `variable` is not used).
struct LinkRef
{
    bool isNext = false;
    VariableRef variable;
    NodeId node = 0; // whose next
    bool operator==(const LinkRef &) const = default;
};

using Scalar = std::variant<std::int32_t, bool, std::string>;
struct PointerValue
{
    NodeId node = 0;
    bool operator==(const PointerValue &) const = default;
};

struct StatementStep { int line; };
struct ConditionStep { int line; bool value; };
struct StoreStep { int line; LinkRef at; NodeId from, to; };
struct MadeStep { int line; NodeId node; std::string value; NodeId next; }; // made with this value and next
struct FreedStep { int line; NodeId node; };
struct SetStep { int line; VariableRef variable; Scalar value; };
struct ValueStep { int line; NodeId node; std::string value; };  // a node's value changed
struct CompareStep { int line; NodeId node; VariableRef with; bool equal; }; // a node's value with a variable
struct AppendStep { int line; int memo; NodeId node; std::string text; };  // node: whose value it is, if one
struct CallStep { int line; int function; int depth; };
// A call ends, with the value it returns, if any.
struct ReturnStep { int line; int function; int depth; std::variant<std::monostate, std::int32_t, bool, std::string, PointerValue> value; };
// Locals of a call from `fromSlot` on went out of scope.
struct ScopeEndStep { int line; int depth; int fromSlot; };

using Step = std::variant<StatementStep, ConditionStep, StoreStep, MadeStep, FreedStep, SetStep, ValueStep,
                          CompareStep, AppendStep, CallStep, ReturnStep, ScopeEndStep>;

// The steps of a run, bounded as a press's recording is: of a long run the
// first and the last half of `kept`.
class Trace
{
public:
    static constexpr std::size_t kept = 100'000;

    void add(Step step)
    {
        ++total_;
        if (head_.size() < kept / 2) {
            head_.push_back(std::move(step));
            return;
        }
        tail_.push_back(std::move(step));
        if (tail_.size() > kept / 2)
            tail_.pop_front();
    }
    std::size_t size() const { return head_.size() + tail_.size(); }
    const Step &operator[](std::size_t i) const { return i < head_.size() ? head_[i] : tail_[i - head_.size()]; }
    // All the steps the run took, kept or not.
    std::int64_t total() const { return total_; }
    // Steps left out between the first and the last kept ones.
    std::int64_t leftOut() const { return total_ - std::int64_t(size()); }

private:
    std::vector<Step> head_;
    std::deque<Step> tail_;
    std::int64_t total_ = 0;
};

} // namespace Lab
