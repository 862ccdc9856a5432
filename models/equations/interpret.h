// Helpers the interpreters share with procedure call sites and raw statements.
#pragma once
#include <memory>

#include "models/equations/program.h"

namespace decl {

// Makes an iterator of the right kind over a set and puts it in its slot for as long as it lives.
class SlotIterator {
 public:
  SlotIterator(Context& c, const LoopSpec& loop) : m_context(c), m_slot(loop.slot) {
    const VXValue set = loop.set(c);
    if (loop.text)
      m_iterator = std::make_unique<QZ_StringSetIter>(set);
    else
      m_iterator = std::make_unique<QZ_IntegerSetIter>(set);
    bind();
  }
  SlotIterator(Context& c, int slot, const VXValue& set) : m_context(c), m_slot(slot) {
    m_iterator = std::make_unique<QZ_IntegerSetIter>(set);
    bind();
  }
  ~SlotIterator() { m_context.iterators[static_cast<size_t>(m_slot)] = m_previous; }
  SlotIterator(const SlotIterator&) = delete;
  SlotIterator& operator=(const SlotIterator&) = delete;

  bool Next() { return m_iterator->Next(); }
  void Reset() { m_iterator->Reset(); }
  int Elements() const { return m_iterator->Elements(); }

 private:
  void bind() {
    auto& slot = m_context.iterators[static_cast<size_t>(m_slot)];
    m_previous = slot;
    slot = m_iterator.get();
  }
  Context& m_context;
  int m_slot;
  std::unique_ptr<QZ_SetIter> m_iterator;
  QZ_SetIter* m_previous = nullptr;
};

// True when every element the expression addresses exists now.
bool elementsExist(const Expr& e, Context& c);
// Runs f for every combination of the loops' elements, outermost first, with the slots bound.
void forEachElement(const std::vector<LoopSpec>& loops, Context& c, const std::function<void()>& f);

}  // namespace decl
