/*
 * Drives procedure objects through their two phases, counting and then stating equations, and
 * compares what the model or structure holds afterwards. A counting object reports nonzeros and
 * moves a running count. A second object built for the same arguments then states one equation per
 * output element and registers the call. Both phases must end at the same count and the same
 * number of terms, because the caller sizes its storage from the first. The equations and the
 * registered call share ownership of the procedure object through its reference count, so several
 * tests also check who still holds it after the caller's Release.
 */
#include "host/procedure_print.h"
#include "tests/procedures/procedure_fixtures.h"

namespace proctest {
namespace {

// What the host was told: each procedure equation's name, sequence and terms.
struct Stated {
  std::string name;
  // Position within one call, starting at 1. It is separate from the stored index, which continues
  // from the caller's running count.
  int sequence;
  // Borrowed pointers into the model under test, compared by identity, so they are only meaningful
  // while that model lives.
  std::vector<const QZ_VarParam*> terms;
};

// Copies the host's records into plain values so that a whole term list can be compared with one
// expectation, order included.
std::vector<Stated> stated(QZ_ModelType& m) {
  std::vector<Stated> out;
  for (const auto& eq : m.Equations().equations()) {
    Stated s{eq.name, eq.sequence, {}};
    for (const auto& n : eq.nodes) s.terms.push_back(n.var);
    out.push_back(s);
  }
  return out;
}

// The cast is to a reference, so a stored object of another type throws and fails the test instead
// of giving a null to dereference.
std::vector<std::string> suffixes(QZ_ModelType& m) {
  std::vector<std::string> out;
  for (const auto& eq : m.Equations().equations())
    out.push_back(dynamic_cast<const QZ_ProcedureEquationType&>(*eq.object).Suffix());
  return out;
}

// Gives null if the object is no QZ_VarParam; the null then takes part in the term comparison and
// shows up as a mismatch.
const QZ_VarParam* asVar(QZ_VarParamProp* p) { return dynamic_cast<const QZ_VarParam*>(p); }

// A flash over two components called from "QZ_Eqn767": one equation per output element, each named
// after the calling equation, with the output element first and the input solver variables after it.
TEST_F(ProcedureTest, EquationsFollowTheOutputElements) {
  // Stored offsets are the call's group less this static value: group 43 here gives 43 - 40 = 3,
  // the offset expected in the registration, the equations and the call. It has to be set before
  // the first counting call.
  QZ_ModelType::m_stLastGroup = 40;
  Caller m;
  QZ_COMPONENTLISTNAME list;
  const auto comps = labels({"A", "B"});
  // Inputs come first, then outputs: T, VF and Z go in, P, Y, X, H and S come out.
  const Args args = {scalar(m.var("T")),
                     scalar(m.param("VF")),
                     array({2}, m.vars("Z", comps)),
                     scalar(m.var("P")),
                     array({2}, m.vars("Y", comps)),
                     array({2}, m.vars("X", comps)),
                     scalar(m.var("H")),
                     scalar(m.var("S"))};
  // Starting at 10 and not 0 shows that the count is added to and not overwritten: seven equations
  // take it to 17.
  int counted = 10;
  int64_t nonzeros = 0;
  {
    // The counting object lives on the stack in its own scope; no equation refers to it, so it can
    // go before the real call is built.
    QZProc_PFLASHTV counting(true, QZProc_PFLASHTV::kSetMode, &list);
    pass(counting, args);
    nonzeros = counting.CountProcedureNonZeros(&m, 43, counted);
  }
  EXPECT_EQ(counted, 17);
  // Seven output elements (P, two Y, two X, H, S) times four terms each: the output itself, T,
  // Z("A") and Z("B").
  EXPECT_EQ(nonzeros, 7 * 4);
  ASSERT_EQ(m.Equations().registration().size(), 1u);
  EXPECT_EQ(m.Equations().registration()[0].offset, 3);

  // 64 entries are more than the 28 needed. The cursors p and q are advanced by the call, which is
  // why their distance from the start can be checked below.
  std::vector<int64_t> pbuf(64, -1), qbuf(64, -1);
  m.Equations().setPatternBuffers(pbuf.data(), pbuf.data() + 64, qbuf.data(), qbuf.data() + 64);
  int64_t* p = pbuf.data();
  int64_t* q = qbuf.data();
  int count = 10;
  // Created on the heap because its lifetime is governed by the reference count. After the Release
  // below, the equations keep it alive, so proc may still be read further down.
  auto* proc = new QZProc_PFLASHTV(false, QZProc_PFLASHTV::kSetMode, &list);
  passTwice(*proc, args);
  proc->AddProcedureEquations(43, 767, p, q, count, &m, "QZ_Eqn767", 1);
  proc->Release();

  EXPECT_EQ(count, counted);
  EXPECT_EQ(p - pbuf.data(), nonzeros);  // one pattern entry per term, as many as were counted
  EXPECT_EQ(q - qbuf.data(), nonzeros);
  const auto* T = asVar(args[0].var);
  const auto* Z = args[2].elements.data();
  const std::vector<const QZ_VarParam*> inputs = {T, asVar(Z[0]), asVar(Z[1])};  // VF is no solver variable
  const std::vector<QZ_VarParamProp*> outputs = {
      args[3].var,         args[4].elements[0], args[4].elements[1], args[5].elements[0],
      args[5].elements[1], args[6].var,         args[7].var};
  const std::vector<std::string> names = {"[1]", "[2_1]", "[2_2]", "[3_1]", "[3_2]", "[4]", "[5]"};
  const auto eqs = stated(m);
  ASSERT_EQ(eqs.size(), 7u);
  for (size_t k = 0; k < eqs.size(); ++k) {
    SCOPED_TRACE(names[k]);
    EXPECT_EQ(eqs[k].name, "QZ_Eqn767" + names[k]);
    EXPECT_EQ(eqs[k].sequence, static_cast<int>(k) + 1);
    // The output element leads, and the inputs follow in argument order; the comparison fails if
    // that order changes.
    std::vector<const QZ_VarParam*> terms = {asVar(outputs[k])};
    terms.insert(terms.end(), inputs.begin(), inputs.end());
    EXPECT_EQ(eqs[k].terms, terms);
    const auto& stored = m.Equations().equations()[k];
    // The index continues from the caller's count, so these equations hold 10 to 16 while their
    // sequence runs from 1 to 7.
    EXPECT_EQ(stored.index, 10 + static_cast<int>(k));
    EXPECT_EQ(stored.offset, 3);
    const auto& object = dynamic_cast<const QZ_ProcedureEquationType&>(*stored.object);
    EXPECT_EQ(object.Index(), stored.index);
    EXPECT_EQ(object.Site(), 767);
    EXPECT_EQ(object.Flag(), 1);
    EXPECT_EQ(object.CallingName(), "QZ_Eqn767");
    EXPECT_EQ(object.OutputElement(), outputs[k]);
  }
  ASSERT_EQ(m.Equations().procedureCalls().size(), 1u);
  const auto& call = m.Equations().procedureCalls()[0];
  // Cast to the base type that the call stores, so both sides compare as the same pointer type.
  EXPECT_EQ(call.procedure, static_cast<QZ_ProcedureType*>(proc));
  EXPECT_EQ(call.offset, 3);
  EXPECT_EQ(call.end - call.begin, 7u);
  // An array prints its extent before its elements, a scalar just its name, and the mode set at
  // construction appears after the routine and library.
  EXPECT_EQ(tekmo::describeProcedure(*proc, &m),
            "QZProc_PFLASHTV VX55IF_gpi2tv@pbx mode 100 in (T, VF, [2: Z(\"A\"), Z(\"B\")]) out (P, "
            "[2: Y(\"A\"), Y(\"B\")], [2: X(\"A\"), X(\"B\")], H, S)");
  EXPECT_EQ(errorCount(), 0u);
}

// Output numbers count the output arguments from 1; element numbers run over all elements of an
// array output, whatever its number of dimensions, in the order they were passed.
TEST_F(ProcedureTest, SuffixNumbersAreWrittenInFull) {
  Caller m;
  QZ_COMPONENTLISTNAME list;
  // The first index runs fastest: "1, 1", "2, 1", "3, 1", then "1, 2". The element printed as
  // [3_4] below is therefore RSEG("1, 2").
  std::vector<std::string> seg;
  for (int a = 1; a <= 4; ++a)
    for (int s = 1; s <= 3; ++s) seg.push_back(std::to_string(s) + ", " + std::to_string(a));
  const Args reaction = {scalar(m.var("T")),
                         scalar(m.var("P")),
                         array({2}, m.vars("Z", labels({"A", "B"}))),
                         array({1}, m.vars("POLSCALAR", {"1"})),
                         array({3, 4}, m.vars("POLSEG", seg)),
                         array({1}, m.texts("REACTIONS", {"1"})),
                         array({2}, m.vars("RI", labels({"A", "B"}))),
                         array({1}, m.vars("RSCALAR", {"1"})),
                         array({3, 4}, m.vars("RSEG", seg))};
  // One input, eleven scalar outputs and one array output, so that the output numbers reach two
  // digits.
  Args twelve = {scalar(m.var("U"))};
  for (int k = 1; k <= 11; ++k) twelve.push_back(scalar(m.var(("O" + std::to_string(k)).c_str())));
  twelve.push_back(array({3}, m.vars("W", {"1", "2", "3"})));

  int count = 0;
  int64_t* p = nullptr;
  int64_t* q = nullptr;
  auto* proc = new QZProc_PREACTIONP_MOL(false, 0, &list);
  passTwice(*proc, reaction);
  proc->AddProcedureEquations(0, 1042, p, q, count, &m, "QZ_Eqn1042", 0);
  proc->Release();
  // RSCALAR has a single element but is passed as an array, so it gets [2_1]; a scalar argument
  // would give [2].
  std::vector<std::string> expected = {"[1_1]", "[1_2]", "[2_1]"};
  for (int l = 1; l <= 12; ++l) expected.push_back("[3_" + std::to_string(l) + "]");
  EXPECT_EQ(suffixes(m), expected);

  // Drops the first call's equations so that the suffixes read next belong to the second call
  // alone. The running count is not reset.
  m.Equations().clearExpressions();
  auto* wide = new QZProc_PTWELVE(false, 0);
  passTwice(*wide, twelve);
  wide->AddProcedureEquations(0, 9, p, q, count, &m, "E", 0);
  wide->Release();
  expected.clear();
  for (int k = 1; k <= 11; ++k) expected.push_back("[" + std::to_string(k) + "]");
  for (int l = 1; l <= 3; ++l) expected.push_back("[12_" + std::to_string(l) + "]");
  EXPECT_EQ(suffixes(m), expected);
  EXPECT_EQ(m.Equations().equations().back().name, "E[12_3]");
  // The first call adds 2 + 1 + 12 = 15 equations and the second 11 + 3 = 14, so count ends at 29.
  EXPECT_EQ(count, 15 + 14);
  EXPECT_EQ(errorCount(), 0u);
}

// Two outputs over nine solver-variable inputs (and one parameter): two equations, 2 x (9 + 1)
// nonzeros, and exactly as many terms.
TEST_F(ProcedureTest, NonZerosCountOutputAndSolverInputs) {
  Caller m;
  QZ_COMPONENTLISTNAME list;
  // T, P and the seven Y elements are the nine solver inputs; TREF is a parameter and adds no
  // nonzero.
  const Args args = {scalar(m.var("T")),
                     scalar(m.var("P")),
                     array({7}, m.vars("Y", labels({"A", "B", "C", "D", "E", "F", "G"}))),
                     scalar(m.param("TREF")),
                     scalar(m.var("H")),
                     scalar(m.var("CP"))};
  int count = 3;
  QZProc_PENTH_VAP counting(true, 0, &list);
  pass(counting, args);
  EXPECT_EQ(counting.CountProcedureNonZeros(&m, 5, count), 20);
  EXPECT_EQ(count, 5);

  // Back to the same starting value, so that counting and stating must both arrive at 3 + 2 = 5.
  count = 3;
  int64_t* p = nullptr;
  int64_t* q = nullptr;
  auto* proc = new QZProc_PENTH_VAP(false, 0, &list);
  passTwice(*proc, args);
  proc->AddProcedureEquations(5, 1, p, q, count, &m, "QZ_Eqn4", 0);
  proc->Release();
  size_t terms = 0;
  for (const auto& eq : m.Equations().equations()) terms += eq.nodes.size();
  EXPECT_EQ(count, 5);
  EXPECT_EQ(terms, 20u);
}

// An array output of extent 0 gives no equation, the other outputs keep their numbers and the
// sequence stays unbroken; a call with no output element at all is registered without a procedure.
TEST_F(ProcedureTest, EmptyOutputsGiveNoEquations) {
  Caller m;
  QZ_COMPONENTLISTNAME list;
  // Z, Y and X are all empty, which covers an empty input as well as empty outputs.
  const Args flash = {scalar(m.var("T")), scalar(m.var("VF")), array({0}, {}),     scalar(m.var("P")),
                      array({0}, {}),     array({0}, {}),      scalar(m.var("H")), scalar(m.var("S"))};
  int count = 0;
  int64_t* p = nullptr;
  int64_t* q = nullptr;
  auto* proc = new QZProc_PFLASHTV(false, 100, &list);
  passTwice(*proc, flash);
  // One slot for each of the five scalars T, VF, P, H and S; the empty arrays take none.
  EXPECT_EQ(proc->WorkSize(), 5);
  proc->AddProcedureEquations(0, 767, p, q, count, &m, "QZ_Eqn767", 0);
  proc->Release();
  EXPECT_EQ(suffixes(m), (std::vector<std::string>{"[1]", "[4]", "[5]"}));
  const auto eqs = stated(m);
  ASSERT_EQ(eqs.size(), 3u);
  // The last equation is third in sequence although its suffix is [5]: numbering by argument and
  // numbering by equation part ways here.
  EXPECT_EQ(eqs[2].sequence, 3);

  // Also removes the flash's registered call; otherwise the single call expected below would be
  // two.
  m.Equations().clearExpressions();
  count = 12;
  int counted = 12;
  QZProc_PMOLWEIGHTS counting(true, 0, &list);
  pass(counting, {array({0}, {})});
  EXPECT_EQ(counting.CountProcedureNonZeros(&m, 2, counted), 0);
  EXPECT_EQ(counted, 12);
  auto* empty = new QZProc_PMOLWEIGHTS(false, 0, &list);
  passTwice(*empty, {array({0}, {})});
  empty->AddProcedureEquations(2, 751, p, q, count, &m, "QZ_Eqn751", 0);
  // With no equations and a null procedure in the registered call, the creator holds the only
  // reference. The object is gone after this line and must not be touched.
  EXPECT_EQ(empty->Release(), 0u);  // nothing holds it: gone with the caller's reference
  EXPECT_EQ(count, 12);
  EXPECT_TRUE(m.Equations().equations().empty());
  ASSERT_EQ(m.Equations().procedureCalls().size(), 1u);
  // Code that walks the registered calls has to allow for a null procedure; the group is still
  // recorded.
  EXPECT_EQ(m.Equations().procedureCalls()[0].procedure, nullptr);
  EXPECT_EQ(m.Equations().procedureCalls()[0].group, 2);
  EXPECT_EQ(errorCount(), 0u);
}

class Structure : public QZ_GENERICSTRUCTURE {
 public:
  // MODE is constructed before this body runs, so it already exists when it is added as a property
  // under its name.
  Structure() : QZ_GENERICSTRUCTURE(false, nullptr) {
    Construct();
    MODE.AddProperty(this, "MODE", nullptr, 0, false);
  }
  QZ_REALVARIABLE MODE{true};
};

// The structure forms do what the model forms do, through the structure's own interfaces; the count
// goes to the owner model when there is one.
TEST_F(ProcedureTest, StructureFormsAndTheCountContainer) {
  Structure s;
  Caller owner;
  // A model passed as owner wins over the structure; with a null owner the structure takes the
  // count itself.
  EXPECT_EQ(QZ_ProcedureCountContainer(&owner, &s), &owner);
  EXPECT_EQ(QZ_ProcedureCountContainer(nullptr, &s), &s);
  Structure other;
  EXPECT_EQ(QZ_ProcedureCountContainer(&other, &s), &s);  // only a model takes the count

  int count = 0;
  QZProc_PSOLMODE counting(true, 0);
  pass(counting, {scalar(&s.MODE)});
  // The explicit cast selects the structure form of the call. The one argument is an output with
  // no inputs beside it, hence a single nonzero.
  EXPECT_EQ(counting.CountProcedureNonZeros(static_cast<QZ_StructureType*>(&s), 1, count), 1);
  EXPECT_EQ(s.Equations().registration().size(), 1u);

  count = 0;
  int64_t* p = nullptr;
  int64_t* q = nullptr;
  auto* proc = new QZProc_PSOLMODE(false, 0);
  passTwice(*proc, {scalar(&s.MODE)});
  proc->AddProcedureEquations(1, 2, p, q, count, &s, "solmode", 0);
  proc->Release();
  EXPECT_EQ(count, 1);
  ASSERT_EQ(s.Equations().equations().size(), 1u);
  EXPECT_EQ(s.Equations().equations()[0].name, "solmode[1]");
  EXPECT_EQ(s.Equations().procedureCalls().size(), 1u);
}

// The caller's Release leaves the object to the host's equations and registered call; the host's
// record shows the mode, the class, the arguments with their constants, the identifier and suffixes.
TEST_F(ProcedureTest, HostKeepsTheObjectAndRecordsTheCall) {
  Caller m;
  // Only AV("VAPOR") is passed on, as a scalar, so it is printed with its label but its equation
  // is plain [1].
  const auto av = m.vars("AV", labels({"VAPOR", "LIQUID"}));
  const Args args = {real(1.0),
                     scalar(m.var("P")),
                     scalar(m.var("F_MAX")),
                     scalar(m.var("P_MIN")),
                     scalar(m.var("P_MAX")),
                     scalar(m.var("DEL_PL")),
                     scalar(m.var("DEL_PU")),
                     integer(0),
                     scalar(av[0]),
                     scalar(m.var("FV_OVER"))};
  // Taken after the model and its variables exist and before the procedure does, so the later
  // comparison covers just the procedure, its equations and its call.
  const int64_t live = tekmo::allocationStats().live();
  int count = 0;
  int64_t* p = nullptr;
  int64_t* q = nullptr;
  auto* proc = new QZProc_PCHAIRX(false, QZProc_PCHAIRX::kSetMode);
  EXPECT_EQ(proc->RefCount(), 1u);
  passTwice(*proc, args);
  proc->AddProcedureEquations(0, 284, p, q, count, &m, "QZ_Eqn284", 0);
  EXPECT_EQ(proc->RefCount(), 4u);  // the creator, two equations, the registered call
  EXPECT_EQ(proc->Release(), 3u);

  const std::string call =
      "QZProc_PCHAIRX VX55IF_spchrx@Runvex mode 5 in (1.0, P, F_MAX, P_MIN, P_MAX, DEL_PL, DEL_PU, 0) "
      "out (AV(\"VAPOR\"), FV_OVER)";
  // A reference into the model's own list, to be read only before clearExpressions below.
  const auto& eqs = m.Equations().equations();
  ASSERT_EQ(eqs.size(), 2u);
  EXPECT_EQ(tekmo::printProcedureEquation(dynamic_cast<const QZ_ProcedureEquationType&>(*eqs[1].object), &m),
            "QZ_Eqn284[2] = " + call + " element FV_OVER");

  const auto events = tekmo::recorder().of(tekmo::EventKind::Procedure);
  // One SetMode event from construction, then one per output. With SetMode at position 0,
  // events[k] is the equation with suffix [k].
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]->outcome, "SetMode");
  EXPECT_EQ(events[0]->object, static_cast<const void*>(static_cast<QZ_ProcedureType*>(proc)));
  EXPECT_FALSE(events[0]->flag);
  EXPECT_EQ(events[0]->number, 5);
  EXPECT_EQ(events[0]->detail, "VX55IF_spchrx@Runvex");
  for (int k = 1; k <= 2; ++k) {
    const tekmo::Event& e = *events[k];
    EXPECT_EQ(e.outcome, "equation");
    EXPECT_EQ(e.name, "QZ_Eqn284[" + std::to_string(k) + "]");
    EXPECT_EQ(e.facet, "[" + std::to_string(k) + "]");
    EXPECT_EQ(e.valueKind, "QZProc_PCHAIRX");
    EXPECT_EQ(e.number, 284);
    EXPECT_EQ(e.stmt, k);
    EXPECT_EQ(e.container, static_cast<const void*>(static_cast<QZ_Containable*>(&m)));
    // Only the first equation's event carries the full call description; those after it leave the
    // detail empty.
    EXPECT_EQ(e.detail, k == 1 ? call : "");
  }

  m.Equations().clearExpressions();
  // The caller has already released its reference, so clearing the equations and the call must
  // bring the count back to its starting level.
  EXPECT_EQ(tekmo::allocationStats().live(), live);  // the last holder freed it
  EXPECT_EQ(errorCount(), 0u);
}

// The log is read after the call's objects went: its first equation still describes the call.
TEST_F(ProcedureTest, CallDescriptionOutlivesTheProcedure) {
  Caller m;
  int count = 0;
  int64_t* p = nullptr;
  int64_t* q = nullptr;
  auto* proc = new QZProc_PCHAIRX(false, QZProc_PCHAIRX::kSetMode);
  passTwice(*proc, {real(2.5), scalar(m.var("P")), scalar(m.var("F_MAX")), scalar(m.var("P_MIN")),
                    scalar(m.var("P_MAX")), scalar(m.var("DEL_PL")), scalar(m.var("DEL_PU")), integer(1),
                    scalar(m.var("AV")), scalar(m.var("FV_OVER"))});
  proc->AddProcedureEquations(0, 9, p, q, count, &m, "QZ_Eqn9", 0);
  // Taken while the object is still held, because proc may not be used once the equations are
  // cleared below.
  const std::string call = tekmo::describeProcedure(*proc);
  proc->Release();
  m.Equations().clearExpressions();

  std::vector<const tekmo::Event*> equations;
  // Skips the SetMode event, which has the same kind but is no equation.
  for (const tekmo::Event* e : tekmo::recorder().of(tekmo::EventKind::Procedure))
    if (e->outcome == "equation") equations.push_back(e);
  ASSERT_EQ(equations.size(), 2u);
  EXPECT_EQ(equations[0]->detail, call);
  EXPECT_EQ(equations[1]->name, "QZ_Eqn9[2]");
  EXPECT_EQ(equations[1]->facet, "[2]");
  EXPECT_EQ(equations[1]->detail, "");
}

// When no memory is left for an equation object the call stops there, says so and registers nothing.
TEST_F(ProcedureTest, RefusedEquationObjectStopsTheCall) {
  Caller m;
  auto* proc = new QZProc_PSOLMODE(false, 0);
  EXPECT_EQ(proc->ArgumentCount(), 1);
  passTwice(*proc, {scalar(m.var("X"))});
  // Armed only after the procedure exists and its arguments are passed, so the first allocation to
  // fail is the one for the equation object.
  tekmo::failAllocationNumber(1);
  int count = 0;
  int64_t* p = nullptr;
  int64_t* q = nullptr;
  proc->AddProcedureEquations(0, 1, p, q, count, &m, "E", 0);
  EXPECT_EQ(proc->ArgumentStatus(), kProcedureArgumentError);
  // The count must not move for an equation that was never stated, or later indices would leave a
  // gap.
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(m.Equations().procedureCalls().empty());
  EXPECT_EQ(errorCount(), 2u);  // the refused allocation and the call
  // The failed call took no lasting reference, so the creator's Release is the last one and frees
  // the object.
  EXPECT_EQ(proc->Release(), 0u);
}

}  // namespace
}  // namespace proctest
