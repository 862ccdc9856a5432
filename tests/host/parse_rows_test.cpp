// Rows of the reactor's equation tables: read into trees, printed back, and held against recordings.
#include <gtest/gtest.h>

#include "host/parse.h"
#include "host/print.h"

namespace {

using tekmo::Expr;

// Reports a failed parse as a test failure and goes on with an empty tree. It uses EXPECT because
// the ASSERT macros return without a value and cannot stand in a function that returns one.
Expr parse(const std::string& text, const tekmo::ParseOptions& options = {}) {
  std::string why;
  auto e = tekmo::parseExpression(text, &why, options);
  EXPECT_TRUE(e) << text << ": " << why;
  return e ? *e : Expr{};
}

// Rows as the tables write them, every nested binary operator in parentheses: they print back as is.
const char* const kRows[] = {
    "PVAP(1).T - T",
    "$QCUM + QCUM",
    "-1.0 + sum[for c in ComponentList: Z(c)]",
    "(Z(c) * F_IN) - sum[for k in IN_F.ConnectionSet * IN_F.ConnectionSet: (IN_F.Connection(k).F * "
    "IN_F.Connection(k).Z(c))]",
    "RES_TIME_V - min((MV / (FV_OUT + EPS)), 100)",
    "neg(((H_IN - H) + (((Q + QREACT) + ((QCOOL + Q_INT) + (QENV + QFIRE))) / (F_IN + EPS))))",
    "Q - ((UA * max(0, min(1, (((1e-05 + LEVEL) - L_UA_BOT) / max((L_UA_TOP - L_UA_BOT), 1e-05))))) * "
    "(KW_TO_GJ_HR * (T_MED - T)))",
    "QFIRE - (f17(FIREACTIVE) * HEATLOAD)",
    "I3 + (((A * ln(A_LOW)) + (B * ln(B_LOW))) + (D * f31(D_LOW)))",
    "U_INF - ((1.18 * (((SUR_TEN * G) * ((RHOL * MWL) - (RHOV * MWV))) ^ 0.25)) / ((RHOL * MWL) ^ 0.5))",
    "A_I(i) - ((V_I(i) - V_I(i - 1)) / (LEVEL_I(i) - LEVEL_I(i - 1)))",
    "(((i / SEGS) * F_OUT_V) / (RHOV * HR_TO_S)) - (((U_INF * A_I(i)) * (ALPHA_I(i) * ((1 - ALPHA_I(i)) ^ "
    "DIS_N))) / "
    "((1.000001 - (DIS_P * (ALPHA_I(i) ^ DIS_M))) * (1 - (C0 * ALPHA_I(i)))))",
    "OUT_V.Connection(k).AV - L46[for j in IN_F.ConnectionSet: IN_F.Connection(j).AV]",
    "PIN - L47[for k in IN_F.ConnectionSet: IN_F.Connection(k).P]",
    "RATEKOB(c) - (V * sum[for r in {1..NRXNCFG}, for ph in IRXNCFG(r).ACTIVEPHASE: "
    "IRXNMODEL(r).COMPRATE(ph, c)])",
    "single(IRXNMODEL(r).RXNDIST(j).CUSTOM(1).MOLALL2(c))",
    "IRXNMODEL(r).HOLDUP(\"Liquid\") - min((VL / V), 1)",
    "SITEFRAC(i) - ((POLSCALES(\"SSFLOW\") * sum[for s in SEGMENTS: (RSITESEG(s, i, \"SSFLOW\") * "
    "MWSEGS(s))]) / "
    "RI(p))",
    "(1000.0 * (($W(r) * MC(p)) + (W(r) * $MC(p)))) - (1000.0 * sum[for i in SITES: WINST(i, r)])",
    "ALPHA_M_DASH - ALPHA_I_DASH(SEGS)",
};

TEST(ParseRows, RowsPrintBackAsWritten) {
  for (const char* row : kRows) {
    const Expr e = parse(row);
    // The text check shows a change in spelling; the tree check below shows whether the meaning
    // changed with it. They are separate expectations, so both are reported for a bad row.
    EXPECT_EQ(tekmo::printExpression(e), row);
    EXPECT_TRUE(tekmo::sameTree(parse(tekmo::printExpression(e)), e)) << row;
  }
}

// A few rows leave out the parentheses around a function's binary argument; both read the same.
TEST(ParseRows, BothSpellingsOfAFunctionArgumentGiveOneTree) {
  // The first text of each pair is the loose spelling, the second the one the printer gives. In
  // the last pair the parentheses around the whole row also go, since only nested operators are
  // printed with them.
  const std::pair<const char*, const char*> pairs[] = {
      {"abs(-1.0 + SOLMODE) >= 1e-05", "abs((-1.0 + SOLMODE)) >= 1e-05"},
      {"(ALPHA_M_DASH * I_C0AM_LIM) - sqr(1 - ALPHA_M_DASH_LIM)",
       "(ALPHA_M_DASH * I_C0AM_LIM) - sqr((1 - ALPHA_M_DASH_LIM))"},
      {"X - min(1 - max(ALPHA_M, 0), 0.01)", "X - min((1 - max(ALPHA_M, 0)), 0.01)"},
      {"(r * exp(neg((FR(1).TAU + FR(1).BETA) * r)))", "r * exp(neg(((FR(1).TAU + FR(1).BETA) * r)))"},
  };
  for (const auto& [loose, strict] : pairs) {
    EXPECT_TRUE(tekmo::sameTree(parse(loose), parse(strict))) << loose;
    EXPECT_EQ(tekmo::printExpression(parse(loose)), strict);
  }
}

TEST(ParseRows, TermsKeepTheirKinds) {
  // The outer minus is the root: args[0] is the sum with r, args[1] the sum with $E. The checks
  // below walk down from these two.
  const Expr e = parse("(-1 + r) - ((1 * 1.0) + $E)");
  const Expr& left = e.args[0];
  EXPECT_EQ(left.args[0].kind, Expr::Kind::Integer);  // a leading minus belongs to the constant
  EXPECT_EQ(left.args[0].number, -1);
  // No loop declares r here; with the default options a lowercase name on its own reads as a loop
  // index.
  EXPECT_EQ(left.args[1].kind, Expr::Kind::LoopIndex);
  const Expr& right = e.args[1];
  EXPECT_EQ(right.args[0].args[0].kind, Expr::Kind::Integer);
  EXPECT_EQ(right.args[0].args[1].kind, Expr::Kind::Real);
  // 1 and 1.0 have the same value but different kinds, and trees compare by kind too.
  EXPECT_FALSE(tekmo::sameTree(right.args[0].args[0], right.args[0].args[1]));
  EXPECT_TRUE(right.args[1].path.derivative);

  const Expr v = parse("V_I(i - 1)");
  ASSERT_EQ(v.path.segments[0].indices.size(), 1u);
  EXPECT_EQ(v.path.segments[0].indices[0].kind, tekmo::Index::Kind::Loop);
  // The offset is stored with its sign beside the loop variable, so i - 1 is a Loop index with
  // number -1 and not a nested expression.
  EXPECT_EQ(v.path.segments[0].indices[0].number, -1);
  EXPECT_EQ(parse("X(SEGS)").path.segments[0].indices[0].kind, tekmo::Index::Kind::Param);

  // With the lowercase rule off, only the listed names are loop variables. The list is
  // case-sensitive: K is a loop index, while k becomes an ordinary variable.
  tekmo::ParseOptions capitals;
  capitals.loopVariables = {"K"};
  capitals.lowercaseAreLoopVariables = false;
  EXPECT_EQ(parse("K", capitals).kind, Expr::Kind::LoopIndex);
  EXPECT_EQ(parse("k", capitals).kind, Expr::Kind::Variable);
}

TEST(ParseRows, MalformedTextSaysWhere) {
  // Columns count from 1, and text that ends too early is reported one past its last character: "A
  // -" has three characters, so column 4. A number out of range is reported just after its digits,
  // here eleven of them, so column 12. "A + B + C" fails at the second plus, because a chain of
  // operators needs parentheses.
  const std::pair<const char*, const char*> cases[] = {
      {"", "column 1: the expression ends too early"},
      {"A -", "column 4: the expression ends too early"},
      {"(A - B", "column 7: expected \")\""},
      {"A - B)", "column 6: unexpected \")\""},
      {"A + B + C", "column 7: unexpected \"+ C\""},
      {"sum[for k in : X]", "column 14: expected the set of a loop"},
      {"max(A)", "column 6: expected \",\""},
      {"1e + X", "column 3: expected the digits of an exponent"},
      {"Z(\"A)", "column 6: a text without its closing quote"},
      {"99999999999 + X", "column 12: an integer out of range"},
  };
  // A new string for each case keeps an earlier message from passing for this one.
  for (const auto& [text, message] : cases) {
    std::string why;
    EXPECT_FALSE(tekmo::parseExpression(text, &why)) << text;
    EXPECT_EQ(why, message) << text;
  }
}

// What the host prints of a recording: loop values as #n, items of lists spelled out.
TEST(ParseRows, RowsMatchRecordingsWithAnyConsistentIndices) {
  // A row matches when one choice of values for its loop variables fits every place they stand in.
  // Text indices and names compare without regard to case, so "N2" and "n2" are the same
  // component, while "O2" in the second term breaks the choice made in the first. A fixed index
  // such as PVAP(1) has to be equal.
  struct Case {
    const char* row;
    const char* recorded;
    bool match;
  };
  // A sum's own variable is chosen anew for each recorded item but holds within it: S1 and S2 may
  // be separate items, yet not meet in one product. A sum without items also matches. Offsets are
  // worked out, so with i = 3 the index i - 1 must be recorded as 2. A loop variable used as a
  // number matches only the #n form, #4 and not 4, though as an index it is a plain 4. The
  // constants -1.0 and -1 differ in kind and do not match.
  const Case cases[] = {
      {"PVAP(1).Y(c) - Y(c)", "PVAP(1).Y(\"N2\") - Y(\"n2\")", true},
      {"PVAP(1).Y(c) - Y(c)", "PVAP(1).Y(\"N2\") - Y(\"O2\")", false},
      {"PVAP(1).Y(c) - Y(c)", "PVAP(2).Y(\"N2\") - Y(\"N2\")", false},
      {"pvap(1).y(c) - Y(c)", "PVAP(1).Y(\"N2\") - Y(\"N2\")", true},
      {"-1.0 + sum[for c in ComponentList: Z(c)]", "-1.0 + sum[Z(\"A\"), Z(\"B\"), Z(\"C\")]", true},
      {"-1.0 + sum[for c in ComponentList: Z(c)]", "-1.0 + sum[]", true},
      {"-1.0 + sum[for c in ComponentList: Z(c)]", "-1 + sum[Z(\"A\")]", false},
      {"-1.0 + sum[for c in ComponentList: Z(c)]", "-1.0 + sum[Z(\"A\"), Y(\"B\")]", false},
      {"(Z(c) * F_IN) - sum[for k in S: (IN_F.Connection(k).F * IN_F.Connection(k).Z(c))]",
       "(Z(\"A\") * F_IN) - sum[(IN_F.Connection(\"S1\").F * IN_F.Connection(\"S1\").Z(\"A\")), "
       "(IN_F.Connection(\"S2\").F * IN_F.Connection(\"S2\").Z(\"A\"))]",
       true},
      {"(Z(c) * F_IN) - sum[for k in S: (IN_F.Connection(k).F * IN_F.Connection(k).Z(c))]",
       "(Z(\"A\") * F_IN) - sum[(IN_F.Connection(\"S1\").F * IN_F.Connection(\"S2\").Z(\"A\"))]", false},
      {"A_I(i) - (V_I(i) - V_I(i - 1))", "A_I(3) - (V_I(3) - V_I(2))", true},
      {"A_I(i) - (V_I(i) - V_I(i - 1))", "A_I(3) - (V_I(3) - V_I(3))", false},
      {"((i / SEGS) * F) - A_I(i)", "((#4 / SEGS) * F) - A_I(4)", true},
      {"((i / SEGS) * F) - A_I(i)", "((4 / SEGS) * F) - A_I(4)", false},
      {"ALPHA_M_DASH - ALPHA_I_DASH(SEGS)", "ALPHA_M_DASH - ALPHA_I_DASH(10)", true},
  };
  // Both sides go through the same parser, so it must also read #n and sums given as a list of
  // items, even an empty list.
  for (const auto& c : cases)
    EXPECT_EQ(tekmo::matches(parse(c.row), parse(c.recorded)), c.match) << c.row << " / " << c.recorded;
}

}  // namespace
