/*
 * Implements a small library of flowsheet models, their ports and a procedure call, as a host
 * would load them. ExecuteAssignments fills the index sets that decide which elements exist, so it
 * has to come before the equations. SetUpEquations then counts rows and nonzeros, and JacPattern
 * writes the same rows in the same order, each starting from the base class's count. The tank
 * model also shares m_groupBase between the two, set by the first and read by the second. A
 * separate group of helpers takes memory or burns processor time on request, driven by the tank's
 * LOAD and LOADSIZE.
 */
#include "tests/testlib/testlib.h"

#include <time.h>

#include <cstring>

#include "host/time_spent.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace testlib {

namespace {
// A procedure equation as the host receives it: its name is the calling equation's plus the suffix.
class Equation : public QZ_EquationType {
 public:
  // Each equation holds its own reference on the procedure, so the procedure outlives the
  // creator's Release for as long as an equation still points at it.
  Equation(QZ_ProcedureType* proc, std::string name) : m_proc(proc), m_name(std::move(name)) {
    m_proc->AddRef();
  }
  ~Equation() override { m_proc->Release(); }
  const char* EquationName() const override { return m_name.c_str(); }
  // Memory comes from MyAllocate and goes back through MyFree, even when the equation is deleted
  // through a base pointer, because the destructor is virtual. A null block must become bad_alloc:
  // a throwing operator new may not return null.
  static void* operator new(size_t size) {
    if (void* block = MyAllocate(size)) return block;
    throw std::bad_alloc();
  }
  static void operator delete(void* block) noexcept { MyFree(block); }

 private:
  QZ_ProcedureType* m_proc;
  std::string m_name;
};

// The model that procedure counts set group limits on: the owner when it is a model, else the caller.
QZ_ModelType* procedureModel(QZ_ModelType& self) {
  // The cast also gives null when there is no parent, so a free-standing model falls back to
  // itself.
  auto* owner = dynamic_cast<QZ_ModelTypeEx*>(self.Parent());
  return owner ? static_cast<QZ_ModelType*>(owner) : &self;
}
}  // namespace

// ---- Procedure ----------------------------------------------------------------------------------

Procedure::Procedure(bool counting, int mode, const char* routine, const char* library,
                     std::vector<Argument> inputs, std::vector<QZ_VarParam*> outputs)
    : m_routine(routine), m_library(library), m_inputs(std::move(inputs)), m_outputs(std::move(outputs)) {
  SetMode(counting, mode);
}

// Lists the inputs first and the outputs after them, each in stored order. An input without a
// variable is marked constant and has no elements; a variable or an output carries exactly one
// element.
std::vector<tekmo::ProcedureArgument> Procedure::Arguments() const {
  std::vector<tekmo::ProcedureArgument> out;
  for (const auto& a : m_inputs) {
    tekmo::ProcedureArgument arg;
    arg.constant = !a.var;
    arg.value = a.constant;
    if (a.var) arg.elements.push_back(a.var);
    out.push_back(std::move(arg));
  }
  for (QZ_VarParam* v : m_outputs) {
    tekmo::ProcedureArgument arg;
    arg.output = true;
    arg.elements.push_back(v);
    out.push_back(std::move(arg));
  }
  return out;
}

// Each output gets one equation, holding that output and every solver variable among the inputs.
// With 2 outputs and 4 solver inputs, count rises by 2 and the result is 2 * (4 + 1) = 10.
// Constants and non-solver inputs add nothing. AddProcedureEquations applies the same test, so the
// two must change together.
int64_t Procedure::CountProcedureNonZeros(QZ_ModelType* model, int group, int& count) {
  model->SetGroupLimits(group);
  int64_t solver = 0;
  for (const auto& a : m_inputs) solver += a.var && a.var->IsSolverVariable();
  count += static_cast<int>(m_outputs.size());
  return static_cast<int64_t>(m_outputs.size()) * (solver + 1);
}

void Procedure::AddProcedureEquations(int group, int site, int64_t*& p, int64_t*& q, int& count,
                                      QZ_ModelTypeEx* model, const char* name, int) {
  (void)site;
  // Outputs are numbered from 1 both here and in the name suffix: a call named QZ_Eqn284 with two
  // outputs gives QZ_Eqn284[1] and QZ_Eqn284[2].
  int sequence = 1;
  for (size_t k = 0; k < m_outputs.size(); ++k, ++sequence) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "[%zu]", k + 1);
    model->AddEquation(new Equation(this, std::string(name) + suffix), count, group);
    // AddEquation has already raised count, so the row just added is count - 1.
    const int e = count - 1;
    model->AddProcExpression(this, sequence, e, name);
    model->AddTerm(*m_outputs[k], p, q, e);
    for (const auto& a : m_inputs)
      if (a.var && a.var->IsSolverVariable()) model->AddTerm(*a.var, p, q, e);
  }
  // With no outputs there is no equation to hold the procedure, and null is passed in its place.
  model->AddProcCall(m_outputs.empty() ? nullptr : this, group);
}

// ---- PROPS --------------------------------------------------------------------------------------

QZ_PROPS::QZ_PROPS(bool withProperties, QZ_Container* owner) : QZ_GENERICMODEL(false, owner) {
  // Without properties the object stops before Construct, and T, P and Y stay unregistered.
  if (!withProperties) return;
  Construct();
  // Properties are registered on the owner when there is one, otherwise on the object itself, as
  // for the one PROPSFactory makes.
  QZ_Container* c = owner ? owner : this;
  T.AddProperty(c, "T", "Temperature", 0, false);
  P.AddProperty(c, "P", "Pressure", 0, false);
  Y.AddProperty(c, "Y", "Mole fractions", 0, false);
}

void QZ_PROPS::SetDims() {
  QZ_GENERICMODEL::SetDims();
  Y.SetDim(ComponentList);
}

// A negative count from the base is handed straight back before any group is touched. Otherwise
// one row is added, in the group after the base's last, with a nonzero for each component that has
// a Y element.
int QZ_PROPS::SetUpEquations() {
  int count = QZ_GENERICMODEL::SetUpEquations();
  if (count < 0) return count;
  const int base = QZ_ModelType::m_stLastGroup;
  SetGroupLimits(base + 1);
  ++count;
  QZ_StringSetIter c(ComponentList.fv());
  while (c.Next())
    if (auto* y = dynamic_cast<QZ_VarParam*>(Y.Find(*c))) AddNonZero(*y);
  return SetLocalEqnCount(count);
}

// Writes the row counted in SetUpEquations, operators before operands: -1.0 plus the sum of Y. For
// components A and B it reads -1 + Y(A) + Y(B).
int QZ_PROPS::JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) {
  ResetExpressions();
  int count = QZ_GENERICMODEL::JacPattern(p, q, r);
  const int base = QZ_ModelType::m_stLastGroup;
  // Saved before AddEquation raises count, since the operators and terms below need the index of
  // this row.
  const int n = count;
  AddEquation("SumY", count, base + 1);
  AddOp(EOP_PLUS, n);
  AddTerm(-1.0, n);
  AddOp(EOP_SIGMA, n);
  QZ_StringSetIter c(ComponentList.fv());
  while (c.Next())
    if (auto* y = dynamic_cast<QZ_VarParam*>(Y.Find(*c))) AddTerm(*y, p, q, n);
  // Closes the operand list of EOP_SIGMA, whose length depends on the components found.
  AddOp(EOP_END_LIST, n);
  return count;
}

// ---- ports --------------------------------------------------------------------------------------

Port::Port(bool withProperties, QZ_Container* owner) : QZ_GENERICPORT(false, owner) {
  if (!withProperties) return;
  Construct();
  F.AddProperty(owner ? owner : this, "F", "Molar flow", 0, false);
}

Multiport::Multiport() {
  CONNECTION.AddProperty(this, "CONNECTION", "Active Multiport connections", 0, false);
  // The connection ports are indexed by ConnectionSet, so changing that set is how
  // CreateConnectionPort adds one.
  CONNECTION.SetDim(ConnectionSet);
}

// Copies the current set, adds the name and assigns the whole set back, so existing connections
// keep their place in it. The port is then looked up rather than built here, and the result is
// null if the element found is not a QZ_PortType.
QZ_PortType* Multiport::CreateConnectionPort(const char* name, unsigned u) {
  QZ_StrSetValue connections(ConnectionSet.fv());
  connections += name;
  QZ_Value value(connections, u);
  ConnectionSet.Assign(&value);
  return FindConnectionPort(name);
}

QZ_PortType* Multiport::FindConnectionPort(const char* name) {
  return dynamic_cast<QZ_PortType*>(CONNECTION.Find(name));
}

// ---- TESTLIB ------------------------------------------------------------------------------------

namespace {
// The eight inputs of QZ_Eqn284's call: 1.0, six variables, the integer 0.
std::vector<Procedure::Argument> pchairxInputs(QZ_TESTLIB& t) {
  // A null variable marks a constant argument; Procedure::Arguments relies on this.
  std::vector<Procedure::Argument> in{{nullptr, VXValue::FromReal(1.0)}};
  // These are pointers to the tank's own members, so the tank must outlive any procedure built
  // from them.
  for (QZ_VarParam* v : {&t.P, &t.F_MAX, &t.P_MIN, &t.P_MAX, &t.DEL_PL, &t.DEL_PU}) in.push_back({v, {}});
  in.push_back({nullptr, VXValue::FromInteger(0)});
  return in;
}

// The tank's LOAD (Load in testlib.h). The blocks are chained through their first word, so that no
// other block is taken to hold them, and each is written a byte a page, so that the process holds it.
constexpr size_t kLoadBlock = size_t{64} << 10;  // from the heap, below the size malloc maps apart
constexpr double kLoadMost = 4000;               // MB or seconds: past the default budget, and bounded

// One write per 4096 bytes is enough to make each page resident: a 65536-byte block takes 16
// writes.
void touch(char* block, size_t from, size_t to) {
  for (size_t at = from; at < to; at += 4096) block[at] = 1;
}

// Holds all blocks at once and frees them only after the last is taken, so the peak is the full
// amount. If a take fails, the loop stops and the blocks already chained are still given back.
void takeBlocks(size_t blocks, void* (*take)(size_t), void (*give)(void*)) {
  void* chain = nullptr;
  for (size_t k = 0; k < blocks; ++k) {
    auto* block = static_cast<char*>(take(kLoadBlock));
    if (!block) break;
    // Touching comes before the link is stored, because it writes byte 0 and would otherwise
    // damage the chain pointer kept there.
    touch(block, 0, kLoadBlock);
    *reinterpret_cast<void**>(block) = chain;
    chain = block;
  }
  while (chain) {
    // The link lives inside the block, so it must be read before the block is given back.
    void* next = *static_cast<void**>(chain);
    give(chain);
    chain = next;
  }
}

// Gives calloc the one-argument form takeBlocks expects.
void* zeroed(size_t bytes) { return std::calloc(1, bytes); }

// Grows a single block by 64 KB a step, touching only the new part, as realloc keeps the earlier
// bytes.
void growBlock(size_t blocks) {
  char* grown = nullptr;
  for (size_t k = 0; k < blocks; ++k) {
    auto* block = static_cast<char*>(std::realloc(grown, (k + 1) * kLoadBlock));
    // A failed realloc leaves the old block valid, so grown keeps it for the free below.
    if (!block) break;
    grown = block;
    touch(grown, k * kLoadBlock, (k + 1) * kLoadBlock);
  }
  std::free(grown);
}

// Processor time of the whole process, all threads together, not time on the wall.
double processorSeconds() {
  timespec now = {};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void spin(double seconds) {
  const double until = processorSeconds() + seconds;
  // The loop has to stay busy: a sleep would not advance the processor clock it waits on.
  while (processorSeconds() < until) {
  }
}

// Large blocks taken whole, none written, then each written through: the run holds them only as they
// are filled, with no block taken between.
constexpr size_t kFillBlocks = 4;
// Splits the amount into four equal blocks, so 400 MB becomes four of 100 MB. A block that could
// not be taken stays null and is skipped in both later loops.
void takeThenFill(size_t bytes, void* (*take)(size_t), void (*give)(void*)) {
  char* blocks[kFillBlocks] = {};
  for (char*& block : blocks) block = static_cast<char*>(take(bytes / kFillBlocks));
  for (char* block : blocks)
    if (block) std::memset(block, 1, bytes / kFillBlocks);
  for (char* block : blocks)
    if (block) give(block);
}
void* takeLarge(size_t bytes) { return tekmo::allocateLarge(bytes); }

// One block taken whole and its first megabyte written: the rest is never touched. Taken through a
// pointer the compiler cannot see through, which would drop a block nothing reads.
void* (*volatile g_takeUntouched)(size_t) = std::malloc;
volatile char g_read = 0;
void takeUntouched(size_t bytes) {
  auto* block = static_cast<char*>(g_takeUntouched(bytes));
  if (!block) return;
  // The smaller of the two sizes is used so that a block under 1 MB is not written past its end.
  std::memset(block, 1, std::min(bytes, size_t{1} << 20));
  // Storing to a volatile makes the block's content count as used, so the write before it cannot
  // be dropped.
  g_read = block[0];
  std::free(block);
}

// A step that spends the time and lowers the run's flag wherever it finds it raised, as a step whose
// look the alarm missed would: only the processor time spent tells the run is past its budget.
void spinPast(double seconds) {
  const double until = processorSeconds() + seconds;
  while (processorSeconds() < until) tekmo::g_timeSpent = 0;
}

// Processor time the library spends as it is loaded: preloaded, before tekmo begins any budget.
const bool kSpunAtLoad = [] {
  // Unset means no time is spent. Text that is not a number reads as 0 and ends the spin at once,
  // and a large value is cut to kLoadMost.
  if (const char* seconds = std::getenv("TESTLIB_SPIN_AT_LOAD")) spin(std::min(std::atof(seconds), kLoadMost));
  return true;
}();

void load(const char* what, double size) {
  // Written as a negated test so that NaN is refused along with zero and negative sizes.
  if (!(size > 0)) return;
  // The cap comes before the conversions to size_t below, which keeps them in range.
  size = std::min(size, kLoadMost);
  const auto is = [&](const char* name) { return VXValue::CompareCI(name, what) == 0; };
  // There are 16 blocks of 64 KB to the MB, so a size of 10 gives 160 blocks.
  const auto blocks = static_cast<size_t>(size * double{1 << 20} / kLoadBlock);
  // Names are compared without regard to case. One that matches no branch, such as None, does
  // nothing. For Spin and SpinPast the size is in seconds, for the others in MB.
  if (is("malloc")) takeBlocks(blocks, std::malloc, std::free);
  if (is("calloc")) takeBlocks(blocks, zeroed, std::free);
  if (is("MyAllocate")) takeBlocks(blocks, MyAllocate, MyFree);
  if (is("realloc")) growBlock(blocks);
  if (is("Spin")) spin(size);
  if (is("SpinPast")) spinPast(size);
  const auto bytes = static_cast<size_t>(size * double{1 << 20});
  if (is("Fill")) takeThenFill(bytes, std::malloc, std::free);
  if (is("FillLarge")) takeThenFill(bytes, takeLarge, tekmo::freeLarge);
  if (is("Untouched")) takeUntouched(bytes);
}

// An option's default and valid values, made once for its class and kept for the program's life.
template <class Option>
struct OptionValues {
  // The static belongs to one Option type and is built on the first call; text passed in later
  // calls is ignored.
  static QZ_Value* value(const char* text) {
    static QZ_Value v(text, 0u);
    return &v;
  }
  static QZ_Value* valid(const char* list) {
    static QZ_StrSetValue set(list);
    static QZ_Value v(set, 0u);
    return &v;
  }
};
}  // namespace

QZ_Value* Load::QZ_DefaultVALUE() const { return OptionValues<Load>::value("None"); }
// Apart from None, each name here is matched by a branch in load(); a new one needs both.
QZ_Value* Load::QZ_DefaultVALID() const {
  return OptionValues<Load>::valid(
      "None\"malloc\"calloc\"realloc\"MyAllocate\"Spin\"SpinPast\"Fill\"FillLarge\"Untouched\"");
}

// This default appears in both lists of valid phases that ExecuteAssignments can assign.
QZ_Value* Phases::QZ_DefaultVALUE() const { return OptionValues<Phases>::value("Vapor-Only"); }
QZ_Value* Phases::QZ_DefaultVALID() const {
  return OptionValues<Phases>::valid("Liquid-Only\"Vapor-Liquid\"Vapor-Only\"");
}

QZ_TESTLIB::QZ_TESTLIB() : QZ_GENERICMODEL(false, nullptr) {
  Construct();
  VALIDPHASES.AddProperty(this, "VALIDPHASES", "Valid phases", 0, false);
  SOLMODE.AddProperty(this, "SOLMODE", nullptr, 0, false);
  struct {
    Variable* var;
    const char* name;
  } vars[] = {{&T, "T"},           {&P, "P"},
              {&F_MAX, "F_MAX"},   {&P_MIN, "P_MIN"},
              {&P_MAX, "P_MAX"},   {&DEL_PL, "DEL_PL"},
              {&DEL_PU, "DEL_PU"}, {&FV_OVER, "FV_OVER"},
              {&QCUM, "QCUM"},     {&QCOOLCUM, "QCOOLCUM"},
              {&F_IN, "F_IN"}};
  // Registers the scalar variables from the table above under their own names, without a
  // description.
  for (auto& v : vars) v.var->AddProperty(this, v.name, nullptr, 0, false);
  Z.AddProperty(this, "Z", "Mole fractions", 0, false);
  QZ_AV_SET1.AddProperty(this, "QZ_AV_SET1", nullptr, 0, false);
  AV.AddProperty(this, "AV", "Availability", 0, false);
  QZ_PVAP_SET1.AddProperty(this, "QZ_PVAP_SET1", nullptr, 0, false);
  PVAP.AddProperty(this, "PVAP", "Vapour properties", 0, false);
  IN_F.AddProperty(this, "IN_F", "Feed", QZ_DIRECTION_IN, false);
  IN_F.HostPortType(1);
  LOAD.AddProperty(this, "LOAD", "What the assignments take beside their own", 0, false);
  LOADSIZE.AddProperty(this, "LOADSIZE", "MB taken, or seconds of processor time spent", 0, false);
}

void QZ_TESTLIB::SetDims() {
  QZ_GENERICMODEL::SetDims();
  Z.SetDim(ComponentList);
  // AV and PVAP are indexed by internal sets that ExecuteAssignments fills.
  AV.SetDim(QZ_AV_SET1);
  PVAP.SetDim(QZ_PVAP_SET1);
}

qz_long QZ_TESTLIB::ExecuteAssignments(int a, int b) {
  // The base runs with a - 1, while the values assigned below carry a itself.
  const qz_long r = QZ_GENERICMODEL::ExecuteAssignments(a - 1, b);
  load(LOAD.String(), LOADSIZE.Real());
  for (int pass = 0; pass < 2; ++pass) {
    QZ_Value phases(QZ_StrSetValue("LIQUID\"VAPOR\""), b, a, 1);
    InitialiseInternalIndexSet(QZ_AV_SET1, &phases, pass);
    // The set below runs from 1 to flag: Vapor-Only gives the single element 1, any other choice
    // leaves it empty. SetUpEquations and JacPattern repeat this test and must agree with it.
    const int flag = VXValue::CompareCI("Vapor-Only", VALIDPHASES.String()) == 0 ? 1 : 0;
    QZ_Value pvap(QZ_IntSetValue(1, flag), b, a, 2);
    InitialiseInternalIndexSet(QZ_PVAP_SET1, &pvap, pass);
  }
  // The valid phases depend on the solution mode, as a reactor's option lists depend on others.
  QZ_Value valid(SOLMODE.Real() == 3.0 ? QZ_StrSetValue("Vapor-Only\"")
                                       : QZ_StrSetValue("Liquid-Only\"Vapor-Liquid\"Vapor-Only\""),
                 b, a, 4);
  // With SOLMODE at 3.0 only Vapor-Only is valid; any other value allows all three phases.
  VALIDPHASES.VALID.Assign(&valid);
  // A default into every feed connection, which a user's value must survive; the tank takes its
  // feed as given, as a unit takes what the one upstream states where nothing else says so.
  QZ_StringSetIter k(IN_F.ConnectionSet.fv());
  while (k.Next()) {
    if (auto* port = dynamic_cast<Port*>(IN_F.CONNECTION.Find(*k))) {
      QZ_Value flow(1.0, b, a, 3);
      port->F.Assign(&flow);
      QZ_Value given(VXValue::FromSpec(QZ_SPEC_FIXED), b, a, 5);
      port->F.SPEC.Assign(&given);
    }
  }
  return r;
}

int QZ_TESTLIB::SetUpEquations() {
  int count = QZ_GENERICMODEL::SetUpEquations();
  if (count < 0) return count;
  // Read after the base has set up its own groups and kept for JacPattern, so both number this
  // model's groups from the same point.
  m_groupBase = QZ_ModelType::m_stLastGroup;
  const int base = m_groupBase;

  {  // QZ_Eqn1: PVAP(1).T - T, when the vapour element exists
    const int flag = VXValue::CompareCI("Vapor-Only", VALIDPHASES.String()) == 0 ? 1 : 0;
    QZ_IntegerSetIter i(QZ_IntSetValue(1, flag));
    while (i.Next()) {
      auto* e = dynamic_cast<QZ_PROPS*>(PVAP.Find(*i));
      // Skipped before the row is counted, as in JacPattern, so a missing element takes no row in
      // either pass.
      if (!e) continue;
      SetGroupLimits(base + 176);
      ++count;
      AddNonZero(e->T);
      AddNonZero(T);
    }
  }
  {  // QZ_Eqn185: F_IN - sum[for k in IN_F.ConnectionSet: IN_F.CONNECTION(k).F]
    SetGroupLimits(base + 286);
    ++count;
    AddNonZero(F_IN);
    QZ_StringSetIter k(IN_F.ConnectionSet.fv());
    while (k.Next())
      if (auto* port = dynamic_cast<Port*>(IN_F.CONNECTION.Find(*k))) AddNonZero(port->F);
  }
  {  // QZ_Eqn199: -1.0 + sum[for c in ComponentList: Z(c)]
    SetGroupLimits(base + 287);
    ++count;
    QZ_StringSetIter c(ComponentList.fv());
    while (c.Next())
      if (auto* z = dynamic_cast<QZ_VarParam*>(Z.Find(*c))) AddNonZero(*z);
  }
  if (auto* av = dynamic_cast<QZ_VarParam*>(AV.Find("VAPOR"))) {  // QZ_Eqn284
    // Used only for counting, so it lives on the stack and adds no equations. JacPattern builds
    // the real one with the same arguments, and only when the VAPOR element exists.
    Procedure counting(true, 5, "VX55IF_spchrx", "Runvex", pchairxInputs(*this), {av, &FV_OVER});
    m_procNonZeros +=
        static_cast<int32_t>(counting.CountProcedureNonZeros(procedureModel(*this), base + 294, count));
  }
  {  // QZ_If194
    // The two branches of the conditional share the same rows. From a count of 10 the first branch
    // uses rows 10 and 11, count goes back to 10, and the second uses them again, leaving 12
    // rather than 14.
    const int saved = count;
    for (Variable* v : {&QCUM, &QCOOLCUM}) {
      SetGroupLimits(base + 297);
      ++count;
      AddNonZero(v->DERIVATIVE());
      AddNonZero(*v);
    }
    AddConditional();
    count = saved;
    for (Variable* v : {&QCUM, &QCOOLCUM}) {
      SetGroupLimits(base + 297);
      ++count;
      AddNonZero(*v);
    }
    AddConditional();
  }
  return SetLocalEqnCount(count);
}

// Repeats the blocks of SetUpEquations in the same order with the same group offsets, and needs
// m_groupBase from it.
int QZ_TESTLIB::JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) {
  ResetExpressions();
  int count = QZ_GENERICMODEL::JacPattern(p, q, r);
  const int base = m_groupBase;
  {
    const int flag = VXValue::CompareCI("Vapor-Only", VALIDPHASES.String()) == 0 ? 1 : 0;
    QZ_IntegerSetIter i(QZ_IntSetValue(1, flag));
    while (i.Next()) {
      auto* e = dynamic_cast<QZ_PROPS*>(PVAP.Find(*i));
      if (!e) continue;
      const int n = count;
      AddEquation("QZ_Eqn1", count, base + 176);
      AddOp(EOP_MINUS, n);
      AddTerm(e->T, p, q, n);
      AddTerm(T, p, q, n);
    }
  }
  {
    const int n = count;
    AddEquation("QZ_Eqn185", count, base + 286);
    // Prefix form of F_IN minus the sum of the feeds' F: the minus takes F_IN as its first operand
    // and the whole sigma list as its second.
    AddOp(EOP_MINUS, n);
    AddTerm(F_IN, p, q, n);
    AddOp(EOP_SIGMA, n);
    QZ_StringSetIter k(IN_F.ConnectionSet.fv());
    while (k.Next())
      if (auto* port = dynamic_cast<Port*>(IN_F.CONNECTION.Find(*k))) AddTerm(port->F, p, q, n);
    AddOp(EOP_END_LIST, n);
  }
  {
    const int n = count;
    AddEquation("QZ_Eqn199", count, base + 287);
    AddOp(EOP_PLUS, n);
    // A constant term takes no p or q, and SetUpEquations counts no nonzero for it.
    AddTerm(-1.0, n);
    AddOp(EOP_SIGMA, n);
    QZ_StringSetIter c(ComponentList.fv());
    while (c.Next())
      if (auto* z = dynamic_cast<QZ_VarParam*>(Z.Find(*c))) AddTerm(*z, p, q, n);
    AddOp(EOP_END_LIST, n);
  }
  if (auto* av = dynamic_cast<QZ_VarParam*>(AV.Find("VAPOR"))) {
    auto* proc = new Procedure(false, 5, "VX55IF_spchrx", "Runvex", pchairxInputs(*this), {av, &FV_OVER});
    if (proc->RefCount() == 0) proc->AddRef();  // the creator's reference
    proc->AddProcedureEquations(base + 294, 1105, p, q, count, this, "QZ_Eqn284", 0);
    // Drops only the creator's reference; the equations just added hold their own.
    proc->Release();
  }
  {
    const int saved = count;
    const char* first[] = {"QZ_Eqn449", "QZ_Eqn450"};
    const char* second[] = {"QZ_Eqn451", "QZ_Eqn452"};
    Variable* vars[] = {&QCUM, &QCOOLCUM};
    for (int k = 0; k < 2; ++k) {
      const int n = count;
      AddEquation(first[k], count, base + 297);
      AddOp(EOP_PLUS, n);
      // The first branch sets derivative plus variable, two nonzeros a row; the second keeps the
      // variable alone.
      AddTerm(vars[k]->DERIVATIVE(), p, q, n);
      AddTerm(*vars[k], p, q, n);
    }
    AddConditional();
    AddCondExpress(saved, "QZ_If194", 1);
    // The condition is attached to the last row of the first branch, so this must come before
    // count is reset.
    const int c = count - 1;
    // In prefix form, the condition is |SOLMODE - 1| >= 1e-05. A SOLMODE of 3 gives 2 and passes;
    // a SOLMODE of 1 gives 0 and fails.
    AddOp(EOP_GE, c);
    AddOp(EOP_ABS, c);
    AddOp(EOP_PLUS, c);
    AddTerm(-1.0, c);
    AddTerm(SOLMODE, p, q, c);
    AddTerm(1e-05, c);
    EndCondExpress(c);
    // Goes back to the first branch's starting row, matching the reset in SetUpEquations.
    count = saved;
    for (int k = 0; k < 2; ++k) {
      const int n = count;
      AddEquation(second[k], count, base + 297);
      AddOp(EOP_TERM, n);
      AddTerm(*vars[k], p, q, n);
    }
    AddConditional();
  }
  return count;
}

// ---- MISMATCH -----------------------------------------------------------------------------------

QZ_MISMATCH::QZ_MISMATCH() : QZ_GENERICMODEL(false, nullptr) {
  Construct();
  T.AddProperty(this, "T", nullptr, 0, false);
  P.AddProperty(this, "P", nullptr, 0, false);
}

int QZ_MISMATCH::SetUpEquations() {
  int count = QZ_GENERICMODEL::SetUpEquations();
  // The model's single row sits in the first group after the base's; JacPattern works out the same
  // number.
  SetGroupLimits(QZ_ModelType::m_stLastGroup + 1);
  ++count;
  AddNonZero(T);
  return SetLocalEqnCount(count);
}

int QZ_MISMATCH::JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) {
  ResetExpressions();
  int count = QZ_GENERICMODEL::JacPattern(p, q, r);
  const int n = count;
  AddEquation("TminusP", count, QZ_ModelType::m_stLastGroup + 1);
  // The row is T - P, with the operator before its two operands.
  AddOp(EOP_MINUS, n);
  AddTerm(T, p, q, n);
  AddTerm(P, p, q, n);
  return count;
}

}  // namespace testlib
