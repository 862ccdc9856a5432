// The reactor's first equations held against the rows of their tables: the links to its property and
// flash elements, the fire and total heat, the outlet-flash links, the feed dummies, the mass holdups
// and inlet mixing, the component balances, the volumes, residence times, densities and
// concentrations. Which rows a case states is worked out here from the rows' conditions, apart from
// the library's control structure.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "declarations/equations/arena.h"
#include "host/flowsheet.h"
#include "host/run/driver.h"
#include "host/text.h"
#include "tests/reactor/reactor_fixture.h"
#include "tests/support/equation_rows.h"

namespace {

using namespace testsupport::rows;
using reactor::Reactor;
using reactor::setText;

// Read on the first call and kept in a static for the whole run, as are the other three tables.
// The addresses that allFiles() collects therefore stay valid, and no table is read twice however
// many cases a test states.
const RowFile& links() {
  static const RowFile f("reactor_submodel_links.rows");
  return f;
}
const RowFile& outlets() {
  static const RowFile f("reactor_outlet_flash_and_mixing.rows");
  return f;
}
const RowFile& balances() {
  static const RowFile f("reactor_component_balances.rows");
  return f;
}
const RowFile& volumes() {
  static const RowFile f("reactor_volumes_densities.rows");
  return f;
}
// Kept in the order of the row numbers: the links end at 112, the outlets at 195, the balances at
// 217 and the volumes at 281.
const std::vector<const RowFile*>& allFiles() {
  static const std::vector<const RowFile*> files = {&links(), &outlets(), &balances(), &volumes()};
  return files;
}

// The options and connections of one reactor.
struct Case {
  std::string phases = "Vapor-Liquid";
  std::string trueComps = "No";
  std::string init = "No";
  std::string exported = "No";
  std::string phaseVolSpec = "No";
  bool reverseFlow = false;  // GLOBALRFLOW and PDRIVEN
  bool pdriven = false;      // PDRIVEN alone (with reverseFlow false)
  std::string disengage = "No";
  std::string overflow = "1st order";
  std::string reactPhase = "Condensed";
  bool fire = false;
  std::string standard = "API-521";
  std::string vessel = "Vertical";
  // Each type t also becomes an element USR(t, 1) with its own component list; an empty list makes
  // rows 97-99 state nothing.
  std::vector<int> userTypes;  // NURTYPE
  std::vector<std::string> components = {"A", "B", "C"};
  // By default C belongs to the reactor but not to the elements, so a link over shared components
  // is due for A and B and not for C.
  std::vector<std::string> elementComponents = {"A", "B"};  // of every property or flash element
  std::vector<std::string> feeds = {"S1"};
  std::vector<std::string> products = {"P1"};
  // Read by the same index as products and without a bounds check, here and in state(), so it
  // needs at least as many entries as products.
  std::vector<std::string> productPhases = {"Mixed"};
  std::vector<std::string> vapours, liquids;
};

// Case is folded because the tests spell options in several ways on purpose, such as "vapor-only"
// or "2nd order"; the expectation has to treat these as the reactor does.
bool is(const std::string& value, const char* literal) { return tekmo::equalFolded(value, literal); }
bool oneOf(const std::string& value, std::initializer_list<const char*> literals) {
  for (const char* l : literals)
    if (is(value, l)) return true;
  return false;
}

// Must name the same elements that state() gives elementComponents to; otherwise the expected sets
// and the reactor's real lists drift apart.
const char* const kElements[] = {"PVAP",     "PLIQ",     "PELIQ",   "PLIQW", "PFLASH2",
                                 "PEFLASH2", "PFLASH2W", "PFLASH3", "PLIQL2"};

// Gives the rows' index sets their members, keyed by the text a set goes by, for example "USR(3,
// 1).ComponentList" for user type 3. Lists are entered for elements that the phase case does not
// make as well; this does no harm, since rows that belong to another phase case are not added.
Sets setsOf(const Case& c) {
  Sets s{{"ComponentList", texts(c.components)},
         {"IN_F.ConnectionSet", texts(c.feeds)},
         {"OUT_P.ConnectionSet", texts(c.products)},
         {"OUT_V.ConnectionSet", texts(c.vapours)},
         {"OUT_L.ConnectionSet", texts(c.liquids)}};
  for (const char* e : kElements) s[std::string(e) + "(1).ComponentList"] = texts(c.elementComponents);
  s["NURTYPE"] = ints(c.userTypes);
  for (int t : c.userTypes) s["USR(" + std::to_string(t) + ", 1).ComponentList"] = texts(c.elementComponents);
  return s;
}

// Writes a set literal with a quote after each name: {"A", "B"} becomes A"B", and an empty list
// becomes empty text.
std::string names(std::vector<std::string> list) {
  std::string text;
  for (const auto& n : list) text += n + "\"";
  return text;
}

std::string eqn(int n) { return "QZ_Eqn" + std::to_string(n); }

// Rows first..last of a file, in order.
void addRange(Expected& e, const RowFile& f, int first, int last, const Binding& outer = {}) {
  // Both ends count, so first equal to last adds one row; expectLinks uses this for 106 to 106 on
  // a vessel that is not vertical.
  for (int n = first; n <= last; ++n) e.add(f[eqn(n)], outer);
}

// Pins one index of a row to a single key, so that the row is expected for that key alone:
// bind("k", "S1") on row 181 asks for the statement of feed S1.
Binding bind(const char* variable, const std::string& value) { return {{variable, Value{false, value}}}; }

// ---- the rows a case states, from the tables' conditions -----------------------------------------

void expectLinks(const Case& c, Expected& e) {
  // The phase conditions exclude one another, so at most one of the ranges up to row 96 is added.
  // TRUECOMPS splits just Liquid-Only and Vapor-Liquid; the other phase cases have a single range
  // whatever its value.
  const auto& f = links();
  const std::string& ph = c.phases;
  if (is(ph, "Vapor-Only")) addRange(e, f, 1, 6);
  if (is(ph, "Liquid-Only") && is(c.trueComps, "No")) addRange(e, f, 7, 12);
  if (is(ph, "Liquid-Only") && is(c.trueComps, "Yes")) addRange(e, f, 13, 19);
  if (is(ph, "Liquid-FreeWater")) addRange(e, f, 20, 33);
  if (is(ph, "Vapor-Liquid") && is(c.trueComps, "No")) addRange(e, f, 34, 43);
  if (is(ph, "Vapor-Liquid") && is(c.trueComps, "Yes")) addRange(e, f, 44, 54);
  if (is(ph, "Vapor-Liquid-FreeWater")) addRange(e, f, 55, 68);
  if (is(ph, "Vapor-Liquid-Liquid")) addRange(e, f, 69, 82);
  if (is(ph, "Liquid-Liquid")) addRange(e, f, 83, 96);
  // Added in each phase case; how often they are stated depends on the user types, and with none
  // they give no statement.
  addRange(e, f, 97, 99);
  // Of the seven phase cases tested, this leaves Vapor-Liquid and Vapor-Liquid-Liquid. In the
  // others the fire option has no effect and row 111 is stated as if it were off.
  const bool fireCase = c.fire && !oneOf(ph, {"Vapor-Only", "Liquid-Only", "Liquid-FreeWater",
                                              "Liquid-Liquid", "Vapor-Liquid-FreeWater"});
  if (fireCase) {
    addRange(e, f, 100, 105);
    const bool vertical = is(c.vessel, "Vertical");
    // A vertical vessel adds one more row under NFPA-30 and API-2000, while the single row of
    // API-521 does not depend on the vessel.
    if (is(c.standard, "NFPA-30")) addRange(e, f, 106, vertical ? 107 : 106);
    if (is(c.standard, "API-2000")) addRange(e, f, 108, vertical ? 109 : 108);
    if (is(c.standard, "API-521")) e.add(f["QZ_Eqn110"]);
  } else {
    e.add(f["QZ_Eqn111"]);
  }
  e.add(f["QZ_Eqn112"]);
}

void expectOutlets(const Case& c, Expected& e) {
  const auto& f = outlets();
  // PHASEVOLSPEC is looked at only for an exported model; without export the same rows are due
  // whether it is Yes or No.
  const bool exported = !is(c.exported, "No"), volSpec = !is(c.phaseVolSpec, "No");
  if (is(c.phases, "Vapor-Liquid")) {
    const bool plain = is(c.trueComps, "No");
    if (!exported) {
      addRange(e, f, plain ? 113 : 117, plain ? 116 : 120);
    } else {
      e.add(f["QZ_Eqn121"]);
      addRange(e, f, plain ? 122 : 126, plain ? 125 : 129);
      addRange(e, f, volSpec ? 134 : 130, volSpec ? 136 : 133);
    }
  } else if (is(c.phases, "Vapor-Liquid-Liquid") || is(c.phases, "Vapor-Liquid-FreeWater")) {
    // The two phase cases have blocks of 22 rows laid out alike, so one set of offsets serves
    // both. From 137: not exported gives 137-141; exported gives 142-149, then 150-154, or 155-158
    // with phase volumes specified. From 159 the same offsets end at 180.
    const int first = is(c.phases, "Vapor-Liquid-Liquid") ? 137 : 159;
    if (!exported) {
      addRange(e, f, first, first + 4);
    } else {
      addRange(e, f, first + 5, first + 12);
      addRange(e, f, first + (volSpec ? 18 : 13), first + (volSpec ? 21 : 17));
    }
  }
  // These two rows are due once per feed, with or without initialisation; a reactor without feeds
  // states neither.
  for (const auto& k : c.feeds) e.add(f["QZ_Eqn181"], bind("k", k)).add(f["QZ_Eqn182"], bind("k", k));
  e.add(f["TotalMass"]).add(f["MassHoldups"]);
  if (is(c.init, "No")) return;
  // Exactly one feed has its own pair of rows. No feed at all takes the same pair as several,
  // where the sum is simply empty.
  const bool oneFeed = c.feeds.size() == 1;
  e.add(f["QZ_Eqn185"])
      .add(f[oneFeed ? "QZ_Eqn186" : "QZ_Eqn187"])
      .add(f[oneFeed ? "QZ_Eqn188" : "QZ_Eqn189"]);
  // The position in this list is the offset from row 190, so the order matters: Mixed is 190,
  // Vapor 191, Liquid 192, Liquid1 193 and Liquid2 194. Each product adds the one row that matches
  // its phase.
  const char* const phases[] = {"Mixed", "Vapor", "Liquid", "Liquid1", "Liquid2"};
  for (size_t k = 0; k < c.products.size(); ++k)
    for (int n = 0; n < 5; ++n)
      if (is(c.productPhases[k], phases[n])) e.add(f[eqn(190 + n)], bind("k", c.products[k]));
  e.add(f["QZ_Eqn195"]);
}

void expectBalances(const Case& c, Expected& e) {
  const auto& f = balances();
  const std::string& ph = c.phases;
  const bool l3 = oneOf(ph, {"Liquid-FreeWater", "Liquid-Liquid", "Liquid-Only"});
  const bool vl3 = oneOf(ph, {"Vapor-Liquid", "Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"});
  // Initialisation replaces the balances altogether: one row per component and nothing else from
  // this table.
  if (!is(c.init, "No")) {
    for (const auto& comp : c.components)
      e.add(f[l3 || is(ph, "Vapor-Only") ? "QZ_Eqn216" : "QZ_Eqn217"], bind("c", comp));
    return;
  }
  // Follows reverseFlow alone, because reverse flow needs GLOBALRFLOW and PDRIVEN together; a case
  // that sets just pdriven keeps the plain forms.
  const bool rf = c.reverseFlow, plain = is(c.trueComps, "NO");
  if (is(ph, "Vapor-Only")) {
    e.add(f[rf ? "QZ_Eqn196" : "QZ_Eqn197"]).add(f["QZ_Eqn198"]).add(f["QZ_Eqn199"]);
    return;
  }
  if (!l3 && !vl3) return;
  const int base = l3 ? 200 : 208;  // the reverse-flow forms; the plain ones three rows on
  // Each block of eight rows holds three reverse-flow forms, three plain forms and two closing
  // rows. For a liquid case without reverse flow, form is 200 + 3 = 203 for apparent components,
  // or 204 and 205 for true ones; the closing rows are 206 and 207.
  const int form = base + (rf ? 0 : 3);
  for (const auto& comp : c.components) {
    if (plain) {
      e.add(f[eqn(form)], bind("c", comp));
    } else {
      // Added as a pair within the component loop, so the two rows alternate from component to
      // component instead of forming two runs.
      e.add(f[eqn(form + 1)], bind("c", comp)).add(f[eqn(form + 2)], bind("c", comp));
    }
  }
  e.add(f[eqn(base + 6)]).add(f[eqn(base + 7)]);
}

void expectVolumes(const Case& c, Expected& e) {
  const auto& f = volumes();
  const std::string& ph = c.phases;
  const bool vl3 = oneOf(ph, {"Vapor-Liquid", "Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"});
  if (is(ph, "Vapor-Only")) addRange(e, f, 218, 221);
  if (is(ph, "Liquid-Only")) addRange(e, f, 222, 225);
  if (oneOf(ph, {"Liquid-FreeWater", "Liquid-Liquid"})) addRange(e, f, 226, 230);
  if (vl3) {
    addRange(e, f, 231, 234);
    // Without disengagement the overflow law is not consulted at all. With it, "1st order" states
    // 239 by itself, and any other law states 240, followed by 241 or 242 for the two second-order
    // laws.
    if (is(c.disengage, "No")) {
      addRange(e, f, 235, 236);
    } else {
      addRange(e, f, 237, 238);
      if (is(c.overflow, "1st order")) {
        e.add(f["QZ_Eqn239"]);
      } else {
        e.add(f["QZ_Eqn240"]);
        if (is(c.overflow, "2nd Order")) e.add(f["QZ_Eqn241"]);
        if (is(c.overflow, "2nd Order + Correction")) e.add(f["QZ_Eqn242"]);
      }
    }
  }
  if (oneOf(ph, {"Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"})) addRange(e, f, 243, 247);
  if (vl3) {
    // A REACTPHASE that is neither of these two states neither row, while 250 is due in any case.
    if (is(c.reactPhase, "Vapor")) e.add(f["QZ_Eqn248"]);
    if (is(c.reactPhase, "Condensed")) e.add(f["QZ_Eqn249"]);
    e.add(f["QZ_Eqn250"]);
  }
  if (is(c.exported, "Yes")) {
    e.add(f["QZ_Eqn251"]);
    if (vl3) addRange(e, f, 252, 253);
  }
  if (is(ph, "Vapor-Only")) addRange(e, f, 254, 256);
  if (is(ph, "Liquid-Only")) addRange(e, f, 257, 259);
  if (oneOf(ph, {"Liquid-FreeWater", "Liquid-Liquid"})) addRange(e, f, 260, 266);
  if (is(ph, "Vapor-Liquid")) addRange(e, f, 267, 270);
  if (oneOf(ph, {"Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"})) addRange(e, f, 271, 278);
  // One row per component, picked by phase: 279 for vapour, 280 for liquid and 281 for the rest.
  e.add(f[is(ph, "Vapor-Only") ? "QZ_Eqn279" : is(ph, "Liquid-Only") ? "QZ_Eqn280" : "QZ_Eqn281"]);
}

Expected expectedFor(const Case& c) {
  Expected e(setsOf(c));
  expectLinks(c, e);
  expectOutlets(c, e);
  expectBalances(c, e);
  expectVolumes(c, e);
  return e;
}

// ---- the reactor of a case ------------------------------------------------------------------------

class CoreEquations : public reactor::ReactorTest {
 protected:
  void TearDown() override {
    r.reset();
    ReactorTest::TearDown();
  }

  // Makes the reactor of the case, runs the lifecycle and returns what the reactor stated.
  const tekmo::ModelEquations& state(const Case& c) {
    // The old reactor is destroyed before the host is reset, and the new one is made only after
    // the global is set. The reference returned points into r, so it ends with the next call.
    r.reset();
    testsupport::resetHost();
    std::string why;
    EXPECT_TRUE(tekmo::flowsheet().SetGlobalText("GLOBALRFLOW", c.reverseFlow ? "TRUE" : "FALSE", &why))
        << why;
    r = std::make_unique<Reactor>();
    QZ_VORTA3& x = **r;
    setText(x.ComponentList, names(c.components).c_str());
    setText(x.VALIDPHASES, c.phases.c_str());
    setText(x.TRUECOMPS, c.trueComps.c_str());
    setText(x.INIT, c.init.c_str());
    setText(x.ISEXPORTEDSSMODEL, c.exported.c_str());
    setText(x.PHASEVOLSPEC, c.phaseVolSpec.c_str());
    setText(x.PDRIVEN, c.reverseFlow || c.pdriven ? "TRUE" : "FALSE");
    setText(x.DISENGSWT, c.disengage.c_str());
    setText(x.DISENGOVERFLW, c.overflow.c_str());
    setText(x.REACTPHASE, c.reactPhase.c_str());
    setText(x.DOFIRECALCS, c.fire ? "TRUE" : "FALSE");
    setText(x.FIRESTANDARD, c.standard.c_str());
    setText(x.VSTYPE, c.vessel.c_str());
    // The same literal form as names(), with numbers: types 1 and 3 give 1"3".
    std::string types;
    for (int t : c.userTypes) types += std::to_string(t) + "\"";
    setText(x.NURTYPE, types.c_str());
    auto connect = [](auto& port, const std::vector<std::string>& list) {
      for (const auto& n : list) EXPECT_NE(port.CreateConnectionPort(n.c_str(), 0), nullptr) << n;
    };
    connect(x.IN_F, c.feeds);
    connect(x.OUT_P, c.products);
    connect(x.OUT_V, c.vapours);
    connect(x.OUT_L, c.liquids);
    std::vector<std::string> problems;
    // The elements keyed by product, user type or number are made here from the sets and
    // connections given above, so their own values can be set only afterwards.
    tekmo::prepare(x, problems);
    for (size_t k = 0; k < c.products.size(); ++k)
      if (auto* phase = dynamic_cast<QZ_VarParamProp*>(x.P_OUTPHASE.Find(c.products[k].c_str())))
        setText(*phase, c.productPhases[k].c_str());
    for (int t : c.userTypes)
      if (auto* model = dynamic_cast<QZ_ModelType*>(x.USR.Find(t, 1)))
        setText(model->ComponentList, names(c.elementComponents).c_str());
    // Find gives null for an element this phase case does not have; the cast then yields null as
    // well and the element is passed over.
    for (QZ_Type* element :
         {x.PVAP.Find(1), x.PLIQ.Find(1), x.PELIQ.Find(1), x.PLIQW.Find(1), x.PFLASH2.Find(1),
          x.PEFLASH2.Find(1), x.PFLASH2W.Find(1), x.PFLASH3.Find(1), x.PLIQL2.Find(1)})
      if (auto* model = dynamic_cast<QZ_ModelType*>(element))
        setText(model->ComponentList, names(c.elementComponents).c_str());
    tekmo::recorder().clear();  // the elements that this phase case does not make were looked for
    tekmo::stateEquations(x, problems);
    // The list was not emptied after prepare, so whatever prepare put in it fails the case here
    // too.
    EXPECT_EQ(problems, std::vector<std::string>{});
    EXPECT_EQ(reactor::ReactorTest::problems(), std::vector<std::string>{});
    return x.Equations();
  }

  // Compares what the reactor states with the expectation worked out from the tables; tests add
  // their own counts afterwards, reading the reactor that state() left in r.
  void expectCase(const Case& c) {
    const tekmo::ModelEquations& stated = state(c);
    expectStated(stated, r->get(), allFiles(), expectedFor(c));
  }

  // The names stated from one file, in order.
  std::vector<std::string> statedFrom(const RowFile& f) const {
    std::vector<std::string> out;
    for (const auto& eq : (*r)->Equations().equations())
      if (f.has(eq.name)) out.push_back(eq.name);
    return out;
  }
  size_t count(const std::string& name) const {
    size_t n = 0;
    for (const auto& eq : (*r)->Equations().equations()) n += eq.name == name;
    return n;
  }

  // The reactor of the latest state() call; statedFrom() and count() read it and need such a call
  // first.
  std::unique_ptr<Reactor> r;
};

// The total of 281 includes TotalMass and MassHoldups, which stand in the places of 183 and 184,
// so the last numbered row is also 281.
TEST(CoreEquationRows, TheFilesHoldEveryStatementOnce) {
  size_t rows = 0;
  for (const RowFile* f : allFiles()) rows += f->rows().size();
  EXPECT_EQ(rows, 281u);
  EXPECT_EQ(links().rows().front().name, "QZ_Eqn1");
  EXPECT_EQ(volumes().rows().back().name, "QZ_Eqn281");
  // The shorthands are written out before a row is read.
  EXPECT_EQ(balances()["QZ_Eqn197"].residual.find("FLOW"), std::string::npos);
}

// The whole matrix: every phase case with both component kinds, both initialisations, exported or
// not, phase volumes specified or not, reverse flow or not, and 0, 1 or 2 connections per port.
TEST_F(CoreEquations, EveryCaseStatesExactlyTheRowsWhoseConditionsHold) {
  const char* const phases[] = {
      "Vapor-Only",   "Liquid-Only",         "Liquid-FreeWater",      "Liquid-Liquid",
      "Vapor-Liquid", "vapor-liquid-liquid", "Vapor-Liquid-FreeWater"};
  const std::vector<std::vector<std::string>> connections = {{}, {"S1"}, {"S1", "S2"}};
  int n = 0;
  for (const char* ph : phases)
    for (const char* comps : {"No", "Yes"})
      for (const char* init : {"No", "Yes"})
        for (const char* exported : {"No", "Yes"})
          for (const char* volSpec : {"No", "Yes"})
            for (bool reverse : {false, true}) {
              Case c;
              c.phases = ph;
              c.trueComps = comps;
              c.init = init;
              c.exported = exported;
              c.phaseVolSpec = volSpec;
              c.reverseFlow = reverse;
              // The three ports take different entries, so each case has one port with no
              // connection, one with one and one with two. For n = 0 these are the feeds, the
              // vapours and the liquids.
              c.feeds = connections[n % 3];
              c.products = {"P1", "P2"};
              // Reverse flow is the innermost loop, so odd n means reverse flow: P1 is Vapor with
              // it and Liquid2 without.
              c.productPhases = {n % 2 ? "Vapor" : "Liquid2", "Liquid"};
              c.vapours = connections[(n + 1) % 3];
              c.liquids = connections[(n + 2) % 3];
              ++n;
              SCOPED_TRACE(std::string(ph) + ", TRUECOMPS " + comps + ", INIT " + init + ", exported " +
                           exported + ", PHASEVOLSPEC " + volSpec + (reverse ? ", reverse flow" : "") + ", " +
                           std::to_string(c.feeds.size()) + " feeds");
              expectCase(c);
              // Stops at the first failing combination, so that one fault is not reported hundreds
              // of times.
              if (HasFailure()) return;
              // Every type's trees are built by now: stating a case again builds nothing more.
              if (n == 224) {
                const size_t built = decl::arena::size();
                expectCase(c);
                EXPECT_EQ(decl::arena::size(), built);
              }
            }
}

TEST_F(CoreEquations, EachPhaseCaseLinksItsOneElement) {
  struct Row {
    const char* phases;
    const char* trueComps;
    size_t links;  // with three shared components
  };
  // The counts exceed the rows because some rows repeat per shared component. Vapor-Only has rows
  // 1-6, one of them stated three times: 5 + 3 = 8. Liquid-Only with true components has rows
  // 13-19, two of them repeated: 5 + 6 = 11.
  const Row table[] = {
      {"Vapor-Only", "No", 8},
      {"vapor-only", "Yes", 8},
      {"Liquid-Only", "No", 8},
      {"Liquid-Only", "Yes", 11},
      {"Liquid-FreeWater", "No", 20},
      {"Vapor-Liquid", "No", 14},
      {"Vapor-Liquid", "Yes", 17},
      {"Vapor-Liquid-FreeWater", "No", 20},
      {"Vapor-Liquid-Liquid", "Yes", 20},
      {"Liquid-Liquid", "No", 20},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(std::string(row.phases) + ", TRUECOMPS " + row.trueComps);
    Case c;
    c.phases = row.phases;
    c.trueComps = row.trueComps;
    // Order and extra members must not matter: A, B and C are shared, so three statements are due
    // per repeated row, not four.
    c.elementComponents = {"C", "B", "A", "D"};  // the element's order; D is not the reactor's
    expectCase(c);
    EXPECT_EQ(statedFrom(links()).size(), row.links + 2);  // and the fire and total heat
  }
}

TEST_F(CoreEquations, UserReactionsTakeTheReactorsStatePerType) {
  Case c;
  c.userTypes = {1, 3};
  // The elements share only part of the reactor's components: a phase case whose later user-reaction
  // links read no composition of the element.
  c.phases = "Vapor-Only";
  expectCase(c);
  std::vector<std::string> user;
  for (const auto& eq : (*r)->Equations().equations())
    if (eq.offset >= 272 && eq.offset <= 274) user.push_back(eq.name);
  // Two types give two statements each of 97 and 98. Row 99 also runs over the shared components A
  // and B, hence 2 x 2 = 4.
  EXPECT_EQ(user, (std::vector<std::string>{"QZ_Eqn97", "QZ_Eqn97", "QZ_Eqn98", "QZ_Eqn98", "QZ_Eqn99",
                                            "QZ_Eqn99", "QZ_Eqn99", "QZ_Eqn99"}));
}

TEST_F(CoreEquations, TheFireLoadFollowsItsStandardAndVessel) {
  struct Row {
    bool fire;
    const char* phases;
    const char* standard;
    const char* vessel;
    std::vector<int> stated;  // of 100-112
  };
  const Row table[] = {
      {false, "Vapor-Liquid", "API-521", "Vertical", {111, 112}},
      {true, "Vapor-Liquid-FreeWater", "API-521", "Vertical", {111, 112}},
      {true, "Vapor-Liquid", "NFPA-30", "Horizontal", {100, 101, 102, 103, 104, 105, 106, 112}},
      {true, "Vapor-Liquid", "NFPA-30", "Vertical", {100, 101, 102, 103, 104, 105, 106, 107, 112}},
      {true, "Vapor-Liquid-Liquid", "API-2000", "Vertical", {100, 101, 102, 103, 104, 105, 108, 109, 112}},
      {true, "Vapor-Liquid", "API-521", "Horizontal", {100, 101, 102, 103, 104, 105, 110, 112}},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(std::string(row.phases) + ", " + row.standard + ", " + row.vessel);
    Case c;
    c.fire = row.fire;
    c.phases = row.phases;
    c.standard = row.standard;
    c.vessel = row.vessel;
    expectCase(c);
    std::vector<std::string> want, stated;
    for (int n : row.stated) want.push_back(eqn(n));
    for (const auto& eq : (*r)->Equations().equations())
      if (eq.offset >= 275 && eq.offset <= 281) stated.push_back(eq.name);
    EXPECT_EQ(stated, want);
  }
}

TEST_F(CoreEquations, TheOutletFlashTiesTheReactorOrTheOutlet) {
  Case c;
  c.components = {"A", "B", "C", "D"};
  c.elementComponents = c.components;
  expectCase(c);
  EXPECT_EQ(count("QZ_Eqn116"), 4u);  // 113-115 and one per component
  c.exported = "Yes";
  expectCase(c);
  // Rows 125 and 133 are each stated once per component, 4 + 4.
  EXPECT_EQ(count("QZ_Eqn125") + count("QZ_Eqn133"), 8u);

  // With two liquids and the phase volumes specified, the liquid 1 shares are padded by EPS.
  c.phases = "Vapor-Liquid-Liquid";
  c.phaseVolSpec = "Yes";
  expectCase(c);
  EXPECT_EQ(count("QZ_Eqn156"), 1u);
}

TEST_F(CoreEquations, InitialisationMixesTheFeeds) {
  Case c;
  c.init = "Yes";
  c.feeds = {"S1", "S2"};
  c.products = {"P1", "P2", "P3"};
  c.productPhases = {"Liquid1", "Vapor", "Mixed"};
  expectCase(c);
  // One statement per component of the reactor, whatever the number of feeds; 188 and 189 are
  // stated once.
  EXPECT_EQ(count("QZ_Eqn187"), 3u);
  EXPECT_EQ(count("QZ_Eqn193") + count("QZ_Eqn191") + count("QZ_Eqn190"), 3u);
  c.feeds = {"S1"};
  expectCase(c);
  EXPECT_EQ(count("QZ_Eqn186"), 3u);
  EXPECT_EQ(count("QZ_Eqn188"), 1u);
  c.feeds = {};
  expectCase(c);  // an empty sum: F_IN alone registered
  EXPECT_EQ(count("QZ_Eqn189"), 1u);
}

TEST_F(CoreEquations, TrueComponentBalancesAlternateWithTheirHoldupRelation) {
  Case c;
  c.phases = "Liquid-Only";
  c.trueComps = "Yes";
  c.reverseFlow = true;
  c.feeds = {"S1", "S2"};
  c.liquids = {"L1"};
  expectCase(c);
  // Three components give three pairs of 201 and 202, then 206 once per component and 207 once.
  EXPECT_EQ(statedFrom(balances()),
            (std::vector<std::string>{"QZ_Eqn201", "QZ_Eqn202", "QZ_Eqn201", "QZ_Eqn202", "QZ_Eqn201",
                                      "QZ_Eqn202", "QZ_Eqn206", "QZ_Eqn206", "QZ_Eqn206", "QZ_Eqn207"}));
  // PDRIVEN without GLOBALRFLOW: the plain forms.
  c.reverseFlow = false;
  c.pdriven = true;
  c.trueComps = "no";
  expectCase(c);
  EXPECT_EQ(count("QZ_Eqn203"), 3u);
}

TEST_F(CoreEquations, DisengagementResolvesAnExcessVolume) {
  struct Row {
    const char* overflow;
    std::vector<std::string> after238;
  };
  const Row table[] = {
      {"1st order", {"QZ_Eqn239"}},
      {"2nd order", {"QZ_Eqn240", "QZ_Eqn241"}},
      {"2nd Order + Correction", {"QZ_Eqn240", "QZ_Eqn242"}},
      {"User", {"QZ_Eqn240"}},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.overflow);
    Case c;
    c.disengage = "Yes";
    c.overflow = row.overflow;
    c.reactPhase = "Vapor";
    expectCase(c);
    // Row 248, which REACTPHASE Vapor brings in, is not in this group, so it is absent from the
    // wanted list.
    std::vector<std::string> group288;
    for (const auto& eq : (*r)->Equations().equations())
      if (eq.offset == 288) group288.push_back(eq.name);
    std::vector<std::string> want = {"QZ_Eqn231", "QZ_Eqn232", "QZ_Eqn233",
                                     "QZ_Eqn234", "QZ_Eqn237", "QZ_Eqn238"};
    want.insert(want.end(), row.after238.begin(), row.after238.end());
    EXPECT_EQ(group288, want);
  }
  // The complementarity and the corrected law register 10 and 11 entries.
  const auto& eqs = (*r)->Equations();
  for (size_t k = 0; k < eqs.equations().size(); ++k) {
    if (eqs.equations()[k].name == "QZ_Eqn238") {
      EXPECT_EQ(eqs.registration()[k].items.size(), 10u);
    }
  }
  Case c;
  c.disengage = "Yes";
  c.overflow = "2nd Order + Correction";
  const auto& corrected = state(c);
  for (size_t k = 0; k < corrected.equations().size(); ++k)
    if (corrected.equations()[k].name == "QZ_Eqn242") {
      EXPECT_EQ(corrected.registration()[k].items.size(), 11u);
    }
}

TEST_F(CoreEquations, NoComponentsNoConcentrations) {
  Case c;
  c.components = {};
  c.elementComponents = {};
  c.phases = "Vapor-Liquid-Liquid";
  expectCase(c);
  // Row 281 runs over the components and vanishes with them, while 278 does not and is still
  // stated once.
  EXPECT_EQ(count("QZ_Eqn281"), 0u);
  EXPECT_EQ(count("QZ_Eqn278"), 1u);
}

}  // namespace
