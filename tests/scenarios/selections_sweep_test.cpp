// No run succeeds over a selection of branches that is not square: every exported type run alone (its
// run-alone line followed once, which must close it) and every sample, each with every "Yes", "No" or
// "Hide" option element set to "Hide" and each reaction's and chemistry's STATUS "Off" in turn. Every
// run that reports nothing has each selection of its conditional blocks counted by a count of its own:
// the equations that stand and the values they and the tests the host reaches read, none of the run's
// structure check. A selection is each second branch with the blocks around it on the branches that
// hold it, and every selection of a run that makes six choices or fewer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/model.h"
#include "host/parse_tree.h"
#include "host/paths.h"
#include "tests/scenarios/polymer_scenario.h"
#include "tests/scenarios/run_case.h"
#include "tests/scenarios/sample_sweeps.h"
#include "tests/support/host_state.h"
#include "tools/tekmo/case_file.h"

namespace {

using scenarios::elementsOf;
using scenarios::samples;

// ---- the count ------------------------------------------------------------------------------------

// The values the equations state as zero, each with the equation that states it: the only additive
// term of an equation outside every conditional block whose other terms are zero (single(K), which a
// polymer reaction type at "Hide" states for its rate constants; X - sum[]), through as many levels as
// they go. Elsewhere such a value is a zero factor.
using Zeros = std::unordered_map<const QZ_VarParam*, const void*>;

// The values a tree names, less those a structurally zero factor multiplies (an empty sum, a literal
// 0, a value stated as zero outside its own equation): true when the tree is such a zero.
bool zeroNaming(const tekmo::Expr& e, std::vector<const QZ_VarParam*>& out, const Zeros& zeros,
                const void* row) {
  using K = tekmo::Expr::Kind;
  if (e.kind == K::Variable) {
    if (const auto it = zeros.find(e.object); it != zeros.end() && it->second != row) return true;
    if (e.object) out.push_back(e.object);
    return false;
  }
  if (e.kind == K::Integer) return e.number == 0;
  if (e.kind == K::Real) return e.real == 0.0;
  if (e.kind != K::Op) return false;
  const size_t mark = out.size();
  std::vector<bool> zero;
  for (const tekmo::Expr& a : e.args) zero.push_back(zeroNaming(a, out, zeros, row));
  const bool any = std::find(zero.begin(), zero.end(), true) != zero.end();
  const bool all = std::find(zero.begin(), zero.end(), false) == zero.end();
  bool result = false;
  switch (e.code) {
    case EOP_TIMES:
    case EOP_AND:
    case EOP_PRODUCT:
      result = any;
      break;
    case EOP_DIVIDE:
      result = !zero.empty() && zero[0];
      break;
    case EOP_PLUS:
    case EOP_MINUS:
    case EOP_SIGMA:
      result = all;
      break;
    case EOP_NEGATE:
    case EOP_SQUARE:
    case EOP_SQRT:
    case EOP_TERM:
      result = !zero.empty() && zero[0];
      break;
    default:
      break;
  }
  if (result) out.resize(mark);
  return result;
}

// The additive terms of a residual: through sums, differences, negations, single(), sums of items and
// products with a number.
void additiveTerms(const tekmo::Expr& e, std::vector<const tekmo::Expr*>& out) {
  using K = tekmo::Expr::Kind;
  const auto number = [](const tekmo::Expr& x) {
    return (x.kind == K::Real && x.real != 0.0) || (x.kind == K::Integer && x.number != 0);
  };
  if (e.kind == K::Op && !e.args.empty() &&
      (e.code == EOP_PLUS || e.code == EOP_MINUS || e.code == EOP_NEGATE || e.code == EOP_TERM ||
       e.code == EOP_SIGMA)) {
    for (const tekmo::Expr& a : e.args) additiveTerms(a, out);
    return;
  }
  if (e.kind == K::Op && e.code == EOP_TIMES && e.args.size() == 2 && (number(e.args[0]) || number(e.args[1]))) {
    additiveTerms(number(e.args[0]) ? e.args[1] : e.args[0], out);
    return;
  }
  out.push_back(&e);
}

// Found again until nothing more is: a value is zero where another it rests on is.
Zeros statedZeros(const std::vector<std::pair<const tekmo::Expr*, const void*>>& residuals) {
  Zeros zeros;
  std::vector<const tekmo::Expr*> terms;
  std::vector<const QZ_VarParam*> scratch;
  for (bool more = true; more;) {
    more = false;
    for (const auto& [tree, row] : residuals) {
      terms.clear();
      additiveTerms(*tree, terms);
      const QZ_VarParam* lone = nullptr;
      bool others = true;
      for (const tekmo::Expr* t : terms) {
        if (t->kind == tekmo::Expr::Kind::Variable && t->object && t->object->IsSolverVariable() && !lone &&
            !zeros.count(t->object))
          lone = t->object;
        else if (scratch.clear(); !zeroNaming(*t, scratch, zeros, row))
          others = false;
      }
      if (lone && others && zeros.emplace(lone, row).second) more = true;
    }
  }
  return zeros;
}

// What a block's test reads as the host reads it: its nodes, each by kind and exact value, a value by
// the object that holds it relative to its model (the same test on another object of its kind reads
// alike), so that tests printed alike but for a constant are two choices.
std::string testKey(const tekmo::ConditionalBlock& b, const QZ_ModelType& model) {
  std::string key;
  for (const tekmo::PrefixNode& n : b.condition) {
    key += std::to_string(static_cast<int>(n.kind)) + ":";
    if (n.kind == tekmo::PrefixNode::Kind::Variable && n.var)
      key += tekmo::pathOf(*n.var, &model);
    else if (n.kind == tekmo::PrefixNode::Kind::Real) {
      char exact[32];
      std::snprintf(exact, sizeof exact, "%a", n.real);
      key += exact;
    } else {
      key += std::to_string(n.code) + n.text.str();
    }
    key += ' ';
  }
  return key;
}

struct Block {
  const QZ_ModelType* model = nullptr;
  const tekmo::ConditionalBlock* block = nullptr;
  int parent = -1, branchInParent = 0;
  int choice = 0;          // blocks whose tests read alike are one choice of the host
  std::vector<int> reads;  // the unknowns its test reads
};

struct Row {
  int block = -1, branch = 0;  // its innermost block and the branch there
  std::vector<int> reads;      // the unknowns it names
};

// The run's system as this count reads it: an unknown is a variable no one fixes, a derivative as its
// variable, that the unit at a port's other end does not state (as the run took it).
class System {
 public:
  System(const tekmo::RunReport& report, const QZ_ModelType& root) {
    std::set<std::string> otherEnd(report.structure.fromUpstream.begin(),
                                   report.structure.fromUpstream.end());
    otherEnd.insert(report.structure.fromDownstream.begin(), report.structure.fromDownstream.end());
    const auto unknown = [&](const QZ_VarParam* v) -> int {
      if (const QZ_DerivativeVariable* d = v->AsDerivative()) v = &d->Of();
      if (!v->IsSolverVariable()) return -1;
      const auto* variable = dynamic_cast<const QZ_Variable*>(v);
      if (!variable || variable->SPEC.fv().Spec() == QZ_SPEC_FIXED) return -1;
      if (otherEnd.count(tekmo::pathOf(*v, &root))) return -1;
      return m_ids.emplace(v, static_cast<int>(m_ids.size())).first->second;
    };
    std::map<std::string, int> choices;
    // The trees of the equations, and those outside every block with their residuals.
    std::vector<std::optional<tekmo::Expr>> trees;
    std::vector<std::pair<const tekmo::Expr*, const void*>> always;
    for (const tekmo::ModelReport& m : report.models) {
      const tekmo::ModelEquations& eqs = m.model->Equations();
      for (const tekmo::StatedEquation& eq : eqs.equations()) {
        std::string error;
        trees.push_back(eq.procedure ? std::nullopt : tekmo::treeOf(eq.nodes, nullptr, false, &error));
      }
    }
    {
      size_t at = 0;
      for (const tekmo::ModelReport& m : report.models) {
        const tekmo::ModelEquations& eqs = m.model->Equations();
        for (size_t k = 0; k < eqs.equations().size(); ++k, ++at) {
          const auto& own = eqs.conditionalBlocks();
          const bool inBlock = std::any_of(own.begin(), own.end(), [&](const tekmo::ConditionalBlock& b) {
            return b.firstBegin <= k && k < b.end;
          });
          if (!inBlock && trees[at]) always.emplace_back(&*trees[at], &eqs.equations()[k]);
        }
      }
    }
    const Zeros zeros = statedZeros(always);
    size_t at = 0;
    for (const tekmo::ModelReport& m : report.models) {
      const tekmo::ModelEquations& eqs = m.model->Equations();
      const auto& own = eqs.conditionalBlocks();
      const int base = static_cast<int>(m_blocks.size());
      for (const tekmo::ConditionalBlock& b : own) {
        Block block;
        block.model = m.model;
        block.block = &b;
        if (b.parent >= 0) {
          block.parent = base + b.parent;
          block.branchInParent = b.firstBegin >= own[static_cast<size_t>(b.parent)].secondBegin ? 1 : 0;
        }
        block.choice = choices.emplace(testKey(b, *m.model), static_cast<int>(choices.size())).first->second;
        for (const tekmo::PrefixNode& n : b.condition)
          if (n.kind == tekmo::PrefixNode::Kind::Variable && n.var)
            if (const int id = unknown(n.var); id >= 0) block.reads.push_back(id);
        m_blocks.push_back(std::move(block));
      }
      const auto& equations = eqs.equations();
      for (size_t k = 0; k < equations.size(); ++k, ++at) {
        Row row;
        // The innermost block: the narrowest that holds the equation.
        size_t narrowest = SIZE_MAX;
        for (size_t b = 0; b < own.size(); ++b)
          if (own[b].firstBegin <= k && k < own[b].end && own[b].end - own[b].firstBegin < narrowest) {
            narrowest = own[b].end - own[b].firstBegin;
            row.block = base + static_cast<int>(b);
            row.branch = k >= own[b].secondBegin ? 1 : 0;
          }
        // A branch whose test reads a value stated as zero is one that zero decides: read as stated.
        const bool decided = std::any_of(own.begin(), own.end(), [&](const tekmo::ConditionalBlock& b) {
          return b.firstBegin <= k && k < b.end &&
                 std::any_of(b.condition.begin(), b.condition.end(), [&](const tekmo::PrefixNode& n) {
                   return n.kind == tekmo::PrefixNode::Kind::Variable && zeros.count(n.var);
                 });
        });
        std::vector<const QZ_VarParam*> named;
        if (trees[at]) {
          zeroNaming(*trees[at], named, decided ? Zeros{} : zeros, &equations[k]);
        } else {
          for (const tekmo::PrefixNode& n : equations[k].nodes)
            if (n.kind == tekmo::PrefixNode::Kind::Variable && n.var) named.push_back(n.var);
        }
        for (const QZ_VarParam* v : named)
          if (const int id = unknown(v); id >= 0) row.reads.push_back(id);
        m_rows.push_back(std::move(row));
      }
    }
    m_choices = static_cast<int>(choices.size());
  }

  // The selections to count: every one where the run makes six choices or fewer; else the first
  // branches, and each second branch with the blocks around it on the branches that hold it.
  std::vector<std::vector<int>> selections() const {
    std::vector<std::vector<int>> out;
    if (m_choices <= 6) {
      for (int bits = 0; bits < (1 << m_choices); ++bits) {
        std::vector<int> s(static_cast<size_t>(m_choices));
        for (int c = 0; c < m_choices; ++c) s[static_cast<size_t>(c)] = (bits >> c) & 1;
        out.push_back(std::move(s));
      }
      return out;
    }
    out.emplace_back(static_cast<size_t>(m_choices), 0);
    const auto of = [&](int b) -> const Block& { return m_blocks[static_cast<size_t>(b)]; };
    for (size_t b = 0; b < m_blocks.size(); ++b) {
      std::vector<int> s(static_cast<size_t>(m_choices), -1);
      s[static_cast<size_t>(m_blocks[b].choice)] = 1;
      bool possible = true;
      for (int at = static_cast<int>(b); of(at).parent >= 0 && possible; at = of(at).parent) {
        int& parent = s[static_cast<size_t>(of(of(at).parent).choice)];
        possible = parent < 0 || parent == of(at).branchInParent;
        parent = of(at).branchInParent;
      }
      if (!possible) continue;
      for (int& c : s) c = std::max(c, 0);
      if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(std::move(s));
    }
    return out;
  }

  // The equations that stand in a selection and the unknowns they and the tests reached read.
  std::pair<size_t, size_t> count(const std::vector<int>& choose) const {
    const auto holds = [&](int block, int branch) {
      for (; block >= 0; block = m_blocks[static_cast<size_t>(block)].parent) {
        if (choose[static_cast<size_t>(m_blocks[static_cast<size_t>(block)].choice)] != branch) return false;
        branch = m_blocks[static_cast<size_t>(block)].branchInParent;
      }
      return true;
    };
    std::unordered_set<int> read;
    size_t equations = 0;
    for (const Row& r : m_rows)
      if (holds(r.block, r.branch)) {
        ++equations;
        read.insert(r.reads.begin(), r.reads.end());
      }
    for (const Block& b : m_blocks)
      if (b.parent < 0 || holds(b.parent, b.branchInParent)) read.insert(b.reads.begin(), b.reads.end());
    return {equations, read.size()};
  }

 private:
  std::vector<Block> m_blocks;
  std::vector<Row> m_rows;
  std::unordered_map<const QZ_VarParam*, int> m_ids;
  int m_choices = 0;
};

// One line per selection the count finds not square.
std::vector<std::string> unsquare(const tekmo::RunReport& report, const QZ_ModelType& root) {
  const System system(report, root);
  std::vector<std::string> out;
  for (const std::vector<int>& s : system.selections()) {
    const auto [equations, unknowns] = system.count(s);
    if (equations == unknowns) continue;
    std::string branches;
    for (int c : s) branches += static_cast<char>('0' + c);
    out.push_back("branches " + branches + ": " + std::to_string(equations) + " equations, " +
                  std::to_string(unknowns) + " unknowns");
  }
  return out;
}

// ---- the runs -------------------------------------------------------------------------------------

struct Selection {
  std::string words;
  tekmo::Settings settings;
};

bool yesNoHide(const std::string& text) { return text == "Yes" || text == "No" || text == "Hide"; }

// Each "Yes"/"No"/"Hide" option element at "Hide", each reaction's STATUS and each chemistry's and its
// reactions' STATUS "Off", in turn.
std::vector<Selection> variants(const tekmo::Settings& base) {
  std::vector<Selection> out{{"as it is", base}};
  for (size_t k = 0; k < base.values.size(); ++k)
    if (yesNoHide(base.values[k].text) && base.values[k].text != "Hide") {
      Selection v{base.values[k].name + " \"Hide\"", base};
      v.settings.values[k].text = "Hide";
      out.push_back(std::move(v));
    }
  for (size_t g = 0; g < base.globalStructures.size(); ++g) {
    const tekmo::Settings::GlobalStructure& s = base.globalStructures[g];
    for (size_t k = 0; k < s.values.size(); ++k) {
      const tekmo::Settings::Value& value = s.values[k];
      if (yesNoHide(value.text) && value.text != "Hide") {
        Selection v{s.name + "." + value.name + " \"Hide\"", base};
        v.settings.globalStructures[g].values[k].text = "Hide";
        out.push_back(std::move(v));
      }
      std::vector<std::string> off;
      if (value.name == "RXNSET")
        for (const std::string& r : elementsOf(value.text)) off.push_back("RXNPARAM(\"" + r + "\").STATUS");
      if (value.name == "NRXN") {
        off.push_back("STATUS");
        for (const std::string& r : elementsOf(value.text)) off.push_back("RXN_STATUS(" + r + ")");
      }
      for (const std::string& name : off) {
        Selection v{s.name + "." + name + " \"Off\"", base};
        v.settings.globalStructures[g].values.push_back({name, "Off"});
        out.push_back(std::move(v));
      }
    }
  }
  return out;
}

#ifdef VORTA3_SCENARIO_SAMPLE
constexpr size_t kSelectionStride = 4;  // a sanitized build runs each about ten times slower
#else
constexpr size_t kSelectionStride = 1;
#endif

// Runs the settings and hands the settled run to check before the session ends; the refusal, where
// the settings are refused (exit 2).
template <class Check>
std::string run(const std::string& type, const tekmo::Settings& settings, Check check) {
  testsupport::resetHost();
  tekmo::Session session(scenarios::library());
  std::string why;
  if (!session.create(type, &why) || !session.apply(settings, &why)) return why.empty() ? "refused" : why;
  const tekmo::RunReport report = session.run();
  check(report, *session.root());
  return {};
}

// One line per run of a variant that reports nothing over a selection that is not square, and per
// refusal other than of the value the variant set, where the option's valid list has no "Hide".
std::vector<std::string> sweepSelections(const std::string& name, const std::string& type,
                               const tekmo::Settings& base) {
  std::vector<std::string> out;
  const std::vector<Selection> all = variants(base);
  for (size_t i = 0; i < all.size(); i += kSelectionStride) {
    const std::string refused =
        run(type, all[i].settings, [&](const tekmo::RunReport& report, const QZ_ModelType& root) {
          if (!report.problems.empty()) return;
          for (const std::string& line : unsquare(report, root))
            out.push_back(name + ", " + all[i].words + ": " + line);
        });
    if (!refused.empty() && refused.find("\"Hide\" is not a valid value") == std::string::npos)
      out.push_back(name + ", " + all[i].words + ": refused: " + refused);
  }
  return out;
}

// The settings a run-alone line names, as written between its brackets: "fix them (A.SPEC=Fixed and
// B.SPEC=Fixed)".
std::vector<tekmo::Settings::Value> namedFixes(const std::string& line) {
  std::vector<tekmo::Settings::Value> out;
  const size_t open = line.find(": fix ");
  const size_t from = open == std::string::npos ? open : line.find('(', open);
  if (from == std::string::npos) return out;
  // The bracket that closes it, past those of the paths inside and their quoted indices.
  std::string setting;
  bool quoted = false;
  int depth = 0;
  const auto take = [&] {
    if (const size_t eq = setting.find('='); eq != std::string::npos)
      out.push_back({setting.substr(0, eq), setting.substr(eq + 1)});
    setting.clear();
  };
  for (size_t k = from + 1; k < line.size(); ++k) {
    const char ch = line[k];
    if (ch == '"') quoted = !quoted;
    if (!quoted && ch == '(') ++depth;
    if (!quoted && ch == ')' && depth-- == 0) break;
    if (!quoted && depth == 0 && line.compare(k, 2, ", ") == 0) {
      take();
      ++k;
    } else if (!quoted && depth == 0 && line.compare(k, 5, " and ") == 0) {
      take();
      k += 4;
    } else {
      setting += ch;
    }
  }
  take();
  return out;
}

std::vector<std::string> exportedTypes() {
  std::vector<std::string> out;
#define EXPORTED_TYPE(NAME, CLASS, KIND, BASE) out.push_back(#NAME);
#include "frame/exported_types.def"
  return out;
}

const std::vector<std::string> kComponents = {"A", "B"};

// The settings of a type run alone: its run-alone line, where it has one, followed once. The line
// followed must close: the run then says no such line again.
tekmo::Settings alone(const std::string& type, std::vector<std::string>& failures) {
  tekmo::Settings settings;
  settings.components = kComponents;
  std::string line;
  run(type, settings, [&](const tekmo::RunReport& report, const QZ_ModelType&) {
    for (const std::string& p : report.problems)
      if (p.rfind(type + " run alone: ", 0) == 0) line = p;
  });
  if (line.empty()) return settings;
  const std::vector<tekmo::Settings::Value> fixes = namedFixes(line);
  if (fixes.empty()) failures.push_back(type + ": the run-alone line names no setting: " + line);
  settings.values.insert(settings.values.end(), fixes.begin(), fixes.end());
  run(type, settings, [&](const tekmo::RunReport& report, const QZ_ModelType&) {
    for (const std::string& p : report.problems)
      if (p.find(" run alone: ") != std::string::npos || p.find(" is given by ") != std::string::npos)
        failures.push_back(type + ": following \"" + line + "\" leaves \"" + p + "\"");
  });
  return settings;
}

TEST(SelectionsSweep, EveryTypeRunAloneAsItsLineSays) {
  std::vector<std::string> failures;
  for (const std::string& type : exportedTypes()) {
    const tekmo::Settings settings = alone(type, failures);
    for (const std::string& line : sweepSelections(type + " alone", type, settings)) failures.push_back(line);
  }
  EXPECT_EQ(failures, std::vector<std::string>{});
}

class SelectionsSweep : public testing::TestWithParam<std::string> {};

TEST_P(SelectionsSweep, NoRunSucceedsOverASelectionThatIsNotSquare) {
  for (const auto& [file, type] : samples()) {
    if (file != GetParam()) continue;
    EXPECT_EQ(sweepSelections(file, type, tekmo::cli::readCaseFile(std::string(VORTA3_TEST_DATA) + "/" + file)),
              std::vector<std::string>{});
  }
}

std::vector<std::string> sampleFiles() {
  std::vector<std::string> out;
  for (const auto& [file, type] : samples()) out.push_back(file);
  return out;
}

INSTANTIATE_TEST_SUITE_P(Each, SelectionsSweep, testing::ValuesIn(sampleFiles()), scenarios::sweepName);

// ---- the polymer reaction types at "Hide" -----------------------------------------------------------

// Every reaction type of each family, as a user names it.
const std::vector<std::string> kFreeRadicalTypes = {
    "B-SCISSION", "CHAIN-INI", "CHAT-AGENT", "CHAT-MON", "CHAT-POL", "CHAT-SOL", "INHIBITION",
    "INIT-CAT",   "INIT-DEC",  "INIT-SP",    "PROPAGATION", "SC-BRANCH", "TERM-COMB", "TERM-DIS"};
const std::vector<std::string> kZieglerNattaTypes = {
    "ACT-COCAT",    "ACT-EDONOR",   "ACT-H2",      "ACT-MON",     "ACT-SPON",     "ATACT-PROP", "CHAIN-INI",
    "CHAT-AGENT",   "CHAT-COCAT",   "CHAT-EDONOR", "CHAT-H2",     "CHAT-MON",     "CHAT-SOL",   "CHAT-SPON",
    "DEACT-COCAT",  "DEACT-EDONOR", "DEACT-H2",    "DEACT-MON",   "DEACT-POISON", "FSINH-H2",   "FSINH-POISON",
    "PROPAGATION",  "RSINH-H2",     "RSINH-POISON", "TDB-POLY"};

// A polymer structure's reaction types the case sets "Yes" or "No": REACTION("...") of a global
// structure (its group and index in the settings), each of which takes "Hide". With every, each type
// of the structure's family the case does not set is added at its default, "No".
std::vector<std::pair<size_t, size_t>> reactionTypes(tekmo::Settings& s, bool every, size_t* set = nullptr) {
  std::vector<std::pair<size_t, size_t>> out;
  // Those the case sets come first.
  std::vector<size_t> given;
  for (const tekmo::Settings::GlobalStructure& structure : s.globalStructures) given.push_back(structure.values.size());
  for (size_t g = 0; g < s.globalStructures.size(); ++g) {
    tekmo::Settings::GlobalStructure& structure = s.globalStructures[g];
    if (every) {
      const std::vector<std::string>& types =
          structure.type == "FRGLOBAL2" ? kFreeRadicalTypes
          : structure.type == "ZNGLOBAL" ? kZieglerNattaTypes
                                         : std::vector<std::string>{};
      for (const std::string& type : types) {
        const std::string name = "REACTION(\"" + type + "\")";
        if (std::none_of(structure.values.begin(), structure.values.end(),
                         [&](const tekmo::Settings::Value& v) { return v.name == name; }))
          structure.values.push_back({name, "No"});
      }
    }
  }
  for (bool added : {false, true}) {
    for (size_t g = 0; g < s.globalStructures.size(); ++g)
      for (size_t k = added ? given[g] : 0; k < (added ? s.globalStructures[g].values.size() : given[g]); ++k) {
        const tekmo::Settings::Value& v = s.globalStructures[g].values[k];
        if (v.name.rfind("REACTION(", 0) == 0 && (v.text == "Yes" || v.text == "No")) out.emplace_back(g, k);
      }
    if (!added && set) *set = out.size();
  }
  return out;
}

// Each such type at "Hide" alone and in pairs (a type added only beside one the case sets). A refusal
// fails (every type takes "Hide"); a run with no problem must be square in every selection of the
// count, which folds the zeros; a run that is not must say so in a line naming a type it hid, which is
// what the user changed.
std::vector<std::string> sweepHidden(const std::string& name, const std::string& type, tekmo::Settings base,
                                     bool every = false) {
  std::vector<std::string> out;
  size_t set = 0;
  const std::vector<std::pair<size_t, size_t>> types = reactionTypes(base, every, &set);
  std::vector<std::vector<size_t>> hidden;
  for (size_t i = 0; i < types.size(); ++i) {
    hidden.push_back({i});
    for (size_t j = i + 1; j < types.size() && i < set; ++j) hidden.push_back({i, j});
  }
  for (size_t h = 0; h < hidden.size(); h += kSelectionStride) {
    tekmo::Settings settings = base;
    std::vector<std::string> written;
    for (size_t i : hidden[h]) {
      const auto [g, k] = types[i];
      settings.globalStructures[g].values[k].text = "Hide";
      written.push_back(settings.globalStructures[g].name + "." + settings.globalStructures[g].values[k].name);
    }
    std::string words = name + ", ";
    for (const std::string& w : written) words += w + (&w == &written.back() ? " \"Hide\"" : " and ");
    testsupport::resetHost();
    tekmo::Session session(scenarios::library());
    std::string why;
    if (!session.create(type, &why) || !session.apply(settings, &why)) {
      out.push_back(words + ": refused: " + why);
      continue;
    }
    const tekmo::RunReport report = session.run();
    const std::vector<std::string> notSquare = unsquare(report, *session.root());
    if (report.problems.empty()) {
      for (const std::string& line : notSquare) out.push_back(words + ": exit 0 over " + line);
      continue;
    }
    // The setting as written, or the type where the family's needs tell it (a role it reads left out).
    const bool named = std::any_of(report.problems.begin(), report.problems.end(), [&](const std::string& p) {
      return std::any_of(written.begin(), written.end(), [&](const std::string& w) {
        const std::string type = w.substr(w.find('(') + 1, w.rfind(')') - w.find('(') - 1);
        return p.find(w + " is \"Hide\"") != std::string::npos || p.find(type) != std::string::npos;
      });
    });
    if (!notSquare.empty() && !named)
      out.push_back(words + ": not square (" + notSquare.front() + "), told as: " + report.problems.front());
  }
  return out;
}

// In the samples, every type of the family, those the sample leaves out too.
TEST(SelectionsSweep, EveryPolymerTypeHiddenAloneAndInPairs) {
  std::vector<std::string> failures;
  for (const char* file : {"free_radical_case.json", "ziegler_natta_case.json", "reactor_polymer_case.json"})
    for (const std::string& line :
         sweepHidden(file, "VORTA3", tekmo::cli::readCaseFile(std::string(VORTA3_TEST_DATA) + "/" + file), true))
      failures.push_back(line);
  EXPECT_EQ(failures, std::vector<std::string>{});
}

TEST(SelectionsSweep, EveryPolymerMatrixTypeHiddenAloneAndInPairs) {
  std::vector<std::string> failures;
  for (const auto* cases : {&scenarios::freeRadicalCases(), &scenarios::zieglerNattaCases()})
    for (const scenarios::PolymerCase& c : *cases) {
      if (!c.problems.empty()) continue;  // the case's own problem is its cause
      for (const std::string& line : sweepHidden(c.tag, "VORTA3", scenarios::settingsOf(c)))
        failures.push_back(line);
    }
  EXPECT_EQ(failures, std::vector<std::string>{});
}

}  // namespace
