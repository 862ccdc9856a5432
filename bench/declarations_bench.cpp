// Registering and emitting a synthetic model of 1,000 equations over 20 components: a link per
// component, component balances with sums, and mixture relations, stated through the equation
// declarations the way every model of the library states its equations.
//
// Registration and Emission state the same equations three ways in one process, each iteration
// running all three in turn: through the declarations, through hand-written host calls, and by
// recording the same events with the recorder alone. decl_per_raw and decl_per_recorder are the
// ratios of their times per item (registered item or emitted prefix node).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <tuple>
#include <vector>

#include "host/equations.h"
#include "host/recorder.h"
#include "declarations/equations/equations.h"
#include "types/arrays/arrays.h"
#include "types/library_type.h"
#include "types/variables/variable_types.h"

namespace {

using namespace decl;

// Times how fast a model registers and then emits its equations. Synthetic holds one set of
// equations twice, as the Program behind SetUpEquations and JacPattern and as loops in the two
// ByHand methods. Fixture gives it 20 components and sizes its arrays. Registration has to run
// before emission, because it supplies both the group base and the non-zero count that sizes the
// pattern buffers. RegisterSynthetic and EmitSynthetic time the declarations alone, while
// Registration and Emission go through threeWays, which compares the event logs of both forms
// before timing anything. The recorder's log is shared by all of them, so it is cleared before
// each measured run.
class Synthetic : public vorta3::LibraryType<Synthetic, QZ_GENERICMODEL> {
 public:
  Synthetic() : LibraryType(nullptr) {
    RegisterBaseProperties();
    QZ_Container* c = RegistrationContainer();
    T.AddProperty(c, "T", nullptr, 0, false);
    F.AddProperty(c, "F", nullptr, 0, false);
    Z.AddProperty(c, "Z", nullptr, 0, false);
    X.AddProperty(c, "X", nullptr, 0, false);
    K.AddProperty(c, "K", nullptr, 0, false);
  }
  static const char* TypeDescription() { return "Model SYNTHETIC\tV12"; }
  void SetDims() override {
    Z.SetDim(*ComponentList);
    X.SetDim(*ComponentList);
    K.SetDim(*ComponentList);
  }
  int SetUpEquations() override {
    return decl::setUpEquations(*this, 0, program(), nullptr, m_groupBase, m_ownEqnCount);
  }
  int JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType**) override {
    return decl::jacPattern(*this, p, q, [] { return 0; }, program(), m_groupBase, m_patternEntries);
  }

  // The same equations as program(), in hand-written host calls.
  int SetUpEquationsByHand() {
    m_groupBase = QZ_ModelType::m_stLastGroup;
    int count = 0;
    const VXValue names = ComponentList.fv();
    for (int block = 0; block < 50; ++block) {
      for (int i = 0; i < names.SetSize(); ++i) {
        const char* c = names.String(i);
        auto* x = X.FindElement(c);
        auto* k = K.FindElement(c);
        auto* z = Z.FindElement(c);
        // A component without an element in one of the arrays gets no equation and is not counted.
        // JacPatternByHand skips on the same test, so both passes number the same equations.
        if (!x || !k || !z) continue;
        // The 20 equations of a block share one group: with a base of 10, block 3 goes to group
        // 13. JacPatternByHand passes the same sum to AddEquation.
        SetGroupLimits(m_groupBase + block);
        ++count;
        if (block % 2 == 0) {
          AddNonZero(*x);
          AddNonZero(*k);
          AddNonZero(*z);
          // The sum depends on K and Z of every component, so an even-block equation makes 3 + 2 *
          // 20 = 43 calls, against 4 in an odd block.
          for (int j = 0; j < names.SetSize(); ++j) {
            AddNonZero(*K.FindElement(names.String(j)));
            AddNonZero(*Z.FindElement(names.String(j)));
          }
        } else {
          AddNonZero(F);
          AddNonZero(*z);
          AddNonZero(T);
          AddNonZero(*x);
        }
      }
    }
    return SetLocalEqnCount(count);
  }

  int JacPatternByHand(int64_t*& p, int64_t*& q) {
    ResetExpressions();
    // Built on the first call only, which is threeWays' untimed check, so the timed runs do not
    // pay for making the strings.
    static const std::vector<std::string> blockNames = [] {
      std::vector<std::string> out;
      for (int block = 0; block < 50; ++block) out.push_back("B" + std::to_string(block));
      return out;
    }();
    int count = 0;
    const VXValue names = ComponentList.fv();
    for (int block = 0; block < 50; ++block) {
      for (int i = 0; i < names.SetSize(); ++i) {
        const char* c = names.String(i);
        auto* x = X.FindElement(c);
        auto* k = K.FindElement(c);
        auto* z = Z.FindElement(c);
        if (!x || !k || !z) continue;
        AddEquation(blockNames[static_cast<size_t>(block)].c_str(), count, m_groupBase + block);
        // Nothing else here changes count, so AddEquation must have advanced it, and count - 1 is
        // the index of the equation just added. The operators and terms below attach to that
        // index.
        const int pos = count - 1;
        if (block % 2 == 0) {
          // Nodes go out in prefix order, each operator ahead of its operands: minus, x, divide,
          // times, k, z, then the sum as divisor. Reordering these lines would state a different
          // expression.
          AddOp(EOP_MINUS, pos);
          AddTerm(*x, p, q, pos);
          AddOp(EOP_DIVIDE, pos);
          AddOp(EOP_TIMES, pos);
          AddTerm(*k, p, q, pos);
          AddTerm(*z, p, q, pos);
          // A sum has no fixed number of operands, so it is a list closed by EOP_END_LIST. With 20
          // components it holds 20 products of three nodes, which brings the equation to 68 nodes.
          AddOp(EOP_SIGMA, pos);
          for (int j = 0; j < names.SetSize(); ++j) {
            AddOp(EOP_TIMES, pos);
            AddTerm(*K.FindElement(names.String(j)), p, q, pos);
            AddTerm(*Z.FindElement(names.String(j)), p, q, pos);
          }
          AddOp(EOP_END_LIST, pos);
        } else {
          AddOp(EOP_MINUS, pos);
          AddOp(EOP_TIMES, pos);
          AddTerm(F, p, q, pos);
          AddTerm(*z, p, q, pos);
          AddOp(EOP_PLUS, pos);
          AddOp(EOP_TIMES, pos);
          AddTerm(T, p, q, pos);
          AddTerm(*x, p, q, pos);
          // The constant takes no p and q because it depends on no variable and adds nothing to
          // the pattern. It is the last of the 9 nodes of an odd-block equation.
          AddTerm(1.0, pos);
        }
      }
    }
    return count;
  }

  // 50 blocks of 20 equations over the components: 1,000 equations in all.
  static const Program& program() {
    // Built once per process and shared by registration and emission, so the cost of building it
    // falls on the first caller.
    static const Program p = [] {
      Program p;
      TextIndex c = p.textIndex();
      // The sum needs an index of its own: d runs over all components while c stays at the
      // equation's component.
      TextIndex d = p.textIndex();
      auto z = [&](TextIndex i) { return self<Synthetic>().at(&Synthetic::Z, i); };
      auto x = [&](TextIndex i) { return self<Synthetic>().at(&Synthetic::X, i); };
      auto k = [&](TextIndex i) { return self<Synthetic>().at(&Synthetic::K, i); };
      for (int block = 0; block < 50; ++block) {
        const std::string name = "B" + std::to_string(block);
        p.loop(over(c, components()), [&] {
          if (block % 2 == 0)
            p.eq(name, block, x(c) - (k(c) * z(c)) / sum({over(d, components())}, k(d) * z(d)));
          else
            p.eq(name, block, member(&Synthetic::F) * z(c) - (member(&Synthetic::T) * x(c) + 1.0));
        });
      }
      return p;
    }();
    return p;
  }

  QZ_TEMPERATURE T{true};
  QZ_FLOW_MOL F{true};
  QZ_ARRAY_S<QZ_MOLEFRACTION> Z, X;
  QZ_ARRAY_S<QZ_RATIO_> K;
  // SetUpEquationsByHand takes it from the last group in use, and JacPatternByHand adds the block
  // number to it. Emission therefore depends on the registration that ran before it.
  int32_t m_groupBase = 0;
  // Handed to the declarations only; the hand-written methods leave both alone.
  int64_t m_ownEqnCount = 0, m_patternEntries = 0;
};

struct Fixture {
  // The component names have to be set before SetDims, which sizes Z, X and K from ComponentList.
  // Each name is closed by a double quote, so the text begins C0"C1"C2".
  Fixture() {
    model->AddRef();
    std::string literal;
    for (int i = 0; i < 20; ++i) literal += "C" + std::to_string(i) + "\"";
    model->ComponentList.SetUserText(literal.c_str(), nullptr);
    model->SetDims();
  }
  ~Fixture() { model->Release(); }
  // Created before the constructor body runs, which takes the reference that the destructor gives
  // back through Release.
  Synthetic* model = new Synthetic;
};

void RegisterSynthetic(benchmark::State& state) {
  Fixture f;
  int64_t items = 0;
  for (auto _ : state) {
    // Both clears fall inside the measured time here, unlike in Registration, where they run
    // before the clock starts.
    tekmo::recorder().clear();
    f.model->Equations().clearRegistration();
    benchmark::DoNotOptimize(f.model->SetUpEquations());
    items = static_cast<int64_t>(f.model->Equations().registeredNonZeros());
  }
  state.counters["equations"] = 1000;
  state.counters["items"] = static_cast<double>(items);
  // The two flags together turn the count into seconds per item: an iteration of 2 ms over 20,000
  // items shows as 100 ns.
  state.counters["per_item"] = benchmark::Counter(static_cast<double>(items), benchmark::Counter::kIsIterationInvariantRate |
                                                                              benchmark::Counter::kInvert);
}
BENCHMARK(RegisterSynthetic)->Unit(benchmark::kMillisecond);

void EmitSynthetic(benchmark::State& state) {
  Fixture f;
  f.model->SetUpEquations();
  // The size comes from the registered non-zeros, so SetUpEquations has to come first.
  std::vector<int64_t> p(f.model->Equations().registeredNonZeros() + 16), q(p.size());
  size_t terms = 0;
  for (auto _ : state) {
    tekmo::recorder().clear();
    // JacPattern takes these pointers by reference and may move them, so each iteration starts
    // again from the head of the buffers.
    int64_t* pp = p.data();
    int64_t* qq = q.data();
    f.model->Equations().setPatternBuffers(p.data(), p.data() + p.size(), q.data(), q.data() + q.size());
    benchmark::DoNotOptimize(f.model->JacPattern(pp, qq, nullptr));
    terms = 0;
    // Counts operators and constants as well as variables. The hand-written form gives 500 * 68 +
    // 500 * 9 = 38,500 nodes.
    for (const auto& eq : f.model->Equations().equations()) terms += eq.nodes.size();
  }
  // The vectors are destroyed before the fixture, so the model must let go of their addresses
  // while they still exist.
  f.model->Equations().clearPatternBuffers();
  state.counters["terms"] = static_cast<double>(terms);
  state.counters["per_term"] = benchmark::Counter(static_cast<double>(terms), benchmark::Counter::kIsIterationInvariantRate |
                                                                              benchmark::Counter::kInvert);
}
BENCHMARK(EmitSynthetic)->Unit(benchmark::kMillisecond);

// ---- the three ways side by side ----------------------------------------------------------------

// What identifies an event; the recorder alone records these again.
using EventKey = std::tuple<tekmo::EventKind, const void*, const void*, int64_t>;
// What an event shows; the two ways that state equations must agree on it.
using EventText = std::tuple<tekmo::EventKind, const void*, const void*, int64_t, std::string, std::string>;

// Copies the log, names and details included, because the recorder is cleared before the next way
// runs.
std::vector<EventText> textsOfLog() {
  std::vector<EventText> out;
  for (const auto& e : tekmo::recorder().events())
    out.emplace_back(e.kind, e.object, e.container, e.number, e.name, e.detail);
  return out;
}

std::vector<EventKey> keysOf(const std::vector<EventText>& texts) {
  std::vector<EventKey> out;
  for (const auto& [kind, object, container, number, name, detail] : texts)
    out.emplace_back(kind, object, container, number);
  return out;
}

// Replays the log without names and details or any work on the model, which gives the cost of
// recording by itself as a baseline.
void recordAlone(const std::vector<EventKey>& keys) {
  tekmo::Recorder& r = tekmo::recorder();
  for (const auto& [kind, object, container, number] : keys) {
    tekmo::Event& e = r.add(kind);
    e.object = object;
    e.container = container;
    e.number = number;
  }
}

// One phase stated three ways; state's time is the declarations' time.
template <class Prepare, class Decl, class Raw>
void threeWays(benchmark::State& state, Fixture& f, double items, Prepare prepare, Decl decl, Raw raw) {
  using Clock = std::chrono::steady_clock;
  // This untimed pass runs both forms from the same prepared state and on the same model, so even
  // the object addresses in their logs must match. It also gets one-time set-up out of the way.
  prepare();
  tekmo::recorder().clear();
  decl();
  const auto declared = textsOfLog();
  prepare();
  tekmo::recorder().clear();
  raw();
  if (textsOfLog() != declared) {
    state.SkipWithError("the hand-written calls record other events than the declarations");
    return;
  }
  const auto keys = keysOf(declared);

  double tDecl = 0, tRaw = 0, tRecorder = 0;
  // Preparing and clearing stay outside the clock. The time is added to the running total and also
  // returned, since the declarations' time is reported per iteration as well.
  auto timed = [&](double& total, auto&& run) {
    prepare();
    tekmo::recorder().clear();
    const auto start = Clock::now();
    run();
    const std::chrono::duration<double> d = Clock::now() - start;
    total += d.count();
    return d.count();
  };
  for (auto _ : state) {
    // Only this time counts for the benchmark and decides how many iterations it runs. The other
    // two ways run in the same iteration, so a change in machine speed affects all three alike.
    state.SetIterationTime(timed(tDecl, decl));
    timed(tRaw, raw);
    timed(tRecorder, [&] { recordAlone(keys); });
  }
  tekmo::recorder().clear();
  // All three totals cover the same iterations and items. For example, 0.02 s over 10 iterations
  // of 20,000 items is 100 ns per item; the ratios below need no n because it cancels.
  const double n = static_cast<double>(state.iterations()) * items;
  state.counters["items"] = items;
  state.counters["decl_ns"] = 1e9 * tDecl / n;
  state.counters["raw_ns"] = 1e9 * tRaw / n;
  state.counters["recorder_ns"] = 1e9 * tRecorder / n;
  state.counters["decl_per_raw"] = tDecl / tRaw;
  state.counters["decl_per_recorder"] = tDecl / tRecorder;
  (void)f;
}

void Registration(benchmark::State& state) {
  Fixture f;
  Synthetic& m = *f.model;
  // Run once untimed to learn the item count, which threeWays needs before it starts.
  m.SetUpEquations();
  const auto items = static_cast<double>(m.Equations().registeredNonZeros());
  threeWays(
      state, f, items, [&] { m.Equations().clearRegistration(); },
      [&] { benchmark::DoNotOptimize(m.SetUpEquations()); },
      [&] { benchmark::DoNotOptimize(m.SetUpEquationsByHand()); });
}
BENCHMARK(Registration)->UseManualTime()->Unit(benchmark::kMillisecond);

void Emission(benchmark::State& state) {
  Fixture f;
  Synthetic& m = *f.model;
  m.SetUpEquations();
  std::vector<int64_t> p(m.Equations().registeredNonZeros()), q(p.size());
  int64_t* pp = nullptr;
  int64_t* qq = nullptr;
  // Captures pp and qq by reference, so every run, whichever form it uses, writes from the start
  // of the same buffers.
  auto prepare = [&] {
    pp = p.data();
    qq = q.data();
    m.Equations().setPatternBuffers(p.data(), p.data() + p.size(), q.data(), q.data() + q.size());
  };
  // One emission ahead of the comparison, because the node count that serves as items can only be
  // read from equations already emitted.
  prepare();
  m.JacPattern(pp, qq, nullptr);
  double items = 0;
  for (const auto& eq : m.Equations().equations()) items += static_cast<double>(eq.nodes.size());
  threeWays(
      state, f, items, prepare, [&] { benchmark::DoNotOptimize(m.JacPattern(pp, qq, nullptr)); },
      [&] { benchmark::DoNotOptimize(m.JacPatternByHand(pp, qq)); });
  m.Equations().clearPatternBuffers();
}
BENCHMARK(Emission)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
