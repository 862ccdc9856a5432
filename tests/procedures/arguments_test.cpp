#include <type_traits>

#include "tests/procedures/procedure_fixtures.h"

namespace proctest {
namespace {

struct FlashCase {
  int components;
  bool fortran;
  int base;
};

class FlashLayout : public ProcedureTest, public ::testing::WithParamInterface<FlashCase> {};

// A flash over n components: two scalar inputs and a composition, then a scalar, two arrays and two
// scalars out. Both passes see the same layout; the storing pass fills the variable list.
TEST_P(FlashLayout, CountingAndStoringPassesAgree) {
  const auto [n, fortran, base] = GetParam();
  tekmo::setRoutineLanguage("PBX", {fortran, base});
  std::vector<std::string> comps;
  for (int k = 0; k < n; ++k) comps.push_back("\"C" + std::to_string(k) + "\"");
  Caller m;
  QZ_COMPONENTLISTNAME list;
  const Args args = {scalar(m.var("T")),
                     scalar(m.var("VF")),
                     array({n}, m.vars("Z", comps)),
                     scalar(m.var("P")),
                     array({n}, m.vars("Y", comps)),
                     array({n}, m.vars("X", comps)),
                     scalar(m.var("H")),
                     scalar(m.var("S"))};

  QZProc_PFLASHTV proc(false, QZProc_PFLASHTV::kSetMode, &list);
  EXPECT_TRUE(proc.CountingPass());
  EXPECT_TRUE(proc.DerivativesStale());
  EXPECT_EQ(proc.ArgumentIndex(), -1);
  EXPECT_EQ(proc.ComponentListName(), &list);
  pass(proc, args);
  const std::vector<int64_t> offsets = {0, 1, 2, 2 + n, 3 + n, 3 + 2 * n, 3 + 3 * n, 4 + 3 * n};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(proc.ArgumentOffset(i), offsets[i]) << "argument " << i;
    EXPECT_EQ(*proc.ArgumentOffsetEntry(i), offsets[i] + base) << "argument " << i;
  }
  EXPECT_EQ(proc.WorkSize(), 5 + 3 * n);
  EXPECT_EQ(proc.DimensionCursor(), 3);
  EXPECT_EQ(proc.InputDimensionCount(), 1);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(proc.Dimension(k), n);
  EXPECT_EQ(proc.InputValueCount(), 2 + n);
  EXPECT_EQ(proc.InputVariableCount(), 2 + n);
  EXPECT_EQ(proc.InputSolverVariableCount(), 2 + n);
  EXPECT_EQ(proc.OutputValueCount(), 3 + 2 * n);
  EXPECT_EQ(proc.WorkArray(), nullptr);

  proc.EndArgumentPass();
  EXPECT_FALSE(proc.CountingPass());
  EXPECT_NE(proc.WorkArray(), nullptr);
  EXPECT_EQ(proc.FirstOutputWord(), 2 + n);
  EXPECT_EQ(proc.WorkWords(), 5 + 3 * n);
  EXPECT_EQ(proc.OutputCount(), 3 + 2 * n);
  EXPECT_EQ(proc.InputValueCount(), 0);
  EXPECT_EQ(proc.OutputValueCount(), 0);
  EXPECT_EQ(proc.DerivativeCount(), 0u);  // the routine gives no derivatives

  pass(proc, args);
  proc.EndArgumentPass();
  EXPECT_EQ(proc.InputValueCount(), 2 + n);
  EXPECT_EQ(proc.InputVariableCount(), 2 + n);
  EXPECT_EQ(proc.InputSolverVariableCount(), 2 + n);
  EXPECT_EQ(proc.OutputValueCount(), 3 + 2 * n);
  EXPECT_EQ(proc.WorkSize(), 5 + 3 * n);
  EXPECT_EQ(proc.DimensionCursor(), 3);
  EXPECT_EQ(proc.ArgumentIndex(), 7);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(proc.ArgumentOffset(i), offsets[i]);

  // The variable list: inputs in argument and element order, then the outputs.
  std::vector<QZ_VarParamProp*> expected;
  for (const Arg& a : args) {
    if (a.kind == Arg::Kind::Scalar) expected.push_back(a.var);
    expected.insert(expected.end(), a.elements.begin(), a.elements.end());
  }
  const std::vector<QZ_VarParamProp*> stored(proc.Variables(), proc.Variables() + expected.size());
  EXPECT_EQ(stored, expected);
  EXPECT_EQ(errorCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FlashLayout,
                         ::testing::Values(FlashCase{0, true, 1}, FlashCase{1, true, 0},
                                           FlashCase{3, false, 1}, FlashCase{3, true, 0}));

// Constants take words and count as input values, never as variables; a parameter counts as a
// variable element but not as a solver variable.
TEST_F(ProcedureTest, ConstantsAndParametersCountAsTheirKind) {
  Caller m;
  QZProc_PCHAIRX proc(false, QZProc_PCHAIRX::kSetMode);
  const Args args = {real(1.0),
                     scalar(m.var("P")),
                     scalar(m.var("F_MAX")),
                     scalar(m.var("P_MIN")),
                     scalar(m.var("P_MAX")),
                     scalar(m.param("DEL_PL")),
                     scalar(m.var("DEL_PU")),
                     integer(0),
                     scalar(m.var("AV")),
                     scalar(m.var("FV_OVER"))};
  pass(proc, args);
  EXPECT_EQ(proc.InputValueCount(), 8);
  EXPECT_EQ(proc.InputVariableCount(), 6);
  EXPECT_EQ(proc.InputSolverVariableCount(), 5);
  EXPECT_EQ(proc.WorkSize(), 10);
  EXPECT_FALSE(proc.IsVariableArgument(0));
  EXPECT_TRUE(proc.IsVariableArgument(1));
  EXPECT_FALSE(proc.IsVariableArgument(7));
  EXPECT_EQ(proc.ConstantReal(0), 1.0);
  EXPECT_EQ(proc.ConstantInteger(7), 0);

  // A routine that returns derivatives gets its buffer at the end of the counting pass: one entry per
  // output element and input value.
  proc.EndArgumentPass();
  EXPECT_EQ(proc.DerivativeCount(), 2u * 8u);
  ASSERT_NE(proc.RoutineDerivatives(), nullptr);
  pass(proc, args);
  proc.EndArgumentPass();
  EXPECT_EQ(proc.InputValueCount(), 8);
  EXPECT_EQ(proc.InputVariableCount(), 6);
  EXPECT_EQ(proc.Variables()[5], args[6].var);  // the constant at 0 takes no entry
  EXPECT_EQ(proc.Variables()[6], args[8].var);

  // After a call with derivatives the class hands them on negated, row by row over the input values.
  auto* fromRoutine = const_cast<double*>(proc.RoutineDerivatives());  // as the routine writes them
  for (int k = 0; k < 16; ++k) fromRoutine[k] = k + 0.5;
  proc.NegateDerivatives();
  ASSERT_NE(proc.DerivativeValues(), nullptr);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(proc.DerivativeValues()[k], -(k + 0.5)) << k;
  EXPECT_EQ(errorCount(), 0u);
}

struct ArrayCase {
  const char* name;
  bool fortran;
  int segments, attributes, reactions;
  int stringWords;  // words of the reaction-identifier array
};

class ArrayLayout : public ProcedureTest, public ::testing::WithParamInterface<ArrayCase> {};

// Two-dimensional arrays take their sizes in order and their elements first index fastest; a string
// array takes five words per element, six when the routine's language wants a word more; an array
// of extent 0 takes no word and the next argument starts where it would have.
TEST_P(ArrayLayout, SizesWordsAndElements) {
  const ArrayCase c = GetParam();
  tekmo::setRoutineLanguage("pbx", {c.fortran, 1});
  Caller m;
  QZ_COMPONENTLISTNAME list;
  std::vector<std::string> seg, reac;
  for (int a = 1; a <= c.attributes; ++a)
    for (int s = 1; s <= c.segments; ++s) seg.push_back(std::to_string(s) + ", " + std::to_string(a));
  for (int r = 1; r <= c.reactions; ++r) reac.push_back(std::to_string(r));
  const auto comps = labels({"A", "B"});
  const auto polseg = m.vars("POLSEG", seg);
  const auto rseg = m.vars("RSEG", seg);
  const Args args = {scalar(m.var("T")),
                     scalar(m.var("P")),
                     array({2}, m.vars("Z", comps)),
                     array({1}, m.vars("POLSCALAR", {"1"})),
                     array({c.segments, c.attributes}, polseg),
                     array({c.reactions}, m.texts("REACTIONS", reac)),
                     array({2}, m.vars("RI", comps)),
                     array({1}, m.vars("RSCALAR", {"1"})),
                     array({c.segments, c.attributes}, rseg)};
  QZProc_PREACTIONP_MOL proc(false, QZProc_PREACTIONP_MOL::kSetMode, &list);
  passTwice(proc, args);
  ASSERT_EQ(proc.ArgumentStatus(), 0);
  const int q = c.segments * c.attributes;
  EXPECT_EQ(proc.ArgumentOffset(5), 5 + q);
  EXPECT_EQ(proc.ArgumentOffset(6), 5 + q + c.stringWords);
  EXPECT_EQ(proc.WorkSize(), 5 + q + c.stringWords + 3 + q);
  const std::vector<int64_t> dims = {2, 1, c.segments, c.attributes, c.reactions,
                                     2, 1, c.segments, c.attributes};
  for (size_t k = 0; k < dims.size(); ++k) EXPECT_EQ(proc.Dimension(static_cast<int>(k)), dims[k]) << k;
  EXPECT_EQ(proc.InputDimensionCount(), 5);
  EXPECT_EQ(proc.InputVariableCount(), 2 + 2 + 1 + q + c.reactions);
  EXPECT_EQ(proc.OutputValueCount(), 3 + q);
  if (q > 0) {
    EXPECT_EQ(proc.Variables()[5], polseg.front());
    EXPECT_EQ(proc.Variables()[proc.InputVariableCount() + proc.OutputValueCount() - 1], rseg.back());
  }
  // The string parameters are input elements but no solver variables.
  EXPECT_EQ(proc.InputSolverVariableCount(), 2 + 2 + 1 + q);
  EXPECT_EQ(errorCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ArrayLayout,
                         ::testing::Values(ArrayCase{"Fortran", true, 3, 2, 4, 20},
                                           ArrayCase{"WithLengthWords", false, 3, 2, 4, 24},
                                           ArrayCase{"EmptySegments", false, 0, 2, 4, 24},
                                           ArrayCase{"NoReactions", false, 2, 2, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The counting object of SetUpEquations: one pass, no work array, no allocation, and the counts the
// nonzero count needs.
TEST_F(ProcedureTest, CountingObjectAllocatesNothing) {
  Caller m;
  QZ_COMPONENTLISTNAME list;
  const auto before = tekmo::allocationCalls();
  {
    QZProc_PMOLWEIGHTS proc(true, QZProc_PMOLWEIGHTS::kSetMode, &list);
    pass(proc, {array({3}, m.vars("MW", labels({"A", "B", "C"})))});
    EXPECT_EQ(proc.InputDimensionCount(), 0);
    EXPECT_EQ(proc.ArgumentOffset(0), 0);
    EXPECT_EQ(proc.WorkArray(), nullptr);
    EXPECT_EQ(proc.OutputValueCount(), 3);
    EXPECT_TRUE(proc.IsCountingObject());
    int count = 4;
    EXPECT_EQ(proc.CountProcedureNonZeros(&m, 7, count), 3);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(proc.WorkArray(), nullptr);
  }
  EXPECT_EQ(tekmo::allocationCalls(), before);
}

// The text of a constant taken from a set iterator stays with the procedure after the iterator and
// its set are gone.
TEST_F(ProcedureTest, TextFromAnIteratorOutlivesTheIterator) {
  Caller m;
  QZProc_PKVALUES proc(false, 0, nullptr);
  {
    auto set = QZ_SetValue::ParseStrings("WATER\"METHANOL\"");
    ASSERT_TRUE(set);
    auto it = std::make_unique<QZ_StringSetIter>(*set);
    it->Next();
    it->Next();
    proc.AddVariableArgument(m.var("T"));
    proc.AddVariableArgument(m.var("P"));
    proc.AddConstantArgument(*it);
    set.reset();
    it.reset();
  }
  // A kept pointer into the iterator's copy of the set would read freed memory here.
  EXPECT_STREQ(proc.ConstantString(2), "METHANOL");
  EXPECT_FALSE(proc.IsVariableArgument(2));
  EXPECT_EQ(proc.InputValueCount(), 3);
  EXPECT_EQ(proc.InputVariableCount(), 2);
}

// The row's columns become the class's tables and hooks.
TEST_F(ProcedureTest, RowsGiveTablesAndHooks) {
  EXPECT_STREQ(QZProcRow_PCHAIRX.className, "QZProc_PCHAIRX");
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(QZProc_PCHAIRX::TypeCodeOf(i), i == 7 ? 2 : 4) << i;
    EXPECT_EQ(QZProc_PCHAIRX::DimensionCountOf(i), 0) << i;
  }
  const bool postset[] = {false, true, true, true, false, true, true, false};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(QZProc_PCHAIRX::IsPostsetInput(i), postset[i]) << i;
  EXPECT_FALSE(QZProc_PCHAIRX::IsPostsetInput(8));  // outputs are never written back
  EXPECT_EQ(QZProc_PREACTIONP_MOL::TypeCodeOf(5), 5);
  EXPECT_EQ(QZProc_PREACTIONP_MOL::DimensionCountOf(8), 2);
  EXPECT_FALSE(QZProc_PMOLWEIGHTS::IsPostsetInput(0));
  EXPECT_EQ(QZProc_PMOLWEIGHTS::InputCount(), 0);
  EXPECT_EQ(QZProc_PTWELVE::ArgumentCount(), 13);

  EXPECT_TRUE(QZProc_PCHAIRX::ReturnsDerivatives());
  EXPECT_FALSE(QZProc_PFLASHTV::ReturnsDerivatives());
  EXPECT_TRUE(QZProc_PKVALUES::PostsetInputs());
  EXPECT_FALSE(QZProc_PCHAIRX::PostsetInputs());
  QZProc_PFLASHTV flash(true, 100, nullptr);
  QZProc_PCHAIRX chair(true, 5);
  EXPECT_TRUE(flash.PresetOutputs());
  EXPECT_FALSE(chair.PresetOutputs());
  EXPECT_EQ(chair.ComponentListName(), nullptr);
  EXPECT_STREQ(chair.RoutineName(), "VX55IF_spchrx");
  EXPECT_STREQ(chair.RoutineLibrary(), "Runvex");
  EXPECT_EQ(QZProc_PLMTD::kSetMode, 20);
  static_assert(!std::is_constructible_v<QZProc_PCHAIRX, bool, int, QZ_COMPONENTLISTNAME*>);
  static_assert(!std::is_constructible_v<QZProc_PFLASHTV, bool, int>);
}

}  // namespace
}  // namespace proctest
