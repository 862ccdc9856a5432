/*
 * Reads table notation by recursive descent, one method per construct, into an Expr or a Path. The
 * two entry points at the end build a Parser for one text and call it through run, which turns a
 * thrown Failure into an empty result with a column message. Control goes from inner to operand,
 * which picks the construct from the next characters and comes back to inner for whatever stands
 * in brackets. The methods share the cursor m_pos, so a caller must know where the last one left
 * it. They also share m_scoped, the loop variables of the lists being read, which decides whether
 * a bare name is a loop index or a property.
 */
#include "host/parse.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "host/text.h"

namespace tekmo {

namespace {

// Thrown by Parser::fail and caught in run. The offset counts from 0; run adds 1 for the column it
// reports.
struct Failure {
  size_t at;
  std::string what;
};

// Spelled-out ASCII ranges keep the test independent of the locale; a byte of a multi-byte UTF-8
// character is never part of a name.
bool identStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool identChar(char c) { return identStart(c) || (c >= '0' && c <= '9'); }
bool digit(char c) { return c >= '0' && c <= '9'; }

class Parser {
 public:
  Parser(std::string_view text, const ParseOptions& options) : m_s(text), m_options(options) {}

  // inner stops after one binary operator, so the check for the end is what rejects a longer
  // chain: in "A - B - C" the second "-" is reported as unexpected.
  Expr wholeExpression() {
    Expr e = inner();
    expectEnd();
    return e;
  }

  Path wholePath() {
    skip();
    Path p = path();
    expectEnd();
    return p;
  }

 private:
  [[noreturn]] void fail(const std::string& what) const { throw Failure{m_pos, what}; }

  // Only blanks and tabs are passed over; a line break stays and is met as an unexpected
  // character.
  void skip() {
    while (m_pos < m_s.size() && (m_s[m_pos] == ' ' || m_s[m_pos] == '\t')) ++m_pos;
  }
  // Moves the cursor past blanks as well, so afterwards m_pos is the position of the character
  // returned. operand and index rely on that when they look at m_pos + 1 or step over a sign.
  char peek() {
    skip();
    return m_pos < m_s.size() ? m_s[m_pos] : '\0';
  }
  // On a miss only blanks are consumed, so callers can try one token after another.
  bool eat(std::string_view token) {
    skip();
    if (m_s.substr(m_pos, token.size()) != token) return false;
    m_pos += token.size();
    return true;
  }
  void expect(std::string_view token) {
    if (!eat(token)) fail("expected \"" + std::string(token) + "\"");
  }
  void expectEnd() {
    if (peek() != '\0') fail("unexpected " + tekmo::shown(m_s.substr(m_pos), 12));
  }
  // A word at the cursor without consuming it.
  std::string_view word() {
    // Blanks are consumed even though the word is not, so the word ends at m_pos + its size, which
    // ident and operand use.
    skip();
    size_t end = m_pos;
    while (end < m_s.size() && identChar(m_s[end])) ++end;
    return m_s.substr(m_pos, end - m_pos);
  }
  std::string ident() {
    std::string_view w = word();
    // word also accepts a leading digit, so the first character is checked here.
    if (w.empty() || !identStart(w.front())) fail("expected a name");
    m_pos += w.size();
    return std::string(w);
  }
  bool isLoopVariable(std::string_view name) const {
    if (std::find(m_scoped.begin(), m_scoped.end(), name) != m_scoped.end()) return true;
    for (const auto& v : m_options.loopVariables)
      if (v == name) return true;
    // With this option "ph" is a loop variable, but "k1" and "F_IN" are not: a digit, a capital or
    // an underscore rules a name out.
    return m_options.lowercaseAreLoopVariables && !name.empty() &&
           std::all_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  }

  // operand [binop operand]
  Expr inner() {
    Expr left = operand();
    // There is no precedence and no chaining: one operator at most, and further ones need
    // parentheses, as in "(A - B) - C".
    const OpInfo* op = binop();
    if (!op) return left;
    Expr e;
    e.kind = Expr::Kind::Op;
    e.code = op->code;
    e.args.push_back(std::move(left));
    e.args.push_back(operand());
    return e;
  }

  // The longest infix spelling of the operator table at the cursor; a spelled-out one (and, or) only
  // as a whole word.
  const OpInfo* binop() {
    skip();
    const OpInfo* best = nullptr;
    size_t length = 0;
    for (const OpInfo* op : infixOperators()) {
      const std::string_view sym = op->spelling;
      // Only a strictly longer spelling replaces the best so far, so the result does not depend on
      // the table's order where one spelling begins another.
      if (sym.size() <= length || m_s.substr(m_pos, sym.size()) != sym) continue;
      if (identStart(sym.front()) && m_pos + sym.size() < m_s.size() && identChar(m_s[m_pos + sym.size()]))
        continue;
      best = op;
      length = sym.size();
    }
    // Without a match length is still 0: the cursor stays put and inner returns its single
    // operand.
    m_pos += length;
    return best;
  }

  Expr operand() {
    const char c = peek();
    if (c == '(') {
      ++m_pos;
      Expr e = inner();
      expect(")");
      return e;
    }
    // A minus is a sign only directly before a digit or a point: "-2" and "-.5" are numbers, while
    // "- 2" is no operand.
    if (digit(c) || (c == '-' && m_pos + 1 < m_s.size() && (digit(m_s[m_pos + 1]) || m_s[m_pos + 1] == '.')))
      return number();
    if (c == '#') return loopValue();
    if (c == '"') {
      Expr e;
      e.kind = Expr::Kind::Text;
      e.text = quoted();
      return e;
    }
    if (c == '{') return setLiteral();
    if (c == '$' || c == '^') return variable();
    if (!identStart(c)) fail(c == '\0' ? "the expression ends too early" : "expected an operand");

    const std::string_view w = word();
    const size_t after = m_pos + w.size();
    // Taken without skipping blanks: a bracket counts as part of a call only when it touches the
    // name.
    const char next = after < m_s.size() ? m_s[after] : '\0';
    const OpInfo* named = opByName(w);
    // An operator's name is special only with its own bracket, "[" for lists and "(" for the other
    // forms. Otherwise the tests below go on, so a property may share such a name.
    if (next == '[' && named && named->form == OpForm::List) return list(*named);
    if (next == '(' && named && named->form != OpForm::List) return function(*named);
    if (next == '(' && w == "spec") return spec();
    if (next == '(' && w.size() > 2 && w.substr(0, 2) == "op" && std::all_of(w.begin() + 2, w.end(), digit))
      return unknownOperator();
    // A name followed by "(" or "." begins a path even when it could be a loop variable: "k" alone
    // is a loop index, "k.F" a variable.
    if (next != '(' && next != '.' && isLoopVariable(w)) {
      Expr e;
      e.kind = Expr::Kind::LoopIndex;
      e.text = ident();
      return e;
    }
    return variable();
  }

  Expr number() {
    skip();
    const size_t start = m_pos;
    // A point or an exponent makes the number Real even when its value is whole: "2" is Integer,
    // "2.0" and "2e3" are Real. Comparisons of trees keep the two kinds apart.
    bool real = false;
    if (m_s[m_pos] == '-') ++m_pos;
    while (m_pos < m_s.size() && digit(m_s[m_pos])) ++m_pos;
    if (m_pos < m_s.size() && m_s[m_pos] == '.') {
      real = true;
      ++m_pos;
      while (m_pos < m_s.size() && digit(m_s[m_pos])) ++m_pos;
    }
    if (m_pos < m_s.size() && (m_s[m_pos] == 'e' || m_s[m_pos] == 'E')) {
      real = true;
      ++m_pos;
      if (m_pos < m_s.size() && (m_s[m_pos] == '+' || m_s[m_pos] == '-')) ++m_pos;
      if (m_pos >= m_s.size() || !digit(m_s[m_pos])) fail("expected the digits of an exponent");
      while (m_pos < m_s.size() && digit(m_s[m_pos])) ++m_pos;
    }
    const char* first = m_s.data() + start;
    const char* last = m_s.data() + m_pos;
    Expr e;
    if (real) {
      e.kind = Expr::Kind::Real;
      auto r = std::from_chars(first, last, e.real);
      if (r.ec != std::errc() || r.ptr != last) fail("a malformed number");
    } else {
      e.kind = Expr::Kind::Integer;
      auto r = std::from_chars(first, last, e.number);
      if (r.ec != std::errc() || r.ptr != last) fail("an integer out of range");
    }
    return e;
  }

  // Reads the whole number before judging it, so "2.5" is refused as one piece instead of leaving
  // ".5" behind.
  int integer() {
    Expr e = number();
    if (e.kind != Expr::Kind::Integer) fail("expected an integer");
    return e.number;
  }

  // The escape after a backslash, appended decoded: \n, \t, \r, a byte \xHH, a character \uHHHH.
  // Any other character stands for itself (\" and \\ among them): false, the cursor on it.
  bool readEscape(std::string& out) {
    const char c = m_s[m_pos];
    if (c == 'n' || c == 't' || c == 'r') {
      out += c == 'n' ? '\n' : c == 't' ? '\t' : '\r';
      ++m_pos;
      return true;
    }
    const int digits = c == 'x' ? 2 : c == 'u' ? 4 : 0;
    // The last hex digit must lie inside the text, or the escape is not taken as one.
    if (!digits || m_pos + digits >= m_s.size()) return false;
    unsigned code = 0;
    for (int k = 1; k <= digits; ++k) {
      const char h = m_s[m_pos + k];
      const int v = h >= '0' && h <= '9'   ? h - '0'
                    : h >= 'a' && h <= 'f' ? h - 'a' + 10
                    : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                           : -1;
      // The cursor has not moved yet, so the caller can still take the letter literally: \x4g is
      // read as "x4g".
      if (v < 0) return false;
      // For \x41 the code goes from 4 to 4 * 16 + 1 = 65, the letter A.
      code = code * 16 + static_cast<unsigned>(v);
    }
    m_pos += digits + 1;
    if (digits == 2)
      out += static_cast<char>(code);  // a byte, which may be no UTF-8 of its own
    else
      appendUtf8(out, code);
    return true;
  }

  // A text in double quotes, its escapes read back as the printers write them (tekmo::quoted):
  // a printed path parses to the element it names, whatever its text holds.
  std::string quoted() {
    expect("\"");
    std::string out;
    while (m_pos < m_s.size() && m_s[m_pos] != '"') {
      if (m_s[m_pos] == '\\' && m_pos + 1 < m_s.size()) {
        ++m_pos;
        // After a false the cursor is still on the escaped character, and the append below takes
        // it without the loop testing it. That is how \" enters the text instead of ending it.
        if (readEscape(out)) continue;
      }
      out += m_s[m_pos++];
    }
    if (m_pos >= m_s.size()) fail("a text without its closing quote");
    ++m_pos;
    return out;
  }

  // "#2" gives an Iterator with number 2; a quoted text after the "#" gives a TextIterator.
  Expr loopValue() {
    expect("#");
    Expr e;
    if (peek() == '"') {
      e.kind = Expr::Kind::TextIterator;
      e.text = quoted();
    } else {
      e.kind = Expr::Kind::Iterator;
      e.number = integer();
    }
    return e;
  }

  Expr setLiteral() {
    skip();
    const size_t start = m_pos;
    skipBalanced('{', '}');
    Expr e;
    e.kind = Expr::Kind::Set;
    // Kept as written, braces included and escapes undecoded. Sets are compared as text later, so
    // even a different blank makes two of them differ.
    e.text = std::string(m_s.substr(start, m_pos - start));
    return e;
  }

  // Moves past a bracketed stretch, minding quoted texts and nested brackets.
  void skipBalanced(char open, char close) {
    // The cursor must stand on the opening bracket. Only the given pair is counted; brackets of
    // another kind inside are passed over like other characters.
    int depth = 0;
    do {
      if (m_pos >= m_s.size()) fail(std::string("expected \"") + close + "\"");
      const char c = m_s[m_pos];
      if (c == '"') {
        // Called only to move the cursor, so that brackets inside a text do not count. The
        // continue goes to the loop's condition, which holds because depth is at least 1 by then.
        quoted();
        continue;
      }
      if (c == open) ++depth;
      if (c == close) --depth;
      ++m_pos;
    } while (depth > 0);
  }

  Expr spec() {
    // Consumes the word operand has already recognized; function and list begin the same way.
    ident();
    expect("(");
    Expr e;
    e.kind = Expr::Kind::Spec;
    e.number = integer();
    expect(")");
    return e;
  }

  // The code is taken from the name without a look at the operator table, and two operands are
  // required: "op57(A, B)" gives code 57 with A and B.
  Expr unknownOperator() {
    const std::string name = ident();
    Expr e;
    e.kind = Expr::Kind::Op;
    e.code = std::stoi(name.substr(2));
    expect("(");
    e.args.push_back(inner());
    expect(",");
    e.args.push_back(inner());
    expect(")");
    return e;
  }

  Expr function(const OpInfo& op) {
    ident();
    expect("(");
    Expr e;
    e.kind = Expr::Kind::Op;
    e.code = op.code;
    e.args.push_back(inner());
    if (op.form == OpForm::Pair) {
      expect(",");
      e.args.push_back(inner());
    }
    expect(")");
    return e;
  }

  Expr list(const OpInfo& op) {
    ident();
    expect("[");
    Expr e;
    e.kind = Expr::Kind::Op;
    e.code = op.code;
    if (eat("]")) return e;
    if (word() == "for") {
      const size_t scoped = m_scoped.size();
      for (;;) {
        expect("for");
        Loop l;
        l.variable = ident();
        if (word() != "in") fail("expected \"in\"");
        ident();
        l.set = setText();
        // From here on the name is read as a loop index in the item, even one in capitals.
        m_scoped.push_back(l.variable);
        e.loops.push_back(std::move(l));
        if (eat(":")) break;
        expect(",");
      }
      // A list with loops holds exactly one operand, the pattern of its items; match relies on
      // that.
      e.args.push_back(inner());
      // Drops only the names this list declared, so those of an enclosing list stay in force.
      m_scoped.resize(scoped);
      expect("]");
      return e;
    }
    do e.args.push_back(inner());
    while (eat(","));
    expect("]");
    return e;
  }

  // The set of a loop, as written: up to ':' or ", for" outside brackets and quotes.
  std::string setText() {
    skip();
    const size_t start = m_pos;
    while (m_pos < m_s.size()) {
      const char c = m_s[m_pos];
      if (c == ':') break;
      // A comma ends the set only when another "for" follows: "for i in A, for j in B: x" gives
      // the sets "A" and "B". The comma itself is left for list to consume.
      if (c == ',') {
        size_t k = m_pos + 1;
        while (k < m_s.size() && m_s[k] == ' ') ++k;
        if (m_s.substr(k, 4) == "for ") break;
      }
      if (c == '(')
        skipBalanced('(', ')');
      else if (c == '{')
        skipBalanced('{', '}');
      else if (c == '[')
        skipBalanced('[', ']');
      else if (c == '"')
        quoted();
      else
        ++m_pos;
    }
    std::string_view t = m_s.substr(start, m_pos - start);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    if (t.empty()) fail("expected the set of a loop");
    return std::string(t);
  }

  Expr variable() {
    Expr e;
    e.kind = Expr::Kind::Variable;
    e.path = path();
    return e;
  }

  Path path() {
    Path p;
    // The order is fixed, "$" before "^"; the other way round ident finds no name and fails.
    if (eat("$")) p.derivative = true;
    if (eat("^")) p.outside = true;
    do {
      PathSegment s;
      s.name = ident();
      if (m_pos < m_s.size() && m_s[m_pos] == '(') {
        ++m_pos;
        // Set for empty parentheses too, so that "M()" and "M" stay distinct paths.
        s.indexed = true;
        if (!eat(")")) {
          do s.indices.push_back(index());
          while (eat(","));
          expect(")");
        }
      }
      p.segments.push_back(std::move(s));
    } while (m_pos < m_s.size() && m_s[m_pos] == '.' && (++m_pos, true));
    return p;
  }

  Index index() {
    Index i;
    const char c = peek();
    if (c == '"') {
      i.kind = Index::Kind::Text;
      i.text = quoted();
      return i;
    }
    if (digit(c) || c == '-') {
      i.number = integer();
      return i;
    }
    i.text = ident();
    // An offset may follow either kind: "k-1" is stored as the name k with number -1, "k+2" with
    // number 2.
    i.kind = isLoopVariable(i.text) ? Index::Kind::Loop : Index::Kind::Param;
    if (peek() == '-' || peek() == '+') {
      const bool minus = m_s[m_pos++] == '-';
      const int k = integer();
      i.number = minus ? -k : k;
    }
    return i;
  }

  std::string_view m_s;
  // Held by reference, like the text behind m_s: both must outlive the parser, which is why it
  // stays local to one parse call.
  const ParseOptions& m_options;
  // Never beyond m_s.size(): string_view::substr throws for a start past the end.
  size_t m_pos = 0;
  std::vector<std::string> m_scoped;  // variables of the lists being read
};

// Catches Failure alone and leaves *error untouched on success. T is named by the caller because
// it cannot be deduced from f.
template <class T, class F>
std::optional<T> run(std::string* error, F&& f) {
  try {
    return f();
  } catch (const Failure& failure) {
    if (error) *error = "column " + std::to_string(failure.at + 1) + ": " + failure.what;
    return std::nullopt;
  }
}

}  // namespace

std::optional<Expr> parseExpression(std::string_view text, std::string* error, const ParseOptions& options) {
  Parser p(text, options);
  return run<Expr>(error, [&] { return p.wholeExpression(); });
}

std::optional<Path> parsePath(std::string_view text, std::string* error, const ParseOptions& options) {
  Parser p(text, options);
  return run<Path>(error, [&] { return p.wholePath(); });
}

}  // namespace tekmo
