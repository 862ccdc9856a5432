// The Ziegler-Natta structure's statements 1-288, held against their rows (copied as test data). The
// cases: a new structure and a repeated call, the roles and their counts, the sites and segments from
// the component list's options, the reaction selection (a type switched off after it was on
// included), and which rate parameters each code reaches.
#include <set>

#include "declarations/assignments/program.h"
#include "tests/polymer/polymer_fixture.h"
#include "tests/polymer/structure_rows.h"

namespace {

using polymer::indexSets;
using polymer::keysOf;
using polymer::Object;
using polymer::of;
using polymer::valuesOf;
using testsupport::setText;

const std::map<int, testsupport::StatementRow>& statementRows() {
  static const auto rows = testsupport::statementRows("znglobal_statements.tsv");
  return rows;
}

std::vector<polymer::Reached> reached(QZ_ZNGLOBAL& s) { return polymer::reached(s, statementRows()); }

std::string text(const QZ_STRINGSET& set) { return set.fv().Describe(); }
std::string text(const QZ_INTEGERSET& set) { return set.fv().Describe(); }

void option(QZ_ZNGLOBAL& s, const char* name, const char* literal) {
  s.ComponentList.Options()(name).Set(QZ_StrSetValue(literal));
}

// The numbers of the rows of a code's rate parameters (the arrays named <kind>_<code>).
std::set<int> rateRows(const std::string& code) {
  std::set<int> out;
  for (const auto& [n, row] : statementRows())
    if (n >= 108 && row.target.substr(row.target.find('_') + 1, code.size() + 1) == code + "(") out.insert(n);
  return out;
}

// The rate-parameter rows a call reached.
std::set<int> rateRowsReached(const std::vector<polymer::Reached>& got) {
  std::set<int> out;
  for (const auto& r : got)
    if (r.number >= 108) out.insert(r.number);
  return out;
}

const char* const kCodes[] = {"SSA", "SAC", "SAE", "SAH", "SAM", "CI",  "CP",  "CTM", "CTA", "CTS",
                              "CTC", "CTH", "CTE", "SCT", "SDP", "SDC", "SDM", "SDE", "SDH", "SSD",
                              "CCP", "SIH", "SRH", "SIP", "SRP", "TDB", "ATA", "ACC"};

class ZNGlobalAssignmentsTest : public polymer::PolymerTest {
 protected:
  static void run(QZ_ZNGLOBAL& s, const std::vector<std::pair<QZ_VarParamProp*, const char*>>& counts,
                  const std::function<void(QZ_ZNGLOBAL&)>& values) {
    polymer::settle(s, counts, values);
  }

  // One component in every role (two monomers), segment S1 as the terminal double bond, the sites
  // the literal gives, every reaction type on; the role named stays without components.
  static void everything(QZ_ZNGLOBAL& s, const char* sites, const std::string& emptyRole = "") {
    setText(s.ComponentList, "CAT\"COC\"A\"B\"H\"POI\"PRE\"SOL\"AG\"DON\"BYP\"");
    option(s, "SEGMENTS", "S1\"");
    option(s, "SITES", sites);
    struct Role {
      const char* set;
      QZ_INTEGERPARAMETER& count;
      QZ_ARRAY_I<QZ_COMPONENTS>& names;
      std::vector<const char*> components;
    };
    std::vector<Role> roles = {
        {"CATSET", s.NCAT, s.CATALYST, {"CAT"}},   {"COCATSET", s.NCOCAT, s.COCATALYST, {"COC"}},
        {"MONSET", s.NMON, s.MONOMER, {"A", "B"}}, {"H2SET", s.NH2, s.HYDROGEN, {"H"}},
        {"POISET", s.NPOI, s.POISON, {"POI"}},     {"PRECATSET", s.NPRECAT, s.PRECATALYST, {"PRE"}},
        {"SOLSET", s.NSOL, s.SOLVENT, {"SOL"}},    {"AGSET", s.NAG, s.AGENT, {"AG"}},
        {"DONSET", s.NDONOR, s.DONOR, {"DON"}},    {"BYPSET", s.NBYP, s.BYPRODUCT, {"BYP"}}};
    std::vector<std::pair<QZ_VarParamProp*, const char*>> counts;
    for (Role& r : roles)
      counts.emplace_back(&r.count, r.set == emptyRole ? "0" : r.components.size() == 2 ? "2" : "1");
    run(s, counts, [&](QZ_ZNGLOBAL& x) {
      for (Role& r : roles)
        if (r.set != emptyRole)
          for (size_t i = 0; i < r.components.size(); ++i)
            setText(*r.names.FindElement(static_cast<int>(i) + 1), r.components[i]);
      if (emptyRole != "TDBSEG") setText(x.TDB, "S1");
      QZ_StringSetIter t(x.ALLZNREACTIONS.fv());
      while (t.Next()) setText(*x.REACTION.FindElement(t.v()), "Yes");
    });
  }
};

TEST(ZNGlobalStatementRows, EveryRowIsDeclaredInOrder) {
  std::vector<int> listed;
  for (const auto& [n, row] : statementRows()) listed.push_back(n);
  ASSERT_EQ(listed.size(), 288u);
  EXPECT_EQ(QZ_ZNGLOBAL::AssignmentStatements().numbers(), listed);
}

// A new structure: index sets 1-10 before and after the statements, the two counts of 1 reaching
// their index sets in the second pass only; every type "No", so no rate parameter. The next calls
// repeat the same events.
TEST_F(ZNGlobalAssignmentsTest, ANewStructureAndARepeatedCall) {
  Object<QZ_ZNGLOBAL> s;
  s->SetDims();
  tekmo::recorder().clear();
  EXPECT_EQ(s->ExecuteAssignments(7, 3), 0);
  EXPECT_EQ(s->BaseA(), 6);
  EXPECT_EQ(s->BaseB(), 3);
  std::vector<std::string> sets = indexSets();
  ASSERT_EQ(sets.size(), 20u);
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(sets[k], std::to_string(k + 1) + " pass 0 {}");
    EXPECT_EQ(sets[10 + k], std::to_string(k + 1) + " pass 1 " + (k == 0 || k == 2 ? "{1}" : "{}"));
  }
  // The index sets frame the statements: pass 0 before 11, pass 1 last.
  std::vector<int> order;
  for (const tekmo::Event& e : tekmo::recorder().events())
    if (e.hasContext) order.push_back(e.stmt);
  EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 11),
            (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(std::vector<int>(order.end() - 10, order.end()),
            (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  const auto got = reached(*s);
  EXPECT_EQ(valuesOf(got, 11), std::vector<std::string>{"integer 1"});
  EXPECT_EQ(valuesOf(got, 17), std::vector<std::string>{"integer 1"});
  EXPECT_EQ(of(got, 76).size(), 28u);
  EXPECT_TRUE(of(got, 78).empty());
  EXPECT_EQ(text(s->RXNSET), "{}");
  EXPECT_TRUE(rateRowsReached(got).empty());

  s->SetDims();
  std::vector<std::vector<std::string>> calls;
  for (int call = 0; call < 2; ++call) {
    tekmo::recorder().clear();
    s->ExecuteAssignments(7, 3);
    calls.emplace_back();
    for (const tekmo::Event& e : tekmo::recorder().events())
      if (auto line = testsupport::recordedLine(e, s.get())) calls.back().push_back(*line);
  }
  EXPECT_EQ(calls[0], calls[1]);
  EXPECT_TRUE(problems().empty()) << ::testing::PrintToString(problems());
  EXPECT_EQ(indexSets()[0], "1 pass 0 {1}");
}

TEST_F(ZNGlobalAssignmentsTest, RolesFollowTheirCounts) {
  Object<QZ_ZNGLOBAL> s;
  setText(s->ComponentList, "A\"B\"M\"");
  run(*s, {{&s->NCAT, "4"}, {&s->NMON, "1"}, {&s->NSOL, "3"}}, [](QZ_ZNGLOBAL& x) {
    // CATALYST(2) keeps its empty name; M is a monomer and a solvent.
    for (const auto& [i, name] : {std::pair{1, "A"}, {3, "A"}, {4, "B"}})
      setText(*x.CATALYST.FindElement(i), name);
    setText(*x.MONOMER.FindElement(1), "M");
    for (const auto& [i, name] : {std::pair{1, "M"}, {2, "A"}, {3, "B"}})
      setText(*x.SOLVENT.FindElement(i), name);
  });
  EXPECT_EQ(text(s->CATSET), "{\"A\", \"B\"}");
  EXPECT_EQ(text(s->MONSET), "{\"M\"}");
  EXPECT_EQ(text(s->SOLSET), "{\"M\", \"A\", \"B\"}");
  EXPECT_EQ(keysOf(reached(*s), 12), (std::vector<std::string>{"1", "2", "3", "4"}));

  // Lowered to 2: place 3 leaves the set and gets no VALID list.
  setText(s->NSOL, "2");
  s->ExecuteAssignments(1, 0);
  s->SetDims();
  tekmo::recorder().clear();
  s->ExecuteAssignments(1, 0);
  EXPECT_EQ(text(s->SOLSET), "{\"M\", \"A\"}");
  EXPECT_EQ(keysOf(reached(*s), 30), (std::vector<std::string>{"1", "2"}));
  EXPECT_TRUE(problems().empty()) << ::testing::PrintToString(problems());
}

// NSITES from the option "SITES" as the component list holds it, SITES {1..NSITES}.
TEST_F(ZNGlobalAssignmentsTest, SitesFromTheOption) {
  struct Case {
    const char* literal;
    int nsites;
    const char* sites;
    size_t problems;
  };
  const Case cases[] = {{"3\"", 3, "{1, 2, 3}", 0}, {"2\"5\"", 2, "{1, 2}", 0},
                        {nullptr, 0, "{}", 0},      {"x\"", 0, "{}", 0},
                        {"-1\"", -1, "{}", 0},      {"1234567890123456789012345\"", 2147483647, "{}", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.literal ? c.literal : "(empty)");
    Object<QZ_ZNGLOBAL> s;
    if (c.literal) option(*s, "SITES", c.literal);
    s->SetDims();
    tekmo::recorder().clear();
    s->ExecuteAssignments(1, 0);
    EXPECT_EQ(s->NSITES.Integer(), c.nsites);
    EXPECT_EQ(text(s->SITES), c.sites);
    const auto got = reached(*s);
    EXPECT_EQ(of(got, 46).size(), c.problems ? 0u : 1u);
    size_t refused = 0;
    for (const std::string& p : problems()) refused += p.find("NSITES") != std::string::npos;
    EXPECT_EQ(refused, c.problems) << ::testing::PrintToString(problems());
  }
}

// Segments: SEGMENTS is the option, the VALID lists of SEGMON and TDB copy it (empty with it), TDBSEG
// holds TDB's name, nothing for an empty one.
TEST_F(ZNGlobalAssignmentsTest, SegmentsAndTheTerminalDoubleBond) {
  for (const char* segments : {"S1\"S2\"", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(segments ? segments : "(none)");
    Object<QZ_ZNGLOBAL> s;
    setText(s->ComponentList, "A\"");
    if (segments) option(*s, "SEGMENTS", segments);
    run(*s, {}, [&](QZ_ZNGLOBAL& x) {
      setText(*x.MONOMER.FindElement(1), "A");
      if (segments) setText(x.TDB, "S2");
    });
    const std::string want = segments ? "set {\"S1\", \"S2\"}" : "set {}";
    const auto got = reached(*s);
    EXPECT_EQ(keysOf(got, 42), std::vector<std::string>{"A"});
    EXPECT_EQ(valuesOf(got, 42), std::vector<std::string>{want});
    EXPECT_EQ(valuesOf(got, 43), std::vector<std::string>{want});
    EXPECT_EQ(text(s->TDBSEG), segments ? "{\"S2\"}" : "{}");
  }
}

// Selection: a type is on unless "No" in any case; "Hide" counts as on; a per-code set holds its own
// code only; a type switched off leaves RXNARRAY, RXNSET and its per-code set.
TEST_F(ZNGlobalAssignmentsTest, ReactionSelection) {
  Object<QZ_ZNGLOBAL> s;
  setText(s->ComponentList, "CAT\"");
  option(*s, "SITES", "1\"");
  run(*s, {}, [](QZ_ZNGLOBAL& x) {
    setText(*x.CATALYST.FindElement(1), "CAT");
    setText(*x.REACTION.FindElement("CHAIN-INI"), "Hide");
    setText(*x.REACTION.FindElement("PROPAGATION"), "Yes");
    setText(*x.REACTION.FindElement("TDB-POLY"), "Yes");
    setText(*x.REACTION.FindElement("ACT-SPON"), "Yes");
    setText(*x.REACTION.FindElement("DEACT-SPON"), "no");
  });
  EXPECT_EQ(text(s->RXNSET), "{\"SSA\", \"CI\", \"CP\", \"TDB\"}");
  const auto got = reached(*s);
  for (int k = 0; k < 28; ++k) {
    const std::string code = kCodes[k];
    const bool on = code == "SSA" || code == "CI" || code == "CP" || code == "TDB";
    EXPECT_EQ(valuesOf(got, 80 + k), std::vector<std::string>{on ? "set {\"" + code + "\"}" : "set {}"})
        << code;
  }
  EXPECT_EQ(keysOf(got, 78), (std::vector<std::string>{"ACT-SPON", "CHAIN-INI", "PROPAGATION", "TDB-POLY"}));
  EXPECT_EQ(keysOf(got, 108), std::vector<std::string>{"SSA, 1, CAT"});

  // ACT-SPON off again: its code leaves under 78, and nothing of SSA is reached.
  setText(*s->REACTION.FindElement("ACT-SPON"), "No");
  s->ExecuteAssignments(1, 0);
  s->SetDims();
  tekmo::recorder().clear();
  s->ExecuteAssignments(1, 0);
  EXPECT_EQ(text(s->SSASET), "{}");
  EXPECT_EQ(text(s->RXNSET), "{\"CI\", \"CP\", \"TDB\"}");
  EXPECT_STREQ(s->RXNARRAY.FindElement("ACT-SPON")->String(), "");
  for (int n = 108; n <= 113; ++n) EXPECT_TRUE(of(reached(*s), n).empty()) << n;
  EXPECT_TRUE(problems().empty()) << ::testing::PrintToString(problems());
}

// Two monomers, two sites, propagation on: every site and ordered pair of monomers, K0_ and AE_ valued
// 0 and fixed, ORD_ and TR_ fixed keeping their type defaults.
TEST_F(ZNGlobalAssignmentsTest, PropagationReachesEverySiteAndPairOfMonomers) {
  Object<QZ_ZNGLOBAL> s;
  setText(s->ComponentList, "CAT\"A\"B\"");
  option(*s, "SITES", "2\"");
  run(*s, {{&s->NMON, "2"}}, [](QZ_ZNGLOBAL& x) {
    setText(*x.MONOMER.FindElement(1), "A");
    setText(*x.MONOMER.FindElement(2), "B");
    setText(*x.REACTION.FindElement("PROPAGATION"), "Yes");
  });
  const auto got = reached(*s);
  const std::vector<std::string> keys = {"CP, 1, A, A", "CP, 1, A, B", "CP, 1, B, A", "CP, 1, B, B",
                                         "CP, 2, A, A", "CP, 2, A, B", "CP, 2, B, A", "CP, 2, B, B"};
  for (int n = 144; n <= 149; ++n) EXPECT_EQ(keysOf(got, n), keys) << n;
  EXPECT_EQ(rateRowsReached(got), (std::set<int>{144, 145, 146, 147, 148, 149}));
  EXPECT_EQ(s->ORD_CP.FindElement("CP", 2, "B", "A")->Real(), 1.0);
  EXPECT_EQ(s->TR_CP.FindElement("CP", 1, "A", "B")->Real(), 1000000.0);
  EXPECT_TRUE(problems().empty()) << ::testing::PrintToString(problems());
}

// Every type on and every role filled: each code reaches its own rows, all of them (SSD five, the
// chain transfers eight, the others six). Without sites only CCP and ACC are reached; an empty role
// set silences the codes that run over it.
TEST_F(ZNGlobalAssignmentsTest, WhichCodesReachTheirRateParameters) {
  EXPECT_EQ(rateRows("SSD"), (std::set<int>{236, 237, 238, 239, 240}));
  EXPECT_EQ(rateRows("CTM"), (std::set<int>{150, 151, 152, 153, 154, 155, 156, 157}));
  EXPECT_EQ(rateRows("ACC"), (std::set<int>{283, 284, 285, 286, 287, 288}));
  const auto reachedBy = [](const std::vector<std::string>& codes) {
    std::set<int> out;
    for (const std::string& c : codes) out.merge(rateRows(c));
    return out;
  };
  const std::vector<std::string> all(std::begin(kCodes), std::end(kCodes));
  const auto without = [&](const std::vector<std::string>& silenced) {
    std::vector<std::string> out;
    for (const std::string& c : all)
      if (std::find(silenced.begin(), silenced.end(), c) == silenced.end()) out.push_back(c);
    return out;
  };
  struct Case {
    const char* sites;
    std::string emptyRole;
    std::vector<std::string> silenced;
  };
  const Case cases[] = {
      {"2\"", "", {}},
      {"0\"", "", without({"CCP", "ACC"})},
      {"1\"", "CATSET", {"SSA", "SAC", "SAE", "SAH", "SAM", "ACC"}},
      {"1\"", "COCATSET", {"SAC", "CTC", "SDC", "CCP"}},
      {"1\"",
       "MONSET",
       {"SAM", "CI", "CP", "CTM", "CTA", "CTS", "CTC", "CTH", "CTE", "SCT", "SDM", "TDB", "ATA"}},
      {"1\"", "H2SET", {"SAH", "CTH", "SDH", "SIH", "SRH"}},
      {"1\"", "POISET", {"SDP", "CCP", "SIP", "SRP"}},
      {"1\"", "DONSET", {"SAE", "CTE", "SDE"}},
      {"1\"", "AGSET", {"CTA"}},
      {"1\"", "SOLSET", {"CTS"}},
      {"1\"", "PRECATSET", {"ACC"}},
      {"1\"", "TDBSEG", {"TDB"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sites) + " " + c.emptyRole);
    Object<QZ_ZNGLOBAL> s;
    everything(*s, c.sites, c.emptyRole);
    EXPECT_EQ(s->RXNSET.fv().SetSize(), 28);
    EXPECT_EQ(rateRowsReached(reached(*s)), reachedBy(without(c.silenced)));
    EXPECT_TRUE(problems().empty()) << ::testing::PrintToString(problems());
  }
}

}  // namespace
