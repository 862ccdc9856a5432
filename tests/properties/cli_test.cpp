// `tekmo properties TYPE --json` as a user runs it on the library: each type's rows as its factory's
// object registers them, in registration order.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/properties/properties_fixture.h"
#include "tests/support/tekmo_process.h"

namespace {

using namespace properties;

using PropertiesCommand = PropertiesTest;

TEST_F(PropertiesCommand, ListsTheRowsOfEachTypeInRegistrationOrder) {
  for (const TypeEntry& t : types()) {
    SCOPED_TRACE(t.name);
    const testsupport::Result r = testsupport::tekmo({"properties", t.name, "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    const auto listed = nlohmann::json::parse(r.out);

    Ref<> object(t.factory());
    const auto& properties = object->Properties();
    ASSERT_EQ(listed.size(), properties.size());
    for (size_t k = 0; k < properties.size(); ++k) {
      const auto& row = listed[k];
      const QZ_Containable& p = *properties[k];
      EXPECT_EQ(row["position"], k + 1);
      EXPECT_EQ(row["name"], p.PropertyName());
      EXPECT_EQ(row["class"], tekmo::className(typeid(p)));
      EXPECT_EQ(row["direction"], "-");
      if (p.Description())
        EXPECT_EQ(row["description"], *p.Description());
      else
        EXPECT_TRUE(row["description"].is_null()) << p.PropertyName();
    }
  }
}

}  // namespace
