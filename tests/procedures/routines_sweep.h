// Procedure classes made from the stand-in libraries' own tables, two for every routine: one that takes
// the routine's derivatives and one that differences. Each pair is called through the library the
// table belongs to, with an argument list shaped by the routine's signature (arrays of two elements
// per dimension), so every routine is loaded, packed, called and turned into rows.
#pragma once
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tests/procedures/procedure_fixtures.h"

namespace routinesweep {

using namespace proctest;

struct SweepCase {
  const char* routine;
  const char* library;
  int level;
  void (*check)();
  int row;  // position in the library's table
};

inline void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.routine << "@" << c.library; }

class RoutineSweep : public ProcedureTest, public ::testing::WithParamInterface<SweepCase> {};

// The call site of a routine: reals count up from 0.1, integers are 1, texts "ABC" or "T<k>".
template <class P>
Args siteOf(Caller& m) {
  Args args;
  int serial = 0;
  for (int i = 0; i < P::ArgumentCount(); ++i) {
    const int type = P::TypeCodeOf(i), rank = P::DimensionCountOf(i);
    std::string name = "A";
    name += std::to_string(i);
    if (rank == 0 && type == 2) {
      args.push_back(integer(1));
    } else if (rank == 0 && type == 5) {
      args.push_back(text("ABC"));
    } else if (rank == 0) {
      auto* v = m.var(name.c_str());
      v->SetCurrentValue(0.1 + 0.05 * serial++);
      args.push_back(scalar(v));
    } else {
      std::vector<std::string> indices;
      for (int k = 0; k < (1 << rank); ++k) indices.push_back(std::to_string(k + 1));
      auto elements = type == 5 ? m.texts(name.c_str(), indices) : m.vars(name.c_str(), indices);
      for (size_t k = 0; k < elements.size(); ++k) {
        if (type == 5) {
          std::string value = "T";
          value += std::to_string(k);
          elements[k]->SetCurrentValue(value.c_str());
        } else {
          elements[k]->SetCurrentValue(0.1 + 0.05 * serial++);
        }
      }
      args.push_back(array(std::vector<int>(static_cast<size_t>(rank), 2), elements));
    }
  }
  return args;
}

// Residual rows are finite numbers, and the routine's own derivatives agree with forward differences.
template <class D, class F>
void checkRoutine() {
  Caller m;
  const Args args = siteOf<D>(m);
  D analytic(false, 0);
  F differences(false, 0);
  passTwice(analytic, args);
  passTwice(differences, args);
  ASSERT_EQ(analytic.ArgumentStatus(), 0);

  const int rows = analytic.OutputCount();
  const int width = analytic.InputSolverVariableCount() + 1;
  std::vector<double> residuals(static_cast<size_t>(rows));
  int position = 0;
  ASSERT_GE(analytic.ProcResiduals(residuals.data(), &position), 0);
  EXPECT_EQ(position, rows);
  for (double r : residuals) EXPECT_TRUE(std::isfinite(r));

  std::vector<double> a(static_cast<size_t>(rows * width)), f(a.size());
  int pa = 0, pf = 0;
  ASSERT_GE(analytic.ProcJacobian(a.data(), &pa), 0);
  ASSERT_GE(differences.ProcJacobian(f.data(), &pf), 0);
  ASSERT_EQ(pa, rows * width);
  ASSERT_EQ(pf, rows * width);
  for (size_t k = 0; k < a.size(); ++k)
    EXPECT_NEAR(a[k], f[k], 1e-5 * std::max(1.0, std::fabs(a[k])))
        << "row " << k / width << " entry " << k % width;
  EXPECT_EQ(errorCount(), 0u);
}

#define SWEEP_CLASSES(LIBRARY, NAME, INPUTS, OUTPUTS, DIMENSIONS, LEVEL, ARGUMENTS)                  \
  QZ_PROCEDURE_CLASS(NAME##_D, #NAME, LIBRARY, INPUTS, OUTPUTS, DIMENSIONS, LEVEL, "derivatives", 0, \
                     ARGUMENTS)                                                                      \
  QZ_PROCEDURE_CLASS(NAME##_F, #NAME, LIBRARY, INPUTS, OUTPUTS, DIMENSIONS, LEVEL, "", 0, ARGUMENTS)
// A routine with formulas of its own is only loaded here: its outputs need inputs from its domain
// (known vessel and head types, component data), which reactor_physics_test gives it.
inline void ownFormulas() {}

// A large table is split over several files (routines_sweep_part.inc) so that no one file compiles
// all its classes' checks: a row belongs to the part its position names, and the other parts name no
// check of it, so each check is instantiated in one file only.
template <bool Mine, bool Placeholder, class D, class F>
constexpr void (*pick())() {
  if constexpr (!Mine)
    return nullptr;
  else if constexpr (!Placeholder)
    return &ownFormulas;
  else
    return &checkRoutine<D, F>;
}

// One row of a part: ROW is its position in the table.
#define SWEEP_CASE(LIBRARY, NAME, LEVEL, MODEL, ROW)                                                         \
  {#NAME, LIBRARY, LEVEL,                                                                                    \
   pick<((ROW) % kSweepParts == kSweepPart), (std::string_view(#MODEL) == "placeholder"), QZProc_##NAME##_D, \
        QZProc_##NAME##_F>(),                                                                                \
   ROW},

using SweepPart = std::vector<SweepCase> (*)();

// The rows of one table, gathered from its parts, in table order.
inline std::vector<SweepCase> casesOf(std::initializer_list<SweepPart> parts) {
  std::vector<SweepCase> out;
  for (SweepPart part : parts)
    for (const SweepCase& c : part()) out.push_back(c);
  std::sort(out.begin(), out.end(), [](const SweepCase& a, const SweepCase& b) { return a.row < b.row; });
  return out;
}

}  // namespace routinesweep
