// The mechanism's live moments, attribute rates and distribution parameters: the rows for a case
// with every attribute and three monomers, the orders of the blocks, their instance counts, the
// operators they state, the propagation moments' value for more than two monomers and the
// attribute elements the selection leaves out.
#include <functional>
#include <map>

#include "host/evaluate.h"
#include "tests/polymer/frmech2_rows.h"

namespace {

using frmech2::Case;
using frmech2::census;
using frmech2::MechanismEquationsTest;
using frmech2::Names;
using frmech2::setValue;

const char* const kEveryType[] = {"B-SCISSION",  "CHAIN-INI",  "CHAT-AGENT", "CHAT-MON", "CHAT-POL",
                                  "CHAT-SOL",    "INHIBITION", "INIT-CAT",   "INIT-DEC", "INIT-SP",
                                  "PROPAGATION", "SC-BRANCH",  "TERM-COMB",  "TERM-DIS"};

// Every reaction type, one component per role, the monomers given, every attribute selected.
Case everyType(const Names& monomers) {
  Case c;
  c.components = {"INI", "CO", "AG", "INH", "SOL", "CAT", "POL"};
  c.components.insert(c.components.end(), monomers.begin(), monomers.end());
  c.monomers = monomers;
  c.coinitiators = {"CO"};
  c.agents = {"AG"};
  c.inhibitors = {"INH"};
  c.solvents = {"SOL"};
  c.catalysts = {"CAT"};
  c.specialMonomers = {monomers.front()};
  c.polyAtt = {"ZMOM", "SFLOW", "SMOM", "TMOM", "LSMOM", "LCB", "SCB", "LEFLOW", "LSFLOW"};
  c.reactions.clear();
  for (const char* key : kEveryType) c.reactions[key] = "Yes";
  return c;
}

class LiveMomentsTest : public MechanismEquationsTest {
 protected:
  size_t position(const std::string& name) const {
    const auto& eqs = equations().equations();
    for (size_t at = 0; at < eqs.size(); ++at)
      if (eqs[at].name == name) return at;
    throw std::runtime_error("no " + name);
  }
  double residual(const std::string& name) const {
    const tekmo::Evaluation r = tekmo::residualOf(equations(), position(name));
    EXPECT_TRUE(r.ok) << r.error;
    return r.value;
  }
};

// Three monomers with the segment and moment attributes, every type and the switch on in lower case;
// then without them, so the steady-state forms stand in their places.
TEST_F(LiveMomentsTest, ThreeMonomersWithAndWithoutTheAttributes) {
  Case c = everyType({"M1", "M2", "M3"});
  c.globals = {{"DISTRIBUTION", "on"}};
  expectCase(c);
  c.polyAtt = {"ZMOM", "SFLOW", "SMOM", "TMOM"};
  c.globals = {{"DISTRIBUTION", "Off"}};
  expectCase(c);
}

// The blocks monomer by monomer, and the balance of ends for every monomer but AMON's.
TEST_F(LiveMomentsTest, Orders) {
  Case c;
  c.components = {"INI", "A", "B", "P1", "P2"};
  c.monomers = {"A", "B"};
  c.polymer = {"P1", "P2"};
  c.polyAtt = {"ZMOM", "SFLOW", "LEFLOW"};
  // The live total SMU0 has no equation (LiveTotalWithoutEquation), and a product that holds both
  // polymers states each attribute twice: both are told, and the rows stay as stated.
  expectCase(c, false, 2);
  c.polyAtt = {"ZMOM", "SFLOW"};
  c.structureValues = {{"AMON", "B"}};
  expectCase(c, false, 1);
  EXPECT_EQ(count("QZ_Eqn53"), 1u);
  c.monomers = {"A"};
  c.structureValues = {{"AMON", "A"}};
  expectCase(c, false, 1);
  EXPECT_EQ(count("QZ_Eqn53"), 0u);
  EXPECT_EQ(count("QZ_Eqn63"), 1u);
}

// With "LEFLOW" nothing states SMU0, which the steady-state first and second moments name: the
// equations stay as stated and registration reports once, naming the moments that need it.
TEST_F(LiveMomentsTest, LiveTotalWithoutEquation) {
  struct Row {
    Names polyAtt;
    Names named;  // in the one error; none expected when empty
  };
  const Row rows[] = {
      {{"ZMOM", "SFLOW", "LEFLOW"}, {"SMU0", "first moment (no \"LSFLOW\")"}},
      {{"ZMOM", "SFLOW", "LEFLOW", "LSFLOW", "TMOM"}, {"SMU0", "second moment (\"TMOM\" without \"LSMOM\")"}},
      {{"ZMOM", "SFLOW", "LEFLOW", "TMOM"}, {"first moment", " and the steady-state second moment"}},
      {{"ZMOM", "SFLOW", "LEFLOW", "LSFLOW", "TMOM", "LSMOM"}, {}},
      {{"ZMOM", "SFLOW", "TMOM"}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.polyAtt));
    Case c;
    c.polyAtt = row.polyAtt;
    const Names problems = expectCase(c, false, row.named.empty() ? 0 : 1);
    if (problems.size() != 1) continue;
    EXPECT_EQ(problems[0].rfind("error in LEFLOW: ", 0), 0u) << problems[0];
    for (const std::string& word : row.named) EXPECT_NE(problems[0].find(word), std::string::npos) << word;
  }
}

// Instances of the groups 162 to 172 by the number of monomers, polymers and components, the
// selection and the switch.
TEST_F(LiveMomentsTest, InstanceCounts) {
  struct Row {
    Names monomers, polymer, polyAtt;
    bool propagation;
    const char* distribution;
    std::vector<int> counts;  // groups 162 .. 172
  };
  const Names attributes = {"ZMOM", "SFLOW", "LEFLOW", "LSFLOW", "TMOM", "LSMOM"};
  Names all = attributes;
  all.insert(all.end(), {"SMOM", "LCB", "SCB"});
  const Row rows[] = {
      {{}, {}, {"ZMOM", "SFLOW"}, true, "Off", {2, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0}},
      {{"M1"}, {"P1"}, attributes, true, "ON", {3, 3, 2, 1, 1, 0, 1, 0, 0, 3, 2}},
      {{"M1", "M2"}, {"P1", "P2"}, all, true, "on", {8, 7, 3, 1, 2, 1, 1, 1, 1, 5, 2}},
      {{"M1", "M2", "M3"}, {}, {"ZMOM", "SFLOW", "TMOM"}, true, "Off", {10, 7, 1, 1, 3, 0, 1, 0, 0, 4, 0}},
      {{"M1", "M2", "M3"}, {"P1", "P2"}, {"ZMOM", "SFLOW"}, false, "On", {8, 7, 0, 1, 3, 0, 0, 0, 0, 6, 2}},
  };
  for (const Row& row : rows) {
    Case c;
    c.components = {"INI"};
    c.components.insert(c.components.end(), row.monomers.begin(), row.monomers.end());
    c.components.insert(c.components.end(), row.polymer.begin(), row.polymer.end());
    c.monomers = row.monomers;
    c.polymer = row.polymer;
    c.polyAtt = row.polyAtt;
    c.reactions = {{"PROPAGATION", row.propagation ? "Yes" : "No"}};
    c.globals = {{"DISTRIBUTION", row.distribution}};
    SCOPED_TRACE(testing::Message() << row.monomers.size() << " monomers, " << row.polymer.size()
                                    << " polymers, " << row.polyAtt.size() << " attributes");
    // A product with the polymer in it takes one polymer: none, or two that state each attribute
    // twice, is one line of the run; the rows are stated all the same.
    const Names problems = run(c);
    EXPECT_EQ(problems.size(), row.polymer.size() != 1 ? 1u : 0u) << testing::PrintToString(problems);
    for (const std::string& p : problems) EXPECT_EQ(p.rfind("error in POLYMER: ", 0), 0u) << p;
    std::vector<int> counts(11, 0);
    for (const auto& eq : equations().equations())
      if (eq.offset >= 162 && eq.offset <= 172) ++counts[static_cast<size_t>(eq.offset - 162)];
    EXPECT_EQ(counts, row.counts);
  }
}

// The operators of a stated equation with every list's operand written once.
std::vector<int> operatorsOnce(const tekmo::StatedEquation& eq) {
  std::vector<int> out;
  using K = tekmo::PrefixNode::Kind;
  // Walks the node at i and what it holds; keep says whether its operators are written.
  std::function<size_t(size_t, bool)> walk = [&](size_t i, bool keep) -> size_t {
    const tekmo::PrefixNode& node = eq.nodes.at(i);
    if (node.kind != K::Op) return i + 1;
    if (keep) out.push_back(node.code);
    if (node.code == EOP_SIGMA) {
      size_t at = i + 1;
      for (bool firstItem = true; eq.nodes.at(at).kind != K::Op || eq.nodes.at(at).code != EOP_END_LIST;
           firstItem = false)
        at = walk(at, keep && firstItem);
      if (keep) out.push_back(EOP_END_LIST);
      return at + 1;
    }
    size_t at = i + 1;
    const int operands = node.code == EOP_SQRT || node.code == EOP_TERM ? 1 : 2;
    for (int k = 0; k < operands; ++k) at = walk(at, keep);
    return at;
  };
  walk(0, true);
  return out;
}

// The operators of the rates with one operand per list, and the counts of the second moment's two
// forms without reactions, with one monomer and with two.
TEST_F(LiveMomentsTest, Census) {
  Case c = everyType({"M1", "M2"});
  c.polyAtt = {"ZMOM", "SFLOW", "SMOM", "TMOM"};
  c.globals = {{"DISTRIBUTION", "On"}};
  EXPECT_EQ(run(c), Names{});
  const std::map<std::string, std::vector<int>> lists = {
      {"QZ_Eqn68", {20, 21, 21, 22, 20, 19, 19, 44, 21, 21, 0,  44, 21, 21, 24, 19,
                    21, 24, 19, 24, 19, 0,  44, 21, 21, 0,  44, 21, 21, 21, 0}},
      {"QZ_Eqn69", {20, 21, 21, 22, 19, 19, 21, 21, 44, 21, 21, 24, 19, 21,
                    24, 19, 24, 19, 0,  19, 44, 21, 21, 0,  44, 21, 21, 0}},
      {"QZ_Eqn70",
       {20, 21, 21, 22, 19, 19, 44, 21, 21, 0,  44, 21, 21, 24, 19, 21, 24, 19, 24, 19, 0,  19, 19, 44, 21,
        21, 0,  44, 21, 21, 19, 21, 21, 0,  19, 44, 19, 21, 21, 21, 21, 21, 21, 0,  44, 21, 21, 21, 21, 0}},
      {"QZ_Eqn71", {20, 21, 21, 22, 19, 19, 44, 21, 21, 0, 44, 21, 21, 24, 19, 21, 24,
                    19, 24, 19, 0,  19, 19, 44, 21, 21, 0, 44, 21, 21, 19, 19, 21, 21,
                    21, 21, 0,  19, 44, 21, 21, 21, 21, 0, 44, 21, 21, 21, 21, 21, 0}},
      {"QZ_Eqn75", {20, 21, 21, 22, 44, 21, 21, 0,  19, 19, 44, 21, 21, 0,  44, 21, 21, 0,
                    19, 19, 44, 21, 21, 0,  44, 21, 21, 0,  19, 44, 21, 21, 0,  44, 21, 0}}};
  for (const auto& [name, list] : lists) EXPECT_EQ(operatorsOnce(first(name)), list) << name;

  struct Row {
    const char* what;
    Names monomers;
    bool reactions;
    std::vector<int> withLSMOM, without;  // operators, doubles, integers, terms
  };
  const Row rows[] = {{"no reaction, no monomer", {}, false, {27, 2, 0, 2}, {26, 0, 0, 3}},
                      {"one monomer", {"M1"}, true, {58, 2, 1, 35}, {48, 0, 1, 32}},
                      {"two monomers", {"M1", "M2"}, true, {144, 2, 4, 124}, {83, 0, 4, 81}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Case r;
    r.components = {"CO", "POL"};
    r.components.insert(r.components.end(), row.monomers.begin(), row.monomers.end());
    r.initiators = {};
    r.monomers = row.monomers;
    r.reactions.clear();
    if (row.reactions) {
      r.coinitiators = {"CO"};
      r.specialMonomers = {"M1"};
      for (const char* key :
           {"CHAIN-INI", "INIT-SP", "CHAT-MON", "PROPAGATION", "TERM-COMB", "TERM-DIS", "CHAT-POL"})
        r.reactions[key] = "Yes";
    }
    r.polyAtt = {"ZMOM", "SFLOW", "TMOM", "LSMOM"};
    EXPECT_EQ(run(r), Names{});
    EXPECT_EQ(census(first("QZ_Eqn66")), row.withLSMOM);
    r.polyAtt = {"ZMOM", "SFLOW", "TMOM"};
    EXPECT_EQ(run(r), Names{});
    EXPECT_EQ(census(first("QZ_Eqn67")), row.without);
  }
}

// With three monomers the propagation of the second moment adds 2 · FEG(n) times every monomer's
// MU1, once per pair, in both rates that state it; the live moments' shares are zero at their products.
TEST_F(LiveMomentsTest, PropagationMomentsAndShares) {
  Case c;
  const Names monomers = {"M1", "M2", "M3"};
  c.components = {"M1", "M2", "M3", "POL"};
  c.initiators = {};
  c.monomers = monomers;
  c.polyAtt = {"ZMOM", "SFLOW", "SMOM", "TMOM", "LSMOM"};
  c.reactions = {{"PROPAGATION", "Yes"}};
  EXPECT_EQ(run(c), Names{});
  QZ_FREERADICAL2* model = holder();
  ASSERT_NE(model, nullptr);
  auto* rates = dynamic_cast<QZ_ARRAY_S<QZ_POLATTRATES>*>(model->RSCALAR.ExternalLink());
  ASSERT_NE(rates, nullptr);
  for (const char* key : {"LSMOM", "SMOM"}) {
    setValue(rates->Find(key), 0);
    setValue(mechanism->POLSCALES.Find(key), 1);
  }
  setValue(&mechanism->MU2, 0);
  std::map<std::string, double> conc, mu0, mu1, feg;
  double sumMU1 = 0;
  for (size_t i = 0; i < monomers.size(); ++i) {
    const std::string& m = monomers[i];
    conc[m] = 0.5 + static_cast<double>(i);
    mu0[m] = 2.0 + 0.25 * static_cast<double>(i);
    mu1[m] = 3.0 - 0.5 * static_cast<double>(i);
    feg[m] = 0.1 * static_cast<double>(i + 1);
    sumMU1 += mu1[m];
    setValue(mechanism->CONC.Find(m.c_str()), conc[m]);
    setValue(mechanism->MU0.Find(m.c_str()), mu0[m]);
    setValue(mechanism->MU1.Find(m.c_str()), mu1[m]);
    setValue(mechanism->FEG.Find(m.c_str()), feg[m]);
  }
  double propagation = 0;
  for (size_t a = 0; a < monomers.size(); ++a)
    for (size_t b = 0; b < monomers.size(); ++b) {
      const std::string &n = monomers[a], &m = monomers[b];
      const double k = 1.0 + static_cast<double>(a) + 3.0 * static_cast<double>(b);
      setValue(mechanism->K_CP.Find("CP", n.c_str(), m.c_str()), k);
      propagation += k * conc[m] * (mu0[n] + 2 * feg[n] * sumMU1);
    }
  for (const char* name : {"QZ_Eqn66", "QZ_Eqn70"})
    EXPECT_NEAR(residual(name), -0.001 * propagation, 1e-12 * propagation) << name;

  const double smu0 = 7.25, smu1 = 3.5;
  setValue(&mechanism->SMU0, smu0);
  setValue(&mechanism->SMU1, smu1);
  for (size_t i = 0; i < monomers.size(); ++i) {
    const char* m = monomers[i].c_str();
    const double fpl = 0.2 + 0.3 * static_cast<double>(i);
    setValue(mechanism->FPL.Find(m), fpl);
    setValue(mechanism->MU0.Find(m), feg[monomers[i]] * smu0);
    setValue(mechanism->MU1.Find(m), fpl * smu1);
  }
  for (size_t at = 0; at < equations().equations().size(); ++at) {
    const std::string& name = equations().equations()[at].name;
    if (name != "QZ_Eqn57" && name != "QZ_Eqn64") continue;
    const tekmo::Evaluation r = tekmo::residualOf(equations(), at);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.value, 0.0) << name;
  }
}

// The zeroth-moment rate names ZMOM's elements: without that attribute selected it is skipped in
// both interpreters, recorded; without chain initiation every segment flow keeps its equation.
TEST_F(LiveMomentsTest, AttributesTheRatesName) {
  Case c;
  c.polyAtt = {"SFLOW", "SMOM"};
  c.reactions = {{"PROPAGATION", "Yes"}, {"CHAIN-INI", "No"}};
  const Names problems = run(c);
  ASSERT_FALSE(problems.empty());
  for (const std::string& p : problems) EXPECT_NE(p.find("\"ZMOM\""), std::string::npos) << p;
  EXPECT_EQ(count("QZ_Eqn68"), 0u);
  EXPECT_EQ(count("QZ_Eqn69"), 2u);
  EXPECT_EQ(tekmo::crossCheck(equations(), mechanism), Names{});
}

}  // namespace
