// Checks every library type's registration must pass, for tests that hold a type against the rows of
// its property table: the rows registered on the object in order through the AddProperty of their
// kind, the shared frames of a type without equations, and a construction that fails at any
// AddProperty or allocation leaving the host's allocator as it was.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "host/alloc.h"
#include "host/com.h"
#include "host/model.h"
#include "host/recorder.h"
#include "tests/support/class_names.h"
#include "tests/support/recorded.h"

namespace testsupport {

// One row of a property table: position in the whole list, name, class and description (null where
// the table gives none).
struct PropertyRow {
  int position;
  const char* name;
  const char* cls;
  const char* description;
};

// The AddProperty a property's class goes through, as the host records it.
inline std::string registrationPath(const std::string& cls) {
  if (cls.starts_with("QZ_Global<")) return "Global";
  if (cls.starts_with("QZ_External<")) return "External";
  if (cls.starts_with("QZ_GLOBALSTRUCTUREREFNAME<")) return "GlobalStructureRef";
  return "Type";
}

// The object registered exactly the rows on itself, in order, direction 0 and flag false each.
inline void expectRegisteredRows(const QZ_Container& object, std::span<const PropertyRow> rows) {
  const auto registered = registrationsIn(&object);
  const auto& properties = object.Properties();
  ASSERT_EQ(registered.size(), rows.size());
  ASSERT_EQ(properties.size(), rows.size());
  for (size_t k = 0; k < rows.size(); ++k) {
    const PropertyRow& row = rows[k];
    SCOPED_TRACE(row.name);
    const tekmo::Event& e = *registered[k];
    EXPECT_EQ(row.position, static_cast<int>(k) + 1);
    EXPECT_EQ(e.name, row.name);
    EXPECT_EQ(e.object, properties[k]);
    EXPECT_EQ(tableClass(*properties[k]), row.cls);
    EXPECT_EQ(e.valueKind, registrationPath(row.cls));
    EXPECT_EQ(e.direction, 0);
    EXPECT_FALSE(e.flag);
    if (row.description)
      EXPECT_EQ(e.description, std::optional<std::string>(row.description));
    else
      EXPECT_EQ(e.description, std::nullopt);
  }
}

// A type without equations: the base's count comes back with the group base taken, a failing base
// is passed on at once, and JacPattern adds no pattern entry and returns the base's result.
inline void expectEquationlessFrames(QZ_ModelType& object, const int32_t& groupBase) {
  const int lastGroup = QZ_ModelType::m_stLastGroup;
  QZ_ModelType::m_stLastGroup = 40;
  tekmo::baseResults().equations = -2;
  EXPECT_EQ(object.SetUpEquations(), -2);
  EXPECT_EQ(groupBase, 0);
  tekmo::baseResults().equations = 7;
  EXPECT_EQ(object.SetUpEquations(), 7);
  EXPECT_EQ(groupBase, 40);
  int64_t pattern[4] = {};
  int64_t* p = pattern;
  int64_t* q = pattern;
  tekmo::baseResults().patterns = -3;
  EXPECT_EQ(object.JacPattern(p, q, nullptr), -3);
  tekmo::baseResults().patterns = 7;
  EXPECT_EQ(object.JacPattern(p, q, nullptr), 7);
  EXPECT_EQ(p, pattern);
  tekmo::baseResults() = {};
  QZ_ModelType::m_stLastGroup = lastGroup;
}

// A factory whose construction throws at each of its AddProperty calls in turn (embedded submodels'
// calls included) or gets no storage gives nothing and leaves every block of the allocator freed.
inline void expectFailedConstructionsBalanced(IUnknown* (*factory)()) {
  tekmo::recorder().clear();
  IUnknown* made = factory();
  ASSERT_NE(made, nullptr);
  made->Release();
  const uint64_t calls = tekmo::recorder().of(tekmo::EventKind::AddProperty).size();
  for (uint64_t k = 1; k <= calls; ++k) {
    SCOPED_TRACE(k);
    tekmo::recorder().clear();
    const int64_t live = tekmo::allocationStats().live();
    tekmo::failAddPropertyNumber(k);
    IUnknown* object = nullptr;
    EXPECT_THROW(object = factory(), tekmo::HostError);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(tekmo::recorder().of(tekmo::EventKind::AddProperty).size(), k - 1);
    EXPECT_EQ(tekmo::allocationStats().live(), live);
  }
  tekmo::failAddPropertyNumber(0);
  const int64_t live = tekmo::allocationStats().live();
  tekmo::failAllocationNumber(1);
  EXPECT_EQ(factory(), nullptr);
  EXPECT_EQ(tekmo::allocationStats().live(), live);
  tekmo::failAllocationNumber(0);
}

}  // namespace testsupport
