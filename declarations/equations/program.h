// The statement tree of a model's equations, declared once and interpreted twice: by the registrar
// (SetUpEquations: groups and nonzeros) and by the emitter (JacPattern: named prefix expressions).
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "declarations/equations/conditions.h"
#include "declarations/equations/procedure_site.h"

namespace decl {

struct Stmt;
using StmtPtr = std::shared_ptr<const Stmt>;
using Block = std::vector<StmtPtr>;

// What the interpreters need to know of the call: the running count, the group base, the pattern
// arrays (emission only) and the model the procedure counts go to (registration only).
struct Frame {
  int count = 0;
  int groupBase = 0;
  int64_t** p = nullptr;
  int64_t** q = nullptr;
  QZ_ModelType* procedureModel = nullptr;
  // What the registration found for procedure sites, kept for the emission (interpret.cpp); null
  // outside the interpreters.
  struct KeptSites* sites = nullptr;
};

// A raw statement for what the tree cannot say; its two halves must state the same equations.
struct RawStatement {
  std::function<void(Context&, Frame&)> registerEquations;
  std::function<void(Context&, Frame&)> emitEquations;
};

struct Stmt {
  enum class Kind { Equation, Guard, If, Loop, Block, Procedure, Conditional, Raw };
  Kind kind = Kind::Block;
  std::string name;                                   // Equation, Conditional
  int offset = 0;                                     // Equation: group offset
  NodePtr expr;                                       // Equation: residual; Conditional: condition
  bool indexTerms = true;  // Equation: the residual has loop-index terms, registered among its variables
  Condition test;                                     // Guard
  LoopSpec loop;                                      // Guard (its slot), Loop
  std::vector<std::pair<Condition, Block>> branches;  // If: tests in order; a null test is the else
  Block body;                                         // Guard, Loop, Block, Conditional: first branch
  Block second;                                       // Conditional: second branch
  std::shared_ptr<const ProcedureSite> procedure;
  std::shared_ptr<const RawStatement> raw;
};

// Builds a statement tree. Nesting follows the lambdas: statements declared inside a body lambda
// belong to that body. Every statement is checked as it is declared: a loop index read outside the
// loops that bind it, an index bound again inside its own loop, or a procedure argument that does
// not fit its position throws DeclarationError naming the statement.
class Program {
 public:
  Program();

  IntIndex intIndex();
  TextIndex textIndex();

  // One equation: name, group offset, residual.
  void eq(std::string_view name, int offset, Expr residual);
  // One-or-none guard: the body runs once, with i = 1, when the test holds.
  void guard(Condition test, IntIndex i, Body body);
  // A loop over a set; an inner set may read the indices of outer loops.
  void loop(LoopSpec loop, Body body);
  void loop(std::initializer_list<LoopSpec> loops, Body body);
  void loop(const std::vector<LoopSpec>& loops, Body body);  // outermost first
  // if / else-if / else: the first branch whose test holds runs.
  class Chain {
   public:
    Chain& elseIf(Condition test, Body body);
    void otherwise(Body body);

   private:
    friend class Program;
    Chain(Program& program, Stmt& stmt) : m_program(program), m_stmt(stmt) {}
    Program& m_program;
    Stmt& m_stmt;
  };
  Chain when(Condition test, Body body);
  // A conditional block: two branches with the same number of equations, chosen by the host.
  void conditional(std::string_view name, Expr condition, Body first, Body second);
  void procedure(ProcedureSite site);
  void raw(RawStatement statement);

  const Block& statements() const { return m_root; }
  int slots() const { return m_slots; }
  // Unique among the programs of the process (copies share it): what the registrar keeps for the
  // emitter is the program's, and another program may later sit at the same address.
  uint64_t serial() const { return m_serial; }

 private:
  Stmt& add(Stmt::Kind kind);
  int newSlot();
  Block collect(Body body);
  // The body with slot bound (after checking that it is free).
  Block collectBound(int slot, Body body);
  // Throws unless every slot that reads names is bound by an enclosing loop.
  void requireBound(const Slots& reads, const std::string& what) const;

  Block m_root;
  Block* m_current;
  int m_slots = 0;
  uint64_t m_serial;
  Slots m_bound;  // the slots of the loops around the statement being declared
};

// Registration of the tree (the body of SetUpEquations after its frame): returns the running count.
int registerStatements(const Program& program, QZ_ModelType& model, void* self, Frame frame);
// Emission of the tree (the body of JacPattern after its frame): returns the running count.
int emitStatements(const Program& program, QZ_ModelType& model, QZ_ModelExtensions& extensions, void* self,
                   Frame frame);

}  // namespace decl
