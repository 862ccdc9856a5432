// One walk over a stated prefix sequence read as one whole expression. The tree builder and the
// printer both follow it, so that they agree on what is whole and on why a sequence is not; the
// printer writes as it walks and never holds the tree, which for one residual of a large run may
// take gigabytes.
#pragma once
#include <string>
#include <vector>

#include "host/equations.h"

namespace tekmo {

// The visitor is told each element in order:
//   leaf(node)            an element without operands
//   open(code, form)      an operator, before its operands (a code the host does not know is a Pair)
//   operand(code, i)      before operand i of the innermost open operator
//   close(code, form)     after its last operand
// On failure the walk stops where it is; what the visitor made is to be dropped.
template <class Visitor>
class PrefixWalk {
 public:
  PrefixWalk(const std::vector<PrefixNode>& nodes, Visitor& visitor) : m_nodes(nodes), m_visitor(visitor) {}

  bool run(std::string* error) {
    if (m_nodes.empty()) return fail(error, "an empty expression");
    if (!node(error)) return false;
    if (m_pos != m_nodes.size())
      return fail(error, std::to_string(m_nodes.size() - m_pos) + " element(s) after the whole expression");
    return true;
  }

 private:
  bool fail(std::string* error, const std::string& why) {
    if (error && error->empty()) *error = why;
    return false;
  }

  bool node(std::string* error) {
    if (m_pos >= m_nodes.size()) return fail(error, "the expression ends inside an operator");
    const PrefixNode& n = m_nodes[m_pos++];
    switch (n.kind) {
      case PrefixNode::Kind::Op:
        return op(n.code, error);
      case PrefixNode::Kind::Variable:
      case PrefixNode::Kind::Real:
      case PrefixNode::Kind::Integer:
      case PrefixNode::Kind::Iterator:
      case PrefixNode::Kind::TextIterator:
      case PrefixNode::Kind::Text:
      case PrefixNode::Kind::Set:
      case PrefixNode::Kind::Spec:
        m_visitor.leaf(n);
        return true;
    }
    return fail(error, "an element of unknown kind");
  }

  bool op(int code, std::string* error) {
    const OpInfo* info = opInfo(code);
    const OpForm form = info ? info->form : OpForm::Pair;
    size_t count = 0;
    auto operand = [&]() {
      m_visitor.operand(code, count++);
      return node(error);
    };
    switch (form) {
      case OpForm::End:
        return fail(error, "a list end outside a list");
      case OpForm::Single:
      case OpForm::Function:
        m_visitor.open(code, form);
        if (!operand()) return false;
        break;
      case OpForm::Pair:
      case OpForm::Infix:
        m_visitor.open(code, form);
        if (!operand() || !operand()) return false;
        break;
      case OpForm::List:
        m_visitor.open(code, form);
        for (;;) {
          if (m_pos >= m_nodes.size()) return fail(error, "a list without its end");
          const PrefixNode& next = m_nodes[m_pos];
          if (next.kind == PrefixNode::Kind::Op && next.code == EOP_END_LIST) {
            ++m_pos;
            break;
          }
          if (!operand()) return false;
        }
        break;
      default:
        return fail(error, "an operator of unknown form");
    }
    m_visitor.close(code, form);
    return true;
  }

  const std::vector<PrefixNode>& m_nodes;
  Visitor& m_visitor;
  size_t m_pos = 0;
};

// Why the sequence is not one whole expression, or empty where it is.
std::string prefixProblem(const std::vector<PrefixNode>& nodes);

}  // namespace tekmo
