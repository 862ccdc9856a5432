/*
 * Tests how three kinds of reference reach their targets: a global reference by name to an object
 * the flowsheet owns, a structure reference by name to a flowsheet structure of an accepted type,
 * and an external reference to a property of the models around it. Small test classes override the
 * hooks through which the base classes ask for a new object, an accepted type or a target kind.
 * The tests work on the shared flowsheet and recorder, so an event or error count covers whatever
 * was recorded since the last clear. Tests that first build nested models clear the recorder
 * before they count.
 */
#include <gtest/gtest.h>

#include "host/references.h"
#include "host/text.h"
#include "tests/host/model_fixtures.h"

namespace {

using namespace hosttest;
using tekmo::EventKind;

// The base asks for an object only when the flowsheet has no global of the wanted name, so `made`
// tells a reference that created its target from one that found it.
template <class T>
class Global : public QZ_GlobalBase {
 public:
  QZ_Type* NewGlobalObject() override {
    ++made;
    return new Allocated<T>(true);
  }
  int made = 0;
};

class BaseCfg : public QZ_GENERICSTRUCTURE {
 public:
  // The base is always given false; construction and registration happen here, so a derived class
  // that only passes the flag on gets RXNSET registered once.
  BaseCfg(bool withProperties, QZ_Container* owner) : QZ_GENERICSTRUCTURE(false, owner) {
    if (withProperties) {
      Construct();
      RXNSET.AddProperty(this, "RXNSET", nullptr, 0, false);
    }
  }
  static const char* TypeDescription() { return "Structure BASECFG\tV12"; }
  const char* QZ_DefaultDESCRIPTION() const override { return TypeDescription(); }
  // The type's own description is compared without regard to case, then the base is asked. A Cfg
  // therefore answers to both CFG and BASECFG, while a BaseCfg does not answer to CFG. A null name
  // skips the comparison and goes straight to the base.
  bool ContainerDerivesFrom(const char* name) const override {
    return (name && tekmo::equalFolded(name, TypeDescription())) ||
           QZ_GENERICSTRUCTURE::ContainerDerivesFrom(name);
  }
  QZ_STRINGSET RXNSET{true};
};

class Cfg : public BaseCfg {
 public:
  Cfg(bool withProperties, QZ_Container* owner) : BaseCfg(withProperties, owner) {}
  static const char* TypeDescription() { return "Structure CFG\tV12"; }
  const char* QZ_DefaultDESCRIPTION() const override { return TypeDescription(); }
  bool ContainerDerivesFrom(const char* name) const override {
    return (name && tekmo::equalFolded(name, TypeDescription())) || BaseCfg::ContainerDerivesFrom(name);
  }
};

// NewStructure supplies the placeholder that stands in when no structure is found; `made` shows
// that it is built once and then kept.
template <class S>
class StructureRef : public QZ_GlobalStructureRefBase {
 public:
  QZ_ModelType* NewStructure() override {
    ++made;
    return new Allocated<S>(true, nullptr);
  }
  bool AcceptsStructure(QZ_ModelType* candidate) override {
    // Acceptance goes by type description, not by C++ type, so a structure of a derived type
    // passes. The candidate must not be null.
    return candidate->ContainerDerivesFrom(S::TypeDescription());
  }
  int made = 0;
};

class ReferenceTest : public HostTest {
 protected:
  // Adds a structure of type S to the flowsheet; the flowsheet keeps the only reference.
  template <class S>
  static S* addStructure(const char* name) {
    auto* s = new Allocated<S>(true, nullptr);
    std::string why;
    // EXPECT, not ASSERT: gtest's fatal assertions return without a value and do not compile in a
    // function that returns a pointer.
    EXPECT_TRUE(tekmo::flowsheet().AddStructure(name, s, &why)) << why;
    return s;
  }
  // The one MIDDLE element of a top (below), made as its assignments would.
  template <class Top>
  static QZ_Type* middleOf(Top& top) {
    top.SetDims();
    // The literal "1\"" is the set {1}, the quote closing the element, so Find(1) below asks for
    // the only element.
    fill(top, top.QZ_PVAP_SET1, "1\"");
    top.MIDDLE.SetDim(top.QZ_PVAP_SET1);
    return top.MIDDLE.Find(1);
  }
};

TEST_F(ReferenceTest, GlobalReferencesOfOneNameShareOneObjectThatTheFlowsheetOwns) {
  Holder a, b;
  Global<QZ_REALPARAMETER> t1, t2, other;
  t1.AddProperty(&a, "T_MAX", "Temperature upper limit (C)", 0, false);
  t2.AddProperty(&b, "t_max", nullptr, 0, false);
  other.AddProperty(&b, "T_MIN", nullptr, 0, false);
  QZ_Type* g = t1.GlobalLink();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(t2.GlobalLink(), g);
  EXPECT_EQ(t1.GlobalLink(), g);
  EXPECT_NE(other.GlobalLink(), g);
  EXPECT_EQ(t1.made + t2.made, 1);
  EXPECT_EQ(tekmo::flowsheet().FindGlobal("T_MAX"), g);
  // The object bears the name as the first linked reference spelled it, not the t_max of the
  // second.
  EXPECT_EQ(g->PropertyName(), "T_MAX");
  // Four links so far, but t1 was asked twice, which leaves three events.
  EXPECT_EQ(count(EventKind::ResolveReference), 3u);  // each reference once; later links are kept

  // A global made anew after a reset; the old one is gone with the flowsheet.
  tekmo::flowsheet().Reset();
  // t2 still held a link to the destroyed object; the reset must have made it forget that link, or
  // this would return a dangling pointer.
  EXPECT_NE(t2.GlobalLink(), nullptr);
  // Its count goes from 0 to 1 here, since t1 had made the first object.
  EXPECT_EQ(t2.made, 1);
}

TEST_F(ReferenceTest, TheUsersValueOfAGlobalWaitsForItAndBeatsTheLibrarysDefault) {
  std::string why;
  // No global EPS exists yet: the flowsheet holds the text until the link below creates the
  // object.
  ASSERT_TRUE(tekmo::flowsheet().SetGlobalText("EPS", "0.5", &why)) << why;
  Holder holder;
  Global<QZ_REALPARAMETER> eps;
  eps.AddProperty(&holder, "EPS", nullptr, 0, false);
  auto* global = static_cast<QZ_REALPARAMETER*>(eps.GlobalLink());
  QZ_Value fallback(1e-6, 0u, 10u, 1);
  global->Assign(&fallback);
  EXPECT_EQ(global->Real(), 0.5);

  // A text that is not a number is refused and leaves the earlier 0.5 in force.
  EXPECT_FALSE(tekmo::flowsheet().SetGlobalText("EPS", "small", &why));
  EXPECT_EQ(global->Real(), 0.5);
}

TEST_F(ReferenceTest, AGlobalReferenceWithoutANameOrStorageGivesNull) {
  Global<QZ_REALPARAMETER> unnamed;
  EXPECT_EQ(unnamed.GlobalLink(), nullptr);
  Holder holder;
  Global<QZ_REALPARAMETER> r;
  r.AddProperty(&holder, "R", nullptr, 0, false);
  // Only the next allocation is refused, so the second link of `r` at the end succeeds: a failed
  // global link is not kept.
  tekmo::failAllocationNumber(1);
  EXPECT_EQ(r.GlobalLink(), nullptr);
  EXPECT_EQ(tekmo::recorder().errorCount(), 3u);  // no name; the refused allocation; no object
  EXPECT_NE(r.GlobalLink(), nullptr);
}

TEST_F(ReferenceTest, AStructureReferenceThatNamesNothingGivesAPlaceholderNamedEmpty) {
  StructureRef<Cfg> ref;
  QZ_StructureType* s = ref.Dereference();
  ASSERT_NE(s, nullptr);
  // CompareCI takes null and "" as equal, so the check holds for either.
  EXPECT_EQ(VXValue::CompareCI(s->fv().String(), ""), 0);
  EXPECT_EQ(ref.Dereference(), s);
  EXPECT_EQ(ref.made, 1);
  EXPECT_NE(dynamic_cast<Cfg*>(s), nullptr);
  // The placeholder is built with its properties, so a model can read RXNSET from it as from a
  // real structure.
  EXPECT_EQ(names(*s), (std::vector<std::string>{"RXNSET"}));
  EXPECT_EQ(tekmo::recorder().errorCount(), 0u);
}

TEST_F(ReferenceTest, AStructureReferenceFindsTheFlowsheetStructureItAccepts) {
  Cfg* cfg = addStructure<Cfg>("CFG1");
  BaseCfg* base = addStructure<BaseCfg>("BASE1");
  StructureRef<BaseCfg> baseRef;
  StructureRef<Cfg> cfgRef;

  struct Case {
    // The cases share two references, so each new name must also replace what the reference had
    // resolved to before: baseRef goes from cfg to base.
    QZ_GlobalStructureRefBase& ref;
    const char* name;
    QZ_StructureType* expected;  // null: the placeholder, with an error
  };
  const Case cases[] = {
      {baseRef, "cfg1", cfg},  // a derived type is accepted
      {baseRef, "BASE1", base},    {cfgRef, "CFG1", cfg}, {cfgRef, "BASE1", nullptr},  // the wrong type
      {cfgRef, "NOSUCH", nullptr},                                                     // an unknown name
  };
  for (const Case& c : cases) {
    // Counts are per case; without this the errors of the refused names would add up.
    tekmo::recorder().clear();
    std::string why;
    ASSERT_TRUE(c.ref.SetUserText(c.name, &why)) << why;
    QZ_StructureType* s = c.ref.Dereference();
    ASSERT_NE(s, nullptr) << c.name;
    if (c.expected) {
      EXPECT_EQ(s, c.expected) << c.name;
      EXPECT_EQ(tekmo::recorder().errorCount(), 0u) << c.name;
      EXPECT_EQ(count(EventKind::ResolveReference), 1u) << c.name;
    } else {
      EXPECT_EQ(s, c.ref.Placeholder()) << c.name;
      EXPECT_STREQ(s->fv().String(), "") << c.name;
      EXPECT_EQ(tekmo::recorder().errorCount(), 1u) << c.name;
    }
  }
  EXPECT_STREQ(cfg->fv().String(), "CFG1");
}

TEST_F(ReferenceTest, AssigningANameToADereferencedStructureRenamesTheReference) {
  Cfg* cfg = addStructure<Cfg>("CFG1");
  StructureRef<Cfg> holderRef, subRef;
  std::string why;
  ASSERT_TRUE(holderRef.SetUserText("CFG1", &why)) << why;

  // sub.IRXNCFG := the name the holder's IRXNCFG stands for.
  QZ_Value name(holderRef.Dereference()->v().String(), 0u, 5u, 12);
  // subRef has no name yet, so this assigns to its placeholder. The assignment goes back to the
  // reference the structure was reached through and changes that reference's text; the next
  // Dereference then finds cfg.
  EXPECT_EQ(subRef.Dereference()->Assign(&name), QZ_ASSIGN_OK);
  EXPECT_STREQ(subRef.String(), "CFG1");
  EXPECT_EQ(subRef.Dereference(), cfg);
  EXPECT_STREQ(holderRef.String(), "CFG1");

  // A structure reached through no reference has nothing to rename.
  QZ_GENERICSTRUCTURE loose(false, nullptr);
  QZ_Value other("CFG2", 0u, 5u, 13);
  EXPECT_EQ(loose.Assign(&other), QZ_ASSIGN_ERROR);
  EXPECT_EQ(tekmo::recorder().errorCount(), 1u);
}

TEST_F(ReferenceTest, AReferenceAndTheStructureItReachedMayGoInEitherOrder) {
  Cfg* cfg = addStructure<Cfg>("CFG1");
  {
    StructureRef<Cfg> ref;
    std::string why;
    ASSERT_TRUE(ref.SetUserText("CFG1", &why));
    EXPECT_EQ(ref.Dereference(), cfg);
    EXPECT_EQ(cfg->ReachedThrough(), &ref);
  }
  // The structure points back at its reference, so a reference that ends must clear that pointer,
  // or a later assignment would go through a dead object.
  EXPECT_EQ(cfg->ReachedThrough(), nullptr);

  StructureRef<Cfg> ref;
  std::string why;
  ASSERT_TRUE(ref.SetUserText("CFG1", &why));
  EXPECT_EQ(ref.Dereference(), cfg);
  tekmo::flowsheet().Reset();  // the structure goes first
  // `cfg` is destroyed by now and must not be used. The reference still says CFG1, but nothing
  // bears that name, so it falls back to its placeholder instead of the old pointer.
  QZ_StructureType* now = ref.Dereference();
  EXPECT_EQ(now, ref.Placeholder());
  EXPECT_NE(now, nullptr);
}

// References to a property of the enclosing model.
class ExternalVariable : public QZ_ExternalBase {
 public:
  // Names the kind of property that counts as a target; this is why PVAP, an array, is refused
  // below although the name is found.
  const char* TargetContainerId() const override { return QZ_REALVARIABLE::QZ_ContainerId(); }
};

class Inner : public QZ_GENERICMODEL {
 public:
  Inner(bool withProperties, QZ_Container* owner) : QZ_GENERICMODEL(false, owner) {
    if (!withProperties) return;
    T.AddProperty(this, "T", nullptr, 0, false);
    NRXN.AddProperty(this, "NRXN", nullptr, 0, false);
    PVAP.AddProperty(this, "PVAP", nullptr, 0, false);
  }
  ExternalVariable T;
  QZ_External<QZ_INTEGERPARAMETER> NRXN;
  ExternalVariable PVAP;  // names an array of the holder: the wrong kind
};

// Its T is itself a reference, so the search from an Inner meets that one first and has to follow
// it to the holder's variable.
class Middle : public QZ_GENERICMODEL {
 public:
  Middle(bool withProperties, QZ_Container* owner) : QZ_GENERICMODEL(false, owner) {
    if (!withProperties) return;
    T.AddProperty(this, "T", nullptr, 0, false);
    QZ_INNER_SET1.AddProperty(this, "QZ_INNER_SET1", nullptr, 0, false);
    INNER.AddProperty(this, "INNER", nullptr, 0, false);
  }
  ExternalVariable T;  // passes the holder's T on
  TestArray<QZ_BASE_I, Allocated<Inner>> INNER;
  QZ_INTEGERSET QZ_INNER_SET1;
};

class Top : public Holder {
 public:
  Top() { MIDDLE.AddProperty(this, "MIDDLE", nullptr, 0, false); }
  TestArray<QZ_BASE_I, Allocated<Middle>> MIDDLE;
};

TEST_F(ReferenceTest, AnExternalReferenceFindsThePropertyOfTheModelsAroundIt) {
  Top top;
  auto* middle = dynamic_cast<Middle*>(middleOf(top));
  ASSERT_NE(middle, nullptr);
  middle->INNER.SetDim(middle->QZ_INNER_SET1);
  fill(*middle, middle->QZ_INNER_SET1, "1\"");
  auto* inner = dynamic_cast<Inner*>(middle->INNER.Find(1));
  ASSERT_NE(inner, nullptr);
  // Drops what building the models recorded, so the counts below start with the first link.
  tekmo::recorder().clear();

  EXPECT_EQ(middle->T.ExternalLink(), &top.T);
  EXPECT_EQ(inner->T.ExternalLink(), &top.T);  // through the middle's own reference
  EXPECT_EQ(inner->T.ExternalLink(), &top.T);
  // One event for the middle's T and one for the inner's; the repeated link adds none.
  EXPECT_EQ(count(EventKind::ResolveReference), 2u);
  EXPECT_EQ(tekmo::recorder().errorCount(), 0u);

  EXPECT_EQ(inner->PVAP.ExternalLink(), nullptr);  // an array, not a variable
  EXPECT_EQ(inner->NRXN.ExternalLink(), nullptr);  // nobody has NRXN
  // Dereferencing asks for the link once more, so the count of two below, one for PVAP and one for
  // NRXN, also shows that the second failure for NRXN stayed silent.
  EXPECT_EQ((*inner->NRXN).Integer(), 0);          // reading it still does not crash
  // Asked again, the same failure is not recorded again.
  EXPECT_EQ(tekmo::recorder().errorCount(), 2u);

  ExternalVariable loose;
  // Never registered, so it has no enclosing model to search.
  EXPECT_EQ(loose.ExternalLink(), nullptr);
}

// A link's event names the reference as it was registered and says how its target was had; the
// texts are read after the references are gone.
TEST_F(ReferenceTest, ALinksEventKeepsTheReferencesNameAndHowItsTargetWasHad) {
  struct Expected {
    // Kept for comparing addresses only: two of these objects no longer exist when the events are
    // read.
    const void* object;
    std::string name, detail;
  };
  std::vector<Expected> expected;
  Holder holder;
  Top top;
  auto* middle = dynamic_cast<Middle*>(middleOf(top));
  ASSERT_NE(middle, nullptr);
  tekmo::recorder().clear();
  {
    // These two end with the block, before the events are read, so an event that merely pointed at
    // a reference's name would be caught.
    Global<QZ_REALPARAMETER> first, second;
    first.AddProperty(&holder, "T_MAX", nullptr, 0, false);
    second.AddProperty(&holder, "t_max", nullptr, 0, false);
    ASSERT_NE(first.GlobalLink(), nullptr);
    ASSERT_NE(second.GlobalLink(), nullptr);
    expected.push_back({&first, "T_MAX", "made"});
    // Found as the object made for T_MAX, yet the event keeps this reference's own spelling.
    expected.push_back({&second, "t_max", "existing"});
  }
  ASSERT_EQ(middle->T.ExternalLink(), &top.T);
  // For an external reference the detail is the class of the target, not whether it was made or
  // found.
  expected.push_back({&middle->T, "T", tekmo::className(typeid(top.T))});

  const auto events = tekmo::recorder().of(EventKind::ResolveReference);
  // Fatal, because the loop indexes `expected` by the position of the event; events come in the
  // order of the links.
  ASSERT_EQ(events.size(), expected.size());
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i]->object, expected[i].object) << i;
    EXPECT_EQ(events[i]->name, expected[i].name) << i;
    EXPECT_EQ(events[i]->detail, expected[i].detail) << i;
    EXPECT_EQ(events[i]->outcome, "resolved") << i;
  }
}

}  // namespace
