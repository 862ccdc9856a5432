// The reactor as Factory makes it: its 661 properties registered in the order, with the names,
// classes, directions and descriptions the property tables give; the AddProperty of each kind; the
// follow-up calls of its ports; its description, derivation and the operations it hands to the base.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/equations.h"
#include "host/text.h"
#include "tests/reactor/reactor_fixture.h"
#include "tests/support/class_names.h"

namespace {

using reactor::Reactor;
using reactor::ReactorTest;
using tekmo::EventKind;

using RegistrationTest = ReactorTest;

using testsupport::registrationsIn;
using testsupport::tableClass;

// Checks a sample of rows in full, then totals over the whole list. Each sampled row is looked up
// twice by its position, in the recorded registration events and in the model's own property list,
// so a member registered out of order, under another name or with another class fails at its own
// position. The totals afterwards cover the positions the sample leaves out.
TEST_F(RegistrationTest, RegistersTheRowsOfThePropertyTables) {
  struct Row {
    // Counted from 1, so every lookup subtracts one: the row at position 14, CAUSR1COMPS, is read
    // from index 13.
    int position;
    const char* name;
    // The class as tableClass prints it for the live object, template arguments included.
    const char* cls;
    // In these rows 4 marks an inlet port, 8 an outlet port and 0 a member that is not a port.
    int direction;
    // A null pointer here is an expectation of its own: the member must have been registered
    // without a description.
    const char* description;
  };
  // clang-format off
  const Row rows[] = {
      {1, "QZ_TIMEUNIT", "QZ_Global<QZ_STRINGPARAMETER>", 0, "The time unit the model uses, do not change"},
      {2, "KELDVERSION", "QZ_Global<QZ_STRINGPARAMETER>", 0, nullptr},
      {3, "QZ_RUNMODE", "QZ_Global<QZ_STRINGPARAMETER>", 0, nullptr},
      {14, "CAUSR1COMPS", "QZ_Global<QZ_STRINGSET>", 0, "Components with CAUSR1 attribute"},
      {39, "DISTRIBUTION", "QZ_Global<QZ_ONOFF>", 0, "Switch for Polymer MWD"},
      {59, "GLOBALLIQHEAD", "QZ_Global<QZ_YESNO>", 0, "Liquid outlet pressure includes hydrostatic head"},
      {62, "GLOBALPDRIVEN", "QZ_Global<QZ_LOGICALPARAMETER>", 0, "Simulation is pressure driven"},
      {68, "GLOBALSTREAMCLASS", "QZ_Global<QZ_COMPONENTS>", 0, "Global Stream Class"},
      {69, "GLOBALTIMESCALER", "QZ_Global<QZ_TIMESCALERPARAMETER>", 0, "Seconds per model time unit"},
      {111, "STRAVAIL", "QZ_Global<QZ_STRINGSET>", 0, nullptr},
      {115, "T_MAX", "QZ_Global<QZ_REALPARAMETER>", 0, "Temperature upper limit (C)"},
      {118, "TAMB", "QZ_Global<QZ_TEMPERATURE>", 0, "Ambient Temperature"},
      {146, "UPPER", "QZ_Global<QZ_INTEGERPARAMETER>", 0, "Upper limit on distribution"},
      {154, "ZMOM_SCALE", "QZ_Global<QZ_REALPARAMETER>", 0, nullptr},
      {155, "TIMESCALER", "QZ_TIMESCALERPARAMETER", 0, nullptr},
      {156, "IN_F", "QZ_QZ_MIMATERIALPORTRPREV", 4, "Feed (Required one or more)"},
      {157, "OUT_P", "QZ_QZ_MOMATERIALPORTRPREV", 8, "Product (Optional)"},
      {160, "IN_HS", "QZ_QZ_MIHEATPORT", 4, "Heat stream(Optional; any)"},
      {161, "OUT_HS", "QZ_HEATPORT", 8, "Heat stream(Optional)"},
      {162, "INPUTSIGNAL2", "QZ_CONTROLPORT", 4, nullptr},
      {163, "OUTPUTSIGNAL2", "QZ_CONTROLPORT", 8, nullptr},
      {169, "DOFLASH", "QZ_LOGICALPARAMETER", 0, "True to get additional flash(closed flash), False to skip the flash(open flash)"},
      {175, "PROPCALC", "QZ_NOTYPE", 0, nullptr},
      {208, "VALIDPHASES", "QZ_COMPONENTS", 0, "Phase type"},
      {213, "LIQUIDHEAD", "QZ_YESNO", 0, "Liquid outlet pressure includes hydrostatic head"},
      {217, "PDRIVEN", "QZ_LOGICALPARAMETER", 0, "Model is pressure driven?"},
      {218, "Z", "QZ_ARRAY_S<QZ_MOLEFRACTION>", 0, "Mixture mole fraction"},
      {222, "QZ_RATEU_SET1", "QZ_INTEGERSET", 0, nullptr},
      {223, "RATEU", "QZ_ARRAY_IS<QZ_FLOW_MOL_>", 0, nullptr},
      {236, "POLYMER_IN_PRODUCT", "QZ_YESNO", 0, "Yes if unit contains any polymer"},
      {241, "AV", "QZ_ARRAY_S<QZ_FRACTION>", 0, nullptr},
      {315, "VXS_ACCUM", "QZ_REALVARIABLE", 0, "Normalized accumulated excess volume"},
      {330, "BETA", "QZ_FRACTION", 0, "Moles liquid 1 / total moles liquid"},
      {331, "T_MED", "QZ_TEMPERATURE", 0, "Heating medium temperature"},
      {378, "SWELL_FR_LIM", "QZ_NOTYPE", 0, "Liquid swell fraction, limited"},
      {413, "A", "QZ_NOTYPE", 0, "DIERS Bubbly-Morris var"},
      {427, "SEGS", "QZ_INTEGERPARAMETER", 0, "Number of segments"},
      {428, "SEGSSET", "QZ_INTEGERSET", 0, nullptr},
      {429, "ALPHA_I", "QZ_ARRAY_I<QZ_FRACTION>", 0, "Local void fraction"},
      {444, "UV_WALL", "QZ_HEAT_TRANS_COEFF", 0, "Heat transfer coefficient for vapor/wall heat transfer"},
      {445, "MM", "QZ_MASS", 0, "Total mass"},
      {457, "CALCTRUECONC_L", "QZ_LOGICALPARAMETER", 0, "Flag to determine if true component concentration calculation is needed for liquid phase."},
      {488, "T_WALL", "QZ_TEMPERATURE", 0, "Temperature of internals"},
      {499, "P_OUTPHASE", "QZ_ARRAY_S<QZ_PHASES>", 0, "Phase of outlet stream"},
      {515, "RESULT", "QZ_PHASES_VORTA3", 0, nullptr},
      {528, "CHEMISTRYNAME", "QZ_GLOBALSTRUCTUREREFNAME<QZ_CHEMISTRY>", 0, "Name of the Global Structure of Electrolyte Chemistry Information"},
      {529, "QZ_PVAP_SET1", "QZ_INTEGERSET", 0, nullptr},
      {530, "PVAP", "QZ_ARRAY_I<QZ_PROPS_VAPOR>", 0, nullptr},
      {547, "QZ_USR_SET2", "QZ_INTEGERSET", 0, nullptr},
      {548, "USR", "QZ_ARRAY_II<QZ_USERREACTION>", 0, nullptr},
      {549, "DOFIRECALCS", "QZ_DOFIRECALCSTYPE_VORTA3", 0, "Include heat load due to fire (2 or 3 phase only)"},
      {562, "FIREACTIVE", "QZ_FRACTION", 0, "Activate fire (value: 1), Fire not active (value: 0)"},
      {565, "NRXNCFG", "QZ_INTEGERPARAMETER", 0, "number of KOB RxnCfg"},
      {566, "RATEKOB", "QZ_ARRAY_S<QZ_FLOW_MOL_>", 0, "KOB component reaction rates"},
      {567, "QZ_IRXNCFG_SET1", "QZ_INTEGERSET", 0, nullptr},
      {568, "IRXNCFG", "QZ_ARRAY_I<QZ_GLOBALSTRUCTUREREFNAME<QZ_KOBRXNCFG>, QZ_KOBRXNCFG>", 0, nullptr},
      {578, "PFL2", "QZ_ARRAY_I<QZ_PROPS_FLASH2>", 0, nullptr},
      {579, "POLKINETICS", "QZ_POLKINETICSTYPE", 0, "Open kinetics type. ZN/FR only"},
      {583, "POLYMER_IN_FEED", "QZ_ARRAY_S<QZ_YESNO>", 0, "Yes if feed stream contains any polymer"},
      {587, "POLYMERCONS", "QZ_STRINGSET", 0, nullptr},
      {594, "NSITES", "QZ_INTEGERPARAMETER", 0, nullptr},
      {595, "SITES", "QZ_INTEGERSET", 0, nullptr},
      {608, "REACTIONS", "QZ_ARRAY_I<QZ_STRINGPARAMETER>", 0, "Flowdeck rxn para ID, use NRP if >1"},
      {609, "OPENZN", "QZ_GLOBALSTRUCTUREREFNAME<QZ_ZNGLOBAL>", 0, nullptr},
      {610, "OPENFR", "QZ_GLOBALSTRUCTUREREFNAME<QZ_FRGLOBAL2>", 0, nullptr},
      {617, "POLSEG", "QZ_ARRAY_SS<QZ_POLATTRIBUTES>", 0, nullptr},
      {623, "POLSITESEG", "QZ_ARRAY_SIS<QZ_POLATTRIBUTES>", 0, nullptr},
      {639, "RSET", "QZ_INTEGERSET", 0, nullptr},
      {640, "QZ_RARRAY_SET1", "QZ_INTEGERSET", 0, nullptr},
      {641, "RARRAY", "QZ_ARRAY_I<QZ_INTEGERPARAMETER>", 0, nullptr},
      {645, "WINST", "QZ_ARRAY_II<QZ_POS_LARGE>", 0, nullptr},
      {658, "QZ_ZN_SET1", "QZ_INTEGERSET", 0, nullptr},
      {659, "ZN", "QZ_ARRAY_I<QZ_ZIEGLERNATTA4>", 0, nullptr},
      {660, "QZ_FR_SET1", "QZ_INTEGERSET", 0, nullptr},
      {661, "FR", "QZ_ARRAY_I<QZ_FREERADICAL2>", 0, nullptr},
  };
  // clang-format on
  Reactor r;
  // The wrapper's get() is a dynamic_cast, so a factory object of another class also arrives here
  // as null. The test has to stop then, as every later line dereferences it.
  ASSERT_NE(r.get(), nullptr);
  // The one reference is the factory's, which the wrapper releases. Registering hundreds of
  // members must leave no further reference behind, or that release would not end the object.
  EXPECT_EQ(r->RefCount(), 1u);
  EXPECT_EQ(r->ConstructCalls(), 1);  // the base's registration step, which registers nothing itself
  const auto registered = registrationsIn(r.get());
  // Fatal on purpose, like the size check below: the loops index both lists up to 660 without a
  // bounds check of their own.
  ASSERT_EQ(registered.size(), 661u);
  const auto& properties = r->Properties();
  ASSERT_EQ(properties.size(), 661u);

  for (const Row& row : rows) {
    SCOPED_TRACE(row.position);
    const tekmo::Event& e = *registered[row.position - 1];
    EXPECT_EQ(e.name, row.name);
    // Ties the event to the member at the same place in the property list. The class is then read
    // from that member, since the event is not asked for it.
    EXPECT_EQ(e.object, properties[row.position - 1]);
    EXPECT_EQ(tableClass(*properties[row.position - 1]), row.cls);
    EXPECT_EQ(e.direction, row.direction);
    EXPECT_FALSE(e.flag);
    // The recorded description is an optional, which keeps a null pointer apart from an empty
    // string. A plain string comparison would lose that difference.
    if (row.description)
      EXPECT_EQ(e.description, std::optional<std::string>(row.description));
    else
      EXPECT_EQ(e.description, std::nullopt);  // a null pointer, not ""
  }

  // Totals of the tables: no description per group of positions, directions, unique names.
  const int groupEnds[] = {154, 217, 330, 444, 528, 578, 661};
  // One count per group end above. The second group, for example, runs from position 155 to 217,
  // and 15 of its 63 members have no description. The seven counts add up to 248 of the 661.
  const int noDescription[] = {106, 15, 19, 4, 10, 33, 61};
  int group = 0, count = 0, withDirection = 0;
  std::set<std::string> names;
  for (int k = 0; k < 661; ++k) {
    if (!registered[k]->description) ++count;
    // The index is from 0 and the group ends from 1. At k = 153 position 154 has just been
    // counted, so the first group is compared and the count starts again. The last group closes at
    // k = 660, where the loop ends, so groupEnds is not read past its seventh entry.
    if (k + 1 == groupEnds[group]) {
      EXPECT_EQ(count, noDescription[group]) << "positions up to " << groupEnds[group];
      ++group;
      count = 0;
    }
    // Catches an empty string given where the tables have no description; the count above would
    // miss it, because an empty string still counts as a description.
    EXPECT_NE(registered[k]->description, std::optional<std::string>(""));
    if (registered[k]->direction != 0) ++withDirection;
    // Names must differ even when case is ignored, so they are lowered before they go into the
    // set. The insertion's second value is false when an equal name is already there, and the
    // message then gives the later of the two.
    EXPECT_TRUE(names.insert(tekmo::lowerAscii(registered[k]->name)).second) << registered[k]->name;
  }
  // The eight are the ports: five multiports, one single port and two control ports. A direction
  // given to any other member would raise the total.
  EXPECT_EQ(withDirection, 8);
}

// Sorts every registered member into one kind by its runtime type and checks which AddProperty
// recorded it. The totals per kind, per array family and per distinct class then have to match the
// tables, so a member that moves to another kind changes two counts.
TEST_F(RegistrationTest, EachKindGoesThroughItsOwnAddProperty) {
  Reactor r;
  std::map<std::string, int> kinds, paths, families;
  std::set<std::string> variableClasses, optionClasses;
  for (const tekmo::Event* e : registrationsIn(r.get())) {
    // The cast itself checks nothing. It relies on the event holding the same pointer as the
    // property list, which the table test compares for its sampled rows.
    const auto* p = static_cast<const QZ_Containable*>(e->object);
    const std::string cls = tableClass(*p);
    std::string kind;
    // The order of the branches matters, because the first match wins. Multiports and control
    // ports are also QZ_PortType objects, as the follow-up test's casts show, so both must be
    // tried before the plain port or they would be counted as one. Keep the narrower class first
    // when adding a branch.
    if (dynamic_cast<const QZ_GlobalBase*>(p)) {
      kind = "global";
    } else if (dynamic_cast<const QZ_GlobalStructureRefBase*>(p)) {
      kind = "global structure";
    } else if (dynamic_cast<const QZ_MULTIPORT_BaseType*>(p)) {
      kind = "multiport";
    } else if (dynamic_cast<const QZ_CONTROLPORT*>(p)) {
      kind = "control port";
    } else if (dynamic_cast<const QZ_PortType*>(p)) {
      kind = "port";
    } else if (dynamic_cast<const QZ_Matrix*>(p)) {
      kind = "array";
      // The family is the class name up to its template bracket: "QZ_ARRAY_IS<QZ_FLOW_MOL_>"
      // counts under "QZ_ARRAY_IS". A name without a bracket would be kept whole and show up as an
      // unexpected family.
      ++families[cls.substr(0, cls.find('<'))];
    } else if (dynamic_cast<const QZ_INTEGERSET*>(p)) {
      kind = "integer set";
    } else if (dynamic_cast<const QZ_STRINGSET*>(p)) {
      kind = "string set";
    } else if (dynamic_cast<const QZ_REALVARIABLE*>(p)) {
      kind = "variable";
      variableClasses.insert(cls);
    } else if (dynamic_cast<const QZ_STRINGPARAMETER*>(p)) {
      kind = "option";
      optionClasses.insert(cls);
    } else if (dynamic_cast<const QZ_LOGICALPARAMETER*>(p)) {
      kind = "logical";
    } else if (dynamic_cast<const QZ_INTEGERPARAMETER*>(p)) {
      kind = "integer";
    } else if (dynamic_cast<const QZ_REALPARAMETER*>(p)) {
      kind = "real";
    }
    // A member that matches no branch is counted under the empty string. No such key is expected,
    // so the map comparison below fails instead of the member being lost.
    ++kinds[kind];
    // Flowsheet globals and global-structure references have their own AddProperty.
    const char* path = kind == "global"             ? "Global"
                       : kind == "global structure" ? "GlobalStructureRef"
                                                    : "Type";
    EXPECT_EQ(e->valueKind, path) << e->name;
    ++paths[e->valueKind];
  }
  // The counts add up to 661, the full registration. A new member therefore needs its kind raised
  // here as well as the totals in the table test.
  const std::map<std::string, int> expectedKinds = {
      {"global", 154}, {"global structure", 3}, {"multiport", 5},   {"port", 1},       {"control port", 2},
      {"array", 113},  {"integer set", 26},     {"string set", 16}, {"variable", 257}, {"option", 46},
      {"logical", 7},  {"integer", 7},          {"real", 24}};
  EXPECT_EQ(kinds, expectedKinds);
  // These add up to the 113 arrays counted above, so an array whose index sets change moves from
  // one family to another while the kind total stays the same.
  const std::map<std::string, int> expectedFamilies = {{"QZ_ARRAY_I", 30}, {"QZ_ARRAY_II", 2},
                                                       {"QZ_ARRAY_IS", 7}, {"QZ_ARRAY_S", 68},
                                                       {"QZ_ARRAY_SS", 3}, {"QZ_ARRAY_SIS", 3}};
  EXPECT_EQ(families, expectedFamilies);
  // 51 variable types and the host's class; 21 option types and the host's class.
  EXPECT_EQ(variableClasses.size(), 52u);
  EXPECT_TRUE(variableClasses.count("QZ_REALVARIABLE"));
  EXPECT_EQ(optionClasses.size(), 22u);
  EXPECT_TRUE(optionClasses.count("QZ_STRINGPARAMETER"));
}

// Compares two orders for each pair: the place in the property list, where the set comes directly
// before its array, and the address inside the reactor, where the set comes after it. Swapping
// either the declarations or the registrations of a pair breaks one of the two.
TEST_F(RegistrationTest, AnInternalIndexSetIsRegisteredBeforeItsArrayAndDeclaredAfterIt) {
  const std::pair<const char*, const char*> pairs[] = {{"QZ_RATEU_SET1", "RATEU"},
                                                       {"QZ_PVAP_SET1", "PVAP"},
                                                       {"QZ_PLIQ_SET1", "PLIQ"},
                                                       {"QZ_PELIQ_SET1", "PELIQ"},
                                                       {"QZ_PLIQW_SET1", "PLIQW"},
                                                       {"QZ_PFLASH2_SET1", "PFLASH2"},
                                                       {"QZ_PEFLASH2_SET1", "PEFLASH2"},
                                                       {"QZ_PFLASH2W_SET1", "PFLASH2W"},
                                                       {"QZ_PFLASH3_SET1", "PFLASH3"},
                                                       {"QZ_PLIQL2_SET1", "PLIQL2"},
                                                       {"QZ_USR_SET2", "USR"},
                                                       {"QZ_FIRELOADS_SET1", "FIRELOADS"},
                                                       {"QZ_IRXNCFG_SET1", "IRXNCFG"},
                                                       {"QZ_IRXNCFGMODEL_SET1", "IRXNCFGMODEL"},
                                                       {"QZ_IRXNMODEL_SET1", "IRXNMODEL"},
                                                       {"QZ_PFL2_SET1", "PFL2"},
                                                       {"QZ_RARRAY_SET1", "RARRAY"},
                                                       {"QZ_ZN_SET1", "ZN"},
                                                       {"QZ_FR_SET1", "FR"}};
  Reactor r;
  const auto& properties = r->Properties();
  std::map<std::string, size_t> position;
  // Positions here count from 0, unlike those of the table test.
  for (size_t k = 0; k < properties.size(); ++k) position[properties[k]->PropertyName()] = k;
  int internalSets = 0;
  for (const auto& [set, array] : pairs) {
    SCOPED_TRACE(set);
    // Must come before the lookups below: operator[] on the map would insert a missing name with
    // position 0 and the test would go on to compare the wrong members.
    ASSERT_TRUE(position.count(set) && position.count(array));
    EXPECT_EQ(position[set] + 1, position[array]);
    const QZ_Containable* s = properties[position[set]];
    const QZ_Containable* a = properties[position[array]];
    EXPECT_NE(dynamic_cast<const QZ_INTEGERSET*>(s), nullptr);
    EXPECT_NE(dynamic_cast<const QZ_Matrix*>(a), nullptr);
    // Members lie in declaration order: the set right after its array, before the next member.
    EXPECT_GT(reinterpret_cast<uintptr_t>(s), reinterpret_cast<uintptr_t>(a));
    // The last pair has no next member to compare with: FR sits at index 660 of 661, so the upper
    // bound is left out for it.
    if (position[array] + 1 < properties.size()) {
      EXPECT_LT(reinterpret_cast<uintptr_t>(s), reinterpret_cast<uintptr_t>(properties[position[array] + 1]));
    }
    ++internalSets;
  }
  EXPECT_EQ(internalSets, 19);
  // Every other member lies in registration order.
  size_t outOfOrder = 0;
  // Counts each step to a lower address between neighbours in the list. Around a pair the list
  // reads previous, set, array, next, while memory holds previous, array, set, next. Only the step
  // from set to array goes down, so each pair adds exactly one, and any further descent means a
  // member declared out of its registration order.
  for (size_t k = 1; k < properties.size(); ++k)
    if (reinterpret_cast<uintptr_t>(properties[k]) < reinterpret_cast<uintptr_t>(properties[k - 1]))
      ++outOfOrder;
  EXPECT_EQ(outOfOrder, 19u);  // once after each internal set, at its array
}

// Works on the raw event log, because what matters is adjacency: the event straight after a port's
// registration must be its follow-up and must concern the same object. Anything recorded in
// between would drop the port from the list.
TEST_F(RegistrationTest, PortsGetTheirFollowUpRightAfterTheirRegistration) {
  Reactor r;
  struct Expected {
    const char* name;
    int direction;
    EventKind followUp;
    // Compared only where the follow-up is HostPortType, with 1 for the material ports and 2 for
    // the heat ports. The control ports' 0 is a filler.
    int code;
  };
  const Expected ports[] = {{"IN_F", 4, EventKind::HostPortType, 1},
                            {"OUT_P", 8, EventKind::HostPortType, 1},
                            {"OUT_V", 8, EventKind::HostPortType, 1},
                            {"OUT_L", 8, EventKind::HostPortType, 1},
                            {"IN_HS", 4, EventKind::HostPortType, 2},
                            {"OUT_HS", 8, EventKind::HostPortType, 2},
                            {"INPUTSIGNAL2", 4, EventKind::UnsetIsToBeExported, 0},
                            {"OUTPUTSIGNAL2", 8, EventKind::UnsetIsToBeExported, 0}};
  const auto& log = tekmo::recorder().events();
  std::vector<std::string> followed;
  // Written as k + 1 < size because the size is unsigned: with an empty log, size - 1 would wrap
  // round to a huge bound.
  for (size_t k = 0; k + 1 < log.size(); ++k) {
    if (log[k].kind != EventKind::AddProperty || log[k].container != r.get()) continue;
    const tekmo::Event& next = log[k + 1];
    if (next.kind == EventKind::HostPortType || next.kind == EventKind::UnsetIsToBeExported) {
      EXPECT_EQ(next.object, log[k].object) << log[k].name;
      followed.push_back(log[k].name);
    }
  }
  // Stops the test when a port is missing, since the loop below reads eight entries by index.
  // Their order is part of the check too.
  ASSERT_EQ(followed.size(), 8u);
  for (size_t k = 0; k < 8; ++k) {
    SCOPED_TRACE(ports[k].name);
    EXPECT_EQ(followed[k], ports[k].name);
    auto* port = dynamic_cast<QZ_PortType*>(r->FindRegistered(ports[k].name));
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->RegisteredDirection(), ports[k].direction);
    if (ports[k].followUp == EventKind::HostPortType) {
      EXPECT_EQ(port->HostPortType(), ports[k].code);
      EXPECT_TRUE(port->IsToBeExported());
    } else {
      EXPECT_FALSE(port->IsToBeExported());
    }
  }
  // Counts the follow-ups in the whole log. With eight found next to their registrations, a total
  // of eight leaves no room for a repeated one or one made elsewhere.
  EXPECT_EQ(events(EventKind::HostPortType).size() + events(EventKind::UnsetIsToBeExported).size(), 8u);
}

// The two constructor arguments decide where the members go. With false and no owner nothing is
// registered at all; with true and an owner all 661 land in the owner's list, and the reactor's
// own list stays empty.
TEST_F(RegistrationTest, RegistersIntoItsOwnerOrNowhere) {
  {
    auto* bare = new QZ_VORTA3(false, nullptr);
    // The object comes from a plain new, so the test takes its own reference and gives it back
    // with Release at the end of the block instead of calling delete.
    bare->AddRef();
    EXPECT_TRUE(bare->Properties().empty());
    // The base's registration step is not run either, whereas the factory's reactor runs it once.
    EXPECT_EQ(bare->ConstructCalls(), 0);
    EXPECT_TRUE(registrationsIn(bare).empty());
    bare->Release();
  }
  // Declared before the reactor it owns, so it is still there when that reactor is released.
  vorta3::Heap<QZ_GENERICMODEL> owner(false, nullptr);
  auto* held = new QZ_VORTA3(true, &owner);
  held->AddRef();
  EXPECT_TRUE(held->Properties().empty());
  // The owner's entries point at members inside the held reactor, so everything read through them
  // has to come before the Release below.
  EXPECT_EQ(owner.Properties().size(), 661u);
  EXPECT_EQ(registrationsIn(&owner).size(), 661u);
  EXPECT_EQ(owner.Properties().front(), static_cast<QZ_Containable*>(&held->QZ_TIMEUNIT));
  held->Release();
}

// The reactor answers for its own description, ignoring case, and passes any other text to its
// base class. The tab before the version is part of the description.
TEST_F(RegistrationTest, AnswersItsDescriptionAndDerivation) {
  Reactor r;
  EXPECT_STREQ(r->QZ_DefaultDESCRIPTION(), "Model VORTA3\tV12");
  EXPECT_TRUE(r->ContainerDerivesFrom("Model VORTA3\tV12"));
  EXPECT_TRUE(r->ContainerDerivesFrom("mODEL vorta3\tv12"));
  // Anything else is the base's question.
  QZ_GENERICMODEL& base = *r;
  // Near misses first: no prefix, no version, a space in place of the tab. The qualified calls
  // bypass virtual dispatch, so the right-hand side is the base's own answer and not the reactor's
  // again.
  for (const char* other : {"VORTA3", "Model VORTA3", "Model VORTA3 V12", "Model GENERICMODEL\tV12",
                            base.QZ_GENERICMODEL::QZ_DefaultDESCRIPTION()})
    EXPECT_EQ(r->ContainerDerivesFrom(other), base.QZ_GENERICMODEL::ContainerDerivesFrom(other)) << other;
  EXPECT_TRUE(r->ContainerDerivesFrom(base.QZ_GENERICMODEL::QZ_DefaultDESCRIPTION()));
}

// Both calls must return 0 and leave the caller's array as it was. The three different starting
// values make a write to any one element visible.
TEST_F(RegistrationTest, LeavesResidualsAndDerivativesToTheHost) {
  Reactor r;
  double values[3] = {1.5, -2.0, 7.0};
  EXPECT_EQ(r->Residuals(values, 0, 3), 0);
  EXPECT_EQ(r->Jacobian(values, 1, 2), 0);
  EXPECT_EQ(values[0], 1.5);
  EXPECT_EQ(values[1], -2.0);
  EXPECT_EQ(values[2], 7.0);
}

TEST_F(RegistrationTest, HandsTheBaseItsAssignmentsAndEquationFrames) {
  Reactor r;
  EXPECT_EQ(r->m_groupBase, 0);  // before any SetUpEquations

  tekmo::baseResults().assignments = 42;
  EXPECT_EQ(r->ExecuteAssignments(7, 3), 42);
  EXPECT_EQ(r->BaseAssignmentCalls(), 1);
  // The first argument reaches the base lowered by one, 7 becoming 6, while the second, 3, arrives
  // as given.
  EXPECT_EQ(r->BaseA(), 6);
  EXPECT_EQ(r->BaseB(), 3);
  tekmo::baseResults().assignments = -5;
  EXPECT_EQ(r->ExecuteAssignments(1, 0), -5);

  // A failing base is answered at once: nothing stored, no count reported.
  const int lastGroup = QZ_ModelType::m_stLastGroup;
  // The group counter is static and shared by all models, hence the saved value above. Seventeen
  // differs from the initial group base of 0, so the checks can tell a stored base from an
  // untouched one.
  QZ_ModelType::m_stLastGroup = 17;
  tekmo::baseResults().equations = -3;
  EXPECT_EQ(r->SetUpEquations(), -3);
  EXPECT_EQ(r->m_groupBase, 0);
  EXPECT_TRUE(events(EventKind::SetLocalEqnCount).empty());

  tekmo::baseResults().equations = 0;
  // Starts the successful run from an empty registration, so that the count it returns covers this
  // run alone.
  r->Equations().clearRegistration();
  const int own = r->SetUpEquations();  // the reactor's own statements, after the base's none
  EXPECT_GT(own, 0);
  // The group base is the shared counter's value from before the reactor added its own groups.
  EXPECT_EQ(r->m_groupBase, 17);
  EXPECT_EQ(r->m_ownEqnCount, static_cast<int64_t>(own));
  // One event over both runs: the failed one reported no count and the successful one reported it
  // once.
  ASSERT_EQ(events(EventKind::SetLocalEqnCount).size(), 1u);
  QZ_ModelType::m_stLastGroup = lastGroup;

  // Empties the log so that the first event seen below belongs to JacPattern and not to the
  // set-up.
  tekmo::recorder().clear();
  const size_t entries = r->Equations().registeredNonZeros();
  // One slot more than needed, which keeps data() a usable pointer even if no entries were
  // registered.
  std::vector<int64_t> rows(entries + 1), columns(entries + 1);
  // JacPattern moves both pointers forward as it writes, so they are separate variables and the
  // vectors keep the start. The distance travelled by the row pointer is compared with the number
  // of entries below.
  int64_t* p = rows.data();
  int64_t* q = columns.data();
  QZ_EquationType* none = nullptr;
  EXPECT_EQ(r->JacPattern(p, q, &none), own);
  ASSERT_FALSE(tekmo::recorder().events().empty());
  EXPECT_EQ(tekmo::recorder().events().front().kind, EventKind::ResetExpressions);
  EXPECT_EQ(p - rows.data(), static_cast<std::ptrdiff_t>(entries));
  EXPECT_EQ(r->m_nPatternEntries, static_cast<int64_t>(entries));
}

}  // namespace
