// The reactor's outlet, energy, heating, cooling and vessel equations (groups 294 to 312) held against
// the rows of their tables: a case names the options and connections, the reactor is made and stated,
// and which rows and procedure calls the case states is worked out here from the rows' conditions,
// apart from the library's control structure.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/flowsheet.h"
#include "host/procedure_print.h"
#include "host/run/driver.h"
#include "host/text.h"
#include "tests/reactor/reactor_fixture.h"
#include "tests/support/equation_rows.h"

namespace reactor::outlet_heat {

using namespace testsupport::rows;

// Each table is a function-local static, built on the first call and kept until the program ends.
// The functions are inline, so there is one object per program and the addresses collected in
// files() stay valid.
inline const RowFile& singlePhase() {
  static const RowFile f("reactor_outlets_single_phase.rows");
  return f;
}
inline const RowFile& vapourLiquid() {
  static const RowFile f("reactor_outlets_vapour_liquid.rows");
  return f;
}
inline const RowFile& energy() {
  static const RowFile f("reactor_energy_balance.rows");
  return f;
}
inline const RowFile& heating() {
  static const RowFile f("reactor_heating_cooling.rows");
  return f;
}
inline const RowFile& vessel() {
  static const RowFile f("reactor_vessel_heat_and_bed.rows");
  return f;
}
// Every table that a Want draws rows from has to be in this list, because expectCase hands it to
// expectStated next to the wanted rows.
inline const std::vector<const RowFile*>& files() {
  static const std::vector<const RowFile*> all = {&singlePhase(), &vapourLiquid(), &energy(), &heating(),
                                                  &vessel()};
  return all;
}

// The options and connections of one reactor.
struct Case {
  std::string phases = "Vapor-Liquid";
  std::string init = "No";
  std::string exported = "No";
  // Set on the flowsheet, while pdriven is set on the reactor. The reverse flow rows need both.
  bool globalReverseFlow = false;  // GLOBALRFLOW
  bool pdriven = false;            // PDRIVEN
  std::string trueComps = "No";
  std::string disengage = "No";
  std::string heating = "Constant duty";
  std::string cooling = "Constant duty";
  std::string equipment = "NoHeatTransfer";  // EQHEATOPT
  std::string internals = "Internals Only";  // EQINTHEATTRANS
  std::string wetWall = "No";
  std::string environment = "No";
  std::string head = "Elliptical";
  std::string ignoreCatalyst = "Yes";
  std::vector<std::string> components = {"A", "B"};
  std::vector<std::string> feeds = {"S1"};
  std::vector<std::string> products = {"P1"};
  // Runs parallel to products and needs an entry for each of them: byProductPhase indexes it by
  // the product's position without a length check.
  std::vector<std::string> productPhases = {"Mixed"};
  std::vector<std::string> vapours, liquids;
  // Runs parallel to liquids. With disengage "No" it may stay empty; otherwise expectVapourLiquid
  // reads one entry per liquid line when INIT is "No".
  std::vector<std::string> liquidPhases;  // L_OUTPHASE of each liquid line
  std::vector<std::string> heatInlets;
  bool heatOutletConnected = false;
};

// The comparison ignores case, so the default "Constant duty" also matches the "Constant Duty"
// tested in expectEnergy.
inline bool is(const std::string& value, const char* literal) { return tekmo::equalFolded(value, literal); }
inline bool oneOf(const std::string& value, std::initializer_list<const char*> literals) {
  for (const char* l : literals)
    if (is(value, l)) return true;
  return false;
}
// The same name is the key into a row table and the name of a procedure call: 429 gives QZ_Eqn429
// for both.
inline std::string eqn(int n) { return "QZ_Eqn" + std::to_string(n); }
// Fixes one loop variable of a row to a text index, "k" for a connection and "c" for a component.
inline Binding bind(const char* variable, const std::string& value) {
  return {{variable, Value{false, value}}};
}

// The rows and the procedure calls (by their equation's name) a case states, in emission order.
struct Want {
  explicit Want(const Case& c)
      : rows(Sets{{"ComponentList", texts(c.components)},
                  {"IN_F.ConnectionSet", texts(c.feeds)},
                  {"OUT_P.ConnectionSet", texts(c.products)},
                  {"OUT_V.ConnectionSet", texts(c.vapours)},
                  {"OUT_L.ConnectionSet", texts(c.liquids)},
                  {"IN_HS.ConnectionSet", texts(c.heatInlets)}}) {}
  void eq(const RowFile& f, int n, const Binding& b = {}) { rows.add(f[eqn(n)], b); }
  // An empty list adds nothing, so callers need not test whether a port has connections.
  void each(const RowFile& f, int n, const std::vector<std::string>& connections) {
    for (const auto& k : connections) eq(f, n, bind("k", k));
  }
  // Calls are kept apart from the rows because expectCase compares them as a plain ordered list.
  // The order in which the expect functions push them therefore matters.
  void call(int n) { calls.push_back(eqn(n)); }
  // Both branches are wanted, whatever the case: the test is on the solution's values, not on an
  // option, so the choice is left to the block itself.
  void block(const char* name, std::initializer_list<int> first, std::initializer_list<int> second) {
    const RowFile& f = heating();
    rows.conditional(
        f[name],
        [&] {
          for (int n : first) eq(f, n);
        },
        [&] {
          for (int n : second) eq(f, n);
        });
  }
  Expected rows;
  std::vector<std::string> calls;
};

// ---- the rows a case states, from the tables' conditions -----------------------------------------

inline bool drawsBothLiquids(const Case& c) {
  // The two phases may sit on different products and in either order. Liquid1, Mixed, Liquid2
  // gives true, while Liquid1 twice gives false.
  bool one = false, two = false;
  for (const auto& ph : c.productPhases) {
    one = one || is(ph, "Liquid1");
    two = two || is(ph, "Liquid2");
  }
  return one && two;
}

// The first of the literals a product's phase equals, as its position; -1 for none.
inline int phaseAt(const std::string& phase, std::initializer_list<const char*> order) {
  int n = 0;
  for (const char* l : order) {
    if (is(phase, l)) return n;
    ++n;
  }
  return -1;
}

// The rows for the phases are numbered in a run, so the position in order is the offset from
// first. With first 307 and Liquid1 third in the list, the product gets row 309. A phase outside
// the list gets no row. The order of the literals is thus part of the numbering, and it differs
// between the single-phase and the vapour-liquid tables.
inline void byProductPhase(const Case& c, Want& w, const RowFile& f, int first,
                           std::initializer_list<const char*> order) {
  for (size_t k = 0; k < c.products.size(); ++k)
    if (const int n = phaseAt(c.productPhases[k], order); n >= 0)
      w.eq(f, first + n, bind("k", c.products[k]));
}

inline void expectSinglePhase(const Case& c, Want& w) {
  const RowFile& f = singlePhase();
  const bool initNo = is(c.init, "No"), exp = is(c.exported, "Yes");
  const bool rf = c.globalReverseFlow && c.pdriven;
  // The initialization form takes four consecutive numbers: liquids, vapours, products and the
  // closing call. From 290 these are rows 290, 291 and 292 and call 293.
  auto fromFeeds = [&](int first, int ramp) {
    w.each(f, first, c.liquids);
    w.each(f, first + 1, c.vapours);
    w.each(f, first + 2, c.products);
    w.call(ramp);
  };
  if (is(c.phases, "Vapor-Only")) {
    // Leaving here is right for Vapor-Only because no row follows both forms. The liquid branches
    // must run on to their last row, 306 or 336, which is wanted with either INIT.
    if (!initNo) return fromFeeds(290, 293);
    if (exp) {
      w.eq(f, 282);
      w.eq(f, 283);
    } else {
      w.call(284);
    }
    w.each(f, 285, c.liquids);
    w.each(f, 286, c.vapours);
    w.each(f, 287, c.products);
    // Without PDRIVEN neither 288 nor 289 is wanted. The liquid branches differ: there anything
    // short of full reverse flow leads to the call, 301 or 331.
    if (c.pdriven) c.globalReverseFlow ? w.eq(f, 288) : w.call(289);
  } else if (is(c.phases, "Liquid-Only")) {
    if (initNo) {
      if (exp) {
        w.eq(f, 294);
        w.eq(f, 295);
      } else {
        w.call(296);
      }
      w.each(f, 297, c.liquids);
      w.each(f, 298, c.vapours);
      w.each(f, 299, c.products);
      rf ? w.eq(f, 300) : w.call(301);
    } else {
      fromFeeds(302, 305);
    }
    w.eq(f, 306);
  } else if (oneOf(c.phases, {"Liquid-FreeWater", "Liquid-Liquid"})) {
    if (initNo) {
      byProductPhase(c, w, f, 307, {"Mixed", "Liquid", "Liquid1", "Liquid2", "Vapor"});
      // Separate rows for the two liquids are wanted only if both are drawn. A single one of them,
      // or none, falls to the combined rows 320 and 321 or the call 322.
      if (drawsBothLiquids(c)) {
        if (exp) {
          for (int n = 312; n <= 315; ++n) w.eq(f, n);
        } else {
          w.call(316);
          w.call(317);
        }
        w.eq(f, 318);
        w.eq(f, 319);
      } else if (exp) {
        w.eq(f, 320);
        w.eq(f, 321);
      } else {
        w.call(322);
      }
      byProductPhase(c, w, f, 323, {"Mixed", "Liquid", "Liquid1", "Liquid2", "Vapor"});
      w.each(f, 328, c.liquids);
      w.each(f, 329, c.vapours);
      rf ? w.eq(f, 330) : w.call(331);
    } else {
      fromFeeds(332, 335);
    }
    w.eq(f, 336);
  }
}

// calcLiquid: CALCDISENGAV_LIQ as the reactor's assignments left it.
inline void expectVapourLiquid(const Case& c, Want& w, bool calcLiquid) {
  const RowFile& f = vapourLiquid();
  if (!oneOf(c.phases, {"Vapor-Liquid", "Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"})) return;
  const bool exp = is(c.exported, "Yes"), two = drawsBothLiquids(c), disNo = is(c.disengage, "No");
  if (is(c.init, "No")) {
    byProductPhase(c, w, f, 337, {"Mixed", "Vapor", "Liquid", "Liquid1", "Liquid2"});
    if (c.pdriven) {
      // Row 342 is for exactly one product; the call 343 is made for any number, zero included.
      if (c.products.size() == 1) w.eq(f, 342);
      w.call(343);
    } else if (!c.products.empty()) {
      w.eq(f, 344);
      // With both liquids drawn the run is 345 to 350, otherwise 351 to 353. Without products this
      // whole branch is skipped.
      for (int n = two ? 345 : 351; n <= (two ? 350 : 353); ++n) w.eq(f, n);
    }
    if (exp) {
      w.eq(f, 354);
      w.eq(f, 355);
    } else {
      w.call(356);
    }
    if (two) {
      if (exp) {
        for (int n = 357; n <= 360; ++n) w.eq(f, n);
      } else if (disNo) {
        w.call(361);
        w.call(362);
      } else {
        w.call(363);
        w.call(364);
        w.eq(f, 365);
        w.eq(f, 366);
      }
      w.eq(f, 367);
      // The order of these tests sets the precedence: an exported model takes 369 and 370 whatever
      // the disengagement option says, and calcLiquid is looked at last.
      w.eq(f, 368);
    } else if (exp) {
      w.eq(f, 369);
      w.eq(f, 370);
    } else if (disNo) {
      w.call(371);
    } else if (calcLiquid) {
      w.call(372);
      w.eq(f, 373);
    } else {
      w.eq(f, 374);
      w.eq(f, 375);
    }
    byProductPhase(c, w, f, 376, {"Mixed", "Vapor", "Liquid", "Liquid1", "Liquid2"});
    for (size_t k = 0; k < c.liquids.size(); ++k) {
      // The disengagement test comes first so that liquidPhases is not indexed when it is "No".
      const int n = disNo ? 381 : is(c.liquidPhases[k], "Homogeneous Liquid") ? 382 : 383;
      w.eq(f, n, bind("k", c.liquids[k]));
    }
    // An INIT text other than "No" or "Yes" states nothing here, whereas expectEnergy treats
    // everything but "No" as initialization.
    w.each(f, 384, c.vapours);
  } else if (is(c.init, "Yes")) {
    for (int n = 385; n <= 387; ++n) w.eq(f, n);
    w.each(f, 388, c.liquids);
    w.each(f, 389, c.vapours);
    w.each(f, 390, c.products);
    w.call(391);
  }
}

inline void expectEnergy(const Case& c, Want& w) {
  const RowFile& f = energy();
  const bool rf = c.globalReverseFlow && c.pdriven, noht = is(c.equipment, "NoHeatTransfer");
  const bool vart = is(c.equipment, "HeatTransferVarTemp"), into = is(c.internals, "Internals Only");
  const bool ntc = is(c.trueComps, "No");
  // The internal energy's form from the first of its three or four numbers.
  auto form = [&](int plainVarT) { return vart ? (into ? plainVarT : plainVarT + 1) : plainVarT + 2; };
  if (is(c.init, "No")) {
    if (is(c.phases, "Vapor-Only")) {
      w.eq(f, rf ? 392 : 393);
      w.eq(f, noht ? 397 : form(394));
    } else {
      const bool l3 = oneOf(c.phases, {"Liquid-FreeWater", "Liquid-Liquid", "Liquid-Only"});
      const bool vl3 = oneOf(c.phases, {"Vapor-Liquid", "Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"});
      if (l3 || vl3) {
        // Both phase families share one layout of ten numbers: two for the flow direction, three
        // forms for TRUECOMPS "No", three for the rest, and two without heat transfer. The default
        // case has base 408, so it wants 409 and 416.
        const int base = l3 ? 398 : 408;
        w.eq(f, rf ? base : base + 1);
        w.eq(f, noht ? (ntc ? base + 8 : base + 9) : form(ntc ? base + 2 : base + 5));
      }
    }
  } else {
    // The initialization rows do not depend on the phases.
    w.eq(f, 418);
    w.eq(f, noht ? 422 : form(419));
  }
  // The constant heating duty is a call of the energy table, so expectHeatingCooling has no branch
  // for it. The constant cooling duty is handled there, as 441.
  if (is(c.heating, "Constant Duty")) w.call(423);
}

inline void expectHeatingCooling(const Case& c, Want& w) {
  const RowFile& f = heating();
  const bool vapourOnly = is(c.phases, "Vapor-Only");
  // Each transfer equation is a pair, the second for Vapor-Only: LMTD heating takes 427 for
  // Vapor-Only and 426 for other phases.
  auto transfer = [&](int wetted) { w.eq(f, vapourOnly ? wetted + 1 : wetted); };
  if (is(c.heating, "Constant temperature")) {
    transfer(424);
  } else if (is(c.heating, "LMTD")) {
    transfer(426);
    w.eq(f, 428);
    w.call(429);
  } else if (is(c.heating, "Condensing") || is(c.heating, "Evaporating")) {
    // Condensing and evaporating have the same layout four numbers apart: a pair for the transfer,
    // then two more rows, 432 and 433 or 436 and 437.
    const int first = is(c.heating, "Condensing") ? 430 : 434;
    transfer(first);
    w.eq(f, first + 2);
    w.eq(f, first + 3);
  } else if (is(c.heating, "Dynamic")) {
    transfer(438);
    w.eq(f, 440);
  }
  if (is(c.cooling, "Constant duty")) {
    w.call(441);
  } else if (is(c.cooling, "Constant temperature")) {
    transfer(442);
  } else if (is(c.cooling, "LMTD")) {
    transfer(444);
    w.eq(f, 446);
    w.call(447);
  }
  w.call(448);
  w.block("QZ_If194", {449, 450}, {451, 452});
  // Evaporating has no block of its own, unlike condensing, although their rows run in parallel
  // above.
  if (is(c.heating, "LMTD") || is(c.heating, "Condensing")) w.block("QZ_If196", {453}, {454});
  if (is(c.cooling, "LMTD")) w.block("QZ_If198", {455}, {456});
}

inline void expectVessel(const Case& c, Want& w) {
  const RowFile& f = vessel();
  const bool vart = is(c.equipment, "HeatTransferVarTemp"), env = is(c.environment, "Yes");
  const bool wall = oneOf(c.internals, {"Wall Only", "Internals & Wall"});
  const bool internals = oneOf(c.internals, {"Internals Only", "Internals & Wall"});
  // The head's row is wanted only if the environment or a heated wall uses it: Flat 457,
  // Elliptical 458, Hemispherical 459. Another head text adds no row.
  if (env || (vart && wall)) {
    if (const int n = phaseAt(c.head, {"Flat", "Elliptical", "Hemispherical"}); n >= 0) w.eq(f, 457 + n);
  }
  // Exactly one of the three is wanted: 460 with environment and a variable-temperature wall, 461
  // with environment alone, 462 without environment.
  w.eq(f, env ? (vart && wall ? 460 : 461) : 462);
  if (vart) {
    if (internals) {
      w.eq(f, 463);
      w.eq(f, 464);
    }
    if (wall) {
      w.eq(f, 465);
      if (is(c.wetWall, "Yes")) {
        w.call(466);
        w.eq(f, 467);
        w.eq(f, 468);
      }
      w.eq(f, 469);
    }
    if (is(c.internals, "Wall Only")) w.eq(f, 470);
  } else {
    w.eq(f, 471);
  }
  w.eq(f, 472);
  // Needs at least one heat inlet and an open heat outlet; connecting the outlet removes the row.
  if (!c.heatInlets.empty() && !c.heatOutletConnected) w.eq(f, 473);
  if (oneOf(c.phases,
            {"Liquid-FreeWater", "Liquid-Liquid", "Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"})) {
    for (const auto& comp : c.components) w.eq(f, 474, bind("c", comp));
    w.eq(f, 475);
    oneOf(c.phases, {"Liquid-FreeWater", "Liquid-Liquid"}) ? w.eq(f, 476) : w.call(477);
  }
  if (!c.components.empty()) w.call(478);  // with none it is made but states no equation
  w.eq(f, 479);
  w.eq(f, is(c.ignoreCatalyst, "No") ? 480 : 481);
  w.eq(f, 482);
}

// ---- the reactor of a case ------------------------------------------------------------------------

inline std::string names(const std::vector<std::string>& list) {
  std::string text;
  for (const auto& n : list) text += n + "\"";
  return text;
}

class OutletHeatEquations : public ReactorTest {
 protected:
  void TearDown() override {
    // The reactor goes before the base fixture is torn down; as a member it would otherwise live
    // on until the fixture's destructor.
    r.reset();
    ReactorTest::TearDown();
  }

  // Makes the reactor of the case, runs the lifecycle and returns what the reactor stated.
  const tekmo::ModelEquations& state(const Case& c) {
    // The previous reactor is destroyed before the host is reset, so that it is not left standing
    // on a host that has been cleared.
    r.reset();
    testsupport::resetHost();
    std::string why;
    // The checks in here are EXPECT rather than ASSERT because a fatal assertion returns without a
    // value, which this function cannot do.
    EXPECT_TRUE(tekmo::flowsheet().SetGlobalText("GLOBALRFLOW", c.globalReverseFlow ? "TRUE" : "FALSE", &why))
        << why;
    r = std::make_unique<Reactor>();
    QZ_VORTA3& x = **r;
    setText(x.ComponentList, names(c.components).c_str());
    setText(x.VALIDPHASES, c.phases.c_str());
    setText(x.INIT, c.init.c_str());
    setText(x.ISEXPORTEDSSMODEL, c.exported.c_str());
    setText(x.PDRIVEN, c.pdriven ? "TRUE" : "FALSE");
    setText(x.TRUECOMPS, c.trueComps.c_str());
    setText(x.DISENGSWT, c.disengage.c_str());
    setText(x.HEATOPT, c.heating.c_str());
    setText(x.COOLOPT, c.cooling.c_str());
    setText(x.EQHEATOPT, c.equipment.c_str());
    setText(x.EQINTHEATTRANS, c.internals.c_str());
    setText(x.WALLWETHTC, c.wetWall.c_str());
    setText(x.ENVHTTRANS, c.environment.c_str());
    setText(x.HTYPE, c.head.c_str());
    setText(x.IGNORECATVOL, c.ignoreCatalyst.c_str());
    auto connect = [](auto& port, const std::vector<std::string>& list) {
      for (const auto& n : list) EXPECT_NE(port.CreateConnectionPort(n.c_str(), 0), nullptr) << n;
    };
    connect(x.IN_F, c.feeds);
    connect(x.OUT_P, c.products);
    connect(x.OUT_V, c.vapours);
    connect(x.OUT_L, c.liquids);
    connect(x.IN_HS, c.heatInlets);
    if (c.heatOutletConnected) x.OUT_HS.Connect();
    std::vector<std::string> problems;
    // Problems found here go into the local list, so clearing the recorder further down does not
    // lose them.
    tekmo::prepare(x, problems);
    auto setEach = [](auto& array, const std::vector<std::string>& keys,
                      const std::vector<std::string>& values) {
      // Stops at the shorter list. A key whose element is not found gives a null pointer, which
      // the cast passes on, and is skipped without a failure.
      for (size_t k = 0; k < keys.size() && k < values.size(); ++k)
        if (auto* v = dynamic_cast<QZ_VarParamProp*>(array.Find(keys[k].c_str())))
          setText(*v, values[k].c_str());
    };
    setEach(x.P_OUTPHASE, c.products, c.productPhases);
    setEach(x.L_OUTPHASE, c.liquids, c.liquidPhases);
    tekmo::recorder().clear();  // the elements that this phase case does not make were looked for
    tekmo::stateEquations(x, problems);
    for (auto& line : tekmo::crossCheck(x.Equations(), &x)) problems.push_back(line);
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // problems themselves.
    EXPECT_EQ(problems, std::vector<std::string>{});
    EXPECT_EQ(ReactorTest::problems(), std::vector<std::string>{});
    return x.Equations();
  }

  // Needs state(c) to have run for the same case, since a flag is read from the reactor. The
  // functions are called in the order of their tables, which puts the wanted calls in emission
  // order.
  Want expected(const Case& c) const {
    Want w(c);
    expectSinglePhase(c, w);
    expectVapourLiquid(c, w, (*r)->CALCDISENGAV_LIQ.fv().Logical());
    expectEnergy(c, w);
    expectHeatingCooling(c, w);
    expectVessel(c, w);
    return w;
  }

  // The procedure calls of groups 294 to 312, by their equation's name, in order.
  std::vector<std::string> calls() const {
    std::vector<std::string> out;
    for (const auto& call : (*r)->Equations().procedureCalls())
      if (call.offset >= 294 && call.offset <= 312 && call.begin < call.end)
        out.push_back((*r)->Equations().equations()[call.begin].callName);
    return out;
  }

  // States the case and holds it against its rows and calls; returns what it stated.
  const tekmo::ModelEquations& expectCase(const Case& c) {
    // Must come before expected(c), which reads the reactor made here.
    const tekmo::ModelEquations& eqs = state(c);
    const Want want = expected(c);
    expectStated(eqs, r->get(), files(), want.rows);
    EXPECT_EQ(calls(), want.calls);
    return eqs;
  }

  // What was stated in groups first..last: equation names, a procedure call once by its name.
  std::vector<std::string> statedIn(int first, int last) const {
    std::vector<std::string> out;
    const QZ_ProcedureType* lastCall = nullptr;
    for (const auto& eq : (*r)->Equations().equations()) {
      if (eq.offset < first || eq.offset > last) continue;
      if (eq.procedure) {
        // A procedure with several outputs has one equation for each, and only the first of a run
        // is listed. A plain equation in the range resets lastCall, so the same procedure called
        // again after it is listed again.
        if (eq.procedure != lastCall) out.push_back(eq.callName);
        lastCall = eq.procedure;
        continue;
      }
      lastCall = nullptr;
      out.push_back(eq.name);
    }
    return out;
  }

  // The registration of the first equation of that name, as printed.
  std::vector<std::string> registered(const std::string& name) const {
    const auto& eqs = (*r)->Equations();
    // Maps the position of an equation to its entry in the registration, as the two lists need not
    // share an index.
    const std::vector<size_t> entries = registrationEntries(eqs);
    for (size_t i = 0; i < eqs.equations().size(); ++i) {
      if (eqs.equations()[i].name != name) continue;
      std::vector<std::string> items;
      for (const auto& item : eqs.registration().at(entries[i]).items)
        items.push_back(tekmo::printRegisteredItem(item, r->get()));
      return items;
    }
    // A missing name is a non-fatal failure, and the caller goes on with an empty list.
    ADD_FAILURE() << name << " was not stated";
    return {};
  }

  // Empty until the first call of state; the other methods dereference it without a test.
  std::unique_ptr<Reactor> r;
};

}  // namespace reactor::outlet_heat
