// Helpers the interpreters share with procedure call sites and raw statements.
#pragma once
#include <memory>

#include "declarations/equations/program.h"

namespace decl {

// Makes an iterator of the right kind over a set and puts it in its slot for as long as it lives.
class SlotIterator {
 public:
  SlotIterator(Context& c, const LoopSpec& loop) : m_context(c), m_slot(loop.slot) {
    VXValue set = loop.set(c);
    if (loop.text)
      m_iterator = std::make_unique<QZ_StringSetIter>(std::move(set));
    else
      m_iterator = std::make_unique<QZ_IntegerSetIter>(std::move(set));
    bind();
  }
  SlotIterator(Context& c, int slot, const VXValue& set) : m_context(c), m_slot(slot) {
    m_iterator = std::make_unique<QZ_IntegerSetIter>(set);
    bind();
  }
  // Puts an iterator that lives elsewhere in the slot, from its first element.
  SlotIterator(Context& c, int slot, QZ_SetIter& borrowed)
      : m_context(c), m_slot(slot), m_current(&borrowed) {
    borrowed.Reset();
    bind();
  }
  ~SlotIterator() { m_context.iterators[static_cast<size_t>(m_slot)] = m_previous; }
  SlotIterator(const SlotIterator&) = delete;
  SlotIterator& operator=(const SlotIterator&) = delete;

  bool Next() { return m_current->Next(); }
  void Reset() { m_current->Reset(); }
  int Elements() const { return m_current->Elements(); }
  // Hands over the iterator this one made, to be borrowed again later.
  std::unique_ptr<QZ_SetIter> release() { return std::move(m_iterator); }

 private:
  void bind() {
    auto& slot = m_context.iterators[static_cast<size_t>(m_slot)];
    if (m_iterator) m_current = m_iterator.get();
    m_previous = slot;
    slot = m_current;
  }
  Context& m_context;
  int m_slot;
  std::unique_ptr<QZ_SetIter> m_iterator;  // null when borrowed
  QZ_SetIter* m_current = nullptr;
  QZ_SetIter* m_previous = nullptr;
};

// The label of the first statement of a tree that label gives one ("" for none), depth first.
template <class Block, class Label>
std::string firstLabel(const Block& block, const Label& label) {
  for (const auto& s : block) {
    std::string first = label(*s);
    for (const Block* inner : {&s->body, &s->second})
      if (first.empty()) first = firstLabel(*inner, label);
    for (const auto& branch : s->branches)
      if (first.empty()) first = firstLabel(branch.second, label);
    if (!first.empty()) return first;
  }
  return "";
}

// A refused range met by a test or a loop's set (see Context::refused): what it decides on is not
// made, and the problem names the first statement of it.
template <class Block, class Label>
bool refusedFor(const Context& c, const Block& body, const Label& label) {
  return refusedIn(c, [&] {
    const std::string first = firstLabel(body, label);
    return first.empty() ? std::string("a test or loop") : "the statements from " + first;
  });
}

// True when every element the expression addresses exists now.
bool elementsExist(const Expr& e, Context& c);
// Runs f for every combination of the loops' elements, outermost first, with the slots bound.
void forEachElement(const std::vector<LoopSpec>& loops, Context& c, const std::function<void()>& f);

}  // namespace decl
