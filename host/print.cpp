/*
 * Writes expressions, stated equations, conditions, registration entries and property lists as
 * text. An expression gets there by recursion over an Expr or by a PrefixWalk over the stated
 * nodes, and Notation supplies the brackets and separators for both. Text leaves in pieces through
 * a TextPieces callback, which joined gathers into a string and HeldStream buffers for a stream.
 * printEquations runs over equation positions and recurses into conditional blocks, indenting each
 * branch.
 */
#include "host/print.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>

#include "host/container.h"
#include "host/parse.h"
#include "host/paths.h"
#include "host/prefix_walk.h"
#include "host/procedure.h"
#include "host/procedure_print.h"
#include "host/recorder.h"
#include "host/time_spent.h"

namespace tekmo {

// Decimal exponents from -4 to 15 print in fixed notation, others in scientific. A finite value
// gets a point or an exponent either way, so it cannot be taken for an integer.
std::string formatReal(double x) {
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
  // Zero is settled here because the sign further down comes from x < 0, which is false for
  // negative zero.
  if (x == 0) return std::signbit(x) ? "-0.0" : "0.0";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
  const std::string s(buf, r.ptr);  // d[.ddd]e±XX, the shortest digits that read back
  const size_t e = s.find('e');
  std::string digits = s.substr(0, e);
  if (digits.size() > 1) digits.erase(1, 1);  // drop the point
  // 12.5 arrives as 1.25e+01: digits is 125 and exp is 1, so exp + 1 = 2 digits stand before the
  // point.
  const int exp = std::atoi(s.c_str() + e + 1);
  const int n = static_cast<int>(digits.size());

  std::string out = x < 0 ? "-" : "";
  if (exp >= -4 && exp < 16) {
    // 0.00025 (digits 25, exp -4) takes three zeros after the point; 1500 (digits 15, exp 3) is
    // filled up with two zeros and .0; 12.5 is split after its second digit.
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
  // Pads the exponent to two digits: 1.5e-07.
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
      // An offset prints as a spaced term, so i with -1 gives i - 1; zero leaves the bare name.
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

// An operator's notation, written around its operands as they are written: the tree printer and
// the printer of stated sequences both write through it.
class Notation {
 public:
  explicit Notation(const TextPieces& put) : m_put(put) {}

  // Any infix operator that is not outermost gets parentheses, without regard to precedence: a sum
  // inside a function F prints as F((a + b)). close must be given the same top, or the parentheses
  // do not pair.
  void open(int code, bool top) const {
    const OpInfo* op = opInfo(code);
    if (!op) return put("op" + std::to_string(code) + "(");
    switch (op->form) {
      case OpForm::Infix:
        if (!top) put("(");
        return;
      case OpForm::Single:
      case OpForm::Function:
      case OpForm::Pair:
        put(op->spelling);
        return put("(");
      case OpForm::List:
        put(op->spelling);
        return put("[");
      case OpForm::End:
        return put("end");
    }
  }
  // Before operand i > 0.
  void between(int code) const {
    const OpInfo* op = opInfo(code);
    if (op && op->form == OpForm::Infix) {
      put(" ");
      put(op->spelling);
      return put(" ");
    }
    put(", ");
  }
  void close(int code, bool top) const {
    const OpInfo* op = opInfo(code);
    if (!op) return put(")");
    switch (op->form) {
      case OpForm::Infix:
        if (!top) put(")");
        return;
      case OpForm::Single:
      case OpForm::Function:
      case OpForm::Pair:
        return put(")");
      case OpForm::List:
        return put("]");
      case OpForm::End:
        return;
    }
  }
  void put(std::string_view s) const { m_put(s); }

 private:
  // Held by reference, so the callback must outlive the Notation.
  const TextPieces& m_put;
};

// The operands an operator of that code prints: a list all its items.
size_t operandsPrinted(int code, size_t items) {
  // The count comes from the operator's form, not from the tree, so print can put ? for a missing
  // operand; operands beyond the count are not printed. An unknown code counts as a pair, as in
  // PrefixWalk.
  const OpInfo* op = opInfo(code);
  if (!op) return 2;
  switch (op->form) {
    case OpForm::Single:
    case OpForm::Function:
      return 1;
    case OpForm::Pair:
    case OpForm::Infix:
      return 2;
    case OpForm::List:
      return items;
    case OpForm::End:
      return 0;
  }
  return 0;
}

void print(const Expr& e, bool top, const Notation& n) {
  switch (e.kind) {
    case Expr::Kind::Variable:
      return n.put(formatPath(e.path));
    case Expr::Kind::Real:
      return n.put(formatReal(e.real));
    case Expr::Kind::Integer:
      return n.put(std::to_string(e.number));
    case Expr::Kind::Iterator:
      return n.put(iteratorText(e.number));
    case Expr::Kind::TextIterator:
      return n.put(iteratorText(e.text));
    case Expr::Kind::LoopIndex:
      return n.put(e.text);
    case Expr::Kind::Text:
      return n.put(indexText(e.text));
    case Expr::Kind::Set:
      return n.put(e.text);
    case Expr::Kind::Spec:
      return n.put("spec(" + std::to_string(e.number) + ")");
    case Expr::Kind::Op:
      break;
  }
  n.open(e.code, top);
  const OpInfo* op = opInfo(e.code);
  // Such a list holds one item pattern, written after its loops: [for i in A, for j in B: item].
  if (op && op->form == OpForm::List && !e.loops.empty()) {
    for (size_t i = 0; i < e.loops.size(); ++i)
      n.put((i ? ", for " : "for ") + e.loops[i].variable + " in " + e.loops[i].set);
    n.put(": ");
    if (e.args.empty())
      n.put("?");
    else
      print(e.args[0], false, n);
  } else {
    const size_t count = operandsPrinted(e.code, e.args.size());
    for (size_t i = 0; i < count; ++i) {
      if (i) n.between(e.code);
      if (i < e.args.size())
        print(e.args[i], false, n);
      else
        n.put("?");
    }
  }
  n.close(e.code, top);
}

// One element's text as a printed residual gives it.
std::string leafText(const PrefixNode& n, const QZ_Container* root) {
  switch (n.kind) {
    case PrefixNode::Kind::Variable: {
      if (!n.var) return "";
      // The name goes through parsePath and back so that it has formatPath's spelling, as in a
      // printed tree; one that does not parse stays as pathOf gave it.
      std::string path = pathOf(*n.var, root);
      std::string why;
      auto parsed = parsePath(path, &why);
      return parsed ? formatPath(*parsed) : path;
    }
    case PrefixNode::Kind::Real:
      return formatReal(n.real);
    case PrefixNode::Kind::Integer:
      return std::to_string(n.code);
    case PrefixNode::Kind::Iterator:
      return iteratorText(n.code);
    case PrefixNode::Kind::TextIterator:
      return iteratorText(n.text);
    case PrefixNode::Kind::Text:
      return indexText(n.text);
    case PrefixNode::Kind::Set:
      return n.text;
    case PrefixNode::Kind::Spec:
      return "spec(" + std::to_string(n.code) + ")";
    case PrefixNode::Kind::Op:
      break;
  }
  return "";
}

// Prints a stated sequence as the walk goes: the tree is never built.
class SequencePrinter {
 public:
  SequencePrinter(const Notation& notation, const QZ_Container* root) : m_notation(notation), m_root(root) {}
  void leaf(const PrefixNode& n) { m_notation.put(leafText(n, m_root)); }
  // m_depth counts the open operators, so only the outermost sees 0 here. close decrements before
  // it compares and so reaches the same answer for the same operator: with two nested, the inner
  // goes from 2 to 1 and the outer from 1 to 0.
  void open(int code, OpForm) { m_notation.open(code, m_depth++ == 0); }
  void operand(int code, size_t i) {
    if (i) m_notation.between(code);
  }
  void close(int code, OpForm) { m_notation.close(code, --m_depth == 0); }

 private:
  const Notation& m_notation;
  const QZ_Container* m_root;
  size_t m_depth = 0;
};

// The elements as they came, for a sequence that is not one whole expression.
void rawPrefix(const std::vector<PrefixNode>& nodes, const QZ_Container* root, const TextPieces& put) {
  for (size_t i = 0; i < nodes.size(); ++i) {
    const PrefixNode& n = nodes[i];
    if (i) put(" ");
    // Operators are written here because leafText returns nothing for them. Variables keep
    // pathOf's own spelling.
    if (n.kind == PrefixNode::Kind::Op)
      put("op" + std::to_string(n.code));
    else if (n.kind == PrefixNode::Kind::Variable)
      put(n.var ? pathOf(*n.var, root) : "?");
    else
      put(leafText(n, root));
  }
}

void printNodes(const std::vector<PrefixNode>& nodes, const QZ_Container* root, const TextPieces& put) {
  // The sequence is checked in full before anything is written: pieces already handed to put
  // cannot be taken back if the walk fails halfway. The second walk therefore needs no error text.
  const std::string why = prefixProblem(nodes);
  if (!why.empty()) {
    put("<malformed: " + why + "; prefix: ");
    rawPrefix(nodes, root, put);
    return put(">");
  }
  const Notation notation(put);
  SequencePrinter printer(notation, root);
  PrefixWalk<SequencePrinter>(nodes, printer).run(nullptr);
}

// Writes to a stream in pieces of a few tens of kilobytes: a stream's write per piece costs more
// than the piece.
class HeldStream {
 public:
  explicit HeldStream(std::ostream& out) : m_out(out) {}
  ~HeldStream() { flush(); }
  void operator()(std::string_view s) {
    m_held.append(s);
    if (m_held.size() >= kHeld) flush();
  }
  void flush() {
    tekmo::checkTimeSpent();
    m_out.write(m_held.data(), static_cast<std::streamsize>(m_held.size()));
    m_held.clear();
  }

 private:
  static constexpr size_t kHeld = 64 * 1024;
  std::ostream& m_out;
  std::string m_held;
};

std::string joined(const std::function<void(const TextPieces&)>& write) {
  std::string out;
  write([&](std::string_view s) { out.append(s); });
  return out;
}

void printEquation(std::ostream& out, const StatedEquation& eq, const QZ_Container* root,
                   const std::string& indent) {
  out << indent << eq.index << ' ' << eq.name << " | " << eq.offset << " | ";
  {
    // The scope ends before the newline is written: the destructor flushes what is still held,
    // which would otherwise land after the newline. std::ref keeps every piece going into this one
    // buffer and not into a copy.
    HeldStream held(out);
    printStated(eq, root, std::ref(held));
  }
  out << '\n';
}

// A procedure call's line before its first equation: the call as the procedure describes it.
void printCall(std::ostream& out, const ModelEquations& eqs, size_t pos, const QZ_Container* root,
               const std::string& indent) {
  for (const ProcedureCall& call : eqs.procedureCalls()) {
    // A call with begin equal to end covers no equation, so the equation at pos is not its own and
    // must not be announced under its name.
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
    // The parent test separates blocks that begin at the same position: the outer one is found
    // first, and its nested one only in the recursion, which would otherwise find the outer block
    // again without end. Requiring end > pos passes over empty blocks and makes sure that pos
    // advances.
    for (size_t b = 0; b < blocks.size() && found < 0; ++b)
      if (blocks[b].parent == parent && blocks[b].firstBegin == pos && blocks[b].end > pos)
        found = static_cast<int>(b);
    if (found < 0) {
      // Asked for at each procedure equation, but printCall writes only where a call begins: a
      // call over positions 4 to 6 gets one line, before 4.
      if (list[pos].procedure) printCall(out, eqs, pos, root, indent);
      printEquation(out, list[pos], root, indent);
      ++pos;
      continue;
    }
    const ConditionalBlock& b = blocks[found];
    out << indent << b.name << " if ";
    {
      HeldStream held(out);
      printCondition(b, root, std::ref(held));
    }
    out << '\n';
    // With firstBegin 2, secondBegin 4 and end 5, equations 2 and 3 print under if, 4 under else,
    // and this loop resumes at 5. Passing found as the parent lets the branches pick up their own
    // nested blocks.
    printRange(out, eqs, root, b.firstBegin, b.secondBegin, found, indent + "  ");
    out << indent << b.name << " else\n";
    printRange(out, eqs, root, b.secondBegin, b.end, found, indent + "  ");
    out << indent << b.name << " end\n";
    pos = b.end;
  }
}

}  // namespace

std::string printExpression(const Expr& e) {
  return joined([&](const TextPieces& put) { print(e, true, Notation(put)); });
}

void printStated(const StatedEquation& eq, const QZ_Container* root, const TextPieces& put) {
  // The nodes of a procedure equation are a flat list and not a prefix expression, so they bypass
  // printNodes, which would report them as malformed.
  if (!eq.procedure) return printNodes(eq.nodes, root, put);
  const char* routine = eq.procedure->RoutineName();
  const char* library = eq.procedure->RoutineLibrary();
  put(std::string("procedure ") + (routine ? routine : "?") + "@" + (library ? library : "?") + " output " +
      std::to_string(eq.sequence) + ":");
  for (size_t i = 0; i < eq.nodes.size(); ++i) {
    const PrefixNode& n = eq.nodes[i];
    // The first node is set off from the rest by a semicolon: nodes y, a, b print as y; a, b after
    // the colon.
    put(i == 0 ? " " : (i == 1 ? "; " : ", "));
    if (n.var)
      put(pathOf(*n.var, root));
    else
      rawPrefix({n}, root, put);
  }
}

std::string printStated(const StatedEquation& eq, const QZ_Container* root) {
  return joined([&](const TextPieces& put) { printStated(eq, root, put); });
}

void printCondition(const ConditionalBlock& block, const QZ_Container* root, const TextPieces& put) {
  printNodes(block.condition, root, put);
}

std::string printCondition(const ConditionalBlock& block, const QZ_Container* root) {
  return joined([&](const TextPieces& put) { printCondition(block, root, put); });
}

std::string printRegisteredItem(const RegisteredItem& item, const QZ_Container* root) {
  if (item.var) return pathOf(*item.var, root);
  return item.textIndex ? iteratorText(item.text) : iteratorText(item.integer);
}

void printEquations(std::ostream& out, const ModelEquations& eqs, const QZ_Container* root) {
  // -1 is the parent that outermost blocks carry.
  printRange(out, eqs, root, 0, eqs.equations().size(), -1, "");
}

void printRegistration(std::ostream& out, const ModelEquations& eqs, const QZ_Container* root) {
  const auto& entries = eqs.registration();
  const auto& marks = eqs.registrationConditionals();
  size_t mark = 0;
  // mark only moves forward, so the marks must come in ascending order; one below k would hold
  // back all after it. With marks 2, 2, 5 and five entries, two lines precede the third entry and
  // one follows the last.
  auto marksAt = [&](size_t k) {
    for (; mark < marks.size() && marks[mark] == k; ++mark) out << "  (end of a conditional branch)\n";
  };
  for (size_t k = 0; k < entries.size(); ++k) {
    marksAt(k);
    const RegistrationEntry& e = entries[k];
    out << e.offset << " |";
    for (size_t i = 0; i < e.items.size(); ++i)
      out << (i ? ", " : " ") << printRegisteredItem(e.items[i], root);
    // An entry without items is either a procedure's, known by its nonzero count, or truly empty.
    if (e.items.empty()) {
      if (e.procNonZeros > 0)
        out << " procedure, " << e.procNonZeros << (e.procNonZeros == 1 ? " nonzero" : " nonzeros");
      else
        out << " (none)";
    }
    if (e.target != &eqs.model()) out << " (group of " << pathOf(*e.target, root) << ")";
    out << '\n';
  }
  // Branches that end after the last entry have no entry to precede, so their marks are written
  // here.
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
    // A description is quoted and escaped, so an empty one prints as a pair of quotes and stays
    // distinct from (none).
    if (p->Description())
      out << indexText(*p->Description());
    else
      out << "(none)";
    out << '\n';
  }
}

}  // namespace tekmo
