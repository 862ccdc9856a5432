// Which of the reactor's polymer and catalyst attributes are fixed: every element of every
// attribute array is first fixed (code 2); an initialised reactor frees (code 1) the attributes its
// case carries. Each statement is one loop nest over its array's index sets, outer index first.
#include "declarations/assignments/program.h"
#include "models/reactor/assignments/reactor_assignments.h"
#include "models/reactor/assignments/reactor_refs.h"
#include "models/reactor/vorta3.h"

namespace vorta3::reactor {

using namespace decl;
using R = QZ_VORTA3;

namespace {

// The attribute arrays, each with its loop nest.
class AttributeArrays {
 public:
  explicit AttributeArrays(AssignmentProgram& p)
      : m_p(p), m_segment(p.textIndex()), m_attribute(p.textIndex()), m_site(p.intIndex()) {}

  void polScalar(int number, QZ_SpecType code) { byAttribute(number, code, &R::ATTS, &R::POLSCALAR); }
  void polSeg(int number, QZ_SpecType code) {
    m_p.loop({over(m_segment, member(&R::SEGMENTS).set()), over(m_attribute, member(&R::SEGATTS).set())},
             [&] { set(number, self<R>().at(&R::POLSEG, m_segment, m_attribute), code); });
  }
  void polSite(int number, QZ_SpecType code) { bySiteAndAttribute(number, code, &R::SITEATTS, &R::POLSITE); }
  void polSiteSeg(int number, QZ_SpecType code) {
    m_p.loop({over(m_segment, member(&R::SEGMENTS).set()), over(m_site, member(&R::SITES).set()),
              over(m_attribute, member(&R::SITESEGATTS).set())},
             [&] { set(number, self<R>().at(&R::POLSITESEG, m_segment, m_site, m_attribute), code); });
  }
  void catScalar(int number, QZ_SpecType code) { byAttribute(number, code, &R::CATATTS, &R::CATSCALAR); }
  void catSite(int number, QZ_SpecType code) {
    bySiteAndAttribute(number, code, &R::CATSITEATTS, &R::CATSITE);
  }

 private:
  // ARRAY(attribute) over the attributes of the set; the polymer and the catalyst arrays alike.
  void byAttribute(int number, QZ_SpecType code, QZ_STRINGSET R::*attributes,
                   QZ_ARRAY_S<QZ_POLATTRIBUTES> R::*array) {
    m_p.loop(over(m_attribute, member(attributes).set()),
             [&] { set(number, self<R>().at(array, m_attribute), code); });
  }
  // ARRAY(site, attribute), sites outer.
  void bySiteAndAttribute(int number, QZ_SpecType code, QZ_STRINGSET R::*attributes,
                          QZ_ARRAY_IS<QZ_POLATTRIBUTES> R::*array) {
    m_p.loop({over(m_site, member(&R::SITES).set()), over(m_attribute, member(attributes).set())},
             [&] { set(number, self<R>().at(array, m_site, m_attribute), code); });
  }
  void set(int number, const Ref<QZ_POLATTRIBUTES>& attribute, QZ_SpecType code) {
    m_p.assign(number, spec(attribute), val::spec(code));
  }

  AssignmentProgram& m_p;
  TextIndex m_segment, m_attribute;
  IntIndex m_site;
};

}  // namespace

void declareAttributesFixedOrFree(AssignmentProgram& p) {
  AttributeArrays a(p);
  a.polScalar(611, QZ_SPEC_INITIAL);
  a.polSeg(612, QZ_SPEC_INITIAL);
  a.polSite(613, QZ_SPEC_INITIAL);
  a.polSiteSeg(614, QZ_SPEC_INITIAL);
  a.catScalar(615, QZ_SPEC_INITIAL);
  a.catSite(616, QZ_SPEC_INITIAL);
}

void declareInitialisedCatalystAttributes(AssignmentProgram& p) {
  AttributeArrays a(p);
  p.when(!equals(member(&R::INIT), "No"), [&] {
    a.catSite(648, QZ_SPEC_FREE);
    a.catScalar(649, QZ_SPEC_FREE);
  });
}

void declareInitialisedPolymerAttributes(AssignmentProgram& p) {
  AttributeArrays a(p);
  p.when(!equals(member(&R::INIT), "No"), [&] {
    p.when(isEmpty(member(&R::SITES).set()), [&] {
       a.polScalar(693, QZ_SPEC_FREE);
       a.polSeg(694, QZ_SPEC_FREE);
     }).otherwise([&] {
      a.polSite(695, QZ_SPEC_FREE);
      a.polSiteSeg(696, QZ_SPEC_FREE);
      a.catSite(697, QZ_SPEC_FREE);
      a.catScalar(698, QZ_SPEC_FREE);
    });
  });
}

}  // namespace vorta3::reactor
