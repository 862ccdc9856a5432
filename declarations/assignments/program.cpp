/*
 * Builds the statement tree that the executor later walks. Each declared statement is appended to
 * the block m_current points at, and a nested body is gathered by pointing m_current at a fresh
 * block while its callback runs. A compound statement is appended after its first bodies return,
 * so a body that throws there leaves no half-built statement. Statement numbers and loop slots are
 * counted over the whole program, not per block.
 */
#include "declarations/assignments/program.h"

namespace decl {

AssignmentProgram::AssignmentProgram() : m_current(&m_root) {}

IntIndex AssignmentProgram::intIndex() {
  if (m_slots == Slots::kMax)
    throw DeclarationError("a program has at most " + std::to_string(Slots::kMax) + " loop indices");
  // Slots count up from 0 and are not reused, so the count also sizes the executor's iterator
  // table: three indices take slots 0, 1 and 2, and slots() gives 3.
  return IntIndex{m_slots++};
}
// Drawn from the same counter, so text and integer indices never share a slot and the limit covers
// both together.
TextIndex AssignmentProgram::textIndex() { return TextIndex{intIndex().slot}; }

AssignStmt& AssignmentProgram::add(AssignStmt::Kind kind) {
  auto stmt = std::make_shared<AssignStmt>();
  stmt->kind = kind;
  // The statement lives on the heap, so this reference stays valid as the block grows; the block
  // itself holds it as const.
  AssignStmt& ref = *stmt;
  m_current->push_back(std::move(stmt));
  return ref;
}

AssignBlock AssignmentProgram::collect(Body body) {
  AssignBlock block;
  AssignBlock* outer = m_current;
  m_current = &block;
  try {
    body();
  } catch (...) {
    // Without this, m_current would point at the local block after it is destroyed.
    m_current = outer;
    throw;
  }
  m_current = outer;
  return block;
}

AssignBlock AssignmentProgram::collectBound(int slot, Body body) {
  if (m_bound.contains(slot))
    throw DeclarationError("a loop after statement " +
                           std::to_string(m_numbers.empty() ? 0 : m_numbers.back()) + " binds loop index #" +
                           std::to_string(slot) + " again inside its own loop");
  // The slot counts as bound only while its body is collected, so a later sibling loop may bind
  // the same index.
  const Slots outer = m_bound;
  m_bound += Slots(slot);
  AssignBlock block;
  try {
    block = collect(body);
  } catch (...) {
    m_bound = outer;
    throw;
  }
  m_bound = outer;
  return block;
}

void AssignmentProgram::requireBound(const Slots& reads, const std::string& what) const {
  const Slots unbound = reads.without(m_bound);
  if (unbound.empty()) return;
  throw DeclarationError(what + " reads loop index #" + std::to_string(unbound.first()) +
                         " outside the loop that binds it");
}

void AssignmentProgram::number(int n, const Slots& reads) {
  const std::string what = "statement " + std::to_string(n);
  if (n < 1) throw DeclarationError(what + ": numbers start at 1");
  // Gaps are allowed: after 3, 7 is accepted, but 3 or 2 is refused.
  if (!m_numbers.empty() && n <= m_numbers.back())
    throw DeclarationError(what + " is declared after statement " + std::to_string(m_numbers.back()) +
                           ": numbers rise in declaration order, each once");
  requireBound(reads, what);
  m_numbers.push_back(n);
}

void AssignmentProgram::assign(int n, Target target, Value value) {
  // Runs before the moves below, which may empty target and value.
  number(n, target.slots() + value.slots());
  AssignStmt& s = add(AssignStmt::Kind::Assign);
  s.number = n;
  s.target = std::move(target);
  s.value = std::move(value);
}

void AssignmentProgram::assign(int n, Target target, Value value, Origin origin) {
  number(n, target.slots() + value.slots());
  AssignStmt& s = add(AssignStmt::Kind::Assign);
  s.number = n;
  s.target = std::move(target);
  s.value = std::move(value);
  s.origin = std::make_shared<const Origin>(std::move(origin));
}

void AssignmentProgram::indexSet(int n, std::function<QZ_Set*(const Context&)> set, Slots reads,
                                 SetSource content) {
  number(n, reads + content.slots());
  AssignStmt& s = add(AssignStmt::Kind::IndexSet);
  s.number = n;
  s.set = std::move(set);
  s.content = std::move(content);
}

void AssignmentProgram::guard(Condition test, IntIndex i, Body body) {
  // Checked before i is bound, so the test cannot read the loop's own index.
  requireBound(test.slots(), "a one-or-none loop");
  AssignBlock inner = collectBound(i.slot, body);
  AssignStmt& s = add(AssignStmt::Kind::Guard);
  s.test = std::move(test);
  s.loop.slot = i.slot;
  s.body = std::move(inner);
}

void AssignmentProgram::loop(LoopSpec spec, Body body) { loop(std::vector<LoopSpec>{spec}, body); }

void AssignmentProgram::loop(std::initializer_list<LoopSpec> loops, Body body) {
  loop(std::vector<LoopSpec>(loops), body);
}

void AssignmentProgram::loop(const std::vector<LoopSpec>& loops, Body body) {
  if (loops.empty()) throw DeclarationError("a loop needs a set");
  // Each loop is a statement of its own holding the next one.
  LoopSpec outer = loops.front();
  requireBound(outer.set.slots(), "a loop's set");
  std::vector<LoopSpec> rest(loops.begin() + 1, loops.end());
  // The recursive call runs while this loop's slot is bound and its block is current, so the next
  // loop lands in this body and its set may read this index.
  AssignBlock inner = collectBound(outer.slot, [&] {
    if (rest.empty())
      body();
    else
      loop(rest, body);
  });
  AssignStmt& s = add(AssignStmt::Kind::Loop);
  s.loop = std::move(outer);
  s.body = std::move(inner);
}

AssignmentProgram::Chain AssignmentProgram::when(Condition test, Body body) {
  requireBound(test.slots(), "a test");
  AssignBlock inner = collect(body);
  AssignStmt& s = add(AssignStmt::Kind::If);
  s.branches.emplace_back(std::move(test), std::move(inner));
  return Chain(*this, s);
}

AssignmentProgram::Chain& AssignmentProgram::Chain::elseIf(Condition test,
                                                           Body body) {
  m_program.requireBound(test.slots(), "a test");
  AssignBlock inner = m_program.collect(body);
  m_stmt.branches.emplace_back(std::move(test), std::move(inner));
  return *this;
}

void AssignmentProgram::Chain::otherwise(Body body) {
  AssignBlock inner = m_program.collect(body);
  // The executor takes an unset condition as holding, so a branch added after this one would never
  // run.
  m_stmt.branches.emplace_back(Condition(), std::move(inner));
}

void AssignmentProgram::block(Body body) {
  AssignBlock inner = collect(body);
  add(AssignStmt::Kind::Block).body = std::move(inner);
}

// The executor also leaves the loops and branches between here and the enclosing block, or the
// whole program if there is none.
void AssignmentProgram::end() { add(AssignStmt::Kind::End); }

void AssignmentProgram::passes(Body indexSets, Body between) {
  // Collected once though run twice, so its statements keep one number in both passes, lower than
  // those declared in between.
  AssignBlock sets = collect(indexSets);
  AssignBlock middle = collect(between);
  AssignStmt& s = add(AssignStmt::Kind::Passes);
  s.body = std::move(sets);
  s.second = std::move(middle);
}

}  // namespace decl
