// The component rates QZ_Eqn60 to QZ_Eqn69, the vacant-site totals, polymer mass rate and vacant-site
// shares QZ_Eqn70 to QZ_Eqn75, and the catalyst site states QZ_Eqn76 to QZ_Eqn85. Every kinetic sum is
// one row of the rate-term table (zieglernatta4_rate_terms.def) with the factors its equation gives.
#include <optional>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <vector>

#include "models/polymer/ziegler_natta/zieglernatta4_equations.h"
#include "models/polymer/ziegler_natta/zieglernatta4_reports.h"

namespace zieglernatta4_equations {

using namespace decl;

namespace {

// One loop index per letter of the rate-term table; r and s are the program's shared ones.
struct RateTermLetters {
  // Members initialise in declaration order, so r and s are copied from the shared indices and ten
  // new text indices follow. One object serves a whole declaration: an equation's own loop and the
  // term sums inside it must use the same index for a letter to count as fixed.
  explicit RateTermLetters(Program& program, const Indices& x)
      : r(x.r),
        s(x.s),
        p(program.textIndex()),
        c(program.textIndex()),
        k(program.textIndex()),
        d(program.textIndex()),
        h(program.textIndex()),
        m(program.textIndex()),
        j(program.textIndex()),
        a(program.textIndex()),
        v(program.textIndex()),
        q(program.textIndex()) {}
  TextIndex r;
  IntIndex s;
  TextIndex p, c, k, d, h, m, j, a, v, q;

  // The site letter s is not served here, because s is an integer index and goes through
  // rateTermKey instead. An unlisted letter falls through to q, so a new text letter needs its own
  // case here and in rateTermSet.
  TextIndex operator[](char letter) const {
    switch (letter) {
      case 'p':
        return p;
      case 'c':
        return c;
      case 'k':
        return k;
      case 'd':
        return d;
      case 'h':
        return h;
      case 'm':
        return m;
      case 'j':
        return j;
      case 'a':
        return a;
      case 'v':
        return v;
      default:
        return q;
    }
  }
};

// The role set a text letter runs over.
SetSource rateTermSet(char letter) {
  // Both m and j run over the monomers. They are separate letters so that one summand can hold a
  // monomer concentration and the MU0 of another monomer, with either one fixed while the other is
  // summed.
  switch (letter) {
    case 'p':
      return znSet(&ZN::PRECATSET);
    case 'c':
      return znSet(&ZN::CATSET);
    case 'k':
      return znSet(&ZN::COCATSET);
    case 'd':
      return znSet(&ZN::DONSET);
    case 'h':
      return znSet(&ZN::H2SET);
    case 'm':
    case 'j':
      return znSet(&ZN::MONSET);
    case 'a':
      return znSet(&ZN::AGSET);
    case 'v':
      return znSet(&ZN::SOLSET);
    default:
      return znSet(&ZN::POISET);
  }
}

// The letters of the table: the site an integer index, the others text.
struct RateTermSite {};
// The site and the text letters are distinct types, so overloads and if constexpr can pick the
// index type at compile time.
struct RateTermText {
  char letter;
};
namespace rate_term_letters {
constexpr RateTermSite s{};
// These names stand for the letters written in the table rows. rateTerm brings them into scope, so
// a row's letter list turns directly into function arguments.
constexpr RateTermText p{'p'}, c{'c'}, k{'k'}, d{'d'}, h{'h'}, m{'m'}, j{'j'}, a{'a'}, v{'v'}, q{'q'};
}  // namespace rate_term_letters

IntIndex rateTermKey(const RateTermLetters& x, RateTermSite) { return x.s; }
TextIndex rateTermKey(const RateTermLetters& x, RateTermText t) { return x[t.letter]; }

// A shape selects which factors multiply the rate constant and which of them is raised to the
// order. The shapes sites, spontaneousSites and release take their site factor from the use and
// throw without it.
enum class RateTermShape {
  catalystActivation,
  activation,
  spontaneousActivation,
  chain,
  spontaneousChain,
  sites,
  spontaneousSites,
  release,
  poisoning
};

// What an equation gives a term: the letters its loops fix, the sites X or inhibited sites Y, and a
// factor after the order's power (or after the whole summand where there is no power).
struct RateTermUse {
  // A letter belongs here only if a loop around the equation already binds it. Leaving out a bound
  // letter would sum over it again, and naming an unbound one would leave its index without a
  // loop. Empty means that every letter is summed.
  std::string_view fixed;
  std::optional<Expr> sites;
  std::optional<Expr> extra;
};

// The sum of one term: the code set outermost, then every letter the use does not fix, in the rate
// constant's index order; one summand per innermost pass.
template <class Constant, class O, class... Letters>
Expr rateTermSum(const RateTermLetters& x, const RateTermUse& use, Constant M::*constant, O ord,
                 QZ_STRINGSET ZN::*codes, RateTermShape shape, Letters... letters) {
  // The reaction code is always summed, whatever the use fixes. For letters c, h, s with "c"
  // fixed, the loops become r, h, s.
  std::vector<LoopSpec> loops{over(x.r, znSet(codes))};
  const auto loopOver = [&](auto letter) {
    if constexpr (std::is_same_v<decltype(letter), RateTermSite>) {
      if (use.fixed.find('s') == std::string_view::npos) loops.push_back(over(x.s, sites()));
    } else if (use.fixed.find(letter.letter) == std::string_view::npos) {
      loops.push_back(over(x[letter.letter], rateTermSet(letter.letter)));
    }
  };
  (loopOver(letters), ...);
  // The species whose concentration is raised is the last text letter in the row's list; the site
  // is skipped. For letters c, h, s that is h, so reordering a row changes both the indexing of
  // the constant and the reactant.
  TextIndex last{};
  const auto lastText = [&](auto letter) {
    if constexpr (std::is_same_v<decltype(letter), RateTermText>) last = x[letter.letter];
  };
  (lastText(letters), ...);

  // The constant takes r first and then the letters exactly as the row lists them. The order
  // parameter below is read with the same keys.
  const Expr K = at(constant, x.r, rateTermKey(x, letters)...);
  const auto raised = [&](Expr base) {
    Expr power = base;
    // A row without an order passes nullptr, whose type drops this branch at compile time, and the
    // base then stays at first power.
    if constexpr (!std::is_same_v<O, std::nullptr_t>)
      power = pow(base, zn().at(ord, x.r, rateTermKey(x, letters)...));
    // The extra factor is applied after the power, so it is not itself raised. With base 3, order
    // 2 and extra 0.5 the result is 4.5.
    return use.extra ? power * *use.extra : power;
  };
  const auto CONC = [&](TextIndex i) { return Expr(at(&M::CONC, i)); };
  // This is built for every shape but enters only the two chain shapes. Rows of those shapes
  // therefore need j and s either among their letters or fixed by the equation.
  const Expr MU0 = at(&M::MU0, x.j, x.s);
  const Expr CPS = at(&M::CPS, x.c);
  // A term with site factors needs its equation to give them: a missing one is a declaration fault.
  const auto given = [&] {
    if (!use.sites) throw std::logic_error("a rate term of sites without the sites");
    return *use.sites;
  };
  Expr summand = K;
  switch (shape) {
    case RateTermShape::catalystActivation:
      summand = K * raised(CONC(x.p));
      break;
    case RateTermShape::activation:
      // Only the reactant is raised to the order; the potential sites CPS of catalyst c stay at
      // first power.
      summand = (K * CPS) * raised(CONC(last));
      break;
    case RateTermShape::spontaneousActivation:
      // There is no second reactant here, so the order applies to CPS itself.
      summand = K * raised(CPS);
      break;
    case RateTermShape::chain:
      summand = (K * MU0) * raised(CONC(last));
      break;
    case RateTermShape::spontaneousChain:
      // Nothing is raised in this shape, so an order given in the row would have no effect. The
      // same holds for spontaneousSites.
      summand = use.extra ? (K * MU0) * *use.extra : K * MU0;
      break;
    case RateTermShape::sites:
      summand = (K * given()) * raised(CONC(last));
      break;
    case RateTermShape::spontaneousSites:
      summand = use.extra ? (K * given()) * *use.extra : K * given();
      break;
    case RateTermShape::release:
      // The order applies to the site factor the equation supplies, the inhibited sites in the
      // equations below.
      summand = K * raised(given());
      break;
    case RateTermShape::poisoning:
      // First order in both the poison and the cocatalyst; neither an order nor the use's extra
      // factor enters.
      summand = (K * CONC(x.q)) * CONC(x.k);
      break;
  }
  return sum(std::move(loops), summand);
}

// The enumerators come from the same table that rateTerm expands, so a new row extends both
// together. The table is included twice with different meanings of ZN4_TERM and must not guard
// against repeated inclusion.
enum class RateTerm {
#define ZN4_TERM(code, codeSet, order, shape, letters) code,
#include "models/polymer/ziegler_natta/zieglernatta4_rate_terms.def"
#undef ZN4_TERM
};

#define ZN4_ORDER_NONE nullptr
// Pastes the row's order name onto the prefix: ACC becomes ZN4_ORDER_ACC and then &ZN::ORD_ACC,
// while NONE becomes nullptr. An order name new to the table needs its own line here and a
// matching #undef below.
#define ZN4_ORDER(order) ZN4_ORDER_##order
#define ZN4_ORDER_ACC &ZN::ORD_ACC
#define ZN4_ORDER_SSA &ZN::ORD_SSA
#define ZN4_ORDER_SAC &ZN::ORD_SAC
#define ZN4_ORDER_SAE &ZN::ORD_SAE
#define ZN4_ORDER_SAH &ZN::ORD_SAH
#define ZN4_ORDER_SAM &ZN::ORD_SAM
#define ZN4_ORDER_CI &ZN::ORD_CI
#define ZN4_ORDER_CP &ZN::ORD_CP
#define ZN4_ORDER_CTM &ZN::ORD_CTM
#define ZN4_ORDER_CTA &ZN::ORD_CTA
#define ZN4_ORDER_CTS &ZN::ORD_CTS
#define ZN4_ORDER_CTC &ZN::ORD_CTC
#define ZN4_ORDER_CTH &ZN::ORD_CTH
#define ZN4_ORDER_CTE &ZN::ORD_CTE
#define ZN4_ORDER_SDP &ZN::ORD_SDP
#define ZN4_ORDER_SDC &ZN::ORD_SDC
#define ZN4_ORDER_SDM &ZN::ORD_SDM
#define ZN4_ORDER_SDE &ZN::ORD_SDE
#define ZN4_ORDER_SDH &ZN::ORD_SDH
#define ZN4_ORDER_SIH &ZN::ORD_SIH
#define ZN4_ORDER_SIP &ZN::ORD_SIP
#define ZN4_ORDER_SRH &ZN::ORD_SRH
#define ZN4_ORDER_SRP &ZN::ORD_SRP
// Strips the parentheses from a row's letter list, so that (c, h, s) arrives at rateTermSum as
// three separate arguments.
#define ZN4_LETTERS(...) __VA_ARGS__

// The sum of term t as the use gives it.
Expr rateTerm(const RateTermLetters& x, RateTerm t, const RateTermUse& use = {}) {
  using namespace rate_term_letters;
  // Each row becomes one case that returns, so the zero after the switch is reached only for a
  // value outside the enumeration.
  switch (t) {
#define ZN4_TERM(code, codeSet, order, shape, letters)                                             \
  case RateTerm::code:                                                                             \
    return rateTermSum(x, use, &M::K_##code, ZN4_ORDER(order), &ZN::codeSet, RateTermShape::shape, \
                       ZN4_LETTERS letters);
#include "models/polymer/ziegler_natta/zieglernatta4_rate_terms.def"
#undef ZN4_TERM
  }
  return Expr(0.0);
}

#undef ZN4_LETTERS
#undef ZN4_ORDER_SRP
#undef ZN4_ORDER_SRH
#undef ZN4_ORDER_SIP
#undef ZN4_ORDER_SIH
#undef ZN4_ORDER_SDH
#undef ZN4_ORDER_SDE
#undef ZN4_ORDER_SDM
#undef ZN4_ORDER_SDC
#undef ZN4_ORDER_SDP
#undef ZN4_ORDER_CTE
#undef ZN4_ORDER_CTH
#undef ZN4_ORDER_CTC
#undef ZN4_ORDER_CTS
#undef ZN4_ORDER_CTA
#undef ZN4_ORDER_CTM
#undef ZN4_ORDER_CP
#undef ZN4_ORDER_CI
#undef ZN4_ORDER_SAM
#undef ZN4_ORDER_SAH
#undef ZN4_ORDER_SAE
#undef ZN4_ORDER_SAC
#undef ZN4_ORDER_SSA
#undef ZN4_ORDER_ACC
#undef ZN4_ORDER
#undef ZN4_ORDER_NONE

Expr siteStateMWS(TextIndex i) { return external(&M::MWS).at(i); }
Expr siteStateRATES(TextIndex i) { return at(&M::RATES, i); }
Expr siteStateScale(const char* attribute) { return at(&M::POLSCALES, attribute); }
// An attribute's rate against its balance, both sides times 0.001.
Expr siteStateAttributeRate(Expr rate, const char* attribute, Expr balance) {
  // The factor 0.001 changes the size of the residual, not its solution. With a scale of 0.01 the
  // balance is weighted by 0.1, so the residual vanishes when the rate is 100 times the balance.
  return 0.001 * rate - (0.001 / siteStateScale(attribute)) * balance;
}
// Sites from an attribute held per unit mass of catalyst c.
Expr siteStateFromAttribute(Expr sitesOf, const char* attribute, Expr value, TextIndex c) {
  // Concentration times molecular weight gives catalyst mass, and the attribute value per unit
  // mass then gives scaled sites. The site quantity is divided by the same scale to match.
  return sitesOf / siteStateScale(attribute) - (value * at(&M::CONC, c)) * siteStateMWS(c);
}

void declareComponentRates(Program& p, const RateTermLetters& x, TextIndex any) {
  using T = RateTerm;
  const auto term = [&](T t, std::string_view fixed, std::optional<Expr> sites = std::nullopt) {
    return rateTerm(x, t, {fixed, std::move(sites), std::nullopt});
  };
  // A component rate covers all catalysts, so its site factors are the totals per site type: CAS
  // for deactivation, SUMCVS for inhibition and initiation, SUMCIS for release.
  const Expr CAS = at(&M::CAS, x.s), SUMCVS = at(&M::SUMCVS, x.s), SUMCIS = at(&M::SUMCIS, x.s);
  // The residual is rate plus consumption, so the precatalyst rate comes out negative. The next
  // equation reads the same term with c fixed instead of p and the opposite sign, which makes it
  // production.
  p.loop(over(x.p, znSet(&ZN::PRECATSET)), [&] { eq(p, 60, siteStateRATES(x.p) + term(T::ACC, "p")); });
  p.loop(over(x.c, znSet(&ZN::CATSET)), [&] { eq(p, 61, siteStateRATES(x.c) - term(T::ACC, "c")); });
  p.loop(over(x.h, znSet(&ZN::H2SET)), [&] {
    // Release from inhibited sites is the only source of hydrogen; the other four terms consume
    // it. The factor 100 stands on both sides and only scales the residual.
    eq(p, 62,
       100.0 * siteStateRATES(x.h) -
           100.0 * (term(T::SRH, "h", SUMCIS) - ((term(T::SAH, "h") + term(T::CTH, "h")) +
                                                 (term(T::SDH, "h", CAS) + term(T::SIH, "h", SUMCVS)))));
  });
  p.loop(over(x.k, znSet(&ZN::COCATSET)), [&] {
    eq(p, 63,
       (term(T::SAC, "k") + term(T::CTC, "k")) +
           (siteStateRATES(x.k) + (term(T::SDC, "k", CAS) + term(T::CCP, "k"))));
  });
  p.loop(over(x.d, znSet(&ZN::DONSET)), [&] {
    eq(p, 64, siteStateRATES(x.d) + ((term(T::SAE, "d") + term(T::CTE, "d")) + term(T::SDE, "d", CAS)));
  });
  p.loop(over(x.a, znSet(&ZN::AGSET)),
         [&] { eq(p, 65, 100.0 * siteStateRATES(x.a) + 100.0 * term(T::CTA, "a")); });
  p.loop(over(x.v, znSet(&ZN::SOLSET)),
         [&] { eq(p, 66, 100.0 * siteStateRATES(x.v) + 100.0 * term(T::CTS, "v")); });
  // Every byproduct gets the whole poisoning rate: its own name is in no index.
  p.loop(over(any, znSet(&ZN::BYPSET)),
         [&] { eq(p, 67, 100.0 * siteStateRATES(any) - 100.0 * term(T::CCP, "")); });
  p.loop(over(x.q, znSet(&ZN::POISET)), [&] {
    // Poisoning by cocatalyst is one term read three ways: with k fixed for the cocatalyst, with
    // nothing fixed for the byproducts, and with q fixed here. Changing its row affects all three
    // balances.
    eq(p, 68,
       100000.0 * siteStateRATES(x.q) -
           100000.0 * ((term(T::SRP, "q", SUMCIS) - (term(T::SDP, "q", CAS) + term(T::SIP, "q", SUMCVS))) -
                       term(T::CCP, "q")));
  });
  p.loop(over(x.m, znSet(&ZN::MONSET)), [&] {
    eq(p, 69,
       (term(T::SAM, "m") + term(T::CTM, "m")) +
           (siteStateRATES(x.m) + ((term(T::CP, "m") + term(T::SDM, "m", CAS)) + term(T::CI, "m", SUMCVS))));
  });
}

void declareSiteTotals(Program& p, const RateTermLetters& x, TextIndex any) {
  const Expr CVS = at(&M::CVS, x.c, x.s), SUMCVS = at(&M::SUMCVS, x.s), FRACCVS = at(&M::FRACCVS, x.c, x.s);
  p.loop(over(x.s, sites()),
         [&] { eq(p, 70, 100000.0 * SUMCVS - 100000.0 * sum({over(x.c, znSet(&ZN::CATSET))}, CVS)); });
  // Intersecting a set with itself leaves its members unchanged, so these sums still cover the
  // whole role set.
  const auto itself = [](QZ_STRINGSET ZN::*set) { return intersect(znSet(set), znSet(set)); };
  // Monomer rates are negative when monomer is consumed, so RPOLY is negative too. The sign is
  // turned round in QZ_Eqn73.
  eq(p, 71,
     Expr(member(&M::RPOLY)) -
         sum({over(any, itself(&ZN::MONSET))}, siteStateMWS(any) * siteStateRATES(any)));
  const auto massRate = [&](QZ_STRINGSET ZN::*set) {
    return sum({over(any, itself(set))}, siteStateRATES(any) * siteStateMWS(any));
  };
  // The byproducts are the one sum subtracted.
  eq(p, 72,
     Expr(member(&M::CORR)) -
         ((((massRate(&ZN::H2SET) + massRate(&ZN::AGSET)) +
            ((massRate(&ZN::SOLSET) + massRate(&ZN::POISET)) + massRate(&ZN::COCATSET))) -
           massRate(&ZN::BYPSET)) +
          massRate(&ZN::DONSET)));
  // The polymer's mass rate is minus the sum of RPOLY and CORR: with -10 and -0.5 it is 10.5. Each
  // member of POLYMER is given this full amount, not a part of it.
  p.loop(over(any, member(&M::POLYMER).set()), [&] {
    eq(p, 73, siteStateRATES(any) * siteStateMWS(any) + (Expr(member(&M::RPOLY)) + Expr(member(&M::CORR))));
  });
  const std::vector<LoopSpec> catalystSites{over(x.c, znSet(&ZN::CATSET)), over(x.s, sites())};
  // The share is stated as a product, which avoids dividing by SUMCVS when no sites are vacant.
  // With CVS 3 and SUMCVS 12 the share is 0.25. A single catalyst has its share set to 1 directly.
  p.when(sizeOf(znSet(&ZN::CATSET)) > 1, [&] {
     p.loop(catalystSites, [&] { eq(p, 74, 100000.0 * CVS - 100000.0 * (SUMCVS * FRACCVS)); });
   }).otherwise([&] { p.loop(catalystSites, [&] { eq(p, 75, -1.0 + FRACCVS); }); });
}

void declareCatalystSites(Program& p, const RateTermLetters& x, TextIndex segment, TextIndex attribute) {
  using T = RateTerm;
  const Expr CVS = at(&M::CVS, x.c, x.s), CIS = at(&M::CIS, x.c, x.s), CAS = at(&M::CAS, x.s);
  const Expr F = at(&M::FRACCVS, x.c, x.s);
  const auto term = [&](T t, std::string_view fixed, std::optional<Expr> sites = std::nullopt,
                        std::optional<Expr> extra = std::nullopt) {
    return rateTerm(x, t, {fixed, std::move(sites), std::move(extra)});
  };
  p.loop(over(x.c, znSet(&ZN::CATSET)), [&] {
    eq(p, 76, siteStateFromAttribute(at(&M::CPS, x.c), "CPSFLOW", at(&M::CATSCALAR, x.c, "CPSFLOW"), x.c));
    // Activated catalyst is turned into mass by its molecular weight and into potential sites by
    // MAX_SITES. The five site activations then use these up. Only c is fixed, so any site letter
    // in a row is summed.
    eq(p, 77,
       siteStateAttributeRate(
           at(&M::RCATSCALAR, x.c, "CPSFLOW"), "CPSFLOW",
           ((((term(T::ACC, "c") * siteStateMWS(x.c)) * Expr(member(&M::MAX_SITES)) - term(T::SAC, "c")) -
             term(T::SAE, "c")) -
            term(T::SAH, "c")) -
               term(T::SAM, "c") - term(T::SSA, "c")));
    // Deactivation has no catalyst index: the share of the vacant sites gives catalyst c its part.
    const auto dead = [&](T t) { return term(t, "c", CAS, F); };
    // The share F depends on the site type, and s is summed here, so F must go in as the extra
    // factor inside the sum. Multiplying the finished sum by F would leave s unbound.
    eq(p, 78,
       siteStateAttributeRate(
           at(&M::RCATSCALAR, x.c, "CDSFLOW"), "CDSFLOW",
           (dead(T::SDH) + dead(T::SDP)) + ((dead(T::SDM) + dead(T::SDC)) + (dead(T::SDE) + dead(T::SSD)))));
    p.loop(over(x.s, sites()), [&] {
      eq(p, 79, siteStateFromAttribute(CVS, "CVSFLOW", at(&M::CATSITE, x.c, x.s, "CVSFLOW"), x.c));
      // These terms take catalyst c's own vacant sites as their factor, so no share is applied.
      // Using SUMCVS or CAS here would charge each catalyst with the sites of the others.
      const auto own = [&](T t) { return term(t, "cs", CVS); };
      const auto released = [&](T t) { return term(t, "cs", CIS); };
      // Chain transfer frees sites of the whole site type: catalyst c gets its share.
      const auto freed = [&](T t) { return term(t, "cs") * F; };
      // The activations added here are the ones QZ_Eqn77 removes from the potential sites. Chain
      // transfer and release also add vacant sites, while initiation, inhibition and deactivation
      // remove them. CP and CTM consume monomer in QZ_Eqn69 but have no term here, so they leave
      // the vacant sites unchanged.
      const Expr vacantSites =
          ((((((((((((((term(T::SAC, "cs") + term(T::SAE, "cs")) +
                       ((term(T::SAH, "cs") + term(T::SAM, "cs")) + term(T::SSA, "cs"))) -
                      own(T::CI)) +
                     freed(T::CTH)) +
                    ((freed(T::CTE) + freed(T::CTC)) + ((freed(T::CTA) + freed(T::CTS)) + freed(T::SCT)))) -
                   own(T::SDH)) -
                  own(T::SIH)) +
                 released(T::SRH)) -
                own(T::SDP)) -
               own(T::SIP)) +
              released(T::SRP)) -
             own(T::SDM)) -
            own(T::SDC)) -
           own(T::SDE)) -
          own(T::SSD);
      eq(p, 80, siteStateAttributeRate(at(&M::RCATSITE, x.c, x.s, "CVSFLOW"), "CVSFLOW", vacantSites));
    });
  });
  p.raw(reportReverseInhibitionWithoutInhibitedSites());
  // The balances of the inhibited sites exist only when CISFLOW is among the site attributes.
  // Outside this condition, the SRH and SRP terms still read SUMCIS in QZ_Eqn62 and QZ_Eqn68 and
  // CIS in QZ_Eqn80.
  p.when(contains(member(&M::CATSITEATTS).set(), "CISFLOW"), [&] {
    p.loop(over(x.s, sites()), [&] {
      eq(p, 81, 1e9 * Expr(at(&M::SUMCIS, x.s)) - 1e9 * sum({over(x.c, znSet(&ZN::CATSET))}, CIS));
      p.loop(over(x.c, znSet(&ZN::CATSET)), [&] {
        // These four terms carry the opposite signs to those in QZ_Eqn80, so inhibition and
        // release move sites between the vacant and inhibited states without changing their sum.
        // Change both equations together.
        eq(p, 82,
           siteStateAttributeRate(
               at(&M::RCATSITE, x.c, x.s, "CISFLOW"), "CISFLOW",
               ((term(T::SIH, "cs", CVS) - term(T::SRH, "cs", CIS)) + term(T::SIP, "cs", CVS)) -
                   term(T::SRP, "cs", CIS)));
        eq(p, 83, siteStateFromAttribute(CIS, "CISFLOW", at(&M::CATSITE, x.c, x.s, "CISFLOW"), x.c));
      });
    });
  });
  p.loop(over(x.s, sites()), [&] {
    // Live chains of every end monomer plus vacant sites make up CAS; inhibited sites are not
    // counted. With MU0 of 2 and 3 and one vacant site, CAS is 6.
    eq(p, 84,
       100000.0 * Expr(at(&M::CAS, x.s)) -
           100000.0 *
               (sum({over(x.m, znSet(&ZN::MONSET))}, at(&M::MU0, x.m, x.s)) + Expr(at(&M::SUMCVS, x.s))));
  });
  // The residual holds only the segment attribute's rate, with no kinetic term to balance it.
  p.loop({over(segment, member(&M::SEGLIST).set()), over(x.s, sites()),
          over(attribute, member(&M::SITESEGATTS).set())},
         [&] { eq(p, 85, single(external(&M::RSITESEG).at(segment, x.s, attribute))); });
}

}  // namespace

void declareSiteStates(Program& p, const Indices& x) {
  // One set of letters is shared by all three groups, so no group creates its own.
  const RateTermLetters letters(p, x);
  declareComponentRates(p, letters, x.i);
  declareSiteTotals(p, letters, x.i);
  // The segment reuses the general index, but the attribute needs a new one because QZ_Eqn85 loops
  // over both at once.
  declareCatalystSites(p, letters, x.i, p.textIndex());
}

}  // namespace zieglernatta4_equations
