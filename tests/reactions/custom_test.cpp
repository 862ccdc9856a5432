// Custom kinetics in the sample reactor (tests/data/reactor_custom_case.json): the custom variables'
// units and choices, the request flags their kinds and phases raise, the rate model's statements as
// recorded events (tests/data/reaction_custom_statements.tsv), its equations held against their rows
// (tests/data/reaction_custom.rows, whose registered items are the registration's own lists) over a
// table of requests, its procedure sites, its product routines and three residuals.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/evaluate.h"
#include "host/flowsheet.h"
#include "models/reactions/custom/customrxnparam.h"
#include "models/reactions/custom/customrxnrate.h"
#include "tests/reactions/rate_model_case.h"
#include "tests/reactions/reaction_layer_case.h"
#include "tests/support/equation_rows.h"
#include "tests/support/values.h"

namespace {

using namespace testsupport::rows;
using layer::perCatalystWeight;
using layer::put;
using layer::reaction;
using layer::setValue;

// Reads the file again on each call and returns the settings by value, so a test can change its
// copy without touching the next case.
tekmo::Settings customCase() {
  return tekmo::cli::readCaseFile(std::string(VORTA3_TEST_DATA) + "/reactor_custom_case.json");
}
// The function's static object parses the rows file at the first call and keeps it for the rest of
// the process; callers share it through a const reference.
const RowFile& customRows() {
  static const RowFile f("reaction_custom.rows");
  return f;
}

// The custom variables, each {name, VARTYPE, VARPHASE}, in place of the sample's.
void variables(tekmo::Settings& s, const std::vector<std::array<std::string, 3>>& list) {
  // Works on the first global structure's values, so the settings must hold at least one such
  // structure: front() on an empty list is undefined.
  auto& values = s.globalStructures.front().values;
  // The sample's own variables go first, matched by "CUSTOMVARS(" anywhere in the setting's name.
  // The loop below writes names with the same text, so erasing after it would drop the new ones as
  // well, and without erasing a shorter list would leave settings of the sample's variables
  // behind.
  std::erase_if(values, [](const auto& v) { return v.name.find("CUSTOMVARS(") != std::string::npos; });
  std::string names;
  for (const auto& [name, type, phase] : list) {
    // Each name is followed by a quote mark, the last one too: V1 and V2 give V1"V2". ACTIVECOMPS
    // is written the same way in the cases below.
    names += name + "\"";
    reaction(s, "CUSTOM(1).CUSTOMVARS(\"" + name + "\").VARTYPE", type);
    reaction(s, "CUSTOM(1).CUSTOMVARS(\"" + name + "\").VARPHASE", phase);
  }
  // Written for an empty list too, as an empty string; that is how the case without variables asks
  // for none.
  reaction(s, "CUSTOM(1).VARNAMELIST", names);
}

// The order here is the order in which raised() reports, so the expected lists in the tests must
// follow it: a phase flag comes after CALCULATEPHI or TIMENEEDED, whatever order the variables
// have. A flag left out of this table would go unnoticed by the tests.
const char* const kFlags[] = {"CALCULATEPSAT",
                              "CALCULATEPP",
                              "CALCULATEPHI",
                              "CALCULATEGAMMA",
                              "CALCULATEPH",
                              "MOLARCOMPNEEDED",
                              "MOLALCOMPNEEDED",
                              "MOLEFRACCOMPNEEDED",
                              "MASSFRACCOMPNEEDED",
                              "MASSCONCCOMPNEEDED",
                              "CATALYSTMASSNEEDED",
                              "XAREANEEDED",
                              "TRUECONCNEEDED",
                              "MASSFLOWNEEDED",
                              "MOLARFLOWNEEDED",
                              "VOLUMEFLOWNEEDED",
                              "VOLUMEHOLDUPNEEDED",
                              "TIMENEEDED",
                              "LIQUIDPHASE",
                              "L1PHASE",
                              "L2PHASE",
                              "SLPHASE",
                              "VAPORPHASE"};

// Fixture for the custom rate model of reaction R1. Its accessors look the objects up in the
// current flowsheet at each call, so they are for use after run() or inside its callback; a
// reference kept from one run should not be carried into the next.
class Custom : public layer::LayerTest {
 protected:
  QZ_CUSTOMRXNRATE& rate() const { return *present(distribution("R1").CUSTOM.FindElement(1)); }
  // The parameters belong to the configuration structure CFG1, not to the reactor, so they are
  // found through the flowsheet. The cast gives null for a structure of another type, which is why
  // the pointer passes through present() before RXNPARAM is read.
  QZ_KOBRXNPARAMUNION& parameters() const {
    auto* cfg = dynamic_cast<QZ_KOBRXNCFG*>(tekmo::flowsheet().FindStructure("CFG1"));
    return *present(present(cfg)->RXNPARAM.FindElement("R1"));
  }
  // This is the parameter side of the custom reaction, with the flags and the variables as the
  // user enters them; rate() is the model side, which holds a copy of the variables and the
  // equations.
  QZ_CUSTOMRXNPARAM& requests() const { return *present(parameters().CUSTOM.FindElement(1)); }
  // The flags that stand true, in declaration order.
  std::vector<std::string> raised() const {
    // Flags are found by their registered name, not by member. A name that is not registered as a
    // logical parameter adds a failure and is then skipped, so a misspelt entry cannot pass for a
    // flag that stands false.
    std::vector<std::string> out;
    for (const char* flag : kFlags) {
      auto* p = dynamic_cast<QZ_LOGICALPARAMETER*>(requests().FindRegistered(flag));
      if (!p) ADD_FAILURE() << flag;
      if (p && p->fv().Logical()) out.push_back(flag);
    }
    return out;
  }
  // The value a statement of the rate model recorded in the settled pass ("" when it made none).
  std::string made(int number) const {
    // The space after the number keeps statement 3 from matching a line of statement 33. The text
    // after the first " = " is returned, so a line "1 VARCOMP.VALID = set {}" gives "set {}". For
    // a statement inside a loop this is the value of the first element recorded.
    const std::string head = std::to_string(number) + " ";
    for (const std::string& line : settled(rate()))
      if (line.rfind(head, 0) == 0 && line.find(" = ") != std::string::npos)
        return line.substr(line.find(" = ") + 3);
    return "";
  }
  double real(int number) const {
    // The kind must be "real": "real 1" gives 1.0 from the sixth character on. A statement that
    // was not made, or one of another kind, adds a failure with its number, and the NAN then fails
    // a comparison made with it.
    const std::string v = made(number);
    if (v.rfind("real ", 0) != 0) {
      ADD_FAILURE() << number << ": " << v;
      return NAN;
    }
    return std::stod(v.substr(5));
  }
  // The outcome the host gave a statement's assignment in the settled pass.
  std::string outcome(int number) const {
    // The event's context is compared as a bare address, and a base part may lie at another
    // address than the whole object. The pointer is therefore turned into the QZ_Containable base
    // before its type is dropped.
    const void* self = static_cast<const QZ_Containable*>(&rate());
    std::string out;
    const auto& events = tekmo::recorder().events();
    // Starting at countedFrom leaves out the events of earlier passes. The loop has no early exit,
    // so the last matching assignment decides, unlike made(), which takes the first; the result is
    // empty when the statement was not made.
    for (size_t i = report.countedFrom; i < events.size(); ++i)
      if (events[i].kind == tekmo::EventKind::Assign && events[i].context == self && events[i].stmt == number)
        out = events[i].outcome;
    return out;
  }
  // One name per equation, in the order in which they are held, without merging equal names; the
  // size is therefore the number of equations stated.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& eq : rate().Equations().equations()) out.push_back(eq.name);
    return out;
  }
};

TEST_F(Custom, TheSampleRunsAsANewUserWouldSeeIt) {
  run(customCase());
  EXPECT_EQ(report.problems, std::vector<std::string>{});
  EXPECT_EQ(raised(),
            (std::vector<std::string>{"CALCULATEPHI", "MOLEFRACCOMPNEEDED", "LIQUIDPHASE", "VAPORPHASE"}));
  const auto stated = names();
  // Three components give 1 concentration equation for the active component A, 6 for the liquid
  // fugacity coefficients (3 from the procedure, 3 of QZ_Eqn5), 6 for the vapour ones and 7 for
  // the rate: 1 + 6 + 6 + 7 = 20.
  EXPECT_EQ(stated.size(), 20u);
  std::set<int> groups;
  for (const auto& eq : rate().Equations().equations()) groups.insert(eq.offset);
  // The set merges equations that share an offset. The 7 rate equations are the group at 81; the
  // other 13 have the lower offsets.
  EXPECT_EQ(groups, (std::set<int>{75, 78, 81}));
  // The local list named stated hides the fixture's function of that name, hence the explicit
  // this.
  EXPECT_EQ(this->stated(rate()), 20);
  // The reactor's links of the reaction's mole fractions reach the rate model's X and Y.
  std::set<std::string> reached;
  const std::string own = "IRXNMODEL(1).RXNDIST(\"R1\").CUSTOM(1).";
  // The links are looked for in the reactor's own registration, not in the rate model's, since it
  // is the reactor that states them. Items without a variable are passed over.
  for (const auto& entry : reactor().Equations().registration())
    for (const tekmo::RegisteredItem& item : entry.items)
      if (item.var) {
        // Paths are taken relative to the reactor so that they start like the prefix above;
        // cutting the prefix leaves names such as X("A"). The set keeps one entry for a variable
        // that several equations register.
        const std::string path = tekmo::pathOf(*item.var, &reactor());
        if (path.rfind(own, 0) == 0) reached.insert(path.substr(own.size()));
      }
  EXPECT_EQ(reached,
            (std::set<std::string>{"X(\"A\")", "X(\"B\")", "X(\"C\")", "Y(\"A\")", "Y(\"B\")", "Y(\"C\")"}));
}

// A custom variable's unit follows its kind, its component choices the component list, and its value
// is fixed whatever its kind.
TEST_F(Custom, ACustomVariablesUnitFollowsItsKind) {
  // The first kind is written in lower case on purpose of the check: its unit must be found
  // whatever the case of the letters. Fugacity and pH stand for the kinds without a unit.
  const std::pair<const char*, const char*> cases[] = {{"temperature", "C"},
                                                       {"Saturation Pressure", "bar"},
                                                       {"Pressure", "bar"},
                                                       {"Fugacity", ""},
                                                       {"pH", ""}};
  for (const auto& [type, units] : cases) {
    SCOPED_TRACE(type);
    tekmo::Settings s = customCase();
    variables(s, {{"V1", type, "Liquid"}});
    run(s);
    EXPECT_EQ(report.problems, std::vector<std::string>{});
    QZ_CUSTOMVARSTRUCT* own = requests().CUSTOMVARS.FindElement("V1");
    ASSERT_NE(own, nullptr);
    // Exactly one of three statements may give the unit: number 3 for C, 4 for bar and 5 for no
    // unit. An empty text has the terminating zero as its first character, so units[0] tells the
    // three apart. Comparing the full list also shows that the other two were not made.
    EXPECT_EQ(settled(*own), (std::vector<std::string>{"1 VARCOMP.VALID = set {\"A\", \"B\", \"C\"}",
                                                       "2 VARVALUE.SPEC = specification spec 4",
                                                       std::string(units[0] == 'C' ? "3"
                                                                   : units[0]      ? "4"
                                                                                   : "5") +
                                                           " VARUNITS = string \"" + units + "\""}));
    // The rate model's copy carries the unit; its value and equation text are not copied.
    EXPECT_EQ(rate().CUSTOMVARS.FindElement("V1")->VARUNITS.fv().String(), std::string(units));
    // Looks through the whole settled pass of the rate model, so a copy of either member, under
    // whatever statement number, fails with the line printed.
    for (const std::string& line : settled(rate()))
      EXPECT_TRUE(line.find("VARVALUE") == std::string::npos && line.find("VAREQN") == std::string::npos)
          << line;
  }
}

TEST_F(Custom, AnEmptyComponentListLeavesNoComponentToChoose) {
  // No flowsheet is run here: the host is reset and one variable is built by itself, which leaves
  // its component list empty.
  testsupport::resetHost();
  QZ_CUSTOMVARSTRUCT variable(true, nullptr);
  {
    // The scope makes the variable the context of what is recorded, which is how recordedBy()
    // finds the lines. Its block closes before they are read.
    tekmo::Recorder::Scope scope("ExecuteAssignments", &variable);
    variable.ExecuteAssignments(1, 0);
  }
  const auto lines = testsupport::recordedBy(variable);
  // Must stop the test when nothing was recorded, because front() on an empty list is undefined.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "1 VARCOMP.VALID = set {}");
}

// The flags the custom variables raise, each run from the flags' reset.
TEST_F(Custom, TheVariablesKindsAndPhasesRaiseTheirFlags) {
  // The expected flags are compared as a list, so they must be written in the order of kFlags.
  struct Case {
    const char* what;
    std::vector<std::array<std::string, 3>> variables;
    std::vector<std::string> raised;
  };
  // Kind and phase act separately: pH without a phase raises its calculation and the mole
  // fractions but no phase, while a temperature of the vapour raises just the phase. A partial
  // pressure brings in the vapour even when its own phase is the liquid. Two variables of one kind
  // raise its flag once, and the phase of the second is still added.
  const Case cases[] = {
      {"no variable", {}, {}},
      {"partial pressure in the liquid",
       {{"V1", "Partial Pressure", "Liquid"}},
       {"CALCULATEPP", "MOLEFRACCOMPNEEDED", "LIQUIDPHASE", "VAPORPHASE"}},
      {"pH in no phase", {{"V1", "pH", ""}}, {"CALCULATEPH", "MOLEFRACCOMPNEEDED"}},
      {"temperature of the vapour", {{"V1", "Temperature", "Vapor"}}, {"VAPORPHASE"}},
      {"molarity in lower case", {{"V1", "molarity", ""}}, {"MOLARCOMPNEEDED"}},
      {"two alike", {{"V1", "Time", ""}, {"V2", "Time", "Liquid+Solid"}}, {"TIMENEEDED", "SLPHASE"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tekmo::Settings s = customCase();
    variables(s, c.variables);
    run(s);
    EXPECT_EQ(raised(), c.raised);
  }
  // The only "Time" variable removed between two runs: nothing of the first stays.
  tekmo::Settings s = customCase();
  // V2 differs from V1 in both kind and phase, so what remains after the change can come from V2
  // alone.
  variables(s, {{"V1", "Time", ""}, {"V2", "Mole Fraction", "Vapor"}});
  run(s, [&](QZ_VORTA3&) {
    // Shows that the flag did stand after the first pass; otherwise its absence at the end would
    // prove nothing. Shortening the name list then removes V1, and the second pass has to start
    // from lowered flags.
    EXPECT_TRUE(requests().TIMENEEDED.fv().Logical());
    testsupport::setText(requests().VARNAMELIST, "V2\"");
  });
  EXPECT_EQ(raised(), (std::vector<std::string>{"MOLEFRACCOMPNEEDED", "VAPORPHASE"}));
}

// The sample's statements as their rows give them.
TEST_F(Custom, TheSamplesStatementsAsTheRowsGiveThem) {
  run(customCase());
  // The lists are compared whole and in order, so an extra statement fails as much as a missing
  // one; 18, 25, 28, 29 and 31 are not made for the sample. Statements 5 to 8 each run over the
  // components by themselves, whereas 21 to 24 are made together for V1 and then for V2. An entry
  // with " = " carries the value of a computed row.
  EXPECT_EQ(settled(rate()), rows("reaction_custom_statements.tsv", {"1-4",
                                                                     "5 A",
                                                                     "5 B",
                                                                     "5 C",
                                                                     "6 A",
                                                                     "6 B",
                                                                     "6 C",
                                                                     "7 A",
                                                                     "7 B",
                                                                     "7 C",
                                                                     "8 A",
                                                                     "8 B",
                                                                     "8 C",
                                                                     "9-10",
                                                                     "11 = set {\"A\"}",
                                                                     "12 A",
                                                                     "13-16",
                                                                     "17 A",
                                                                     "19 = set {\"V1\", \"V2\"}",
                                                                     "20 = string \"\"",
                                                                     "21 V1 = string \"Fugacity\"",
                                                                     "22 V1 = string \"\"",
                                                                     "23 V1 = string \"Liquid\"",
                                                                     "24 V1 = string \"\"",
                                                                     "21 V2 = string \"Mole Fraction\"",
                                                                     "22 V2 = string \"\"",
                                                                     "23 V2 = string \"Vapor\"",
                                                                     "24 V2 = string \"\"",
                                                                     "26 A = real 1",
                                                                     "27 = real 0",
                                                                     "30 A = real 1",
                                                                     "32",
                                                                     "33 = real 1",
                                                                     "34-36"}));
}

// Starting values case by case: (number, value) with relative 1e-12, and the statements not made.
TEST_F(Custom, StartingValuesFollowTheReactionsOptions) {
  using Case = layer::StartingCase;
  // With exponents 1 for A and 2 for B the scale of statement 31 is 1e5 to the power 1 + 2, that
  // is 1e15.
  const auto pressure = [](tekmo::Settings& s) {
    reaction(s, "CBASIS", "Partial pressure");
    reaction(s, "PRESUNIT", "N/sqm");
    reaction(s, "ACTIVECOMPS", "A\"B\"");
  };
  // Each case lists the statements to be made with their values and then those that must be
  // absent. Several are alternatives: the pressure cases have 31 in place of 32.
  const Case cases[] = {
      {"standard",
       [](tekmo::Settings& s) {
         put(s.values, "IRXNMODEL(1).T", "100");
         reaction(s, "PRE_EXP", "2");
         reaction(s, "KMETHOD", "standard");
       },
       {{27, 2.0}},
       {28, 29}},
      {"pressure scale, exponents 1 and 2", pressure, {{31, 1e15}}, {32}},
      {"no active component",
       [&](tekmo::Settings& s) {
         // Called first, so that the empty component list set next replaces its A and B. A product
         // over no component is 1, which is what 31 and 33 must then hold.
         pressure(s);
         reaction(s, "ACTIVECOMPS", "");
       },
       {{31, 1.0}, {33, 1.0}},
       {17, 30, 32}},
      {"offset of a pressure unit",
       [](tekmo::Settings& s) {
         // Statement 25 is the offset over the factor with its sign turned: -CONCUNITCONV2 /
         // CONCUNITCONV1.
         reaction(s, "CBASIS", "Partial pressure");
         reaction(s, "CONCUNITCONV2", "100000");
         reaction(s, "CONCUNITCONV1", "6894.7573");
       },
       {{25, -100000.0 / 6894.7573}},  // -14.5038
       {}},
      {"offset at the threshold",
       [](tekmo::Settings& s) {
         // An offset of exactly 0.001 still counts as none, so statement 25 is not made.
         reaction(s, "CBASIS", "Partial pressure");
         reaction(s, "CONCUNITCONV2", "0.001");
       },
       {},
       {25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tekmo::Settings s = customCase();
    c.settings(s);
    // Exponents 1 and 2 where there are two components: the elements exist once the settings apply.
    run(s, [&](QZ_VORTA3&) {
      // In cases with A alone, or with no active component, there is no element B and the step is
      // skipped.
      if (QZ_REALVARIABLE* b = parameters().EXPONENT.FindElement("B")) setValue(b, 2.0);
    });
    EXPECT_EQ(report.problems, std::vector<std::string>{});
    // The tolerance is relative above 1 and absolute below: for 1e15 it allows 1000, for 1.0 it
    // allows 1e-12.
    for (const auto& [number, value] : c.values)
      EXPECT_NEAR(real(number), value, 1e-12 * std::max(1.0, std::fabs(value))) << number;
    for (int number : c.absent) EXPECT_EQ(made(number), "") << number;
  }
}

// The reaction model's own zero starts of KREV and DRVFORCETERMREV carry a larger a: the rate model's
// are recorded as overridden, and its K and DRVFORCETERM stand.
TEST_F(Custom, TheReactionModelsZeroStartsStand) {
  run(customCase());
  // Just the start of the outcome is compared, as more text may follow the word; the streamed
  // outcome shows it on failure.
  for (int number : {35, 36})
    EXPECT_EQ(outcome(number).rfind("overridden", 0), 0u) << number << outcome(number);
  for (int number : {27, 33}) EXPECT_EQ(outcome(number), "accepted") << number;
}

// A reaction whose class is no longer "Custom" (a model its configuration changed under it): its
// statements stop at 26 and its equations at the phase quantities; the container's values stand.
TEST_F(Custom, AReactionOfAnotherClassGetsNoRate) {
  run(customCase());
  QZ_CUSTOMRXNRATE& r = rate();
  // The class is changed after the run and the model's assignments are then called directly. A
  // further full run would let the other models act too and hide what this one does.
  testsupport::setText(parameters().RXNCLASS, "PowerLaw");
  // 7 serves as a marker: it differs from the rate constant the statement would give, so finding
  // it unchanged below shows that K was not assigned.
  setValue(model().K.FindElement("R1"), 7.0);
  // Without clearing, the statements of the full run, which go up to 36, would be counted with
  // those of this call.
  tekmo::recorder().clear();
  {
    tekmo::Recorder::Scope scope("ExecuteAssignments", &r);
    r.ExecuteAssignments(100, 1);
  }
  int highest = 0;
  // std::stoi reads the leading digits and stops at the space, so the number of each line is
  // enough.
  for (const std::string& line : testsupport::recordedBy(r)) highest = std::max(highest, std::stoi(line));
  EXPECT_EQ(highest, 26);
  EXPECT_EQ(model().K.FindElement("R1")->fv().Real(), 7.0);
  std::vector<std::string> problems;
  // The equations are stated afresh for the changed class; those of the run before must not
  // remain.
  tekmo::stateEquations(r, problems);
  EXPECT_EQ(problems, std::vector<std::string>{});
  for (const auto& eq : r.Equations().equations()) EXPECT_LT(eq.offset, 81) << eq.name;
  // The sample's 20 less the 7 of the rate: 1 concentration equation and 12 for the fugacity
  // coefficients.
  EXPECT_EQ(r.Equations().equations().size(), 13u);
}

// The equations over a table of requests and options: how many are stated, and every row's tree and
// registration (the registration's own lists) against the rows file; procedure equations are counted.
TEST_F(Custom, TheEquationsFollowTheRequests) {
  struct Case {
    const char* what;
    std::vector<std::array<std::string, 3>> variables;
    std::function<void(tekmo::Settings&)> settings;
    size_t count;                   // the equations stated
    std::vector<const char*> rows;  // the rows among them, in order
    std::vector<std::string> active = {"A"};
    // Problems of the run: a VARPHASE the reactor lacks, or none where the kind reads a phase, leaves
    // values the rate reads stated by nothing.
    size_t problems = 0;
  };
  // The seven rows of the rate for one active component with the default options. Cases that
  // change the basis, the method or the components write out their own list.
  const std::vector<const char*> rateRows = {
      "RateConstant (standard)", "QZ_Eqn31", "DFTerm", "QZ_Eqn34", "QZ_Eqn35", "QZ_Eqn36",
      "ReactionRate (volume)"};
  // Takes the phase rows by value and may therefore extend them: QZ_Eqn1 goes to the front and the
  // rate rows to the end, the order in which the equations are stated.
  const auto with = [&](std::vector<const char*> phases, std::vector<const char*> tail) {
    phases.insert(phases.begin(), "QZ_Eqn1");
    phases.insert(phases.end(), tail.begin(), tail.end());
    return phases;
  };
  // Does nothing but must be there: calling an empty std::function throws.
  const auto none = [](tekmo::Settings&) {};
  // No variable names the vapour, yet its rows are expected: the partial pressure raises that
  // phase. Together the six cover both liquids, the liquid with solid and the vapour.
  const std::vector<std::array<std::string, 3>> allTen = {
      {"S", "Saturation Pressure", ""}, {"PP", "Partial Pressure", ""}, {"F", "Fugacity", "Liquid"},
      {"G", "Mole-Gamma", "Liquid1"},   {"H", "pH", "Liquid2"},         {"T", "Temperature", "Liquid+Solid"}};
  // In the case with ten flags, a = 1 active component and n = 3 components give 1 + 60 + 3 + 7 =
  // 71 equations. The 20 per component are ten pairs of a procedure equation and a row equation,
  // and the 3 are the pH values. Procedure equations enter the count but not the list of rows,
  // which is why the list has just the odd numbers from 3 to 21.
  const Case cases[] = {
      {"nothing asked", {}, none, 1 + 7, with({}, rateRows)},
      {"the sample",
       {{"V1", "Fugacity", "Liquid"}, {"V2", "Mole Fraction", "Vapor"}},
       none,
       20,
       with({"QZ_Eqn5", "QZ_Eqn13"}, rateRows)},
      {"all ten flags: a + 20n + 3 and the rate", allTen, none, 1 + 20 * 3 + 3 + 7,
       with({"QZ_Eqn3", "QZ_Eqn5", "QZ_Eqn7", "QZ_Eqn9", "QZ_Eqn11", "QZ_Eqn13", "QZ_Eqn15", "QZ_Eqn17",
             "QZ_Eqn19", "QZ_Eqn21"},
            rateRows),
       {"A"},
       2},
      {"fugacities without a phase", {{"F", "Fugacity", ""}}, none, 1 + 7, with({}, rateRows), {"A"}, 1},
      {"activities and pH in the vapour alone",
       {{"G", "Mole-Gamma", "Vapor"}, {"H", "pH", ""}},
       none,
       1 + 7,
       with({}, rateRows),
       {"A"},
       1},
      {"one liquid", {{"F", "Fugacity", "Liquid"}}, none, 1 + 6 + 7, with({"QZ_Eqn5"}, rateRows)},
      {"two liquids",
       {{"F", "Fugacity", "Liquid"}, {"T", "Temperature", "Liquid1"}},
       none,
       1 + 12 + 7,
       with({"QZ_Eqn5", "QZ_Eqn7"}, rateRows),
       {"A"},
       1},
      {"fugacity basis",
       {},
       [](tekmo::Settings& s) { reaction(s, "CBASIS", "Fugacity"); },
       1 + 7,
       with({}, {"RateConstant (standard)", "QZ_Eqn30", "DFTerm", "QZ_Eqn34", "QZ_Eqn35", "QZ_Eqn36",
                 "ReactionRate (volume)"})},
      {"powers by the procedure",
       {},
       [](tekmo::Settings& s) {
         // Two active components give 2 of QZ_Eqn1. The power equation QZ_Eqn31 gives way to a
         // procedure equation for each component, so the rate has 6 + 2 = 8, and those 2 are
         // absent from the rows.
         reaction(s, "ACTIVECOMPS", "A\"B\"");
         put(s.globalStructures.front().values, "POWMETHOD", "Procedure");
       },
       2 + 8,
       {"QZ_Eqn1", "RateConstant (standard)", "DFTerm", "QZ_Eqn34", "QZ_Eqn35", "QZ_Eqn36",
        "ReactionRate (volume)"},
       {"A", "B"}},
      {"no active component",
       {},
       [](tekmo::Settings& s) { reaction(s, "ACTIVECOMPS", ""); },
       6,
       {"RateConstant (standard)", "DFTerm", "QZ_Eqn34", "QZ_Eqn35", "QZ_Eqn36", "ReactionRate (volume)"},
       {}},
      {"per pascal, reference, on the catalyst",
       {},
       [](tekmo::Settings& s) {
         // The choices show in different rows: the basis brings QZ_Eqn30 in place of QZ_Eqn31, the
         // unit and the method select the rate constant's row, and the catalyst weight selects the
         // last one.
         reaction(s, "CBASIS", "Partial pressure");
         reaction(s, "PRESUNIT", "N/sqm");
         reaction(s, "KMETHOD", "Reference");
         perCatalystWeight(s);
       },
       1 + 7,
       with({}, {"RateConstantP (reference)", "QZ_Eqn30", "DFTerm", "QZ_Eqn34", "QZ_Eqn35", "QZ_Eqn36",
                 "ReactionRate (catalyst)"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tekmo::Settings s = customCase();
    variables(s, c.variables);
    c.settings(s);
    run(s);
    // Both the number of problems and their subject are held: each must speak of a VARPHASE, so
    // another fault cannot hide within the expected count.
    EXPECT_EQ(report.problems.size(), c.problems) << testing::PrintToString(report.problems);
    for (const std::string& p : report.problems) EXPECT_NE(p.find(".VARPHASE"), std::string::npos) << p;
    EXPECT_EQ(names().size(), c.count);
    EXPECT_EQ(stated(rate()), static_cast<int>(c.count));
    // The rows are expanded over these sets. The rows file names the active components by several
    // paths, so the same list is entered under each spelling; a case with other components must
    // change them together.
    Sets sets{{"ComponentList", texts({"A", "B", "C"})}, {"ACTIVECOMPS", texts(c.active)}};
    for (const char* e : {"E.ACTIVECOMPS", "RXNPARAM(IRXN).ACTIVECOMPS", "RXNPARAM(\"R1\").ACTIVECOMPS"})
      sets[e] = texts(c.active);
    Expected e(sets);
    // Gives the free indices of the rows their values here. The flag in front is true for the
    // configuration's numeric index and false for names.
    const Binding at{
        {"IRXN", Value{false, "R1"}}, {"ICFG", Value{true, "1"}}, {"PHASE", Value{false, "Liquid"}}};
    for (const char* row : c.rows) e.add(customRows()[row], at);
    expectStated(rate().Equations(), &rate(), {&customRows()}, e);
    // Applies to the procedure equations too, which the comparison with the rows leaves out.
    for (const auto& eq : rate().Equations().equations()) {
      EXPECT_GE(eq.offset, 75) << eq.name;
      EXPECT_LE(eq.offset, 81) << eq.name;
    }
  }
}

// The procedure sites with every request: class, routine, identifier, argument order and the names
// of their equations; counting equals emitting.
TEST_F(Custom, TheProcedureSites) {
  tekmo::Settings s = customCase();
  // The vapour needs a variable of its own here, since there is no partial pressure to raise it.
  // With it the ten coefficient sites, three pH sites and one power site are all reached.
  variables(s, {{"S", "Saturation Pressure", ""},
                {"F", "Fugacity", "Liquid"},
                {"G", "Mole-Gamma", "Liquid1"},
                {"H", "pH", "Liquid2"},
                {"T", "Temperature", "Liquid+Solid"},
                {"Y", "Temperature", "Vapor"}});
  put(s.globalStructures.front().values, "POWMETHOD", "Procedure");
  run(s);
  // The reactor has neither liquid 1 nor liquid 2: the run states the sites and reports the phases.
  EXPECT_EQ(report.problems.size(), 2u) << testing::PrintToString(report.problems);
  std::vector<std::string> sites;
  const void* self = static_cast<const QZ_Containable*>(&rate());
  const std::string path = "IRXNMODEL(1).RXNDIST(\"R1\").CUSTOM(1).";
  // Starts with the settled pass; sites recorded by earlier passes would otherwise appear twice.
  for (size_t i = report.countedFrom; i < tekmo::recorder().events().size(); ++i) {
    const tekmo::Event& e = tekmo::recorder().events()[i];
    // The first equation of a call carries the call; the others only their names.
    if (e.kind != tekmo::EventKind::Procedure || e.outcome != "equation" || e.context != self ||
        e.detail.empty())
      continue;
    std::string site = e.name + " " + std::to_string(e.number) + " " + e.detail;
    // Searches from the start again after each removal and ends when the path no longer occurs, as
    // a call names several members below it. Names outside the rate model, such as IRXNMODEL(1).T,
    // keep their path.
    for (size_t at; (at = site.find(path)) != std::string::npos;) site.replace(at, path.size(), "");
    sites.push_back(site);
  }
  // Builds the text in the same form as the recorded one: name, identifier, then the call. In the
  // raw strings below the outermost parentheses belong to the literal's delimiter and are not part
  // of the text.
  const auto site = [](const char* name, int32_t id, const char* procedure, const char* arguments) {
    return std::string(name) + " " + std::to_string(id) + " " + procedure + " mode 0 in " + arguments;
  };
  // The order matters, being the order in which the sites are stated. A coefficient site gives one
  // value per component and is listed by its first equation; a pH site gives a single value.
  EXPECT_EQ(
      sites,
      (std::vector<std::string>{
          site("QZ_Eqn2[1_1]", 355595408, "QZProc_PVAP_PRESSURES VX55IF_gpizp0@pbx",
               R"((IRXNMODEL(1).T) out ([3: PSAT("A"), PSAT("B"), PSAT("C")]))"),
          site(
              "QZ_Eqn4[1_1]", 355595296, "QZProc_PFUGA_LIQ VX55IF_gpidlfu@pbx",
              R"((IRXNMODEL(1).T, IRXNMODEL(1).P, [3: X("A"), X("B"), X("C")]) out ([3: PHIL("A"), PHIL("B"), PHIL("C")]))"),
          site(
              "QZ_Eqn6[1_1]", 355597984, "QZProc_PFUGA_LIQ VX55IF_gpidlfu@pbx",
              R"((IRXNMODEL(1).T, IRXNMODEL(1).P, [3: X1("A"), X1("B"), X1("C")]) out ([3: PHIL1("A"), PHIL1("B"), PHIL1("C")]))"),
          site(
              "QZ_Eqn8[1_1]", 355598208, "QZProc_PFUGA_LIQ VX55IF_gpidlfu@pbx",
              R"((IRXNMODEL(1).T, IRXNMODEL(1).P, [3: X2("A"), X2("B"), X2("C")]) out ([3: PHIL2("A"), PHIL2("B"), PHIL2("C")]))"),
          site(
              "QZ_Eqn10[1_1]", 355601008, "QZProc_PFUGA_LIQ VX55IF_gpidlfu@pbx",
              R"((IRXNMODEL(1).T, IRXNMODEL(1).P, [3: XSL("A"), XSL("B"), XSL("C")]) out ([3: PHISL("A"), PHISL("B"), PHISL("C")]))"),
          site(
              "QZ_Eqn12[1_1]", 355601120, "QZProc_PFUGA_VAP VX55IF_gpidvfu@pbx",
              R"((IRXNMODEL(1).T, IRXNMODEL(1).P, [3: Y("A"), Y("B"), Y("C")]) out ([3: PHIV("A"), PHIV("B"), PHIV("C")]))"),
          site(
              "QZ_Eqn14[1_1]", 355601232, "QZProc_PACT_COEFF_LIQ VX55IF_gpilax@pbx",
              R"((IRXNMODEL(1).T, IRXNMODEL(1).P, [3: X("A"), X("B"), X("C")]) out ([3: ACT_COEFF("A"), ACT_COEFF("B"), ACT_COEFF("C")]))"),
          site(
              "QZ_Eqn16[1_1]", 355599216, "QZProc_PACT_COEFF_LIQ VX55IF_gpilax@pbx",
              R"((IRXNMODEL(1).T, IRXNMODEL(1).P, [3: X1("A"), X1("B"), X1("C")]) out ([3: ACT_COEFFL1("A"), ACT_COEFFL1("B"), ACT_COEFFL1("C")]))"),
          site(
              "QZ_Eqn18[1_1]", 355598992, "QZProc_PACT_COEFF_LIQ VX55IF_gpilax@pbx",
              R"((IRXNMODEL(1).T, IRXNMODEL(1).P, [3: X2("A"), X2("B"), X2("C")]) out ([3: ACT_COEFFL2("A"), ACT_COEFFL2("B"), ACT_COEFFL2("C")]))"),
          site(
              "QZ_Eqn20[1_1]", 355599888, "QZProc_PACT_COEFF_LIQ VX55IF_gpilax@pbx",
              R"((IRXNMODEL(1).T, IRXNMODEL(1).P, [3: XSL("A"), XSL("B"), XSL("C")]) out ([3: ACT_COEFFSL("A"), ACT_COEFFSL("B"), ACT_COEFFSL("C")]))"),
          site("QZ_Eqn22[1]", 355594624, "QZProc_PPH VX55IF_gpiph@pbx",
               R"((IRXNMODEL(1).T, IRXNMODEL(1).P, [3: X("A"), X("B"), X("C")]) out (PH_L))"),
          site("QZ_Eqn23[1]", 355599328, "QZProc_PPH VX55IF_gpiph@pbx",
               R"((IRXNMODEL(1).T, IRXNMODEL(1).P, [3: X1("A"), X1("B"), X1("C")]) out (PH_L1))"),
          site("QZ_Eqn24[1]", 355596416, "QZProc_PPH VX55IF_gpiph@pbx",
               R"((IRXNMODEL(1).T, IRXNMODEL(1).P, [3: X2("A"), X2("B"), X2("C")]) out (PH_L2))"),
          site(
              "QZ_Eqn32[1]", 355604592, "QZProc_PPOW TEKMO13_spPow@Runvex",
              R"((CONCUSER("A"), RXNPARAM("R1").EXPONENT("A"), IRXNCFGMODEL(1).EPSPOW) out (COMPDRVFORCETERM("A")))")}));
  EXPECT_EQ(stated(rate()), static_cast<int>(rate().Equations().equations().size()));
}

// The two product routines of the starting values, with a component left out by its position.
TEST_F(Custom, TheProductRoutinesLeaveOutOnePosition) {
  tekmo::Settings s = customCase();
  reaction(s, "ACTIVECOMPS", "A\"B\"");
  // The exponent is set between the passes, because element B exists once the settings have been
  // applied.
  run(s, [&](QZ_VORTA3&) { setValue(parameters().EXPONENT.FindElement("B"), 2.0); });
  QZ_CUSTOMRXNRATE& r = rate();
  // Positions count from 0 among the active components, and -1 leaves none out. With exponents 1
  // and 2 the full scale is 1e5 * 1e10 = 1e15; without A (position 0) 1e10 remains, without B
  // (position 1) 1e5.
  const std::pair<int, double> scales[] = {{-1, 1e15}, {0, 1e10}, {1, 1e5}};
  for (const auto& [skip, value] : scales)
    EXPECT_NEAR(r.DrivingForceScale(skip), value, value * 1e-12) << skip;
  // The product takes the terms as they stand: 2 * 3 = 6, with B's exponent of 2 not applied
  // again.
  setValue(r.COMPDRVFORCETERM.FindElement("A"), 2.0);
  setValue(r.COMPDRVFORCETERM.FindElement("B"), 3.0);
  EXPECT_DOUBLE_EQ(r.DrivingForceProduct(-1), 6.0);
}

// Residuals through the evaluator at hand-computed points.
TEST_F(Custom, ResidualsVanishWhereTheyShould) {
  tekmo::Settings s = customCase();
  reaction(s, "RBASIS", "Cat-Wt");
  run(s);
  QZ_CUSTOMRXNRATE& r = rate();
  QZ_KOBRXNPARAMUNION& e = parameters();
  // Point for QZ_Eqn1: (300 - 100) / 2 = 100, the value given to CONCUSER.
  setValue(&e.CONCUNITCONV1, 2.0);
  setValue(&e.CONCUNITCONV2, 100.0);
  setValue(model().DRVFORCE.FindElement(1)->CONC.FindElement("A"), 300.0);
  setValue(r.CONCUSER.FindElement("A"), 100.0);
  // Point for the rate constant: with the temperature exponent and the activation energy at zero
  // both corrections are 1, so K equals PRE_EXP, 2, whatever the temperature.
  setValue(&model().T, 100.0);
  setValue(&e.PRE_EXP, 2.0);
  setValue(&e.TEMP_EXP, 0.0);
  setValue(&e.ACT_ENERGY, 0.0);
  setValue(model().K.FindElement("R1"), 2.0);
  // HR_TO_S RATEUNITCONV DRVSCALE K DRVFORCETERM CUSTOMTERM = 1 with K = 2.
  setValue(&e.RATEUNITCONV, 1.0 / 3600.0 / 2.0);
  setValue(&r.DRVSCALE, 1.0);
  setValue(model().DRVFORCETERM.FindElement("R1"), 1.0);
  // Point for the rate per catalyst weight: the bed holds (1 - 0.4) * 2000 = 1200 of catalyst, and
  // with efficiency, holdup and the product above at 1 the rate is 1200.
  setValue(&configurationModel().BEDVOIDAGE, 0.4);
  setValue(&configurationModel().CATDENSITY, 2000.0);
  setValue(model().CATEFF.FindElement("Liquid"), 1.0);
  setValue(model().HOLDUP.FindElement("Liquid"), 1.0);
  setValue(model().RATE.FindElement("R1"), 1200.0);
  const auto& eqs = r.Equations().equations();
  for (const char* name : {"QZ_Eqn1", "RateConstant", "ReactionRate"}) {
    SCOPED_TRACE(name);
    size_t at = 0;
    while (at < eqs.size() && eqs[at].name != name) ++at;
    // Ends the test if the name is not among the equations; the search then stopped at the size,
    // which is no valid index.
    ASSERT_LT(at, eqs.size());
    const tekmo::Evaluation v = tekmo::residualOf(r.Equations(), at);
    ASSERT_TRUE(v.ok) << v.error;
    EXPECT_NEAR(v.value, 0.0, 1e-9);
  }
}

// A concentration converter that is not there: the statement and the equations that read it are
// skipped, the miss on record, and the rest stands.
TEST_F(Custom, AMissingConverterSkipsWhatReadsIt) {
  tekmo::Settings s = customCase();
  // Points the rate model at a second driving force, which the reactor does not have.
  put(s.values, "IRXNMODEL(1).RXNDIST(\"R1\").IRXNCONCTYPE", "2");
  run(s);
  ASSERT_FALSE(report.problems.empty());
  // Each problem must name the missing element, so an unrelated one fails the test.
  for (const std::string& p : report.problems) EXPECT_NE(p.find("DRVFORCE(2)"), std::string::npos) << p;
  EXPECT_EQ(made(26), "");
  EXPECT_EQ(made(33), "real 1");
  const auto stated = names();
  EXPECT_EQ(std::count(stated.begin(), stated.end(), "QZ_Eqn1"), 0);
  // One fewer than the sample's 20: with A the single active component, QZ_Eqn1 stands for one
  // equation.
  EXPECT_EQ(stated.size(), 19u);
  EXPECT_EQ(this->stated(rate()), 19);
}

}  // namespace
