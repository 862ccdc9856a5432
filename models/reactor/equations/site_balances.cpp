// With catalyst sites: the balances of the site, site-segment and catalyst attributes held in the
// reactor (feed in, product out, reaction), or their values at initialisation taken from the feeds;
// then the attribute amounts from the values and the polymer and catalyst holdups.
#include "models/reactor/equations/reactor_equations.h"
#include "models/reactor/equations/reactor_terms.h"

namespace vorta3::reactor_equations {

using namespace decl;

namespace {

using E = QZ_MATERIALPORTRP;

// What the feeds bring of an attribute: over the connections named in feeds and the components of
// kinds, F * Z(q) * (MWS(q) * the connection's attribute).
template <class Attribute>
Expr feedOf(TextIndex k, TextIndex q, SetSource feeds, SetSource kinds, Attribute attribute) {
  // The reference stays symbolic in k, which the sum below binds; the attribute callback is handed
  // it to build its factor.
  const auto feed = connection(&R::IN_F, k);
  // F * Z(q) is the molar flow of component q, and MWS(q) brings it to the basis the attribute is
  // counted on. With F = 10, Z = 0.2, MWS = 50 and an attribute of 3, the term is 2 * 150 = 300.
  return sum({over(k, std::move(feeds)), over(q, std::move(kinds))},
             (feed->*&QZ_MAINPORT::F * feed.at(&QZ_MAINPORT::Z, q)) * (at(&R::MWS, q) * attribute(feed)));
}

// The derivative term of a balance: $M * (3600 / TIMESCALER).
Expr accumulation(Expr derivative) { return derivative * (3600 / m(&R::TIMESCALER)); }

}  // namespace

// Values such as POLSITE and amounts such as MSITE are tied together by the statements at the end,
// which apply in both modes. The balances need that tie: they differentiate the amount but write
// the outflow with the value.
void declareSiteBalances(Program& p) {
  const IntIndex i = p.intIndex();
  // k and q are summed over inside the feed expressions, while k also serves as the loop index
  // where a single feed is copied. The two uses must not be nested.
  const TextIndex a = p.textIndex(), s = p.textIndex(), c = p.textIndex(), k = p.textIndex(),
                  q = p.textIndex();
  const SetSource sites = setOf(&R::SITES), siteAtts = setOf(&R::SITEATTS),
                  siteSegAtts = setOf(&R::SITESEGATTS), catAtts = setOf(&R::CATATTS),
                  catSiteAtts = setOf(&R::CATSITEATTS), segments = setOf(&R::SEGMENTS),
                  polymerFeeds = setOf(&R::POLYMERCONS), catalystFeeds = setOf(&R::CATALYSTCONS),
                  polymer = setOf(&R::POLYMER), catalyst = setOf(&R::CATALYST);
  const Expr polymerOut = m(&R::RATE_POL_OUT), catalystOut = m(&R::RATE_CAT_OUT), volume = m(&R::POLRXNVOL);
  // These shorthands, like the feed sums below, leave i, a and s open, so they can be used only
  // inside loops that bind those indices.
  const auto POLSITE = at(&R::POLSITE, i, a), POLSITESEG = at(&R::POLSITESEG, s, i, a);
  const auto CATSITE = at(&R::CATSITE, i, a), CATSCALAR = at(&R::CATSCALAR, a);
  const Expr polymerFeedOfSite =
      feedOf(k, q, polymerFeeds, polymer, [&](const Ref<Port>& f) { return f.at(&E::POLSITE, i, a); });
  const Expr polymerFeedOfSiteSeg =
      feedOf(k, q, polymerFeeds, polymer, [&](const Ref<Port>& f) { return f.at(&E::POLSITESEG, s, i, a); });
  const Expr catalystFeedOfSite =
      feedOf(k, q, catalystFeeds, catalyst, [&](const Ref<Port>& f) { return f.at(&E::CATSITE, i, a); });
  const Expr catalystFeedOfScalar =
      feedOf(k, q, catalystFeeds, catalyst, [&](const Ref<Port>& f) { return f.at(&E::CATSCALAR, a); });
  // With reactions the rate term joins the feed; without them outflow minus feed follows the derivative.
  auto balance = [&](const char* reacting, const char* still, Expr derivative, Expr feed, Expr out,
                     Expr rate) {
    // A feed of 12, an outflow of 8, a rate of 0.5 and a volume of 4 need an accumulation of 12 -
    // 8 + 2 = 6; with reactions off it is 4. A positive rate therefore means formation, and the
    // rate variables do not appear at all in the second form.
    p.when(is(&R::DISABLEREACS, "No"), [&] {
       p.eq(reacting, kPolymerGroup, accumulation(derivative) - ((feed - out) + rate * volume));
     }).otherwise([&] { p.eq(still, kPolymerGroup, accumulation(derivative) + (out - feed)); });
  };

  // INIT chooses between differential balances and algebraic statements for the same attributes,
  // so the two sets are never active together.
  p.when(is(&R::INIT, "No"), [&] {
     p.loop(over(i, sites), [&] {
       p.loop(over(a, siteAtts), [&] {
         balance("QZ_Eqn1077", "QZ_Eqn1078", at(&R::MSITE, i, a).der(), polymerFeedOfSite,
                 polymerOut * POLSITE, at(&R::RSITE, i, a));
       });
       p.loop({over(a, siteSegAtts), over(s, segments)}, [&] {
         balance("QZ_Eqn1079", "QZ_Eqn1080", at(&R::MSITESEG, s, i, a).der(), polymerFeedOfSiteSeg,
                 polymerOut * POLSITESEG, at(&R::RSITESEG, s, i, a));
       });
       p.loop(over(a, catSiteAtts), [&] {
         balance("QZ_Eqn1081", "QZ_Eqn1082", at(&R::MCATSITE, i, a).der(), catalystFeedOfSite,
                 catalystOut * CATSITE, at(&R::RCATSITE, i, a));
       });
     });
     // Scalars have no site index, so they stay outside the site loop; inside it, the same balance
     // would be repeated for every site.
     p.loop(over(a, catAtts), [&] {
       balance("QZ_Eqn1083", "QZ_Eqn1084", at(&R::MCATSCALAR, a).der(), catalystFeedOfScalar,
               catalystOut * CATSCALAR, at(&R::RCATSCALAR, a));
     });
   }).otherwise([&] {
    // Open in k until one of the single-feed loops below binds it, and used there both for the
    // feed's values and for its attribute sets.
    const auto feed = connection(&R::IN_F, k);
    // With no polymer feed there is nothing to copy or mix, so fixed starting values are used:
    // POLSITE = 1 and POLSITESEG = 10 throughout.
    p.when(isEmpty(polymerFeeds),
           [&] {
             p.loop({over(i, sites), over(a, siteAtts)},
                    [&] { p.eq("QZ_Eqn1085", kPolymerGroup, -1.0 + POLSITE); });
             p.loop({over(s, segments), over(i, sites), over(a, siteSegAtts)},
                    [&] { p.eq("QZ_Eqn1086", kPolymerGroup, -10.0 + POLSITESEG); });
           })
        .elseIf(sizeOf(polymerFeeds) == 1,
                [&] {
                  // The set has one member, so the loop merely binds k to it. Copying the value
                  // directly keeps flows out of the statement, so it still determines POLSITE when
                  // the feed's flow is zero.
                  p.loop(over(k, polymerFeeds), [&] {
                    // Only sites and attributes known to both the feed and the reactor are copied;
                    // one that the feed lacks gets no statement here.
                    p.loop({over(i, intersect(sites, setOf(feed, &E::SITES))),
                            over(a, intersect(siteAtts, setOf(feed, &E::SITEATTS)))},
                           [&] { p.eq("QZ_Eqn1087", kPolymerGroup, POLSITE - feed.at(&E::POLSITE, i, a)); });
                    p.loop({over(s, intersect(segments, setOf(feed, &E::SEGMENTS))),
                            over(i, intersect(sites, setOf(feed, &E::SITES))),
                            over(a, intersect(siteSegAtts, setOf(feed, &E::SITESEGATTS)))},
                           [&] {
                             p.eq("QZ_Eqn1088", kPolymerGroup, POLSITESEG - feed.at(&E::POLSITESEG, s, i, a));
                           });
                  });
                })
        .otherwise([&] {
          // Steady mixing of every polymer feed.
          p.loop(over(i, sites), [&] {
            // Solved for POLSITE this is the feeds' total divided by the polymer outflow: feeds
            // bringing 30 and 50 against an outflow of 20 give 4. Accumulation and reaction are
            // left out.
            p.loop(over(a, siteAtts),
                   [&] { p.eq("QZ_Eqn1089", kPolymerGroup, polymerFeedOfSite - polymerOut * POLSITE); });
            p.loop({over(a, siteSegAtts), over(s, segments)}, [&] {
              p.eq("QZ_Eqn1090", kPolymerGroup, polymerFeedOfSiteSeg - polymerOut * POLSITESEG);
            });
          });
        });
    // No case of its own for no catalyst feed: the mixing balances then have empty feed sums.
    p.when(sizeOf(catalystFeeds) == 1, [&] {
       p.loop(over(k, catalystFeeds), [&] {
         p.loop({over(i, intersect(sites, setOf(feed, &E::SITES))),
                 over(a, intersect(catSiteAtts, setOf(feed, &E::CATSITEATTS)))},
                [&] { p.eq("QZ_Eqn1091", kPolymerGroup, CATSITE - feed.at(&E::CATSITE, i, a)); });
         p.loop(over(a, intersect(catAtts, setOf(feed, &E::CATATTS))),
                [&] { p.eq("QZ_Eqn1092", kPolymerGroup, CATSCALAR - feed.at(&E::CATSCALAR, a)); });
       });
     }).otherwise([&] {
      // Covers both several catalyst feeds and none. Feeds bringing 60 in total against a catalyst
      // outflow of 15 give CATSITE = 4.
      p.loop({over(i, sites), over(a, catSiteAtts)},
             [&] { p.eq("QZ_Eqn1093", kPolymerGroup, catalystFeedOfSite - catalystOut * CATSITE); });
      p.loop(over(a, catAtts),
             [&] { p.eq("QZ_Eqn1094", kPolymerGroup, catalystFeedOfScalar - catalystOut * CATSCALAR); });
    });
  });

  // The amounts held, one statement per polymer (or catalyst) component on the same amount.
  p.loop(over(i, sites), [&] {
    // The amount is the value times holdup times MWS, the same weighting as in the feed sums: 2 *
    // 3 * 50 = 300. At initialisation this turns the values set above into starting amounts.
    p.loop({over(a, siteAtts), over(c, polymer)}, [&] {
      p.eq("QZ_Eqn1095", kPolymerGroup, at(&R::MSITE, i, a) - (POLSITE * at(&R::MC, c)) * at(&R::MWS, c));
    });
    p.loop({over(a, siteSegAtts), over(s, segments), over(c, polymer)}, [&] {
      p.eq("QZ_Eqn1096", kPolymerGroup,
           at(&R::MSITESEG, s, i, a) - (POLSITESEG * at(&R::MC, c)) * at(&R::MWS, c));
    });
    // Catalyst attributes are weighted with the holdup of the catalyst components, not the
    // polymer's, to match the catalyst feed and outflow in their balances.
    p.loop({over(a, catSiteAtts), over(c, catalyst)}, [&] {
      p.eq("QZ_Eqn1097", kPolymerGroup, at(&R::MCATSITE, i, a) - (CATSITE * at(&R::MC, c)) * at(&R::MWS, c));
    });
  });
  p.loop({over(a, catAtts), over(c, catalyst)}, [&] {
    p.eq("QZ_Eqn1098", kPolymerGroup, at(&R::MCATSCALAR, a) - (CATSCALAR * at(&R::MC, c)) * at(&R::MWS, c));
  });
}

}  // namespace vorta3::reactor_equations
