// The mechanism's rows (copied as test data) worked out for a case of a reactor with free-radical
// kinetics, and a test that runs such cases and holds what FR(1).FRM stated against them.
#pragma once
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/equations.h"
#include "host/text.h"
#include "tests/polymer/frmech2_fixture.h"
#include "tests/support/equation_rows.h"
#include "tests/support/values.h"

namespace frmech2 {

using namespace testsupport::rows;

// Works out from a Case which equations the mechanism should state, and in what order, then holds
// a real run against that list. setsOf turns the case's roles and reaction options into the sets
// the rows name, and expectedFor picks rows from the two row files. expectCase runs the case,
// compares the two and returns the run's problems. The accessors of the test class read the
// mechanism left by the latest run, so a run has to come before them.
inline const RowFile& file() {
  static const RowFile f("frmech2_rates_and_moments.rows");
  return f;
}
inline const RowFile& liveFile() {
  static const RowFile f("frmech2_live_moments_and_rates.rows");
  return f;
}

inline bool is(const std::string& value, const char* literal) { return tekmo::equalFolded(value, literal); }
inline std::string option(const Case& c, const char* key) {
  // A type the case does not list counts as "No", so a case names only the types it uses.
  auto it = c.reactions.find(key);
  return it == c.reactions.end() ? "No" : it->second;
}
inline bool hidden(const Case& c, const char* key) { return is(option(c, key), "Hide"); }
// Only "No" empties the set. A hidden type keeps its code: INIT-DEC with "Hide" still gives
// {"ID"}, and the zero form is chosen later, by row number.
inline Names codeSet(const Case& c, const char* key, const char* code) {
  return is(option(c, key), "No") ? Names{} : Names{code};
}
inline bool holds(const Names& set, const std::string& element) {
  for (const auto& e : set)
    if (is(e, element.c_str())) return true;
  return false;
}

// The monomer AMON names: the case's, else the last monomer's (the structure's default).
inline std::string amon(const Case& c) {
  // The first AMON entry wins, whether or not it names one of the case's monomers.
  for (const auto& [name, text] : c.structureValues)
    if (name == "AMON") return text;
  return c.monomers.empty() ? "" : c.monomers.back();
}

// The sets the rows name, in a case.
inline Sets setsOf(const Case& c) {
  Sets s{{"ComponentList", texts(c.components)},
         {"POLYMER", texts(c.polymer)},
         {"INISET", texts(c.initiators)},
         {"CINISET", texts(c.coinitiators)},
         {"MONSET", texts(c.monomers)},
         {"AGSET", texts(c.agents)},
         {"INHSET", texts(c.inhibitors)},
         {"SOLSET", texts(c.solvents)},
         {"CATSET", texts(c.catalysts)},
         {"MONSISET", texts(c.specialMonomers)},
         {"IDSET", texts(codeSet(c, "INIT-DEC", "ID"))},
         {"SISET", texts(codeSet(c, "INIT-SP", "SI"))},
         {"CISET", texts(codeSet(c, "CHAIN-INI", "CI"))},
         {"CPSET", texts(codeSet(c, "PROPAGATION", "CP"))},
         {"CTMSET", texts(codeSet(c, "CHAT-MON", "CTM"))},
         {"CTASET", texts(codeSet(c, "CHAT-AGENT", "CTA"))},
         {"CXSET", texts(codeSet(c, "INHIBITION", "CX"))},
         {"TCSET", texts(codeSet(c, "TERM-COMB", "TC"))},
         {"TDSET", texts(codeSet(c, "TERM-DIS", "TD"))},
         {"IDCSET", texts(codeSet(c, "INIT-CAT", "IDC"))},
         {"CTPSET", texts(codeSet(c, "CHAT-POL", "CTP"))},
         {"CTSSET", texts(codeSet(c, "CHAT-SOL", "CTS"))},
         {"BSSET", texts(codeSet(c, "B-SCISSION", "BS"))},
         {"SCBSET", texts(codeSet(c, "SC-BRANCH", "SCB"))}};
  for (const auto& m : c.monomers) s["SINGLETON(" + tekmo::indexText(m) + ")"] = texts({m});
  s["AMON"] = texts({amon(c)});
  return s;
}

// The rows a case states, in order, worked out from the rows' conditions. exponentsAbove: the
// co-initiators' exponent sum exceeds RMIN.
inline Expected expectedFor(const Case& c, bool exponentsAbove = false, int gel = 0) {
  Expected e(setsOf(c));
  const Binding g = {{"GEL", Value{true, std::to_string(gel)}}};
  // Copies g, so a row bound to one role member still sees GEL.
  auto bound = [&](const char* variable, const std::string& value) {
    Binding b = g;
    b[variable] = Value{false, value};
    return b;
  };
  // The zero form has the lower number and the full form the next: INIT-DEC with 4 gives QZ_Eqn4
  // when hidden, else QZ_Eqn5. Under "No" the full row is added too, but its code set is empty, so
  // it states nothing.
  auto pair = [&](const char* key, int hiddenNumber, const Binding& outer) {
    e.add(file()["QZ_Eqn" + std::to_string(hidden(c, key) ? hiddenNumber : hiddenNumber + 1)], outer);
  };
  e.add(file()["QZ_Eqn1"]).add(file()["QZ_Eqn2"]);
  // Rows go in initiator by initiator: A and B give 3(A), 5(A), 3(B), 5(B), not both 3s first.
  for (const auto& i : c.initiators) {
    e.add(file()["QZ_Eqn3"], bound("i", i));
    pair("INIT-DEC", 4, bound("i", i));
  }
  for (const auto& co : c.coinitiators) {
    // The caller decides this; it is not worked out from the case's A_SI values, so a case that
    // changes them must pass the matching flag.
    e.add(file()[exponentsAbove ? "QZ_Eqn6" : "QZ_Eqn7"], bound("c", co));
    pair("INIT-SP", 8, bound("c", co));
  }
  pair("CHAIN-INI", 10, g);
  pair("PROPAGATION", 12, g);
  pair("CHAT-MON", 14, g);
  for (const auto& a : c.agents) {
    e.add(file()["QZ_Eqn16"], bound("a", a));
    pair("CHAT-AGENT", 17, bound("a", a));
  }
  for (const auto& h : c.inhibitors) {
    // Not a use of pair: the inhibitor's rate changes form along with its rate constants, and "No"
    // leaves a rate row of its own, QZ_Eqn23.
    if (is(option(c, "INHIBITION"), "No"))
      e.add(file()["QZ_Eqn23"], bound("h", h));
    else if (hidden(c, "INHIBITION"))
      e.add(file()["QZ_Eqn19"], bound("h", h)).add(file()["QZ_Eqn20"], bound("h", h));
    else
      e.add(file()["QZ_Eqn21"], bound("h", h)).add(file()["QZ_Eqn22"], bound("h", h));
  }
  pair("TERM-COMB", 24, g);
  pair("TERM-DIS", 26, g);
  pair("INIT-CAT", 28, g);
  pair("CHAT-POL", 30, g);
  for (const auto& s : c.solvents) {
    e.add(file()["QZ_Eqn32"], bound("s", s));
    pair("CHAT-SOL", 33, bound("s", s));
  }
  pair("B-SCISSION", 35, g);
  pair("SC-BRANCH", 37, g);
  for (int n : {39, 40, 41, 42, 43, 44}) e.add(file()["QZ_Eqn" + std::to_string(n)], g);
  // Tested against "No", not with hidden: a case that hides CHAT-POL still states the bulk
  // moments.
  if (!is(option(c, "CHAT-POL"), "No")) {
    e.add(file()["QZ_Eqn45"]);
    if (holds(c.polyAtt, "SMOM")) e.add(file()["QZ_Eqn46"]);
    if (holds(c.polyAtt, "TMOM")) e.add(file()["QZ_Eqn47"]);
    e.add(file()[c.monomers.size() > 1 ? "QZ_Eqn48" : "QZ_Eqn49"]);
  }
  const RowFile& live = liveFile();
  const auto selected = [&](const char* attribute) { return holds(c.polyAtt, attribute); };
  // The live form repeats 50 and 51 for each monomer before 52, while the steady-state rows are
  // added whole, so both 55s of two monomers precede 56.
  if (selected("LEFLOW")) {
    for (const auto& m : c.monomers) e.add(live, {"QZ_Eqn50", "QZ_Eqn51"}, bound("m", m));
    e.add(live["QZ_Eqn52"]);
  } else {
    e.add(live, {"QZ_Eqn53", "QZ_Eqn54", "QZ_Eqn55", "QZ_Eqn56", "QZ_Eqn57"}, g);
  }
  if (selected("LSFLOW")) {
    for (const auto& m : c.monomers) e.add(live, {"QZ_Eqn58", "QZ_Eqn59"}, bound("m", m));
    e.add(live["QZ_Eqn60"]);
  } else {
    // With no monomer QZ_Eqn63 is the one picked, and it yields no equation.
    e.add(live, {"QZ_Eqn61", c.monomers.size() > 1 ? "QZ_Eqn62" : "QZ_Eqn63", "QZ_Eqn64"});
  }
  // LSMOM only chooses between the forms; without TMOM it adds none of these rows.
  if (selected("TMOM")) {
    if (selected("LSMOM"))
      e.add(live, {"QZ_Eqn65", "QZ_Eqn66"});
    else
      e.add(live["QZ_Eqn67"]);
  }
  if (selected("ZMOM")) e.add(live["QZ_Eqn68"]);
  // A hidden CHAIN-INI has a code and so takes the ordinary row; only "No" takes the other.
  if (selected("SFLOW"))
    e.add(live[codeSet(c, "CHAIN-INI", "CI").empty() ? "QZ_Eqn69 (no chain initiation)" : "QZ_Eqn69"]);
  // This fixed order holds however polyAtt is ordered.
  for (const auto& [attribute, row] : {std::pair{"SMOM", "QZ_Eqn70"}, std::pair{"TMOM", "QZ_Eqn71"},
                                       std::pair{"LCB", "QZ_Eqn72"}, std::pair{"SCB", "QZ_Eqn73"}})
    if (selected(attribute)) e.add(live[row]);
  e.add(file()["QZ_Eqn74"]);
  for (const auto& [name, text] : c.globals)
    if (name == "DISTRIBUTION" && is(text, "On")) e.add(live, {"QZ_Eqn75", "QZ_Eqn76"});
  return e;
}

class MechanismEquationsTest : public frmech2::MechanismTest {
 protected:
  // Dereferences mechanism unchecked; run leaves it null when FR(1).FRM is not found.
  const tekmo::ModelEquations& equations() const { return mechanism->Equations(); }

  // The case's run makes as many problems as reports (the registration errors its selection makes,
  // returned for a test that reads them), the cross-check is clean, and the rows hold.
  Names expectCase(const Case& c, bool exponentsAbove = false, size_t reports = 0) {
    const Names problems = run(c);
    EXPECT_EQ(problems.size(), reports) << testing::PrintToString(problems);
    EXPECT_NE(mechanism, nullptr);
    // EXPECT_NE does not stop the test, so this return keeps equations() from dereferencing null.
    if (!mechanism) return problems;
    EXPECT_EQ(tekmo::crossCheck(equations(), mechanism), Names{});
    // No gel number is passed, so the rows are worked out with GEL 0; a case that numbers another
    // factor has to use run and its own checks.
    expectStated(equations(), mechanism, {&file(), &liveFile()}, expectedFor(c, exponentsAbove));
    return problems;
  }

  Names names() const {
    Names out;
    for (const auto& eq : equations().equations()) out.push_back(eq.name);
    return out;
  }
  size_t count(const std::string& name) const {
    size_t n = 0;
    for (const auto& eq : equations().equations()) n += eq.name == name;
    return n;
  }
  // The reference points into the mechanism's equations, so don't keep it across another run,
  // which replaces the session.
  const tekmo::StatedEquation& first(const std::string& name) const {
    for (const auto& eq : equations().equations())
      if (eq.name == name) return eq;
    throw std::runtime_error("no " + name);
  }
};

// Operators, doubles, integers and terms of a stated equation.
inline std::vector<int> census(const tekmo::StatedEquation& eq) {
  std::vector<int> n(4, 0);
  for (const tekmo::PrefixNode& node : eq.nodes) {
    using K = tekmo::PrefixNode::Kind;
    // Whatever is not an operator, a real or an integer counts as a term.
    n[node.kind == K::Op ? 0 : node.kind == K::Real ? 1 : node.kind == K::Integer ? 2 : 3] += 1;
  }
  return n;
}

template <class T>
void setValue(T* property, double value) {
  // A null property, such as a failed Find, also ends up null here and fails the assertion below.
  // That assertion leaves only this helper; the calling test goes on.
  auto* p = dynamic_cast<QZ_VarParamProp*>(property);
  ASSERT_NE(p, nullptr);
  char text[32];
  // Seventeen significant digits bring a double back unchanged from its text; the longest finite
  // one takes 24 characters, which fits.
  std::snprintf(text, sizeof text, "%.17g", value);
  testsupport::setText(*p, text);
}

}  // namespace frmech2
