// The walk that names the switches deciding a setting stops walking the equations under gates that
// can name none: a test that read nothing, or switches of three settings or more, or of two where
// neither is one the walk keeps. A copy the assignments made stands for its setting, so the copy and
// its setting are one switch, whichever object's programs ran first.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/run/unread_settings.h"
#include "tests/host/model_fixtures.h"
#include "tests/support/host_state.h"

namespace {

using hosttest::Sub;
using tekmo::ReadProbe;

class ReadProbeGates : public testsupport::HostStateTest {};

// What a program's walk does, handed through the program pointer of its run.
using Walk = std::function<void(ReadProbe&)>;
void walkProgram(const void* program, QZ_ModelType&, void*, int, int) {
  (*static_cast<const Walk*>(program))(*ReadProbe::active());
}

// Opens a failing test's gate for each switch (null: a test that reads nothing), innermost last,
// and runs body under them all.
void under(ReadProbe& probe, std::vector<const QZ_VarParamProp*> switches,
           const std::function<void()>& body) {
  if (switches.empty()) return body();
  const QZ_VarParamProp* first = switches.front();
  switches.erase(switches.begin());
  probe.underTest(
      [&] {
        if (first) first->fv();
        return false;
      },
      [&] { under(probe, switches, body); });
}

TEST_F(ReadProbeGates, FallSilentWhereNoReadCanNameASwitch) {
  // a.T and a.P: two switches no user set, so no read of them is kept; b.T: a copy of a.T that the
  // assignments make; b.P: a third switch; u.T and u.P: settings the user gave and the run left unread.
  Sub a(true, nullptr), b(true, nullptr), u(true, nullptr);
  ASSERT_TRUE(u.T.SetUserValue(VXValue::FromReal(300.0), nullptr));
  ASSERT_TRUE(u.P.SetUserValue(VXValue::FromReal(2.0), nullptr));
  const QZ_VarParamProp *A = &a.T, *B = &a.P, *copyOfA = &b.T, *C = &b.P, *unread = &u.T,
                        *unreadSwitch = &u.P;

  struct Case {
    std::string name;
    std::vector<const QZ_VarParamProp*> gates;
    const QZ_VarParamProp* read;
    bool silent;
    std::vector<const QZ_VarParamProp*> named;  // the switches named for the setting read
  };
  const std::vector<Case> cases = {
      {"one switch", {A}, unread, false, {A}},
      {"a test that reads nothing", {A, nullptr}, unread, true, {}},
      {"two settings", {A, B}, unread, true, {}},
      {"a setting and its copy", {A, copyOfA}, unread, false, {A}},
      {"three settings", {A, B, C}, unread, true, {}},
      {"three switches of two settings", {A, copyOfA, B}, unread, true, {}},
      {"two, one of them kept", {unreadSwitch, B}, unreadSwitch, false, {B}},
  };

  // The equations' program belongs to the object walked first; the copy is made by the other's
  // assignments, walked before any equations.
  const Case* current = nullptr;
  bool silent = false;
  const Walk equations = [&](ReadProbe& probe) {
    probe.equationBegin();
    under(probe, current->gates, [&] {
      silent = probe.silent();
      current->read->fv();
    });
    probe.equationEnd();
  };
  const Walk assignments = [&](ReadProbe& probe) {
    probe.valueBegin();
    A->fv();
    probe.valueEnd();
    probe.assigned(copyOfA, 1, 0, true);
  };
  a.NoteProgramRun({&walkProgram, &equations, nullptr, 0, 0, false});
  b.NoteProgramRun({&walkProgram, &assignments, nullptr, 0, 0, true});

  const auto any = [](const QZ_VarParamProp&) { return true; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    current = &c;
    ReadProbe probe;
    probe.walkObjects({&a, &b}, true);
    probe.release();
    EXPECT_EQ(silent, c.silent);
    EXPECT_EQ(probe.deciders(*c.read, any, 8), c.named);
  }
}

// Walked alone, one object's equations cannot know the copies another's assignments make: no gate
// falls silent for want of them.
TEST_F(ReadProbeGates, StaySpokenWhereTheCopiesAreNotAllKnown) {
  Sub a(true, nullptr);
  bool silent = true;
  const Walk equations = [&](ReadProbe& probe) {
    under(probe, {&a.T, &a.P, nullptr}, [&] { silent = probe.silent(); });
  };
  a.NoteProgramRun({&walkProgram, &equations, nullptr, 0, 0, false});
  ReadProbe probe;
  probe.walkTop(a);
  EXPECT_FALSE(silent);
}

}  // namespace
