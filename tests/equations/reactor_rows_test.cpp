// Rows of the reactor's equation tables, one of every shape, declared on QZ_VORTA3 with the
// declarations: each stated equation prints as the tables write it, reads back with the host's parser
// to the tree that was recorded, and is an instance of its table row.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "host/run/driver.h"
#include "host/flowsheet.h"
#include "host/parse.h"
#include "host/print.h"
#include "host/recorder.h"
#include "declarations/equations/equations.h"
#include "models/reactor/equations/procedure_sites.h"
#include "models/reactor/vorta3.h"
#include "tests/support/host_state.h"

namespace {

using namespace decl;
using R = QZ_VORTA3;
using Port = QZ_MATERIALPORTRPREV;

// The rows as the tables write them, with FLOW(X), the table's shorthand for a connection sum,
// spelled out.
std::string flows(std::string row) {
  // Each pass expands the first FLOW( left, and the replacement holds no FLOW(, so the loop ends.
  // The argument runs to the first closing parenthesis and so cannot contain one itself.
  for (size_t at; (at = row.find("FLOW(")) != std::string::npos;) {
    const size_t end = row.find(')', at);
    // For "FLOW(OUT_V)" at is 0 and end is 10, so five characters are taken from position 5,
    // giving "OUT_V"; the replace then covers all 11 characters.
    const std::string x = row.substr(at + 5, end - at - 5);
    row.replace(
        at, end + 1 - at,
        "sum[for k in " + x + ".ConnectionSet: (" + x + ".Connection(k).F * " + x + ".Connection(k).Z(c))]");
  }
  return row;
}
// Keyed by the name given to p.eq. A row added here must also be stated by one of the first two
// runs of the test below, which checks that each name was seen. QZ_Eqn573 has no row because
// procedure equations are not compared as expressions.
const std::map<std::string, std::string>& goldens() {
  static const std::map<std::string, std::string> rows = {
      {"TotalMass", "MM - (M * MW)"},
      {"MassHoldups", "MMC(c) - (MC(c) * MWS(c))"},
      {"QZ_Eqn185", "F_IN - sum[for k in IN_F.ConnectionSet: IN_F.Connection(k).F]"},
      {"QZ_Eqn186", "Z(c) - IN_F.Connection(k).Z(c)"},
      {"QZ_Eqn190", "OUT_P.Connection(k).F - F_IN"},
      {"QZ_Eqn191", "OUT_P.Connection(k).F - (F_IN * VF)"},
      {"QZ_Eqn211", flows("(FLOW(OUT_V) + (FL_OVER * X(c))) + (((FV_OVER * Y(c)) + ($MC(c) * (3600 / "
                          "TIMESCALER))) + (FLOW(OUT_L) + (FLOW(OUT_P) - (TRATE(c) + FLOW(IN_F)))))")},
      {"QZ_Eqn473", "single(OUT_HS.Q)"},
      {"QZ_Eqn252", "RES_TIME_V - min((MV / (FV_OUT + EPS)), 100)"},
      {"QZ_Eqn759", "-1.0 + CAT_DEACT"},
      {"QZ_Eqn760",
       "($CAT_DEACT * (3600 / TIMESCALER)) - ((CAT_K1 + (CAT_K2 * CAT_DEACT)) + ((CAT_K3 + (CAT_K4 * "
       "CAT_DEACT)) * "
       "((T + C_TO_K) ^ CAT_N)))"},
      {"QZ_Eqn1047", "single(RI(c))"},
  };
  return rows;
}

// The same rows, declared as a model's equation file declares them.
const Program& rows() {
  // Built once and shared by every RowsReactor, so settings such as INIT must be tested through
  // conditions in the program, not read while it is built. The blocks capture locals of this
  // initialiser by reference and so have to run before it returns.
  static const Program program = [] {
    Program p;
    const TextIndex c = p.textIndex();
    const TextIndex k = p.textIndex();
    auto m = [](auto property) { return member(property); };
    auto at = [](auto array, auto... keys) { return self<R>().at(array, keys...); };
    auto connectionSet = [](auto port) {
      return (member(port)->*&QZ_MULTIPORT_BaseType::ConnectionSet).set();
    };
    auto connection = [](auto port, TextIndex i) {
      return member(port).at(&QZ_MULTIPORT<Port>::CONNECTION, i);
    };
    // The sum binds k itself but leaves c open, so FLOW belongs inside a loop over the components,
    // as in QZ_Eqn211.
    auto FLOW = [&](auto port) {
      return sum({over(k, connectionSet(port))},
                 connection(port, k)->*&QZ_MAINPORT::F * connection(port, k).at(&QZ_MAINPORT::Z, c));
    };
    const Condition initNo = equals(m(&R::INIT), "No");
    const Condition rf = isTrue(m(&R::GLOBALRFLOW).global()) && isTrue(m(&R::PDRIVEN));

    p.eq("TotalMass", 284, m(&R::MM) - m(&R::M) * m(&R::MW));
    p.loop(over(c, components()),
           [&] { p.eq("MassHoldups", 285, at(&R::MMC, c) - at(&R::MC, c) * at(&R::MWS, c)); });
    p.when(!initNo, [&] {
      p.eq("QZ_Eqn185", 286,
           m(&R::F_IN) - sum({over(k, connectionSet(&R::IN_F))}, connection(&R::IN_F, k)->*&QZ_MAINPORT::F));
      // With a single inlet k takes one value, so components A and B give two equations. With two
      // inlets the same loop would state Z(c) twice for each component.
      p.when(sizeOf(connectionSet(&R::IN_F)) == 1, [&] {
        p.loop({over(c, components()), over(k, connectionSet(&R::IN_F))}, [&] {
          p.eq("QZ_Eqn186", 286, at(&R::Z, c) - connection(&R::IN_F, k).at(&QZ_MAINPORT::Z, c));
        });
      });
      p.loop(over(k, connectionSet(&R::OUT_P)), [&] {
        const auto phase = at(&R::P_OUTPHASE, k);
        const auto outletF = connection(&R::OUT_P, k)->*&QZ_MAINPORT::F;
        // The choice is made per outlet: P1, set to "Vapor" by the fixture, gives QZ_Eqn191, and
        // P2 is expected to give QZ_Eqn190. An outlet with any other phase states neither.
        p.when(equals(phase, "Mixed"), [&] {
           p.eq("QZ_Eqn190", 286, outletF - m(&R::F_IN));
         }).elseIf(equals(phase, "Vapor"), [&] {
          p.eq("QZ_Eqn191", 286, outletF - m(&R::F_IN) * m(&R::VF));
        });
      });
    });
    // The fixture writes TRUECOMPS as "No" while the test here is against "NO"; QZ_Eqn211 must
    // still be stated, so the two spellings have to count as equal.
    p.when(initNo &&
               oneOf(m(&R::VALIDPHASES), {"Vapor-Liquid", "Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"}) &&
               !rf && equals(m(&R::TRUECOMPS), "NO"),
           [&] {
             p.loop(over(c, components()), [&] {
               // The parentheses repeat the grouping of the golden row. Without them C++ would add
               // from left to right and record a differently shaped tree. The der() term is what
               // the row writes as $MC(c).
               p.eq("QZ_Eqn211", 287,
                    (FLOW(&R::OUT_V) + m(&R::FL_OVER) * at(&R::X, c)) +
                        ((m(&R::FV_OVER) * at(&R::Y, c) + at(&R::MC, c).der() * (3600 / m(&R::TIMESCALER))) +
                         (FLOW(&R::OUT_L) + (FLOW(&R::OUT_P) - (at(&R::TRATE, c) + FLOW(&R::IN_F))))));
             });
           });
    p.when(equals(m(&R::ISEXPORTEDSSMODEL), "Yes") &&
               oneOf(m(&R::VALIDPHASES), {"Vapor-Liquid", "Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"}),
           [&] {
             // The cap makes a quotient of 250 give a RES_TIME_V of 100. EPS keeps the division
             // defined when FV_OUT is zero, provided EPS itself is not.
             p.eq("QZ_Eqn252", 291,
                  m(&R::RES_TIME_V) - min(m(&R::MV) / (m(&R::FV_OUT) + m(&R::EPS).global()), 100));
           });
    p.when(notEmpty(connectionSet(&R::IN_HS)) && !connected(m(&R::OUT_HS)),
           [&] { p.eq("QZ_Eqn473", 307, single(m(&R::OUT_HS)->*&QZ_HEATPORT::Q)); });
    p.when(isTrue(m(&R::CALCTRUECONC_L)), [&] {
      // T, P and X are the inputs. The five arguments after them are the results, numbered from 1
      // in the equation names: three arrays over A and B and two scalars make the eight entries
      // [1_1] to [5].
      p.procedure(call<QZProc_PTRUECMP2>(
          "QZ_Eqn573", 315, 394738528,
          {arg(m(&R::T)), arg(m(&R::P)), array({over(c, components())}, at(&R::X, c)),
           array({over(c, components())}, at(&R::XLS_TR_L, c)),
           array({over(c, components())}, at(&R::XL_TR_L, c)),
           array({over(c, components())}, at(&R::XS_TR_L, c)), arg(m(&R::SFRAC_L)), arg(m(&R::TRRATIO_L))}));
    });
    p.when(equals(m(&R::CAT_CALC), "Time-dependant"), [&] {
      // Unlike when, this states both branches whatever SOLMODE is, and the expected list holds
      // both names. The condition tells them apart by value: SOLMODE 1 gives 0, below 1e-05, and
      // selects the derivative form, while SOLMODE 0 gives 1 and selects CAT_DEACT = 1.
      p.conditional(
          "QZ_If365", abs(-1.0 + m(&R::SOLMODE)) >= 1e-05,
          [&] { p.eq("QZ_Eqn759", 329, -1.0 + m(&R::CAT_DEACT)); },
          [&] {
            p.eq("QZ_Eqn760", 329,
                 m(&R::CAT_DEACT).der() * (3600 / m(&R::TIMESCALER)) -
                     ((m(&R::CAT_K1) + m(&R::CAT_K2) * m(&R::CAT_DEACT)) +
                      (m(&R::CAT_K3) + m(&R::CAT_K4) * m(&R::CAT_DEACT)) *
                          pow(m(&R::T) + m(&R::C_TO_K).global(), m(&R::CAT_N))));
          });
    });
    p.when(namesNoStructure(m(&R::OPENFR)),
           [&] { p.loop(over(c, components()), [&] { p.eq("QZ_Eqn1047", 347, single(at(&R::RI, c))); }); });
    return p;
  }();
  return program;
}

// The reactor with the rows above in place of its own equations.
class RowsReactor : public QZ_VORTA3 {
 public:
  RowsReactor() : QZ_VORTA3(true, nullptr) {}
  // Calls the generic model's version, skipping the one in QZ_VORTA3, so that the reactor's own
  // equations are not stated beside these rows. JacPattern has to skip it in the same way and use
  // the same program and group base.
  int SetUpEquations() override {
    return decl::setUpEquations(*this, QZ_GENERICMODEL::SetUpEquations(), rows(), m_pOwner, m_groupBase,
                                m_ownEqnCount);
  }
  int JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) override {
    return decl::jacPattern(
        *this, p, q, [&] { return QZ_GENERICMODEL::JacPattern(p, q, r); }, rows(), m_groupBase,
        m_nPatternEntries);
  }
};

// A failed ASSERT returns from this helper only; the caller carries on with the failure recorded.
void setText(QZ_VarParamProp& p, const char* text) {
  std::string why;
  ASSERT_TRUE(p.SetUserText(text, &why)) << p.DisplayName() << ": " << why;
}

class ReactorRows : public testsupport::HostStateTest {
 protected:
  void SetUp() override {
    HostStateTest::SetUp();
    reactor = new RowsReactor();
    // The fixture holds its own reference for the whole test, and TearDown gives it back with
    // Release instead of delete.
    reactor->AddRef();
    // A quote ends each name in the list, so this text gives the two components A and B.
    setText(reactor->ComponentList, "A\"B\"");
    // The connections decide which rows appear: exactly one inlet for QZ_Eqn186, two product
    // outlets so that both phase branches are taken, and a heat inlet for QZ_Eqn473.
    ASSERT_NE(reactor->IN_F.CreateConnectionPort("S1", 0), nullptr);
    ASSERT_NE(reactor->OUT_P.CreateConnectionPort("P1", 0), nullptr);
    ASSERT_NE(reactor->OUT_P.CreateConnectionPort("P2", 0), nullptr);
    ASSERT_NE(reactor->OUT_V.CreateConnectionPort("V1", 0), nullptr);
    ASSERT_NE(reactor->IN_HS.CreateConnectionPort("H1", 0), nullptr);
    setText(reactor->VALIDPHASES, "Vapor-Liquid");
    setText(reactor->ISEXPORTEDSSMODEL, "Yes");
    setText(reactor->CALCTRUECONC_L, "TRUE");
    setText(reactor->CAT_CALC, "Time-dependant");
    setText(reactor->TRUECOMPS, "No");
  }
  void TearDown() override {
    // Released before the base TearDown, the reverse of SetUp, so the reactor lets go while the
    // host state is still in place.
    reactor->Release();
    HostStateTest::TearDown();
  }

  // Runs the lifecycle with INIT as given and checks every stated equation against its row; returns
  // the names stated.
  std::vector<std::string> stateWith(const char* init) {
    setText(reactor->INIT, init);
    std::vector<std::string> problems;
    tekmo::prepare(*reactor, problems);
    // The phase is set after prepare and before stateEquations, which is where the branch on it is
    // taken.
    if (auto* phase = reactor->P_OUTPHASE.Find("P1")) setText(*phase, "Vapor");
    tekmo::stateEquations(*reactor, problems);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();

    std::vector<std::string> names;
    for (const auto& eq : reactor->Equations().equations()) {
      names.push_back(eq.name);
      // The name is already kept, so procedure entries still count in the returned list although
      // they have no expression to compare.
      if (eq.procedure) continue;
      SCOPED_TRACE(eq.name);
      std::string error;
      const auto recorded = tekmo::treeOf(eq.nodes, reactor, true, &error);
      EXPECT_TRUE(recorded) << error;
      if (!recorded) continue;
      const std::string printed = tekmo::printStated(eq, reactor);
      const auto reread = tekmo::parseExpression(printed, &error);
      EXPECT_TRUE(reread) << printed << ": " << error;
      // Printing and parsing must lose nothing: the reread tree has to equal the recorded one,
      // grouping included.
      if (reread) {
        EXPECT_TRUE(tekmo::sameTree(*reread, *recorded)) << printed;
      }
      const auto row = goldens().find(eq.name);
      // EXPECT with a continue, since gtest's ASSERT macros cannot be used in a function that
      // returns a value.
      EXPECT_NE(row, goldens().end());
      if (row == goldens().end()) continue;
      // The row is a pattern rather than a literal text: the single MassHoldups row has to match
      // the equations for both A and B.
      const auto pattern = tekmo::parseExpression(row->second, &error);
      EXPECT_TRUE(pattern) << row->second << ": " << error;
      if (pattern) {
        EXPECT_TRUE(tekmo::matches(*pattern, *recorded)) << printed << "\nagainst " << row->second;
      }
    }
    return names;
  }

  RowsReactor* reactor = nullptr;
};

TEST_F(ReactorRows, EveryShapePrintsAsItsRowAndReadsBack) {
  std::set<std::string> seen;
  const auto mixing = stateWith("Yes");
  // The order is that of the declarations, with loops unrolled in place, so moving a declaration
  // or adding a connection changes this list.
  EXPECT_EQ(mixing,
            (std::vector<std::string>{"TotalMass",      "MassHoldups",    "MassHoldups",    "QZ_Eqn185",
                                      "QZ_Eqn186",      "QZ_Eqn186",      "QZ_Eqn191",      "QZ_Eqn190",
                                      "QZ_Eqn252",      "QZ_Eqn473",      "QZ_Eqn573[1_1]", "QZ_Eqn573[1_2]",
                                      "QZ_Eqn573[2_1]", "QZ_Eqn573[2_2]", "QZ_Eqn573[3_1]", "QZ_Eqn573[3_2]",
                                      "QZ_Eqn573[4]",   "QZ_Eqn573[5]",   "QZ_Eqn759",      "QZ_Eqn760",
                                      "QZ_Eqn1047",     "QZ_Eqn1047"}));
  seen.insert(mixing.begin(), mixing.end());
  // This run supplies QZ_Eqn211, the one golden row that INIT "Yes" leaves out.
  const auto balances = stateWith("No");
  seen.insert(balances.begin(), balances.end());
  for (const auto& [name, row] : goldens()) EXPECT_TRUE(seen.count(name)) << name << " was never stated";
  // Shows QZ_Eqn473 present while the outlet is unconnected, so that its absence below can be put
  // down to Connect.
  EXPECT_NE(std::find(balances.begin(), balances.end(), "QZ_Eqn473"), balances.end());
  reactor->OUT_HS.Connect();  // a connected heat outlet takes its duty from the stream
  const auto connected = stateWith("No");
  EXPECT_EQ(std::find(connected.begin(), connected.end(), "QZ_Eqn473"), connected.end());

  // The procedure's array arguments went over in component order, each array after its extent.
  bool arrays = false;
  // One matching call among those recorded is enough.
  for (const auto* e : tekmo::recorder().of(tekmo::EventKind::Procedure))
    arrays = arrays || e->detail.find("X(\"A\"), X(\"B\")") != std::string::npos;
  EXPECT_TRUE(arrays);
}

}  // namespace
