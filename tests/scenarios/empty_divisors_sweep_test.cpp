// No run succeeds over a division by a value the settings leave zero: the samples and the polymer
// cases of the matrix's sample, each with every reaction type, role and option element of its polymer
// and kinetics settings left out in turn, each switch it sets at "Hide" and each reaction or chemistry
// switched off, and every run that reports nothing is read for such a division by a detector of its
// own: each stated residual printed and read back by the host's parser, and a divisor that holds
// nothing but empty sums, small constants, values an unconditional equation states as zero (the one
// term beside zero terms: X - sum[], single(K)), products with such a factor and sums of them, is a
// failure. Each sample, and the matrix's cases, are a test of their own (a process each).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "host/parse.h"
#include "host/paths.h"
#include "host/print.h"
#include "tests/scenarios/run_case.h"
#include "tests/scenarios/sample_sweeps.h"
#include "tests/scenarios/scenario.h"
#include "tests/support/host_state.h"
#include "tests/support/tekmo_process.h"
#include "tools/tekmo/case_file.h"

namespace {

using scenarios::elementsOf;
using scenarios::samples;

// Beside an empty sum, a constant this small leaves the divisor a number of nothing (EPS, 1e-10).
constexpr double kSmall = 1e-3;

// What the detector reads of a run: the values named in its equations (by their printed names), and
// those an unconditional equation states as an empty sum.
struct Names {
  std::map<std::string, const QZ_VarParam*> objects;
  std::map<std::string, bool> zero;
};

bool isEmptySum(const tekmo::Expr& e) {
  return e.kind == tekmo::Expr::Kind::Op && e.code == EOP_SIGMA && e.args.empty();
}

// The divisor's value with every empty sum and every value stated as zero at 0: none where it reads
// anything else. empty: it read an empty sum or such a value. A factor that is such a zero makes a
// product zero, whatever the others are.
std::optional<double> valueOfNothing(const tekmo::Expr& e, const Names& names, bool& empty) {
  using K = tekmo::Expr::Kind;
  switch (e.kind) {
    case K::Real:
      return e.real;
    case K::Integer:
      return e.number;
    case K::Variable: {
      const std::string name = tekmo::formatPath(e.path);
      if (names.zero.count(name)) {
        empty = true;
        return 0.0;
      }
      const auto it = names.objects.find(name);
      if (it == names.objects.end() || !it->second || it->second->IsSolverVariable()) return std::nullopt;
      return it->second->Real();
    }
    case K::Op:
      break;
    default:
      return std::nullopt;
  }
  if (isEmptySum(e)) {
    empty = true;
    return 0.0;
  }
  if (e.code == EOP_TIMES || e.code == EOP_PRODUCT || (e.code == EOP_DIVIDE && !e.args.empty()))
    for (size_t k = 0; k < (e.code == EOP_DIVIDE ? 1 : e.args.size()); ++k) {
      bool zeroByNothing = false;
      const std::optional<double> v = valueOfNothing(e.args[k], names, zeroByNothing);
      if (v && *v == 0.0 && zeroByNothing) {
        empty = true;
        return 0.0;
      }
    }
  std::vector<double> args;
  for (const tekmo::Expr& a : e.args) {
    const std::optional<double> v = valueOfNothing(a, names, empty);
    if (!v) return std::nullopt;
    args.push_back(*v);
  }
  switch (e.code) {
    case EOP_TERM:
      return args[0];
    case EOP_NEGATE:
      return -args[0];
    case EOP_PLUS:
      return args[0] + args[1];
    case EOP_MINUS:
      return args[0] - args[1];
    case EOP_TIMES:
      return args[0] * args[1];
    case EOP_SIGMA: {
      double s = 0;
      for (double x : args) s += x;
      return s;
    }
    default:
      return std::nullopt;
  }
}

// The divisions of a residual by nothing, as text.
void divisionsByNothing(const tekmo::Expr& e, const Names& names, std::vector<std::string>& out) {
  if (e.kind == tekmo::Expr::Kind::Op && e.code == EOP_DIVIDE && e.args.size() == 2) {
    bool empty = false;
    const std::optional<double> v = valueOfNothing(e.args[1], names, empty);
    if (v && empty && std::fabs(*v) <= kSmall) out.push_back(tekmo::printExpression(e.args[1]));
  }
  for (const tekmo::Expr& a : e.args) divisionsByNothing(a, names, out);
}

void collectNames(const tekmo::Expr& e, Names& names) {
  if (e.kind == tekmo::Expr::Kind::Variable) names.objects[tekmo::formatPath(e.path)] = e.object;
  for (const tekmo::Expr& a : e.args) collectNames(a, names);
}

// The terms a residual adds: through sums, differences, negations, single() and a number times a part.
void addends(const tekmo::Expr& e, std::vector<const tekmo::Expr*>& out) {
  if (e.kind == tekmo::Expr::Kind::Op && (e.code == EOP_PLUS || e.code == EOP_MINUS || e.code == EOP_NEGATE ||
                                          e.code == EOP_SIGMA || e.code == EOP_TERM)) {
    for (const tekmo::Expr& a : e.args) addends(a, out);
    return;
  }
  if (e.kind == tekmo::Expr::Kind::Op && e.code == EOP_TIMES && e.args.size() == 2 &&
      e.args[0].kind == tekmo::Expr::Kind::Real && e.args[0].real != 0.0) {
    addends(e.args[1], out);
    return;
  }
  out.push_back(&e);
}

// The divisions by nothing of every equation a run stated, one line each ("PATH: residual").
std::vector<std::string> divisionsByNothing(const tekmo::RunReport& report) {
  std::vector<std::string> out;
  // As printed, and read back; the printed names of the model's terms stand for their objects.
  struct Read {
    const tekmo::ModelReport* model;
    const tekmo::StatedEquation* equation;
    tekmo::Expr residual;
    bool conditional;
  };
  std::vector<Read> read;
  std::vector<Names> names(report.models.size());
  for (size_t m = 0; m < report.models.size(); ++m) {
    const tekmo::ModelEquations& eqs = report.models[m].model->Equations();
    std::vector<bool> conditional(eqs.equations().size(), false);
    for (const tekmo::ConditionalBlock& b : eqs.conditionalBlocks())
      for (size_t k = b.firstBegin; k < b.end && k < conditional.size(); ++k) conditional[k] = true;
    for (size_t k = 0; k < eqs.equations().size(); ++k) {
      const tekmo::StatedEquation& eq = eqs.equations()[k];
      if (eq.procedure) continue;
      std::string error;
      const std::optional<tekmo::Expr> stated = tekmo::treeOf(eq.nodes, report.models[m].model, true, &error);
      if (stated) collectNames(*stated, names[m]);
      std::optional<tekmo::Expr> parsed =
          tekmo::parseExpression(tekmo::printStated(eq, report.models[m].model), &error);
      EXPECT_TRUE(parsed.has_value()) << error;
      read.push_back({&report.models[m], &eq, parsed ? *parsed : tekmo::Expr{}, conditional[k]});
    }
  }
  // An unconditional equation whose terms are all zero but one lone value: that value is zero, and so
  // on until nothing more follows (a value is named as its model prints it).
  for (bool more = true; more;) {
    more = false;
    for (const Read& r : read) {
      if (r.conditional) continue;
      Names& own = names[static_cast<size_t>(r.model - report.models.data())];
      std::vector<const tekmo::Expr*> terms;
      addends(r.residual, terms);
      const tekmo::Expr* lone = nullptr;
      size_t others = 0;
      for (const tekmo::Expr* t : terms) {
        bool empty = false;
        const std::optional<double> v = valueOfNothing(*t, own, empty);
        if (v && *v == 0.0) continue;
        ++others;
        lone = t;
      }
      if (others != 1 || lone->kind != tekmo::Expr::Kind::Variable || lone->path.derivative) continue;
      const std::string name = tekmo::formatPath(lone->path);
      const auto object = own.objects.find(name);
      if (object == own.objects.end() || !object->second || !object->second->IsSolverVariable()) continue;
      if (own.zero.emplace(name, true).second) more = true;
    }
  }
  for (const Read& r : read) {
    std::vector<std::string> found;
    divisionsByNothing(r.residual, names[static_cast<size_t>(r.model - report.models.data())], found);
    for (const std::string& d : found)
      out.push_back((r.model->path.empty() ? "(root)" : r.model->path) + " " + r.equation->name + ": / " + d);
  }
  return out;
}

// A setting left out of a case, in plain words, and the settings without it.
struct Variant {
  std::string words;
  tekmo::Settings settings;
};

bool setLiteral(const std::string& text) { return text.size() > 1 && text.back() == '"'; }

// A role or a list's place: an element by number (INITIATOR(1), MONOMER(2), RXNLIST(1), IRXNCFG(1)).
bool numbered(const std::string& name) { return std::regex_match(name, std::regex(R"([A-Z_-]+\(\d+\))")); }

// Each reaction type switched off or at "Hide", each reaction or chemistry switched off, each role or
// numbered place left out, each element of a set and of a component-list option left out, each
// connection left out, in turn.
std::vector<Variant> leftOut(const tekmo::Settings& base) {
  std::vector<Variant> out;
  const auto values = [&](tekmo::Settings& s, int structure) -> std::vector<tekmo::Settings::Value>& {
    return structure < 0 ? s.values : s.globalStructures[static_cast<size_t>(structure)].values;
  };
  for (int structure = -1; structure < static_cast<int>(base.globalStructures.size()); ++structure) {
    const std::string where =
        structure < 0 ? "" : base.globalStructures[static_cast<size_t>(structure)].name + ".";
    tekmo::Settings copy = base;
    const auto& list = values(copy, structure);
    // Each reaction, or the chemistry and each of its reactions, switched off: in turn and all at once.
    std::vector<std::string> statuses;
    for (const tekmo::Settings::Value& v : list) {
      if (v.name == "RXNSET")
        for (const std::string& r : elementsOf(v.text)) statuses.push_back("RXNPARAM(\"" + r + "\").STATUS");
      if (v.name == "NRXN") {
        statuses.push_back("STATUS");
        for (const std::string& r : elementsOf(v.text)) statuses.push_back("RXN_STATUS(" + r + ")");
      }
    }
    for (size_t k = 0; k <= statuses.size(); ++k) {
      if (k == statuses.size() && k < 2) break;
      Variant variant{where + (k < statuses.size() ? statuses[k] : "every STATUS") + " \"Off\"", base};
      for (size_t o = 0; o < statuses.size(); ++o)
        if (o == k || k == statuses.size())
          values(variant.settings, structure).push_back({statuses[o], "Off"});
      out.push_back(std::move(variant));
    }
    for (size_t k = 0; k < list.size(); ++k) {
      const tekmo::Settings::Value& v = list[k];
      // A switch at "Hide": its rate constants stated as 0.
      if (v.text == "Yes" || v.text == "No") {
        Variant variant{where + v.name + " \"Hide\"", base};
        values(variant.settings, structure)[k].text = "Hide";
        out.push_back(std::move(variant));
      }
      if (v.name.rfind("REACTION(", 0) == 0 && v.text == "Yes") {
        Variant variant{where + v.name + " \"No\"", base};
        values(variant.settings, structure)[k].text = "No";
        out.push_back(std::move(variant));
      } else if (numbered(v.name)) {
        Variant variant{"without " + where + v.name, base};
        auto& changed = values(variant.settings, structure);
        changed.erase(changed.begin() + static_cast<long>(k));
        out.push_back(std::move(variant));
      } else if (setLiteral(v.text)) {
        const std::vector<std::string> elements = elementsOf(v.text);
        for (size_t e = 0; e < elements.size(); ++e) {
          std::string text;
          for (size_t o = 0; o < elements.size(); ++o)
            if (o != e) text += elements[o] + "\"";
          Variant variant{where + v.name + " without \"" + elements[e] + "\"", base};
          values(variant.settings, structure)[k].text = text;
          out.push_back(std::move(variant));
        }
      }
    }
  }
  for (size_t k = 0; k < base.connections.size(); ++k) {
    Variant variant{"without " + base.connections[k].name + " at " + base.connections[k].port, base};
    variant.settings.connections.erase(variant.settings.connections.begin() + static_cast<long>(k));
    out.push_back(std::move(variant));
  }
  for (size_t o = 0; o < base.componentOptions.size(); ++o) {
    const auto& [option, elements] = base.componentOptions[o];
    for (size_t e = 0; e < elements.size(); ++e) {
      Variant variant{option + " without \"" + elements[e] + "\"", base};
      auto& changed = variant.settings.componentOptions[o].second;
      changed.erase(changed.begin() + static_cast<long>(e));
      if (changed.empty())
        variant.settings.componentOptions.erase(variant.settings.componentOptions.begin() +
                                                static_cast<long>(o));
      out.push_back(std::move(variant));
    }
  }
  return out;
}

// The variants a run takes: every one, where a sanitized build, which runs each about ten times
// slower, takes every fourth (the release build runs them all, with the scenario matrix).
#ifdef VORTA3_SCENARIO_SAMPLE
constexpr size_t kVariantStride = 4;
#else
constexpr size_t kVariantStride = 1;
#endif

// Runs each variant of a case as tekmo runs it: one line per run that reports nothing over a division
// by nothing.
std::vector<std::string> sweep(const std::string& name, const std::string& type,
                               const tekmo::Settings& base) {
  std::vector<std::string> out;
  std::vector<Variant> variants = leftOut(base);
  variants.insert(variants.begin(), Variant{"as it is", base});
  for (size_t i = 0; i < variants.size(); i += kVariantStride) {
    const Variant& v = variants[i];
    testsupport::resetHost();
    tekmo::Session session(scenarios::library());
    std::string why;
    if (!session.create(type, &why) || !session.apply(v.settings, &why)) continue;  // refused: exit 2
    const tekmo::RunReport report = session.run();
    if (!report.problems.empty()) continue;
    for (const std::string& d : divisionsByNothing(report)) out.push_back(name + ", " + v.words + ": " + d);
  }
  return out;
}

class EmptyDivisorSweep : public testing::TestWithParam<std::string> {};

TEST_P(EmptyDivisorSweep, NoRunSucceedsOverADivisionByNothing) {
  const std::string name = GetParam();
  if (name == "matrix") {
    // The cases of the matrix's sample, their polymer structures built as the matrix builds them; a
    // sanitized build every fourth of its polymer cases alone.
    [[maybe_unused]] size_t polymerCases = 0;
    for (const scenarios::Case& c : scenarios::sample()) {
#ifdef VORTA3_SCENARIO_SAMPLE
      if (!c.polymer || polymerCases++ % kVariantStride != 0) continue;
#endif
      EXPECT_EQ(sweep(scenarios::describe(c), "VORTA3", scenarios::settingsOf(c)),
                std::vector<std::string>{});
    }
    return;
  }
  for (const auto& [file, type] : samples())
    if (file == name) {
      const std::string path = std::string(VORTA3_TEST_DATA) + "/" + file;
      EXPECT_EQ(sweep(file, type, tekmo::cli::readCaseFile(path)), std::vector<std::string>{});
    }
}

std::vector<std::string> sweeps() {
  std::vector<std::string> out;
  for (const auto& [file, type] : samples()) out.push_back(file);
  out.push_back("matrix");
  return out;
}

INSTANTIATE_TEST_SUITE_P(Each, EmptyDivisorSweep, testing::ValuesIn(sweeps()), scenarios::sweepName);

}  // namespace
