// A type's assignments, declared once as a list of numbered statements and run by one executor. A
// statement's number is written once, where it is declared; numbers rise in declaration order, and a
// statement inside a loop keeps its number for every element. Loops, tests and sets are those of the
// equation declarations.
#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "declarations/assignments/values.h"

namespace decl {

struct AssignStmt;

// What a computed value came from, told where the value cannot be what the user meant: a real that
// is not finite, or 0 while the factor it scales is not (too small for a number, as an exponential of
// a parameter in the wrong unit comes out).
struct Origin {
  std::function<std::string(const Context&)> words;              // the values it is made from, as set
  std::function<const QZ_VarParamProp*(const Context&)> factor;  // null: none to hold it to
};
using AssignStmtPtr = std::shared_ptr<const AssignStmt>;
using AssignBlock = std::vector<AssignStmtPtr>;

struct AssignStmt {
  enum class Kind { Assign, IndexSet, Guard, If, Loop, Block, End, Passes };
  Kind kind = Kind::Block;
  int number = 0;                                           // Assign, IndexSet
  Target target;                                            // Assign
  Value value;                                              // Assign
  std::shared_ptr<const Origin> origin;                     // Assign: what a doubtful value came from
  std::function<QZ_Set*(const Context&)> set;               // IndexSet
  SetSource content;                                        // IndexSet
  Condition test;                                           // Guard
  LoopSpec loop;                                            // Guard (its slot), Loop
  std::vector<std::pair<Condition, AssignBlock>> branches;  // If: a null test is the else
  AssignBlock body;    // Guard, Loop, Block; Passes: the index sets run in both passes
  AssignBlock second;  // Passes: what runs between the two passes
};

class AssignmentProgram {
 public:
  AssignmentProgram();

  IntIndex intIndex();
  TextIndex textIndex();

  // One assignment: number, target, value.
  void assign(int number, Target target, Value value);
  // The same, where a value that is not finite, or 0 while the origin's factor is not, is told with
  // what it was made from, in the words of the settings (the parameters a rate constant is computed
  // from, as the user set them).
  void assign(int number, Target target, Value value, Origin origin);
  // One index-set statement: the internal index set gets the content, with the pass of the frame.
  template <class S>
  requires std::is_base_of_v<QZ_Set, S>
  void indexSet(int number, const Ref<S>& set, SetSource content) {
    indexSet(
        number, [set](const Context& c) -> QZ_Set* { return set.find(c); }, set.slots(), std::move(content));
  }
  // One-or-none loop ({1..flag}): the body runs once, with i = 1, when the test holds.
  void guard(Condition test, IntIndex i, Body body);
  // Loops over sets, outermost first; an inner set may read the outer indices.
  void loop(LoopSpec loop, Body body);
  void loop(std::initializer_list<LoopSpec> loops, Body body);
  void loop(const std::vector<LoopSpec>& loops, Body body);
  // if / else-if / else over statements: the first branch whose test holds runs.
  class Chain {
   public:
    Chain& elseIf(Condition test, Body body);
    void otherwise(Body body);

   private:
    friend class AssignmentProgram;
    Chain(AssignmentProgram& program, AssignStmt& stmt) : m_program(program), m_stmt(stmt) {}
    AssignmentProgram& m_program;
    AssignStmt& m_stmt;
  };
  Chain when(Condition test, Body body);
  // A block: an early end inside it stops the block, and what follows the block runs.
  void block(Body body);
  // Ends the innermost enclosing block here.
  void end();
  // The index sets, run with pass 0, then the block between (itself a block), then the index sets
  // again with pass 1.
  void passes(Body indexSets, Body between);

  const AssignBlock& statements() const { return m_root; }
  int slots() const { return m_slots; }
  // The numbers declared, in declaration order.
  const std::vector<int>& numbers() const { return m_numbers; }

 private:
  void indexSet(int number, std::function<QZ_Set*(const Context&)> set, Slots reads, SetSource content);
  AssignStmt& add(AssignStmt::Kind kind);
  AssignBlock collect(Body body);
  AssignBlock collectBound(int slot, Body body);
  void number(int n, const Slots& reads);
  void requireBound(const Slots& reads, const std::string& what) const;

  AssignBlock m_root;
  AssignBlock* m_current;
  int m_slots = 0;
  Slots m_bound;
  std::vector<int> m_numbers;
};

// Runs a program on a model: every value carries the context (b, a, statement number). A statement
// whose target or read is missing is skipped (the host recorded the missing element); a real value
// that is not finite, or that comes out 0 while its origin's factor is not, is not assigned, and the
// host's recorder says why. Assign results are not read.
void runAssignments(const AssignmentProgram& program, QZ_ModelType& model, int a, int b);

}  // namespace decl
