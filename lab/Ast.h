#pragma once
// The lab's programs as the parser reads them and the checker completes
// them: every name resolved, every expression typed, every local given its
// slot in the frame of the function it is declared in.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Lab {

// A place in the source: 1-based line, and column in characters.
struct Pos
{
    int line = 0, column = 0;
};

enum class Type : std::uint8_t {
    Error, // already reported: checks on it are skipped
    Void,
    Int,
    Bool,
    Text,
    Node,   // zveno *
    Null,   // nullptr, NULL: a pointer to no node
    Memo,   // TMemo *
    Lines,  // a memo's Lines
    Edit,   // TEdit *
    Object, // TObject *, the handlers' Sender
    Struct, // *p: a node itself, reached through its fields
    Form,   // Form1, the form whose controls the handlers see
};

struct TypeRef
{
    Type type = Type::Error;
    bool isConst = false;   // the variable itself (for a pointer: zveno *const)
    bool isRef = false;
    bool constNode = false; // a pointer to a node that may not change: const zveno *
};

// Where a name leads, as the checker found it.
struct Binding
{
    enum class Kind : std::uint8_t { None, Global, Local, Function, Control, Field, Builtin } kind = Kind::None;
    // The global's, the local's slot in its frame, the function's, the
    // control's (Memo1, Memo2, Edit1, Edit2), the field's, the builtin's.
    int index = 0;
};

enum Field : int { ValueField, NextField };
enum Builtin : int { ToString, Move, LinesAdd, LinesCount, MemoClear, EditText };

struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

struct Expr
{
    enum class Kind : std::uint8_t {
        Int,     // number
        Bool,    // number 0 or 1
        Text,    // text
        Null,    // nullptr, NULL
        Name,    // name
        Member,  // operands[0] . or -> name
        Call,    // operands[0] (operands[1...]); operands[0] a Name or a Member
        Index,   // operands[0] [ operands[1] ]
        Unary,   // op operands[0]: ! - + * ++ --
        Postfix, // operands[0] op: ++ --
        Binary,  // operands[0] op operands[1]
        Assign,  // operands[0] op operands[1]: = += -=
        New,     // new zveno, with operands as the braces' values
    };
    Kind kind = Kind::Int;
    Pos pos;
    std::string name; // a Name's or Member's name, an operator
    std::string text;
    std::int64_t number = 0;
    bool arrow = false;  // a Member's ->
    bool braces = false; // a New's {} or ()
    std::vector<ExprPtr> operands;
    // Filled in by the checker.
    Type type = Type::Error;
    bool lvalue = false;
    bool lvalueConst = false;
    bool constNode = false; // a pointer to a const zveno
    Binding binding;
};

struct Stmt;
using StmtPtr = std::unique_ptr<Stmt>;

struct Declarator
{
    std::string name;
    Pos pos;
    TypeRef type;
    ExprPtr init;
    int slot = 0;  // the checker's
    int order = 0; // a global's place among the file's declarations
    bool braced = false; // given its value in braces: int n{0};
};

struct Stmt
{
    enum class Kind : std::uint8_t { Block, Decl, Expr, If, While, Do, For, Break, Continue, Return, Delete, Empty };
    Kind kind = Kind::Empty;
    Pos pos;
    int endLine = 0;               // a block's closing brace; of any other, its last token
    Pos endPos;
    std::vector<StmtPtr> children; // a block's statements; an if's then and else; a loop's body; a for's init first
    ExprPtr expr;                  // an expression statement's, a condition, a return's value, a delete's pointer
    ExprPtr step;                  // a for's third part
    std::vector<Declarator> declarators;
};

struct Param
{
    std::string name; // empty when unnamed
    Pos pos;
    TypeRef type;
};

struct Function
{
    std::string name;
    Pos pos;
    bool member = false; // TForm1::name
    TypeRef result;
    std::vector<Param> params;
    StmtPtr body; // none for a declaration alone
    int frameSize = 0;
    int order = 0; // its place among the file's declarations: the definition's, once merged
};

struct Program
{
    std::vector<Function> functions;
    std::vector<Declarator> globals; // the file's own, after the unit's
};

// The unit's variables, which every lab file has: the globals' first indices.
enum UnitGlobal : int { Head, Cursor, Probe, NewNode, E, E1, LineNo, Searching, UnitGlobalCount };
// The form's controls, seen in its handlers.
enum Control : int { Memo1, Memo2, Edit1, Edit2, ControlCount };

} // namespace Lab
