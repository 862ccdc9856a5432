// What the dimension and structure tests of the equilibrium, custom, utility and user-reaction types
// share: configuration CFG1 in the flowsheet (components A, B, C; reactions R1 and R2 in the liquid
// and vapour phases; one class; two concentration types; R1 driven by A and B forward and C back),
// the elements an array holds, and the arrays an object's SetDims sized, in order.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host/flowsheet.h"
#include "models/reactions/configuration/kobrxncfg.h"
#include "models/reactions/configuration/kobrxnparamunion.h"
#include "tests/reactions/kinetics_fixture.h"
#include "tests/support/values.h"

extern "C" IUnknown* KOBRXNCFGFactory();

namespace reactions {

using Keys = std::vector<std::string>;

// The elements of an array by their index values ("Liquid,A"), in index order.
inline Keys keysOf(QZ_Matrix& array) {
  Keys out;
  for (const QZ_Matrix::Entry* e : array.Entries()) {
    std::string key;
    for (const std::string& i : e->index) key += (key.empty() ? "" : ",") + i;
    out.push_back(key);
  }
  return out;
}

inline void expectDimensions(QZ_Container& object, const std::map<std::string, Keys>& expected) {
  for (const auto& [array, keys] : expected) {
    auto* matrix = dynamic_cast<QZ_Matrix*>(object.FindRegistered(array.c_str()));
    ASSERT_NE(matrix, nullptr) << array;
    EXPECT_EQ(keysOf(*matrix), keys) << array;
  }
}

// The arrays of the object that SetDim was called on since the recorder was cleared, in order.
inline Keys dimensionedArrays(const QZ_Container& object) {
  Keys out;
  for (const tekmo::Event* e : tekmo::recorder().of(tekmo::EventKind::SetDim))
    if (static_cast<const QZ_Containable*>(static_cast<const QZ_Matrix*>(e->object))->RegisteredIn() ==
        &object)
      out.push_back(e->name);
  return out;
}

class ConfigurationTest : public kinetics::KineticsTest {
 protected:
  void SetUp() override {
    kinetics::KineticsTest::SetUp();
    cfg = addConfiguration("CFG1", R"(R1"R2")");
    testsupport::setText(cfg->ACTIVEPHASE, R"(Liquid"Vapor")");
    testsupport::setText(cfg->CLSSET, R"(1")");
    testsupport::setText(cfg->CONCTYPESET, R"(1"2")");
    cfg->SetDims();
    QZ_KOBRXNPARAMUNION* r1 = cfg->RXNPARAM.FindElement("R1");
    ASSERT_NE(r1, nullptr);
    testsupport::setText(r1->ACTIVECOMPS, R"(A"B")");
    testsupport::setText(r1->ACTIVECOMPSREV, R"(C")");
    tekmo::recorder().clear();
  }

  // A configuration the flowsheet holds under name, with components A, B, C and the reactions given.
  static QZ_KOBRXNCFG* addConfiguration(const char* name, const char* reactions) {
    kinetics::Made<QZ_KOBRXNCFG> made(KOBRXNCFGFactory());
    std::string why;
    EXPECT_TRUE(tekmo::flowsheet().AddStructure(name, made.get(), &why)) << why;
    testsupport::setText(made->ComponentList, R"(A"B"C")");
    testsupport::setText(made->RXNSET, reactions);
    return made.get();  // the flowsheet keeps its reference
  }

  QZ_KOBRXNCFG* cfg = nullptr;
};

const Keys kComponents = {"A", "B", "C"};
const Keys kReactions = {"R1", "R2"};

}  // namespace reactions
