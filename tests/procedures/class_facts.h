// Procedure classes held against facts typed from their descriptions, not read from their class
// table: routine, library, counts, argument tables, hooks and SetMode integer; and each class driven
// through a counting object and an equation object with an argument list shaped like one of its call
// sites. A test file lists its classes as ClassFacts and runs checks->row and checks->equations.
#pragma once
#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "tests/procedures/procedure_fixtures.h"

namespace classfacts {

using proctest::Arg;
using proctest::Args;
using proctest::Caller;

// Everything one class answers, as listed for it (not read from the class table). The call site is
// written with the argument names of a real site, inputs, ";", outputs:
//   1.0 real constant, 0 integer constant, "text" text constant, NAME a variable, %NAME a real
//   parameter (no solver variable), $NAME a string parameter, NAME(SET,SET) an array over the sets
//   (C: the components). The hooks a class may add to those of its columns (postset, precall, postcall)
// follow at the end, false unless listed.
struct ClassChecks;
struct ClassFacts {
  const char* name;
  const char* routine;
  const char* library;
  int inputs, outputs, dimensions, level;
  bool list, derivatives, preset;
  int mode;
  std::vector<int> types, ranks, postset;
  const char* site;
  const ClassChecks* checks;
  bool postsetHook = false, precall = false, postcall = false;
};

inline void PrintTo(const ClassFacts& f, std::ostream* os) { *os << "QZProc_" << f.name; }

struct ClassChecks {
  void (*row)(const ClassFacts&);
  void (*equations)(const ClassFacts&, int components);
  // The first word of every argument in the work array, from 0, then the length in words.
  std::vector<int64_t> (*starts)(const ClassFacts&, int components);
};

// ---- the call site as an argument list --------------------------------------------------------

struct Site {
  Args args;
  int inputs = 0;
  int64_t outputElements = 0, solverInputElements = 0;
  std::vector<int64_t> dimensions;         // every array's sizes in argument order
  std::vector<std::string> equationNames;  // of the outputs' elements, for the equation name "E"
};

// Sizes of the sets a call site names; C is the components, KEYS the key components with "0", a
// number a range of that many elements.
inline int setSize(const std::string& set, int components) {
  if (std::isdigit(static_cast<unsigned char>(set[0]))) return std::stoi(set);
  static const std::map<std::string, int> sizes = {
      {"SEGMENTS", 2},    {"SEGATTS", 3}, {"ATTS", 2},        {"SITES", 3},       {"SITEATTS", 2},
      {"SITESEGATTS", 4}, {"CATATTS", 2}, {"CATSITEATTS", 2}, {"REACTIONSET", 2}, {"KEYS", 3}};
  if (set == "C") return components;
  return sizes.at(set);
}

inline Site buildSite(Caller& m, const char* text, int components) {
  Site site;
  std::map<std::string, QZ_VarParamProp*> scalars;  // a name passed twice is one variable
  std::istringstream words(text);
  bool output = false;
  int outputs = 0;
  for (std::string w; words >> w;) {
    if (w == ";") {
      output = true;
      continue;
    }
    if (!output) ++site.inputs;
    if (w[0] == '"') {
      site.args.push_back(proctest::text(w.substr(1, w.size() - 2).c_str()));
      continue;
    }
    if (std::isdigit(static_cast<unsigned char>(w[0]))) {
      site.args.push_back(w.find('.') != std::string::npos ? proctest::real(std::stod(w))
                                                           : proctest::integer(std::stoi(w)));
      continue;
    }
    const char kind = w[0] == '%' || w[0] == '$' ? w[0] : 'v';
    if (kind != 'v') w.erase(0, 1);
    const auto open = w.find('(');
    const std::string name = w.substr(0, open);
    if (open == std::string::npos) {
      QZ_VarParamProp*& var = scalars[name];
      if (!var && kind == '%') var = m.param(name.c_str());
      if (!var && kind == '$') var = m.textParam(name.c_str());
      if (!var) var = m.var(name.c_str());
      site.args.push_back(proctest::scalar(var));
      if (output) site.equationNames.push_back("E[" + std::to_string(++outputs) + "]");
      if (output) ++site.outputElements;
      if (!output && kind == 'v') ++site.solverInputElements;
      continue;
    }
    std::vector<int> sizes;
    std::istringstream sets(w.substr(open + 1, w.size() - open - 2));
    for (std::string set; std::getline(sets, set, ',');) sizes.push_back(setSize(set, components));
    // Element labels "i, j, k", the first index varying fastest.
    int64_t elements = 1;
    for (int s : sizes) elements *= s;
    std::vector<std::string> labels;
    for (int64_t e = 0; e < elements; ++e) {
      std::string label;
      for (int64_t rest = e; int s : sizes) {
        label += (label.empty() ? "" : ", ") + std::to_string(rest % s + 1);
        rest /= s;
      }
      labels.push_back(label);
    }
    auto items = kind == '$' ? m.texts(name.c_str(), labels) : m.vars(name.c_str(), labels);
    site.args.push_back(proctest::array(sizes, items));
    site.dimensions.insert(site.dimensions.end(), sizes.begin(), sizes.end());
    if (output) {
      ++outputs;
      for (int64_t l = 1; l <= elements; ++l)
        site.equationNames.push_back("E[" + std::to_string(outputs) + "_" + std::to_string(l) + "]");
      site.outputElements += elements;
    }
    if (!output && kind == 'v') site.solverInputElements += elements;
  }
  return site;
}

// ---- checks of one class ------------------------------------------------------------------------

template <class P>
P* make(bool counting, QZ_COMPONENTLISTNAME* list) {
  if constexpr (std::is_constructible_v<P, bool, int, QZ_COMPONENTLISTNAME*>)
    return new P(counting, P::kSetMode, list);
  else
    return new P(counting, P::kSetMode);
}

template <class P>
void checkRow(const ClassFacts& f) {
  EXPECT_EQ(std::string(P::kRow.className), std::string("QZProc_") + f.name);
  EXPECT_EQ(P::InputCount(), f.inputs);
  EXPECT_EQ(P::ArgumentCount(), f.inputs + f.outputs);
  EXPECT_EQ(P::kRow.dimensions, f.dimensions);
  EXPECT_EQ(P::kRow.level, f.level);
  EXPECT_EQ(P::kSetMode, f.mode);
  ASSERT_EQ(f.types.size(), static_cast<size_t>(f.inputs + f.outputs));
  ASSERT_EQ(f.ranks.size(), f.types.size());
  ASSERT_EQ(f.postset.size(), static_cast<size_t>(f.inputs));
  for (int i = 0; i < f.inputs + f.outputs; ++i) {
    SCOPED_TRACE("argument " + std::to_string(i));
    EXPECT_EQ(P::TypeCodeOf(i), f.types[i]);
    EXPECT_EQ(P::DimensionCountOf(i), f.ranks[i]);
    EXPECT_EQ(P::IsPostsetInput(i), i < f.inputs && f.postset[i] == 1);
  }

  // The one constructor a caller can use says whether the class keeps the caller's list.
  constexpr bool withList = std::is_constructible_v<P, bool, int, QZ_COMPONENTLISTNAME*>;
  EXPECT_EQ(withList, f.list);
  EXPECT_NE(withList, (std::is_constructible_v<P, bool, int>));
  QZ_COMPONENTLISTNAME list;
  P* proc = make<P>(true, &list);
  EXPECT_STREQ(proc->RoutineName(), f.routine);
  EXPECT_STREQ(proc->RoutineLibrary(), f.library);  // case included: "Runvex" is not "runvex"
  EXPECT_EQ(proc->ComponentListName(), f.list ? &list : nullptr);
  EXPECT_EQ(P::ReturnsDerivatives(), f.derivatives);
  EXPECT_EQ(proc->PresetOutputs(), f.preset);
  EXPECT_EQ(P::PostsetInputs(), f.postsetHook);  // the host answers false
  EXPECT_EQ(proc->ModeValue(), f.mode);
  EXPECT_TRUE(proc->IsCountingObject());
  // The host's pre-call and post-call have nothing to do; a class's own would call its routine,
  // which a counting object refuses.
  EXPECT_EQ(proc->Precall(true), f.precall ? kProcedureArgumentError : 0);
  EXPECT_EQ(proc->Postcall(true), f.postcall ? kProcedureArgumentError : 0);
  proc->Release();
}

template <class P>
void checkEquations(const ClassFacts& f, int components) {
  Caller m;
  QZ_COMPONENTLISTNAME list;
  const Site site = buildSite(m, f.site, components);
  ASSERT_EQ(site.inputs, f.inputs) << f.site;

  int counted = 7;
  int64_t nonzeros = 0;
  {
    P* counting = make<P>(true, &list);
    proctest::pass(*counting, site.args);
    nonzeros = counting->CountProcedureNonZeros(&m, 2, counted);
    ASSERT_EQ(counting->DimensionCursor(), static_cast<int>(site.dimensions.size()));
    for (size_t k = 0; k < site.dimensions.size(); ++k)
      EXPECT_EQ(counting->Dimension(static_cast<int>(k)), site.dimensions[k]) << "dimension " << k;
    counting->Release();
  }
  EXPECT_EQ(counted - 7, site.outputElements);
  EXPECT_EQ(nonzeros, site.outputElements * (site.solverInputElements + 1));

  const size_t slots = static_cast<size_t>(nonzeros) + 1;
  std::vector<int64_t> pbuf(slots, -1), qbuf(slots, -1);
  m.Equations().setPatternBuffers(pbuf.data(), pbuf.data() + slots, qbuf.data(), qbuf.data() + slots);
  int64_t* p = pbuf.data();
  int64_t* q = qbuf.data();
  int count = 7;
  P* proc = make<P>(false, &list);
  proctest::passTwice(*proc, site.args);
  // The derivative buffer follows the counting pass: one entry per output element and input value.
  const uint64_t values = static_cast<uint64_t>(proc->InputValueCount()) * site.outputElements;
  EXPECT_EQ(proc->DerivativeCount(), f.derivatives ? values : 0u);
  proc->AddProcedureEquations(2, 1, p, q, count, &m, "E", 0);
  // The call is registered after its equations; a call without output elements names no procedure.
  ASSERT_FALSE(m.Equations().procedureCalls().empty());
  EXPECT_EQ(m.Equations().procedureCalls().back().procedure,
            site.outputElements > 0 ? static_cast<QZ_ProcedureType*>(proc) : nullptr);
  proc->Release();
  m.Equations().clearPatternBuffers();

  EXPECT_EQ(count, counted);
  EXPECT_EQ(p - pbuf.data(), nonzeros);
  EXPECT_EQ(q - qbuf.data(), nonzeros);
  const auto& eqs = m.Equations().equations();
  ASSERT_EQ(static_cast<int64_t>(eqs.size()), site.outputElements);
  size_t terms = 0;
  std::vector<std::string> names;
  for (const auto& eq : eqs) {
    terms += eq.nodes.size();
    names.push_back(eq.name);
  }
  EXPECT_EQ(static_cast<int64_t>(terms), nonzeros);
  EXPECT_EQ(names, site.equationNames);
  EXPECT_EQ(proctest::errorCount(), 0u);
}

template <class P>
std::vector<int64_t> argumentStarts(const ClassFacts& f, int components) {
  Caller m;
  QZ_COMPONENTLISTNAME list;
  const Site site = buildSite(m, f.site, components);
  P* proc = make<P>(false, &list);
  proctest::passTwice(*proc, site.args);
  std::vector<int64_t> starts;
  for (int i = 0; i < P::ArgumentCount(); ++i) starts.push_back(proc->ArgumentOffset(i));
  starts.push_back(proc->WorkWords());
  EXPECT_EQ(proc->FirstOutputWord(), starts[P::InputCount()]);
  proc->Release();
  return starts;
}

template <class P>
constexpr ClassChecks kChecks{&checkRow<P>, &checkEquations<P>, &argumentStarts<P>};

// A table's checks are compiled in files of their own, a share of the classes each (the classes' code
// is most of the compile time): the file that lists the classes declares every class's checks
// (PREFIX extern) and only takes their addresses; each of those files instantiates its classes'
// (PREFIX empty).
#define CLASS_CHECKS(PREFIX, P)                                                           \
  PREFIX template void classfacts::checkRow<P>(const classfacts::ClassFacts&);            \
  PREFIX template void classfacts::checkEquations<P>(const classfacts::ClassFacts&, int); \
  PREFIX template std::vector<int64_t> classfacts::argumentStarts<P>(const classfacts::ClassFacts&, int);

}  // namespace classfacts
