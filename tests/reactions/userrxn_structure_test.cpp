// The user-reaction model's four work arrays over their internal index sets: each set registered
// right before its array but built right after it, so it also goes first when the model goes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "models/reactions/user/userreaction.h"
#include "tests/reactions/kinetics_fixture.h"

extern "C" IUnknown* USERREACTIONFactory();

namespace {

using kinetics::KineticsTest;
using kinetics::Made;

using UserReactionStructure = KineticsTest;

uintptr_t address(const QZ_Containable* p) { return reinterpret_cast<uintptr_t>(p); }

TEST_F(UserReactionStructure, AWorkArraysSetIsRegisteredBeforeItAndBuiltAfterIt) {
  Made<QZ_USERREACTION> user(USERREACTIONFactory());
  const auto& properties = user->Properties();
  const std::pair<const QZ_Containable*, const QZ_Containable*> pairs[] = {
      {&user->QZ_DBLKREAL_SET1, &user->DBLKREAL},
      {&user->QZ_DBLKINT_SET1, &user->DBLKINT},
      {&user->QZ_DRINT_SET1, &user->DRINT},
      {&user->QZ_DRREAL_SET1, &user->DRREAL}};
  size_t k = 39;  // QZ_DBLKREAL_SET1 at position 40
  for (const auto& [set, array] : pairs) {
    SCOPED_TRACE(set->PropertyName());
    ASSERT_EQ(properties[k], set);
    ASSERT_EQ(properties[k + 1], array);
    // Members are built in declaration order and destroyed in reverse: the set lies between its
    // array and the next member.
    EXPECT_GT(address(set), address(array));
    EXPECT_LT(address(set), address(properties[k + 2]));
    k += 2;
  }
}

}  // namespace
