// The expression tree of the table notation. Rows of the equation tables parse into it (with loop
// variables standing for any index), and the prefix sequences an object stated are rebuilt into it,
// so a test can hold one against the other, print either, or evaluate a recorded one.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "host/equations.h"

namespace tekmo {

// One index of a name: Z(1), Z("A"), Z(c), V_I(i - 1), V_I_DASH(N).
struct Index {
  enum class Kind {
    Integer,  // number
    Text,     // text
    Loop,     // a loop variable (text), plus number: V_I(i - 1) has -1
    Param,    // a parameter's value (text): resolved when the model states the equation
  };
  Kind kind = Kind::Integer;
  int number = 0;
  std::string text;
};

struct PathSegment {
  std::string name;
  bool indexed = false;
  std::vector<Index> indices;
};

// The name of a property: M(1).T, $MC(c), ^T (outside the printed object).
struct Path {
  bool derivative = false;
  bool outside = false;
  std::vector<PathSegment> segments;
};

// "for v in S" of a list written with loops; the set as the row writes it.
struct Loop {
  std::string variable;
  std::string set;
};

struct Expr {
  enum class Kind {
    Op,            // code; args: its operands or list items
    Variable,      // path (object when recorded)
    Real,          // real
    Integer,       // number
    Iterator,      // number: the value of an integer loop index
    TextIterator,  // text: the value of a text loop index
    LoopIndex,     // text: a loop variable used as a term (rows only)
    Text,          // text
    Set,           // text: the set as written
    Spec,          // number
  };
  Kind kind = Kind::Op;
  int code = 0;
  int number = 0;
  double real = 0.0;
  std::string text;
  Path path;
  const QZ_VarParam* object = nullptr;
  std::vector<Loop> loops;  // a list written with loops: args holds the one item
  std::vector<Expr> args;
};

// Rebuilds the tree of a prefix sequence. With a root, variables get their names relative to it
// (pathOf); without, only their objects. Nothing, with *error set, when the sequence is not one
// whole expression.
std::optional<Expr> treeOf(const std::vector<PrefixNode>& nodes, const QZ_Container* root, bool withNames,
                           std::string* error);

// The same tree: kinds, codes, values and names all equal.
bool sameTree(const Expr& a, const Expr& b);

// Whether a recorded tree is an instance of a pattern (a parsed row): a loop variable matches any
// index or loop value, the same one wherever it recurs; a parameter index matches any index; a list
// written with loops matches any number of items, each an instance of the item pattern. Names are
// compared without regard to case.
bool matches(const Expr& pattern, const Expr& recorded);

}  // namespace tekmo
