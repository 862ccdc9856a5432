/*
 * Turns the calls a declaration makes into a tree of statements. Each body runs once, while the
 * tree is built, and what it adds goes to the block m_current points to; collect redirects that
 * pointer for nested bodies. Alongside, m_bound holds the loop indices open at that point, so that
 * reading an index outside its loop is refused at once with a message naming the statement.
 */
#include "declarations/equations/program.h"

#include <atomic>

#include "declarations/equations/frame.h"

namespace decl {

namespace {
// Atomic, so programs made on different threads still get different serials; the first gets 1.
std::atomic<uint64_t> programsMade{0};
}  // namespace

Program::Program() : m_current(&m_root), m_serial(++programsMade) {}

int Program::newSlot() {
  // Slots run from 0 to kMax - 1, and a refused request leaves the count as it was.
  if (m_slots == Slots::kMax)
    throw DeclarationError("a program has at most " + std::to_string(Slots::kMax) + " loop indices");
  return m_slots++;
}
IntIndex Program::intIndex() { return IntIndex{newSlot()}; }
TextIndex Program::textIndex() { return TextIndex{newSlot()}; }

Stmt& Program::add(Stmt::Kind kind) {
  auto stmt = std::make_shared<Stmt>();
  stmt->kind = kind;
  // The reference stays good while the block grows, since the block holds a pointer to the
  // statement rather than the statement itself.
  Stmt& ref = *stmt;
  m_current->push_back(std::move(stmt));
  return ref;
}

Block Program::collect(Body body) {
  Block block;
  Block* outer = m_current;
  m_current = &block;
  try {
    body();
  } catch (...) {
    // Without this m_current would be left pointing at the local block, which is gone once the
    // exception leaves.
    m_current = outer;
    throw;
  }
  m_current = outer;
  return block;
}

namespace {

bool hasIndexTerms(const Node& n) {
  if (n.kind == Node::Kind::Iterator) return true;
  for (const auto& operand : n.operands)
    if (hasIndexTerms(*operand)) return true;
  return false;
}

// The name of the first equation, procedure or conditional block of a block, for messages.
std::string firstName(const Block& block) {
  for (const auto& s : block) {
    if (!s->name.empty()) return s->name;
    if (s->procedure) return s->procedure->name;
    for (const auto& [test, body] : s->branches) {
      std::string n = firstName(body);
      if (!n.empty()) return n;
    }
    std::string n = firstName(s->body);
    if (!n.empty()) return n;
  }
  return {};
}

std::string around(const char* what, const Block& body) {
  const std::string name = firstName(body);
  return std::string(what) + (name.empty() ? " with no statement" : " around " + name);
}

}  // namespace

// Names only the first offender: reads of 1 and 3 with 1 bound report index #3.
void Program::requireBound(const Slots& reads, const std::string& what) const {
  const Slots unbound = reads.without(m_bound);
  if (unbound.empty()) return;
  throw DeclarationError(what + ": reads loop index #" + std::to_string(unbound.first()) +
                         " outside the loop that binds it");
}

Block Program::collectBound(int slot, Body body) {
  if (m_bound.contains(slot)) {
    // The body is run only to find a statement name for the message; its block is dropped.
    Block inner = collect(body);
    throw DeclarationError(around("the loop", inner) + ": binds loop index #" + std::to_string(slot) +
                           " again inside its own loop");
  }
  const Slots outer = m_bound;
  m_bound += Slots(slot);
  Block block;
  try {
    block = collect(body);
  } catch (...) {
    m_bound = outer;
    throw;
  }
  m_bound = outer;
  return block;
}

void Program::eq(std::string_view name, int offset, Expr residual) {
  Stmt& s = add(Stmt::Kind::Equation);
  std::string named(name);
  requireBound(residual.node()->reads, named);
  s.name = std::move(named);
  s.offset = offset;
  s.expr = residual.node();
  // Worked out once here, so that the expression need not be searched again for iterators.
  s.indexTerms = hasIndexTerms(*s.expr);
}

void Program::guard(Condition test, IntIndex i, Body body) {
  Block inner = collectBound(i.slot, body);
  // By now collectBound has taken the guard's index out of m_bound again, so the body may read
  // that index but the test may not.
  requireBound(test.slots(), around("the guard", inner));
  Stmt& s = add(Stmt::Kind::Guard);
  s.test = std::move(test);
  s.loop.slot = i.slot;
  s.body = std::move(inner);
}

void Program::loop(LoopSpec loop, Body body) {
  Block inner = collectBound(loop.slot, body);
  // Must come before the move below, which empties the loop's set. The set may read the indices of
  // enclosing loops but not its own.
  requireBound(loop.set.slots(), around("the set of the loop", inner));
  Stmt& s = add(Stmt::Kind::Loop);
  s.loop = std::move(loop);
  s.body = std::move(inner);
}

void Program::loop(std::initializer_list<LoopSpec> loops, Body body) {
  // Naming the vector type selects the overload below; passing the list on as it is would call
  // this function again.
  loop(std::vector<LoopSpec>(loops), body);
}

void Program::loop(const std::vector<LoopSpec>& loops, Body body) {
  if (loops.empty()) {
    body();
    return;
  }
  const std::vector<LoopSpec> inner(loops.begin() + 1, loops.end());
  // The first loop ends up outermost, so with loops a and b the set of b may read a's index, but
  // not the reverse. The recursion ends at the empty list, where the body adds straight to the
  // innermost block.
  loop(loops.front(), [&] { loop(inner, body); });
}

Program::Chain Program::when(Condition test, Body body) {
  Block inner = collect(body);
  requireBound(test.slots(), around("the test", inner));
  Stmt& s = add(Stmt::Kind::If);
  s.branches.emplace_back(std::move(test), std::move(inner));
  // The chain keeps a reference to the statement, so later branches join it even after other
  // statements have been added to the block.
  return Chain(*this, s);
}

Program::Chain& Program::Chain::elseIf(Condition test, Body body) {
  Block inner = m_program.collect(body);
  // The test is checked against the loops open when elseIf is called, so a chain belongs in the
  // body where it was started.
  m_program.requireBound(test.slots(), around("the test", inner));
  m_stmt.branches.emplace_back(std::move(test), std::move(inner));
  return *this;
}

void Program::Chain::otherwise(Body body) {
  m_stmt.branches.emplace_back(Condition{}, m_program.collect(body));
}

void Program::conditional(std::string_view name, Expr condition, Body first, Body second) {
  requireBound(condition.node()->reads, std::string(name));
  Stmt& s = add(Stmt::Kind::Conditional);
  s.name = name;
  s.expr = condition.node();
  s.body = collect(first);
  s.second = collect(second);
}

void Program::procedure(ProcedureSite site) {
  // Indices that an array argument binds in its own dimensions are not among these reads, so only
  // the loops around the site have to be open.
  requireBound(site.reads(), site.name);
  Stmt& s = add(Stmt::Kind::Procedure);
  s.procedure = std::make_shared<const ProcedureSite>(std::move(site));
}

void Program::raw(RawStatement statement) {
  Stmt& s = add(Stmt::Kind::Raw);
  s.raw = std::make_shared<const RawStatement>(std::move(statement));
}

const Program& noEquations() {
  // Made on the first call and shared by all callers, with one serial of its own.
  static const Program program;
  return program;
}

}  // namespace decl
