// A sweep over the kinetics and polymer samples with one reaction type, role or the stoichiometry left
// out in turn, each switch at "Hide" and each reaction or chemistry switched off: no run may exit 0
// and say nothing while every rate the balances read is zero. Whether
// every rate is zero is found from the stated residuals alone, not from the rules that tell it: a
// value is zero where an equation leaves it as the only term besides terms that are zero whatever the
// values given (an empty sum, a product with a zero factor, a quotient of zero, the small constant
// EPS), and so on until nothing more follows.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/model.h"
#include "host/parse.h"
#include "host/print.h"
#include "tests/tekmo/sample_cases.h"

namespace {

using namespace tekmotest;
using tekmotest::tekmo;  // not the host's namespace of that name
using tekmo::Expr;

// The values the balances read as reaction rates: the reactor's total rate of each component, the
// polymer kinetics' rates and the electrolyte chemistry's generation.
const std::set<std::string> kRates = {"TRATE", "RATES", "RATEELEC"};

struct Equation {
  std::string object;  // the stating object's path ("" for the run's root)
  Expr residual;
};

// A name as the run knows it: "^X" is named from the root, any other from the stating object.
std::string nameOf(tekmo::Path path, const std::string& object) {
  const bool fromRoot = path.outside || object.empty();
  path.outside = path.derivative = false;
  return fromRoot ? tekmo::formatPath(path) : object + "." + tekmo::formatPath(path);
}

class Zeros {
 public:
  explicit Zeros(std::vector<Equation> equations) : m_equations(std::move(equations)) {
    for (bool more = true; more;) {
      more = false;
      for (const Equation& eq : m_equations) {
        std::vector<const Expr*> left;
        terms(eq.residual, eq.object, &left);
        if (left.size() != 1) continue;
        const std::string stated = statedBy(*left.front(), eq.object);
        if (!stated.empty() && m_zero.insert(stated).second) more = true;
      }
    }
  }

  // Whether the run states rates and every one of them is zero.
  bool everyRateZero() const {
    std::set<std::string> rates;
    for (const Equation& eq : m_equations) collectRates(eq.residual, eq.object, &rates);
    if (rates.empty()) return false;
    for (const std::string& r : rates)
      if (!m_zero.count(r)) return false;
    return true;
  }

 private:
  bool zero(const Expr& e, const std::string& object) const {
    switch (e.kind) {
      case Expr::Kind::Real:
        return e.real == 0.0;
      case Expr::Kind::Integer:
        return e.number == 0;
      case Expr::Kind::Variable:
        if (e.path.derivative) return false;
        if (e.path.segments.size() == 1 && !e.path.segments[0].indexed && e.path.segments[0].name == "EPS")
          return true;
        return m_zero.count(nameOf(e.path, object)) > 0;
      case Expr::Kind::Op:
        break;
      default:
        return false;
    }
    const auto all = [&] {
      for (const Expr& a : e.args)
        if (!zero(a, object)) return false;
      return true;
    };
    switch (e.code) {
      case EOP_PLUS:
      case EOP_MINUS:
      case EOP_NEGATE:
      case EOP_SIGMA:
      case EOP_SQRT:
      case EOP_ABS:
      case EOP_SQUARE:
      case EOP_TERM:
        return all();
      case EOP_TIMES:
      case EOP_PRODUCT:
        for (const Expr& a : e.args)
          if (zero(a, object)) return true;
        return false;
      case EOP_DIVIDE:
      case EOP_POWER:
        return !e.args.empty() && zero(e.args[0], object);
      default:
        return false;
    }
  }

  // The additive terms of e that are not zero, through sums, differences and negations.
  void terms(const Expr& e, const std::string& object, std::vector<const Expr*>* out) const {
    if (zero(e, object)) return;
    if (e.kind == Expr::Kind::Op &&
        (e.code == EOP_PLUS || e.code == EOP_MINUS || e.code == EOP_NEGATE || e.code == EOP_SIGMA ||
         e.code == EOP_TERM)) {
      for (const Expr& a : e.args) terms(a, object, out);
      return;
    }
    // A constant times a sum is terms of its own.
    if (e.kind == Expr::Kind::Op && e.code == EOP_TIMES && e.args.size() == 2 &&
        e.args[0].kind == Expr::Kind::Real) {
      terms(e.args[1], object, out);
      return;
    }
    out->push_back(&e);
  }

  // The value a lone term makes zero: the term itself, or the first value of a product (the tables
  // write the value an equation states first); "" for anything else.
  std::string statedBy(const Expr& term, const std::string& object) const {
    if (term.kind == Expr::Kind::Variable)
      return term.path.derivative ? "" : nameOf(term.path, object);
    if (term.kind != Expr::Kind::Op || term.code != EOP_TIMES) return "";
    for (const Expr& factor : term.args) {
      if (factor.kind == Expr::Kind::Real || factor.kind == Expr::Kind::Integer) continue;
      return statedBy(factor, object);
    }
    return "";
  }

  static void collectRates(const Expr& e, const std::string& object, std::set<std::string>* out) {
    if (e.kind == Expr::Kind::Variable && !e.path.derivative && !e.path.segments.empty() &&
        kRates.count(e.path.segments.back().name))
      out->insert(nameOf(e.path, object));
    for (const Expr& a : e.args) collectRates(a, object, out);
  }

  std::vector<Equation> m_equations;
  std::set<std::string> m_zero;
};

// The equations a run states with every conditional block on its first branch, from its --json.
std::vector<Equation> statedEquations(const std::string& json) {
  std::vector<Equation> out;
  const Json run = Json::parse(json);
  for (const Json& model : run["models"]) {
    std::vector<std::pair<int, int>> otherBranches;
    for (const Json& block : model["conditionals"])
      otherBranches.emplace_back(block["second"][0].get<int>(), block["second"][1].get<int>());
    for (const Json& eq : model["equations"]) {
      const int at = eq["index"].get<int>();
      bool other = false;
      for (const auto& [begin, end] : otherBranches) other = other || (at >= begin && at < end);
      const std::string text = eq["residual"].get<std::string>();
      if (other || text.starts_with("procedure ")) continue;
      std::string error;
      tekmo::ParseOptions names;
      names.lowercaseAreLoopVariables = false;
      const auto tree = tekmo::parseExpression(text, &error, names);
      EXPECT_TRUE(tree) << text << ": " << error;
      if (tree) out.push_back({model["path"].get<std::string>(), *tree});
    }
  }
  return out;
}

struct Variant {
  std::string name;
  std::string caseFile;
};

// The elements of a set literal, A"B".
std::vector<std::string> elementsOf(const std::string& literal) {
  std::vector<std::string> out;
  for (size_t from = 0, at = literal.find('"'); at != std::string::npos;
       from = at + 1, at = literal.find('"', from))
    out.push_back(literal.substr(from, at - from));
  return out;
}

// The sample's first global structure with one change.
std::string structureWith(const std::string& sample, const std::function<void(Json&)>& change) {
  return sampleCaseWith(sample, [&](Json& c) { change(c["globalStructures"][0]["set"]); });
}

std::vector<Variant> variants() {
  std::vector<Variant> out;
  // The polymer samples: each reaction type switched off, each role's first component left out.
  const char* roles[] = {"INITIATOR(1)", "CATALYST(1)", "COCATALYST(1)", "HYDROGEN(1)"};
  for (const char* sample : {"free_radical", "ziegler_natta"}) {
    const Json set = Json::parse(std::ifstream(std::string(VORTA3_TEST_DATA) + "/" + sample +
                                               "_case.json"))["globalStructures"][0]["set"];
    for (const auto& [key, value] : set.items()) {
      if (key.starts_with("REACTION("))
        out.push_back({std::string(sample) + " " + key + "=No",
                       structureWith(sample, [key = key](Json& s) { s[key] = "No"; })});
      for (const char* role : roles)
        if (key == role)
          out.push_back({std::string(sample) + " without " + key,
                         structureWith(sample, [key = key](Json& s) { s.erase(key); })});
    }
  }
  // The kinetics samples: the stoichiometry left out, and every reaction.
  for (const char* sample : {"reactor_power_law", "reactor_lhhw", "reactor_glhhw", "reactor_equilibrium",
                             "reactor_custom", "reactor_heats", "reactor_five_classes"}) {
    const auto without = [](std::vector<std::string> heads) {
      return [heads](Json& s) {
        for (auto it = s.begin(); it != s.end();) {
          bool drop = false;
          for (const std::string& head : heads) drop = drop || it.key().starts_with(head);
          it = drop ? s.erase(it) : std::next(it);
        }
      };
    };
    out.push_back({std::string(sample) + " without CSTOICH", structureWith(sample, without({"CSTOICH"}))});
    out.push_back({std::string(sample) + " without reactions",
                   structureWith(sample, without({"RXN", "CSTOICH", "CLS", "ACTIVECLS", "NCLS", "NCONCTYPE",
                                                  "ACTIVECONCTYPE", "CUSTOMVAR"}))});
  }
  // The chemistry of the true-components sample without its reactions.
  out.push_back({"reactor_true_components without reactions",
                 structureWith("reactor_true_components", [](Json& s) {
                   for (auto it = s.begin(); it != s.end();)
                     it = it.key().starts_with("CTYPE(") && it.value() == "Ion" ? std::next(it) : s.erase(it);
                 })});
  // Every sample with each switch it sets "Yes" or "No" at "Hide" (rate constants stated as 0), its
  // reaction types all at once, and each reaction, or the chemistry, switched off in turn and all at
  // once.
  for (const char* sample : {"free_radical", "ziegler_natta", "reactor_polymer", "reactor_power_law",
                             "reactor_lhhw", "reactor_glhhw", "reactor_equilibrium", "reactor_custom",
                             "reactor_heats", "reactor_five_classes", "reactor_true_components"}) {
    const Json set = Json::parse(std::ifstream(tekmotest::sample(sample)))["globalStructures"][0]["set"];
    std::vector<std::string> statuses, switches;
    for (const auto& [key, value] : set.items()) {
      if (value == "Yes" || value == "No")
        out.push_back({std::string(sample) + " " + key + "=Hide",
                       structureWith(sample, [key = key](Json& s) { s[key] = "Hide"; })});
      if (key.starts_with("REACTION(") && value == "Yes") switches.push_back(key);
      const auto each = [&](const std::string& list, const std::string& head, const std::string& tail) {
        for (const std::string& e : elementsOf(list)) statuses.push_back(head + e + tail);
      };
      if (key == "RXNSET") each(value.get<std::string>(), "RXNPARAM(\"", "\").STATUS");
      if (key == "NRXN") {
        statuses.push_back("STATUS");
        each(value.get<std::string>(), "RXN_STATUS(", ")");
      }
    }
    for (const std::string& status : statuses)
      out.push_back({std::string(sample) + " " + status + "=Off",
                     structureWith(sample, [status](Json& s) { s[status] = "Off"; })});
    if (switches.size() > 1)
      out.push_back({std::string(sample) + " every type Hide", structureWith(sample, [switches](Json& s) {
                       for (const std::string& key : switches) s[key] = "Hide";
                     })});
    if (statuses.size() > 1)
      out.push_back({std::string(sample) + " every STATUS Off", structureWith(sample, [statuses](Json& s) {
                       for (const std::string& status : statuses) s[status] = "Off";
                     })});
  }
  return out;
}

// The detector holds for the samples as they stand: each states rates that are not all zero, and a
// reactor without kinetics states only zero ones.
TEST(ZeroRatesSweep, TheDetectorTellsTheSamplesApart) {
  for (const char* sample : {"free_radical", "ziegler_natta", "reactor_power_law", "reactor_five_classes",
                             "reactor_true_components", "reactor_user_reaction"}) {
    const Result r = testsupport::tekmo({"run", "VORTA3", "--case", tekmotest::sample(sample), "--json"});
    ASSERT_EQ(r.status, 0) << sample << r.err;
    EXPECT_FALSE(Zeros(statedEquations(r.out)).everyRateZero()) << sample;
  }
  const Result none = testsupport::tekmo({"run", "VORTA3", "--components", "A,B", "--json"});
  EXPECT_TRUE(Zeros(statedEquations(none.out)).everyRateZero());
  // Free-radical kinetics without a radical source: zero through the live chains' count.
  const Result unsourced = testsupport::tekmo({"run", "VORTA3", "--case", tekmotest::sample("free_radical"), "--set",
                                  "FR1.REACTION(\"INIT-DEC\")=No", "--json"});
  EXPECT_TRUE(Zeros(statedEquations(unsourced.out)).everyRateZero());
}

// Under the sanitizers a third of the variants, in turn, keeps the sweep's cost small there.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kStride = 3;
#else
constexpr size_t kStride = 1;
#endif

TEST(ZeroRatesSweep, NoRunExitsSilentlyWhileEveryRateIsZero) {
  const std::vector<Variant> all = variants();
  EXPECT_GE(all.size(), 20u);
  for (size_t i = 0; i < all.size(); i += kStride) {
    const Variant& v = all[i];
    const Result r = testsupport::tekmo({"run", "VORTA3", "--case", v.caseFile, "--json"});
    if (r.status != 0) continue;  // refused or reported: said in a line of its own
    if (!Zeros(statedEquations(r.out)).everyRateZero()) continue;
    EXPECT_NE(r.err, "") << v.name << ": exit 0, nothing said, and every rate is zero";
  }
}

}  // namespace
