// The polymer types as their factories make them: the property lists of their tables (position, name,
// class, description), the AddProperty of each kind, internal index sets registered before their
// arrays but built after them, the embedded mechanism, description and derivation, and the frames of
// the two structures that state no equations.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "models/reactor/vorta3.h"
#include "tests/polymer/polymer_fixture.h"

// Compares two records of one construction, the object's own Properties() list and the AddProperty
// events in the host's recorder, with a table compiled in from property_lists.def. Typical tests
// hand a generic lambda to forEachType and look up their expected counts by Exported<T>::name, so
// a lambda body runs once per type. The recorder's log is shared by every object made in a test,
// so code that counts events first clears it or relies on the fixture's fresh state. Later tests
// go beyond the lists to memory order, external links, and the return values of description,
// derivation and equation calls.
extern "C" IUnknown* Factory();

namespace {

using polymer::Exported;
using polymer::Object;
using polymer::PolymerTest;
using tekmo::EventKind;
using testsupport::registrationsIn;
using testsupport::tableClass;

using RegistrationTest = PolymerTest;

// One line of the property table. The type is the bare type name as text, so it matches
// Exported<T>::name. The position counts from 1 within its type, and a null description means that
// none may be registered, which is different from an empty one.
struct Row {
  std::string type;
  int position;
  const char* name;
  const char* cls;
  const char* description;
};

// Built once, on the first call. Each PROPERTY line of the included table expands to one braced
// Row inside the initialiser, so the rows keep the table's order, and the position check relies on
// that.
const std::vector<Row>& propertyLists() {
  static const std::vector<Row> rows = {
#define PROPERTY(type, position, name, cls, description) {#type, position, #name, cls, description},
#include "tests/polymer/property_lists.def"
#undef PROPERTY
  };
  return rows;
}

// Copies the rows of one type in table order. A name the table lacks gives an empty vector rather
// than an error, so callers compare the size with a count stated elsewhere.
std::vector<Row> rowsOf(const std::string& type) {
  std::vector<Row> out;
  for (const Row& row : propertyLists())
    if (row.type == type) out.push_back(row);
  return out;
}

// The totals are stated apart from the table, so a property dropped from both the table and the
// type still shows up as a wrong count.
TEST_F(RegistrationTest, RegistersTheRowsOfThePropertyTables) {
  struct Totals {
    size_t properties, described;
  };
  const std::map<std::string, Totals> totals = {{"FRGLOBAL2", {143, 101}},
                                                {"FREERADICAL2", {24, 2}},
                                                {"FRMECH2", {75, 1}},
                                                {"ZNGLOBAL", {197, 140}},
                                                {"ZIEGLERNATTA4", {134, 4}}};
  polymer::forEachType([&]<class T>() {
    SCOPED_TRACE(Exported<T>::name);
    tekmo::recorder().clear();
    Object<T> object;
    ASSERT_NE(object.get(), nullptr);
    // The factory hands over exactly one reference and has run the construct step once. An object
    // made with new T(false, nullptr) reports 0 construct calls, as a later test checks.
    EXPECT_EQ(object->RefCount(), 1u);
    EXPECT_EQ(object->ConstructCalls(), 1);
    const std::vector<Row> rows = rowsOf(Exported<T>::name);
    const auto registered = registrationsIn(object.get());
    const auto& properties = object->Properties();
    // The three sizes must agree before the loop, which uses one index k for the rows, the events
    // and the properties. An ASSERT here returns from the lambda only, so the remaining types are
    // still checked.
    ASSERT_EQ(rows.size(), totals.at(Exported<T>::name).properties);
    ASSERT_EQ(registered.size(), rows.size());
    ASSERT_EQ(properties.size(), rows.size());
    size_t described = 0;
    for (size_t k = 0; k < rows.size(); ++k) {
      const Row& row = rows[k];
      SCOPED_TRACE(row.name);
      // Positions start at 1 while k starts at 0, so the first row must say 1. A gap, a duplicate
      // or two swapped rows in the table stop the check of this type here.
      ASSERT_EQ(row.position, static_cast<int>(k + 1));
      const tekmo::Event& e = *registered[k];
      EXPECT_EQ(e.name, row.name);
      // Compares addresses, not names: the pointer given to the host must be the very one kept in
      // the object's list at the same index.
      EXPECT_EQ(e.object, properties[k]);
      EXPECT_EQ(tableClass(*properties[k]), row.cls);
      EXPECT_EQ(e.direction, 0);
      EXPECT_FALSE(e.flag);
      if (row.description) {
        EXPECT_EQ(e.description, std::optional<std::string>(row.description));
        ++described;
      } else {
        EXPECT_EQ(e.description, std::nullopt);  // a null pointer, not ""
      }
    }
    EXPECT_EQ(described, totals.at(Exported<T>::name).described);
  });
}

// The expected path is worked out from the property's class and compared with the kind the host
// recorded. The counts of a type add up to its number of properties, for example 2 + 11 + 1 + 10 =
// 24 for FREERADICAL2 and 22 + 7 + 1 + 104 = 134 for ZIEGLERNATTA4.
TEST_F(RegistrationTest, EachKindGoesThroughItsOwnAddProperty) {
  // Globals, externals and global-structure references per type.
  const std::map<std::string, std::map<std::string, int>> expected = {
      {"FRGLOBAL2", {{"Type", 143}}},
      {"FREERADICAL2", {{"Global", 2}, {"External", 11}, {"GlobalStructureRef", 1}, {"Type", 10}}},
      {"FRMECH2", {{"Global", 12}, {"External", 16}, {"GlobalStructureRef", 1}, {"Type", 46}}},
      {"ZNGLOBAL", {{"Type", 197}}},
      {"ZIEGLERNATTA4", {{"Global", 22}, {"External", 7}, {"GlobalStructureRef", 1}, {"Type", 104}}}};
  polymer::forEachType([&]<class T>() {
    SCOPED_TRACE(Exported<T>::name);
    tekmo::recorder().clear();  // an earlier object may have had the same address
    Object<T> object;
    std::map<std::string, int> paths;
    for (const tekmo::Event* e : registrationsIn(object.get())) {
      // The static_cast is unchecked and holds only while the recorder stores the QZ_Containable
      // address. The casts below need that, and the first one that matches decides; what matches
      // none of them counts as "Type".
      const auto* p = static_cast<const QZ_Containable*>(e->object);
      const char* path = dynamic_cast<const QZ_GlobalBase*>(p)               ? "Global"
                         : dynamic_cast<const QZ_ExternalBase*>(p)           ? "External"
                         : dynamic_cast<const QZ_GlobalStructureRefBase*>(p) ? "GlobalStructureRef"
                                                                             : "Type";
      EXPECT_EQ(e->valueKind, path) << e->name;
      ++paths[e->valueKind];
    }
    // Whole maps are compared, so a kind that should not occur fails too: a single "Global" in
    // FRGLOBAL2 would add a key that the expected map does not have.
    EXPECT_EQ(paths, expected.at(Exported<T>::name));
  });
}

TEST_F(RegistrationTest, TheGlobalStructureHoldsItsSetsAndParametersByClass) {
  Object<QZ_ZNGLOBAL> zn;
  std::map<std::string, int> classes;
  // Counts by table class. These four classes cover 11 + 11 + 42 + 1 = 65 of the 197 properties. A
  // class that never occurs reads as 0 below and fails the comparison instead of throwing.
  for (const QZ_Containable* p : zn->Properties()) ++classes[tableClass(*p)];
  EXPECT_EQ(classes["QZ_INTEGERPARAMETER"], 11);
  EXPECT_EQ(classes["QZ_INTEGERSET"], 11);
  EXPECT_EQ(classes["QZ_STRINGSET"], 42);
  EXPECT_EQ(classes["QZ_COMPONENTS"], 1);
}

// Registration follows declaration except for the internal index sets QZ_<array>_SET1: registered
// right before their array, built right after it (members lie in declaration order in memory).
TEST_F(RegistrationTest, AnInternalIndexSetIsRegisteredBeforeItsArrayAndBuiltAfterIt) {
  // The number of internal sets per type. Without it the loop would also pass if no name matched
  // the pattern and the branch for sets never ran.
  const std::map<std::string, int> internalSets = {
      {"FRGLOBAL2", 8}, {"FREERADICAL2", 1}, {"FRMECH2", 0}, {"ZNGLOBAL", 10}, {"ZIEGLERNATTA4", 29}};
  polymer::forEachType([&]<class T>() {
    SCOPED_TRACE(Exported<T>::name);
    Object<T> object;
    const auto& properties = object->Properties();
    // Addresses are compared as integers because the language does not define an order for
    // pointers to unrelated objects.
    auto at = [&](size_t k) { return reinterpret_cast<uintptr_t>(properties[k]); };
    int sets = 0;
    // Each round looks at property k and its successor, so the last property starts no round.
    // Writing k + 1 < size() also keeps an empty list from wrapping round, as size() - 1 would.
    for (size_t k = 0; k + 1 < properties.size(); ++k) {
      const std::string& name = properties[k]->PropertyName();
      if (name.starts_with("QZ_") && name.ends_with("_SET1")) {
        SCOPED_TRACE(name);
        // The set must belong to the property right after it: QZ_K_SSA_SET1 has to be followed by
        // K_SSA.
        ASSERT_EQ("QZ_" + properties[k + 1]->PropertyName() + "_SET1", name);
        EXPECT_NE(dynamic_cast<const QZ_Set*>(properties[k]), nullptr);
        EXPECT_NE(dynamic_cast<const QZ_Matrix*>(properties[k + 1]), nullptr);
        // With ordinary neighbours P and N, registration runs P, set, array, N while memory runs
        // P, array, set, N. The three comparisons check this: the set lies above its array, below
        // the property after the pair, and the array lies above the property before the pair. The
        // guards cover a pair at either end of the list.
        EXPECT_GT(at(k), at(k + 1));
        if (k + 2 < properties.size()) {
          EXPECT_LT(at(k), at(k + 2));
        }
        if (k > 0) {
          EXPECT_GT(at(k + 1), at(k - 1));
        }
        ++sets;
        // Steps over the array, which was checked together with its set, so the next round starts
        // at the property after the pair.
        ++k;
      } else {
        EXPECT_LT(at(k), at(k + 1)) << name;
      }
    }
    EXPECT_EQ(sets, internalSets.at(Exported<T>::name));
  });
  // The kinetics' internal sets are string sets, the others' integer sets.
  Object<QZ_ZIEGLERNATTA4> kinetics;
  // FindRegistered looks the set up by its registered name. A missing set and a set of another
  // class both end as null here, so either one fails.
  EXPECT_NE(dynamic_cast<QZ_STRINGSET*>(kinetics->FindRegistered("QZ_K_SSA_SET1")), nullptr);
  EXPECT_NE(dynamic_cast<QZ_STRINGSET*>(kinetics->FindRegistered("QZ_POLSCALES_SET1")), nullptr);
}

TEST_F(RegistrationTest, RegistersIntoItsOwnerOrNowhere) {
  polymer::forEachType([&]<class T>() {
    SCOPED_TRACE(Exported<T>::name);
    const size_t count = rowsOf(Exported<T>::name).size();
    {
      // Made with no owner and the flag false, the object registers nowhere. The AddRef takes the
      // reference that the Release below gives up, and that ends the object.
      auto* bare = new T(false, nullptr);
      bare->AddRef();
      EXPECT_TRUE(bare->Properties().empty());
      EXPECT_EQ(bare->ConstructCalls(), 0);
      bare->Release();
    }
    // The owner is a local variable, so one from an earlier round may have had the same address.
    // Its events would otherwise be counted again.
    tekmo::recorder().clear();
    vorta3::Heap<QZ_GENERICMODEL> owner(false, nullptr);
    auto* held = new T(true, &owner);
    held->AddRef();
    // With an owner given, the object's own list stays empty and the owner's list receives all the
    // rows. For FREERADICAL2 that is 24 and not 99, since the 75 of the embedded mechanism are
    // registered on the mechanism itself.
    EXPECT_TRUE(held->Properties().empty());
    EXPECT_EQ(owner.Properties().size(), count);
    EXPECT_EQ(registrationsIn(&owner).size(), count);
    held->Release();
    EXPECT_TRUE(owner.Properties().empty());  // the properties left with their object
  });
}

// The mechanism is a member of the gel-effect model, built with its properties registered on itself
// and no owner, then registered as the model's last property; declared last, it goes first.
TEST_F(RegistrationTest, TheGelEffectModelEmbedsItsMechanism) {
  Object<QZ_FREERADICAL2> model;
  QZ_FRMECH2& mechanism = model->FRM;
  EXPECT_EQ(mechanism.Properties().size(), 75u);
  EXPECT_EQ(registrationsIn(&mechanism).size(), 75u);
  EXPECT_EQ(mechanism.ConstructCalls(), 1);
  ASSERT_EQ(model->Properties().size(), 24u);
  // Index 23 is the last of the 24. The cast compares the mechanism by its QZ_Containable address,
  // which is the form the list holds.
  EXPECT_EQ(model->Properties()[23], static_cast<QZ_Containable*>(&mechanism));
  for (const QZ_Containable* p : model->Properties()) {
    if (p != &mechanism) {
      EXPECT_LT(reinterpret_cast<uintptr_t>(p), reinterpret_cast<uintptr_t>(&mechanism));
    }
  }
  // Its FR registered last among the mechanism's events, before the model's own 24.
  const auto& registrations = events(EventKind::AddProperty);
  ASSERT_EQ(registrations.size(), 99u);
  EXPECT_EQ(registrations[74]->name, "FPL");
  EXPECT_EQ(registrations[74]->container, &mechanism);
  EXPECT_EQ(registrations[75]->name, "T_MAX");
  EXPECT_EQ(registrations[75]->container, model.get());
}

// The mechanism's externals bind to the gel-effect model's own variables where it has them.
TEST_F(RegistrationTest, TheMechanismsExternalsFindTheModelsOwnMembers) {
  Object<QZ_FREERADICAL2> model;
  QZ_FRMECH2& m = model->FRM;
  // The links are compared by address: the external must point at the model's own member, not at
  // something of equal value. Eight of the mechanism's 16 externals are checked here.
  EXPECT_EQ(m.TK.ExternalLink(), &model->TK);
  EXPECT_EQ(m.GF.ExternalLink(), &model->GF);
  EXPECT_EQ(m.X.ExternalLink(), &model->X);
  EXPECT_EQ(m.XP.ExternalLink(), &model->XP);
  EXPECT_EQ(m.RHOL.ExternalLink(), &model->RHOL);
  EXPECT_EQ(m.TAU.ExternalLink(), &model->TAU);
  EXPECT_EQ(m.BETA.ExternalLink(), &model->BETA);
  EXPECT_EQ(m.RATES.ExternalLink(), &model->RATES);
  EXPECT_EQ(problems(), std::vector<std::string>{});
}

// Where the gel-effect model holds no property of the name, the binding passes on to the reactor
// that holds the model.
TEST_F(RegistrationTest, TheMechanismsExternalsReachTheReactorThroughTheModel) {
  // The reactor has no Exported entry, so Object<T> cannot hold it. The reference from the factory
  // is given back by the Release at the end.
  IUnknown* object = Factory();
  auto* r = dynamic_cast<QZ_VORTA3*>(object);
  ASSERT_NE(r, nullptr);
  // The index set has to be filled before SetDims, which makes the elements of FR from it. Only
  // then is there an FR(1), with its embedded mechanism, to look at.
  testsupport::fill(r->QZ_FR_SET1, R"(1")");
  r->SetDims();
  auto* model = r->FR.FindElement(1);
  ASSERT_NE(model, nullptr);
  QZ_FRMECH2& m = model->FRM;
  // The model offers no RI, T or MWS, so these three link to the reactor's members. TK, which the
  // model does have, still stops at the model.
  EXPECT_EQ(m.RI.ExternalLink(), &r->RI);
  EXPECT_EQ(m.T.ExternalLink(), &r->T);
  EXPECT_EQ(m.MWS.ExternalLink(), &r->MWS);
  EXPECT_EQ(m.TK.ExternalLink(), &model->TK);
  EXPECT_EQ(problems(), std::vector<std::string>{});
  object->Release();
}

// The members that the reactor's assignments and equations address on its elements FR(1) and ZN(1).
TEST_F(RegistrationTest, HasEveryMemberTheReactorNames) {
  // Each pair gives a member's registered name and the table class it must have. The lookup goes
  // by name, so the position in the property list does not matter here.
  const std::pair<const char*, const char*> gelEffect[] = {{"BETA", "QZ_POS_LARGE"},
                                                           {"FR", "QZ_GLOBALSTRUCTUREREFNAME<QZ_FRGLOBAL2>"},
                                                           {"RATES", "QZ_ARRAY_S<QZ_REACTION>"},
                                                           {"RHOL", "QZ_DENS_MOL_LIQ"},
                                                           {"TAU", "QZ_POS_LARGE"},
                                                           {"X", "QZ_ARRAY_S<QZ_MOLEFRACTION>"},
                                                           {"XP", "QZ_MASSFRACTION"}};
  const std::pair<const char*, const char*> kinetics[] = {{"CATSCALAR", "QZ_ARRAY_SS<QZ_POLATTRIBUTES>"},
                                                          {"CATSITE", "QZ_ARRAY_SIS<QZ_POLATTRIBUTES>"},
                                                          {"RATES", "QZ_ARRAY_S<QZ_REACTION>"},
                                                          {"RCATSCALAR", "QZ_ARRAY_SS<QZ_POLATTRATES>"},
                                                          {"RCATSITE", "QZ_ARRAY_SIS<QZ_POLATTRATES>"},
                                                          {"RHOL", "QZ_DENS_MOL_LIQ"},
                                                          {"TAU", "QZ_ARRAY_I<QZ_POS_LARGE>"},
                                                          {"X", "QZ_ARRAY_S<QZ_MOLEFRACTION>"},
                                                          {"ZN", "QZ_GLOBALSTRUCTUREREFNAME<QZ_ZNGLOBAL>"}};
  Object<QZ_FREERADICAL2> fr;
  for (const auto& [name, cls] : gelEffect) {
    const QZ_Containable* p = fr->FindRegistered(name);
    ASSERT_NE(p, nullptr) << name;
    EXPECT_EQ(tableClass(*p), cls) << name;
  }
  Object<QZ_ZIEGLERNATTA4> zn;
  for (const auto& [name, cls] : kinetics) {
    const QZ_Containable* p = zn->FindRegistered(name);
    ASSERT_NE(p, nullptr) << name;
    EXPECT_EQ(tableClass(*p), cls) << name;
  }
}

TEST_F(RegistrationTest, AnswersItsDescriptionAndDerivation) {
  const std::map<std::string, std::string> descriptions = {{"FRGLOBAL2", "Structure FRGLOBAL2\tV12"},
                                                           {"FREERADICAL2", "Model FREERADICAL2\tV12"},
                                                           {"FRMECH2", "Model FRMECH2\tV12"},
                                                           {"ZNGLOBAL", "Structure ZNGLOBAL\tV12"},
                                                           {"ZIEGLERNATTA4", "Model ZIEGLERNATTA4\tV12"}};
  polymer::forEachType([&]<class T>() {
    const std::string description = descriptions.at(Exported<T>::name);
    SCOPED_TRACE(description);
    Object<T> object;
    EXPECT_EQ(object->QZ_DefaultDESCRIPTION(), description);
    // The whole description, version included, is accepted in lower case.
    EXPECT_TRUE(object->ContainerDerivesFrom(tekmo::lowerAscii(description).c_str()));
    // Anything else is the base's question.
    typename T::BaseType& base = *object;
    // Three other strings are tried: the bare name, such as "FRGLOBAL2"; the text before the tab,
    // such as "Structure FRGLOBAL2"; and the base's own description. The type must answer each one
    // just as its base does. The base's functions are called by qualified name to bypass virtual
    // dispatch; a plain call would reach the type's own override and compare it with itself.
    const std::string bare = Exported<T>::name;
    const std::string noVersion = description.substr(0, description.find('\t'));
    for (const std::string& other : {bare, noVersion, std::string(base.T::BaseType::QZ_DefaultDESCRIPTION())})
      EXPECT_EQ(object->ContainerDerivesFrom(other.c_str()),
                base.T::BaseType::ContainerDerivesFrom(other.c_str()))
          << other;
    // Both calls return 0 for the range 0 to 2, and the first value must come through unchanged.
    double values[2] = {1.5, -2.0};
    EXPECT_EQ(object->Residuals(values, 0, 2), 0);
    EXPECT_EQ(object->Jacobian(values, 0, 2), 0);
    EXPECT_EQ(values[0], 1.5);
  });
}

// The two global structures state no equations: their frames hand on the base's results.
template <class T>
void expectNoEquationFrames() {
  // Sets the results that the base will return, calls each frame, and checks both the value handed
  // back and what was left untouched.
  SCOPED_TRACE(Exported<T>::name);
  Object<T> s;
  // m_stLastGroup is static and so shared by all models. It is saved here and put back after the
  // second call, so the 17 does not carry over into other tests.
  const int lastGroup = QZ_ModelType::m_stLastGroup;
  QZ_ModelType::m_stLastGroup = 17;
  // A negative result from the base comes straight back, and m_groupBase stays 0 because the group
  // number has not been taken over.
  tekmo::baseResults().equations = -3;
  EXPECT_EQ(s->SetUpEquations(), -3);
  EXPECT_EQ(s->m_groupBase, 0);
  EXPECT_TRUE(tekmo::recorder().of(EventKind::SetLocalEqnCount).empty());

  // With a result that is not negative, the frame takes m_stLastGroup as its group base, hence 17.
  // Its own equation count stays 0 although 5 is returned, so the 5 is the base's alone.
  tekmo::baseResults().equations = 5;
  EXPECT_EQ(s->SetUpEquations(), 5);
  EXPECT_EQ(s->m_groupBase, 17);
  EXPECT_EQ(s->m_ownEqnCount, 0);
  EXPECT_TRUE(tekmo::recorder().of(EventKind::SetGroupLimits).empty());
  EXPECT_TRUE(tekmo::recorder().of(EventKind::AddNonZero).empty());
  QZ_ModelType::m_stLastGroup = lastGroup;

  // Emptied so that the first event in the log is the first thing JacPattern does.
  tekmo::recorder().clear();
  int64_t rows[1] = {}, columns[1] = {};
  int64_t* p = rows;
  int64_t* q = columns;
  QZ_EquationType* none = nullptr;
  tekmo::baseResults().patterns = -4;
  EXPECT_EQ(s->JacPattern(p, q, &none), -4);  // whatever its sign
  // front() on an empty log would be undefined, so this check has to come first and leave the
  // helper if it fails.
  ASSERT_FALSE(tekmo::recorder().events().empty());
  EXPECT_EQ(tekmo::recorder().events().front().kind, EventKind::ResetExpressions);
  EXPECT_TRUE(tekmo::recorder().of(EventKind::AddEquation).empty());
  // Both cursors still stand at the start of their arrays, so no pattern entry was written, in
  // line with the entry count of 0.
  EXPECT_EQ(p, rows);
  EXPECT_EQ(q, columns);
  EXPECT_EQ(s->m_nPatternEntries, 0);
}

TEST_F(RegistrationTest, TheGlobalStructuresStateNoEquations) {
  expectNoEquationFrames<QZ_FRGLOBAL2>();
  expectNoEquationFrames<QZ_ZNGLOBAL>();
}

}  // namespace
