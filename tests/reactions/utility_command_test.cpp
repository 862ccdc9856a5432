// The equilibrium, custom, utility, user-reaction and fire types through tekmo as a user lists them:
// each by name, in any case, with its whole property list as JSON.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/tekmo_process.h"

namespace {

using testsupport::Result;
using testsupport::tekmo;

TEST(UtilityCommand, ListsThePropertiesOfEachType) {
  struct Case {
    const char* type;  // as a user may type it
    size_t count;
    const char* first;
    const char* last;
  };
  const Case cases[] = {{"MF2CONC", 17, "BAR_TO_N_M2", "GAMMA"},
                        {"EquilRxnRate", 29, "CLSDIST", "SOLMODE"},
                        {"CUSTOMRXNRATE", 107, "BAR_TO_N_M2", "CUSTOMVARS"},
                        {"customvarstruct", 6, "VARTYPE", "VAREQN"},
                        {"EQUILRXNPARAM", 0, nullptr, nullptr},
                        {"EQUILCLSPARAM", 3, "USEDISTINCTSSRATEEQN", "K"},
                        {"ADSPARAM", 2, "ACTIVECOMPS", "EXPONENT"},
                        {"CALCCONC", 8, "DRVFORCE", "IRXNCFG"},
                        {"CALCDHRXN", 20, "C_TO_K", "COMPPRIMARYPHASE"},
                        {"CALCKEQ", 22, "C_TO_K", "STOIC_COEF"},
                        {"CSTOICHPARAM", 2, "ACTIVERXN", "COEF"},
                        {"CUSTOMRXNPARAM", 28, "VARNAMELIST", "VAPORPHASE"},
                        {"USERREACTION", 87, "P_STD", "HV"},
                        {"FIRECALCS", 80, "BARM3_TO_GJ", "ADISCHARGE"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const Result r = tekmo({"properties", c.type, "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    const auto list = nlohmann::json::parse(r.out);
    ASSERT_EQ(list.size(), c.count);
    if (!c.count) continue;
    EXPECT_EQ(list.front()["name"], c.first);
    EXPECT_EQ(list.back()["name"], c.last);
  }
  // Classes print as the model source writes them.
  const auto keq = nlohmann::json::parse(tekmo({"properties", "CALCKEQ", "--json"}).out);
  EXPECT_EQ(keq[4]["class"], "QZ_External<QZ_ARRAY_I<QZ_KOBCLSDISTUNION>>");
}

}  // namespace
