// No run succeeds over a selection of branches that is not square: every exported type run alone (its
// run-alone line followed once, which must close it) and every sample, each with every "Yes", "No" or
// "Hide" option element set to "Hide" and each reaction's and chemistry's STATUS "Off" in turn. Every
// run that reports nothing has each selection of its conditional blocks counted by a count of its own:
// the equations that stand and the values they and the tests the host reaches read, none of the run's
// structure check. A selection is each second branch with the blocks around it on the branches that
// hold it, and every selection of a run that makes six choices or fewer.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "host/print.h"
#include "tests/scenarios/run_case.h"
#include "tests/scenarios/sample_sweeps.h"
#include "tests/support/host_state.h"
#include "tools/tekmo/case_file.h"

namespace {

using scenarios::elementsOf;
using scenarios::samples;

// ---- the count ------------------------------------------------------------------------------------

// The values a tree names, less those a structurally zero factor multiplies (an empty sum, a literal
// 0): true when the tree is such a zero.
bool zeroNaming(const tekmo::Expr& e, std::vector<const QZ_VarParam*>& out) {
  using K = tekmo::Expr::Kind;
  if (e.kind == K::Variable) {
    if (e.object) out.push_back(e.object);
    return false;
  }
  if (e.kind == K::Integer) return e.number == 0;
  if (e.kind == K::Real) return e.real == 0.0;
  if (e.kind != K::Op) return false;
  const size_t mark = out.size();
  std::vector<bool> zero;
  for (const tekmo::Expr& a : e.args) zero.push_back(zeroNaming(a, out));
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

struct Block {
  const QZ_ModelType* model = nullptr;
  const tekmo::ConditionalBlock* block = nullptr;
  int parent = -1, branchInParent = 0;
  int choice = 0;          // blocks whose tests print alike are one choice of the host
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
        block.choice = choices.emplace(tekmo::printCondition(b, m.model), static_cast<int>(choices.size()))
                           .first->second;
        for (const tekmo::PrefixNode& n : b.condition)
          if (n.kind == tekmo::PrefixNode::Kind::Variable && n.var)
            if (const int id = unknown(n.var); id >= 0) block.reads.push_back(id);
        m_blocks.push_back(std::move(block));
      }
      const auto& equations = eqs.equations();
      for (size_t k = 0; k < equations.size(); ++k) {
        Row row;
        // The innermost block: the narrowest that holds the equation.
        size_t narrowest = SIZE_MAX;
        for (size_t b = 0; b < own.size(); ++b)
          if (own[b].firstBegin <= k && k < own[b].end && own[b].end - own[b].firstBegin < narrowest) {
            narrowest = own[b].end - own[b].firstBegin;
            row.block = base + static_cast<int>(b);
            row.branch = k >= own[b].secondBegin ? 1 : 0;
          }
        std::vector<const QZ_VarParam*> named;
        std::string error;
        if (const std::optional<tekmo::Expr> tree = tekmo::treeOf(equations[k].nodes, nullptr, false, &error);
            tree && !equations[k].procedure) {
          zeroNaming(*tree, named);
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

// Runs the settings and hands the settled run to check before the session ends.
template <class Check>
void run(const std::string& type, const tekmo::Settings& settings, Check check) {
  testsupport::resetHost();
  tekmo::Session session(scenarios::library());
  std::string why;
  if (!session.create(type, &why) || !session.apply(settings, &why)) return;  // refused: exit 2
  const tekmo::RunReport report = session.run();
  check(report, *session.root());
}

// One line per run of a variant that reports nothing over a selection that is not square.
std::vector<std::string> sweepSelections(const std::string& name, const std::string& type,
                               const tekmo::Settings& base) {
  std::vector<std::string> out;
  const std::vector<Selection> all = variants(base);
  for (size_t i = 0; i < all.size(); i += kSelectionStride)
    run(type, all[i].settings, [&](const tekmo::RunReport& report, const QZ_ModelType& root) {
      if (!report.problems.empty()) return;
      for (const std::string& line : unsquare(report, root))
        out.push_back(name + ", " + all[i].words + ": " + line);
    });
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

}  // namespace
