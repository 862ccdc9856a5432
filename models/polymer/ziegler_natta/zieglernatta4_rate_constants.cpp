// The rate-constant pair of every reaction code, QZ_Eqn4 to QZ_Eqn59, from the structure's code table:
// per code, the loop over its per-code set, the "Hide" test of its reaction type made once per code,
// and inside it the zero form or the Arrhenius law over the code's index sets.
#include <optional>
#include <tuple>
#include <type_traits>
#include <vector>

#include "models/polymer/structure_statements.h"
#include "models/polymer/ziegler_natta/zieglernatta4_equations.h"

namespace zieglernatta4_equations {

using namespace decl;

namespace {

// L · K = R · (K0 · exp(...)); an unscaled law has no L and the integer 3600 as R.
struct Factors {
  std::optional<double> left;
  Expr right;
};

// The keys of one index set: the rate constant's and the parameters'.
template <class Index>
struct Key {
  Index rate, parameter;
};

// One code's pair. The loops after r follow the code's index sets: the site loop runs over the model's
// own SITES, every other over the structure's set. In the Arrhenius law the parameters take their
// terminal-double-bond segment from an innermost loop of its own, over a fresh TDBSEG ∩ TDBSEG ∩
// TDBSEG, while the rate constant keeps the outer one.
template <class K, class K0, class AE, class TR, class... Sets>
void declarePair(Program& p, const Indices& x, const polymer::LoopPool& pool, TextIndex g2, const char* key,
                 QZ_STRINGSET ZN::*codes, int zeroForm, int law, const Factors& f, K M::*constant, K0 ZN::*k0,
                 AE ZN::*ae, TR ZN::*tr, Sets ZN::*... sets) {
  size_t nextText = 0;
  std::vector<LoopSpec> loops;
  std::vector<LoopSpec> lawLoops;
  const auto index = [&](auto ZN::*set) {
    using Set = std::remove_reference_t<decltype(std::declval<ZN&>().*set)>;
    if constexpr (std::is_base_of_v<QZ_INTEGERSET, Set>) {
      loops.push_back(over(x.s, sites()));
      return Key<IntIndex>{x.s, x.s};
    } else {
      const TextIndex k = pool.text.at(nextText++);
      loops.push_back(over(k, znSet(set)));
      if (set != &ZN::TDBSEG) return Key<TextIndex>{k, k};
      lawLoops.push_back(over(g2, intersect(intersect(znSet(set), znSet(set)), znSet(set))));
      return Key<TextIndex>{k, g2};
    }
  };
  // Braces evaluate left to right: the loops come in dimension order.
  const auto keys = std::tuple{index(sets)...};
  lawLoops.insert(lawLoops.begin(), loops.begin(), loops.end());
  const Expr rate = std::apply([&](auto... k) { return Expr(at(constant, x.r, k.rate...)); }, keys);
  const auto parameter = [&](auto ZN::*array) {
    return std::apply([&](auto... k) { return Expr(zn().at(array, x.r, k.parameter...)); }, keys);
  };
  const Expr TK = member(&M::TK), RGAS = member(&M::RGAS);
  const Expr arrhenius =
      (f.left ? *f.left * rate : rate) -
      f.right * (parameter(k0) * exp(neg(parameter(ae) / RGAS * (1 / TK - 1 / parameter(tr)))));
  const Condition hidden = equals(zn().at(&ZN::REACTION, key), "Hide");
  p.loop(over(x.r, znSet(codes)), [&] {
    p.when(hidden, [&] { p.loop(loops, [&] { eq(p, zeroForm, single(rate)); }); }).otherwise([&] {
      p.loop(lawLoops, [&] { eq(p, law, arrhenius); });
    });
  });
}

}  // namespace

void declareRateConstants(Program& p, const Indices& x) {
  const polymer::LoopPool pool{{p.textIndex(), p.textIndex(), p.textIndex()}, x.s};
  const TextIndex g2 = p.textIndex();
#define UNSCALED \
  Factors { std::nullopt, Expr(3600) }
#define SCALED(L, R) \
  Factors { L, Expr(R) }
#define ZN4_UNPACK(...) __VA_ARGS__
#define ZN4_SETS(...) ZN4_SETS_N(__VA_ARGS__, ZN4_S3, ZN4_S2, ZN4_S1)(__VA_ARGS__)
#define ZN4_SETS_N(a, b, c, name, ...) name
#define ZN4_S1(a) &ZN::a
#define ZN4_S2(a, b) &ZN::a, &ZN::b
#define ZN4_S3(a, b, c) &ZN::a, &ZN::b, &ZN::c
#define ZN_CODE(k, code, type, codeSet, first, ord, tdbf, zeroForm, law, group, factors, sets)          \
  static_assert(groupOf(zeroForm) == (group) && groupOf(law) == (group), "the pair of " #code);         \
  declarePair(p, x, pool, g2, type, &ZN::codeSet, zeroForm, law, factors, &M::K_##code, &ZN::K0_##code, \
              &ZN::AE_##code, &ZN::TR_##code, ZN4_SETS sets);
#include "models/polymer/ziegler_natta/znglobal_codes.def"
#undef ZN_CODE
#undef ZN4_S3
#undef ZN4_S2
#undef ZN4_S1
#undef ZN4_SETS_N
#undef ZN4_SETS
#undef ZN4_UNPACK
#undef SCALED
#undef UNSCALED
}

}  // namespace zieglernatta4_equations
