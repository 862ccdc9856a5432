// The cross-check between what an object registered (SetUpEquations) and what it stated (JacPattern).
#include <algorithm>

#include "host/equations.h"
#include "host/print.h"
#include "host/run/driver.h"

namespace tekmo {

namespace {

// What the expressions hold in registration order: an ordinary equation, or a whole procedure call.
struct Unit {
  // A half-open range: an ordinary equation spans exactly one position, while a call spans all its
  // equations and may be empty (begin == end).
  size_t begin = 0, end = 0;  // positions in equations()
  const ProcedureCall* call = nullptr;
};

// Walks the calls in their stored order and fills the gaps between them with single equations, so
// the calls must come in ascending position. With five equations and one call over [1, 3), the
// units are [0, 1), the call [1, 3), [3, 4) and [4, 5).
std::vector<Unit> unitsOf(const ModelEquations& eqs) {
  std::vector<Unit> units;
  size_t pos = 0;
  for (const ProcedureCall& call : eqs.procedureCalls()) {
    for (; pos < call.begin; ++pos) units.push_back({pos, pos + 1, nullptr});
    units.push_back({call.begin, call.end, &call});
    // An empty call leaves pos where it is, so the equation at that position still gets a unit of
    // its own.
    pos = std::max(pos, call.end);
  }
  for (; pos < eqs.equations().size(); ++pos) units.push_back({pos, pos + 1, nullptr});
  return units;
}

// Both the term count of a procedure call and the term list of an equation go through this test,
// so the two kinds of unit agree on what a term is.
bool isPatternTerm(const PrefixNode& n) {
  return n.kind == PrefixNode::Kind::Variable || n.kind == PrefixNode::Kind::Iterator ||
         n.kind == PrefixNode::Kind::TextIterator;
}

// The item's fields are tried in a fixed order: a variable first, matched by pointer, then a text
// index, and an integer only when neither is set.
bool sameItem(const RegisteredItem& r, const PrefixNode& n) {
  if (r.var) return n.kind == PrefixNode::Kind::Variable && n.var == r.var;
  if (r.textIndex) return n.kind == PrefixNode::Kind::TextIterator && n.text == r.text;
  return n.kind == PrefixNode::Kind::Iterator && n.code == r.integer;
}

// Recasts the node as a registered item so that both sides of a mismatch are printed by the same
// function and can be compared by eye.
std::string termName(const PrefixNode& n, const QZ_Container* root) {
  RegisteredItem item;
  item.var = n.kind == PrefixNode::Kind::Variable ? n.var : nullptr;
  item.textIndex = n.kind == PrefixNode::Kind::TextIterator;
  item.integer = n.kind == PrefixNode::Kind::Iterator ? n.code : 0;
  item.text = n.text;
  return printRegisteredItem(item, root);
}

std::string listOf(const std::vector<std::string>& names) {
  std::string out = "[";
  for (size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + names[i];
  return out + "]";
}

}  // namespace

// Pairs entry k with unit k purely by position, so one entry left out shifts every later pair and
// can produce a run of follow-on messages. An empty result means that no difference was found.
std::vector<std::string> crossCheck(const ModelEquations& eqs, const QZ_Container* root) {
  std::vector<std::string> out;
  const auto& entries = eqs.registration();
  const auto& equations = eqs.equations();
  const std::vector<Unit> units = unitsOf(eqs);

  const size_t n = std::min(entries.size(), units.size());
  std::vector<const PrefixNode*> terms;
  for (size_t k = 0; k < n; ++k) {
    const RegistrationEntry& e = entries[k];
    const Unit& u = units[k];
    // Named only when something differs: most pairs agree.
    auto where = [&] {
      // An empty call has no equation to name, and its begin may equal equations.size(), hence the
      // test before indexing.
      return "registration entry " + std::to_string(k) + " (group offset " + std::to_string(e.offset) +
             ") and " +
             (u.begin < u.end ? equations[u.begin].name : std::string("a procedure call without equations"));
    };
    // A call registers one entry for all its equations and no items, so only the number of terms
    // can be compared: equations with 3 and 2 terms need procNonZeros to be 5.
    if (u.call) {
      size_t terms = 0;
      for (size_t i = u.begin; i < u.end; ++i)
        terms += std::count_if(equations[i].nodes.begin(), equations[i].nodes.end(), isPatternTerm);
      if (!e.items.empty())
        out.push_back(where() + ": registered " + std::to_string(e.items.size()) +
                      " items where the expressions state a procedure call");
      if (e.group != u.call->group)
        out.push_back(where() + ": group " + std::to_string(e.group) + " registered, " +
                      std::to_string(u.call->group) + " stated");
      if (e.procNonZeros != static_cast<int64_t>(terms))
        out.push_back(where() + ": " + std::to_string(e.procNonZeros) + " procedure nonzeros registered, " +
                      std::to_string(terms) + " terms stated in " + std::to_string(u.end - u.begin) +
                      " equations");
      continue;
    }
    const StatedEquation& eq = equations[u.begin];
    if (e.group != eq.group)
      out.push_back(where() + ": group " + std::to_string(e.group) + " registered, " +
                    std::to_string(eq.group) + " stated");
    terms.clear();
    for (const auto& node : eq.nodes)
      if (isPatternTerm(node)) terms.push_back(&node);
    // Order counts as well as content. Comparing the sizes first also keeps e.items[i] in range in
    // the loop below.
    bool same = terms.size() == e.items.size();
    for (size_t i = 0; same && i < terms.size(); ++i) same = sameItem(e.items[i], *terms[i]);
    if (!same) {
      std::vector<std::string> registered, stated;
      for (const auto& item : e.items) registered.push_back(printRegisteredItem(item, root));
      for (const PrefixNode* t : terms) stated.push_back(termName(*t, root));
      out.push_back(where() + ": registered " + listOf(registered) + ", stated " + listOf(stated));
    }
  }
  // Since n is the smaller of the two sizes, at most one of this loop and the next reports
  // anything.
  for (size_t k = n; k < entries.size(); ++k)
    out.push_back("registration entry " + std::to_string(k) + " (group offset " +
                  std::to_string(entries[k].offset) + ") has no stated equation");
  for (size_t k = n; k < units.size(); ++k)
    out.push_back((units[k].call ? std::string("a procedure call") : equations[units[k].begin].name) +
                  " (stated at position " + std::to_string(units[k].begin) + ") has no registration entry");

  // Conditional branches end after the same registration entries and stated units.
  std::vector<size_t> stated;
  // Turns a position among the equations into a number of finished units, the measure the
  // registration uses. With units [0, 1), a call [1, 3) and [3, 4), position 3 gives 2. An empty
  // call sitting exactly at the position stops the count and so falls after the branch end.
  for (size_t pos : eqs.expressionConditionals()) {
    size_t count = 0;
    while (count < units.size() && units[count].end <= pos &&
           !(units[count].call && units[count].begin == pos))
      ++count;
    stated.push_back(count);
  }
  if (stated != eqs.registrationConditionals())
    out.push_back("conditional branches end after entries " + listOf([&] {
                    std::vector<std::string> v;
                    for (size_t x : eqs.registrationConditionals()) v.push_back(std::to_string(x));
                    return v;
                  }()) +
                  " in the registration, after " + listOf([&] {
                    std::vector<std::string> v;
                    for (size_t x : stated) v.push_back(std::to_string(x));
                    return v;
                  }()) +
                  " in the expressions");
  return out;
}

}  // namespace tekmo
