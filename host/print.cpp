#include "host/print.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "host/container.h"
#include "host/paths.h"
#include "host/procedure.h"
#include "host/procedure_print.h"
#include "host/recorder.h"

namespace tekmo {

std::string formatReal(double x) {
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
  if (x == 0) return std::signbit(x) ? "-0.0" : "0.0";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
  const std::string s(buf, r.ptr);  // d[.ddd]e±XX, the shortest digits that read back
  const size_t e = s.find('e');
  std::string digits = s.substr(0, e);
  if (digits.size() > 1) digits.erase(1, 1);  // drop the point
  const int exp = std::atoi(s.c_str() + e + 1);
  const int n = static_cast<int>(digits.size());

  std::string out = x < 0 ? "-" : "";
  if (exp >= -4 && exp < 16) {
    if (exp < 0)
      out.append("0.").append(-exp - 1, '0').append(digits);
    else if (n <= exp + 1)
      out.append(digits).append(exp + 1 - n, '0').append(".0");
    else
      out.append(digits, 0, exp + 1).append(".").append(digits, exp + 1);
    return out;
  }
  out += digits.substr(0, 1);
  if (n > 1) out.append(".").append(digits, 1);
  out += exp < 0 ? "e-" : "e+";
  const int a = std::abs(exp);
  if (a < 10) out += '0';
  return out + std::to_string(a);
}

std::string formatIndex(const Index& i) {
  switch (i.kind) {
    case Index::Kind::Integer:
      return std::to_string(i.number);
    case Index::Kind::Text:
      return indexText(i.text);
    case Index::Kind::Loop:
    case Index::Kind::Param:
      if (i.number == 0) return i.text;
      return i.text + (i.number < 0 ? " - " : " + ") + std::to_string(std::abs(i.number));
  }
  return "?";
}

std::string formatPath(const Path& p) {
  std::string out = p.derivative ? "$" : "";
  if (p.outside) out += "^";
  for (size_t k = 0; k < p.segments.size(); ++k) {
    const PathSegment& s = p.segments[k];
    if (k) out += '.';
    out += s.name;
    if (!s.indexed) continue;
    out += '(';
    for (size_t i = 0; i < s.indices.size(); ++i) out += (i ? ", " : "") + formatIndex(s.indices[i]);
    out += ')';
  }
  return out;
}

namespace {

std::string print(const Expr& e, bool top) {
  switch (e.kind) {
    case Expr::Kind::Variable:
      return formatPath(e.path);
    case Expr::Kind::Real:
      return formatReal(e.real);
    case Expr::Kind::Integer:
      return std::to_string(e.number);
    case Expr::Kind::Iterator:
      return iteratorText(e.number);
    case Expr::Kind::TextIterator:
      return iteratorText(e.text);
    case Expr::Kind::LoopIndex:
      return e.text;
    case Expr::Kind::Text:
      return indexText(e.text);
    case Expr::Kind::Set:
      return e.text;
    case Expr::Kind::Spec:
      return "spec(" + std::to_string(e.number) + ")";
    case Expr::Kind::Op:
      break;
  }
  auto arg = [&](size_t i) { return i < e.args.size() ? print(e.args[i], false) : std::string("?"); };
  const OpInfo* op = opInfo(e.code);
  if (!op) return "op" + std::to_string(e.code) + "(" + arg(0) + ", " + arg(1) + ")";
  switch (op->form) {
    case OpForm::Infix: {
      std::string s = arg(0) + " " + op->spelling + " " + arg(1);
      return top ? s : "(" + s + ")";
    }
    case OpForm::Single:
    case OpForm::Function:
      return std::string(op->spelling) + "(" + arg(0) + ")";
    case OpForm::Pair:
      return std::string(op->spelling) + "(" + arg(0) + ", " + arg(1) + ")";
    case OpForm::List: {
      std::string s = std::string(op->spelling) + "[";
      if (!e.loops.empty()) {
        for (size_t i = 0; i < e.loops.size(); ++i)
          s += (i ? ", for " : "for ") + e.loops[i].variable + " in " + e.loops[i].set;
        return s + ": " + arg(0) + "]";
      }
      for (size_t i = 0; i < e.args.size(); ++i) s += (i ? ", " : "") + arg(i);
      return s + "]";
    }
    case OpForm::End:
      return "end";
  }
  return "?";
}

// The elements as they came, for a sequence that is not one whole expression.
std::string rawPrefix(const std::vector<PrefixNode>& nodes, const QZ_Container* root) {
  std::string out;
  for (const PrefixNode& n : nodes) {
    if (!out.empty()) out += ' ';
    switch (n.kind) {
      case PrefixNode::Kind::Op:
        out += "op" + std::to_string(n.code);
        break;
      case PrefixNode::Kind::Variable:
        out += n.var ? pathOf(*n.var, root) : "?";
        break;
      case PrefixNode::Kind::Real:
        out += formatReal(n.real);
        break;
      case PrefixNode::Kind::Integer:
        out += std::to_string(n.code);
        break;
      case PrefixNode::Kind::Iterator:
        out += iteratorText(n.code);
        break;
      case PrefixNode::Kind::Spec:
        out += "spec(" + std::to_string(n.code) + ")";
        break;
      case PrefixNode::Kind::TextIterator:
        out += iteratorText(n.text);
        break;
      case PrefixNode::Kind::Text:
        out += indexText(n.text);
        break;
      case PrefixNode::Kind::Set:
        out += n.text;
        break;
    }
  }
  return out;
}

std::string printNodes(const std::vector<PrefixNode>& nodes, const QZ_Container* root) {
  std::string why;
  auto tree = treeOf(nodes, root, true, &why);
  if (!tree) return "<malformed: " + why + "; prefix: " + rawPrefix(nodes, root) + ">";
  return printExpression(*tree);
}

void printEquation(std::ostream& out, const StatedEquation& eq, const QZ_Container* root,
                   const std::string& indent) {
  out << indent << eq.index << ' ' << eq.name << " | " << eq.offset << " | " << printStated(eq, root) << '\n';
}

// A procedure call's line before its first equation: the call as the procedure describes it.
void printCall(std::ostream& out, const ModelEquations& eqs, size_t pos, const QZ_Container* root,
               const std::string& indent) {
  for (const ProcedureCall& call : eqs.procedureCalls()) {
    if (call.begin != pos || call.end == pos || !call.procedure) continue;
    out << indent << "call " << eqs.equations()[pos].callName << " | " << call.offset << " | "
        << describeProcedure(*call.procedure, root);
    if (auto* first = dynamic_cast<const QZ_ProcedureEquationType*>(eqs.equations()[pos].object))
      out << " identifier " << first->Site();
    out << '\n';
  }
}

void printRange(std::ostream& out, const ModelEquations& eqs, const QZ_Container* root, size_t begin,
                size_t end, int parent, const std::string& indent) {
  const auto& list = eqs.equations();
  const auto& blocks = eqs.conditionalBlocks();
  for (size_t pos = begin; pos < end;) {
    int found = -1;
    for (size_t b = 0; b < blocks.size() && found < 0; ++b)
      if (blocks[b].parent == parent && blocks[b].firstBegin == pos && blocks[b].end > pos)
        found = static_cast<int>(b);
    if (found < 0) {
      if (list[pos].procedure) printCall(out, eqs, pos, root, indent);
      printEquation(out, list[pos], root, indent);
      ++pos;
      continue;
    }
    const ConditionalBlock& b = blocks[found];
    out << indent << b.name << " if " << printCondition(b, root) << '\n';
    printRange(out, eqs, root, b.firstBegin, b.secondBegin, found, indent + "  ");
    out << indent << b.name << " else\n";
    printRange(out, eqs, root, b.secondBegin, b.end, found, indent + "  ");
    out << indent << b.name << " end\n";
    pos = b.end;
  }
}

}  // namespace

std::string printExpression(const Expr& e) { return print(e, true); }

std::string printStated(const StatedEquation& eq, const QZ_Container* root) {
  if (!eq.procedure) return printNodes(eq.nodes, root);
  const char* routine = eq.procedure->RoutineName();
  const char* library = eq.procedure->RoutineLibrary();
  std::string out = std::string("procedure ") + (routine ? routine : "?") + "@" + (library ? library : "?") +
                    " output " + std::to_string(eq.sequence) + ":";
  for (size_t i = 0; i < eq.nodes.size(); ++i) {
    const PrefixNode& n = eq.nodes[i];
    out += i == 0 ? " " : (i == 1 ? "; " : ", ");
    out += n.var ? pathOf(*n.var, root) : rawPrefix({n}, root);
  }
  return out;
}

std::string printCondition(const ConditionalBlock& block, const QZ_Container* root) {
  return printNodes(block.condition, root);
}

std::string printRegisteredItem(const RegisteredItem& item, const QZ_Container* root) {
  if (item.var) return pathOf(*item.var, root);
  return item.textIndex ? iteratorText(item.text) : iteratorText(item.integer);
}

void printEquations(std::ostream& out, const ModelEquations& eqs, const QZ_Container* root) {
  printRange(out, eqs, root, 0, eqs.equations().size(), -1, "");
}

void printRegistration(std::ostream& out, const ModelEquations& eqs, const QZ_Container* root) {
  const auto& entries = eqs.registration();
  const auto& marks = eqs.registrationConditionals();
  size_t mark = 0;
  auto marksAt = [&](size_t k) {
    for (; mark < marks.size() && marks[mark] == k; ++mark) out << "  (end of a conditional branch)\n";
  };
  for (size_t k = 0; k < entries.size(); ++k) {
    marksAt(k);
    const RegistrationEntry& e = entries[k];
    out << e.offset << " |";
    for (size_t i = 0; i < e.items.size(); ++i)
      out << (i ? ", " : " ") << printRegisteredItem(e.items[i], root);
    if (e.items.empty()) {
      if (e.procNonZeros > 0)
        out << " procedure, " << e.procNonZeros << (e.procNonZeros == 1 ? " nonzero" : " nonzeros");
      else
        out << " (none)";
    }
    if (e.target != &eqs.model()) out << " (group of " << pathOf(*e.target, root) << ")";
    out << '\n';
  }
  marksAt(entries.size());
}

std::string directionName(int direction) {
  switch (direction) {
    case 0:
      return "-";
    case 4:
      return "in";
    case 8:
      return "out";
  }
  return std::to_string(direction);
}

void printProperties(std::ostream& out, const QZ_Container& object) {
  int position = 0;
  for (const QZ_Containable* p : object.Properties()) {
    out << ++position << ' ' << p->PropertyName() << ' ' << className(typeid(*p)) << ' '
        << directionName(p->RegisteredDirection()) << ' ';
    if (p->Description())
      out << indexText(*p->Description());
    else
      out << "(none)";
    out << '\n';
  }
}

}  // namespace tekmo
