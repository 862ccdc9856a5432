// The user-reaction element's equations: the kinetics call its block kind and phase case choose, the
// argument lists of the calls position by position, the heats of reaction and the duty held against
// their rows (tests/data/userreaction.rows); the host's cross-check holds in every case (the run
// reports no problem).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/print.h"
#include "host/procedure_print.h"
#include "tests/reactions/userreaction_case.h"
#include "tests/support/equation_rows.h"
#include "tests/support/tekmo_process.h"
#include "tests/support/values.h"

namespace {

using namespace testsupport::rows;
using userreaction::element;
using Lines = std::vector<std::string>;

const RowFile& userRows() {
  static const RowFile f("userreaction.rows");
  return f;
}

Value integer(int v) { return Value{true, std::to_string(v)}; }

// name[1_1] .. name[1_n].
Lines procedureNames(const std::string& name, int n) {
  Lines out;
  for (int k = 1; k <= n; ++k) out.push_back(name + "[1_" + std::to_string(k) + "]");
  return out;
}
Lines joined(std::initializer_list<Lines> parts) {
  Lines out;
  for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// What the reactor states for none of the element's values, and the user gives: the tube the
// plug-flow call reads, and the rates where no call states them.
void tubeGiven(tekmo::Settings& s) {
  for (const char* x : {"L", "NTUBE", "DIAM"}) element(s, std::string(x) + ".SPEC", "Fixed");
}
void ratesGiven(tekmo::Settings& s) {
  for (const std::string& c : s.components.value()) element(s, "RATE(\"" + c + "\").SPEC", "Fixed");
}
bool tubular(const std::string& modtype) { return modtype == "TUBARO" || modtype == "tubaro"; }

class UserReactionEquations : public userreaction::UserReactionTest {
 protected:
  // The stated names of the group offset.
  Lines namesIn(int offset) const {
    Lines out;
    const Lines all = names();
    const std::vector<int> groups = offsets();
    for (size_t i = 0; i < all.size(); ++i)
      if (groups[i] == offset) out.push_back(all[i]);
    return out;
  }
  // The arguments of the call whose equations carry name, as the host prints them.
  Lines arguments(const std::string& name) const {
    for (const tekmo::ProcedureCall& call : usr().Equations().procedureCalls()) {
      if (!call.procedure || usr().Equations().equations()[call.begin].name != name + "[1_1]") continue;
      Lines out;
      for (const auto& a : call.procedure->Arguments())
        out.push_back(tekmo::describeProcedureArgument(a, &usr()));
      return out;
    }
    ADD_FAILURE() << "no call " << name;
    return {};
  }
};

// The eleven tests of the kinetics selection, in their order; the heat block follows every one.
TEST_F(UserReactionEquations, TheBlockKindAndPhaseCaseChooseTheCall) {
  struct Case {
    const char *modtype, *phases, *doflash, *own;
    Lines kinetics;
  };
  const Case cases[] = {
      {"VORTA", "Vapor-Liquid", "True", nullptr, procedureNames("QZ_Eqn1", 3)},
      {"VORTA", "Vapor-Only", "False", nullptr, procedureNames("QZ_Eqn2", 3)},
      {"vorta", "Liquid-Only", "False", nullptr, procedureNames("QZ_Eqn3", 3)},
      {"VORTA", "Liquid-Liquid", "False", nullptr, procedureNames("QZ_Eqn4", 3)},
      {"VORTA", "Vapor-Liquid", "False", nullptr, procedureNames("QZ_Eqn5", 3)},
      {"VORTA", "Vapor-Liquid-Liquid", "False", nullptr, procedureNames("QZ_Eqn6", 3)},
      {"VORTA", "Vapor-Liquid", "False", "Solid-Only", {}},
      {"TUBARO", "Vapor-Liquid", "False", nullptr,
       joined({{"QZ_Eqn7", "QZ_Eqn8"}, procedureNames("Tubaro_UserReac", 3)})},
      {"KOLVEN", "Vapor-Liquid", "True", nullptr,
       joined({procedureNames("Kolven_UserReac", 3), {"QZ_Eqn12", "QZ_Eqn14"}})},
      {"DOSSEL", "Liquid-Only", "False", nullptr, procedureNames("Dossel_UserReac", 3)},
      {"OTHER", "Vapor-Liquid", "False", nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.modtype) + " " + c.phases + " " + c.doflash + " " + (c.own ? c.own : ""));
    tekmo::Settings s = userreaction::sample();
    // A model type outside the list is refused as a setting; it reaches the elements only when put
    // on the reactor past that check, as a host that takes any text would.
    const bool listed = std::string(c.modtype) != "OTHER";
    if (listed) layer::put(s.values, "MODTYPE", c.modtype);
    layer::put(s.values, "VALIDPHASES", c.phases);
    layer::put(s.values, "DOFLASH", c.doflash);
    if (c.own) element(s, "VALIDPHASES", c.own);
    if (tubular(c.modtype)) tubeGiven(s);
    if (c.kinetics.empty()) ratesGiven(s);
    if (listed)
      run(s);
    else
      run(s, [&](QZ_VORTA3& r) { testsupport::setText(r.MODTYPE, c.modtype); });
    EXPECT_EQ(report.problems, Lines{});
    EXPECT_EQ(namesIn(35), c.kinetics);
    EXPECT_EQ(namesIn(36).back(), "QZ_Eqn26");
    EXPECT_EQ(stated(usr()), static_cast<int>(c.kinetics.size() + namesIn(36).size()));
  }
}

// Every call's list position by position, as the routines take them. Three block values and two
// reactions; the other value vectors are empty and keep their places.
TEST_F(UserReactionEquations, EachCallPassesItsArgumentList) {
  const std::string dblkint = "[3: DBLKINT(1), DBLKINT(2), DBLKINT(3)]";
  const std::string coef = "[2x2: COEF(\"A\", 1), COEF(\"B\", 1), COEF(\"A\", 2), COEF(\"B\", 2)]";
  const auto overAB = [](std::string x) {
    std::string list = "[2: ";
    list.append(x).append("(\"A\"), ").append(x).append("(\"B\")]");
    return list;
  };
  const std::string Z = overAB("Z"), Y = overAB("Y"), X = overAB("X"), X1 = overAB("X1"), X2 = overAB("X2"),
                    RATE = overAB("RATE");
  // From F to LF every list passes the same run; most close with the volumes, UOM and RATE.
  const Lines common = {"F",   coef,     dblkint,  "[0]",  "INTWORK", "RELWORK", "USERV", "[0]",
                        "[0]", "INTWRK", "RELWRK", "NRTY", "BETA",    "VF",      "LF"};
  const Lines tail = {"VV", "VL", "UOM", RATE};
  const Lines tank = {"BLOCKID", "RXID", "IVALIDPHASES", "PROPCALC", "V", "V_REAC_FR", "T", "P"};
  struct Case {
    const char *modtype, *phases, *doflash, *name;
    Lines list;
  };
  const Case cases[] = {
      {"VORTA", "Vapor-Liquid", "True", "QZ_Eqn1",
       joined({{"BLOCKID", "RXID", "V", "V_REAC_FR", "T", "P", Z}, common, tail})},
      {"VORTA", "Vapor-Only", "False", "QZ_Eqn2", joined({tank, {Z}, common, tail})},
      {"VORTA", "Liquid-Liquid", "False", "QZ_Eqn4", joined({tank, {Z, X1, X2}, common, tail})},
      {"VORTA", "Vapor-Liquid", "False", "QZ_Eqn5", joined({tank, {Z, Y, X}, common, tail})},
      {"VORTA", "Vapor-Liquid-Liquid", "False", "QZ_Eqn6", joined({tank, {Z, Y, X1, X2}, common, tail})},
      {"TUBARO", "Vapor-Liquid", "False", "Tubaro_UserReac",
       joined({{"BLOCKID", "RXID", "NCTYPE", "NTUBE", "L", "EL", "XCURR", "DIAM", "VOIDAGE", "RHOM_CAT",
                "TCOOL", "T", "P", Z},
               common,
               tail})},
      {"KOLVEN", "Vapor-Liquid", "False", "Kolven_UserReac",
       joined({{"STAGENUMBER", "BLOCKID", "RXID", "V", "T", "P", Z},
               common,
               {"DISTI_IHLBAS", "DISTI_IHVBAS", "DISTR_HLDLIQ", "DISTR_HLDVAP", "DISTR_TIMLIQ",
                "DISTR_TIMVAP", RATE}})},
      {"DOSSEL", "Vapor-Liquid", "False", "Dossel_UserReac",
       joined({{"BLOCKID", "RXID", "T", "P", Z}, common, tail})},
  };
  const size_t sizes[] = {26, 28, 30, 30, 31, 33, 29, 24};
  size_t k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tekmo::Settings s = userreaction::sample();
    s.components = Lines{"A", "B"};
    layer::put(s.values, "MODTYPE", c.modtype);
    layer::put(s.values, "VALIDPHASES", c.phases);
    layer::put(s.values, "DOFLASH", c.doflash);
    element(s, "NBINT", "3");
    if (tubular(c.modtype)) tubeGiven(s);
    run(s);
    EXPECT_EQ(report.problems, Lines{});
    EXPECT_EQ(c.list.size(), sizes[k++]);
    EXPECT_EQ(arguments(c.name), c.list);
  }

  // No reaction: COEF keeps its place with the sizes (components, 0).
  tekmo::Settings s = userreaction::sample();
  element(s, "NR", "0");
  run(s);
  EXPECT_EQ(report.problems, Lines{});
  EXPECT_EQ(arguments("Kolven_UserReac").at(8), "[3x0]");
}

// The stage's holdups in the bases chosen, with the reactor's holdups, weights and densities; the
// plug-flow lengths before its call; the batch call alone.
TEST_F(UserReactionEquations, TheBlocksOfTheOtherKinds) {
  struct Case {
    const char *modtype, *liquid, *vapour;
    Lines components;
    Lines kinetics;
    Lines rows;
  };
  const Case cases[] = {
      {"tubaro",
       "1",
       "1",
       {"A", "B", "C", "D"},
       joined({{"QZ_Eqn7", "QZ_Eqn8"}, procedureNames("Tubaro_UserReac", 4)}),
       {"QZ_Eqn7", "QZ_Eqn8"}},
      {"KOLVEN",
       "2",
       "1",
       {"A", "B", "C"},
       joined({procedureNames("Kolven_UserReac", 3), {"QZ_Eqn12", "QZ_Eqn14"}}),
       {"QZ_Eqn12", "QZ_Eqn14"}},
      {"KOLVEN",
       "1",
       "2",
       {"A", "B", "C"},
       joined({procedureNames("Kolven_UserReac", 3), {"QZ_Eqn11", "QZ_Eqn15"}}),
       {"QZ_Eqn11", "QZ_Eqn15"}},
      {"KOLVEN",
       "3",
       "3",
       {"A", "B", "C"},
       joined({procedureNames("Kolven_UserReac", 3), {"QZ_Eqn13", "QZ_Eqn16"}}),
       {"QZ_Eqn13", "QZ_Eqn16"}},
      {"DOSSEL", "1", "1", {"A", "B", "C"}, procedureNames("Dossel_UserReac", 3), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.modtype) + " " + c.liquid + " " + c.vapour);
    tekmo::Settings s = userreaction::sample();
    s.components = c.components;
    layer::put(s.values, "MODTYPE", c.modtype);
    element(s, "DISTI_IHLBAS", c.liquid);
    element(s, "DISTI_IHVBAS", c.vapour);
    element(s, "ISEXPORTEDSSMODEL", "Yes");
    if (tubular(c.modtype)) tubeGiven(s);
    run(s);
    EXPECT_EQ(report.problems, Lines{});
    EXPECT_EQ(names(), joined({c.kinetics, {"QZ_Eqn27"}}));
    Expected e(Sets{});
    for (const std::string& name : c.rows) e.add(userRows()[name]);
    e.add(userRows()["QZ_Eqn27"]);
    expectStated(usr().Equations(), &usr(), {&userRows()}, e);
    // The registration counts what the expressions state.
    EXPECT_EQ(stated(usr()), static_cast<int>(c.kinetics.size() + 1));
    EXPECT_EQ(*usr().Equations().localEqnCount(), static_cast<int>(c.kinetics.size() + 1));
  }
}

// The heat block: exported, the duty alone; otherwise the rates, then with KBASE 1 the standard-state
// enthalpies and the split of each heat of reaction (reaction 2 of three without a user heat of
// reaction, reaction 1 in the vapour), else the heats themselves; then the duty.
TEST_F(UserReactionEquations, TheHeatsOfReactionAndTheDuty) {
  struct Case {
    const char *exported, *kbase, *nr;
    Lines rows;  // in emission order, "name i" for a row of reaction i
    int enthalpyCalls;
    Lines components = {"A", "B", "C"};
  };
  const Case cases[] = {
      {"Yes", "1", "3", {"QZ_Eqn27"}, 0},
      {"No",
       "1",
       "3",
       {"QZ_Eqn18 1", "QZ_Eqn18 2", "QZ_Eqn18 3", "QZ_Eqn21 1", "QZ_Eqn22 2", "QZ_Eqn23 2", "QZ_Eqn22 3",
        "QZ_Eqn24 1", "QZ_Eqn24 2", "QZ_Eqn24 3", "QZ_Eqn26"},
       2},
      {"no", "0", "2", {"QZ_Eqn18 1", "QZ_Eqn18 2", "QZ_Eqn25 1", "QZ_Eqn25 2", "QZ_Eqn26"}, 0},
      {"No", "2", "2", {"QZ_Eqn18 1", "QZ_Eqn18 2", "QZ_Eqn25 1", "QZ_Eqn25 2", "QZ_Eqn26"}, 0},
      {"No", "1", "0", {"QZ_Eqn26"}, 2},
      {"No", "0", "0", {"QZ_Eqn26"}, 0},
      // No component: empty sums, and enthalpy calls without an equation.
      {"No",
       "1",
       "2",
       {"QZ_Eqn18 1", "QZ_Eqn18 2", "QZ_Eqn22 1", "QZ_Eqn23 1", "QZ_Eqn22 2", "QZ_Eqn23 2", "QZ_Eqn24 1",
        "QZ_Eqn24 2", "QZ_Eqn26"},
       0,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.exported) + " " + c.kbase + " " + c.nr);
    tekmo::Settings s = userreaction::sample();
    s.components = c.components;
    s.componentOptions.push_back({"KBASE", {c.kbase}});
    layer::put(s.values, "MODTYPE", "DOSSEL");
    element(s, "ISEXPORTEDSSMODEL", c.exported);
    element(s, "NR", c.nr);
    if (std::string(c.nr) == "3") {
      element(s, "USERHOR(1)", "Yes");
      element(s, "USERHOR(3)", "Yes");
      element(s, "RPHASE(1)", "V");
      element(s, "RPHASE(3)", "L2");
    }
    run(s);
    EXPECT_EQ(report.problems, Lines{});
    const int r = std::stoi(c.nr);
    Sets sets{{"ComponentList", texts(c.components)}};
    std::vector<int> all;
    for (int i = 1; i <= r; ++i) all.push_back(i);
    sets["REACTIONS"] = ints(all);
    Expected want(sets);
    for (const std::string& row : c.rows) {
      const size_t space = row.find(' ');
      if (space == std::string::npos)
        want.add(userRows()[row]);
      else
        want.add(userRows()[row.substr(0, space)], {{"i", integer(std::stoi(row.substr(space + 1)))}});
    }
    expectStated(usr().Equations(), &usr(), {&userRows()}, want);
    const Lines heat = namesIn(36);
    const Lines enthalpies = joined({procedureNames("QZ_Eqn19", 3), procedureNames("QZ_Eqn20", 3)});
    Lines calls;
    for (const std::string& n : heat)
      if (n.rfind("QZ_Eqn19", 0) == 0 || n.rfind("QZ_Eqn20", 0) == 0) calls.push_back(n);
    EXPECT_EQ(calls, c.enthalpyCalls ? enthalpies : Lines{});
    EXPECT_EQ(heat.size(), c.rows.size() + calls.size());
    if (c.enthalpyCalls) {
      EXPECT_EQ(arguments("QZ_Eqn20").front(), "T_STD");
    }
  }
}

// All the rates of one ID are the sum of all component rates: with two reactions the two rows are
// the same equation.
TEST_F(UserReactionEquations, EveryReactionOfAnIdTakesTheSummedRate) {
  run(userreaction::sample());
  Lines rates;
  for (const auto& eq : usr().Equations().equations())
    if (eq.name == "QZ_Eqn18") rates.push_back(tekmo::printStated(eq, &usr()));
  EXPECT_EQ(rates, (Lines{"RATEU(1) - sum[RATE(\"A\"), RATE(\"B\"), RATE(\"C\")]",
                          "RATEU(2) - sum[RATE(\"A\"), RATE(\"B\"), RATE(\"C\")]"}));
}

// The sample as a new user runs it; a count of reactions past the limit a run takes, refused in one
// line, and a count beyond what the host builds: one error naming it, at once.
TEST_F(UserReactionEquations, TheSampleAndAnOversizedCountFromTheCommandLine) {
  const std::string file = std::string(VORTA3_TEST_DATA) + "/reactor_user_reaction_case.json";
  const testsupport::Result ok = testsupport::tekmo({"run", "VORTA3", "--case", file, "--summary"});
  ASSERT_EQ(ok.status, 0) << ok.err;
  EXPECT_EQ(ok.err, "");
  EXPECT_NE(ok.out.find(", 0 problems"), std::string::npos) << ok.out;
  EXPECT_NE(ok.out.find("USR(1, 1) QZ_USERREACTION: "), std::string::npos) << ok.out;
  struct Case {
    std::vector<std::string> words;
    int status;
    const char* told;
  };
  const Case cases[] = {{{"--case", file, "--set", "USR(1, 1).NR=2147483647"},
                         2,
                         "USR(1, 1).NR: 2147483647 is more than the 5000"},
                        {{"--components", "A,B,C", "--set", "NRID=2147483647"}, 1, "{1..NRID} is not built"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    std::vector<std::string> words = {"run", "VORTA3"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    words.push_back("--summary");
    const testsupport::Result r = testsupport::tekmo(words);
    EXPECT_EQ(r.status, c.status);
    if (c.status == 1) {
      EXPECT_NE(r.out.find(", 1 problem "), std::string::npos) << r.out;
    }
    EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("2147483647"), std::string::npos) << r.err;
  }
}

}  // namespace
