// Registering and emitting a synthetic model of 1,000 equations over 20 components: a link per
// component, component balances with sums, and mixture relations, stated through the equation
// declarations the way every model of the library states its equations.
#include <benchmark/benchmark.h>

#include <string>

#include "types/library_type.h"
#include "host/equations.h"
#include "host/recorder.h"
#include "models/equations/equations.h"
#include "types/arrays/arrays.h"
#include "types/variables/variable_types.h"

namespace {

using namespace decl;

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

  // 50 blocks of 20 equations over the components: 1,000 equations in all.
  static const Program& program() {
    static const Program p = [] {
      Program p;
      TextIndex c = p.textIndex();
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
  int32_t m_groupBase = 0;
  int64_t m_ownEqnCount = 0, m_patternEntries = 0;
};

struct Fixture {
  Fixture() {
    model->AddRef();
    std::string literal;
    for (int i = 0; i < 20; ++i) literal += "C" + std::to_string(i) + "\"";
    model->ComponentList.SetUserText(literal.c_str(), nullptr);
    model->SetDims();
  }
  ~Fixture() { model->Release(); }
  Synthetic* model = new Synthetic;
};

void RegisterSynthetic(benchmark::State& state) {
  Fixture f;
  int64_t items = 0;
  for (auto _ : state) {
    tekmo::recorder().clear();
    f.model->Equations().clearRegistration();
    benchmark::DoNotOptimize(f.model->SetUpEquations());
    items = static_cast<int64_t>(f.model->Equations().registeredNonZeros());
  }
  state.counters["equations"] = 1000;
  state.counters["items"] = static_cast<double>(items);
  state.counters["per_item"] = benchmark::Counter(static_cast<double>(items), benchmark::Counter::kIsIterationInvariantRate |
                                                                              benchmark::Counter::kInvert);
}
BENCHMARK(RegisterSynthetic)->Unit(benchmark::kMillisecond);

void EmitSynthetic(benchmark::State& state) {
  Fixture f;
  f.model->SetUpEquations();
  std::vector<int64_t> p(f.model->Equations().registeredNonZeros() + 16), q(p.size());
  size_t terms = 0;
  for (auto _ : state) {
    tekmo::recorder().clear();
    int64_t* pp = p.data();
    int64_t* qq = q.data();
    f.model->Equations().setPatternBuffers(p.data(), p.data() + p.size(), q.data(), q.data() + q.size());
    benchmark::DoNotOptimize(f.model->JacPattern(pp, qq, nullptr));
    terms = 0;
    for (const auto& eq : f.model->Equations().equations()) terms += eq.nodes.size();
  }
  f.model->Equations().clearPatternBuffers();
  state.counters["terms"] = static_cast<double>(terms);
  state.counters["per_term"] = benchmark::Counter(static_cast<double>(terms), benchmark::Counter::kIsIterationInvariantRate |
                                                                              benchmark::Counter::kInvert);
}
BENCHMARK(EmitSynthetic)->Unit(benchmark::kMillisecond);

}  // namespace
