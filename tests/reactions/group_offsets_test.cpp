// The group offsets each model type of the reaction layer declares, read from its statement tree
// (not from a run, so a branch no case takes still counts): every type within its own block, and no
// offset shared by two types, the fire model's included.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "declarations/equations/program.h"
#include "models/fire/firecalcs.h"
#include "models/reactions/configuration/kobrxncfgmodel.h"
#include "models/reactions/configuration/kobrxndistunion.h"
#include "models/reactions/configuration/kobrxnmodel.h"
#include "models/reactions/custom/customrxnrate.h"
#include "models/reactions/equilibrium/equilrxnrate.h"
#include "models/reactions/glhhw/glhhwclsdist.h"
#include "models/reactions/glhhw/glhhwrxnrate.h"
#include "models/reactions/lhhw/lhhwrxnrate.h"
#include "models/reactions/power_law/powerlawrxnrate.h"
#include "models/reactions/user/userreaction.h"
#include "models/reactions/utilities/calcconc.h"
#include "models/reactions/utilities/calcdhrxn.h"
#include "models/reactions/utilities/calckeq.h"
#include "models/reactions/utilities/mf2conc.h"

namespace {

// Walks the statement tree of each model type's equation program, gathers the group offsets of its
// equations and procedures into a set, and compares the set with the block expected for that type.
// offsets starts collect on the top-level statements, and collect calls itself on the nested
// blocks, adding to the same set. The test then enters the offsets of all types into one map,
// where a number already taken reveals the two types that share it.
void collect(const decl::Block& block, std::set<int>& out) {
  for (const decl::StmtPtr& s : block) {
    if (s->kind == decl::Stmt::Kind::Equation) out.insert(s->offset);
    // A procedure keeps its offset in its own record, which is read only for statements of this
    // kind.
    if (s->kind == decl::Stmt::Kind::Procedure) out.insert(s->procedure->offset);
    for (const auto& [test, body] : s->branches) collect(body, out);
    // Both blocks are walked whatever the statement's kind; an empty one adds nothing and ends the
    // recursion.
    collect(s->body, out);
    collect(s->second, out);
  }
}

std::set<int> offsets(const decl::Program& program) {
  std::set<int> out;
  collect(program.statements(), out);
  return out;
}

std::set<int> range(int low, int high) {
  std::set<int> out;
  // Both ends are included, so range(43, 43) gives the single offset 43.
  for (int g = low; g <= high; ++g) out.insert(g);
  return out;
}

struct TypeOffsets {
  const char* type;
  // Held by reference, so the program must outlive the table.
  const decl::Program& program;
  std::set<int> expected;
};

TEST(GroupOffsets, EachTypeDeclaresItsOwnBlockAndNoOtherTypesOffset) {
  const std::vector<TypeOffsets> table = {
      {"USERREACTION", QZ_USERREACTION::EquationProgram(), range(35, 36)},
      {"FIRECALCS", QZ_FIRECALCS::EquationProgram(), range(37, 38)},
      {"CALCDHRXN", QZ_CALCDHRXN::EquationProgram(), range(39, 40)},
      {"KOBRXNCFGMODEL", QZ_KOBRXNCFGMODEL::EquationProgram(), range(41, 42)},
      {"MF2CONC", QZ_MF2CONC::EquationProgram(), range(43, 43)},
      {"CALCCONC", QZ_CALCCONC::EquationProgram(), range(44, 44)},
      {"GLHHWCLSDIST", QZ_GLHHWCLSDIST::EquationProgram(), range(45, 48)},
      {"CALCKEQ", QZ_CALCKEQ::EquationProgram(), range(49, 50)},
      {"POWERLAWRXNRATE", QZ_POWERLAWRXNRATE::EquationProgram(), range(51, 56)},
      {"LHHWRXNRATE", QZ_LHHWRXNRATE::EquationProgram(), range(57, 65)},
      {"GLHHWRXNRATE", QZ_GLHHWRXNRATE::EquationProgram(), range(66, 71)},
      {"EQUILRXNRATE", QZ_EQUILRXNRATE::EquationProgram(), range(72, 74)},
      {"CUSTOMRXNRATE", QZ_CUSTOMRXNRATE::EquationProgram(), range(75, 81)},
      {"KOBRXNDISTUNION", QZ_KOBRXNDISTUNION::EquationProgram(), range(82, 82)},
      {"KOBRXNMODEL", QZ_KOBRXNMODEL::EquationProgram(), range(83, 85)},
  };
  std::map<int, std::string> owner;
  for (const TypeOffsets& t : table) {
    const std::set<int> declared = offsets(t.program);
    // The sets must be equal: an expected offset that is not declared fails just as an extra one
    // does.
    EXPECT_EQ(declared, t.expected) << t.type;
    for (int g : declared) {
      // emplace keeps an entry that is already there, so on a clash at->second is the type that
      // declared the offset first.
      const auto [at, added] = owner.emplace(g, t.type);
      EXPECT_TRUE(added) << "offset " << g << " declared by " << at->second << " and " << t.type;
    }
  }
}

}  // namespace
