// The reactor's outlet fractions and overflows, energy balance, heating and cooling duties, vessel heat
// transfer, heat streams, two-liquid mix, molar weights and catalyst bed, held against the rows of
// their tables over a matrix of cases, and the named cases their tables single out.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/reactor/outlet_heat_case.h"

namespace {

using namespace reactor::outlet_heat;

struct Outlets {
  std::vector<std::string> products, phases;
};

// Every phase case, initialised or not, exported or not and with each flow mode; the other options
// and the connections turn over from case to case, and every row and call is reached.
TEST_F(OutletHeatEquations, EveryCaseStatesExactlyTheRowsWhoseConditionsHold) {
  const char* const phaseCases[] = {
      "Vapor-Only",   "liquid-only",         "Liquid-FreeWater",      "Liquid-Liquid",
      "Vapor-Liquid", "vapor-liquid-liquid", "Vapor-Liquid-FreeWater"};
  const Outlets outlets[] = {
      {{}, {}},
      {{"P1"}, {"Mixed"}},
      {{"P1"}, {"Liquid1"}},
      {{"P1", "P2"}, {"Liquid1", "Liquid2"}},
      {{"P1"}, {"Vapor"}},
      {{"P1", "P2", "P3", "P4", "P5"}, {"Liquid", "liquid2", "Liquid1", "Mixed", "Vapor"}},
  };
  const Outlets lines[] = {{{}, {}},
                           {{"L1"}, {"Homogeneous Liquid"}},
                           {{"L1", "L2"}, {"Breakthrough", "homogeneous liquid"}},
                           {{"L1", "L2"}, {"Homogeneous", "User Specified Liquid"}}};
  const std::vector<std::vector<std::string>> connections = {{}, {"S1"}, {"S1", "S2"}};
  const char* const heating[] = {"Constant duty", "Constant temperature", "LMTD",
                                 "Condensing",    "Evaporating",          "Dynamic"};
  const char* const cooling[] = {"Constant duty", "Constant temperature", "LMTD"};
  const char* const equipment[] = {"NoHeatTransfer", "HeatTransferConstTemp", "HeatTransferVarTemp"};
  const char* const internals[] = {"Internals Only", "Internals & Wall", "Wall Only"};
  const char* const heads[] = {"Flat", "Elliptical", "Hemispherical"};

  std::set<std::string> seen;
  int n = 0;
  for (const char* phases : phaseCases)
    for (const char* init : {"No", "Yes"})
      for (const char* exported : {"No", "Yes"})
        for (int flow = 0; flow < 4; ++flow) {
          Case c;
          c.phases = phases;
          c.init = init;
          c.exported = exported;
          c.pdriven = flow == 1 || flow == 2;
          c.globalReverseFlow = flow >= 2;
          const Outlets& o = outlets[n % 6];
          c.products = o.products;
          c.productPhases = o.phases;
          const Outlets& l = lines[(n / 2) % 4];
          c.liquids = l.products;
          c.liquidPhases = l.phases;
          c.vapours = connections[n % 3];
          c.feeds = connections[(n / 3) % 3];
          c.disengage = n % 5 < 3 ? "Yes" : "No";
          c.trueComps = (n / 2) % 2 ? "Yes" : "No";
          c.heating = heating[n % 6];
          c.cooling = cooling[(n / 6) % 3];
          c.equipment = equipment[n % 3];
          c.internals = internals[(n / 3) % 3];
          c.wetWall = n % 4 < 2 ? "Yes" : "No";
          c.environment = n % 5 == 1 || n % 5 == 4 ? "Yes" : "No";
          c.head = heads[(n / 5) % 3];
          c.ignoreCatalyst = n % 2 ? "No" : "Yes";
          c.heatInlets = connections[(n / 4) % 3];
          c.heatOutletConnected = n % 9 < 4;
          c.components = n % 11 == 0 ? std::vector<std::string>{} : std::vector<std::string>{"A", "B", "C"};
          ++n;
          SCOPED_TRACE("case " + std::to_string(n) + ": " + phases + ", INIT " + init + ", exported " +
                       exported + ", flow " + std::to_string(flow) + ", heating " + c.heating + ", cooling " +
                       c.cooling + ", " + c.equipment + " / " + c.internals);
          const auto& eqs = expectCase(c);
          if (HasFailure()) return;
          for (const auto& eq : eqs.equations()) seen.insert(eq.procedure ? eq.callName : eq.name);
          for (const auto& b : eqs.conditionalBlocks()) seen.insert(b.name);
        }
  std::vector<std::string> never;
  for (const RowFile* f : files())
    for (const Row& row : f->rows())
      if (!seen.count(row.name)) never.push_back(row.name);
  for (int k : {284, 289, 293, 296, 301, 305, 316, 317, 322, 331, 335, 343, 356, 361,
                362, 363, 364, 371, 372, 391, 423, 429, 441, 447, 448, 466, 477, 478})
    if (!seen.count(eqn(k))) never.push_back(eqn(k));
  EXPECT_EQ(never, std::vector<std::string>{});
}

TEST(OutletHeatRows, TheFilesHoldEveryStatementOnce) {
  size_t rows = 0, blocks = 0;
  for (const RowFile* f : files())
    for (const Row& row : f->rows()) row.condition ? ++blocks : ++rows;
  EXPECT_EQ(rows, 173u);  // and 28 procedure calls
  EXPECT_EQ(blocks, 3u);
  EXPECT_EQ(energy()["QZ_Eqn393"].residual.find("EFLOW"), std::string::npos);
}

}  // namespace
