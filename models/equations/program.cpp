/*
 * Records a model's equations as a tree of statements while the declaration code runs. The
 * declaring methods append to the block m_current points at; those with bodies run them at once
 * through collect, which points m_current at a new block meanwhile. Nesting in the declaration
 * code thus becomes nesting in the tree, in the same order.
 */
#include "models/equations/program.h"

#include "models/equations/frame.h"

namespace decl {

Program::Program() : m_current(&m_root) {}

// Integer and text indices draw on one counter, so the two kinds do not share a slot number.
IntIndex Program::intIndex() { return IntIndex{m_slots++}; }
TextIndex Program::textIndex() { return TextIndex{m_slots++}; }

Stmt& Program::add(Stmt::Kind kind) {
  auto stmt = std::make_shared<Stmt>();
  stmt->kind = kind;
  // The statement lives on the heap, so this reference holds even when the block reallocates as it
  // grows.
  Stmt& ref = *stmt;
  m_current->push_back(std::move(stmt));
  return ref;
}

Block Program::collect(const std::function<void()>& body) {
  Block block;
  Block* outer = m_current;
  m_current = &block;
  body();
  // Back to the enclosing block, so what follows a body lands beside its statement, not inside it.
  m_current = outer;
  return block;
}

void Program::eq(std::string name, int offset, Expr residual) {
  Stmt& s = add(Stmt::Kind::Equation);
  s.name = std::move(name);
  s.offset = offset;
  s.expr = residual.node();
}

void Program::guard(Condition test, IntIndex i, const std::function<void()>& body) {
  Stmt& s = add(Stmt::Kind::Guard);
  s.test = std::move(test);
  s.loop.slot = i.slot;
  s.body = collect(body);
}

void Program::loop(LoopSpec loop, const std::function<void()>& body) {
  Stmt& s = add(Stmt::Kind::Loop);
  s.loop = std::move(loop);
  s.body = collect(body);
}

void Program::loop(std::vector<LoopSpec> loops, const std::function<void()>& body) {
  if (loops.empty()) {
    body();
    return;
  }
  LoopSpec outer = loops.front();
  loops.erase(loops.begin());
  // For loops i, j this declares i around j; the list is then empty and body runs once inside
  // both.
  loop(std::move(outer), [&] { loop(loops, body); });
}

Program::Chain Program::when(Condition test, const std::function<void()>& body) {
  Stmt& s = add(Stmt::Kind::If);
  s.branches.emplace_back(std::move(test), collect(body));
  return Chain(*this, s);
}

Program::Chain& Program::Chain::elseIf(Condition test, const std::function<void()>& body) {
  m_stmt.branches.emplace_back(std::move(test), m_program.collect(body));
  return *this;
}

void Program::Chain::otherwise(const std::function<void()>& body) {
  m_stmt.branches.emplace_back(Condition{}, m_program.collect(body));
}

void Program::conditional(std::string name, Expr condition, const std::function<void()>& first,
                          const std::function<void()>& second) {
  Stmt& s = add(Stmt::Kind::Conditional);
  s.name = std::move(name);
  s.expr = condition.node();
  s.body = collect(first);
  s.second = collect(second);
}

void Program::procedure(ProcedureSite site) {
  Stmt& s = add(Stmt::Kind::Procedure);
  s.procedure = std::make_shared<const ProcedureSite>(std::move(site));
}

void Program::raw(RawStatement statement) {
  Stmt& s = add(Stmt::Kind::Raw);
  s.raw = std::make_shared<const RawStatement>(std::move(statement));
}

const Program& noEquations() {
  static const Program program;
  return program;
}

}  // namespace decl
