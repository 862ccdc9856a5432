#include "host/properties.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "host/alloc.h"
#include "host/container.h"
#include "host/recorder.h"

namespace {

// A variable type as the library writes one: defaults overridden where it has a value.
class TestTemperature : public QZ_REALVARIABLE {
 public:
  explicit TestTemperature(bool init) : QZ_REALVARIABLE(false) {
    if (init) InitializeSystemAttributes();
  }
  int QZ_PQCol() const override { return 4; }
  int QZ_PQRow() const override { return 22; }
  QZ_Value* QZ_DefaultVALUE() const override {
    static QZ_Value v(25.0, 0u);
    return &v;
  }
  QZ_Value* QZ_DefaultLOWER() const override {
    static QZ_Value v(-246.0, 0u);
    return &v;
  }
  QZ_Value* QZ_DefaultUPPER() const override {
    static QZ_Value v(5000.0, 0u);
    return &v;
  }
  QZ_Value* QZ_DefaultPHYSICALQUANTITY() const override {
    static QZ_Value v("Temperature", 0u);
    return &v;
  }
  QZ_Value* QZ_DefaultBASEUOMNAME() const override {
    static QZ_Value v("C", 0u);
    return &v;
  }
};

// Overrides only the value; everything else is the host's or the base's.
class TestWarmTemperature : public TestTemperature {
 public:
  explicit TestWarmTemperature(bool init) : TestTemperature(false) {
    if (init) InitializeSystemAttributes();
  }
  QZ_Value* QZ_DefaultVALUE() const override {
    static QZ_Value v(80.0, 0u);
    return &v;
  }
};

// Reads its quantity's row from the object and its text from a default that a test may change: the
// same default objects answer differently from one object to the next.
class TestGauge : public QZ_REALVARIABLE {
 public:
  explicit TestGauge(int row) : QZ_REALVARIABLE(false), m_row(row) { InitializeSystemAttributes(); }
  int QZ_PQRow() const override { return m_row; }
  QZ_Value* QZ_DefaultPHYSICALQUANTITY() const override { return &quantityText(); }
  static QZ_Value& quantityText() {
    static QZ_Value v("Pressure", 0u);
    return v;
  }

 private:
  int m_row;
};

class TestOnOff : public QZ_STRINGPARAMETER {
 public:
  explicit TestOnOff(bool init) : QZ_STRINGPARAMETER(false) {
    if (init) InitializeSystemAttributes();
  }
  QZ_Value* QZ_DefaultVALUE() const override {
    static QZ_Value v("Off", 0u);
    return &v;
  }
  QZ_Value* QZ_DefaultVALID() const override {
    static QZ_StrSetValue valid("Off\"On\"");
    static QZ_Value v(valid, 0u);
    return &v;
  }
};

class TestContainer : public QZ_Container {};

class PropertiesTest : public ::testing::Test {
 protected:
  void SetUp() override { tekmo::recorder().clear(); }
  void TearDown() override { tekmo::recorder().clear(); }
};

TEST_F(PropertiesTest, InitializeSystemAttributesReadsTheMostDerivedDefaults) {
  TestTemperature t(true);
  EXPECT_EQ(t.Real(), 25.0);
  EXPECT_EQ(t.LOWER.Real(), -246.0);
  EXPECT_EQ(t.UPPER.Real(), 5000.0);
  EXPECT_EQ(t.PhysicalQuantity(), "Temperature");
  EXPECT_EQ(t.BaseUnit(), "C");
  EXPECT_EQ(t.PQRow(), 22);
  EXPECT_EQ(t.PQCol(), 4);
  EXPECT_EQ(t.SCALE.Real(), 1.0);  // the host's neutral scale
  EXPECT_EQ(t.InitializeCount(), 1);

  TestWarmTemperature warm(true);
  EXPECT_EQ(warm.Real(), 80.0);
  EXPECT_EQ(warm.LOWER.Real(), -246.0);
  EXPECT_EQ(warm.QZ_DefaultLOWER(), t.QZ_DefaultLOWER());  // inherited: one shared object
  EXPECT_NE(warm.QZ_DefaultVALUE(), t.QZ_DefaultVALUE());
  EXPECT_EQ(warm.InitializeCount(), 1);

  TestTemperature uninitialised(false);
  EXPECT_EQ(uninitialised.InitializeCount(), 0);
  EXPECT_EQ(tekmo::recorder().of(tekmo::EventKind::InitializeSystemAttributes).size(), 2u);
}

TEST_F(PropertiesTest, EachVariableTakesTheQuantityItsDefaultsGiveWhenItIsMade) {
  // Types made in turn, and defaults that answer otherwise through the same objects (a text of the
  // same length is rewritten where it lies): no variable may take an earlier one's quantity.
  TestTemperature t1(true);
  TestGauge g1(7);
  TestGauge g2(8);
  TestGauge::quantityText().ResetValue("Distance");
  TestGauge g3(8);
  TestTemperature t2(true);
  QZ_REALVARIABLE plain(true);
  TestGauge g4(7);
  TestGauge::quantityText().ResetValue("Pressure");
  struct Case {
    const char* name;
    const QZ_VarParam& v;
    const char* quantity;
    int row;
  } cases[] = {{"t1", t1, "Temperature", 22}, {"g1", g1, "Pressure", 7},     {"g2", g2, "Pressure", 8},
               {"g3", g3, "Distance", 8},     {"t2", t2, "Temperature", 22}, {"plain", plain, "", 0},
               {"g4", g4, "Distance", 7}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.v.PhysicalQuantity(), c.quantity) << c.name;
    EXPECT_EQ(c.v.PQRow(), c.row) << c.name;
  }
}

TEST_F(PropertiesTest, PlainHostClassesAnswerNeutralDefaults) {
  QZ_REALVARIABLE x(true);
  QZ_STRINGPARAMETER s(true);
  QZ_INTEGERPARAMETER i(true);
  QZ_LOGICALPARAMETER l(true);
  QZ_STRINGSET set(true);
  EXPECT_EQ(x.Real(), 0.0);
  EXPECT_EQ(x.LOWER.Real(), -1e30);
  EXPECT_EQ(x.UPPER.Real(), 1e30);
  EXPECT_EQ(x.PhysicalQuantity(), "");
  EXPECT_STREQ(s.String(), "");
  EXPECT_EQ(s.VALID.fv().SetSize(), 0);
  EXPECT_EQ(i.Integer(), 0);
  EXPECT_FALSE(l.Logical());
  EXPECT_TRUE(set.fv().IsSet());
  EXPECT_EQ(set.fv().SetSize(), 0);
}

TEST_F(PropertiesTest, AssignmentPrecedence) {
  TestOnOff option(true);
  // A library assignment with a larger a beats one with a smaller a, whatever the order.
  QZ_Value high("On", 0u, 5u, 10);
  QZ_Value low("Off", 0u, 2u, 11);
  EXPECT_EQ(option.Assign(&high), QZ_ASSIGN_OK);
  EXPECT_EQ(option.Assign(&low), QZ_ASSIGN_OVERRIDDEN);
  EXPECT_STREQ(option.String(), "On");
  // Equal a: the later one wins.
  QZ_Value again("Off", 0u, 5u, 12);
  EXPECT_EQ(option.Assign(&again), QZ_ASSIGN_OK);
  EXPECT_STREQ(option.String(), "Off");
  EXPECT_TRUE(option.IsDefaultAssignment());
  // The user's value survives every later library assignment.
  std::string error;
  ASSERT_TRUE(option.SetUserText("on", &error)) << error;
  EXPECT_FALSE(option.IsDefaultAssignment());
  QZ_Value library("Off", 0u, 99u, 13);
  EXPECT_EQ(option.Assign(&library), QZ_ASSIGN_OVERRIDDEN);
  EXPECT_STREQ(option.String(), "on");

  const auto assigns = tekmo::recorder().of(tekmo::EventKind::Assign);
  ASSERT_EQ(assigns.size(), 5u);
  EXPECT_EQ(assigns[0]->outcome, "accepted");
  EXPECT_EQ(assigns[0]->a, 5u);
  EXPECT_EQ(assigns[0]->stmt, 10);
  EXPECT_EQ(assigns[0]->valueKind, "string");
  EXPECT_EQ(assigns[1]->outcome, "overridden by an assignment with a larger a");
  EXPECT_EQ(assigns[3]->outcome, "user");
  EXPECT_EQ(assigns[4]->outcome, "overridden by the user's value");
}

TEST_F(PropertiesTest, RunTimeWritesAndFacets) {
  TestTemperature t(true);
  QZ_Value lib(100.0, 0u, 3u, 1);
  t.Assign(&lib);
  // A perturbation carries no context and replaces a library value.
  QZ_Value perturbation(0.0, 0x3E000000u);
  perturbation.ResetValue(101.5);
  EXPECT_EQ(t.Assign(&perturbation), QZ_ASSIGN_OK);
  EXPECT_EQ(t.Real(), 101.5);
  t.SetCurrentValue(100.0);
  EXPECT_EQ(t.Real(), 100.0);

  QZ_Value lower(0.0, 0u, 3u, 2);
  QZ_Value spec(QZ_SpecType(4), 0u, 3u, 3);
  QZ_Value record(true, 0u, 3u, 4);
  t.LOWER.Assign(&lower);
  t.SPEC.Assign(&spec);
  t.RECORD.Assign(&record);
  EXPECT_EQ(t.LOWER.Real(), 0.0);
  EXPECT_EQ(t.SPEC.Integer(), 4);
  EXPECT_TRUE(t.RECORD.Logical());
  const auto assigns = tekmo::recorder().of(tekmo::EventKind::Assign);
  ASSERT_EQ(assigns.size(), 5u);
  EXPECT_EQ(assigns[2]->facet, "LOWER");
  EXPECT_EQ(assigns[2]->object, &t);
  EXPECT_EQ(assigns[3]->valueKind, "specification");
}

// Arrays over a set look at it again only when its content changes: given the elements it holds, in
// the same order, a set tells no observer and keeps its version; any other content does both. Every
// assignment is recorded all the same.
TEST_F(PropertiesTest, ASetGivenWhatItHoldsTellsNoObserver) {
  struct Counting final : QZ_SetObserver {
    int changes = 0;
    void SetChanged(QZ_Set&) override { ++changes; }
    void SetDestroyed(QZ_Set&) override {}
  };
  struct Case {
    const char* content;  // null: the empty set
    bool assigned;        // Assign, else ReplaceContent
    bool changes;
  };
  const Case cases[] = {
      {"A\"B\"", true, true},  {"A\"B\"", true, false},   {"A\"B\"", false, false}, {"B\"A\"", true, true},
      {"B\"a\"", false, true}, {"B\"a\"C\"", true, true}, {nullptr, false, true},   {nullptr, true, false},
  };
  QZ_STRINGSET names(true);
  Counting seen;
  names.AddObserver(&seen);
  int assigned = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content ? c.content : "(empty)");
    const uint64_t version = names.ContentVersion();
    const int before = seen.changes;
    const QZ_StrSetValue content(c.content);
    if (c.assigned) {
      QZ_Value v(content, 0u, 1u, 7);
      EXPECT_EQ(names.Assign(&v), QZ_ASSIGN_OK);
      ++assigned;
    } else {
      names.ReplaceContent(content);
    }
    EXPECT_EQ(seen.changes - before, c.changes ? 1 : 0);
    EXPECT_EQ(names.ContentVersion() != version, c.changes);
    ASSERT_EQ(names.fv().SetSize(), content.SetSize());
    for (int i = 0; i < content.SetSize(); ++i) EXPECT_STREQ(names.fv().String(i), content.String(i));
  }
  names.RemoveObserver(&seen);
  EXPECT_EQ(tekmo::recorder().of(tekmo::EventKind::Assign).size(), static_cast<size_t>(assigned));
}

TEST_F(PropertiesTest, WrongKindsAndInvalidOptionsChangeNothing) {
  struct Case {
    const char* what;
    std::function<QZ_AssignStatus()> assign;
    std::function<bool()> unchanged;
  };
  TestTemperature t(true);
  QZ_INTEGERPARAMETER n(true);
  QZ_STRINGSET set(true);
  const Case cases[] = {
      {"text to a real variable",
       [&] {
         QZ_Value v("hot", 0u, 1u, 1);
         return t.Assign(&v);
       },
       [&] { return t.Real() == 25.0; }},
      {"fraction to an integer",
       [&] {
         QZ_Value v(2.5, 0u, 1u, 2);
         return n.Assign(&v);
       },
       [&] { return n.Integer() == 0; }},
      {"integer set to a string set",
       [&] {
         QZ_Value v(QZ_IntSetValue(1, 2), 0u, 1u, 3);
         return set.Assign(&v);
       },
       [&] { return set.fv().SetSize() == 0; }},
      {"no value", [&] { return t.Assign(nullptr); }, [&] { return t.Real() == 25.0; }},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.assign(), QZ_ASSIGN_ERROR) << c.what;
    EXPECT_TRUE(c.unchanged()) << c.what;
  }
  for (const auto* e : tekmo::recorder().of(tekmo::EventKind::Assign)) EXPECT_EQ(e->outcome.rfind("error: ", 0), 0u);

  // An integral real goes to an integer parameter; an integer goes to a real variable.
  QZ_Value three(3.0, 0u, 1u, 4);
  EXPECT_EQ(n.Assign(&three), QZ_ASSIGN_OK);
  EXPECT_EQ(n.Integer(), 3);
  QZ_Value hundred(120, 0u, 1u, 5);
  EXPECT_EQ(t.Assign(&hundred), QZ_ASSIGN_OK);
  EXPECT_EQ(t.Real(), 120.0);

  TestOnOff option(true);
  std::string error;
  EXPECT_FALSE(option.SetUserText("Maybe", &error));
  EXPECT_STREQ(option.String(), "Off");
  EXPECT_TRUE(option.IsDefaultAssignment());
  EXPECT_NE(error.find("\"Off\", \"On\""), std::string::npos) << error;
  EXPECT_FALSE(t.SetUserText("12x", &error));
  EXPECT_FALSE(n.SetUserText("", &error));
  EXPECT_EQ(t.Real(), 120.0);
}

TEST_F(PropertiesTest, AddPropertyRecordsRegistrationAndInjectedFailure) {
  TestContainer c;
  TestTemperature t(true);
  QZ_STRINGPARAMETER s(true);
  EXPECT_EQ(t.AddProperty(&c, "T", "Temperature", 0, false), &t);
  s.AddProperty(&c, "MODE", nullptr, 8, false);
  ASSERT_EQ(c.Properties().size(), 2u);
  EXPECT_EQ(c.FindRegistered("mode"), &s);
  const auto regs = tekmo::recorder().of(tekmo::EventKind::AddProperty);
  ASSERT_EQ(regs.size(), 2u);
  EXPECT_EQ(regs[0]->description, std::optional<std::string>("Temperature"));
  EXPECT_FALSE(regs[1]->description.has_value());
  EXPECT_EQ(regs[1]->direction, 8);
  EXPECT_NE(regs[0]->detail.find("TestTemperature"), std::string::npos);

  QZ_REALVARIABLE x(true);
  tekmo::failAddPropertyNumber(1);
  EXPECT_THROW(x.AddProperty(&c, "X", nullptr, 0, false), tekmo::HostError);
  EXPECT_EQ(c.Properties().size(), 2u);
  EXPECT_FALSE(x.IsRegistered());
}

TEST_F(PropertiesTest, RegistrationsDoNotOutliveTheirProperty) {
  // A property registered into an owner leaves the owner's list when it goes.
  auto owner = std::make_unique<TestContainer>();
  {
    QZ_REALVARIABLE x(true);
    x.AddProperty(owner.get(), "X", nullptr, 0, false);
    ASSERT_EQ(owner->Properties().size(), 1u);
  }
  EXPECT_TRUE(owner->Properties().empty());
  EXPECT_EQ(owner->FindRegistered("X"), nullptr);

  // An owner that goes first leaves the property unregistered, not pointing at it.
  QZ_REALVARIABLE y(true);
  y.AddProperty(owner.get(), "Y", nullptr, 0, false);
  owner.reset();
  EXPECT_FALSE(y.IsRegistered());
}

TEST_F(PropertiesTest, NamesAreTheTextsGivenNotTheirPlaces) {
  // Names and descriptions given in one buffer, rewritten between registrations (as a library
  // that goes and another that takes its place): each property keeps the text it was given.
  TestContainer c;
  char name[16], description[16];
  QZ_REALVARIABLE a(true), b(true), again(true);
  std::snprintf(name, sizeof name, "FIRST");
  std::snprintf(description, sizeof description, "one");
  a.AddProperty(&c, name, description, 0, false);
  std::snprintf(name, sizeof name, "SECOND");
  std::snprintf(description, sizeof description, "two");
  b.AddProperty(&c, name, description, 0, false);
  std::snprintf(name, sizeof name, "FIRST");
  again.AddProperty(&c, name, nullptr, 0, false);
  EXPECT_EQ(a.PropertyName(), "FIRST");
  EXPECT_EQ(a.Description(), std::optional<std::string>("one"));
  EXPECT_EQ(b.PropertyName(), "SECOND");
  EXPECT_EQ(b.Description(), std::optional<std::string>("two"));
  EXPECT_EQ(again.PropertyName(), "FIRST");
  EXPECT_FALSE(again.Description().has_value());
  const auto regs = tekmo::recorder().of(tekmo::EventKind::AddProperty);
  ASSERT_EQ(regs.size(), 3u);
  EXPECT_EQ(regs[0]->name, "FIRST");
  EXPECT_EQ(regs[1]->name, "SECOND");
  EXPECT_EQ(regs[1]->description, std::optional<std::string>("two"));
  EXPECT_FALSE(regs[2]->description.has_value());
}
// An assignment's event names the property (a facet's owner) as it was named when assigned, and
// describes the value: a name given again later, or a log cleared in between, leaves each event its
// own texts.
TEST_F(PropertiesTest, AnAssignmentNamesThePropertyAsItWasNamedThen) {
  TestTemperature t(true), loose(true);
  TestOnOff option(true), looseOption(true);
  QZ_STRINGSET set(true);
  TestContainer c;  // goes first: it lets its properties know, and they must still be there
  t.AddProperty(&c, "T", nullptr, 0, false);
  option.AddProperty(&c, "OPTION", nullptr, 0, false);
  set.AddProperty(&c, "NAMES", nullptr, 0, false);
  QZ_Value one(1.0, 0u, 3u, 1), on("On", 0u, 3u, 2), names(QZ_StrSetValue("A\"B\""), 0u, 3u, 3);
  auto assign = [&](QZ_VarParamProp& p, QZ_Value& v) { ASSERT_EQ(p.Assign(&v), QZ_ASSIGN_OK); };
  using Texts = std::vector<std::vector<std::string>>;  // name, facet, kind, value
  auto texts = [] {
    Texts out;
    for (const auto* e : tekmo::recorder().of(tekmo::EventKind::Assign))
      out.push_back({e->name, e->facet, e->valueKind, e->detail});
    return out;
  };
  assign(t, one);
  assign(t.UPPER, one);
  assign(loose, one);
  assign(loose.LOWER, one);
  assign(option, on);
  assign(looseOption, on);
  assign(set, names);
  EXPECT_EQ(texts(), (Texts{{"T", "", "real", "1"},
                            {"T", "UPPER", "real", "1"},
                            {"(unregistered)", "", "real", "1"},
                            {"(unregistered)", "LOWER", "real", "1"},
                            {"OPTION", "", "string", "\"On\""},
                            {"(unregistered)", "", "string", "\"On\""},
                            {"NAMES", "", "set", names.Describe()}}));

  // The texts of a cleared log are gone: the next events keep theirs anew.
  tekmo::recorder().clear();
  assign(t, one);
  assign(t.UPPER, one);
  EXPECT_EQ(texts(), (Texts{{"T", "", "real", "1"}, {"T", "UPPER", "real", "1"}}));

  tekmo::recorder().clear();
  assign(t, one);
  t.AddProperty(&c, "T_NEW", nullptr, 0, false);
  assign(t, one);
  loose.AddProperty(&c, "T", nullptr, 0, false);
  assign(loose.LOWER, one);
  EXPECT_EQ(texts(),
            (Texts{{"T", "", "real", "1"}, {"T_NEW", "", "real", "1"}, {"T", "LOWER", "real", "1"}}));
}

// A library-style heap object: class-level allocation through the host's allocator.
class HeapTemperature : public TestTemperature {
 public:
  explicit HeapTemperature(bool init) : TestTemperature(false) {
    if (init) InitializeSystemAttributes();
  }
  static void* operator new(size_t n) noexcept { return MyAllocate(n); }
  static void operator delete(void* p) { MyFree(p); }
};

TEST_F(PropertiesTest, AllocationFailuresAndThrowsStayBalanced) {
  const auto before = tekmo::allocationStats();
  tekmo::failAllocationNumber(1);
  HeapTemperature* none = new HeapTemperature(true);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(tekmo::recorder().errorCount(), 1u);

  tekmo::failInitializeNumber(1);
  EXPECT_THROW(new HeapTemperature(true), tekmo::HostError);

  auto* t = new HeapTemperature(true);
  ASSERT_NE(t, nullptr);
  t->AddRef();
  EXPECT_EQ(t->Release(), 0u);  // the last reference frees it through MyFree
  const auto after = tekmo::allocationStats();
  EXPECT_EQ(after.live(), before.live());
  EXPECT_EQ(after.failures, before.failures + 1);
}

TEST_F(PropertiesTest, SubPropertyLookups) {
  QZ_INTEGERPARAMETER n(true);
  EXPECT_EQ(n.FindProperty("lower"), &n.LOWER);
  EXPECT_EQ(n.FindPropertyById(2), &n.UPPER);
  int id = 0;
  n.PropertyNameToId("UPPER", id);
  EXPECT_EQ(id, 2);
  EXPECT_EQ(n.FindProperty("nothing"), nullptr);
  EXPECT_EQ(n.FindPropertyById(7), nullptr);
}

}  // namespace
