#include "host/script.h"

#include <gtest/gtest.h>

namespace {

// A script table laid out the way a model type keeps one: groups of name, text strings and a null.
// clang-format off
const char* const kStrings[] = {
    "Empty", "\n", "' empty the vessel\n", "Run\n", nullptr,  // group 0
    "Baselib.tekmol", nullptr,                                 // group 1: a file, no text
    "Components 17", "QUJD", "RA==", nullptr,                  // group 2
    nullptr,
};
// clang-format on

const QZ_Script kTable[] = {
    QZ_Script(kStrings, 0, 23),
    QZ_Script(kStrings, 5, -1),
    QZ_Script(kStrings, 7, 8),
    QZ_Script(kStrings, -1, 0),
};

TEST(Script, LooksUpAGroupByItsNameAndJoinsItsText) {
  EXPECT_EQ(std::u16string(QZ_Script::Script(kTable, u"Empty", 0)), u"\n' empty the vessel\nRun\n");
  EXPECT_EQ(QZ_Script::Script(kTable, u"EMPTY", 1), QZ_Script::Script(kTable, u"empty", 0));
  EXPECT_EQ(std::u16string(QZ_Script::Script(kTable, u"components 17", 0)), u"QUJDRA==");
}

TEST(Script, NamesWithoutATextGiveNull) {
  const char16_t* none[] = {u"Baselib.tekmol", u"Empt", u"Empty2", u"", u"\u00c9mpty"};
  for (const char16_t* name : none) EXPECT_EQ(QZ_Script::Script(kTable, name, 0), nullptr);
  EXPECT_EQ(QZ_Script::Script(kTable, nullptr, 0), nullptr);
  EXPECT_EQ(kTable[3].Name(), nullptr);
}

}  // namespace
