// The polymer types through tekmo as a user meets them: each one's property list, and a gel-effect
// model run on its own with its embedded mechanism.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/tekmo_process.h"

namespace {

using testsupport::Result;
using testsupport::tekmo;

TEST(PolymerCommand, ListsThePropertiesOfEachType) {
  struct Expected {
    const char* type;
    size_t count;
    const char* first;
    const char* last;
  };
  const Expected types[] = {{"FRGLOBAL2", 143, "NINI", "GELPARAMS"},
                            {"FREERADICAL2", 24, "T_MAX", "FRM"},
                            {"FRMECH2", 75, "ATTSET", "FPL"},
                            {"ZNGLOBAL", 197, "NCAT", "TR_ACC"},
                            {"ZIEGLERNATTA4", 134, "CATATTSET", "TAU"}};
  for (const Expected& t : types) {
    SCOPED_TRACE(t.type);
    const Result r = tekmo({"properties", t.type, "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    const auto list = nlohmann::json::parse(r.out);
    ASSERT_EQ(list.size(), t.count);
    EXPECT_EQ(list.front()["name"], t.first);
    EXPECT_EQ(list.back()["name"], t.last);
  }
}

// Alone, without NGEL, the gel-effect model states its one gel factor. Its mechanism states what
// needs no selected attribute; the polymer rate names the scale of "SFLOW", which no list selects here.
TEST(PolymerCommand, RunsTheGelEffectModelWithItsMechanism) {
  const Result run = tekmo({"run", "FREERADICAL2", "--summary"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "tekmo: problem: missing element: no element at POLSCALES(\"SFLOW\")\n"
            "tekmo: problem: missing element: no element at POLSCALES(\"SFLOW\")\n");
  EXPECT_EQ(run.out.rfind("FREERADICAL2: 2 objects, 3 equations, 2 problems", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("FRM QZ_FRMECH2"), std::string::npos) << run.out;
}

}  // namespace
