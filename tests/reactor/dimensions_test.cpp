// The reactor's SetDims: every array over the sets of its row, in declaration order, on every call;
// the elements follow the sets as they change, and a second call with the same sets changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/reactor/reactor_fixture.h"

namespace {

using reactor::fill;
using reactor::Reactor;
using reactor::ReactorTest;
using tekmo::EventKind;

// One line of the expected table: an array and the sources of its index sets.
// DimensionsTest::source() turns each source into the live set, SetDims runs, and dimensionsOf()
// picks the reactor's own SetDim events out of the shared recorder to be held against the table by
// position. The recorder keeps events until it is cleared, so the fixture and the tests clear it
// before a step they want to observe. The later tests use the same events and the element counts
// to watch changing sets, a repeated call and a missing global.
struct DimensionRow {
  const char* array;
  std::vector<const char*> sets;  // "components", a multiport's connections, "global NAME" or a set
};

// The arrays in the order they are dimensioned, each with its index sets in dimension order.
const std::vector<DimensionRow>& dimensionRows() {
  // clang-format off
  static const std::vector<DimensionRow> rows = {
      {"Z", {"components"}},
      {"Z_IN", {"components"}},
      {"CONC_MOL", {"components"}},
      {"TRATE", {"components"}},
      {"RATEU", {"QZ_RATEU_SET1", "components"}},
      {"RATEUSR", {"components"}},
      {"RFLOWPHASE", {"IN_F"}},
      {"RATEPOL", {"components"}},
      {"MC", {"components"}},
      {"AV", {"global STRAVAIL"}},
      {"Y", {"components"}},
      {"X1", {"components"}},
      {"X2", {"components"}},
      {"X", {"components"}},
      {"MWS", {"components"}},
      {"ALPHA_I", {"SEGSSET"}},
      {"V_I", {"SEGSSET"}},
      {"LEVEL_I", {"SEGSSET"}},
      {"A_I", {"SEGSSET"}},
      {"ALPHA_I_DASH", {"SEGSSET"}},
      {"V_I_DASH", {"SEGSSET"}},
      {"LEVEL_I_DASH", {"SEGSSET"}},
      {"A_I_DASH", {"SEGSSET"}},
      {"MMC", {"components"}},
      {"ZM", {"components"}},
      {"YM", {"components"}},
      {"XM", {"components"}},
      {"XM1", {"components"}},
      {"XM2", {"components"}},
      {"MW_V", {"OUT_V"}},
      {"XLS_TR_L", {"components"}},
      {"XL_TR_L", {"components"}},
      {"XS_TR_L", {"components"}},
      {"SF_TR_L", {"components"}},
      {"XLS_TR_L1", {"components"}},
      {"XL_TR_L1", {"components"}},
      {"XS_TR_L1", {"components"}},
      {"SF_TR_L1", {"components"}},
      {"XLS_TR_L2", {"components"}},
      {"XL_TR_L2", {"components"}},
      {"XS_TR_L2", {"components"}},
      {"SF_TR_L2", {"components"}},
      {"DUMMYINLETV", {"IN_F"}},
      {"DUMMYINLETT", {"IN_F"}},
      {"P_OUTPHASE", {"OUT_P"}},
      {"V_OUTPHASE", {"OUT_V"}},
      {"L_OUTPHASE", {"OUT_L"}},
      {"VF_OUT_L", {"OUT_L"}},
      {"VF_OUT_V", {"OUT_V"}},
      {"BETA_OUT_L", {"OUT_L"}},
      {"BETA_OUT_V", {"OUT_V"}},
      {"BETA_OUT_L_SLACK", {"OUT_L"}},
      {"BETA_OUT_V_SLACK", {"OUT_V"}},
      {"Z_OUT", {"components"}},
      {"RATEELEC", {"components"}},
      {"GEN", {"components"}},
      {"MCP", {"components"}},
      {"Z_T", {"components"}},
      {"PVAP", {"QZ_PVAP_SET1"}},
      {"PLIQ", {"QZ_PLIQ_SET1"}},
      {"PELIQ", {"QZ_PELIQ_SET1"}},
      {"PLIQW", {"QZ_PLIQW_SET1"}},
      {"PFLASH2", {"QZ_PFLASH2_SET1"}},
      {"PEFLASH2", {"QZ_PEFLASH2_SET1"}},
      {"PFLASH2W", {"QZ_PFLASH2W_SET1"}},
      {"PFLASH3", {"QZ_PFLASH3_SET1"}},
      {"PLIQL2", {"QZ_PLIQL2_SET1"}},
      {"USR", {"NURTYPE", "QZ_USR_SET2"}},
      {"FIRELOADS", {"QZ_FIRELOADS_SET1"}},
      {"RATEKOB", {"components"}},
      {"IRXNCFG", {"QZ_IRXNCFG_SET1"}},
      {"IRXNCFGMODEL", {"QZ_IRXNCFGMODEL_SET1"}},
      {"IRXNMODEL", {"QZ_IRXNMODEL_SET1"}},
      {"PFL2", {"QZ_PFL2_SET1"}},
      {"POLYMER_IN_FEED", {"IN_F"}},
      {"CATALYST_IN_FEED", {"IN_F"}},
      {"POLARRAY", {"IN_F"}},
      {"CATARRAY", {"IN_F"}},
      {"POLSCALES", {"POLSCALESET"}},
      {"REACTIONS", {"REACTIONSET"}},
      {"RI", {"components"}},
      {"POLSCALAR", {"ATTS"}},
      {"MSCALAR", {"ATTS"}},
      {"RSCALAR", {"ATTS"}},
      {"POLSEG", {"SEGMENTS", "SEGATTS"}},
      {"MSEG", {"SEGMENTS", "SEGATTS"}},
      {"RSEG", {"SEGMENTS", "SEGATTS"}},
      {"POLSITE", {"SITES", "SITEATTS"}},
      {"MSITE", {"SITES", "SITEATTS"}},
      {"RSITE", {"SITES", "SITEATTS"}},
      {"POLSITESEG", {"SEGMENTS", "SITES", "SITESEGATTS"}},
      {"MSITESEG", {"SEGMENTS", "SITES", "SITESEGATTS"}},
      {"RSITESEG", {"SEGMENTS", "SITES", "SITESEGATTS"}},
      {"CATSCALAR", {"CATATTS"}},
      {"MCATSCALAR", {"CATATTS"}},
      {"RCATSCALAR", {"CATATTS"}},
      {"CATSITE", {"SITES", "CATSITEATTS"}},
      {"MCATSITE", {"SITES", "CATSITEATTS"}},
      {"RCATSITE", {"SITES", "CATSITEATTS"}},
      {"SFLOWC", {"SEGMENTS"}},
      {"RARRAY", {"QZ_RARRAY_SET1"}},
      {"N", {"RSET"}},
      {"W", {"RSET"}},
      {"WC_INST", {"RSET"}},
      {"WINST", {"SITES", "RSET"}},
      {"MWSEGS", {"SEGMENTS"}},
      {"SITEFRAC", {"SITES"}},
      {"PS", {"SEGMENTS"}},
      {"X_", {"components"}},
      {"X1_", {"components"}},
      {"X2_", {"components"}},
      {"ZN", {"QZ_ZN_SET1"}},
      {"FR", {"QZ_FR_SET1"}},
  };
  // clang-format on
  return rows;
}

class DimensionsTest : public ReactorTest {
 protected:
  // Components, a connection on each material multiport, every set of the reactor something to hold.
  void SetUp() override {
    ReactorTest::SetUp();
    // A fatal failure here ends SetUp and keeps the test body from running, so no later line
    // dereferences a missing reactor.
    ASSERT_NE(r.get(), nullptr);
    // The text lists the names A and B, each closed by a quote; arrays over the components
    // therefore get two elements.
    reactor::setText(r->ComponentList, R"(A"B")");
    ASSERT_NE(r->IN_F.CreateConnectionPort("F1", 0), nullptr);
    ASSERT_NE(r->OUT_P.CreateConnectionPort("P1", 0), nullptr);
    ASSERT_NE(r->OUT_V.CreateConnectionPort("V1", 0), nullptr);
    ASSERT_NE(r->OUT_L.CreateConnectionPort("L1", 0), nullptr);
    // Drops the events of the setup, so the SetDim events a test finds come from its own calls.
    tekmo::recorder().clear();
  }

  // The set a row's source names, as SetDims should find it.
  QZ_Set* source(const std::string& name) {
    if (name == "components") return &r->ComponentList;
    // The name after the prefix is not looked at: such a row resolves to the set behind STRAVAIL's
    // global link.
    if (name.rfind("global ", 0) == 0) return dynamic_cast<QZ_Set*>(r->STRAVAIL.GlobalLink());
    auto* found = r->FindRegistered(name.c_str());
    // A multiport stands for the set of its connections, reached through its dereference operator;
    // with F1 connected, IN_F gives {"F1"}.
    if (auto* multiport = dynamic_cast<QZ_MULTIPORT_BaseType*>(found)) return &**multiport;
    return dynamic_cast<QZ_Set*>(found);
  }

  Reactor r;
};

// Keeps the events whose array is registered in this reactor, in recorded order, which is what
// allows comparison by position. The result points at the recorder's events, so the tests ask
// again after clearing it.
std::vector<const tekmo::Event*> dimensionsOf(const QZ_VORTA3& reactor) {
  std::vector<const tekmo::Event*> out;
  for (const tekmo::Event* e : tekmo::recorder().of(EventKind::SetDim)) {
    const auto* array = static_cast<const QZ_Containable*>(e->object);
    if (array->RegisteredIn() == &reactor) out.push_back(e);
  }
  return out;
}

TEST_F(DimensionsTest, DimensionsEveryArrayOverTheSetsOfItsRow) {
  r->SetDims();
  const auto calls = dimensionsOf(*r);
  ASSERT_EQ(calls.size(), 113u);
  ASSERT_EQ(dimensionRows().size(), 113u);
  for (size_t k = 0; k < calls.size(); ++k) {
    const DimensionRow& row = dimensionRows()[k];
    SCOPED_TRACE(row.array);
    EXPECT_EQ(calls[k]->name, row.array);
    // Builds the detail text of the event from the live sets: for WINST that is SITES with its
    // contents, then "; ", then RSET with its contents, so a swapped order fails.
    std::string expected;
    for (const char* name : row.sets) {
      QZ_Set* set = source(name);
      ASSERT_NE(set, nullptr) << name;
      expected += (expected.empty() ? "" : "; ") + set->DisplayName() + " " + set->fv().Describe();
    }
    // The number is the count of dimensions: 1 for Z, 3 for POLSITESEG.
    EXPECT_EQ(calls[k]->number, static_cast<int64_t>(row.sets.size()));
    EXPECT_EQ(calls[k]->detail, expected);
  }
  // Each index set is a set of its own: the sources are told apart by what they hold.
  EXPECT_EQ(source("IN_F")->fv().Describe(), R"({"F1"})");
  EXPECT_EQ(source("OUT_V")->fv().Describe(), R"({"V1"})");
  // The message after << is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(problems().empty()) << problems().front();
}

TEST_F(DimensionsTest, ArraysFollowTheirSetsAfterwards) {
  r->SetDims();
  EXPECT_EQ(r->PVAP.ElementCount(), 0u);  // its set is still empty
  EXPECT_EQ(r->Z.ElementCount(), 2u);
  // No index in the internal set times two components gives no elements.
  EXPECT_EQ(r->RATEU.ElementCount(), 0u);
  EXPECT_EQ(r->RFLOWPHASE.ElementCount(), 1u);

  tekmo::recorder().clear();
  QZ_Value one(QZ_IntSetValue(1, 1), 0u, 1u, 157);
  r->InitialiseInternalIndexSet(r->QZ_PVAP_SET1, &one, 0);
  ASSERT_EQ(r->PVAP.ElementCount(), 1u);
  auto* vapor = r->PVAP.FindElement(1);
  ASSERT_NE(vapor, nullptr);
  // typeid on the dereferenced pointer gives the class of the object itself, so this checks what
  // was created, not the declared element type.
  EXPECT_EQ(tekmo::className(typeid(*vapor)), "QZ_PROPS_VAPOR");
  const auto created = events(EventKind::CreateElement);
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0]->container, &r->PVAP);

  // A connection made later gets its element in each array over the connections.
  ASSERT_NE(r->IN_F.CreateConnectionPort("F2", 0), nullptr);
  EXPECT_EQ(r->RFLOWPHASE.ElementCount(), 2u);
  EXPECT_NE(r->POLARRAY.FindElement("F2"), nullptr);
  // RATEU spans its internal set first and the components second.
  fill(r->QZ_RATEU_SET1, R"(1")");
  // One internal index times two components gives the elements (1, A) and (1, B).
  EXPECT_EQ(r->RATEU.ElementCount(), 2u);
  EXPECT_NE(r->RATEU.FindElement(1, "B"), nullptr);
  EXPECT_TRUE(problems().empty()) << problems().front();
}

TEST_F(DimensionsTest, ASecondCallWithTheSameSetsChangesNothing) {
  // Filled before SetDims, so the first call creates the elements at once and the second finds
  // nothing left to do.
  fill(r->QZ_PVAP_SET1, R"(1")");
  fill(r->SITES, R"(1":2")");
  fill(r->RSET, R"(1")");
  r->SetDims();
  // Two sites times one RSET entry make two elements; (2, 1) exists just with SITES as the first
  // dimension, since the other order would give (1, 2).
  ASSERT_EQ(r->WINST.ElementCount(), 2u);  // SITES first, RSET second
  EXPECT_NE(r->WINST.FindElement(2, 1), nullptr);
  // The address is kept to show later that the element was not replaced by an equal one.
  QZ_Type* const vapor = r->PVAP.Find(1);
  const uint64_t changes = tekmo::structureChanges();
  tekmo::recorder().clear();

  r->SetDims();
  EXPECT_EQ(tekmo::structureChanges(), changes);
  EXPECT_TRUE(events(EventKind::CreateElement).empty());
  EXPECT_TRUE(events(EventKind::DeleteElement).empty());
  // The second call still dimensions each of the 113 arrays; it is the structure that stays as it
  // was.
  EXPECT_EQ(dimensionsOf(*r).size(), 113u);
  EXPECT_EQ(r->PVAP.Find(1), vapor);
}

TEST_F(DimensionsTest, AvStaysUndimensionedWhileItsGlobalSetIsMissing) {
  // With no components, connections or set contents, the first allocation of SetDims is STRAVAIL's
  // global.
  Reactor bare;
  tekmo::recorder().clear();
  // Armed directly before SetDims, since an allocation made in between would use up the failure.
  tekmo::failAllocationNumber(1);
  bare->SetDims();
  auto calls = dimensionsOf(*bare);
  ASSERT_EQ(calls.size(), 112u);
  for (const tekmo::Event* e : calls) EXPECT_NE(e->name, "AV");
  // AV has index 9 in the table; with it left out, Y moves up into that place.
  EXPECT_EQ(calls[9]->name, "Y");
  EXPECT_FALSE(events(EventKind::Error).empty());  // the reference reports why it has no global

  // Once the global exists, AV is dimensioned over it.
  tekmo::recorder().clear();
  bare->SetDims();
  calls = dimensionsOf(*bare);
  ASSERT_EQ(calls.size(), 113u);
  EXPECT_EQ(calls[9]->name, "AV");
  auto* available = dynamic_cast<QZ_Set*>(bare->STRAVAIL.GlobalLink());
  ASSERT_NE(available, nullptr);
  // Filling the global after the call shows that AV follows it like a set of the reactor's own.
  fill(*available, R"(Vapor"Liquid")");
  EXPECT_EQ(bare->AV.ElementCount(), 2u);
}

}  // namespace
